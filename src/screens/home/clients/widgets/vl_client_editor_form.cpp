/*
 * Runs the client editor from opening to closing, for both the dialog and the page. The
 * constructor picks the source of the client by mode, hands it to the editor controller, and only
 * then builds the widgets. From there the controller holds the edited client: fields write into
 * it, and its change signal refreshes the avatar, name line and date. Save and trash copy what
 * they need out of it before they wait. The content pointer stays null until the widgets are
 * built, which tells the other methods whether there is a form to work on.
 */
#include "screens/home/clients/widgets/vl_client_editor_form.h"

#include "controllers/clients/vl_clients_controller.h"
#include "controllers/clients/vl_new_client_controller.h"
#include "controllers/vl_auth_controller.h"
#include "language/vl_shared_texts.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "repositories/others/vl_format_date.h"
#include "repositories/others/vl_input_validator.h"
#include "screens/home/clients/vl_client_profile_screen.h"
#include "screens/home/clients/vl_client_screens.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_load_record.h"
#include "screens/shared/vl_form_save.h"
#include "screens/shared/vl_record_load_view.h"
#include "screens/shared/vl_write_messages.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/avatar/vl_circle_avatar_profile.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/input_fields/vl_form_field.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/layout/vl_wrap_layout.h"
#include "widgets/text/vl_auto_size_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int kSideMargin = 20;

// A box of the edit mode: its caption over its figure, both shown as written.
QWidget *figureBox(const QString &caption, const QString &value, const QString &name)
{
    auto *box = new VLCardFrame(nullptr, 10, VLCardFrame::Shadow::Card);
    box->setObjectName(name);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 8);
    // In the narrow dialog of a small window the caption is drawn smaller rather than cut.
    auto *title = new VLAutoSizeText(caption, box);
    // One line at most, shrinking no further than size 9.
    title->setMaxLines(1);
    title->setMinFontSize(9);
    auto *figure = new QLabel(value, box);
    figure->setObjectName(name + QStringLiteral("Value"));
    figure->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addWidget(figure);
    VLKitTheme::follow(box, [title, figure] {
        const VLKitPalette palette = VLKitTheme::palette();
        title->setTextFont(VLTextStyle::mobileH3Bold());
        title->setColor(palette.black);
        VLTextStyle::applyTo(figure, VLTextStyle::mobileH3Regular(), palette.lightGreen);
    });
    return box;
}

// Adapts a validator that takes an optional text to the field's plain text. The check therefore
// receives a value even for an empty field: an empty string, not nullopt.
VLTextValidator validator(std::optional<QString> (*check)(const std::optional<QString> &))
{
    return [check](const QString &text) { return check(text); };
}

} // namespace

