/*
 * Shows one employee and keeps the page in step with the stored record. The first load, a finished
 * edit and a settled save each replace m_user and then call showUser(), which builds the whole
 * column anew and has fillRows() put the values in. On the desktop a change in the roles list
 * refills the rows without a rebuild. m_user is empty until a record arrives, so code that may run
 * earlier tests it first.
 */
#include "screens/home/employees/vl_employee_profile_screen.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "models/vl_user_model.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "repositories/others/vl_format_date.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/employees/vl_employee_screens.h"
#include "screens/shared/vl_form_opener.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_load_record.h"
#include "screens/shared/vl_record_load_view.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/input_fields/vl_editable_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace {

// Only an absent value becomes a dash; a value that is present but empty stays empty.
QString orDash(const std::optional<QString> &value)
{
    return value.value_or(QStringLiteral("-"));
}

} // namespace

VLEmployeeProfileScreen::VLEmployeeProfileScreen(QWidget *parent)
    : QWidget(parent)
    , m_users(VLEmployeeScreens::controller())
    , m_load(new VLRecordLoadView(QStringLiteral("/employees_management")))
{
    setObjectName(QStringLiteral("VLEmployeeProfileScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(m_load, 4, PrimaryMenuOption::employees, SecundaryMenuOption::employeesHome));

    // Read while the page is built: it is the current page then.
    const std::optional<QString> uuid = VLNavigator::instance().parameter(QStringLiteral("user_uuid"));
    // Without a user there is nothing to load or follow, so the constructor ends here, before any
    // handler is connected.
    if (!uuid || uuid->isEmpty()) {
        qCWarning(lcUi) << "employee profile opened without a user";
        m_load->showLoadFailed();
        return;
    }
    // An edit saved meanwhile (from the edit hub this page opens, or elsewhere) is shown as it
    // was stored, last-change stamp included, as the list shows it.
    if (m_users)
        connect(m_users, &VLListControllerBase::editsFinished, this, [this](const QString &edited) {
            // Edits of other employees are ignored, and so is one that finishes before the first
            // record is in, when there is nothing shown to replace.
            if (m_user && edited == m_user->uuid)
                followStored();
        });
    // And a save whose outcome was unknown, once it has settled; also on a page opened while the
    // server was silent, which shows the user then, or says it is gone.
    vlPageFollowsSettled<VLUserModel>(
        this, m_users, [uuid = *uuid] { return uuid; }, [this] { return m_user.get(); },
        [this](VLUserModel stored) {
            // Replaced before showUser(), which reads everything from m_user.
            m_user = std::make_unique<VLUserModel>(std::move(stored));
            showUser();
        },
        m_load);
    // Started last, when the handlers above are in place. The coroutine takes the uuid by value,
    // so it does not depend on this constructor's local.
    VLEmployeeScreens::start(load(*uuid), QStringLiteral("employee profile load"));
}

// Defined in this file because deleting the held VLUserModel needs its complete type, which is
// included above.
VLEmployeeProfileScreen::~VLEmployeeProfileScreen() = default;

QCoro::Task<> VLEmployeeProfileScreen::load(QString uuid)
{
    // Taken before the wait, because the page may be deleted while the record is on its way; the
    // pointer then turns null.
    const QPointer<VLEmployeeProfileScreen> self(this);
    std::optional<VLUserModel> user = co_await m_load->load(vlLoadRecord<VLUserModel>(m_users, uuid));
    // The page is tested first: once it is gone, no member may be touched. An empty result leaves
    // m_user empty.
    if (!self || !user)
        co_return;
    m_user = std::make_unique<VLUserModel>(std::move(*user));
    showUser();
}

void VLEmployeeProfileScreen::followStored()
{
    std::optional<VLUserModel> stored = m_users ? m_users->findShown(m_user->uuid) : std::nullopt;
    // A user the controller does not find leaves the page as it is. An equal record is skipped
    // too, since showing it would rebuild every widget for the same content.
    if (!stored || *stored == *m_user)
        return;
    m_user = std::make_unique<VLUserModel>(std::move(*stored));
    showUser();
}

// Needs m_user to be set. Each call makes a new column and points m_header and m_rows at the new
// widgets.
void VLEmployeeProfileScreen::showUser()
{
    const VLUserModel &user = *m_user;
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(12);

    // Copied for the edit button, so its action does not reach into m_user, which later records
    // replace.
    const QString uuid = user.uuid;
    auto *edit = new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25, [uuid] {
        VLEmployeeScreens::start(VLEmployeeScreens::openEditHub(uuid), QStringLiteral("employee edit"));
    });
    edit->setObjectName(QStringLiteral("vlEmployeeProfileEdit"));
    auto *trash = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [this] { remove(); });
    trash->setObjectName(QStringLiteral("vlEmployeeProfileDelete"));
    m_header = new VLHeaderOptions(user.name, {edit, trash}, 25, true, column);
    // The name is stored data: shown as it is, in every language.
    m_header->setTitleVerbatim(true);
    layout->addWidget(m_header);

    auto *avatar = new VLProfileImageWidget(user.image_64, user.image, 50, true, column);
    avatar->setObjectName(QStringLiteral("vlEmployeeProfileAvatar"));
    layout->addWidget(avatar, 0, Qt::AlignHCenter);
    auto *name = new QLabel(column);
    name->setObjectName(QStringLiteral("vlEmployeeProfileName"));
    // Without this the label would guess the format, and a stored name containing tags could be
    // drawn as rich text.
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setText(user.name);
    auto *number = new QLabel(VLFormatUUID::formatEmployeeUUID(user.uuid), column);
    number->setObjectName(QStringLiteral("vlEmployeeProfileNumber"));
    number->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    layout->addWidget(number);
    VLKitTheme::follow(column, [name, number] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLTextStyle::applyTo(name, VLTextStyle::mobileH1Bold(), palette.black);
        VLTextStyle::applyTo(number, VLTextStyle::mobileH3Regular(), palette.black);
    });

    const bool desktop = VLPlatformIdentify::isDesktop();
    // fillRows() pairs values with these rows by position only, so the order and number here, 6 on
    // the desktop and 8 elsewhere, must match its two lists.
    const QStringList labels =
        desktop ? QStringList{"Name", "Gender", "E-Mail", "Birthday", "Role", "Last Login"}
                : QStringList{"Name", "Gender", "E-Mail", "Branch", "Departament", "Designation", "Date of Joining",
                              "Last Login"};
    auto *details = new QWidget(column);
    details->setObjectName(QStringLiteral("vlEmployeeProfileDetails"));
    auto *rows = new QVBoxLayout(details);
    rows->setContentsMargins(0, 10, 0, 10);
    rows->setSpacing(15);
    // The old pointers belong to the previous column. If they stayed, a second call on the desktop
    // would leave 12 entries, and fillRows() would miss its test for 6.
    m_rows.clear();
    for (const QString &label : labels) {
        auto *row = new VLEditableFieldWidget(label, QString(), details);
        rows->addWidget(row);
        m_rows.append(row);
    }
    // Only the desktop rows include a role, so only they listen to the roles. The connection is
    // bound to details and ends with it, so a rebuilt column does not keep the old one's handler.
    if (desktop) {
        details->setFixedWidth(315);
        layout->addWidget(details, 0, Qt::AlignHCenter);
        // The role fills in when the roles load after the page.
        if (VLRolesController *roles = VLRegistry::instance().tryFind<VLRolesController>())
            connect(roles, &VLListControllerBase::shownChanged, details, [this] { fillRows(); });
    } else {
        layout->addWidget(details);
    }
    layout->addStretch(1);
    // Filled before the column is handed over, so the rows do not appear empty first.
    fillRows();
    m_load->showContent(new VLPageColumn(column));
}

