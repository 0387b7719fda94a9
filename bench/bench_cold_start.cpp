// The application's start as the user waits for it: wall time from starting a new process to the
// login page painted, against the floor of a bare Qt window started the same way and painted.
// Each start is a process of its own (this program run again with "--bare" or "--app"), so
// libraries, fonts and the box store are loaded every time; the child reads the system's
// monotonic clock when the page has been painted and hands back the time since its parent
// started it, with the window thread's processor time before its event loop ran and the longest
// stall of that loop until the page was painted (target 50 ms). Without a display the windows
// paint off screen.
#include "platform/vl_build_settings.h"
#include "vl_app.h"
#include "vl_bench.h"
#include "vl_bench_loop.h"
#include "vl_startup.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <limits>
#include <optional>

namespace {

constexpr int kRuns = 5;

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest gap between two turns of a 1 ms timer on the window's thread: the longest stretch
// of work the event loop did at once.
class StallProbe : public QObject {
public:
    StallProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const double now = monotonicMs();
            if (m_last > 0)
                m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_timer.start();
    }
    double longestMs() const { return std::max(m_longest, m_last > 0 ? monotonicMs() - m_last : 0.0); }

private:
    QTimer m_timer;
    double m_last = 0;
    double m_longest = 0;
};

// Prints the time since `startedMs` once a widget named `page`, or one inside it, has painted,
// then the longest stall of the event loop meanwhile and the work before it, and quits.
class PagePainted : public QObject {
public:
    PagePainted(QString page, double startedMs)
        : m_page(std::move(page))
        , m_startedMs(startedMs)
    {
    }

    // From the start of the event loop on; `beforeMs`: the window thread's time before it.
    void watch(const StallProbe *probe, double beforeMs)
    {
        m_probe = probe;
        m_beforeMs = beforeMs;
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && within(watched)) {
            m_seen = true;
            // The paint that follows this event is drawn by the time the queued call runs.
            QTimer::singleShot(0, qApp, [this] {
                std::printf("%.3f %.3f %.3f\n", monotonicMs() - m_startedMs, m_probe ? m_probe->longestMs() : 0.0,
                            m_beforeMs);
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool within(QObject *object) const
    {
        for (; object; object = object->parent()) {
            if (object->objectName() == m_page)
                return true;
        }
        return false;
    }

    QString m_page;
    double m_startedMs;
    bool m_seen = false;
    const StallProbe *m_probe = nullptr;
    double m_beforeMs = 0;
};

int runChild(int argc, char *argv[], bool bare, double startedMs)
{
    QApplication app(argc, argv);
    PagePainted painted(bare ? QStringLiteral("bare") : QStringLiteral("VLLoginScreen"), startedMs);
    app.installEventFilter(&painted);
    QTemporaryDir support;
    if (bare) {
        auto *window = new QWidget;
        window->setObjectName(QStringLiteral("bare"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(1280, 800);
        window->show();
    } else {
        VLBuildSettings::setCurrent(VLBuildSettings::defaults());
        VLStartup::prepare(support.path(), support.filePath(QStringLiteral("settings.ini")));
        VLApp::run();
    }
    const double before = vlbench::threadCpuMs();
    StallProbe probe;
    painted.watch(&probe, before);
    return app.exec();
}

struct Start {
    double wall = std::numeric_limits<double>::max();
    // The longest stall of the event loop until the page was painted, and the window thread's
    // processor time before the loop ran (the application, its preparation, the window built).
    double stall = std::numeric_limits<double>::max();
    double before = std::numeric_limits<double>::max();
};

// The best figures of a few starts to the painted page, in milliseconds; none when a start failed,
// as a figure of the starts that did would time a program that does not always run.
std::optional<Start> startMs(const QString &mode)
{
    Start best;
    for (int i = 0; i < kRuns; ++i) {
        QProcess child;
        child.setProcessEnvironment(vlbench::childEnvironment());
        child.start(QCoreApplication::applicationFilePath(), {mode, QString::number(monotonicMs(), 'f', 3)});
        QList<QByteArray> figures;
        if (child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
            figures = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        bool ok = figures.size() == 3;
        for (const QByteArray &figure : std::as_const(figures)) {
            bool read = false;
            figure.toDouble(&read);
            ok = ok && read;
        }
        if (!ok) {
            std::printf("  the %s start failed: %s\n", qPrintable(mode), child.readAllStandardError().constData());
            return std::nullopt;
        }
        best.wall = std::min(best.wall, figures.at(0).toDouble());
        best.stall = std::min(best.stall, figures.at(1).toDouble());
        best.before = std::min(best.before, figures.at(2).toDouble());
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 2 && (qstrcmp(argv[1], "--bare") == 0 || qstrcmp(argv[1], "--app") == 0))
        return runChild(argc, argv, qstrcmp(argv[1], "--bare") == 0, QByteArray(argv[2]).toDouble());

    QCoreApplication app(argc, argv);
    const std::optional<Start> bare = startMs(QStringLiteral("--bare"));
    const std::optional<Start> started = bare ? startMs(QStringLiteral("--app")) : std::nullopt;
    if (!started)
        return 1;
    vlbench::printHeading("start of a new process to its painted page (wall time, best of 5)");
    vlbench::printTime("application: the login page", started->wall);
    vlbench::printTime("floor: a bare Qt window", bare->wall);
    vlbench::printValue("ratio", started->wall / bare->wall);
    vlbench::printTime("before the event loop (window thread's time)", started->before);
    vlbench::printTime("floor: the same for the bare window", bare->before);
    vlbench::printRatio("longest stall of the event loop until painted (ms)", started->stall, 50);
    vlbench::printTime("floor: the same for the bare window", bare->stall);
    return 0;
}
