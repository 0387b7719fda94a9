#pragma once

#include "repositories/api/hasura/vl_load_failure.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class VLAuthController;
class VLCircleAvatarProfile;
class VLDatePickerFieldWidget;
class VLDropDownWidget;
class VLElidedLabel;
class VLHeaderOptions;
class VLNewUserController;
class VLRecordLoadView;
class VLRolesController;
class VLSimpleSquareButton;
class VLTextFieldWidget;
class VLUsersController;

// The user create/edit form, the one form in the desktop dialog and in the phone/tablet page:
// title, picture with the name under it, name, e-mail, masked password, birthday, role and the
// action button. It creates a user ("Create", closing without a result) or saves one ("Save",
// closing with the saved user as JSON text); own-profile mode edits the signed-in user's own
// record. The fields are checked when the button is pressed; without a role nothing is saved.
// While a save runs the fields and the button are locked. A failed save shows the shared "Oops"
// and keeps the form with what was typed; a refused one (the not-allowed dialog has spoken) keeps
// it as well. While the user to edit loads, a progress ring stands in for the form; a user that
// cannot be loaded shows, as every kind does, the shared "could not be loaded" outcome with its
// way back instead of the form, and nothing can be saved.
class VLUserEditorForm : public QWidget {
    Q_OBJECT
public:
    enum class Host { Dialog, Page };

    // `edit` with `userUuid`: that user (in own-profile mode: the signed-in user's own record);
    // `edit` without one: a user that cannot be loaded. Not `edit`: a new user.
    VLUserEditorForm(Host host, bool edit, std::optional<QString> userUuid, bool ownProfile = false,
                     QWidget *parent = nullptr);
    ~VLUserEditorForm() override;

    bool isEdited() const { return m_edit; }
    bool isOwnProfile() const { return m_ownProfile; }
    bool isLoading() const { return m_loading; }
    bool loadFailed() const { return m_loadFailed; }
    VLNewUserController *editor() const { return m_editor; }
    VLHeaderOptions *header() const { return m_header; }
    VLCircleAvatarProfile *avatar() const { return m_avatar; }
    VLElidedLabel *caption() const { return m_caption; }
    VLRecordLoadView *loadView() const { return m_load; }
    VLTextFieldWidget *nameField() const { return m_name; }
    VLTextFieldWidget *emailField() const { return m_email; }
    VLTextFieldWidget *passwordField() const { return m_password; }
    VLDatePickerFieldWidget *birthdayField() const { return m_birthday; }
    VLDropDownWidget *roleField() const { return m_role; }
    VLSimpleSquareButton *actionButton() const { return m_action; }

private:
    QCoro::Task<> load(QString uuid);
    QCoro::Task<> save();
    QCoro::Task<> pickPicture();
    void start(const std::optional<QString> &userJson);
    // `why`: none when the server has no such record; otherwise the message does not say it may
    // have been deleted.
    void showLoadFailed(VLLoadFailure why = VLLoadFailure::None);
    void setActionEnabled(bool enabled);
    void setFieldsEnabled(bool enabled);
    void rebuildTitle();
    void rebuildAvatar();
    void rebuildCaption();
    void rebuildRecordFields();
    void rebuildRoles();

    Host m_host;
    bool m_edit;
    bool m_ownProfile;
    QPointer<VLAuthController> m_auth;
    QPointer<VLUsersController> m_users;
    QPointer<VLRolesController> m_roles;
    VLNewUserController *m_editor;
    bool m_loading = false;
    bool m_loadFailed = false;
    VLRecordLoadView *m_load;
    QWidget *m_content;
    VLHeaderOptions *m_header = nullptr;
    QHBoxLayout *m_avatarRow = nullptr;
    VLCircleAvatarProfile *m_avatar = nullptr;
    VLElidedLabel *m_caption = nullptr;
    std::optional<QString> m_avatarImage64;
    std::optional<QString> m_avatarImage;
    VLTextFieldWidget *m_name = nullptr;
    VLTextFieldWidget *m_email = nullptr;
    VLTextFieldWidget *m_password = nullptr;
    // The e-mail and password fields with their labels, side by side in the dialog.
    QWidget *m_emailHalf = nullptr;
    QWidget *m_passwordHalf = nullptr;
    VLDatePickerFieldWidget *m_birthday = nullptr;
    VLDropDownWidget *m_role = nullptr;
    VLSimpleSquareButton *m_action = nullptr;
};
