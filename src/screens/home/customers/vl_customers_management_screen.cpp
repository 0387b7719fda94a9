/*
 * Describes the customer list as one options value, which the base class VLRecordListPage turns
 * into the page. The options hold the model, the header buttons, the builders for rows and cards,
 * and callbacks that read and flip the controller's list mode. The mode is not kept here: the
 * layout switch writes it to the controller, and the controller's listViewChanged signal makes the
 * page show the matching presentation. The builders pass uuids to VLCustomerScreens, where the
 * actions run.
 */
#include "screens/home/customers/vl_customers_management_screen.h"

#include "controllers/customers/vl_costumers_controller.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "widgets/cards/customers/vl_customer_grid_card_widget.h"
#include "widgets/cards/customers/vl_customer_horizontal_card_widget.h"
#include "widgets/charts/table_cards/vl_table_customer_card_widget.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

namespace {

using Model = VLCustomerScreens::Model;

// The edit lambda turns the uuid into the optional that startEditor() takes, and the remove lambda
// picks the uuid overload of deleteCustomer().
VLCustomerCardActions cardActions()
{
    VLCustomerCardActions actions;
    actions.open = &VLCustomerScreens::openProfile;
    actions.edit = [](const QString &uuid) { VLCustomerScreens::startEditor(uuid); };
    actions.remove = [](const QString &uuid) { VLCustomerScreens::deleteCustomer(uuid); };
    return actions;
}

// Runs while the base class is being initialised, before the page exists. That is why it is a free
// function and why the model is created with no parent.
VLRecordListPageOptions page(const QPointer<VLCustomersController> &customers)
{
    VLRecordListPageOptions page;
    page.model = VLCustomerScreens::newModel(customers, nullptr);
    page.loads = customers;
    page.title = QStringLiteral("Manage Customers");
    page.showBack = true;
    page.buttons = {{VLIconsSVG::vlSearchIcon, VLPaletteRole::darkGreen, QStringLiteral("vlCustomersSearchButton"),
                     [] { VLCustomerScreens::openSearch(); }},
                    {{}, VLPaletteRole::yellow, QStringLiteral("vlCustomersLayoutButton")},
                    {VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, QStringLiteral("vlCustomersAddButton"),
                     [] { VLCustomerScreens::startEditor(std::nullopt); }}};
    // Counts from 0, so 1 is the layout button, the one entry above without an icon and an action.
    // Adding or moving a button before it means changing this number too.
    page.switchIndex = 1;
    // Both mode callbacks hold their own guarded copy of the controller, since the options outlive
    // this function's argument. With the controller gone the list mode reads as false and a flip
    // does nothing.
    page.listMode = [customers] { return customers && customers->listView(); };
    page.flipMode = [customers] {
        if (customers)
            customers->setListView(!customers->listView());
    };

    for (const char *title : {"ID", "Name", "Contact", "E-Mail", "Balance", "Last Login"})
        page.table.columns << VLRecordTableColumn{QString::fromLatin1(title)};
    // Added apart from the loop because it alone sets an alignment.
    page.table.columns << VLRecordTableColumn{QStringLiteral("Action"), VLOptionFilterTable::Alignment::end};
    page.table.rowHeight = VLTableRowCard::rowHeight;
    // Position decides the meaning: three object names for view, edit and delete, then the three
    // callbacks in the same order. Swapping two callbacks would put an action behind the wrong
    // button.
    page.rowActions = {QStringLiteral("vlCustomerRowView"), QStringLiteral("vlCustomerRowEdit"),
                       QStringLiteral("vlCustomerRowDelete"), &VLCustomerScreens::openProfile,
                       [](const QString &uuid) { VLCustomerScreens::startEditor(uuid); },
                       [](const QString &uuid) { VLCustomerScreens::deleteCustomer(uuid); }};
    page.tableRow = Model::rowBuilder([](const VLCustomerModel &customer, const QList<QWidget *> &buttons) {
        return new VLTabletCustomerCardWidget(customer, buttons);
    });

    page.list.mobileColumns = 1;
    // The cast keeps the fraction: 350 / 100 in whole numbers would give 3 instead of 3.5 and make
    // the tiles too tall.
    page.list.aspectRatio = double(VLCustomerHorizontalCardWidget::cardWidth) / VLCustomerHorizontalCardWidget::cardHeight;
    page.list.spacing = 15;
    page.list.tileBuilder = Model::rowBuilder([](const VLCustomerModel &customer) {
        return new VLCustomerHorizontalCardWidget(customer, &VLCustomerScreens::openProfile);
    });
    // The two ratios repeat the card sizes in the tile builder below, 275 by 267 on desktop and
    // 170 by 205 otherwise. Change them together, or the tiles no longer fit the cards.
    page.grid.aspectRatio = 275.0 / 267.0;
    page.grid.minimumTileWidth = kVLLeastRecordCardWidth;
    page.grid.mobileAspectRatio = 170.0 / 205.0;
    page.grid.spacing = 15;
    page.grid.tileBuilder = Model::rowBuilder([](const VLCustomerModel &customer) {
        // The card's size is chosen by the platform when the card is built.
        if (VLPlatformIdentify::isDesktop())
            return new VLCustomerGridCardWidget(customer, 275, 267, 45, cardActions());
        return new VLCustomerGridCardWidget(customer, 170, 205, 30, cardActions());
    });
    page.tableName = QStringLiteral("vlCustomersTable");
    // List and grid share one object name, so a lookup by name does not tell which of the two is
    // showing.
    page.listName = page.gridName = QStringLiteral("vlCustomersGrid");
    page.frame = [](QWidget *body) {
        return new VLScaffoldWidget(body, 4, PrimaryMenuOption::userManagement, SecundaryMenuOption::userManagementCustomer);
    };
    return page;
}

} // namespace

VLCustomersManagementScreen::VLCustomersManagementScreen(QWidget *parent)
    : VLRecordListPage(page(VLCustomerScreens::controller()), parent)
{
    setObjectName(QStringLiteral("VLCustomersManagementScreen"));
    // The page is also built without a controller; it then has no mode changes to follow. With
    // `this` as the context object the connection ends with the page.
    if (VLCustomersController *customers = VLCustomerScreens::controller())
        connect(customers, &VLCustomersController::listViewChanged, this,
                &VLCustomersManagementScreen::showPresentation);
}
