#pragma once

#include "repositories/api/ftp_service/vl_ftp_service_repository_interface.h"
#include "repositories/api/upload_archives/clients/vl_archives_clients_repository_interface.h"
#include "repositories/api/upload_archives/vl_profile_picture_archive.h"

#include <memory>

// Pictures of clients: "storage/" + company id + "/images/clients/profile/" + client id + ".jpg".
class VLArchivesClientsRepository : public VLArchivesClientsRepositoryInterface {
public:
    // Writes the record's local form into its box; the default writes the box "clients".
    using LocalWriter = VLProfilePictureArchive<VLClientModel>::LocalWriter;

    explicit VLArchivesClientsRepository(std::unique_ptr<VLFTPServiceRepositoryInterface> storage = {},
                                         LocalWriter writeLocal = {});

    QCoro::Task<std::optional<VLFTPResultModel>> saveProfileImage(VLClientModel client,
                                                                  bool clearLocalOnFailure) override;
    QCoro::Task<> deleteProfileImage(VLClientModel client) override;

    static QString profileFolder(const VLClientModel &client);
    static QString profileFileName(const VLClientModel &client);

private:
    VLProfilePictureArchive<VLClientModel> m_archive;
};
