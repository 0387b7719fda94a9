#include "repositories/api/upload_archives/clients/vl_archives_clients_repository.h"

#include "platform/vl_box_store.h"
#include "platform/vl_logging.h"
#include "repositories/api/ftp_service/vl_ftp_service_repository.h"

#include <utility>

VLArchivesClientsRepository::VLArchivesClientsRepository(std::unique_ptr<VLFTPServiceRepositoryInterface> storage,
                                                         LocalWriter writeLocal)
    : m_storage(storage ? std::move(storage) : std::make_unique<VLFTPServiceRepository>())
    , m_writeLocal(std::move(writeLocal))
{
    if (!m_writeLocal) {
        m_writeLocal = [](const VLClientModel &record) {
            try {
                VLBoxStore::instance().box(QStringLiteral("clients")).put(record.uuid, record.toJson(true));
            } catch (const std::exception &e) {
                qCWarning(lcStorage).noquote() << "the local copy could not be written:" << e.what();
            }
        };
    }
}

QString VLArchivesClientsRepository::profileFolder(const VLClientModel &client)
{
    return QStringLiteral("storage/") + client.company_uuid + QStringLiteral("/images/clients/profile");
}

QString VLArchivesClientsRepository::profileFileName(const VLClientModel &client)
{
    return client.uuid + QStringLiteral(".jpg");
}

QCoro::Task<std::optional<VLFTPResultModel>> VLArchivesClientsRepository::saveProfileImage(VLClientModel client,
                                                                                           bool clearLocalOnFailure)
{
    // Held for the whole call, so the upload outlives a repository dropped meanwhile.
    const std::shared_ptr<VLFTPServiceRepositoryInterface> storage = m_storage;
    const LocalWriter writeLocal = m_writeLocal;
    const QString fileName = profileFileName(client);
    const QString folder = profileFolder(client);
    QCoro::Task<std::optional<VLFTPResultModel>> uploading
        = storage->uploadArchive(client.imageBytes, fileName, folder);
    std::optional<VLFTPResultModel> result = co_await std::move(uploading);
    if (result)
        co_return result;
    if (clearLocalOnFailure) {
        // The picture never reached the storage: the local copy must not keep showing it.
        client.image_64.reset();
        writeLocal(client);
    }
    co_return std::nullopt;
}

QCoro::Task<> VLArchivesClientsRepository::deleteProfileImage(VLClientModel client)
{
    if (!client.image)
        co_return;
    const std::shared_ptr<VLFTPServiceRepositoryInterface> storage = m_storage;
    const QString folder = profileFolder(client);
    QCoro::Task<bool> removing = storage->deleteArchive(*client.image, folder);
    co_await std::move(removing);
}
