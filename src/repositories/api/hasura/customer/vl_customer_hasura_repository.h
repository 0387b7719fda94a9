#pragma once

#include "repositories/api/hasura/customer/vl_i_customer_hasura_repository_interface.h"

#include <memory>

#include "repositories/api/upload_archives/customers/vl_archives_customers_repository_interface.h"
class VLHasuraConnection;

// The server table `customer` over the shared GraphQL connection (not owned), with the customers'
// pictures on the file storage.
class VLCustomerHasuraRepository final : public VLICustomerHasuraRepositoryInterface {
public:
    // Without a picture repository, the storage's own customers repository is used.
    explicit VLCustomerHasuraRepository(VLHasuraConnection &connection,
                                        std::unique_ptr<VLArchivesCustomersRepositoryInterface> archives = {});
    ~VLCustomerHasuraRepository() override;

    QCoro::Task<VLServerRecord<VLCustomerModel>> getCustomer(QString uuid) override;
    QCoro::Task<VLServerListRead<VLCustomerModel>> getAllCustomers(QString companyUuid, VLKnownRecords<VLCustomerModel> known = {}) override;
    QCoro::Task<VLServerRecord<VLCustomerModel>> addCustomer(VLCustomerModel customer) override;
    QCoro::Task<VLServerRecord<VLCustomerModel>> editCustomer(VLCustomerModel newCustomer,
                                                             VLCustomerModel oldCustomer) override;
    QCoro::Task<VLServerDelete> deleteCustomer(VLCustomerModel customer) override;

private:
    // The insert (`insert`) or update of the customer, its picture uploaded first
    // (VLUnsentPicture::prepare; `onServer` is the server's row, none for an insert). The
    // storage's picture file is kept before the upload and put back when the row was not stored:
    // its upload failed, or the server answered without storing it. A row sent without an answer
    // may have landed, so its picture stays.
    QCoro::Task<VLServerRecord<VLCustomerModel>> sendWithPicture(VLCustomerModel customer,
                                                                 std::optional<VLCustomerModel> onServer, bool insert);

    VLHasuraConnection &m_connection;
    std::shared_ptr<VLArchivesCustomersRepositoryInterface> m_archives;
};
