#pragma once

#include "platform/vl_build_settings.h"

#include <QByteArray>
#include <QString>

// While it lives, the settings of the running build refuse the storage's log-in: repositories
// built meanwhile keep a storage that cannot be used, as on a device whose storage is down. The
// settings go back when it ends; repositories built after that reach the storage again.
class VLUnreachableStorage {
public:
    VLUnreachableStorage();
    ~VLUnreachableStorage();
    VLUnreachableStorage(const VLUnreachableStorage &) = delete;
    VLUnreachableStorage &operator=(const VLUnreachableStorage &) = delete;

    // Whether the storage holds, at the web address `address`, the picture `picked` (stored as a
    // JPEG of its size).
    static bool holdsPicture(const QString &address, const QByteArray &picked);

private:
    VLBuildSettings m_saved;
};
