/*
 * Ties the generic picture archive to customer records. A caller that may have to undo an upload
 * calls keepProfileImage before saveProfileImage and hands the result to restoreProfileImage if
 * the record is not saved.
 */
#pragma once

#include "repositories/api/ftp_service/vl_ftp_service_repository_interface.h"
#include "repositories/api/upload_archives/customers/vl_archives_customers_repository_interface.h"
#include "repositories/api/upload_archives/vl_profile_picture_archive.h"

#include <memory>

// Pictures of customers: "storage/" + company id + "/images/customers/profile/" + customer id + ".jpg".
class VLArchivesCustomersRepository : public VLArchivesCustomersRepositoryInterface {
public:
    explicit VLArchivesCustomersRepository(std::unique_ptr<VLFTPServiceRepositoryInterface> storage = {});

    QCoro::Task<std::optional<VLFTPResultModel>> saveProfileImage(VLCustomerModel customer) override;
    QCoro::Task<> deleteProfileImage(VLCustomerModel customer) override;
    QCoro::Task<std::optional<VLFTPKeptFile>> keepProfileImage(VLCustomerModel customer) override;
    QCoro::Task<bool> restoreProfileImage(VLFTPKeptFile kept) override;

    // Static, so a path can be worked out without a storage; both ids are joined in as they stand
    // and must already be set.
    static QString profileFolder(const VLCustomerModel &customer);
    static QString profileFileName(const VLCustomerModel &customer);

private:
    VLProfilePictureArchive<VLCustomerModel> m_archive;
};
