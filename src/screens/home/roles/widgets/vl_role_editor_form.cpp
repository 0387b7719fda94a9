/*
 * Runs the editing of one role from opening to closing, around a VLNewRoleController that holds
 * the edited copy. The constructor builds the widgets and then starts a blank role, loads a stored
 * one or shows the load failure. Saving and deleting take the role from that controller and pass
 * it to the shared roles controller, and both refuse to run while m_loading or m_loadFailed is
 * set. The work is done in coroutines, so what is needed after a suspension is held in locals or
 * guarded by a QPointer.
 */
#include "screens/home/roles/widgets/vl_role_editor_form.h"

#include "controllers/roles/vl_new_role_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "language/vl_shared_texts.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "screens/home/roles/vl_role_screens.h"
#include "screens/home/roles/widgets/vl_role_module_card.h"
#include "screens/shared/vl_form_margins.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_form_save.h"
#include "screens/shared/vl_load_record.h"
#include "screens/shared/vl_write_messages.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/input_fields/vl_form_field.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"

#include <QLabel>
#include <QVBoxLayout>

VLRoleEditorForm::VLRoleEditorForm(Host host, Mode mode, std::optional<QString> roleUuid, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_mode(mode)
    , m_roles(VLRoleScreens::controller())
    , m_editor(new VLNewRoleController(this))
{
    setObjectName(QStringLiteral("vlRoleEditorForm"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kVLFormMargins);
    column->setSpacing(12);

    // Only the page gets a trash button. In the dialog m_trash stays null, which is why its other
    // uses test it or hold it in a QPointer.
    QList<QWidget *> buttons;
    if (m_host == Host::Page) {
        // The call needs `this->` because the local pointer `trash` hides the method of the same
        // name inside the lambda.
        auto *trash = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [this] {
            vlStartDetached(this->trash(), QStringLiteral("role editor trash"));
        });
        trash->setObjectName(QStringLiteral("vlRoleEditorTrash"));
        m_trash = trash;
        buttons << trash;
    }
    // The edit title carries an @value placeholder that rebuildTitle fills with the role's name;
    // the create title has none.
    m_header = new VLHeaderOptions(isEdited() ? QStringLiteral("Edit Role - @value") : QStringLiteral("Create New Role"),
                                   buttons, 25, m_host == Host::Page, this);
    column->addWidget(m_header);

    m_loadMessage = new QLabel(this);
    m_loadMessage->setObjectName(QStringLiteral("vlRoleEditorLoadFailed"));
    m_loadMessage->setWordWrap(true);
    m_loadMessage->hide();
    column->addWidget(m_loadMessage);

    VLTextFieldOptions name;
    name.controller = m_editor->roleNameController();
    name.hintText = QStringLiteral("Enter Role Name");
    // The editor state writes each change into the edited copy; an empty name is accepted.
    m_name = new VLTextFieldWidget(name);
    m_name->setObjectName(QStringLiteral("vlRoleEditorName"));
    VLFormField::add(column, QStringLiteral("Name"), m_name);

    // The button only changes the index in the controller. The module area listens for that change
    // and swaps its card, so the form itself has nothing to update.
    m_staff = new VLSimpleSquareButton(QStringLiteral("Staff"), [this]() -> QCoro::Task<> {
        m_editor->setModuleIndex(1);
        co_return;
    });
    m_staff->setObjectName(QStringLiteral("vlRoleEditorStaff"));
    column->addWidget(m_staff, 0, Qt::AlignLeft);

    // The card of the shown module; it follows the module index by itself.
    m_moduleArea = vlRoleModuleCard(*m_editor, this);
    column->addWidget(m_moduleArea);

    // The button starts with an empty tap handler; setActionEnabled installs save() once there is
    // a role that may be saved.
    m_action = new VLSimpleSquareButton(isEdited() ? QStringLiteral("Save") : QStringLiteral("Create"), {}, true);
    m_action->setObjectName(QStringLiteral("vlRoleEditorAction"));
    // The wide button: 315 and centred on desktop, across the whole column on phones and tablets.
    column->addWidget(m_action, 0, VLPlatformIdentify::isDesktop() ? Qt::AlignHCenter : Qt::Alignment());
    column->addStretch(1);

    // The message is built again from m_failure here, so its wording and colour follow the theme
    // even after the failure was first shown.
    VLKitTheme::follow(m_loadMessage, [this] {
        VLTextStyle::applyTo(m_loadMessage, VLTextStyle::mobileH3Regular(), VLKitTheme::palette().red);
        m_loadMessage->setText(VLKitTheme::text(loadFailedText()));
    });

    // This choice comes after all widgets are built, because showLoadFailed and setActionEnabled
    // use the message label, the name field, the module area and the action button without testing
    // them.
    if (!isEdited()) {
        m_editor->initNewRole(std::nullopt);
        setActionEnabled(true);
    } else if (roleUuid) {
        vlStartDetached(load(*roleUuid), QStringLiteral("role editor load"));
    } else {
        showLoadFailed();
    }
    rebuildTitle();
}

VLRoleEditorForm::~VLRoleEditorForm() = default;

// The uuid is taken by value so that the coroutine owns its copy: the constructor's argument is
// gone by the time the load resumes.
QCoro::Task<> VLRoleEditorForm::load(QString uuid)
{
    // The form can be closed while the request is running. The guard is checked right after the
    // await, before any member is touched.
    const QPointer<VLRoleEditorForm> self(this);
    // Until the stored role is here, saving would write the default role over it.
    m_loading = true;
    setActionEnabled(false);
    const VLServerRecord<VLRoleModel> role = co_await vlLoadRecord<VLRoleModel>(m_roles, uuid);
    if (!self)
        co_return;
    // Cleared before the result is examined, so isLoading() is false after a failed load as well
    // as after a good one.
    m_loading = false;
    if (!role.record) {
        showLoadFailed(role.failure);
        co_return;
    }
    // The stored role enters the editor as JSON text, through the same call that starts a blank
    // role when it is given nullopt.
    m_editor->initNewRole(QString::fromStdString(role.record->toJson().dump()));
    setActionEnabled(true);
    // The first title was built before the stored role arrived, so it is rebuilt now that the
    // editor holds the real name.
    rebuildTitle();
}

QString VLRoleEditorForm::loadFailedText() const
{
    return VLWriteMessages::recordLoadFailed(m_failure);
}

void VLRoleEditorForm::showLoadFailed(VLLoadFailure why)
{
    // Nothing can be saved over a role this editor does not hold.
    m_loadFailed = true;
    // Kept so that the theme callback can produce the same message again later.
    m_failure = why;
    m_loadMessage->setText(VLKitTheme::text(loadFailedText()));
    m_loadMessage->show();
    setActionEnabled(false);
    m_name->setEnabled(false);
    m_moduleArea->setEnabled(false);
    if (m_trash)
        m_trash->setEnabled(false);
}

void VLRoleEditorForm::setActionEnabled(bool enabled)
{
    // Saving is switched by installing or removing the tap handler, not through setEnabled, so
    // this state is independent of the widget's enabled flag.
    if (enabled)
        m_action->setOnTap([this] { return save(); });
    else
        m_action->setOnTap({});
}

void VLRoleEditorForm::setBusy(bool busy)
{
    m_name->setEnabled(!busy);
    m_staff->setEnabled(!busy);
    m_moduleArea->setEnabled(!busy);
    m_action->setEnabled(!busy);
    if (m_trash)
        m_trash->setEnabled(!busy);
}

void VLRoleEditorForm::rebuildTitle()
{
    // The title keeps the name of the last rebuild; typing does not change it.
    if (isEdited())
        m_header->setTitleParams({{QStringLiteral("value"), m_editor->editedRole().name}});
}

QCoro::Task<> VLRoleEditorForm::save()
{
    // m_roles is a QPointer and is null once the roles controller is destroyed; then, as during a
    // load or after a failed one, the tap does nothing.
    if (!m_roles || m_loadFailed || m_loading)
        co_return;
    const QPointer<VLRolesController> roles = m_roles;
    // A copy of the role is taken at the tap, and the lambdas below capture it by value, so what
    // is sent is the role as it stood at that moment.
    const VLRoleModel role = m_editor->editedRole();
    // These widgets are handed to the save helper to lock. In the dialog the last entry is a null
    // QPointer.
    const QList<QPointer<QWidget>> lock{m_name, m_staff, m_moduleArea, m_trash};
    if (isEdited()) {
        co_await VLFormSave::run(this, {role.name}, lock, [roles, role] { return roles->editCustomer(role); }, [roles, role] {
            // The saved copy carries the stamp the save gave it.
            const std::optional<VLRoleModel> saved = roles ? roles->findShown(role.uuid) : std::nullopt;
            // The result is the role found under the same uuid after the save. If the controller
            // is gone or does not find it, the role that was sent is returned instead.
            return QVariant(QString::fromStdString((saved ? *saved : role).toJson().dump()));
        });
    } else {
        // A new role passes an empty result function, so the form closes without a value.
        co_await VLFormSave::run(this, {role.name}, lock, [roles, role] { return roles->addRole(role); }, {});
    }
}

QCoro::Task<> VLRoleEditorForm::trash()
{
    // A role that was never stored has nothing to delete, so the form just closes.
    if (!isEdited()) {
        VLFormOpener::close(this);
        co_return;
    }
    if (!m_roles || m_loadFailed || m_loading)
        co_return;
    // The role list takes this page's place at once; the confirmation then stands over the list,
    // and whatever is answered there, the editor is gone.
    const QPointer<VLRolesController> roles = m_roles;
    // The role is copied before the navigation, because the editor holding it may be destroyed by
    // it. From here on only the locals `roles` and `role` are used, no members.
    const VLRoleModel role = m_editor->editedRole();
    VLNavigator::instance().offNamed(QStringLiteral("/roles"));
    // Tested again, since the roles controller could have gone away during the navigation.
    if (roles)
        co_await VLWriteMessages::deleted(roles->deleteRole(role));
}
