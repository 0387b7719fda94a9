#pragma once

// With VL_BENCH_STACKS set (a number of ms, 30 when it is not a number), the stacks of the
// calling thread while one turn of its event loop runs longer than that, sampled every 2 ms and
// written to `out` when the turn ends: where a stall under load goes, which a profile of the whole
// run drowns in the quiet turns around it. Frames of the benchmark itself are written as
// "file+0xoffset" for addr2line -f -C; frames of shared libraries with their exported names.

#include "vl_bench_bare.h"

#include <QCoreApplication>
#include <QTimer>

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace vlbench {

namespace stacks {
inline void *frames[64];
inline std::atomic<int> taken{-1};
inline void onSample(int)
{
    taken.store(backtrace(frames, 64), std::memory_order_release);
}
} // namespace stacks

inline void sampleStalls(FILE *out)
{
    if (!qEnvironmentVariableIsSet("VL_BENCH_STACKS"))
        return;
    bool number = false;
    const int given = qEnvironmentVariableIntValue("VL_BENCH_STACKS", &number);
    const double from = number && given > 0 ? given : 30;
    // backtrace loads its unwinder on its first call, which a signal handler must not do.
    void *warm[4];
    backtrace(warm, 4);
    struct sigaction action {};
    action.sa_handler = stacks::onSample;
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR2, &action, nullptr);
    static std::atomic<double> beat{monotonicMs()};
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [] { beat.store(monotonicMs()); });
    timer->start();
    const pthread_t loop = pthread_self();
    std::thread([loop, from, out] {
        std::vector<std::vector<void *>> samples;
        double stallStart = 0;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const double now = monotonicMs();
            const double last = beat.load();
            if (now - last > from) {
                stallStart = last;
                stacks::taken.store(-1);
                pthread_kill(loop, SIGUSR2);
                for (int i = 0; i < 200 && stacks::taken.load(std::memory_order_acquire) < 0; ++i)
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                const int n = stacks::taken.load(std::memory_order_acquire);
                if (n > 0)
                    samples.emplace_back(stacks::frames, stacks::frames + n);
                continue;
            }
            if (samples.empty())
                continue;
            std::fprintf(out, "stall-stacks %.6f (%.0f ms, %zu samples)\n", stallStart / 1e3, now - stallStart, samples.size());
            for (const auto &sample : samples) {
                std::fprintf(out, " sample\n");
                for (void *frame : sample) {
                    Dl_info info{};
                    if (dladdr(frame, &info) && info.dli_fname)
                        std::fprintf(out, "  %s+0x%lx %s\n", info.dli_fname,
                                     (unsigned long)((char *)frame - (char *)info.dli_fbase), info.dli_sname ? info.dli_sname : "");
                    else
                        std::fprintf(out, "  ?%p\n", frame);
                }
            }
            std::fflush(out);
            samples.clear();
        }
    }).detach();
}

} // namespace vlbench
