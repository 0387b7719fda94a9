#include "support/vl_demo_run.h"

#include "platform/vl_box_store.h"
#include "platform/vl_settings_store.h"

#include "support/vl_test_backend.h"

#include <QStandardPaths>

bool vlPrepareDemoRun(const QString &folder)
{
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
    for (const QString &name : store.openOrder())
        store.box(name).clear();
}
