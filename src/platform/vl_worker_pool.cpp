#include "platform/vl_worker_pool.h"

#include <QThreadPool>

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
