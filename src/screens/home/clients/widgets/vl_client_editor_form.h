#pragma once

#include "widgets/text/vl_elided_label.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;
class VLCircleAvatarProfile;
class VLClientsController;
class VLHeaderOptions;
class VLNewClientController;
class VLRecordLoadView;
class VLSimpleSquareButton;
class VLTextFieldWidget;

// The client editor, the one form that sits in the desktop dialog and in the phone/tablet page:
// the title, the picture, the name line, the name, e-mail and (masked) password fields, in edit
// mode the "Deals", "Projects" and "Last Login" boxes, and the action button. It creates a client
// ("Create", closing without a result), saves a stored one ("Save", closing with the saved client
// as JSON text), or, in the dialog, saves the signed-in client's own record. The fields are
// checked when the button is pressed; a failed save shows the shared "Oops" and keeps what was
// typed. An editor opened for a client that cannot be loaded shows the shared "could not be
// loaded" message with the way back and writes nothing. The page has a red trash button: for a
// stored client it asks "Delete Client" and, once deleted, closes (with the client's profile
// below it), also when a delete of unknown outcome is found done later; for a new one it empties
// the three fields.
class VLClientEditorForm : public QWidget {
    Q_OBJECT
public:
    enum class Host { Dialog, Page };
    enum class Mode { Create, Edit, OwnProfile };

    // `clientUuid`: the client to edit (Edit and OwnProfile); none there means it cannot be loaded.
    VLClientEditorForm(Host host, Mode mode, std::optional<QString> clientUuid, QWidget *parent = nullptr);
    ~VLClientEditorForm() override;

    bool isEditing() const { return m_mode != Mode::Create; }
    VLNewClientController *newClientController() const { return m_editor; }
    VLRecordLoadView *loadView() const { return m_load; }
    VLHeaderOptions *header() const { return m_header; }
    QLabel *nameLine() const { return m_nameLine; }
    VLCircleAvatarProfile *avatar() const { return m_avatar; }
    VLTextFieldWidget *nameField() const { return m_name; }
    VLTextFieldWidget *emailField() const { return m_email; }
    VLTextFieldWidget *passwordField() const { return m_password; }
    VLSimpleSquareButton *actionButton() const { return m_action; }
    QWidget *trashButton() const { return m_trash; }

private:
    QCoro::Task<> load(QString uuid);
    void loadOwnProfile();
    void buildContent();
    void clientChanged();
    void rebuildAvatar();
    void updateTitle();
    void updateNameLine();
    QCoro::Task<> save();
    QCoro::Task<> trash();
    // The client is gone from the server: this editor closes, and the profile below it.
    void leaveGone(const QString &uuid);
    QCoro::Task<> changePicture();
    void setBusy(bool busy);

    Host m_host;
    Mode m_mode;
    QPointer<VLClientsController> m_clients;
    VLNewClientController *m_editor;
    VLRecordLoadView *m_load;
    QWidget *m_content = nullptr;
    VLHeaderOptions *m_header = nullptr;
    QWidget *m_trash = nullptr;
    QWidget *m_avatarHolder = nullptr;
    VLCircleAvatarProfile *m_avatar = nullptr;
    QString m_avatarShown;
    VLElidedLabel *m_nameLine = nullptr;
    VLTextFieldWidget *m_name = nullptr;
    VLTextFieldWidget *m_email = nullptr;
    VLTextFieldWidget *m_password = nullptr;
    QLabel *m_lastLogin = nullptr;
    VLSimpleSquareButton *m_action = nullptr;
    // A delete from this form ended with an unknown outcome: the form leaves once it is found done.
    bool m_deleteUnknown = false;
};
