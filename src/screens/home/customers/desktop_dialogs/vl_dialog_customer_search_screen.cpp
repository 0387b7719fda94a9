/*
 * Puts the dialog variant of the search content into the shared dialog frame, with a width share
 * but no height share.
 */
#include "screens/home/customers/desktop_dialogs/vl_dialog_customer_search_screen.h"

#include "screens/home/customers/widgets/vl_customer_search_content.h"

VLDialogCustomerSearch::VLDialogCustomerSearch(QWidget *parent)
    : VLFormDialog(new VLCustomerSearchContent(VLCustomerSearchContent::Form::Dialog), 0.25, std::nullopt, parent)
{
    setObjectName(QStringLiteral("VLDialogCustomerSearch"));
}

// Null if the content is of another type.
VLCustomerSearchContent *VLDialogCustomerSearch::search() const
{
    return qobject_cast<VLCustomerSearchContent *>(content());
}