VLClientEditorForm::VLClientEditorForm(Host host, Mode mode, std::optional<QString> clientUuid, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_mode(mode)
    , m_clients(VLClientScreens::controller())
    , m_editor(new VLNewClientController(this))
    , m_load(new VLRecordLoadView(QStringLiteral("/clients_management"), this))
{
    setObjectName(QStringLiteral("vlClientEditorForm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_load);
    // Connected before the controller gets its client, so a change can arrive while there are no
    // widgets yet; clientChanged returns early in that case.
    connect(m_editor, &VLNewClientController::clientChanged, this, [this] { clientChanged(); });

    // Create needs no lookup, so the form is ready when the constructor returns. Both other modes
    // require a non-empty uuid, although OwnProfile takes its record from the sign-in state and
    // uses the uuid just for this check.
    if (m_mode == Mode::Create) {
        m_editor->initNewClient(std::nullopt);
        buildContent();
    } else if (!clientUuid || clientUuid->isEmpty()) {
        qCWarning(lcUi) << "client editor opened without a client";
        m_load->showLoadFailed();
    } else if (m_mode == Mode::OwnProfile) {
        loadOwnProfile();
    } else {
        vlStartDetached(load(*clientUuid), QStringLiteral("client editor load"));
    }
}

VLClientEditorForm::~VLClientEditorForm() = default;

QCoro::Task<> VLClientEditorForm::load(QString uuid)
{
    // The form can be closed and destroyed while the record loads, so members are touched again
    // only after self has been checked.
    const QPointer<VLClientEditorForm> self(this);
    const std::optional<VLClientModel> client = co_await m_load->load(vlLoadRecord<VLClientModel>(m_clients, uuid));
    if (!self || !client)
        co_return;
    // The client is handed over as JSON text, the same form in which a finished editor returns it,
    // so initNewClient gets one kind of input from both load paths.
    m_editor->initNewClient(VLClientScreens::resultOf(*client));
    buildContent();
}

void VLClientEditorForm::loadOwnProfile()
{
    // The signed-in client's own record, as the sign-in state holds it.
    const VLAuthController *auth = VLRegistry::instance().tryFind<VLAuthController>();
    // Three things can be absent: the auth controller, a signed-in state, and a client record in
    // that state. Each ends in the load-failed message, and no content is built.
    if (!auth || !auth->authModel() || !auth->authModel()->client_model) {
        m_load->showLoadFailed();
        return;
    }
    m_editor->initNewClient(VLClientScreens::resultOf(*auth->authModel()->client_model));
    buildContent();
}

void VLClientEditorForm::buildContent()
{
    // Created without a parent and filled first; showContent receives it near the end, when the
    // form is complete.
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(kSideMargin, 10, kSideMargin, 20);
    column->setSpacing(12);

    QList<QWidget *> buttons;
    if (m_host == Host::Page) {
        // The local variable hides the method of the same name, hence this->trash() inside the
        // lambda. The dialog gets no such button, so m_trash stays null there.
        auto *trash = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [this] {
            vlStartDetached(this->trash(), QStringLiteral("client editor trash"));
        });
        trash->setObjectName(QStringLiteral("vlClientEditorTrash"));
        m_trash = trash;
        buttons << trash;
    }
    m_header = new VLHeaderOptions(QStringLiteral("Create Client"), buttons, 25, m_host == Host::Page, m_content);
    m_header->setObjectName(QStringLiteral("vlClientEditorHeader"));
    column->addWidget(m_header);

    m_avatarHolder = new QWidget(m_content);
    m_avatarHolder->setObjectName(QStringLiteral("vlClientEditorAvatarHolder"));
    auto *avatarLayout = new QHBoxLayout(m_avatarHolder);
    avatarLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_avatarHolder);

    m_nameLine = new VLElidedLabel(m_content);
    m_nameLine->setObjectName(QStringLiteral("vlClientEditorNameLine"));
    m_nameLine->setAlignment(Qt::AlignCenter);
    column->addWidget(m_nameLine);

    VLTextFieldOptions name;
    // The field works on the controller's own text object, and onChanged also passes each edit to
    // the client being edited. The e-mail and password fields are wired the same way.
    name.controller = m_editor->nameField();
    name.hintText = QStringLiteral("Name");
    name.validator = validator(&VLInputValodator::nameValidator);
    name.onChanged = [this](const QString &text) { m_editor->setName(text); };
    m_name = new VLTextFieldWidget(name);
    m_name->setObjectName(QStringLiteral("vlClientEditorName"));
    VLFormField::add(column, QStringLiteral("Name"), m_name);

    VLTextFieldOptions email;
    email.controller = m_editor->emailField();
    email.hintText = QStringLiteral("Add E-Mail");
    email.validator = validator(&VLInputValodator::emailValidator);
    email.onChanged = [this](const QString &text) { m_editor->setEmail(text); };
    m_email = new VLTextFieldWidget(email);
    m_email->setObjectName(QStringLiteral("vlClientEditorEmail"));
    VLFormField::add(column, QStringLiteral("E-Mail"), m_email);

    VLTextFieldOptions password;
    password.controller = m_editor->passwordField();
    password.hintText = QStringLiteral("Password");
    // At most 15 characters, with the message that says so; a generated password always passes.
    password.validator = validator(&VLInputValodator::passwordValidator);
    password.onChanged = [this](const QString &text) { m_editor->setPassword(text); };
    password.obscureText = true;
    m_password = new VLTextFieldWidget(password);
    m_password->setObjectName(QStringLiteral("vlClientEditorPassword"));
    VLFormField::add(column, QStringLiteral("Password"), m_password);

    // These widgets exist just in the two editing modes; in Create m_lastLogin stays null, which
    // clientChanged checks.
    if (isEditing()) {
        auto *boxes = new QHBoxLayout;
        boxes->setSpacing(10);
        boxes->addWidget(figureBox(QStringLiteral("Deals"), QStringLiteral("0"), QStringLiteral("vlClientEditorDeals")), 1);
        boxes->addWidget(
            figureBox(QStringLiteral("Projects"), QStringLiteral("2"), QStringLiteral("vlClientEditorProjects")), 1);
        column->addLayout(boxes);
        auto *caption = new QLabel(QStringLiteral("Last Login"), m_content);
        m_lastLogin = new QLabel(m_content);
        m_lastLogin->setObjectName(QStringLiteral("vlClientEditorLastLogin"));
        // Caption and date at the two ends of one line, the date under the caption where they
        // do not fit side by side.
        auto *line = new VLWrapLayout(nullptr, 10, 4);
        line->setLineAlignment(VLWrapLayout::LineAlignment::SpaceBetween);
        line->addWidget(caption);
        line->addWidget(m_lastLogin);
        column->addLayout(line);
        VLKitTheme::follow(caption, [caption, this] {
            const VLKitPalette palette = VLKitTheme::palette();
            VLTextStyle::applyTo(caption, VLTextStyle::mobileH3Bold(), palette.black);
            VLTextStyle::applyTo(m_lastLogin, VLTextStyle::mobileH3Regular(), palette.black);
        });
    }

    // The callback returns the save task to the button instead of starting it detached.
    m_action = new VLSimpleSquareButton(isEditing() ? QStringLiteral("Save") : QStringLiteral("Create"),
                                        [this] { return save(); }, true);
    m_action->setObjectName(QStringLiteral("vlClientEditorAction"));
    // The wide button: 315 and centred on desktop, across the whole column on phones and tablets.
    column->addWidget(m_action, 0, VLPlatformIdentify::isDesktop() ? Qt::AlignHCenter : Qt::Alignment());
    column->addStretch(1);

    VLKitTheme::follow(m_nameLine, [this] { updateNameLine(); });
    m_load->showContent(m_content);
    // Called directly because clientChanged updates the title on the page alone; without this line
    // a dialog would keep "Create Client" while editing.
    updateTitle();
    clientChanged();
    // A new client has no stored record whose pending writes could settle, so Create stops here.
    if (!isEditing())
        return;
    // A write of this client whose outcome was unknown settles while the form is open: what the
    // person has not changed shows what the server holds, and a delete found done leaves the form
    // as an answered one would have.
    vlEditorFollowsSettled<VLClientModel>(this, m_clients, m_editor, [this] { updateTitle(); }, [this] {
        // A client found gone closes the form only if a delete started from this very form ended
        // with an unknown outcome.
        if (m_deleteUnknown)
            leaveGone(m_editor->client().uuid);
    });
}

void VLClientEditorForm::clientChanged()
{
    if (!m_content)
        return;
    rebuildAvatar();
    updateNameLine();
    // The page follows every change, the title included; the dialog's title holds the name it
    // was opened with.
    if (m_host == Host::Page)
        updateTitle();
    // The text comes from the client's synchronized_in, so it moves on when a settled write or a
    // reload changes that stamp.
    if (m_lastLogin)
        m_lastLogin->setText(VLFormatDate::formatDateWithHours(m_editor->client().synchronized_in));
}

void VLClientEditorForm::rebuildAvatar()
{
    const VLClientModel &client = m_editor->client();
    // Built again only when the picture changed, not at every typed letter.
    const QString shown = client.image_64.value_or(QString()) + QLatin1Char('|') + client.image.value_or(QString())
        + QLatin1Char('|') + QString::number(qHash(client.imageBytes));
    // The key joins the three picture sources, with a hash standing in for the raw bytes. With no
    // image_64, image "a.png" and some bytes it reads "|a.png|" plus the hash; typing a name
    // leaves it unchanged and the avatar is kept.
    if (m_avatar && shown == m_avatarShown)
        return;
    m_avatarShown = shown;
    if (m_avatar) {
        // This can run from inside the old avatar's own delete callback, through deletePicture and
        // the change signal. Deleting it at once would destroy the object whose callback is still
        // executing, so it is hidden now and destroyed later by the event loop.
        m_avatar->hide();
        m_avatar->deleteLater();
    }
    // The callbacks hold a guarded pointer rather than this, so a click handled after the form is
    // gone does nothing.
    const QPointer<VLClientEditorForm> self(this);
    m_avatar = new VLCircleAvatarProfile(
        client.image_64, client.image,
        client.imageBytes.isEmpty() ? std::nullopt : std::optional<QByteArray>(client.imageBytes), 50,
        [self] {
            if (self)
                vlStartDetached(self->changePicture(), QStringLiteral("client picture pick"));
        },
        [self] {
            if (!self)
                return;
            self->m_editor->deletePicture();
            // The dialog shows the stored name in its title again after a deletion.
            self->updateTitle();
        });
    m_avatar->setObjectName(QStringLiteral("vlClientEditorAvatar"));
    m_avatarHolder->layout()->addWidget(m_avatar);
    m_avatarHolder->layout()->setAlignment(m_avatar, Qt::AlignHCenter);
}

void VLClientEditorForm::updateTitle()
{
    // No header exists before buildContent, and in Create the title stays "Create Client".
    if (!m_header || !isEditing())
        return;
    const QString name = m_editor->client().name;
    if (m_host == Host::Page) {
        // The name fills the translated title; it is never looked up itself.
        m_header->setTitle(QStringLiteral("Edit @client"));
        m_header->setTitleParams({{QStringLiteral("client"), name}});
    } else {
        // Here the name is part of the title text itself, for example "Edit Anna", so the whole
        // string is marked verbatim instead of being used as a translation key.
        m_header->setTitleVerbatim(true);
        m_header->setTitle(QStringLiteral("Edit ") + name);
    }
}

void VLClientEditorForm::updateNameLine()
{
    if (!m_nameLine)
        return;
    const VLKitPalette palette = VLKitTheme::palette();
    // The dialog shows the name held by the client being edited. The page instead shows the text
    // in the name field, or the "Full Name" text while that field is empty.
    if (m_host == Host::Dialog) {
        VLTextStyle::applyTo(m_nameLine, VLTextStyle::mobileH3Regular(), palette.black);
        m_nameLine->setText(m_editor->client().name);
        return;
    }
    // Style and text are set together because the theme callback in buildContent also calls this
    // method, and the placeholder text comes from VLKitTheme.
    VLTextStyle::applyTo(m_nameLine, VLTextStyle::mobileH1Bold(), palette.black);
    const QString typed = m_editor->nameField()->text();
    m_nameLine->setText(typed.isEmpty() ? VLKitTheme::text(QStringLiteral("Full Name")) : typed);
}

void VLClientEditorForm::setBusy(bool busy)
{
    // The casts give the list one common element type. m_trash is null in the dialog, hence the
    // check in the loop.
    for (QWidget *w : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_email),
                       static_cast<QWidget *>(m_password), m_avatarHolder, m_trash}) {
        if (w)
            w->setEnabled(!busy);
    }
}

