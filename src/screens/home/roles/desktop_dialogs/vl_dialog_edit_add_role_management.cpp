/*
 * Wraps the role editor form in a dialog, in edit mode when a role uuid is given and in create
 * mode otherwise.
 */
#include "screens/home/roles/desktop_dialogs/vl_dialog_edit_add_role_management.h"

#include "screens/home/roles/widgets/vl_role_editor_form.h"

namespace {

VLRoleEditorForm *makeForm(const std::optional<QString> &roleUuid)
{
    return new VLRoleEditorForm(VLRoleEditorForm::Host::Dialog,
                                roleUuid ? VLRoleEditorForm::Mode::Edit : VLRoleEditorForm::Mode::Create, roleUuid);
}

} // namespace

// The base is initialised before the members, so makeForm reads the uuid before it is moved into
// m_roleUuid.
VLDialogEditAddRoleManagement::VLDialogEditAddRoleManagement(std::optional<QString> roleUuid, QWidget *parent)
    : VLFormDialog(makeForm(roleUuid), 0.5, 0.9, parent)
    , m_roleUuid(std::move(roleUuid))
{
    setObjectName(QStringLiteral("VLDialogEditAddRoleManagement"));
}

VLRoleEditorForm *VLDialogEditAddRoleManagement::form() const
{
    return qobject_cast<VLRoleEditorForm *>(content());
}
