/*
 * Picks the editor mode from the uuid and the own-profile flag, then hands the finished form to
 * the dialog base class, which shows it as its content.
 */
#include "screens/home/clients/desktop_dialog/vl_dialog_client_create_new_client_screen.h"

#include "screens/home/clients/widgets/vl_client_editor_form.h"

namespace {

VLClientEditorForm *makeForm(const std::optional<QString> &clientUuid, bool isMyProfile)
{
    // The uuid decides first: without one the dialog creates a client, own profile or not.
    using Mode = VLClientEditorForm::Mode;
    const Mode mode = !clientUuid ? Mode::Create : isMyProfile ? Mode::OwnProfile : Mode::Edit;
    return new VLClientEditorForm(VLClientEditorForm::Host::Dialog, mode, clientUuid);
}

} // namespace

VLDialogClientCreateNewClient::VLDialogClientCreateNewClient(std::optional<QString> clientUuid, bool isMyProfile,
                                                             QWidget *parent)
    : VLFormDialog(makeForm(clientUuid, isMyProfile), 0.25, std::nullopt, parent)
    , m_clientUuid(std::move(clientUuid))
    , m_isMyProfile(isMyProfile)
{
    setObjectName(QStringLiteral("VLDialogClientCreateNewClient"));
}

// The base class keeps the form as plain content, so it is cast back here; the result is null if
// the content is of another type.
VLClientEditorForm *VLDialogClientCreateNewClient::form() const
{
    return qobject_cast<VLClientEditorForm *>(content());
}
