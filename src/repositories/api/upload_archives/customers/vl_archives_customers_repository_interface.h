#pragma once

#include "models/vl_customer_model.h"
#include "repositories/api/ftp_service/vl_ftp_kept_file.h"
#include "repositories/api/ftp_service/vl_ftp_result_model.h"

#include <QCoroTask>

#include <optional>

// Where a customer's profile picture lives on the storage.
class VLArchivesCustomersRepositoryInterface {
public:
    virtual ~VLArchivesCustomersRepositoryInterface() = default;

    // Uploads the customer's device picture (VLUnsentPicture::bytes): the address it is served at, or
    // none when the upload failed. The local copy is never touched.
    virtual QCoro::Task<std::optional<VLFTPResultModel>> saveProfileImage(VLCustomerModel customer) = 0;

    // The customer's picture file as the storage holds it before an upload; none when the storage
    // cannot be read. restoreProfileImage puts it back when the customer is not saved.
    virtual QCoro::Task<std::optional<VLFTPKeptFile>> keepProfileImage(VLCustomerModel customer) = 0;
    virtual QCoro::Task<bool> restoreProfileImage(VLFTPKeptFile kept) = 0;

    // Removes the picture of the record's `image` address; a failure changes nothing.
    virtual QCoro::Task<> deleteProfileImage(VLCustomerModel customer) = 0;
};
