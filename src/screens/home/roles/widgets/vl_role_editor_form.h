#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class VLHeaderOptions;
class VLNewRoleController;
class VLRolesController;
class VLSimpleSquareButton;
class VLTextFieldWidget;

// The role editor, the one form that sits in the desktop dialog and in the phone/tablet page:
// the title, the name, the module button, the module card and the action button. It creates a
// role ("Create", closing without a result) or saves a stored one ("Save", closing with the saved
// role as JSON text). A failed save shows the shared "Oops" and keeps the form open; while a save
// or delete runs, the fields, the module card and the buttons are disabled. An editor opened for a
// role that cannot be loaded shows the shared "could not be loaded" message and writes nothing.
// The page's form has a red trash button: in edit mode it asks "Delete Role" over the page and
// waits; "Delete" replaces the page by the role list, "Cancel" leaves it.
class VLRoleEditorForm : public QWidget {
    Q_OBJECT
public:
    enum class Host { Dialog, Page };
    enum class Mode { Create, Edit };

    // `roleUuid`: the role to edit (Edit mode); none in Edit mode means the role cannot be loaded.
    VLRoleEditorForm(Host host, Mode mode, std::optional<QString> roleUuid, QWidget *parent = nullptr);
    ~VLRoleEditorForm() override;

    bool isEdited() const { return m_mode == Mode::Edit; }
    bool isLoading() const { return m_loading; }
    bool loadFailed() const { return m_loadFailed; }
    VLNewRoleController *newRoleController() const { return m_editor; }
    VLHeaderOptions *header() const { return m_header; }
    VLTextFieldWidget *nameField() const { return m_name; }
    QWidget *moduleArea() const { return m_moduleArea; }
    VLSimpleSquareButton *actionButton() const { return m_action; }
    QWidget *trashButton() const { return m_trash; }

private:
    QCoro::Task<> load(QString uuid);
    QCoro::Task<> save();
    QCoro::Task<> trash();
    void rebuildTitle();
    // `unreachable`: the server could not be asked, so the message does not say it may be deleted.
    void showLoadFailed(bool unreachable = false);
    QString loadFailedText() const;
    void setActionEnabled(bool enabled);
    void setBusy(bool busy);

    Host m_host;
    Mode m_mode;
    QPointer<VLRolesController> m_roles;
    VLNewRoleController *m_editor;
    bool m_loading = false;
    bool m_loadFailed = false;
    bool m_unreachable = false;
    VLHeaderOptions *m_header = nullptr;
    QWidget *m_trash = nullptr;
    VLTextFieldWidget *m_name = nullptr;
    VLSimpleSquareButton *m_staff = nullptr;
    QWidget *m_moduleArea = nullptr;
    QLabel *m_loadMessage = nullptr;
    VLSimpleSquareButton *m_action = nullptr;
};
