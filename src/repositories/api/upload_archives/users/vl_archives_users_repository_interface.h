#pragma once

#include "models/vl_user_model.h"
#include "repositories/api/ftp_service/vl_ftp_result_model.h"

#include <QCoroTask>

#include <optional>

// Where a user's profile picture lives on the storage, and what a failed upload does.
class VLArchivesUsersRepositoryInterface {
public:
    virtual ~VLArchivesUsersRepositoryInterface() = default;

    // Uploads the record's picked picture. When the upload fails and `clearLocalOnFailure` is set
    // (the record had no picture address before), the local copy loses its image_64.
    virtual QCoro::Task<std::optional<VLFTPResultModel>> saveProfileImage(bool clearLocalOnFailure, VLUserModel user)
        = 0;

    // Removes the picture of the record's `image` address; a failure changes nothing.
    virtual QCoro::Task<> deleteProfileImage(VLUserModel user) = 0;
};