QCoro::Task<> VLClientEditorForm::save()
{
    // Nothing can be saved while the client is still loading or could not be loaded.
    if (!m_content)
        co_return;
    // An invalid field ends the save before any write starts, and the form stays open with its
    // input.
    if (!VLFormField::validateForm(m_content)) {
        qCInfo(lcUi) << "no valid";
        co_return;
    }
    const QPointer<VLClientsController> clients = m_clients;
    // No write starts without the list: nothing to await, told at once.
    if (!clients) {
        VLUserMessages::current().showMessage(VLSharedTexts::oops(), VLWriteMessages::saveText(VLWriteOutcome::Failed));
        co_return;
    }
    // A copy, so the write and the result lambda keep working with the client as it was at the
    // press of the button.
    const VLClientModel client = m_editor->client();
    const VLWriteMessages::Saved record{client.name, m_mode == Mode::OwnProfile};
    // Guarded pointers, since the widgets may be destroyed while the save is running; the trash
    // entry is null in the dialog.
    const QList<QPointer<QWidget>> lock{m_name, m_email, m_password, m_avatarHolder, m_trash};
    if (isEditing()) {
        // The client as it was when editing began goes to editClient next to the edited one.
        const VLClientModel startedFrom = m_editor->startedFrom();
        // The last argument builds the closing result. It prefers the controller's current copy
        // and falls back to the client sent when the controller is gone or no longer lists that
        // uuid.
        co_await VLFormSave::run(this, record, lock,
                                 [clients, client, startedFrom] { return clients->editClient(client, startedFrom); },
                                 [clients, client] {
                                     // The saved copy carries the stamp the save gave it.
                                     const std::optional<VLClientModel> saved =
                                         clients ? clients->findShown(client.uuid) : std::nullopt;
                                     return QVariant(VLClientScreens::resultOf(saved ? *saved : client));
                                 });
    } else {
        // The empty last argument means there is no result to build, so a created client is not
        // handed back to the opener.
        co_await VLFormSave::run(this, record, lock, [clients, client] { return clients->addClient(client); }, {});
    }
}

