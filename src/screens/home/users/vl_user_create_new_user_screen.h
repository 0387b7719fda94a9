#pragma once

#include <QWidget>

class VLUserEditorForm;

// The user form of phones and tablets (route "/users_management/new_user"): the form in the page
// frame. Parameters: "type" ("edited" edits the user "user_uuid"; anything else creates a user).
class VLUserCreateNewUserScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLUserCreateNewUserScreen(QWidget *parent = nullptr);

    VLUserEditorForm *form() const { return m_form; }

private:
    VLUserEditorForm *m_form;
};
