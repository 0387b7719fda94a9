#pragma once

#include "screens/shared/vl_form_dialog.h"

#include <optional>

class VLUserEditorForm;

// The user form of the desktop: the form in a dialog a quarter of the window wide. Without a
// uuid it creates a user; with one it edits that user, and with the own-profile flag the
// signed-in user's own record (the page frame's "Profile" entry).
class VLDialogUserCreate : public VLFormDialog {
    Q_OBJECT
public:
    VLDialogUserCreate(std::optional<QString> userUuid, bool ownProfile, QWidget *parent = nullptr);

    std::optional<QString> userUuid() const { return m_userUuid; }
    VLUserEditorForm *form() const;

private:
    std::optional<QString> m_userUuid;
};
