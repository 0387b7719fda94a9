/*
 * Configures the shared record list page for clients, so nearly everything here is data and
 * callbacks rather than page logic. One options object describes the header buttons, the table,
 * the list tiles and the grid tiles, and the base class builds the page from it. The layout flag
 * lives in the clients controller: the switch button flips it there, and the controller's signal
 * makes the page show the other presentation.
 */
#include "screens/home/clients/vl_clients_management_screen.h"

#include "controllers/clients/vl_clients_controller.h"
#include "screens/home/clients/vl_client_screens.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "widgets/cards/clients/vl_client_grid_card_widget.h"
#include "widgets/cards/clients/vl_client_horizontal_card_widget.h"
#include "widgets/charts/table_cards/vl_table_client_card_widget.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

namespace {

using Model = VLShownListModel<VLClientModel>;

VLClientCardActions cardActions()
{
    VLClientCardActions actions;
    actions.open = &VLClientScreens::startProfile;
    // Wraps the uuid in the optional that startEditor takes: a value means a stored client,
    // nullopt (as the add button passes) a new one.
    actions.edit = [](const QString &uuid) { VLClientScreens::startEditor(uuid); };
    actions.remove = &VLClientScreens::startDelete;
    return actions;
}

VLRecordListPageOptions page(const QPointer<VLClientsController> &clients)
{
    VLRecordListPageOptions page;
    Model::Fields fields;
    // Client names are stored data: never translated.
    fields.title = [](const VLClientModel &client) { return client.name; };
    page.model = new Model(clients, std::move(fields));
    page.loads = clients;
    page.title = QStringLiteral("Manage Clients");
    // The first button has no icon or callback here, because switchIndex 0 below marks it as the
    // layout switch driven by listMode and flipMode. Moving it means changing that index too.
    page.buttons = {{{}, VLPaletteRole::yellow, QStringLiteral("vlClientsLayoutToggle")},
                    {VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, QStringLiteral("vlClientsAddButton"),
                     [] { VLClientScreens::startEditor(std::nullopt); }}};
    page.switchIndex = 0;
    // With no controller the page counts as being in list mode, and flipMode does nothing.
    page.listMode = [clients] { return !clients || clients->listView(); };
    page.flipMode = [clients] {
        if (clients)
            clients->setListView(!clients->listView());
    };

    for (const char *title : {"Name", "Total Estimate", "This Month Total Estimate", "Last Login", "Total"})
        page.table.columns << VLRecordTableColumn{QString::fromLatin1(title)};
    page.table.columns << VLRecordTableColumn{QStringLiteral("Action"), VLOptionFilterTable::Alignment::end};
    page.table.rowHeight = VLTableClientCardWidget::rowHeight;
    page.rowActions = {QStringLiteral("vlClientRowView"), QStringLiteral("vlClientRowEdit"),
                       QStringLiteral("vlClientRowDelete"), &VLClientScreens::startProfile,
                       [](const QString &uuid) { VLClientScreens::startEditor(uuid); }, &VLClientScreens::startDelete};
    page.tableRow = Model::rowBuilder([](const VLClientModel &client, const QList<QWidget *> &buttons) {
        return new VLTableClientCardWidget(client, buttons);
    });

    page.list.mobileColumns = 1;
    // Width over height: 355 / 50 = 7.1, so a tile 355 wide is 50 high. The 355 is also the width
    // given to the card below.
    page.list.aspectRatio = 355.0 / 50.0;
    page.list.spacing = 15;
    page.list.tileBuilder = Model::rowBuilder([](const VLClientModel &client) {
        return new VLClientHorizontalCardWidget(client, 355, cardActions());
    });
    // 275 / 284 is about 0.97 and the mobile 170 / 207 about 0.82. Both pairs repeat the card
    // sizes in tileBuilder, so change them together.
    page.grid.aspectRatio = 275.0 / 284.0;
    page.grid.minimumTileWidth = kVLLeastRecordCardWidth;
    page.grid.mobileAspectRatio = 170.0 / 207.0;
    page.grid.spacing = 15;
    page.grid.tileBuilder = Model::rowBuilder([](const VLClientModel &client) {
        // The platform is asked for each card as it is built, not once for the page.
        if (VLPlatformIdentify::isDesktop())
            return new VLClientGridCardWidget(client, 275, 284, 45, cardActions());
        return new VLClientGridCardWidget(client, 170, 207, 20, cardActions());
    });
    page.tableName = page.listName = page.gridName = QStringLiteral("vlClientsBody");
    page.frame = [](QWidget *body) {
        return new VLScaffoldWidget(body, 4, PrimaryMenuOption::userManagement, SecundaryMenuOption::userManagementClient);
    };
    return page;
}

} // namespace

VLClientsManagementScreen::VLClientsManagementScreen(QWidget *parent)
    : VLRecordListPage(page(VLClientScreens::controller()), parent)
{
    setObjectName(QStringLiteral("VLClientsManagementScreen"));
    // flipMode just sets the flag; this connection is what redraws the page, so a flag changed
    // elsewhere is followed too.
    if (VLClientsController *clients = VLClientScreens::controller())
        connect(clients, &VLClientsController::listViewChanged, this, &VLClientsManagementScreen::showPresentation);
}
