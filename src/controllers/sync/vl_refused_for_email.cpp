#include "controllers/sync/vl_refused_for_email.h"

QCoro::Task<VLWriteOutcome> vlRefusedForEmail(QPointer<QObject> owner, QString uuid,
                                              std::function<bool(const QString &uuid)> takeEmailTaken,
                                              std::function<QCoro::Task<VLWriteOutcome>()> write)
{
    takeEmailTaken(uuid);
    const VLWriteOutcome outcome = co_await write();
    if (!owner)
        co_return outcome;
    const bool taken = takeEmailTaken(uuid);
    co_return vlFailed(outcome) && taken ? VLWriteOutcome::Refused : outcome;
}
