/*
 * Loads one user by the uuid in the route and shows the record, then keeps the page in step with
 * later changes. The record can arrive in three ways: from load, from the controller once a change
 * has settled, and from the editor's result; each stores it in m_user and then calls showUser,
 * which builds a whole new column. The detail lines are created empty and filled by restyleLines,
 * which also serves role changes. Coroutines that go on using the page after a wait check first
 * that it still exists.
 */
#include "screens/shared/vl_load_record.h"
#include "screens/home/users/vl_user_profile_screen.h"

#include "controllers/users/vl_users_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "platform/vl_user_messages.h"
#include "repositories/others/vl_format_date.h"
#include "screens/home/users/vl_user_screens.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_record_load_view.h"
#include "screens/shared/vl_write_messages.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/cards/users/vl_user_card_parts.h"
#include "widgets/input_fields/vl_editable_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/vl_decorated_box.h"

#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace {

// Works on its own copy of the user and a guarded controller pointer, because the page that starts
// it is closed first and cannot be relied on afterwards.
QCoro::Task<> deleteUser(QPointer<VLUsersController> users, VLUserModel user)
{
    if (!users)
        co_return;
    co_await VLWriteMessages::deleted(users->deleteUser(std::move(user)));
}

// The labels double as lookup keys for lineValue, and their order must match the values listed in
// restyleLines.
const QStringList kLines{QStringLiteral("Name"), QStringLiteral("E-Mail"), QStringLiteral("Birthday"),
                         QStringLiteral("Role"), QStringLiteral("Last Login")};

} // namespace

VLUserProfileScreen::VLUserProfileScreen(QWidget *parent)
    : QWidget(parent)
    , m_users(VLUserScreens::controller())
    , m_load(new VLRecordLoadView(QStringLiteral("/users_management")))
{
    setObjectName(QStringLiteral("VLUserProfileScreen"));
    // The load view goes into the frame before the uuid is checked, so the failure message below
    // has a place to show.
    VLUserScreens::frame(this, m_load);

    // Read while the page is built: it is the current page then.
    const std::optional<QString> uuid = VLNavigator::instance().parameter(QStringLiteral("user_uuid"));
    // A missing and an empty uuid are treated alike: no load starts and the page does not follow
    // the controller.
    if (!uuid || uuid->isEmpty()) {
        qCWarning(lcUi) << "user profile opened without a user";
        m_load->showLoadFailed();
        return;
    }
    // The page hands over the uuid it stands for, a pointer to the record it shows (null until one
    // is loaded) and what to do with a newer one.
    vlPageFollowsSettled<VLUserModel>(
        this, m_users, [uuid = *uuid] { return uuid; }, [this] { return m_user ? &*m_user : nullptr; },
        [this](VLUserModel user) {
            m_user = std::move(user);
            showUser();
        },
        m_load);
    vlStartDetached(load(*uuid), QStringLiteral("user profile load"));
}

QCoro::Task<> VLUserProfileScreen::load(QString uuid)
{
    // The page may be closed while the server answers; after the wait, members may be touched only
    // if this guard is still set.
    const QPointer<VLUserProfileScreen> self(this);
    m_load->showLoading();
    VLServerRecord<VLUserModel> user = co_await VLUserScreens::loadUser(m_users, uuid);
    if (!self)
        co_return;
    // Without a record, the failure is passed on so that the view can tell an unreachable server
    // from a user that does not exist.
    if (!user.record) {
        m_load->showLoadFailed(user.failure);
        co_return;
    }
    m_user = std::move(user.record);
    showUser();
}

