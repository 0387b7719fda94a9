/*
 * Ties the generic picture archive to user records, with one archive member doing the storage work
 * behind all four picture operations.
 */
#pragma once

#include "repositories/api/ftp_service/vl_ftp_service_repository_interface.h"
#include "repositories/api/upload_archives/users/vl_archives_users_repository_interface.h"
#include "repositories/api/upload_archives/vl_profile_picture_archive.h"

#include <memory>

// Pictures of users: "storage/" + company id + "/images/users/profile/" + user id + ".jpg".
class VLArchivesUsersRepository : public VLArchivesUsersRepositoryInterface {
public:
    explicit VLArchivesUsersRepository(std::unique_ptr<VLFTPServiceRepositoryInterface> storage = {});

    QCoro::Task<std::optional<VLFTPResultModel>> saveProfileImage(VLUserModel user) override;
    QCoro::Task<> deleteProfileImage(VLUserModel user) override;
    QCoro::Task<std::optional<VLFTPKeptFile>> keepProfileImage(VLUserModel user) override;
    QCoro::Task<bool> restoreProfileImage(VLFTPKeptFile kept) override;

    // Folder and file name are separate because the storage takes them as two arguments; user "7"
    // of company "c1" gives "storage/c1/images/users/profile" and "7.jpg".
    static QString profileFolder(const VLUserModel &user);
    static QString profileFileName(const VLUserModel &user);

private:
    VLProfilePictureArchive<VLUserModel> m_archive;
};
