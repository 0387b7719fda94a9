#include "platform/vl_async.h"

#include "platform/vl_logging.h"

#include <atomic>
#include <exception>

namespace {

std::atomic<int> g_running{0};

QCoro::Task<> guarded(QCoro::Task<> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(lcTasks).noquote() << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcTasks).noquote() << what << "failed";
    }
    --g_running;
}

} // namespace

void vlStartDetached(QCoro::Task<> task, const QString &what)
{
    ++g_running;
    // A dropped QCoro task keeps running and frees itself when it finishes.
    auto wrapper = guarded(std::move(task), what);
    Q_UNUSED(wrapper);
}

int vlDetachedRunning()
{
    return g_running.load();
}