// Needs m_user to be set, since it is read without a check; callers store the record first. Each
// call replaces m_header, m_name and m_lines, so pointers to the earlier widgets must not be kept
// across it.
void VLUserProfileScreen::showUser()
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);

    auto *edit = new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25, [this] {
        vlStartDetached(this->edit(), QStringLiteral("user profile edit"));
    });
    edit->setObjectName(QStringLiteral("vlUserProfileEdit"));
    auto *trash = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [this] { remove(); });
    trash->setObjectName(QStringLiteral("vlUserProfileDelete"));
    m_header = new VLHeaderOptions(m_user->name, {edit, trash}, 25, true, column);
    // The name is stored data: shown as it is, in every language.
    m_header->setTitleVerbatim(true);
    layout->addWidget(m_header);
    layout->addSpacing(20);

    auto *picture = new VLProfileImageWidget(m_user->image_64, m_user->image, 50, true, column);
    picture->setObjectName(QStringLiteral("vlUserProfilePicture"));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(5);
    m_name = new QLabel(m_user->name, column);
    m_name->setObjectName(QStringLiteral("vlUserProfileName"));
    // Plain text keeps a name that contains markup characters from being rendered as rich text.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_name);
    layout->addSpacing(30);

    auto *panel = new VLDecoratedBox(column);
    panel->setObjectName(QStringLiteral("vlUserProfileDetails"));
    auto *lines = new QVBoxLayout(panel);
    lines->setContentsMargins(10, 10, 10, 10);
    lines->setSpacing(15);
    // Drops the pointers to the previous column's lines before the new ones are collected;
    // otherwise the size check in restyleLines would fail after a second build.
    m_lines.clear();
    for (const QString &label : kLines) {
        auto *line = new VLEditableFieldWidget(label, QString(), panel);
        line->setObjectName(QStringLiteral("vlUserProfileLine"));
        m_lines << line;
        lines->addWidget(line);
    }
    if (VLPlatformIdentify::isDesktop()) {
        panel->setFixedWidth(315);
        layout->addWidget(panel, 0, Qt::AlignHCenter);
    } else {
        layout->addWidget(panel);
    }
    layout->addStretch(1);

    VLKitTheme::follow(column, [this, panel] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLBoxDecoration surface;
        surface.color = palette.backgroud;
        surface.borderRadius = 10;
        panel->setDecoration(surface);
        VLTextStyle::applyTo(m_name, VLTextStyle::nunitoSansBoldH1(), palette.black);
    });
    // Role names are resolved separately from the user record, so a role change refills the lines
    // without rebuilding the column.
    VLUserCardParts::followRoles(column, [this] { restyleLines(); });
    m_load->showContent(new VLPageColumn(column));
}

void VLUserProfileScreen::restyleLines()
{
    // Nothing to fill without a user or with an incomplete set of lines; equal sizes also keep the
    // index loop below in range.
    if (!m_user || m_lines.size() != kLines.size())
        return;
    // Same order as kLines: index 3, for example, is "Role" there and the role's name here.
    const QStringList values{m_user->name, m_user->email, VLFormatDate::formatDate(m_user->date_of_birth),
                             VLTabletUserCardWidget::roleNameOf(m_user->role_uuid), VLUserCardParts::lastChange(*m_user)};
    for (int i = 0; i < m_lines.size(); ++i)
        m_lines[i]->setValue(values[i]);
}

QString VLUserProfileScreen::lineValue(const QString &labelKey) const
{
    // indexOf gives -1 for an unknown label, and m_lines is empty until a user has been shown;
    // both cases return an empty string.
    const qsizetype index = kLines.indexOf(labelKey);
    return index >= 0 && index < m_lines.size() ? m_lines[index]->value() : QString();
}

QCoro::Task<> VLUserProfileScreen::edit()
{
    if (!m_user || !m_users)
        co_return;
    if (!m_users->permissionEditUser()) {
        VLUserMessages::current().showNotPermission();
        co_return;
    }
    const QPointer<VLUserProfileScreen> self(this);
    const QVariant saved = co_await VLUserScreens::openEditor(m_user->uuid);
    // An invalid result means the editor closed without a saved user, so the shown record stays.
    if (!self || !saved.isValid())
        co_return;
    // The editor closes with the saved user: it is shown without asking the controller again.
    try {
        // Parsing and conversion both finish before the assignment, so when either throws, the
        // record shown so far is kept.
        m_user = VLUserModel::fromJson(nlohmann::ordered_json::parse(saved.toString().toStdString()));
    } catch (const std::exception &e) {
        qCWarning(lcUi).noquote() << "the editor's result could not be read:" << e.what();
        co_return;
    }
    showUser();
}

void VLUserProfileScreen::remove()
{
    if (!m_user || !m_users)
        return;
    if (!m_users->permissionDeleteUser()) {
        VLUserMessages::current().showNotPermission();
        return;
    }
    // This page closes first; the confirmation then shows over the page that opened it.
    VLFormOpener::close(this);
    // The controller pointer and the user are copied into the coroutine, which then no longer
    // depends on this page.
    vlStartDetached(deleteUser(m_users, *m_user), QStringLiteral("user delete"));
}
