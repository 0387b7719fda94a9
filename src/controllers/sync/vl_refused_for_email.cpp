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
    // An add kept in the offline box is done on the device, yet the server's refusal dropped it.
    co_return taken ? VLWriteOutcome::Refused : outcome;
}
