#pragma once

#include "controllers/sync/vl_write_outcome.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>

// The add or edit of an account (user, client) whose e-mail another account has: the server
// refuses it and "Email in use" has been shown, so the write is Refused rather than Failed, and
// the form keeps what was typed without a second message about the connection.
//
// `takeEmailTaken` asks the kind's repository whether this uuid was refused for its e-mail (and
// clears that); it is asked before the write, so a refusal left over from an earlier write of the
// uuid (a sync's) says nothing about this one, and after it only while `owner` still lives.
QCoro::Task<VLWriteOutcome> vlRefusedForEmail(QPointer<QObject> owner, QString uuid,
                                              std::function<bool(const QString &uuid)> takeEmailTaken,
                                              std::function<QCoro::Task<VLWriteOutcome>()> write);
