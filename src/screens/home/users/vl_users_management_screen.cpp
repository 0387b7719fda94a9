#include "screens/home/users/vl_users_management_screen.h"

#include "controllers/users/vl_users_controller.h"
#include "screens/home/users/vl_user_screens.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/users/vl_user_grid_card_widget.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/cards/users/vl_user_horizontal_card_widget.h"
#include "widgets/charts/vl_table_widget.h"
#include "widgets/grid_and_list/vl_grid_widget.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

QString switchIcon(bool tableView)
{
    return tableView ? VLIconsSVG::vlViewGridIcon : VLIconsSVG::vlViewListIcon;
}

VLIconButton *headerButton(const QString &icon, VLPaletteRole colour, const char *name, std::function<void()> onTap)
{
    auto *button = new VLIconButton(icon, colour, 25, std::move(onTap));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// The buttons of a table row: the profile, the edit form and the delete, each for the uuid the
// row was built for.
QList<QWidget *> rowButtons(const QString &uuid)
{
    return {headerButton(VLIconsSVG::vlEyeIcon, VLPaletteRole::yellow, "vlUserRowView",
                         [uuid] { VLUserScreens::openProfile(uuid); }),
            headerButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, "vlUserRowEdit",
                         [uuid] { VLUserScreens::editUser(uuid); }),
            headerButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, "vlUserRowDelete",
                         [uuid] { VLUserScreens::deleteUser(uuid); })};
}

} // namespace

VLUsersManagementScreen::VLUsersManagementScreen(QWidget *parent)
    : QWidget(parent)
    , m_users(VLUserScreens::controller())
    , m_model(VLUserScreens::newModel(m_users, this))
{
    setObjectName(QStringLiteral("VLUsersManagementScreen"));
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);

    QPointer<VLUsersController> users = m_users;
    m_switch = headerButton(switchIcon(m_users->tableView()), VLPaletteRole::yellow, "vlUsersViewSwitch", [users] {
        if (users)
            users->setTableView(!users->tableView());
    });
    auto *importButton = headerButton(VLIconsSVG::vlImportIcon, VLPaletteRole::blue, "vlUsersImportButton",
                                      [] { VLUserScreens::openImport(); });
    auto *exportButton = headerButton(VLIconsSVG::vlExportIcon, VLPaletteRole::blue, "vlUsersExportButton",
                                      [] { VLUserScreens::openExport(); });
    auto *add = headerButton(VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, "vlUsersAddButton",
                             [] { VLUserScreens::createUser(); });
    m_header = new VLHeaderOptions(QStringLiteral("Manage Users"), {m_switch, importButton, exportButton, add}, 25,
                                   false, column);
    layout->addWidget(m_header);

    m_bodyLayout = new QVBoxLayout;
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_bodyLayout);
    layout->addStretch(1);

    connect(m_users, &VLUsersController::tableViewChanged, this, [this](bool tableView) {
        m_switch->setIconPath(switchIcon(tableView));
        rebuildBody();
    });
    // Rows follow the model; the body itself changes only between no user and some.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (bool(m_body) != (m_model->rowCount() > 0))
            rebuildBody();
    });
    rebuildBody();

    VLUserScreens::frame(this, new VLPageColumn(column));
}

void VLUsersManagementScreen::rebuildBody()
{
    if (m_body) {
        m_bodyLayout->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
        m_body = nullptr;
    }
    if (!m_users || m_model->rowCount() == 0)
        return;
    const bool tableView = m_users->tableView();
    m_body = tableView && VLPlatformIdentify::isDesktop() ? makeTable() : makeGrid(tableView);
    m_bodyLayout->addWidget(m_body);
}

QWidget *VLUsersManagementScreen::makeTable()
{
    QList<VLOptionFilterTable *> headers;
    for (const char *title : {"Role", "Name", "E-Mail", "Last Login"})
        headers << new VLOptionFilterTable(QString::fromLatin1(title));
    headers << new VLOptionFilterTable(QStringLiteral("Action"), {}, VLOptionFilterTable::Alignment::end);
    auto *table = new VLTableInvoicesWidget(std::nullopt, headers, 15);
    table->setObjectName(QStringLiteral("vlUsersTable"));
    table->setContentsMargins(0, 20, 0, 0);
    table->setRowHeight(VLTabletUserCardWidget::rowHeight);
    const QPointer<VLShownListModel<VLUserModel>> model = m_model;
    table->setRowBuilder([model](int row) -> QWidget * {
        const VLUserModel *user = model ? model->recordAt(row) : nullptr;
        if (!user)
            return nullptr;
        return new VLTabletUserCardWidget(*user, rowButtons(user->uuid));
    });
    table->setModel(m_model);
    return table;
}

QWidget *VLUsersManagementScreen::makeGrid(bool tableView)
{
    // Desktop: 6 columns of 275 x 267. Phones and tablets: one column of list cards (355 x 60)
    // or 2 columns of grid cards (170 x 179).
    const bool desktop = VLPlatformIdentify::isDesktop();
    const bool list = tableView && !desktop;
    const int columns = desktop ? 6 : (list ? 1 : 2);
    const QSizeF card = desktop ? QSizeF(275, 267) : (list ? QSizeF(355, 60) : QSizeF(170, 179));
    const qreal radius = desktop ? 45 : 20;
    VLGridOptions options;
    options.desktopCrossAxisCount = columns;
    options.mobileCrossAxisCount = columns;
    options.desktopAspectRatio = card.width() / card.height();
    options.mobileAspectRatio = options.desktopAspectRatio;
    options.crossAxisSpacing = 15;
    options.mainAxisSpacing = 15;
    const QPointer<VLShownListModel<VLUserModel>> model = m_model;
    options.itemBuilder = [model, list, card, radius](int row) -> QWidget * {
        const VLUserModel *user = model ? model->recordAt(row) : nullptr;
        if (!user)
            return nullptr;
        if (list)
            return new VLUserHorizontalCardWidget(*user, card.width(), card.height(), radius, false,
                                                  VLUserScreens::cardActions());
        return new VLUserGridCardWidget(*user, card.width(), card.height(), radius, VLUserScreens::cardActions());
    };
    auto *grid = new VLGridWidget(options);
    grid->setObjectName(list ? QStringLiteral("vlUsersList") : QStringLiteral("vlUsersGrid"));
    grid->setModel(m_model);
    return grid;
}
