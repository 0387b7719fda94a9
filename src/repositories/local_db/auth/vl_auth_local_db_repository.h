#pragma once

#include "repositories/local_db/auth/vl_auth_local_db_repository_interface.h"

#include <QString>

class VLBox;
class VLSettingsStore;

// The stored sign-in on the settings store and the box "auth" (which must be open).
class VLAuthLocalDBRepository : public VLAuthLocalDBRepositoryInterface {
public:
    static inline const QString settingsKey = QStringLiteral("velmora/auth_uuid");
    static inline const QString boxName = QStringLiteral("auth");

    VLAuthLocalDBRepository(VLSettingsStore &settings, VLBox &box);
    // The process's settings store and its box "auth", looked up at each use: the box is opened
    // at start-up, which may come after the controllers are built in tests.
    VLAuthLocalDBRepository();

    QCoro::Task<> addAuth(VLAuthModel record) override;
    void editAuth(const VLAuthModel &record) override;
    std::optional<VLAuthModel> getAuth() const override;

private:
    VLBox &box() const;

    VLSettingsStore &m_settings;
    VLBox *m_box = nullptr;
};
