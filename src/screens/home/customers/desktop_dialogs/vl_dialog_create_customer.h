#pragma once

#include "screens/shared/vl_form_dialog.h"

#include <optional>

class VLCustomerForm;

// The customer editor of the desktop: the customer form in a dialog half the window wide and
// three quarters high. Without a uuid it creates a customer; with one it edits that customer.
// Closes with the saved customer as local JSON text, or without a result (close button).
class VLDialogCreateCustomer : public VLFormDialog {
    Q_OBJECT
public:
    explicit VLDialogCreateCustomer(std::optional<QString> customerUuid, QWidget *parent = nullptr);

    std::optional<QString> customerUuid() const { return m_customerUuid; }
    VLCustomerForm *form() const;

private:
    std::optional<QString> m_customerUuid;
};
