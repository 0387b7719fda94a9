// The application's start as the user waits for it: wall time from starting a new process to the
// login page painted, against the floor of a bare Qt window started the same way and painted.
// Each start is a process of its own (this program run again with "--bare" or "--app"), so
// libraries, fonts and the box store are loaded every time; the child reads the system's
// monotonic clock when the page has been painted and hands back the time since its parent
// started it. Without a display the windows paint off screen.
#include "platform/vl_build_settings.h"
#include "vl_app.h"
#include "vl_bench.h"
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

// Prints the time since `startedMs` once a widget named `page`, or one inside it, has painted,
// then quits.
class PagePainted : public QObject {
public:
    PagePainted(QString page, double startedMs)
        : m_page(std::move(page))
        , m_startedMs(startedMs)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && within(watched)) {
            m_seen = true;
            // The paint that follows this event is drawn by the time the queued call runs.
            QTimer::singleShot(0, qApp, [this] {
                std::printf("%.3f\n", monotonicMs() - m_startedMs);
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
    return app.exec();
}

// The best wall time of a start to its painted page, in milliseconds; none when a start failed,
// as a figure of the starts that did would time a program that does not always run.
std::optional<double> startMs(const QString &mode)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < kRuns; ++i) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!environment.contains(QStringLiteral("DISPLAY")) && !environment.contains(QStringLiteral("WAYLAND_DISPLAY"))
            && !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {mode, QString::number(monotonicMs(), 'f', 3)});
        bool ok = false;
        double ms = 0;
        if (child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
            ms = child.readAllStandardOutput().trimmed().split('\n').last().toDouble(&ok);
        if (!ok) {
            std::printf("  the %s start failed: %s\n", qPrintable(mode), child.readAllStandardError().constData());
            return std::nullopt;
        }
        best = std::min(best, ms);
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 2 && (qstrcmp(argv[1], "--bare") == 0 || qstrcmp(argv[1], "--app") == 0))
        return runChild(argc, argv, qstrcmp(argv[1], "--bare") == 0, QByteArray(argv[2]).toDouble());

    QCoreApplication app(argc, argv);
    const std::optional<double> bareMs = startMs(QStringLiteral("--bare"));
    const std::optional<double> appMs = bareMs ? startMs(QStringLiteral("--app")) : std::nullopt;
    if (!appMs)
        return 1;
    vlbench::printHeading("start of a new process to its painted page (wall time, best of 5)");
    vlbench::printTime("application: the login page", *appMs);
    vlbench::printTime("floor: a bare Qt window", *bareMs);
    vlbench::printValue("ratio", *appMs / *bareMs);
    return 0;
}
