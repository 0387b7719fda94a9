#include "vl_app.h"

#include "controllers/vl_network_connectivity.h"
#include "language/vl_startup_texts.h"
#include "language/vl_translator.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_registry.h"
#include "platform/vl_slice_pool.h"
#include "platform/vl_worker_pool.h"
#include "repositories/others/vl_pass_hash.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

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

// The workers carry every long task of the window's thread (a list decoded, a box read, a file
// sent). Each is started here, before the window shows, and stays: started on demand, a few of
// them at once took their share of the sign-in's turn, again after each idle half minute.
void startWorkers(QThreadPool &workers)
{
    workers.setExpiryTimeout(-1);
    const int count = workers.maxThreadCount();
    // Each waits until all have started, so none is taken twice; a moment at most, as a worker
    // busy already (a task that waits for others) would keep the last ones from starting.
    struct Gate {
        std::mutex mutex;
        std::condition_variable allIn;
        int arrived = 0;
    };
    auto gate = std::make_shared<Gate>();
    for (int i = 0; i < count; ++i) {
        workers.start([gate, count] {
            vlBelowWindowThread();
            std::unique_lock<std::mutex> lock(gate->mutex);
            if (++gate->arrived == count)
                gate->allIn.notify_all();
            else
                gate->allIn.wait_for(lock, std::chrono::milliseconds(100), [&] { return gate->arrived >= count; });
        });
    }
}

void startWorkers()
{
    // Below the window's thread: a company's list decoded on every worker at once must not keep
    // the window's thread waiting for a processor. So is Qt's own pool, which paints with the
    // window's thread (a large fill or picture is split over it while the window waits): at the
    // window's priority, each part woken there took the window's processor from it, and a drag
    // over the customers' cards stalled half again as long.
    startWorkers(vlWorkerPool());
    startWorkers(vlSlicePool());
    startWorkers(*QThreadPool::globalInstance());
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
    startWorkers();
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
    VLRegistry::instance().reset();
}

QSize VLApp::desktopMinimumSize()
{
    return {960, 500};
}
