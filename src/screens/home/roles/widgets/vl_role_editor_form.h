#pragma once

#include "repositories/api/hasura/vl_load_failure.h"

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
// The page's form has a red trash button: in edit mode it replaces the page by the role list and
// asks "Delete Role" over that list.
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
    // `why`: none when the server has no such record; otherwise the message does not say it may
    // have been deleted.
    void showLoadFailed(VLLoadFailure why = VLLoadFailure::None);
    QString loadFailedText() const;
    void setActionEnabled(bool enabled);
    void setBusy(bool busy);

    Host m_host;
    Mode m_mode;
    QPointer<VLRolesController> m_roles;
    VLNewRoleController *m_editor;
    bool m_loading = false;
    bool m_loadFailed = false;
    VLLoadFailure m_failure = VLLoadFailure::None;
    VLHeaderOptions *m_header = nullptr;
    QWidget *m_trash = nullptr;
    VLTextFieldWidget *m_name = nullptr;
    VLSimpleSquareButton *m_staff = nullptr;
    QWidget *m_moduleArea = nullptr;
    QLabel *m_loadMessage = nullptr;
    VLSimpleSquareButton *m_action = nullptr;
};
