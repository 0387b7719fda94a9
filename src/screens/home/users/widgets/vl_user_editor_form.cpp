#include "screens/home/users/widgets/vl_user_editor_form.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_new_user_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "language/vl_shared_texts.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "repositories/others/vl_input_validator.h"
#include "screens/home/users/vl_user_screens.h"
#include "screens/shared/vl_form_margins.h"
#include "screens/shared/vl_form_save.h"
#include "screens/shared/vl_load_record.h"
#include "screens/shared/vl_record_load_view.h"
#include "theme/vl_text_style.h"
#include "widgets/avatar/vl_circle_avatar_profile.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/input_fields/vl_date_picker_field_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_form_field.h"
#include "widgets/input_fields/vl_text_editing_controller.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/text/vl_elided_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

VLTextFieldWidget *textField(VLTextEditingController *text, const QString &hint, VLTextValidator validator,
                             bool masked = false)
{
    VLTextFieldOptions options;
    options.controller = text;
    options.hintText = hint;
    options.validator = std::move(validator);
    options.obscureText = masked;
    return new VLTextFieldWidget(options);
}

// Two inputs side by side, each taking half of the row: neither is narrower than the other needs
// (a whole date), so the halves stay equal, under the halves of the row above, and the form
// widens its dialog instead.
void shareEvenly(QWidget *left, QWidget *right, int atLeast = 0)
{
    const int least = std::max({left->minimumSizeHint().width(), right->minimumSizeHint().width(), atLeast});
    left->setMinimumWidth(least);
    right->setMinimumWidth(least);
}

QHBoxLayout *pair(QWidget *left, QWidget *right)
{
    shareEvenly(left, right);
    auto *row = new QHBoxLayout;
    row->setSpacing(15);
    row->addWidget(left, 1, Qt::AlignTop);
    row->addWidget(right, 1, Qt::AlignTop);
    return row;
}

} // namespace

