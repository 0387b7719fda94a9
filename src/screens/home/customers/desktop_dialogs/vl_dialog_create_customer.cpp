/*
 * Builds the customer form for the dialog host and hands it to the shared dialog frame as its
 * content.
 */
#include "screens/home/customers/desktop_dialogs/vl_dialog_create_customer.h"

#include "screens/home/customers/widgets/vl_customer_form.h"

// The base is initialised before the member, so the form reads the uuid before it is moved from.
VLDialogCreateCustomer::VLDialogCreateCustomer(std::optional<QString> customerUuid, QWidget *parent)
    : VLFormDialog(new VLCustomerForm(VLCustomerForm::Host::Dialog, customerUuid.has_value(), customerUuid), 0.5, 0.75,
                   parent)
    , m_customerUuid(std::move(customerUuid))
{
    setObjectName(QStringLiteral("VLDialogCreateCustomer"));
}

VLCustomerForm *VLDialogCreateCustomer::form() const
{
    return qobject_cast<VLCustomerForm *>(content());
}
