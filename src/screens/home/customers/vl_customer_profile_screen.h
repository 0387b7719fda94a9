#pragma once

#include "models/vl_customer_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class VLCustomersController;
class VLHeaderOptions;
class VLRecordLoadView;

// The profile of one customer (route "/customers_management/profile", parameter "uuid"), a page
// on every platform: a header with edit and delete, the picture, the name and customer number, the
// summary figures (the same for every customer), and the customer's data: on desktop the chart,
// document tables and data panel, on phones and tablets the label and value rows. While the
// customer loads a progress ring shows; a customer that cannot be loaded (no such customer, no
// connection, no "uuid") shows the shared "could not be loaded" message with the way back. A save
// in the editor comes back as the shown customer at once.
class VLCustomerProfileScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLCustomerProfileScreen(QWidget *parent = nullptr);

    VLRecordLoadView *loadView() const { return m_load; }
    const std::optional<VLCustomerModel> &customer() const { return m_customer; }
    VLHeaderOptions *header() const { return m_header; }

    // The summary figures: title and value, in order.
    static QList<QPair<QString, QString>> summary();

private:
    QCoro::Task<> load(QString uuid);
    QCoro::Task<> edit();
    void remove();
    void showCustomer();

    QPointer<VLCustomersController> m_customers;
    std::optional<VLCustomerModel> m_customer;
    VLRecordLoadView *m_load;
    VLHeaderOptions *m_header = nullptr;
};
