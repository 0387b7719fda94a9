#pragma once

#include "models/vl_client_model.h"
#include "repositories/api/ftp_service/vl_ftp_kept_file.h"
#include "repositories/api/ftp_service/vl_ftp_result_model.h"

#include <QCoroTask>

#include <optional>

// Where a client's profile picture lives on the storage.
class VLArchivesClientsRepositoryInterface {
public:
    virtual ~VLArchivesClientsRepositoryInterface() = default;

    // Uploads the client's device picture (VLUnsentPicture::bytes): the address it is served at, or
    // none when the upload failed. The local copy is never touched.
    virtual QCoro::Task<std::optional<VLFTPResultModel>> saveProfileImage(VLClientModel client) = 0;

    // The client's picture file as the storage holds it before an upload; none when the storage
    // cannot be read. restoreProfileImage puts it back when the client is not saved.
    virtual QCoro::Task<std::optional<VLFTPKeptFile>> keepProfileImage(VLClientModel client) = 0;
    virtual QCoro::Task<bool> restoreProfileImage(VLFTPKeptFile kept) = 0;

    // Removes the picture of the record's `image` address; a failure changes nothing.
    virtual QCoro::Task<> deleteProfileImage(VLClientModel client) = 0;
};
