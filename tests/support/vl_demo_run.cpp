/*
 * Brings the application up against the local backend in steps: the run is prepared once, the demo
 * data is reset before a test, then the window is shown and an account signed in. The steps share
 * the singletons for settings, boxes, registry and navigation, so their order matters.
 */
#include "support/vl_demo_run.h"

#include "controllers/vl_auth_controller.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"

#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QStandardPaths>

bool vlPrepareDemoRun(const QString &folder)
{
    // Set before any store is opened, so that standard paths looked up from here on lead to the
    // test locations.
    QStandardPaths::setTestModeEnabled(true);
    VLTestBackend &backend = VLTestBackend::instance();
    if (!backend.ensureStarted())
        return false;
    backend.install();
    VLSettingsStore::instance().init(folder + QStringLiteral("/settings.ini"));
    VLBoxStore::instance().init(folder + QStringLiteral("/support"));
    for (const char *name : {"auth", "clients", "users", "roles", "customers"})
        VLBoxStore::instance().openBox(QString::fromLatin1(name));
    return true;
}

void vlResetDemoData()
{
    VLTestBackend &backend = VLTestBackend::instance();
    backend.install();
    backend.reset(QStringLiteral("demo"));
    VLBoxStore &store = VLBoxStore::instance();
    // Only boxes that are open get emptied, and they stay open for the next test.
    for (const QString &name : store.openOrder())
        store.box(name).clear();
}

std::unique_ptr<MyApp> vlShowApp(VLPlatformIdentify::Platform platform)
{
    // The override precedes the window's construction, so that the window is already built for
    // this platform.
    VLPlatformIdentify::setOverride(platform);
    auto app = std::make_unique<MyApp>();
    app->resize(platform == VLPlatformIdentify::Platform::Android ? QSize(412, 860) : QSize(1280, 800));
    app->show();
    app->start(QStringLiteral("/login"));
    return app;
}

bool vlSignInToDashboard(const VLDemoAccount &account)
{
    auto *auth = VLRegistry::instance().find<VLAuthController>();
    if (!vlWaitFor(auth->getLogin(QString::fromLatin1(account.email), QString::fromLatin1(account.password)),
                   "the sign-in"))
        return false;
    VLNavigator::instance().offAllNamed(QStringLiteral("/dashboard"));
    return true;
}
