#include "platform/vl_slice_pool.h"

#include <QThreadPool>

QThreadPool &vlSlicePool()
{
    // Never destroyed: a read may still run on it while the process ends.
    static auto *const pool = new QThreadPool;
    return *pool;
}
