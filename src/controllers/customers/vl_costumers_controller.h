#pragma once

#include "controllers/sync/vl_list_controller.h"
#include "models/vl_customer_model.h"

#include <memory>

class VLICustomerHasuraRepositoryInterface;
class VLCustomerLocalDBRepositoryInterface;

// The company's customers for every customer screen: the server list, the box "customers" and the
// shown list `customers`, kept in step by the list engine. Found by type; one instance per sign-in.
class VLCustomersController final : public VLListController<VLCustomerModel> {
    Q_OBJECT

public:
    struct Parts {
        std::unique_ptr<VLICustomerHasuraRepositoryInterface> hasuraRepository;
        std::unique_ptr<VLCustomerLocalDBRepositoryInterface> localRepository;
        std::unique_ptr<VLListContext> context;
    };

    // Over the shared connection, the box "customers" and the registered sign-in controller.
    explicit VLCustomersController(QObject *parent = nullptr);
    explicit VLCustomersController(Parts parts, QObject *parent = nullptr);
    ~VLCustomersController() override;

    const VLRecordList<VLCustomerModel> &customers() const { return shown(); }
    const VLRecordList<VLCustomerModel> &serverCustomers() const { return serverList(); }
    const VLRecordList<VLCustomerModel> &localCustomers() const { return localList(); }

    // Layout of the customers list: rows (true) or grid cards (false, the start).
    bool listView() const { return m_listView; }
    void setListView(bool listView);

    QCoro::Task<> attCustomers() { return refresh(); }
    // The customer for the profile and the editor; none for a null uuid or when it cannot be found.
    QCoro::Task<std::optional<VLCustomerModel>> getCustomer(std::optional<QString> uuid);
    // Creates a customer (stamped now); `synchronized` travels unchanged.
    QCoro::Task<VLWriteOutcome> addCustomer(VLCustomerModel customer) { return addRecord(std::move(customer)); }
    // Saves an edited copy over the listed customer with its uuid.
    QCoro::Task<VLWriteOutcome> editCustomer(VLCustomerModel customer, std::optional<VLCustomerModel> startedFrom = {})
    {
        return editRecord(std::move(customer), std::move(startedFrom));
    }
    // Asks "Delete Customer" and deletes on "Delete"; Cancelled otherwise.
    QCoro::Task<VLWriteOutcome> deleteCustomer(VLCustomerModel customer);

signals:
    void listViewChanged(bool listView);

protected:
    QCoro::Task<VLServerListRead<VLCustomerModel>> fetchServerList(QString companyUuid, VLKnownRecords<VLCustomerModel> known) override;
    QCoro::Task<VLServerRecord<VLCustomerModel>> fetchServerRecord(QString uuid) override;
    QCoro::Task<VLServerRecord<VLCustomerModel>> insertOnServer(VLCustomerModel record) override;
    QCoro::Task<VLServerRecord<VLCustomerModel>> updateOnServer(VLCustomerModel stored, VLCustomerModel edited) override;
    QCoro::Task<VLServerDelete> deleteOnServer(VLCustomerModel record) override;
    VLCustomerModel forBox(const VLCustomerModel &serverCopy, const std::optional<VLCustomerModel> &boxCopy) const override;
    // An edit that reached the server waits for the refresh after it.
    bool editAwaitsRefresh() const override { return true; }
    QString nameOf(const VLCustomerModel &customer) const override;

private:
    std::unique_ptr<VLICustomerHasuraRepositoryInterface> m_hasura;
    bool m_listView = false;
};
