#pragma once

#include "screens/shared/vl_form_dialog.h"

#include <optional>

class VLClientEditorForm;

// The client editor as a desktop dialog, a quarter of the window wide and centred: a new client without
// `clientUuid`, else the stored client with it, or, with `isMyProfile`, the signed-in client's own
// record. It closes with the saved client as JSON text after "Save", with nothing after "Create"
// or its close button.
class VLDialogClientCreateNewClient : public VLFormDialog {
    Q_OBJECT
public:
    VLDialogClientCreateNewClient(std::optional<QString> clientUuid, bool isMyProfile, QWidget *parent = nullptr);

    const std::optional<QString> &clientUuid() const { return m_clientUuid; }
    bool isMyProfile() const { return m_isMyProfile; }
    VLClientEditorForm *form() const;

private:
    std::optional<QString> m_clientUuid;
    bool m_isMyProfile;
};
