/*
 * Builds and takes down the process-wide settings store and registry around a widget test. The
 * store is filled first, because the theme controller starts loading look and language from it
 * once made. If those loads outlast 5 seconds, the test is marked failed but setUp still returns.
 */
#include "support/vl_widget_test_env.h"

#include "controllers/vl_theme_controller.h"
#include "platform/vl_async.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "repositories/cache_db/vl_cached_db_repository.h"

#include <QStandardPaths>
#include <QTest>

#include <memory>

void VLWidgetTestEnv::setUp(const QString &settingsFile)
{
    // Points QStandardPaths at test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    VLSettingsStore::instance().init(settingsFile);
    VLSettingsStore::instance().write(QStringLiteral("darkMode"), false);
    VLSettingsStore::instance().write(QStringLiteral("langCode"), QStringLiteral("en_US"));
    VLRegistry::instance().reset();
    VLRegistry::instance().put(std::make_unique<VLCachedDB>());
    VLRegistry::instance().put(std::make_unique<VLThemeController>());
    // Let the controller's own loads of the stored look and language finish.
    if (!QTest::qWaitFor([] { return vlDetachedRunning() == 0; }, 5000))
        QTest::qFail("the theme controller's loads did not finish", __FILE__, __LINE__);
}

void VLWidgetTestEnv::tearDown()
{
    // Emptied before the store closes, the reverse of setUp's order.
    VLRegistry::instance().reset();
    VLSettingsStore::instance().close();
}
