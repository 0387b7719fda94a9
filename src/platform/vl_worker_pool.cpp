#include "platform/vl_worker_pool.h"

#include <QThreadPool>

QThreadPool &vlWorkerPool()
{
    // Never destroyed: a task may still run on it while the process ends.
    static auto *const pool = new QThreadPool;
    return *pool;
}
