#include "repositories/api/upload_archives/users/vl_archives_users_repository.h"

#include "platform/vl_box_store.h"
#include "platform/vl_logging.h"
#include "repositories/api/ftp_service/vl_ftp_service_repository.h"

#include <utility>

VLArchivesUsersRepository::VLArchivesUsersRepository(std::unique_ptr<VLFTPServiceRepositoryInterface> storage,
                                                     LocalWriter writeLocal)
    : m_storage(storage ? std::move(storage) : std::make_unique<VLFTPServiceRepository>())
    , m_writeLocal(std::move(writeLocal))
{
    if (!m_writeLocal) {
        m_writeLocal = [](const VLUserModel &record) {
            try {
                VLBoxStore::instance().box(QStringLiteral("users")).put(record.uuid, record.toJson(true));
            } catch (const std::exception &e) {
                qCWarning(lcStorage).noquote() << "the local copy could not be written:" << e.what();
            }
        };
    }
}

QString VLArchivesUsersRepository::profileFolder(const VLUserModel &user)
{
    return QStringLiteral("storage/") + user.company_uuid + QStringLiteral("/images/users/profile");
}

QString VLArchivesUsersRepository::profileFileName(const VLUserModel &user)
{
    return user.uuid + QStringLiteral(".jpg");
}

QCoro::Task<std::optional<VLFTPResultModel>> VLArchivesUsersRepository::saveProfileImage(bool clearLocalOnFailure,
                                                                                         VLUserModel user)
{
    // Held for the whole call, so the upload outlives a repository dropped meanwhile.
    const std::shared_ptr<VLFTPServiceRepositoryInterface> storage = m_storage;
    const LocalWriter writeLocal = m_writeLocal;
    const QString fileName = profileFileName(user);
    const QString folder = profileFolder(user);
    QCoro::Task<std::optional<VLFTPResultModel>> uploading = storage->uploadArchive(user.imageBytes, fileName, folder);
    std::optional<VLFTPResultModel> result = co_await std::move(uploading);
    if (result)
        co_return result;
    if (clearLocalOnFailure) {
        // The picture never reached the storage: the local copy must not keep showing it.
        user.image_64.reset();
        writeLocal(user);
    }
    co_return std::nullopt;
}

QCoro::Task<> VLArchivesUsersRepository::deleteProfileImage(VLUserModel user)
{
    if (!user.image)
        co_return;
    const std::shared_ptr<VLFTPServiceRepositoryInterface> storage = m_storage;
    const QString folder = profileFolder(user);
    QCoro::Task<bool> removing = storage->deleteArchive(*user.image, folder);
    co_await std::move(removing);
}
