#include "vl_startup.h"

#include "platform/vl_box_store.h"
#include "platform/vl_logging.h"
#include "platform/vl_settings_store.h"

#include <QStandardPaths>

#include <stdexcept>

const QStringList &VLStartup::boxNames()
{
    static const QStringList names{QStringLiteral("auth"), QStringLiteral("clients"), QStringLiteral("users"),
                                   QStringLiteral("roles"), QStringLiteral("customers")};
    return names;
}

QString VLStartup::defaultSupportDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString VLStartup::defaultSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/settings.ini");
}

void VLStartup::prepare(const QString &supportDirectory, const QString &settingsFile)
{
    VLSettingsStore::instance().init(settingsFile);
    if (supportDirectory.isEmpty())
        throw std::runtime_error("no application support directory");
    VLBoxStore &store = VLBoxStore::instance();
    store.init(supportDirectory);
    for (const QString &name : boxNames()) {
        store.openBox(name);
        qCDebug(lcStartup) << "opened box" << name;
    }
}
