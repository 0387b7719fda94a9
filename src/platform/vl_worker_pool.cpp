#include "platform/vl_worker_pool.h"

#include "platform/vl_freed_memory.h"
#include "platform/vl_slice_pool.h"

#include <QThreadPool>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>
#endif

QThreadPool &vlWorkerPool()
{
    // Never destroyed: a task may still run on it while the process ends.
    static auto *const pool = new QThreadPool;
    return *pool;
}

void vlBelowWindowThread()
{
#if defined(Q_OS_LINUX)
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 5);
#endif
}

namespace {

// The workers carry every long task of the window's thread (a list decoded, a box read, a file
// sent). Each is started here, before the window shows, and stays: started on demand, a few of
// them at once took their share of the sign-in's turn, again after each idle half minute.
void startPool(QThreadPool &workers)
{
    workers.setExpiryTimeout(-1);
    const int count = workers.maxThreadCount();
    // Each waits until all have started, so none is taken twice; a moment at most, as a worker
    // busy already (a task that waits for others) would keep the last ones from starting.
    struct Gate {
        std::mutex mutex;
        std::condition_variable allIn;
        int arrived = 0;
    };
    auto gate = std::make_shared<Gate>();
    for (int i = 0; i < count; ++i) {
        workers.start([gate, count] {
            vlBelowWindowThread();
            std::unique_lock<std::mutex> lock(gate->mutex);
            if (++gate->arrived == count)
                gate->allIn.notify_all();
            else
                gate->allIn.wait_for(lock, std::chrono::milliseconds(100), [&] { return gate->arrived >= count; });
        });
    }
}

} // namespace

void vlStartWorkers()
{
    // Below the window's thread: a company's list decoded on every worker at once must not keep
    // the window's thread waiting for a processor. So is Qt's own pool, which paints with the
    // window's thread (a large fill or picture is split over it while the window waits): at the
    // window's priority, each part woken there took the window's processor from it, and a drag
    // over the customers' cards stalled half again as long.
    startPool(vlWorkerPool());
    startPool(vlSlicePool());
    startPool(*QThreadPool::globalInstance());
    vlStartMemoryTrimmer();
}
