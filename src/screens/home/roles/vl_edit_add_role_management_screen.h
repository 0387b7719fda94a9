#pragma once

#include <QWidget>

class VLRoleEditorForm;

// The role editor of phones and tablets (route "/roles/edit-create"): the editor form in the page
// frame. Parameters: "type" ("edited" edits the role "role_uuid"; anything else creates a role).
class VLEditAddRoleManagementScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLEditAddRoleManagementScreen(QWidget *parent = nullptr);

    VLRoleEditorForm *form() const { return m_form; }

private:
    VLRoleEditorForm *m_form;
};
