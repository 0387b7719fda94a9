#pragma once

#include "models/vl_user_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class VLArchivesPickerRepositoryInterface;
class VLAuthController;
class VLRolesController;
class VLTextEditingController;

// The state of one opening of the user create/edit form: the record being edited and the texts
// of its name, e-mail and password fields. Owned by the form and dropped with it; not registered.
class VLNewUserController : public QObject {
    Q_OBJECT

public:
    // The placeholder address of a new record; the form's e-mail field replaces it.
    static inline const QString placeholderEmail = QStringLiteral("new.user@example.com");

    // Over the registered sign-in and roles controllers.
    explicit VLNewUserController(QObject *parent = nullptr);
    VLNewUserController(VLAuthController *authController, VLRolesController *rolesController,
                        QObject *parent = nullptr);
    ~VLNewUserController() override;

    VLTextEditingController *nameController() const { return m_name; }
    VLTextEditingController *emailController() const { return m_email; }
    VLTextEditingController *passwordController() const { return m_password; }

    const VLUserModel &newUser() const { return m_newUser; }
    void setNewUser(VLUserModel user);
    // The record with what the name, e-mail and password fields hold: what a save writes.
    VLUserModel editedUser() const;
    // The stored copy the form started from (a new user: the fresh record), moved on each time
    // followStored takes a newer one; what a save hands along so it writes only what was changed.
    const VLUserModel &startedFrom() const { return m_startedFrom; }
    // A newer stored copy of the user being edited (a save of unknown outcome settled): every
    // field the person has not changed since the form started shows the stored value, and the
    // fields and picture they changed keep theirs.
    void followStored(const VLUserModel &stored);

    // Prepares the form: without `userJson` a new user of the signed-in company (fresh id, the
    // generated password in the password field, empty name and e-mail fields, no role); with the
    // JSON text of a user (server or local form) a copy of it, keeping its role only while the
    // shown roles hold it. Throws when the text is no user record; nothing has changed then.
    void initNewRole(const std::optional<QString> &userJson);

    // Lets the user pick a picture for the record: shown at once, uploaded when the record is
    // saved. False when nothing was picked (cancelled, unreadable, or the picker failed).
    QCoro::Task<bool> pickImage();
    // "Delete Photo": a picture picked in this form is dropped, so the stored one shows again;
    // without one, the stored picture leaves the record.
    void deleteImage();
    // The picker behind pickImage (by default the registered picker, else the file dialog).
    void setImagePicker(std::unique_ptr<VLArchivesPickerRepositoryInterface> picker);

signals:
    void newUserChanged();

private:
    static VLUserModel freshUser();
    // The user as this form shows it: a role no longer shown is asked for again, and a picture
    // picked in an earlier form is not carried over.
    VLUserModel shownCopy(VLUserModel user) const;
    void showTexts();

    QPointer<VLAuthController> m_auth;
    QPointer<VLRolesController> m_roles;
    VLTextEditingController *m_name;
    VLTextEditingController *m_email;
    VLTextEditingController *m_password;
    VLUserModel m_newUser;
    VLUserModel m_startedFrom;
    std::unique_ptr<VLArchivesPickerRepositoryInterface> m_picker;
};
