#pragma once

#include "models/vl_customer_model.h"
#include "repositories/api/hasura/vl_server_delete.h"
#include "repositories/api/hasura/vl_server_list.h"
#include "repositories/api/hasura/vl_server_record.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The five operations on the server table `customer`. None of them throws.
class VLICustomerHasuraRepositoryInterface {
public:
    virtual ~VLICustomerHasuraRepositoryInterface() = default;

    // The stored customer, or none (no row, a row that does not decode, or a failure).
    virtual QCoro::Task<VLServerRecord<VLCustomerModel>> getCustomer(QString uuid) = 0;
    // The company's customers in the server's order, a row that does not decode reported by its
    // uuid; none when the server could not be asked or answered with an error.
    virtual QCoro::Task<VLServerListRead<VLCustomerModel>> getAllCustomers(QString companyUuid,
                                                                           VLKnownRecords<VLCustomerModel> known = {}) = 0;
    // Uploads the device's picture first (VLUnsentPicture); the inserted row, or none with why
    // (no answer also when the picture did not reach the storage).
    virtual QCoro::Task<VLServerRecord<VLCustomerModel>> addCustomer(VLCustomerModel customer) = 0;
    // Sent only when the new stamp is strictly later than the old one, `oldCustomer` being the
    // server's row (then a device picture it lacks goes up first); the updated row, or none when
    // skipped or when no row has the uuid (no failure), or with why it failed, also the picture's
    // upload.
    virtual QCoro::Task<VLServerRecord<VLCustomerModel>> editCustomer(VLCustomerModel newCustomer,
                                                                      VLCustomerModel oldCustomer) = 0;
    // Deleted, Gone for a uuid with no row, else why not. The stored picture is removed only after a row was deleted, so a failed delete keeps a
    // record whose picture exists.
    virtual QCoro::Task<VLServerDelete> deleteCustomer(VLCustomerModel customer) = 0;
};
