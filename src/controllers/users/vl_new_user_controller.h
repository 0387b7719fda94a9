#pragma once

#include "models/vl_user_model.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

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

    // Prepares the form: without `userJson` a new user of the signed-in company (fresh id, the
    // generated password in the password field, empty name and e-mail fields, no role); with the
    // JSON text of a user (server or local form) a copy of it, keeping its role only while the
    // shown roles hold it. Throws when the text is no user record; nothing has changed then.
    void initNewRole(const std::optional<QString> &userJson);

signals:
    void newUserChanged();

private:
    static VLUserModel freshUser();

    QPointer<VLAuthController> m_auth;
    QPointer<VLRolesController> m_roles;
    VLTextEditingController *m_name;
    VLTextEditingController *m_email;
    VLTextEditingController *m_password;
    VLUserModel m_newUser;
};
