#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class VLCustomersController;
class VLHeaderOptions;
class VLRecordLoadView;

// The documents of one customer (route "/customers_management/profile/documents", parameter
// "uuid"): once the customer is found, only the "Documents" header with its add and delete
// buttons, which do nothing. No screen leads here yet. A customer that cannot be loaded shows the
// shared "could not be loaded" message with the way back.
class VLCustomerDocumentsScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLCustomerDocumentsScreen(QWidget *parent = nullptr);

    VLRecordLoadView *loadView() const { return m_load; }
    VLHeaderOptions *header() const { return m_header; }

private:
    QCoro::Task<> load(QString uuid);

    QPointer<VLCustomersController> m_customers;
    VLRecordLoadView *m_load;
    VLHeaderOptions *m_header = nullptr;
};
