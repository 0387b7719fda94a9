/*
 * Wraps the user form in a dialog, where the presence of a uuid alone switches the form to
 * editing.
 */
#include "screens/home/users/desktop_dialogs/vl_dialog_user_create.h"

#include "screens/home/users/widgets/vl_user_editor_form.h"

// The base class is initialised before m_userUuid, so the form reads the uuid before it is moved
// into the member.
VLDialogUserCreate::VLDialogUserCreate(std::optional<QString> userUuid, bool ownProfile, QWidget *parent)
    : VLFormDialog(new VLUserEditorForm(VLUserEditorForm::Host::Dialog, userUuid.has_value(), userUuid, ownProfile),
                   0.25, std::nullopt, parent)
    , m_userUuid(std::move(userUuid))
{
    setObjectName(QStringLiteral("VLDialogUserCreate"));
}

VLUserEditorForm *VLDialogUserCreate::form() const
{
    return qobject_cast<VLUserEditorForm *>(content());
}
