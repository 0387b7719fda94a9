#include "platform/vl_freed_memory.h"

#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void vlKeepFreedMemoryReturnable()
{
#if defined(__GLIBC__)
    // Left to itself, glibc raises its thresholds as large blocks are freed (a company's answer
    // passes through blocks of up to a megabyte): the top of every thread's arena may then keep
    // twice the largest such block for good, and malloc_trim hands back the main arena's top only.
    // The network's and the workers' threads come and go, each with an arena, so what a sign-out
    // gave back crept up with every sign-in. With fixed thresholds a block of a megabyte or more
    // is mapped on its own and goes back as it is freed, and an arena's top over 128 KB goes back
    // to the system as soon as a large block freed joins it.
    constexpr int kOwnMapping = 1 << 20;
    constexpr int kKeptTop = 128 << 10;
    mallopt(M_MMAP_THRESHOLD, kOwnMapping);
    mallopt(M_TRIM_THRESHOLD, kKeptTop);
    // A small block freed beyond what the thread's own cache keeps went to the fast bins, which
    // join an arena's top later without handing anything back, and malloc_trim trims no top but
    // the main arena's: after each sign-out, the arenas of the workers that decoded or let go of
    // a company's records kept megabytes of freed memory resident, a different few each time.
    // Without fast bins a freed block joins its free neighbours at once, and a top it grows past
    // the threshold goes back to the system then.
    mallopt(M_MXFAST, 0);
#endif
}

namespace {

// A trim holds each of glibc's arenas in turn while it hands that arena's free pages back (some
// 40 ms after a large company's sign-out), and the window's thread waits for it as soon as it
// allocates or frees in that arena. On a worker, below the window in priority, a busy machine
// kept the trim off the processor with an arena held: the login page froze for half a second
// after a sign-out. Its own thread, started by the window's thread, has the window's priority;
// one at a time, as trims side by side only wait on each other.
QThreadPool &trimmer()
{
    // Never destroyed: a trim may still run while the process ends.
    static auto *const pool = [] {
        auto *threads = new QThreadPool;
        threads->setMaxThreadCount(1);
        threads->setExpiryTimeout(-1);
        return threads;
    }();
    return *pool;
}

} // namespace

void vlStartMemoryTrimmer()
{
    // Its thread is made now, here, and stays.
    trimmer().start([] {});
}

void vlTrimFreedMemory()
{
#if defined(__GLIBC__)
    trimmer().start([] { malloc_trim(0); });
#endif
}

bool vlTrimming()
{
    return trimmer().activeThreadCount() > 0;
}
