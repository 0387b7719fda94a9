/*
 * Describes the employee list as a set of options for the shared list page, which does the
 * drawing. page() fills in the model, the header buttons, the table, the phone list and the card
 * grid; the builders turn one user into one row or card, and taps lead back to VLEmployeeScreens.
 * Which presentation shows depends on the controller's table-view flag: the toggle changes the
 * flag, and the flag's signal makes the screen switch.
 */
#include "screens/home/employees/vl_employees_management_screen.h"

#include "controllers/users/vl_users_controller.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/employees/vl_employee_screens.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/employees/vl_employee_grid_card_widget.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_scaffold_widget.h"
#include "widgets/text/vl_elided_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

using Model = VLShownListModel<VLUserModel>;

// Gives the async hub the plain one-argument form that the cards and the row actions need as a
// callback.
void openHub(const QString &uuid)
{
    VLEmployeeScreens::start(VLEmployeeScreens::openEditHub(uuid), QStringLiteral("employee edit"));
}

// A row of the phone list: the display number, the name in bold and a forward chevron. A name
// longer than its room is cut at its end with "…"; the chevron always shows.
QWidget *phoneRow(const VLUserModel &user)
{
    auto *card = new VLCardFrame(nullptr, 10, VLCardFrame::Shadow::Card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 6, 12, 6);
    row->setSpacing(10);
    auto *number = new QLabel(VLFormatUUID::formatEmployeeUUID(user.uuid), card);
    number->setObjectName(QStringLiteral("vlEmployeeRowNumber"));
    auto *name = new VLElidedLabel(card);
    name->setObjectName(QStringLiteral("vlEmployeeRowName"));
    name->setText(user.name);
    auto *chevron = new VLIconSVGWidget(VLIconsSVG::vlAngleRightIcon, 16, std::nullopt, card);
    // Number and name share the width left over by the chevron in the ratio 1 to 2: with 300
    // pixels to share, the number gets 100 and the name 200.
    row->addWidget(number, 1);
    row->addWidget(name, 2);
    row->addWidget(chevron, 0, Qt::AlignRight | Qt::AlignVCenter);
    // The raw pointers captured here are children of the card that the callback is tied to, so
    // keep new labels inside the card too.
    VLKitTheme::follow(card, [number, name, chevron] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLTextStyle::applyTo(number, VLTextStyle::mobileH3Regular(), palette.black);
        VLTextStyle::applyTo(name, VLTextStyle::mobileH3Bold(), palette.black);
        chevron->setColor(palette.lightGreen);
    });
    // The uuid is copied because the tap comes later, when the record that `user` refers to may
    // have changed or gone.
    const QString uuid = user.uuid;
    auto *tap = new VLTapWidget(card, [uuid] { VLEmployeeScreens::openProfile(uuid); });
    tap->setObjectName(QStringLiteral("vlEmployeeRow"));
    return tap;
}

VLRecordListPageOptions page(const QPointer<VLUsersController> &users)
{
    VLRecordListPageOptions page;
    page.model = VLEmployeeScreens::newModel(users, nullptr);
    page.loads = users;
    page.title = QStringLiteral("Manage Employee");
    page.buttons = {{VLIconsSVG::vlSearchIcon, VLPaletteRole::lightGreen, QStringLiteral("vlEmployeesSearchButton"),
                     [] { VLEmployeeScreens::openSearch(); }},
                    {{}, VLPaletteRole::lightGreen, QStringLiteral("vlEmployeesViewToggle")}};
    // Index of the view toggle in the buttons above, counted from 0 with the search first. It must
    // move along when a button is added before the toggle, which has no icon of its own here.
    page.switchIndex = 1;
    // Without a controller this answers false, which means the grid.
    page.listMode = [users] { return users && users->tableView(); };
    // This only writes the flag. The change on screen comes through tableViewChanged, connected in
    // the constructor, so a flip made in another list that shares the flag arrives the same way.
    page.flipMode = [users] {
        if (users)
            users->setTableView(!users->tableView());
    };

    for (const char *title : {"Role", "Name", "E-Mail", "Last Login"})
        page.table.columns << VLRecordTableColumn{QString::fromLatin1(title)};
    page.table.columns << VLRecordTableColumn{QStringLiteral("Action"), VLOptionFilterTable::Alignment::end};
    page.table.rowHeight = VLTabletUserCardWidget::rowHeight;
    // The three object names and the three actions follow the same order: eye, pencil, trash. The
    // eye opens the user management's profile, while cards and phone rows open the employee
    // profile.
    page.rowActions = {QStringLiteral("vlEmployeeEye"), QStringLiteral("vlEmployeePencil"),
                       QStringLiteral("vlEmployeeTrash"), &VLEmployeeScreens::openUserProfile, &openHub,
                       [](const QString &uuid) {
                           // No `known` record is passed, so a user no longer in the shown list is
                           // not deleted from here.
                           VLEmployeeScreens::start(VLEmployeeScreens::deleteEmployee(uuid),
                                                    QStringLiteral("employee delete"));
                       }};
    page.tableRow = Model::rowBuilder([](const VLUserModel &user, const QList<QWidget *> &buttons) {
        return new VLTabletUserCardWidget(user, buttons);
    });

    page.list.mobileColumns = 1;
    // Width over height: a row 355 wide is 60 high.
    page.list.aspectRatio = 355.0 / 60.0;
    page.list.tileBuilder = Model::rowBuilder(&phoneRow);
    // The ratios repeat the card sizes passed in the tile builder below, 275 by 267 for desktop
    // and 170 by 179 otherwise; change both places together.
    page.grid.aspectRatio = 275.0 / 267.0;
    page.grid.minimumTileWidth = kVLLeastRecordCardWidth;
    page.grid.mobileAspectRatio = 170.0 / 179.0;
    page.grid.tileBuilder = Model::rowBuilder([](const VLUserModel &user) {
        if (VLPlatformIdentify::isDesktop())
            return new VLEmployeeGridCardWidget(user, 275, 267, 45, &VLEmployeeScreens::openProfile, &openHub);
        return new VLEmployeeGridCardWidget(user, 170, 179, 20, &VLEmployeeScreens::openProfile, &openHub);
    });
    page.listName = QStringLiteral("vlEmployeesBody");
    page.frame = [](QWidget *body) {
        return new VLScaffoldWidget(body, 4, PrimaryMenuOption::employees, SecundaryMenuOption::employeesHome);
    };
    return page;
}

} // namespace

// The options are built before the base class exists, so page() is a free function and its
// callbacks hold the controller, not the screen.
VLEmployeesManagementScreen::VLEmployeesManagementScreen(QWidget *parent)
    : VLRecordListPage(page(VLEmployeeScreens::controller()), parent)
{
    setObjectName(QStringLiteral("VLEmployeesManagementScreen"));
    // With no controller there is no flag to follow and the connection is left out. Naming the
    // screen as receiver ends the connection when the screen is destroyed.
    if (VLUsersController *users = VLEmployeeScreens::controller())
        connect(users, &VLUsersController::tableViewChanged, this, &VLEmployeesManagementScreen::showPresentation);
}
