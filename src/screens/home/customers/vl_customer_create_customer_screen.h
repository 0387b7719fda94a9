#pragma once

#include <QWidget>

class VLCustomerForm;

// The customer editor of phones and tablets (route "/customers_management/create_new_customer"):
// the customer form in the page frame. Parameters: "type" ("edited" edits the customer
// "customer_uuid"; anything else creates one). Closes with the saved customer as local JSON text.
class VLCustomerCreateNewCustomer : public QWidget {
    Q_OBJECT
public:
    explicit VLCustomerCreateNewCustomer(QWidget *parent = nullptr);

    VLCustomerForm *form() const { return m_form; }

private:
    VLCustomerForm *m_form;
};
