#pragma once

// What every benchmark shares: a time is the processor time of the measuring thread (so other
// work on a busy machine does not count), the best of a few runs (the median, for work timed
// from cool caches); and a result is printed as a ratio against a floor measured in the same run,
// so the numbers mean the same on a fast and on a slow machine. Benchmarks print; they never fail
// a build or a test.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

namespace vlbench {

inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Best processor time of `runs` calls of `work`, in milliseconds.
template<typename Work>
double bestMs(int runs, Work &&work)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i) {
        const double start = threadCpuMs();
        work();
        best = std::min(best, threadCpuMs() - start);
    }
    return best;
}

// Wall time of one call of `work`, in milliseconds: for work that waits (on a disk, a process).
template<typename Work>
double wallMs(Work &&work)
{
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    work();
    clock_gettime(CLOCK_MONOTONIC, &end);
    return double(end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) / 1e6;
}

// Best times of a measure and of its floor over `runs` rounds, the two taken in turn so that a
// busy moment on the machine weighs on both alike; `untimed` runs before each of them (to let go
// of what the last one made, say). Returns {work, floor}.
template<typename Work, typename Floor, typename Untimed>
std::pair<double, double> bestPairMs(int runs, Work &&work, Floor &&floor, Untimed &&untimed)
{
    double bestWork = std::numeric_limits<double>::max();
    double bestFloor = std::numeric_limits<double>::max();
    for (int i = 0; i < runs; ++i) {
        untimed();
        bestFloor = std::min(bestFloor, bestMs(1, floor));
        untimed();
        bestWork = std::min(bestWork, bestMs(1, work));
    }
    return {bestWork, bestFloor};
}

// Median times of a measure and of its floor over `runs` rounds, taken in turn as above, for work
// timed from cool caches: there the best round is one whose caches were not cool after all (one
// such round of the floor read as half its usual time), while the median is the usual cold round.
template<typename Work, typename Floor, typename Untimed>
std::pair<double, double> medianPairMs(int runs, Work &&work, Floor &&floor, Untimed &&untimed)
{
    std::vector<double> works;
    std::vector<double> floors;
    for (int i = 0; i < runs; ++i) {
        untimed();
        floors.push_back(bestMs(1, floor));
        untimed();
        works.push_back(bestMs(1, work));
    }
    auto median = [](std::vector<double> &times) {
        std::nth_element(times.begin(), times.begin() + std::ptrdiff_t(times.size() / 2), times.end());
        return times[times.size() / 2];
    };
    return {median(works), median(floors)};
}

inline void printTime(const char *what, double ms)
{
    std::printf("  %-58s %10.2f ms\n", what, ms);
}

// A ratio with no target, for information.
inline void printValue(const char *what, double ratio)
{
    std::printf("  %-58s %10.2f\n", what, ratio);
}

// "name  ratio (target <= t)  ok|OVER": the ratio of two measures of this run.
inline void printRatio(const char *what, double ratio, double target)
{
    std::printf("  %-58s %10.2f   (target <= %.2f) %s\n", what, ratio, target, ratio <= target ? "ok" : "OVER");
}

// A measure against its floor: both times, then their ratio.
inline void printAgainstFloor(const char *what, double ms, const char *floor, double floorMs, double target)
{
    printTime(what, ms);
    printTime(floor, floorMs);
    printRatio("ratio", ms / floorMs, target);
}

inline void printHeading(const char *title)
{
    std::printf("%s\n", title);
    std::fflush(stdout);
}

} // namespace vlbench
