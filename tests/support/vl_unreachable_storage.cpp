/*
 * Swaps the current build settings for a copy with another storage password, and puts the saved
 * ones back on destruction.
 */
#include "support/vl_unreachable_storage.h"

#include "support/vl_backend_rows.h"

#include <QFile>
#include <QImage>

VLUnreachableStorage::VLUnreachableStorage()
    : m_saved(VLBuildSettings::current())
{
    VLBuildSettings refused = m_saved;
    refused.storagePassword = QStringLiteral("not-the-storage-password");
    VLBuildSettings::setCurrent(refused);
}

VLUnreachableStorage::~VLUnreachableStorage()
{
    // Restores the whole snapshot, so nested instances must end in reverse order.
    VLBuildSettings::setCurrent(m_saved);
}

bool VLUnreachableStorage::holdsPicture(const QString &address, const QByteArray &picked)
{
    if (!address.startsWith(VLBuildSettings::current().storageBaseUrl))
        return false;
    QFile file(vl_backend_rows::storagePath(address));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stored = file.readAll();
    const QImage image = QImage::fromData(stored, "JPEG");
    // Only sizes are compared, since JPEG loses pixel detail; without the null check, two
    // undecodable inputs would match at 0x0.
    return !image.isNull() && image.size() == QImage::fromData(picked).size();
}
