// The application's start, from a new process to its first painted window, against the floor of
// a bare Qt window started the same way, in processor time. Each start is a process of its own (this program run
// again with "--bare" or "--app"), so libraries, fonts and the box store are loaded every time.
// Without a display the windows paint off screen.
#include "platform/vl_build_settings.h"
#include "vl_app.h"
#include "vl_bench.h"
#include "vl_startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <limits>

#include <sys/resource.h>

namespace {

constexpr int kRuns = 5;

// Quits once anything has been painted, after that paint has been shown.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

int runChild(int argc, char *argv[], bool bare)
{
    QApplication app(argc, argv);
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    QTemporaryDir support;
    if (bare) {
        auto *window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(1280, 800);
        window->show();
    } else {
        VLBuildSettings::setCurrent(VLBuildSettings::defaults());
        VLStartup::prepare(support.path(), support.filePath(QStringLiteral("settings.ini")));
        VLApp::run();
    }
    return app.exec();
}

// Processor time (user and system) of the children ended so far, in milliseconds.
double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The best processor time a start took, in this process's children.
double startMs(const QString &mode)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < kRuns; ++i) {
        const double before = childrenCpuMs();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!environment.contains(QStringLiteral("DISPLAY")) && !environment.contains(QStringLiteral("WAYLAND_DISPLAY"))
            && !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {mode});
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            std::printf("  the %s start failed: %s\n", qPrintable(mode), child.readAllStandardError().constData());
        best = std::min(best, childrenCpuMs() - before);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && (qstrcmp(argv[1], "--bare") == 0 || qstrcmp(argv[1], "--app") == 0))
        return runChild(argc, argv, qstrcmp(argv[1], "--bare") == 0);

    QCoreApplication app(argc, argv);
    const double bareMs = startMs(QStringLiteral("--bare"));
    const double appMs = startMs(QStringLiteral("--app"));
    vlbench::printHeading("start to the first painted window");
    vlbench::printTime("application", appMs);
    vlbench::printTime("floor: bare Qt window", bareMs);
    vlbench::printValue("ratio", appMs / bareMs);
    return 0;
}
