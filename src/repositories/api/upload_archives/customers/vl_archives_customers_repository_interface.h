#pragma once

#include "models/vl_customer_model.h"
#include "repositories/api/ftp_service/vl_ftp_result_model.h"

#include <QCoroTask>

#include <optional>

// Where a customer's profile picture lives on the storage, and what a failed upload does.
class VLArchivesCustomersRepositoryInterface {
public:
    virtual ~VLArchivesCustomersRepositoryInterface() = default;

    // Uploads the customer's picked picture. When the upload fails the local copy always loses
    // its image_64.
    virtual QCoro::Task<std::optional<VLFTPResultModel>> saveProfileImage(VLCustomerModel customer) = 0;

    // Removes the picture of the record's `image` address; a failure changes nothing.
    virtual QCoro::Task<> deleteProfileImage(VLCustomerModel customer) = 0;
};
