#pragma once

#include "screens/shared/vl_form_dialog.h"

#include <optional>

class VLRoleEditorForm;

// The role editor of the desktop: the editor form in a dialog half the window wide and nine
// tenths high. Without a role uuid it creates a role; with one it edits that role.
class VLDialogEditAddRoleManagement : public VLFormDialog {
    Q_OBJECT
public:
    explicit VLDialogEditAddRoleManagement(std::optional<QString> roleUuid, QWidget *parent = nullptr);

    std::optional<QString> roleUuid() const { return m_roleUuid; }
    VLRoleEditorForm *form() const;

private:
    std::optional<QString> m_roleUuid;
};
