#include "screens/home/clients/vl_clients_management_screen.h"

#include "controllers/clients/vl_clients_controller.h"
#include "screens/home/clients/vl_client_screens.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/clients/vl_client_grid_card_widget.h"
#include "widgets/cards/clients/vl_client_horizontal_card_widget.h"
#include "widgets/charts/table_cards/vl_table_client_card_widget.h"
#include "widgets/charts/vl_option_filter_table.h"
#include "widgets/charts/vl_table_widget.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

namespace {

using Model = VLShownListModel<VLClientModel>;

VLClientCardActions cardActions()
{
    VLClientCardActions actions;
    actions.open = &VLClientScreens::startProfile;
    actions.edit = [](const QString &uuid) { VLClientScreens::startEditor(uuid); };
    actions.remove = &VLClientScreens::startDelete;
    return actions;
}

// The buttons of a table row, each acting by the row's uuid.
QList<QWidget *> rowButtons(const QString &uuid)
{
    auto *view = new VLIconButton(VLIconsSVG::vlEyeIcon, VLPaletteRole::yellow, 25,
                                  [uuid] { VLClientScreens::startProfile(uuid); });
    view->setObjectName(QStringLiteral("vlClientRowView"));
    auto *edit = new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25,
                                  [uuid] { VLClientScreens::startEditor(uuid); });
    edit->setObjectName(QStringLiteral("vlClientRowEdit"));
    auto *remove = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25,
                                    [uuid] { VLClientScreens::startDelete(uuid); });
    remove->setObjectName(QStringLiteral("vlClientRowDelete"));
    return {view, edit, remove};
}

} // namespace

VLClientsManagementScreen::VLClientsManagementScreen(QWidget *parent)
    : QWidget(parent)
    , m_clients(VLClientScreens::controller())
    , m_model(nullptr)
    , m_column(new QWidget)
{
    setObjectName(QStringLiteral("VLClientsManagementScreen"));
    Model::Fields fields;
    // Client names are stored data: never translated.
    fields.title = [](const VLClientModel &client) { return client.name; };
    m_model = new Model(m_clients, std::move(fields), this);

    auto *layout = new QVBoxLayout(m_column);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    rebuildHeader();
    rebuildView();
    layout->addStretch(1);

    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { updateEmpty(); });
    if (m_clients) {
        connect(m_clients, &VLClientsController::listViewChanged, this, [this] {
            rebuildHeader();
            rebuildView();
        });
    }

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(m_column), 4, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementClient));
}

VLVirtualItemView *VLClientsManagementScreen::view() const
{
    return m_body && m_body->isVisibleTo(m_column) ? m_view : nullptr;
}

void VLClientsManagementScreen::rebuildHeader()
{
    auto *layout = static_cast<QVBoxLayout *>(m_column->layout());
    const bool listView = !m_clients || m_clients->listView();
    const QPointer<VLClientsController> clients = m_clients;
    // The icon names the layout a tap leads to.
    m_toggle = new VLIconButton(listView ? VLIconsSVG::vlViewGridIcon : VLIconsSVG::vlViewListIcon,
                                VLPaletteRole::yellow, 25, [clients] {
                                    if (clients)
                                        clients->setListView(!clients->listView());
                                });
    m_toggle->setObjectName(QStringLiteral("vlClientsLayoutToggle"));
    m_add = new VLIconButton(VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, 25,
                             [] { VLClientScreens::startEditor(std::nullopt); });
    m_add->setObjectName(QStringLiteral("vlClientsAddButton"));
    // The list is an entry page: no back arrow.
    auto *header = new VLHeaderOptions(QStringLiteral("Manage Clients"), {m_toggle, m_add}, 25,
                                       !VLPlatformIdentify::isDesktop(), m_column);
    header->setObjectName(QStringLiteral("vlClientsHeader"));
    if (m_header) {
        layout->replaceWidget(m_header, header);
        m_header->deleteLater();
    } else {
        layout->insertWidget(0, header);
    }
    m_header = header;
}

void VLClientsManagementScreen::rebuildView()
{
    auto *layout = static_cast<QVBoxLayout *>(m_column->layout());
    const bool desktop = VLPlatformIdentify::isDesktop();
    const bool listView = !m_clients || m_clients->listView();
    const QPointer<Model> model = m_model;
    auto clientAt = [model](int row) -> const VLClientModel * { return model ? model->recordAt(row) : nullptr; };

    QWidget *body = nullptr;
    if (desktop && listView) {
        QList<VLOptionFilterTable *> headers;
        for (const char *title : {"Name", "Total Estimate", "This Month Total Estimate", "Last Login", "Total"})
            headers << new VLOptionFilterTable(QString::fromLatin1(title));
        headers << new VLOptionFilterTable(QStringLiteral("Action"), {}, VLOptionFilterTable::Alignment::end);
        auto *table = new VLTableInvoicesWidget(std::nullopt, headers);
        table->setRowHeight(VLTableClientCardWidget::rowHeight);
        table->setRowBuilder([clientAt](int row) -> QWidget * {
            const VLClientModel *client = clientAt(row);
            return client ? new VLTableClientCardWidget(*client, rowButtons(client->uuid)) : nullptr;
        });
        table->setModel(m_model);
        m_view = table->rowsView();
        body = table;
    } else if (listView) {
        auto *list = new VLVirtualItemView;
        list->setColumnCount(1);
        list->setAspectRatio(355.0 / 50.0);
        list->setSpacing(15, 15);
        list->setContentMargins(QMargins(10, 20, 10, 20));
        list->setFitContentHeight(true);
        list->setItemBuilder([clientAt](int row) -> QWidget * {
            const VLClientModel *client = clientAt(row);
            return client ? new VLClientHorizontalCardWidget(*client, 355, cardActions()) : nullptr;
        });
        list->setModel(m_model);
        m_view = list;
        body = list;
    } else {
        const int width = desktop ? 275 : 170;
        const int height = desktop ? 284 : 207;
        const qreal radius = desktop ? 45 : 20;
        VLGridOptions options;
        options.desktopCrossAxisCount = 6;
        options.mobileCrossAxisCount = 2;
        options.desktopAspectRatio = 275.0 / 284.0;
        options.mobileAspectRatio = 170.0 / 207.0;
        options.crossAxisSpacing = 15;
        options.mainAxisSpacing = 15;
        options.itemBuilder = [clientAt, width, height, radius](int row) -> QWidget * {
            const VLClientModel *client = clientAt(row);
            return client ? new VLClientGridCardWidget(*client, width, height, radius, cardActions()) : nullptr;
        };
        auto *grid = new VLGridWidget(options);
        grid->setModel(m_model);
        m_view = grid;
        body = grid;
    }
    body->setObjectName(QStringLiteral("vlClientsBody"));
    body->setParent(m_column);
    if (m_body) {
        layout->replaceWidget(m_body, body);
        m_body->hide();
        m_body->deleteLater();
    } else {
        layout->insertWidget(1, body);
    }
    m_body = body;
    updateEmpty();
}

void VLClientsManagementScreen::updateEmpty()
{
    // An empty list shows nothing below the header: no table head, no cards, no message.
    if (m_body)
        m_body->setVisible(m_model->rowCount() > 0);
}
