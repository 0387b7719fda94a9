/*
 * Ties the generic picture archive to client records, so callers see only the client interface.
 * Saving, keeping and deleting derive the folder from the record, while restoring needs just the
 * kept file.
 */
#pragma once

#include "repositories/api/ftp_service/vl_ftp_service_repository_interface.h"
#include "repositories/api/upload_archives/clients/vl_archives_clients_repository_interface.h"
#include "repositories/api/upload_archives/vl_profile_picture_archive.h"

#include <memory>

// Pictures of clients: "storage/" + company id + "/images/clients/profile/" + client id + ".jpg".
class VLArchivesClientsRepository : public VLArchivesClientsRepositoryInterface {
public:
    // Takes over the given storage; an empty pointer makes the archive create a
    // VLFTPServiceRepository.
    explicit VLArchivesClientsRepository(std::unique_ptr<VLFTPServiceRepositoryInterface> storage = {});

    QCoro::Task<std::optional<VLFTPResultModel>> saveProfileImage(VLClientModel client) override;
    QCoro::Task<> deleteProfileImage(VLClientModel client) override;
    QCoro::Task<std::optional<VLFTPKeptFile>> keepProfileImage(VLClientModel client) override;
    QCoro::Task<bool> restoreProfileImage(VLFTPKeptFile kept) override;

    static QString profileFolder(const VLClientModel &client);
    static QString profileFileName(const VLClientModel &client);

private:
    // Shares its storage with each running call, so an upload can outlast this object.
    VLProfilePictureArchive<VLClientModel> m_archive;
};