VLUserEditorForm::VLUserEditorForm(Host host, bool edit, std::optional<QString> userUuid, bool ownProfile,
                                   QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_edit(edit)
    , m_ownProfile(ownProfile)
    , m_auth(VLRegistry::instance().tryFind<VLAuthController>())
    , m_users(VLRegistry::instance().tryFind<VLUsersController>())
    , m_roles(VLRegistry::instance().tryFind<VLRolesController>())
    , m_editor(new VLNewUserController(m_auth, m_roles, this))
    , m_load(new VLRecordLoadView(QStringLiteral("/users_management"), this))
    , m_content(new QWidget(this))
{
    setObjectName(QStringLiteral("vlUserEditorForm"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_load);
    // The form shows once it holds the user it edits (at once for a new user).
    m_content->hide();
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(kVLFormMargins);
    column->setSpacing(12);

    m_header = new VLHeaderOptions(m_edit ? QStringLiteral("Edit @user") : QStringLiteral("Create User"), {}, 25,
                                   m_host == Host::Page, m_content);
    column->addWidget(m_header);

    m_avatarRow = new QHBoxLayout;
    m_avatarRow->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_avatarRow);
    m_caption = new VLElidedLabel(m_content);
    m_caption->setObjectName(QStringLiteral("vlUserEditorCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    column->addWidget(m_caption);

    m_name = textField(m_editor->nameController(), QStringLiteral("Name"),
                       [](const QString &text) { return VLInputValodator::nameValidator(text); });
    m_name->setObjectName(QStringLiteral("vlUserEditorName"));
    m_email = textField(m_editor->emailController(), QStringLiteral("Add E-Mail"),
                        [](const QString &text) { return VLInputValodator::emailValidator(text); });
    m_email->setObjectName(QStringLiteral("vlUserEditorEmail"));
    m_password = textField(m_editor->passwordController(), QStringLiteral("Password"),
                           [](const QString &text) { return VLInputValodator::passwordValidator(text); }, true);
    m_password->setObjectName(QStringLiteral("vlUserEditorPassword"));
    // A new user's generated password shows whole: the pair below widens the dialog for it (an
    // edited user's stored one once it is here).
    if (!m_edit)
        m_password->setLeastWholeLength(int(m_editor->newUser().password.size()));
    // The record's name follows the field as it is typed, and so does the caption under the picture.
    connect(m_editor->nameController(), &VLTextEditingController::textChanged, this, [this] {
        const QString typed = m_editor->nameController()->text();
        if (m_editor->newUser().name != typed) {
            VLUserModel user = m_editor->newUser();
            user.name = typed;
            m_editor->setNewUser(std::move(user));
        }
        rebuildCaption();
    });

    m_birthday = new VLDatePickerFieldWidget(std::nullopt, [this](const QDateTime &picked) {
        VLUserModel user = m_editor->newUser();
        user.date_of_birth = VLTimestamp::fromDate(picked.date());
        m_editor->setNewUser(std::move(user));
    });
    m_birthday->setObjectName(QStringLiteral("vlUserEditorBirthday"));
    m_role = new VLDropDownWidget({}, QStringLiteral("Role"), QVariant(), [this](const QVariant &value) {
        VLUserModel user = m_editor->newUser();
        user.role_uuid = value.toString();
        m_editor->setNewUser(std::move(user));
    });
    m_role->setObjectName(QStringLiteral("vlUserEditorRole"));

    auto *name = new VLFormField(QStringLiteral("Name"), m_name);
    auto *email = new VLFormField(QStringLiteral("E-Mail"), m_email);
    auto *password = new VLFormField(QStringLiteral("Password"), m_password);
    if (m_host == Host::Page) {
        column->addWidget(name);
        column->addWidget(email);
        column->addWidget(password);
    } else {
        column->addWidget(name);
        column->addLayout(pair(email, password));
        m_emailHalf = email;
        m_passwordHalf = password;
    }
    column->addLayout(pair(m_birthday, m_role));

    m_action = new VLSimpleSquareButton(m_edit ? QStringLiteral("Save") : QStringLiteral("Create"), {}, true);
    m_action->setObjectName(QStringLiteral("vlUserEditorAction"));
    // Full width on phones and tablets, 315 wide and centred on desktop.
    if (m_host == Host::Page)
        column->addWidget(m_action);
    else
        column->addWidget(m_action, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(m_editor, &VLNewUserController::newUserChanged, this, [this] {
        rebuildAvatar();
        rebuildCaption();
        rebuildRecordFields();
    });
    if (m_roles)
        connect(m_roles, &VLListControllerBase::shownChanged, this, [this] { rebuildRoles(); });
    VLKitTheme::follow(this, [this] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLTextStyle::applyTo(m_caption, VLTextStyle::mobileH2Bold(), palette.black);
        rebuildCaption();
    });
    rebuildRoles();

    if (!m_edit) {
        start(std::nullopt);
    } else if (!userUuid || userUuid->isEmpty()) {
        showLoadFailed();
    } else if (m_ownProfile) {
        // The signed-in copy of the own record: nothing is fetched.
        const bool own = m_auth && m_auth->authModel() && m_auth->authModel()->user_model
            && m_auth->authModel()->user_model->uuid == *userUuid;
        if (own)
            start(QString::fromStdString(m_auth->authModel()->user_model->toJson(m_auth->offlineMode()).dump()));
        else
            showLoadFailed();
    } else {
        vlStartDetached(load(*userUuid), QStringLiteral("user editor load"));
    }
    rebuildAvatar();
    rebuildRecordFields();
}

VLUserEditorForm::~VLUserEditorForm() = default;

QCoro::Task<> VLUserEditorForm::load(QString uuid)
{
    const QPointer<VLUserEditorForm> self(this);
    // Until the stored user is here, saving would write the new-user values over it.
    m_loading = true;
    setActionEnabled(false);
    const VLServerRecord<VLUserModel> user = co_await VLUserScreens::loadUser(m_users, uuid);
    if (!self)
        co_return;
    m_loading = false;
    if (!user.record) {
        showLoadFailed(user.failure);
        co_return;
    }
    const bool offline = m_auth && m_auth->offlineMode();
    start(QString::fromStdString(user.record->toJson(offline).dump()));
}

void VLUserEditorForm::start(const std::optional<QString> &userJson)
{
    try {
        m_editor->initNewRole(userJson);
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "the user cannot be edited:" << e.what();
        showLoadFailed();
        return;
    }
    setActionEnabled(true);
    rebuildTitle();
    // The stored password shows whole too, not cut through a dot, and in the dialog so does the
    // stored e-mail beside it, up to a length that still leaves the dialog within the window (a
    // longer one is read from its start).
    if (m_edit) {
        m_password->setLeastWholeLength(int(m_editor->newUser().password.size()));
        if (m_emailHalf && m_passwordHalf) {
            constexpr qsizetype kLongestWholeEmail = 40;
            m_email->setLeastWholeText(m_editor->newUser().email.left(kLongestWholeEmail));
            // The fields' new least widths reach their halves' hints only at the layouts' next pass.
            shareEvenly(m_emailHalf, m_passwordHalf,
                        std::max(m_password->lineEdit()->minimumWidth(), m_email->lineEdit()->minimumWidth()));
        }
    }
    m_load->showContent(m_content);
    // A save of this user whose outcome was unknown settles while the form is open: what the
    // person has not changed shows what the server holds.
    if (m_edit)
        vlEditorFollowsSettled<VLUserModel>(this, m_users, m_editor, [this] { rebuildTitle(); });
}

void VLUserEditorForm::showLoadFailed(VLLoadFailure why)
{
    // Nothing can be saved over a user this form does not hold, and no title names one.
    m_loadFailed = true;
    m_load->showLoadFailed(why);
    setActionEnabled(false);
    setFieldsEnabled(false);
}

void VLUserEditorForm::setActionEnabled(bool enabled)
{
    if (enabled)
        m_action->setOnTap([this] { return save(); });
    else
        m_action->setOnTap({});
}

void VLUserEditorForm::setFieldsEnabled(bool enabled)
{
    for (QWidget *field : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_email),
                           static_cast<QWidget *>(m_password), static_cast<QWidget *>(m_birthday),
                           static_cast<QWidget *>(m_role)})
        field->setEnabled(enabled);
    if (m_avatar)
        m_avatar->setEnabled(enabled);
}

void VLUserEditorForm::rebuildTitle()
{
    // The name is stored data: it fills the placeholder and is never looked up.
    if (m_edit)
        m_header->setTitleParams({{QStringLiteral("user"), m_editor->newUser().name}});
}

void VLUserEditorForm::rebuildCaption()
{
    // The page names what is typed, or says what belongs there; the dialog shows the record's
    // name as it stands (a new record's placeholder until a name is typed, nothing once it is
    // erased).
    if (m_host == Host::Dialog) {
        m_caption->setText(m_editor->newUser().name);
        return;
    }
    const QString typed = m_editor->nameController()->text();
    m_caption->setText(typed.isEmpty() ? VLKitTheme::text(QStringLiteral("Full Name")) : typed);
}

void VLUserEditorForm::rebuildAvatar()
{
    const VLUserModel &user = m_editor->newUser();
    // A change of anything but the picture (a name typed) keeps the picture as it is.
    if (m_avatar && m_avatarImage64 == user.image_64 && m_avatarImage == user.image)
        return;
    m_avatarImage64 = user.image_64;
    m_avatarImage = user.image;
    if (m_avatar) {
        m_avatarRow->removeWidget(m_avatar);
        m_avatar->hide();
        m_avatar->deleteLater();
    }
    QPointer<VLUserEditorForm> self(this);
    m_avatar = new VLCircleAvatarProfile(
        user.image_64, user.image, std::nullopt, 50,
        [self] {
            if (self)
                vlStartDetached(self->pickPicture(), QStringLiteral("user picture"));
        },
        [self] {
            if (self)
                self->m_editor->deleteImage();
        },
        m_content);
    m_avatar->setObjectName(QStringLiteral("vlUserEditorAvatar"));
    m_avatar->setEnabled(!m_loadFailed);
    m_avatarRow->addWidget(m_avatar, 0, Qt::AlignHCenter);
}

void VLUserEditorForm::rebuildRecordFields()
{
    const VLUserModel &user = m_editor->newUser();
    m_birthday->setDate(user.date_of_birth.isNull() ? std::nullopt : std::optional(user.date_of_birth.toDateTime()));
    m_role->setValue(user.role_uuid ? QVariant(*user.role_uuid) : QVariant());
}

void VLUserEditorForm::rebuildRoles()
{
    QList<VLDropDownItem> items;
    if (m_roles) {
        // Role names are stored data: shown as they are.
        for (const VLRoleModel &role : m_roles->roles())
            items << VLDropDownItem{role.uuid, role.name, true};
    }
    m_role->setItems(items);
    const VLUserModel &user = m_editor->newUser();
    m_role->setValue(user.role_uuid ? QVariant(*user.role_uuid) : QVariant());
}

QCoro::Task<> VLUserEditorForm::pickPicture()
{
    if (m_loadFailed)
        co_return;
    co_await m_editor->pickImage();
}

QCoro::Task<> VLUserEditorForm::save()
{
    if (!m_users || m_loadFailed || m_loading)
        co_return;
    if (!VLFormField::validateForm(this)) {
        qCDebug(lcUi) << "no valid";
        co_return;
    }
    const VLUserModel user = m_editor->editedUser();
    // A user needs a role: the form says so and stays as it is until one is chosen.
    if (!VLUsersController::hasRole(user)) {
        VLUserMessages::current().showMessage(VLSharedTexts::oops(), VLSharedTexts::roleNeeded(),
                                              {{QStringLiteral("name"), user.name}});
        co_return;
    }

    const QPointer<VLUsersController> users = m_users;
    const QList<QPointer<QWidget>> lock{m_name, m_email, m_password, m_birthday, m_role, m_avatar};
    const VLWriteMessages::Saved record{user.name, m_ownProfile};
    if (!m_edit) {
        co_await VLFormSave::run(this, record, lock, [users, user] { return users->addUser(user); }, {});
        co_return;
    }
    const bool offline = m_auth && m_auth->offlineMode();
    const VLUserModel startedFrom = m_editor->startedFrom();
    co_await VLFormSave::run(this, record, lock, [users, user, startedFrom] { return users->editUser(user, startedFrom); },
                             [users, user, offline] {
        // The stored copy carries the stamp the save gave it.
        const std::optional<VLUserModel> saved = users ? users->findShown(user.uuid) : std::nullopt;
        return QVariant(QString::fromStdString((saved ? *saved : user).toJson(offline).dump()));
    });
}
