#include "repositories/local_db/auth/vl_auth_local_db_repository.h"

#include "platform/vl_box.h"
#include "platform/vl_box_store.h"
#include "platform/vl_settings_store.h"
#include "platform/vl_worker.h"

VLAuthLocalDBRepository::VLAuthLocalDBRepository(VLSettingsStore &settings, VLBox &box)
    : m_settings(settings)
    , m_box(&box)
{
}

VLAuthLocalDBRepository::VLAuthLocalDBRepository()
    : m_settings(VLSettingsStore::instance())
{
}

VLBox &VLAuthLocalDBRepository::box() const
{
    return m_box ? *m_box : VLBoxStore::instance().box(boxName);
}

QCoro::Task<> VLAuthLocalDBRepository::addAuth(VLAuthModel record)
{
    // Every sign-in stores its record and the settings its uuid, and each waits for the disk: on
    // a busy machine for a tenth of a second, too long for the window's thread.
    co_await vlOnWorker([settings = m_settings.filePath(), name = box().name(), key = record.uuid, value = record.toJson()] {
        VLSettingsStore::writeFromWorker(settings, settingsKey, key);
        VLBoxStore::instance().putFromWorker(name, key, value);
        return true;
    });
}

void VLAuthLocalDBRepository::editAuth(const VLAuthModel &record)
{
    box().put(record.uuid, record.toJson());
}

std::optional<VLAuthModel> VLAuthLocalDBRepository::getAuth() const
{
    const QVariant stored = m_settings.read(settingsKey);
    const QString uuid = stored.isValid() ? stored.toString() : QString();
    if (uuid.isEmpty())
        return std::nullopt;
    const std::optional<nlohmann::ordered_json> entry = box().get(uuid);
    if (!entry)
        return std::nullopt;
    return VLAuthModel::fromJson(*entry);
}
