#include "screens/home/customers/vl_customers_management_screen.h"

#include "controllers/customers/vl_costumers_controller.h"
#include "screens/home/customers/vl_customer_screens.h"
#include "screens/shared/vl_list_load_failed_view.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_record_grid.h"
#include "screens/shared/vl_record_table.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/customers/vl_customer_grid_card_widget.h"
#include "widgets/cards/customers/vl_customer_horizontal_card_widget.h"
#include "widgets/charts/table_cards/vl_table_customer_card_widget.h"
#include "widgets/charts/vl_table_widget.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

namespace {

VLCustomerCardActions cardActions()
{
    VLCustomerCardActions actions;
    actions.open = [](const QString &uuid) { VLCustomerScreens::openProfile(uuid); };
    actions.edit = [](const QString &uuid) { VLCustomerScreens::startEditor(uuid); };
    actions.remove = [](const QString &uuid) { VLCustomerScreens::deleteCustomer(uuid); };
    return actions;
}

// The buttons of a table row, bound to the row's own customer.
QList<QWidget *> rowButtons(const QString &uuid)
{
    auto *view = new VLIconButton(VLIconsSVG::vlEyeIcon, VLPaletteRole::yellow, 25,
                                  [uuid] { VLCustomerScreens::openProfile(uuid); });
    view->setObjectName(QStringLiteral("vlCustomerRowView"));
    auto *edit = new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25,
                                  [uuid] { VLCustomerScreens::startEditor(uuid); });
    edit->setObjectName(QStringLiteral("vlCustomerRowEdit"));
    auto *trash = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25,
                                   [uuid] { VLCustomerScreens::deleteCustomer(uuid); });
    trash->setObjectName(QStringLiteral("vlCustomerRowDelete"));
    return {view, edit, trash};
}

} // namespace

VLCustomersManagementScreen::VLCustomersManagementScreen(QWidget *parent)
    : QWidget(parent)
    , m_customers(VLCustomerScreens::controller())
    , m_model(VLCustomerScreens::newModel(m_customers, this))
{
    setObjectName(QStringLiteral("VLCustomersManagementScreen"));
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(20);

    auto *search = new VLIconButton(VLIconsSVG::vlSearchIcon, VLPaletteRole::darkGreen, 25,
                                    [] { VLCustomerScreens::openSearch(); });
    search->setObjectName(QStringLiteral("vlCustomersSearchButton"));
    m_layout = new VLIconButton(VLIconsSVG::vlViewListIcon, VLPaletteRole::yellow, 25, [this] {
        if (m_customers)
            m_customers->setListView(!m_customers->listView());
    });
    m_layout->setObjectName(QStringLiteral("vlCustomersLayoutButton"));
    auto *add = new VLIconButton(VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, 25,
                                 [] { VLCustomerScreens::startEditor(std::nullopt); });
    add->setObjectName(QStringLiteral("vlCustomersAddButton"));
    m_header = new VLHeaderOptions(QStringLiteral("Manage Customers"), {search, m_layout, add}, 25, true, column);
    layout->addWidget(m_header);

    m_bodyLayout = new QVBoxLayout;
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_bodyLayout);
    m_loadFailed = new VLListLoadFailedView(m_customers, m_model, column);
    layout->addWidget(m_loadFailed);
    layout->addStretch(1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(column), 4, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementCustomer));
    if (m_customers)
        connect(m_customers, &VLCustomersController::listViewChanged, this, [this] { rebuildBody(); });
    rebuildBody();
}

void VLCustomersManagementScreen::rebuildBody()
{
    if (m_table) {
        m_table->hide();
        m_table->deleteLater();
        m_table = nullptr;
    }
    if (m_grid) {
        m_grid->hide();
        m_grid->deleteLater();
        m_grid = nullptr;
    }
    const bool list = m_customers && m_customers->listView();
    m_layout->setIconPath(list ? VLIconsSVG::vlViewGridIcon : VLIconsSVG::vlViewListIcon);
    QWidget *holder = m_header->parentWidget();
    const bool desktop = VLPlatformIdentify::isDesktop();
    const QPointer<VLShownListModel<VLCustomerModel>> model(m_model);

    if (desktop && list) {
        VLRecordTableOptions table;
        table.columns = {{QStringLiteral("ID")},         {QStringLiteral("Name")},      {QStringLiteral("Contact")},
                         {QStringLiteral("E-Mail")},     {QStringLiteral("Balance")},   {QStringLiteral("Last Login")},
                         {QStringLiteral("Action"), VLOptionFilterTable::Alignment::end}};
        table.rowBuilder = [model](const QModelIndex &row) -> QWidget * {
            const VLCustomerModel *customer = model ? model->recordAt(row.row()) : nullptr;
            return customer ? new VLTabletCustomerCardWidget(*customer, rowButtons(customer->uuid)) : nullptr;
        };
        m_table = VLRecordTable::create(m_model, table, holder);
        m_table->setContentsMargins(0, 20, 0, 0);
        m_bodyLayout->addWidget(m_table);
        return;
    }

    VLRecordGridOptions grid;
    grid.spacing = 15;
    if (list) {
        grid.mobileColumns = 1;
        grid.aspectRatio = double(VLCustomerHorizontalCardWidget::cardWidth) / VLCustomerHorizontalCardWidget::cardHeight;
        grid.tileBuilder = [model](const QModelIndex &row) -> QWidget * {
            const VLCustomerModel *customer = model ? model->recordAt(row.row()) : nullptr;
            return customer ? new VLCustomerHorizontalCardWidget(*customer, cardActions().open) : nullptr;
        };
    } else {
        grid.desktopColumns = 6;
        grid.mobileColumns = 2;
        grid.aspectRatio = 275.0 / 267.0;
        grid.mobileAspectRatio = 170.0 / 205.0;
        grid.tileBuilder = [model](const QModelIndex &row) -> QWidget * {
            const VLCustomerModel *customer = model ? model->recordAt(row.row()) : nullptr;
            if (!customer)
                return nullptr;
            // The card's size is chosen by the platform when the card is built.
            if (VLPlatformIdentify::isDesktop())
                return new VLCustomerGridCardWidget(*customer, 275, 267, 45, cardActions());
            return new VLCustomerGridCardWidget(*customer, 170, 205, 30, cardActions());
        };
    }
    m_grid = VLRecordGrid::create(m_model, grid, {}, holder);
    m_grid->setObjectName(QStringLiteral("vlCustomersGrid"));
    m_bodyLayout->addWidget(m_grid);
}
