#pragma once

#include <QCoroTask>
#include <QString>

// The question every kind asks before a delete: `name` fills "@name" of the message, the buttons
// are "Delete" and "Cancel". True only for "Delete"; "Cancel" and a closed dialog are false.
QCoro::Task<bool> vlConfirmDelete(QString titleKey, QString messageKey, QString name);
