/*
 * Handles user profile pictures through a VLProfilePictureArchive that is fixed to the "users"
 * folder. The static path helpers call the same archive functions that the uploads use, so both
 * give the same location.
 */
#include "repositories/api/upload_archives/users/vl_archives_users_repository.h"

#include <utility>

// The kind passed here must match the one in profileFolder, or the helper would name another
// folder than the uploads use.
VLArchivesUsersRepository::VLArchivesUsersRepository(std::unique_ptr<VLFTPServiceRepositoryInterface> storage)
    : m_archive(QStringLiteral("users"), std::move(storage))
{
}

QString VLArchivesUsersRepository::profileFolder(const VLUserModel &user)
{
    return VLProfilePictureArchive<VLUserModel>::folder(QStringLiteral("users"), user);
}

QString VLArchivesUsersRepository::profileFileName(const VLUserModel &user)
{
    return VLProfilePictureArchive<VLUserModel>::fileName(user);
}

QCoro::Task<std::optional<VLFTPResultModel>> VLArchivesUsersRepository::saveProfileImage(VLUserModel user)
{
    return m_archive.save(std::move(user));
}

// The archive drops the storage's yes or no, so the caller cannot tell from the task whether a
// file was removed.
QCoro::Task<> VLArchivesUsersRepository::deleteProfileImage(VLUserModel user)
{
    return m_archive.remove(std::move(user));
}

QCoro::Task<std::optional<VLFTPKeptFile>> VLArchivesUsersRepository::keepProfileImage(VLUserModel user)
{
    return m_archive.keep(std::move(user));
}

QCoro::Task<bool> VLArchivesUsersRepository::restoreProfileImage(VLFTPKeptFile kept)
{
    return m_archive.restore(std::move(kept));
}
