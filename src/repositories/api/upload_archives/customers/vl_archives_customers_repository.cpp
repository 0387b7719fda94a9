#include "repositories/api/upload_archives/customers/vl_archives_customers_repository.h"

#include "platform/vl_box_store.h"
#include "platform/vl_logging.h"
#include "repositories/api/ftp_service/vl_ftp_service_repository.h"

#include <utility>

VLArchivesCustomersRepository::VLArchivesCustomersRepository(std::unique_ptr<VLFTPServiceRepositoryInterface> storage,
                                                             LocalWriter writeLocal)
    : m_storage(storage ? std::move(storage) : std::make_unique<VLFTPServiceRepository>())
    , m_writeLocal(std::move(writeLocal))
{
    if (!m_writeLocal) {
        m_writeLocal = [](const VLCustomerModel &record) {
            try {
                VLBoxStore::instance().box(QStringLiteral("customers")).put(record.uuid, record.toJson());
            } catch (const std::exception &e) {
                qCWarning(lcStorage).noquote() << "the local copy could not be written:" << e.what();
            }
        };
    }
}

QString VLArchivesCustomersRepository::profileFolder(const VLCustomerModel &customer)
{
    return QStringLiteral("storage/") + customer.company_uuid + QStringLiteral("/images/customers/profile");
}

QString VLArchivesCustomersRepository::profileFileName(const VLCustomerModel &customer)
{
    return customer.uuid + QStringLiteral(".jpg");
}

QCoro::Task<std::optional<VLFTPResultModel>> VLArchivesCustomersRepository::saveProfileImage(VLCustomerModel customer)
{
    // Held for the whole call, so the upload outlives a repository dropped meanwhile.
    const std::shared_ptr<VLFTPServiceRepositoryInterface> storage = m_storage;
    const LocalWriter writeLocal = m_writeLocal;
    const QString fileName = profileFileName(customer);
    const QString folder = profileFolder(customer);
    QCoro::Task<std::optional<VLFTPResultModel>> uploading
        = storage->uploadArchive(customer.imageBytes, fileName, folder);
    std::optional<VLFTPResultModel> result = co_await std::move(uploading);
    if (result)
        co_return result;
    // The picture never reached the storage: the local copy must not keep showing it.
    customer.image_64.reset();
    writeLocal(customer);
    co_return std::nullopt;
}

QCoro::Task<> VLArchivesCustomersRepository::deleteProfileImage(VLCustomerModel customer)
{
    if (!customer.image)
        co_return;
    const std::shared_ptr<VLFTPServiceRepositoryInterface> storage = m_storage;
    const QString folder = profileFolder(customer);
    QCoro::Task<bool> removing = storage->deleteArchive(*customer.image, folder);
    co_await std::move(removing);
}
