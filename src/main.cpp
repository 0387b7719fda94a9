/*
 * Starts the program: it loads the build settings, prepares start-up, and passes the resulting
 * report to the application before entering the event loop. A standard exception during
 * preparation ends in a message box and exit code 1 instead.
 */
#include "platform/vl_build_settings.h"
#include "platform/vl_logging.h"
#include "vl_app.h"
#include "vl_startup.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Qt builds its default settings and data paths from these names, so they are set before any
    // path is asked for.
    QApplication::setOrganizationName(QStringLiteral("velmora"));
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION_TEXT));

    VLStartupReport report;
    try {
        VLBuildSettings::setCurrent(VLBuildSettings::load());
        report = VLStartup::prepare(VLStartup::defaultSupportDirectory(), VLStartup::defaultSettingsFile());
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        qCCritical(lcStartup).noquote() << "Velmora cannot start:" << message;
        // Shown without a nested event loop: the application ends when the box is closed.
        auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Velmora"),
                                    QStringLiteral("Velmora cannot start:\n%1").arg(message));
        box->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(box, &QMessageBox::finished, &app, [] { QApplication::exit(1); });
        box->show();
        app.exec();
        return 1;
    }

    VLApp::run(report);
    const int code = app.exec();
    // Runs after the event loop has ended but while the QApplication still exists.
    VLApp::end();
    return code;
}
