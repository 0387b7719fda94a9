/*
 * Stores, removes, keeps and restores client profile pictures by passing each call to one
 * VLProfilePictureArchive set up for the "clients" folder. The archive builds the paths and talks
 * to the storage.
 */
#include "repositories/api/upload_archives/clients/vl_archives_clients_repository.h"

#include <utility>

VLArchivesClientsRepository::VLArchivesClientsRepository(std::unique_ptr<VLFTPServiceRepositoryInterface> storage)
    : m_archive(QStringLiteral("clients"), std::move(storage))
{
}

// For company "c1" this gives "storage/c1/images/clients/profile", without a closing slash.
QString VLArchivesClientsRepository::profileFolder(const VLClientModel &client)
{
    return VLProfilePictureArchive<VLClientModel>::folder(QStringLiteral("clients"), client);
}

QString VLArchivesClientsRepository::profileFileName(const VLClientModel &client)
{
    return VLProfilePictureArchive<VLClientModel>::fileName(client);
}

QCoro::Task<std::optional<VLFTPResultModel>> VLArchivesClientsRepository::saveProfileImage(VLClientModel client)
{
    return m_archive.save(std::move(client));
}

// A client without an `image` address finishes at once, and the storage is not contacted.
QCoro::Task<> VLArchivesClientsRepository::deleteProfileImage(VLClientModel client)
{
    return m_archive.remove(std::move(client));
}

QCoro::Task<std::optional<VLFTPKeptFile>> VLArchivesClientsRepository::keepProfileImage(VLClientModel client)
{
    return m_archive.keep(std::move(client));
}

QCoro::Task<bool> VLArchivesClientsRepository::restoreProfileImage(VLFTPKeptFile kept)
{
    return m_archive.restore(std::move(kept));
}
