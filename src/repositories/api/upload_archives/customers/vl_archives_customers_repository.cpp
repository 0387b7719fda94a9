/*
 * Handles customer profile pictures by forwarding to a VLProfilePictureArchive that is fixed to
 * the "customers" folder. Each method returns the archive's task directly, so results and
 * exceptions reach the caller unchanged.
 */
#include "repositories/api/upload_archives/customers/vl_archives_customers_repository.h"

#include <utility>

VLArchivesCustomersRepository::VLArchivesCustomersRepository(std::unique_ptr<VLFTPServiceRepositoryInterface> storage)
    : m_archive(QStringLiteral("customers"), std::move(storage))
{
}

QString VLArchivesCustomersRepository::profileFolder(const VLCustomerModel &customer)
{
    return VLProfilePictureArchive<VLCustomerModel>::folder(QStringLiteral("customers"), customer);
}

// Customer "7" gives "7.jpg"; the name depends on the id alone, so a new picture goes to the same
// name as the last.
QString VLArchivesCustomersRepository::profileFileName(const VLCustomerModel &customer)
{
    return VLProfilePictureArchive<VLCustomerModel>::fileName(customer);
}

// The record is moved into the archive's coroutine, which therefore does not depend on the
// caller's copy while it waits.
QCoro::Task<std::optional<VLFTPResultModel>> VLArchivesCustomersRepository::saveProfileImage(VLCustomerModel customer)
{
    return m_archive.save(std::move(customer));
}

QCoro::Task<> VLArchivesCustomersRepository::deleteProfileImage(VLCustomerModel customer)
{
    return m_archive.remove(std::move(customer));
}

QCoro::Task<std::optional<VLFTPKeptFile>> VLArchivesCustomersRepository::keepProfileImage(VLCustomerModel customer)
{
    return m_archive.keep(std::move(customer));
}

QCoro::Task<bool> VLArchivesCustomersRepository::restoreProfileImage(VLFTPKeptFile kept)
{
    return m_archive.restore(std::move(kept));
}
