#pragma once

#include "models/vl_client_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class VLArchivesPickerRepositoryInterface;
class VLAuthController;
class VLTextEditingController;

// The state of one opening of the client create/edit form: the record being edited (a copy, never
// an entry of the clients controller's lists) and the texts of its name, e-mail and password
// fields. Owned by the form and dropped with it; not registered.
class VLNewClientController : public QObject {
    Q_OBJECT

public:
    // The placeholder address of a new record; the form's e-mail field replaces it.
    static inline const QString placeholderEmail = QStringLiteral("new.client@example.com");

    // Over the registered sign-in controller and the platform's picture picker.
    explicit VLNewClientController(QObject *parent = nullptr);
    VLNewClientController(VLAuthController *authController,
                          std::unique_ptr<VLArchivesPickerRepositoryInterface> picker, QObject *parent = nullptr);
    ~VLNewClientController() override;

    VLTextEditingController *nameField() const { return m_name; }
    VLTextEditingController *emailField() const { return m_email; }
    VLTextEditingController *passwordField() const { return m_password; }

    const VLClientModel &client() const { return m_client; }
    // The stored copy the form started from, moved on each time followStored takes a newer one;
    // what a save hands along so it writes only what was changed.
    const VLClientModel &startedFrom() const { return m_startedFrom; }
    // A newer stored copy of the client being edited (a save of unknown outcome settled): every
    // field the person has not changed since the form started shows the stored value, and the
    // fields and picture they changed keep theirs.
    void followStored(const VLClientModel &stored);

    // Prepares the form: without `clientJson` a new client of the signed-in company (fresh
    // "client_" id, the generated password in the password field, empty name and e-mail fields);
    // with the JSON text of a client (server or local form) a copy of every stored field, its
    // password deciphered in the password field. Throws VLModelError when the text is no client
    // record; nothing has changed then.
    void initNewClient(const std::optional<QString> &clientJson);
    // Empties the three fields; the record keeps its name, e-mail and password.
    void cleanFields();

    // What the form's fields type, written into the record.
    void setName(const QString &name);
    void setEmail(const QString &email);
    void setPassword(const QString &password);

    // Lets the user pick a picture; it shows at once and is uploaded by the save. False when
    // nothing was picked (cancelled or unreadable): the record is unchanged.
    QCoro::Task<bool> pickPicture();
    // A picture picked in this form is dropped (the stored one shows again); without one, the
    // stored picture is dropped.
    void deletePicture();

signals:
    // The record changed (a field, the picture, or a new record to edit).
    void clientChanged();

private:
    static VLClientModel freshClient();
    void showTexts();

    QPointer<VLAuthController> m_auth;
    std::shared_ptr<VLArchivesPickerRepositoryInterface> m_picker;
    VLTextEditingController *m_name;
    VLTextEditingController *m_email;
    VLTextEditingController *m_password;
    VLClientModel m_client;
    VLClientModel m_startedFrom;
};
