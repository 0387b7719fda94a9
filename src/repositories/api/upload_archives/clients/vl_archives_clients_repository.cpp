#include "repositories/api/upload_archives/clients/vl_archives_clients_repository.h"

#include <utility>

VLArchivesClientsRepository::VLArchivesClientsRepository(std::unique_ptr<VLFTPServiceRepositoryInterface> storage,
                                                         LocalWriter writeLocal)
    : m_archive(QStringLiteral("clients"), std::move(storage), std::move(writeLocal),
                [](const VLClientModel &record) { return record.toJson(true); })
{
}

QString VLArchivesClientsRepository::profileFolder(const VLClientModel &client)
{
    return VLProfilePictureArchive<VLClientModel>::folder(QStringLiteral("clients"), client);
}

QString VLArchivesClientsRepository::profileFileName(const VLClientModel &client)
{
    return VLProfilePictureArchive<VLClientModel>::fileName(client);
}

QCoro::Task<std::optional<VLFTPResultModel>> VLArchivesClientsRepository::saveProfileImage(VLClientModel client,
                                                                                           bool clearLocalOnFailure)
{
    return m_archive.save(std::move(client), clearLocalOnFailure);
}

QCoro::Task<> VLArchivesClientsRepository::deleteProfileImage(VLClientModel client)
{
    return m_archive.remove(std::move(client));
}
