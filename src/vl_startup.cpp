#include "vl_startup.h"

#include "platform/vl_box_store.h"
#include "platform/vl_freed_memory.h"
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

namespace {

void openStore(VLBoxStore &store, const QString &supportDirectory)
{
    store.init(supportDirectory);
    store.check();
    for (const QString &name : VLStartup::boxNames()) {
        store.openBox(name);
        qCDebug(lcStartup) << "opened box" << name;
    }
    // A store with no sign-in was left by a sign-out, whose own compaction may not have run (the
    // application killed meanwhile): the left company's rows may still lie in its freed pages or
    // in the tables its clear set aside. With its boxes emptied, compacting it costs little. With
    // someone signed in, the tables a sign-out set aside and failed to drop still go: they hold
    // the company signed out before.
    try {
        if (store.box(QStringLiteral("auth")).count() == 0)
            store.compact();
        else
            store.dropSetAside();
    } catch (const VLBoxError &e) {
        qCWarning(lcStartup).noquote() << "The local store is not compacted:" << e.what();
    }
}

} // namespace

VLStartupReport VLStartup::prepare(const QString &supportDirectory, const QString &settingsFile)
{
    vlKeepFreedMemoryReturnable();
    VLSettingsStore::instance().init(settingsFile);
    if (supportDirectory.isEmpty())
        throw std::runtime_error("no application support directory");
    VLBoxStore &store = VLBoxStore::instance();
    VLStartupReport report;
    try {
        openStore(store, supportDirectory);
    } catch (const VLBoxDamagedError &e) {
        // A damaged store would hand out partial lists; the server has the records. The file is
        // kept, under a new name, for whoever wants to look into it.
        store.close();
        report.setAsideReason = QString::fromUtf8(e.what());
        report.setAsideStore = VLBoxStore::setAside(supportDirectory);
        qCWarning(lcStartup).noquote() << "The local store was damaged and is set aside as" << report.setAsideStore
                                       << "-" << report.setAsideReason;
        openStore(store, supportDirectory);
    }
    return report;
}
