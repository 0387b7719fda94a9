/*
 * Loads one user and builds the read-only salary page from the copy kept in m_user. The
 * constructor puts the load view into the frame, reads the id, connects the page to the users
 * controller and starts load(). Both the finished load and a later update from the controller
 * store the user first and then call showUser(), which builds the whole content anew and hands it
 * to the load view.
 */
#include "screens/home/payroll_setup/set_salary/vl_set_salary_profile_screen.h"

#include "controllers/users/vl_users_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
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
#include "widgets/input_fields/vl_editable_field_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QLabel>
#include <QVBoxLayout>

#include <exception>

// The load view is created before the body runs because the scaffold wraps it at once; the content
// is put into it later, by showUser().
VLSetSalaryProfileScreen::VLSetSalaryProfileScreen(QWidget *parent)
    : QWidget(parent)
    , m_load(new VLRecordLoadView(VLSetSalaryScreens::listRoute()))
{
    setObjectName(QStringLiteral("VLSetSalaryProfileScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(m_load, 4, PrimaryMenuOption::employees, SecundaryMenuOption::payRoll,
                                          TertiaryMenuOption::setSalary));
    // Read while the page is built: it is the current page then.
    const QString uuid = VLNavigator::instance().parameter(VLSetSalaryScreens::userParameter()).value_or(QString());
    // Returning here leaves the page without a load and without a link to the controller, so
    // m_user stays empty and header() stays null.
    if (uuid.isEmpty()) {
        VLSetSalaryScreens::leaveUnloadable(this);
        return;
    }
    // The callbacks give the id, the user held now (null until one has arrived) and the way to
    // replace it. The last one stores the new user before it rebuilds, as showUser() reads only
    // m_user.
    vlPageFollowsSettled<VLUserModel>(
        this, VLSetSalaryScreens::controller(), [uuid] { return uuid; }, [this] { return m_user ? &*m_user : nullptr; },
        [this](VLUserModel user) {
            m_user = std::move(user);
            showUser();
        },
        m_load);
    vlStartDetached(load(uuid), QStringLiteral("set salary profile load"));
}

// The id is taken by value so that the coroutine owns it; a reference could dangle once the
// constructor has returned.
QCoro::Task<> VLSetSalaryProfileScreen::load(QString uuid)
{
    // The page can be closed while the load is suspended. Without this guard the lines after the
    // wait would write into a destroyed object.
    const QPointer<VLSetSalaryProfileScreen> self(this);
    const QPointer<VLUsersController> users = VLSetSalaryScreens::controller();
    std::optional<VLUserModel> user = co_await m_load->load(vlLoadRecord<VLUserModel>(users, uuid));
    // The page is tested first, since nothing of it may be touched once it is gone. An empty
    // result leaves m_user and the content as they were.
    if (!self || !user)
        co_return;
    m_user = std::move(user);
    showUser();
}

// Needs a user in m_user, which is read without a check; both callers set it just before. Each
// call makes a new column, header and set of fields, so a pointer taken earlier from header() or
// values() no longer refers to what is shown.
void VLSetSalaryProfileScreen::showUser()
{
    const bool desktop = VLPlatformIdentify::isDesktop();
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(15);

    // Copied for the pencil's callback, which then depends neither on the page nor on m_user.
    const QString uuid = m_user->uuid;
    auto *edit = new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25,
                                  [uuid] { VLSetSalaryScreens::openHub(uuid); });
    edit->setObjectName(QStringLiteral("vlSetSalaryProfileEdit"));
    auto *trash = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [this] { remove(); });
    trash->setObjectName(QStringLiteral("vlSetSalaryProfileDelete"));
    m_header = new VLHeaderOptions(m_user->name, {edit, trash}, 25, true, column);
    // The name is stored data: shown as it is, in every language.
    m_header->setTitleVerbatim(true);
    layout->addWidget(m_header);

    layout->addWidget(new VLProfileImageWidget(m_user->image_64, m_user->image, 50, true, column), 0, Qt::AlignHCenter);
    auto *name = new QLabel(m_user->name, column);
    name->setObjectName(QStringLiteral("vlSetSalaryProfileName"));
    // A label otherwise detects rich text by itself, and a stored name containing markup would be
    // rendered instead of shown as typed.
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    auto *number = new QLabel(VLFormatUUID::formatEmployeeUUID(m_user->uuid), column);
    number->setObjectName(QStringLiteral("vlSetSalaryProfileNumber"));
    number->setAlignment(Qt::AlignCenter);
    layout->addWidget(number);
    // Colours and fonts are set inside this callback, not once beside the labels, so that they can
    // be applied again when the theme changes.
    VLKitTheme::follow(column, [name, number] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLTextStyle::applyTo(name, VLTextStyle::mobileH1Bold(), palette.black);
        VLTextStyle::applyTo(number, VLTextStyle::mobileH3Regular(), palette.black);
    });

    // The salary item and each of its values may be missing, and a dash stands in for each gap.
    // With no item, the three payroll rows show "-"; with a salary of "1500" but no type, only
    // "Payroll Type" does.
    const std::optional<EmployeeSalary> first = VLSetSalaryScreens::firstSalary(*m_user);
    const QString dash = QStringLiteral("-");
    const QString salary = first && first->salary ? *first->salary : dash;
    const QList<QPair<QString, QString>> rows{
        {QStringLiteral("Name"), m_user->name},
        {QStringLiteral("Payroll Type"), first && first->type ? *first->type : dash},
        {QStringLiteral("Salary"), salary},
        {QStringLiteral("Net Salary"), salary},
    };
    auto *table = new QWidget(column);
    table->setObjectName(QStringLiteral("vlSetSalaryProfileValues"));
    auto *tableLayout = new QVBoxLayout(table);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(10);
    // The old pointers belong to the previous column. Without clearing, a second call would leave
    // eight entries here, four of them for fields no longer shown.
    m_values.clear();
    for (const auto &[label, value] : rows) {
        auto *field = new VLEditableFieldWidget(label, value, table);
        tableLayout->addWidget(field);
        m_values << field;
    }
    // Desktop: a box 400 wide; phones and tablets: across the screen.
    if (desktop)
        table->setFixedWidth(400);
    layout->addWidget(table, 0, desktop ? Qt::AlignHCenter : Qt::Alignment());
    // Takes up the spare height, so the rows stay together at the top of a tall page.
    layout->addStretch(1);
    // Comes last, when the column is complete; the load view shows it in place of its loading
    // state.
    m_load->showContent(new VLPageColumn(column));
}

void VLSetSalaryProfileScreen::remove()
{
    // With no user held there is nothing to delete, and the page stays open.
    if (!m_user)
        return;
    // This page closes first; the confirmation then shows over the page that opened it.
    VLFormOpener::close(this);
    vlStartDetached(VLSetSalaryScreens::deleteUser(*m_user), QStringLiteral("user delete"));
}
