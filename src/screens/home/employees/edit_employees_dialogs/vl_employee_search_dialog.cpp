/*
 * Puts the search view into the shared dialog frame and hands that view back through the frame's
 * content.
 */
#include "screens/home/employees/edit_employees_dialogs/vl_employee_search_dialog.h"

#include "screens/home/employees/widgets/vl_employee_search_view.h"

VLEmployeeSearchDialog::VLEmployeeSearchDialog(QWidget *parent)
    : VLEmpEditBody(new VLEmployeeSearchView(false), parent)
{
    setObjectName(QStringLiteral("VLEmployeeSearchDialog"));
}

VLEmployeeSearchView *VLEmployeeSearchDialog::view() const
{
    return qobject_cast<VLEmployeeSearchView *>(content());
}