void VLEmployeeProfileScreen::fillRows()
{
    if (!m_user)
        return;
    const VLUserModel &user = *m_user;
    QStringList values;
    // Six rows mean that showUser() built the desktop set; otherwise the values of the eight-row
    // set are used. An absent gender stays blank in the first and becomes a dash in the second.
    if (VLPlatformIdentify::isDesktop() && m_rows.size() == 6) {
        values = {user.name,
                  user.personal.gender.value_or(QString()),
                  user.email,
                  VLFormatDate::formatDate(user.date_of_birth),
                  VLTabletUserCardWidget::roleNameOf(user.role_uuid),
                  VLFormatDate::formatDateWithHours(user.synchronized_in)};
    } else {
        const CompanyDetailModel &company = user.company_infos;
        values = {user.name,
                  orDash(user.personal.gender),
                  user.email,
                  orDash(company.branch),
                  orDash(company.departament),
                  orDash(company.designation),
                  VLFormatDate::formatDate(company.joining),
                  VLFormatDate::formatDateWithHours(user.last_login_in)};
    }
    // Stops at the shorter of the two lists, so a mismatch cannot read past either end.
    for (int i = 0; i < m_rows.size() && i < values.size(); ++i)
        m_rows[i]->setValue(values.at(i));
}

void VLEmployeeProfileScreen::remove()
{
    if (!m_user)
        return;
    // A full copy, taken before the page is left: from back() on, only this local is used, and the
    // deletion works even if the page and its m_user are gone.
    const VLUserModel user = *m_user;
    // As the user profile does: the page closes, then the users controller asks and deletes.
    if (VLFormOpener::isTopmost(this))
        VLNavigator::instance().back();
    VLEmployeeScreens::start(VLEmployeeScreens::deleteEmployee(user.uuid, user), QStringLiteral("employee delete"));
}
