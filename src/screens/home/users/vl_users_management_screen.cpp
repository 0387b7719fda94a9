/*
 * Builds the option set for the user list page and hands it to the shared list page base, which
 * does the showing. One model, made from the users controller, stands behind the table, the card
 * list and the grid, and each has its own builder that turns a user into a widget. The controller
 * holds the flag that picks the presentation: the switch flips it, and its change signal makes the
 * page show the other one.
 */
#include "screens/home/users/vl_users_management_screen.h"

#include "controllers/users/vl_users_controller.h"
#include "screens/home/users/vl_user_screens.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/cards/users/vl_user_grid_card_widget.h"
#include "widgets/cards/users/vl_user_horizontal_card_widget.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

namespace {

using Model = VLShownListModel<VLUserModel>;

VLRecordListPageOptions page(const QPointer<VLUsersController> &users)
{
    VLRecordListPageOptions page;
    // No parent can be given here: this function runs as an argument of the base constructor,
    // before the page widget exists.
    page.model = VLUserScreens::newModel(users, nullptr);
    page.loads = users;
    page.title = QStringLiteral("Manage Users");
    // This first button has neither icon nor tap handler of its own; switchIndex below marks it as
    // the view switch.
    page.buttons = {{{}, VLPaletteRole::yellow, QStringLiteral("vlUsersViewSwitch")},
                    {VLIconsSVG::vlImportIcon, VLPaletteRole::blue, QStringLiteral("vlUsersImportButton"),
                     [] { VLUserScreens::openImport(); }},
                    {VLIconsSVG::vlExportIcon, VLPaletteRole::blue, QStringLiteral("vlUsersExportButton"),
                     [] { VLUserScreens::openExport(); }},
                    {VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, QStringLiteral("vlUsersAddButton"),
                     [] { VLUserScreens::createUser(); }}};
    // A position in the button list above, so it must change if a button is put before the switch.
    page.switchIndex = 0;
    // Both lambdas hold the guarded pointer and test it at each call: with the controller gone,
    // the mode reads as false and a flip does nothing.
    page.listMode = [users] { return users && users->tableView(); };
    page.flipMode = [users] {
        if (users)
            users->setTableView(!users->tableView());
    };

    for (const char *title : {"Role", "Name", "E-Mail", "Last Login"})
        page.table.columns << VLRecordTableColumn{QString::fromLatin1(title)};
    page.table.columns << VLRecordTableColumn{QStringLiteral("Action"), VLOptionFilterTable::Alignment::end};
    page.table.rowHeight = VLTabletUserCardWidget::rowHeight;
    // The profile, the edit form and the delete, each for the uuid the row was built for.
    page.rowActions = {QStringLiteral("vlUserRowView"), QStringLiteral("vlUserRowEdit"),
                       QStringLiteral("vlUserRowDelete"), &VLUserScreens::openProfile, &VLUserScreens::editUser,
                       &VLUserScreens::deleteUser};
    page.tableRow = Model::rowBuilder([](const VLUserModel &user, const QList<QWidget *> &buttons) {
        return new VLTabletUserCardWidget(user, buttons);
    });

    // Phones and tablets: one column of list cards (355 x 60) or 2 columns of grid cards
    // (170 x 179). Desktop: 6 columns of 275 x 267.
    page.list.mobileColumns = 1;
    // Width over height, about 5.92, from the same 355 x 60 the tile builder passes to its card;
    // change the two together.
    page.list.aspectRatio = 355.0 / 60.0;
    page.list.spacing = 15;
    page.list.tileBuilder = Model::rowBuilder([](const VLUserModel &user) {
        return new VLUserHorizontalCardWidget(user, 355, 60, 20, false, VLUserScreens::cardActions());
    });
    page.grid.aspectRatio = 275.0 / 267.0;
    page.grid.minimumTileWidth = kVLLeastRecordCardWidth;
    page.grid.mobileAspectRatio = 170.0 / 179.0;
    page.grid.spacing = 15;
    page.grid.tileBuilder = Model::rowBuilder([](const VLUserModel &user) {
        // The design size must match the ratio in use: 275 / 267 is about 1.03 on desktop, 170 /
        // 179 about 0.95 elsewhere.
        if (VLPlatformIdentify::isDesktop())
            return new VLUserGridCardWidget(user, 275, 267, 45, VLUserScreens::cardActions());
        return new VLUserGridCardWidget(user, 170, 179, 20, VLUserScreens::cardActions());
    });
    page.tableName = QStringLiteral("vlUsersTable");
    page.listName = QStringLiteral("vlUsersList");
    page.gridName = QStringLiteral("vlUsersGrid");
    page.frame = [](QWidget *body) {
        return new VLScaffoldWidget(body, 0, PrimaryMenuOption::userManagement, SecundaryMenuOption::userManagementmUser);
    };
    return page;
}

} // namespace

VLUsersManagementScreen::VLUsersManagementScreen(QWidget *parent)
    : VLRecordListPage(page(VLUserScreens::controller()), parent)
{
    setObjectName(QStringLiteral("VLUsersManagementScreen"));
    // Connected only after the base has been built, and skipped when there is no controller to
    // follow.
    if (VLUsersController *users = VLUserScreens::controller())
        connect(users, &VLUsersController::tableViewChanged, this, &VLUsersManagementScreen::showPresentation);
}
