#pragma once

// A bare Qt window beside a measured program: a plain QWidget with a 1 ms timer, run by a process
// of its own at the same time, so it sees the same load of the machine. A stall of the measured
// thread means something only where the bare window kept its pace: on a busy machine (or a virtual
// one whose processors the host takes away now and then) a window that does nothing stalls too.

#include "vl_bench_loop.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

namespace vlbench {

// Stall targets: no stall over 50 ms where the bare window stays under 16 ms.
constexpr double kStallTargetMs = 50;
constexpr double kBareTargetMs = 16;

// Wall time on the clock every process of the machine shares, in ms.
inline double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Ticks of a 1 ms timer on the calling thread: the largest gap between two of them (or between
// the last one and now) since begin().
class Ticks : public QObject {
public:
    // A gap this long or longer is passed to onGap.
    static constexpr double kReportedGapMs = 2;

    Ticks()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_last = monotonicMs();
        m_timer.start();
    }
    void begin()
    {
        m_last = monotonicMs();
        m_longest = 0;
    }
    double longest()
    {
        tick();
        return m_longest;
    }
    std::function<void(double end, double gap)> onGap;

private:
    void tick()
    {
        const double now = monotonicMs();
        const double gap = now - m_last;
        m_longest = std::max(m_longest, gap);
        if (onGap && gap >= kReportedGapMs)
            onGap(now, gap);
        m_last = now;
    }
    QTimer m_timer;
    double m_last = 0;
    double m_longest = 0;
};

// With VL_BENCH_STALLS set, each stall of `ticks` over 25 ms (or over the variable's value in ms)
// goes to `out` as seconds of CLOCK_MONOTONIC, to be laid over a profile recorded with that clock
// (perf record -k CLOCK_MONOTONIC).
inline void traceStalls(Ticks &ticks, FILE *out)
{
    if (!qEnvironmentVariableIsSet("VL_BENCH_STALLS"))
        return;
    bool number = false;
    const int least = qEnvironmentVariableIntValue("VL_BENCH_STALLS", &number);
    const double from = number && least > 0 ? least : 25;
    ticks.onGap = [out, from](double end, double gap) {
        if (gap > from)
            std::fprintf(out, "  stall %.6f .. %.6f (%.0f ms)\n", (end - gap) / 1e3, end / 1e3, gap);
    };
}

// The bare window's process (a program's main hands it "--bare"): prints "ready", then at each
// line on its standard input its gaps of 2 ms or more so far as "end gap" lines and "end"; it
// ends when the input closes.
inline int runBareWindow(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(640, 480);
    window.show();
    std::vector<std::pair<double, double>> gaps;
    Ticks ticks;
    ticks.onGap = [&](double end, double gap) { gaps.emplace_back(end, gap); };
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[64];
        const bool asked = ::read(STDIN_FILENO, buffer, sizeof buffer) > 0;
        for (const auto &[end, gap] : gaps)
            std::printf("%.3f %.3f\n", end, gap);
        std::printf("end\n");
        std::fflush(stdout);
        if (!asked)
            QCoreApplication::exit(0);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

// The measuring side: starts this program again with "--bare" and asks it for its gaps.
class BareWindow {
public:
    BareWindow()
    {
        m_process.setProcessEnvironment(childEnvironment());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")});
        m_started = m_process.waitForReadyRead(60000);
        if (m_started)
            m_process.readAllStandardOutput();
        else
            std::printf("  the bare window did not start\n");
    }
    ~BareWindow()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(10000);
    }
    BareWindow(const BareWindow &) = delete;
    BareWindow &operator=(const BareWindow &) = delete;

    bool started() const { return m_started; }

    // The bare window's gaps of 2 ms or more so far: (end, length) in ms of monotonicMs().
    std::vector<std::pair<double, double>> gaps()
    {
        std::vector<std::pair<double, double>> found;
        if (!m_started)
            return found;
        m_process.write("?\n");
        QByteArray text;
        while (!text.endsWith("end\n") && m_process.waitForReadyRead(10000))
            text += m_process.readAllStandardOutput();
        for (const QByteArray &line : text.split('\n')) {
            const QList<QByteArray> words = line.trimmed().split(' ');
            if (words.size() == 2)
                found.emplace_back(words.at(0).toDouble(), words.at(1).toDouble());
        }
        return found;
    }

    // The bare window's longest stall between two moments of monotonicMs(), at least 1 ms.
    static double longestBetween(const std::vector<std::pair<double, double>> &gaps, double startMs, double endMs)
    {
        double longest = 1;
        for (const auto &[end, gap] : gaps) {
            if (end >= startMs && end - gap <= endMs)
                longest = std::max(longest, gap);
        }
        return longest;
    }
    double longestBetween(double startMs, double endMs) { return longestBetween(gaps(), startMs, endMs); }

    // A stall misses the target where it is over 50 ms and the bare window stayed under 16 ms.
    static bool over(double stallMs, double bareMs) { return stallMs > kStallTargetMs && bareMs < kBareTargetMs; }

private:
    QProcess m_process;
    bool m_started = false;
};

} // namespace vlbench
