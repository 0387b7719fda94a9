#include "platform/vl_async.h"

#include "platform/vl_logging.h"

#include <exception>

namespace {

QCoro::Task<> guarded(QCoro::Task<> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(lcTasks).noquote() << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcTasks).noquote() << what << "failed";
    }
}

} // namespace

void vlStartDetached(QCoro::Task<> task, const QString &what)
{
    // A dropped QCoro task keeps running and frees itself when it finishes.
    auto wrapper = guarded(std::move(task), what);
    Q_UNUSED(wrapper);
}
