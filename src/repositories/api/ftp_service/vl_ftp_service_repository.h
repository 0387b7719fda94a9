#pragma once

#include "repositories/api/ftp_service/vl_ftp_service_repository_interface.h"
#include "repositories/api/ftp_service/vl_storage_settings.h"

// Pictures on the SFTP storage, compressed to JPEG quality 40. The blocking SSH work and the
// compression run on worker threads; the UI thread only awaits them.
class VLFTPServiceRepository : public VLFTPServiceRepositoryInterface {
public:
    static constexpr int kJpegQuality = 40;

    // Settings of the running build.
    VLFTPServiceRepository();
    explicit VLFTPServiceRepository(VLStorageSettings settings);

    const VLStorageSettings &settings() const { return m_settings; }

    QCoro::Task<std::optional<VLFTPResultModel>> uploadArchive(QByteArray bytes, QString fileName,
                                                               QString folder) override;
    QCoro::Task<bool> deleteArchive(QString address, QString folder) override;
    QCoro::Task<std::optional<VLFTPKeptFile>> keepArchive(QString fileName, QString folder) override;
    QCoro::Task<bool> restoreArchive(VLFTPKeptFile kept) override;

    // A folder path relative to the storage home: non-empty parts joined by "/", none of them
    // "." or "..", no backslash, no control character.
    static bool isSafeFolder(const QString &folder);
    // One file name: not empty, not "." or "..", no "/" or backslash, no control character.
    static bool isSafeFileName(const QString &fileName);
    // The storage path of `address` when it is `baseUrl` followed by one file directly in
    // `folder`; an empty text otherwise.
    static QString deletablePath(const QString &address, const QString &baseUrl, const QString &folder);

private:
    VLStorageSettings m_settings;
};
