#include "vl_app.h"

#include "controllers/vl_network_connectivity.h"
#include "language/vl_startup_texts.h"
#include "language/vl_translator.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "platform/vl_worker_pool.h"
#include "repositories/others/vl_pass_hash.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

void tellOnceTheSplashIsGone(MyApp *app, const VLStartupReport &report)
{
    const QString file = QFileInfo(report.setAsideStore).fileName();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&VLNavigator::instance(), &VLNavigator::stackChanged, app, [app, connection, file] {
        const QString route = VLNavigator::instance().currentRoute();
        if (route.isEmpty() || route == MyApp::initialRoute())
            return;
        QObject::disconnect(*connection);
        // Not from inside the navigation that is still under way.
        QTimer::singleShot(0, app, [file] {
            vlStartDetached(VLOkDialogWidget::showMessage(
                                VLStartupTexts::storeSetAsideTitle(),
                                VLTranslator::get(VLStartupTexts::storeSetAsideMessage(), {{QStringLiteral("file"), file}})),
                            QStringLiteral("start-up notice"));
        });
    });
}

} // namespace

MyApp *VLApp::run(const VLStartupReport &report)
{
    // The root view lives until the application quits; it opens "/splash", whose binding makes
    // the first registrations.
    // The page frame after the sign-in shows the stand-by logo; it is decoded meanwhile.
    VLProfileImageWidget::decodeStandByAhead();
    // Before the window shows: registering the fonts is the longest part of the first page that
    // sets a text style, and after a stored sign-in that page is the whole page frame.
    VLTextStyle::loadFont();
    // The first look at the connectivity loads Qt's network-information plugin; here, not in the
    // turn of the sign-in whose lists ask for it.
    VLNetworkConnectivity().hasConnection();
    vlStartWorkers();
    auto *app = new MyApp;
    app->setAttribute(Qt::WA_DeleteOnClose);
    if (VLPlatformIdentify::isDesktop())
        app->setMinimumSize(desktopMinimumSize());
    app->resize(1280, 800);
    app->show();
    // While the first page waits (the splash's pause, a sign-in typed), not in the turn that
    // builds the page frame.
    VLTextStyle::warmUp(app);
    VLIconsSVG::warmUp(app);
    static_cast<void>(QtConcurrent::run(&vlWorkerPool(), &VLPassHash::warmUp));
    if (!report.setAsideStore.isEmpty())
        tellOnceTheSplashIsGone(app, report);
    app->start();
    return app;
}

void VLApp::end()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Work started and not waited for that still runs once the window is gone outlives what it
    // was for: named, so it can be found.
    const QStringList left = vlDetachedNames();
    if (!left.isEmpty())
        qCWarning(lcTasks).noquote() << "still running at the end:" << left.join(QStringLiteral(", "));
    VLRegistry::instance().reset();
}

QSize VLApp::desktopMinimumSize()
{
    return {960, 500};
}
