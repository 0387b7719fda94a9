#include "screens/home/payroll_setup/set_salary/vl_set_salary_management_screen.h"

#include "controllers/users/vl_users_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_row_widget.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/cards/employees/vl_set_salary_grid_card_widget.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/charts/vl_table_widget.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

namespace {

void openProfile(const QString &uuid)
{
    vlStartDetached(VLSetSalaryScreens::openProfile(uuid), QStringLiteral("set salary profile"));
}

} // namespace

VLSetSalaryManagementScreen::VLSetSalaryManagementScreen(QWidget *parent)
    : QWidget(parent)
    , m_users(VLSetSalaryScreens::controller())
{
    setObjectName(QStringLiteral("VLSetSalaryManagementScreen"));
    VLShownListModel<VLUserModel>::Fields fields;
    // Names are stored data: never translated.
    fields.title = [](const VLUserModel &user) { return user.name; };
    m_model = new VLShownListModel<VLUserModel>(m_users, std::move(fields), this);

    auto *column = new QWidget;
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(10, 10, 10, 10);
    m_column->setSpacing(20);
    m_column->addStretch(1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(column), 4, PrimaryMenuOption::employees,
                                          SecundaryMenuOption::payRoll, TertiaryMenuOption::setSalary));

    if (m_users)
        connect(m_users, &VLUsersController::tableViewChanged, this, [this] { rebuild(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_body)
            m_body->setVisible(m_model->rowCount() > 0);
    });
    rebuild();
}

void VLSetSalaryManagementScreen::rebuild()
{
    for (QWidget *old : {static_cast<QWidget *>(m_header), m_body.data()}) {
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    const bool table = m_users && m_users->tableView();
    auto *search = new VLIconButton(VLIconsSVG::vlSearchIcon, VLPaletteRole::lightGreen, 25,
                                    [] { VLSetSalaryScreens::openSearch(); });
    search->setObjectName(QStringLiteral("vlSetSalarySearchButton"));
    const QPointer<VLUsersController> users = m_users;
    m_toggle = new VLIconButton(table ? VLIconsSVG::vlViewGridIcon : VLIconsSVG::vlViewListIcon,
                                VLPaletteRole::lightGreen, 25, [users] {
                                    if (users)
                                        users->setTableView(!users->tableView());
                                });
    m_toggle->setObjectName(QStringLiteral("vlSetSalaryViewToggle"));
    m_header = new VLHeaderOptions(QStringLiteral("Manage Employee Salary"), {search, m_toggle}, 25, false);
    m_column->insertWidget(0, m_header);

    const bool desktop = VLPlatformIdentify::isDesktop();
    m_body = desktop && table ? buildTable() : buildGrid(!desktop && table);
    m_body->setVisible(m_model->rowCount() > 0);
    m_column->insertWidget(1, m_body);
}

QList<QWidget *> VLSetSalaryManagementScreen::rowButtons(const QString &uuid)
{
    auto *eye = new VLIconButton(VLIconsSVG::vlEyeIcon, VLPaletteRole::yellow, 25, [uuid] {
        vlStartDetached(
            [](QString id) -> QCoro::Task<> {
                co_await VLNavigator::instance().toNamed(QStringLiteral("/users_management/profile"),
                                                         {{QStringLiteral("user_uuid"), id}});
            }(uuid),
            QStringLiteral("user profile"));
    });
    eye->setObjectName(QStringLiteral("vlSetSalaryRowEye"));
    auto *pencil = new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25,
                                    [uuid] { VLSetSalaryScreens::openHub(uuid); });
    pencil->setObjectName(QStringLiteral("vlSetSalaryRowEdit"));
    const QPointer<VLUsersController> users = m_users;
    auto *trash = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [users, uuid] {
        if (!VLSetSalaryScreens::allowDelete() || !users)
            return;
        // The user as the list holds it when the trash is pressed.
        if (const std::optional<VLUserModel> user = users->findShown(uuid))
            vlStartDetached(VLSetSalaryScreens::deleteUser(*user), QStringLiteral("user delete"));
    });
    trash->setObjectName(QStringLiteral("vlSetSalaryRowDelete"));
    return {eye, pencil, trash};
}

QWidget *VLSetSalaryManagementScreen::buildTable()
{
    using Align = VLOptionFilterTable::Alignment;
    QList<VLOptionFilterTable *> headers;
    for (const char *title : {"Role", "Name", "E-Mail", "Last Login"})
        headers << new VLOptionFilterTable(QString::fromLatin1(title));
    headers << new VLOptionFilterTable(QStringLiteral("Action"), {}, Align::end);
    auto *table = new VLTableInvoicesWidget(std::nullopt, headers);
    table->setObjectName(QStringLiteral("vlSetSalaryTable"));
    table->setRowHeight(VLTabletUserCardWidget::rowHeight);
    const QPointer<VLShownListModel<VLUserModel>> model = m_model;
    table->setRowBuilder([this, model](int row) -> QWidget * {
        const VLUserModel *user = model ? model->recordAt(row) : nullptr;
        if (!user)
            return nullptr;
        return new VLTabletUserCardWidget(*user, rowButtons(user->uuid));
    });
    table->setModel(m_model);
    return table;
}

QWidget *VLSetSalaryManagementScreen::buildGrid(bool rows)
{
    const bool desktop = VLPlatformIdentify::isDesktop();
    VLGridOptions options;
    // The rows are the phone and tablet form only.
    if (rows) {
        options.mobileCrossAxisCount = 1;
        options.mobileAspectRatio = 355.0 / 60.0;
    } else {
        options.desktopCrossAxisCount = 6;
        options.desktopAspectRatio = 275.0 / 267.0;
        options.mobileCrossAxisCount = 2;
        options.mobileAspectRatio = 170.0 / 179.0;
    }
    options.crossAxisSpacing = 15;
    options.mainAxisSpacing = 15;
    const QPointer<VLShownListModel<VLUserModel>> model = m_model;
    options.itemBuilder = [model, rows, desktop](int row) -> QWidget * {
        const VLUserModel *user = model ? model->recordAt(row) : nullptr;
        if (!user)
            return nullptr;
        if (rows)
            return new VLSetSalaryRowWidget(*user, openProfile);
        const auto edit = [](const QString &uuid) { VLSetSalaryScreens::openHub(uuid); };
        return desktop ? new VLSetSalaryGridCardWidget(*user, 275, 267, 45, openProfile, edit)
                       : new VLSetSalaryGridCardWidget(*user, 170, 179, 20, openProfile, edit);
    };
    auto *grid = new VLGridWidget(options);
    grid->setObjectName(rows ? QStringLiteral("vlSetSalaryRows") : QStringLiteral("vlSetSalaryGrid"));
    grid->setModel(m_model);
    return grid;
}
