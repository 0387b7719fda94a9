/*
 * Puts the edit form for one uuid into the shared dialog frame and hands that form back through
 * the frame's content.
 */
#include "screens/home/employees/edit_employees_dialogs/vl_employee_edit_dialog.h"

#include "screens/home/employees/widgets/vl_employee_edit_form.h"

VLEmployeeEditDialog::VLEmployeeEditDialog(const QString &uuid, QWidget *parent)
    : VLEmpEditBody(new VLEmployeeEditForm(uuid), parent)
{
    setObjectName(QStringLiteral("VLEmployeeEditDialog"));
}

VLEmployeeEditForm *VLEmployeeEditDialog::form() const
{
    return qobject_cast<VLEmployeeEditForm *>(content());
}