QCoro::Task<> VLClientEditorForm::trash()
{
    // For a new client nothing is stored yet, so trash just clears the input. The name line is
    // refreshed explicitly because it mirrors the name field.
    if (!isEditing()) {
        m_editor->cleanFields();
        updateNameLine();
        co_return;
    }
    if (!m_clients)
        co_return;
    const QPointer<VLClientEditorForm> self(this);
    // Copied before the wait, because leaveGone needs the uuid after the client has been deleted.
    const QString uuid = m_editor->client().uuid;
    setBusy(true);
    const VLWriteOutcome outcome = co_await VLWriteMessages::deleted(m_clients->deleteClient(m_editor->client()));
    // The delete may outlast the form; past this point members are used, so a destroyed form must
    // stop here.
    if (!self)
        co_return;
    // Unlocked for every outcome, so that after a delete that was not carried out the person can
    // go on editing.
    setBusy(false);
    if (outcome == VLWriteOutcome::Done) {
        leaveGone(uuid);
        co_return;
    }
    // Whether the delete landed is told once the server answers: found gone, the client leaves
    // this page as a delete that was answered would have taken it.
    if (outcome == VLWriteOutcome::Unknown)
        m_deleteUnknown = true;
}

void VLClientEditorForm::leaveGone(const QString &uuid)
{
    // If something else lies on top of this form, neither the form nor the profile is closed.
    if (!VLFormOpener::isTopmost(this))
        return;
    // This must come before the lookup below: with the editor closed, the navigator's current page
    // is the one that was beneath it.
    VLFormOpener::close(this);
    // The profile below showed the client that is gone now: it closes too.
    auto *profile = qobject_cast<VLClientProfileScreen *>(VLNavigator::instance().currentPage());
    // The uuid is compared so that a profile of a different client stays open.
    if (profile && profile->clientUuid() == uuid)
        VLFormOpener::close(profile);
}

QCoro::Task<> VLClientEditorForm::changePicture()
{
    // The editor state shows the picked picture through its change signal; nothing here is
    // touched after the wait.
    try {
        // The task is started detached, so no caller would handle an exception; it is caught and
        // logged here, and the form stays open.
        co_await m_editor->pickPicture();
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "no picture picked:" << e.what();
    }
}
