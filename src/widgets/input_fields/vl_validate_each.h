#pragma once

#include <QList>
#include <QWidget>

// Validates `form` itself when it is a `Field` and every `Field` under it: all of them, so each
// shows its error. True when all are valid.
template<typename Field>
bool vlValidateEach(QWidget *form)
{
    if (!form)
        return true;
    QList<Field *> fields = form->findChildren<Field *>();
    if (auto *self = qobject_cast<Field *>(form))
        fields.prepend(self);
    bool valid = true;
    for (Field *field : std::as_const(fields))
        valid = field->validate() && valid;
    return valid;
}
