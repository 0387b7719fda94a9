/*
 * Configures the shared record list page for choosing an employee whose salary is to be set.
 * page() describes the model, the buttons, the table, the two card layouts and the frame as data
 * and callbacks; the base class gets them before the constructor body runs. The users controller
 * holds both the shown users and the table flag. The toggle only changes that flag, and the
 * controller's signal then makes the page switch its presentation.
 */
#include "screens/home/payroll_setup/set_salary/vl_set_salary_management_screen.h"

#include "controllers/users/vl_users_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_row_widget.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "widgets/cards/employees/vl_set_salary_grid_card_widget.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

namespace {

using Model = VLShownListModel<VLUserModel>;

// The opening is a coroutine nobody waits for here, so it is started detached; this wrapper also
// gives it the plain function form that the row and card callbacks take.
void openProfile(const QString &uuid)
{
    vlStartDetached(VLSetSalaryScreens::openProfile(uuid), QStringLiteral("set salary profile"));
}

void openHub(const QString &uuid)
{
    VLSetSalaryScreens::openHub(uuid);
}

void openUserProfile(const QString &uuid)
{
    // The id is passed as a parameter, not captured. A coroutine keeps its parameters in its own
    // frame, while captures live in the lambda object, which is gone after this statement even if
    // the navigation is still suspended.
    vlStartDetached(
        [](QString id) -> QCoro::Task<> {
            co_await VLNavigator::instance().toNamed(QStringLiteral("/users_management/profile"),
                                                     {{QStringLiteral("user_uuid"), id}});
        }(uuid),
        QStringLiteral("user profile"));
}

// The callbacks below keep copies of this guarded pointer and may run long after this function
// returns. It turns null if the controller is destroyed, so each of them tests it before use.
VLRecordListPageOptions page(const QPointer<VLUsersController> &users)
{
    VLRecordListPageOptions page;
    Model::Fields fields;
    // Names are stored data: never translated.
    fields.title = [](const VLUserModel &user) { return user.name; };
    page.model = new Model(users, std::move(fields));
    // The page says that the list loads, or that its load failed, instead of standing blank.
    page.loads = users;
    page.title = QStringLiteral("Manage Employee Salary");
    // The second button has neither an icon nor an action of its own: it is the view toggle, and
    // switchIndex picks it out.
    page.buttons = {{VLIconsSVG::vlSearchIcon, VLPaletteRole::lightGreen, QStringLiteral("vlSetSalarySearchButton"),
                     [] { VLSetSalaryScreens::openSearch(); }},
                    {{}, VLPaletteRole::lightGreen, QStringLiteral("vlSetSalaryViewToggle")}};
    // Counted from zero in the buttons above; adding or moving a button there means adjusting this
    // number.
    page.switchIndex = 1;
    // Without a controller the answer is false, meaning the table view is off.
    page.listMode = [users] { return users && users->tableView(); };
    page.flipMode = [users] {
        if (users)
            users->setTableView(!users->tableView());
    };

    for (const char *title : {"Role", "Name", "E-Mail", "Last Login"})
        page.table.columns << VLRecordTableColumn{QString::fromLatin1(title)};
    page.table.columns << VLRecordTableColumn{QStringLiteral("Action"), VLOptionFilterTable::Alignment::end};
    page.table.rowHeight = VLTabletUserCardWidget::rowHeight;
    // Three object names, then three actions, in the same order: eye, pencil, trash.
    page.rowActions = {QStringLiteral("vlSetSalaryRowEye"), QStringLiteral("vlSetSalaryRowEdit"),
                       QStringLiteral("vlSetSalaryRowDelete"), &openUserProfile, &openHub,
                       [users](const QString &uuid) {
                           // The permission is asked at the press, before the user is looked up. A
                           // user who has left the shown list meanwhile is not found, and the
                           // press does nothing.
                           if (!VLSetSalaryScreens::allowDelete() || !users)
                               return;
                           // The user as the list holds it when the trash is pressed.
                           if (const std::optional<VLUserModel> user = users->findShown(uuid))
                               vlStartDetached(VLSetSalaryScreens::deleteUser(*user), QStringLiteral("user delete"));
                       }};
    page.tableRow = Model::rowBuilder([](const VLUserModel &user, const QList<QWidget *> &buttons) {
        return new VLTabletUserCardWidget(user, buttons);
    });

    // The rows are the phone and tablet form only.
    page.list.mobileColumns = 1;
    // Width over height: a row 355 wide is 60 high, and one 710 wide is 120 high.
    page.list.aspectRatio = 355.0 / 60.0;
    page.list.spacing = 15;
    page.list.tileBuilder = Model::rowBuilder([](const VLUserModel &user) {
        return new VLSetSalaryRowWidget(user, openProfile);
    });
    // These ratios use the same sizes the tile builder passes to the cards, 275 by 267 and 170 by
    // 179. Change them together, or the cards no longer fit the proportions of their tiles.
    page.grid.aspectRatio = 275.0 / 267.0;
    page.grid.minimumTileWidth = kVLLeastRecordCardWidth;
    page.grid.mobileAspectRatio = 170.0 / 179.0;
    page.grid.spacing = 15;
    page.grid.tileBuilder = Model::rowBuilder([](const VLUserModel &user) {
        if (VLPlatformIdentify::isDesktop())
            return new VLSetSalaryGridCardWidget(user, 275, 267, 45, openProfile, openHub);
        return new VLSetSalaryGridCardWidget(user, 170, 179, 20, openProfile, openHub);
    });
    page.tableName = QStringLiteral("vlSetSalaryTable");
    page.listName = QStringLiteral("vlSetSalaryRows");
    page.gridName = QStringLiteral("vlSetSalaryGrid");
    page.frame = [](QWidget *body) {
        return new VLScaffoldWidget(body, 4, PrimaryMenuOption::employees, SecundaryMenuOption::payRoll,
                                    TertiaryMenuOption::setSalary);
    };
    return page;
}

} // namespace

VLSetSalaryManagementScreen::VLSetSalaryManagementScreen(QWidget *parent)
    : VLRecordListPage(page(VLSetSalaryScreens::controller()), parent)
{
    setObjectName(QStringLiteral("VLSetSalaryManagementScreen"));
    // Without this connection the toggle would change the flag but not this page. It also follows
    // a change made elsewhere, since the flag belongs to the controller.
    if (VLUsersController *users = VLSetSalaryScreens::controller())
        connect(users, &VLUsersController::tableViewChanged, this, &VLSetSalaryManagementScreen::showPresentation);
}
