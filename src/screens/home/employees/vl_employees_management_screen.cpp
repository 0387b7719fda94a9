#include "screens/home/employees/vl_employees_management_screen.h"

#include "controllers/users/vl_users_controller.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/employees/vl_employee_screens.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "theme/vl_text_style.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/cards/employees/vl_employee_grid_card_widget.h"
#include "widgets/cards/users/vl_tablet_user_card_widget.h"
#include "widgets/cards/vl_card_frame.h"
#include "widgets/charts/vl_option_filter_table.h"
#include "widgets/charts/vl_table_widget.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using Model = VLShownListModel<VLUserModel>;

void openHub(const QString &uuid)
{
    VLEmployeeScreens::start(VLEmployeeScreens::openEditHub(uuid), QStringLiteral("employee edit"));
}

// A row of the phone list: the display number, the name in bold and a forward chevron.
QWidget *phoneRow(const VLUserModel &user)
{
    auto *card = new VLCardFrame(nullptr, 10, VLCardFrame::Shadow::Card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 6, 12, 6);
    row->setSpacing(10);
    auto *number = new QLabel(VLFormatUUID::formatEmployeeUUID(user.uuid), card);
    number->setObjectName(QStringLiteral("vlEmployeeRowNumber"));
    auto *name = new QLabel(card);
    name->setObjectName(QStringLiteral("vlEmployeeRowName"));
    name->setTextFormat(Qt::PlainText);
    name->setText(user.name);
    name->setMinimumWidth(1);
    auto *chevron = new VLIconSVGWidget(VLIconsSVG::vlAngleRightIcon, 16, std::nullopt, card);
    row->addWidget(number, 1);
    row->addWidget(name, 2);
    row->addWidget(chevron, 0, Qt::AlignRight | Qt::AlignVCenter);
    VLKitTheme::follow(card, [number, name, chevron] {
        const VLKitPalette palette = VLKitTheme::palette();
        VLTextStyle::applyTo(number, VLTextStyle::mobileH3Regular(), palette.black);
        VLTextStyle::applyTo(name, VLTextStyle::mobileH3Bold(), palette.black);
        chevron->setColor(palette.lightGreen);
    });
    const QString uuid = user.uuid;
    auto *tap = new VLTapWidget(card, [uuid] { VLEmployeeScreens::openProfile(uuid); });
    tap->setObjectName(QStringLiteral("vlEmployeeRow"));
    return tap;
}

} // namespace

VLEmployeesManagementScreen::VLEmployeesManagementScreen(QWidget *parent)
    : QWidget(parent)
    , m_users(VLEmployeeScreens::controller())
    , m_model(VLEmployeeScreens::newModel(m_users, this))
    , m_column(new QWidget)
{
    setObjectName(QStringLiteral("VLEmployeesManagementScreen"));
    auto *layout = new QVBoxLayout(m_column);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    rebuildHeader();
    rebuildView();
    layout->addStretch(1);

    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { updateEmpty(); });
    if (m_users) {
        connect(m_users, &VLUsersController::tableViewChanged, this, [this] {
            rebuildHeader();
            rebuildView();
        });
    }

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(m_column), 4, PrimaryMenuOption::employees,
                                          SecundaryMenuOption::employeesHome));
}

VLVirtualItemView *VLEmployeesManagementScreen::view() const
{
    return m_body && m_body->isVisibleTo(m_column) ? m_view : nullptr;
}

void VLEmployeesManagementScreen::rebuildHeader()
{
    auto *layout = static_cast<QVBoxLayout *>(m_column->layout());
    const bool table = m_users && m_users->tableView();
    auto *search = new VLIconButton(VLIconsSVG::vlSearchIcon, VLPaletteRole::lightGreen, 25,
                                    [] { VLEmployeeScreens::openSearch(); });
    search->setObjectName(QStringLiteral("vlEmployeesSearchButton"));
    const QPointer<VLUsersController> users = m_users;
    // The icon names the layout a tap leads to.
    m_toggle = new VLIconButton(table ? VLIconsSVG::vlViewGridIcon : VLIconsSVG::vlViewListIcon,
                                VLPaletteRole::lightGreen, 25, [users] {
                                    if (users)
                                        users->setTableView(!users->tableView());
                                });
    m_toggle->setObjectName(QStringLiteral("vlEmployeesViewToggle"));
    auto *header = new VLHeaderOptions(QStringLiteral("Manage Employee"), {search, m_toggle}, 25, false, m_column);
    header->setObjectName(QStringLiteral("vlEmployeesHeader"));
    if (m_header) {
        layout->replaceWidget(m_header, header);
        m_header->deleteLater();
    } else {
        layout->insertWidget(0, header);
    }
    m_header = header;
}

void VLEmployeesManagementScreen::rebuildView()
{
    auto *layout = static_cast<QVBoxLayout *>(m_column->layout());
    const bool desktop = VLPlatformIdentify::isDesktop();
    const bool table = m_users && m_users->tableView();
    const QPointer<Model> model = m_model;
    auto userAt = [model](int row) -> const VLUserModel * { return model ? model->recordAt(row) : nullptr; };

    QWidget *body = nullptr;
    if (desktop && table) {
        QList<VLOptionFilterTable *> headers;
        for (const char *title : {"Role", "Name", "E-Mail", "Last Login"})
            headers << new VLOptionFilterTable(QString::fromLatin1(title));
        headers << new VLOptionFilterTable(QStringLiteral("Action"), {}, VLOptionFilterTable::Alignment::end);
        auto *tableView = new VLTableInvoicesWidget(std::nullopt, headers);
        tableView->setRowHeight(VLTabletUserCardWidget::rowHeight);
        tableView->setRowBuilder([userAt](int row) -> QWidget * {
            const VLUserModel *user = userAt(row);
            if (!user)
                return nullptr;
            const QString uuid = user->uuid;
            auto *eye = new VLIconButton(VLIconsSVG::vlEyeIcon, VLPaletteRole::yellow, 25,
                                         [uuid] { VLEmployeeScreens::openUserProfile(uuid); });
            eye->setObjectName(QStringLiteral("vlEmployeeEye"));
            auto *pencil = new VLIconButton(VLIconsSVG::vlPencilIcon, VLPaletteRole::blue, 25, [uuid] { openHub(uuid); });
            pencil->setObjectName(QStringLiteral("vlEmployeePencil"));
            auto *trash = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [uuid] {
                VLEmployeeScreens::start(VLEmployeeScreens::deleteEmployee(uuid), QStringLiteral("employee delete"));
            });
            trash->setObjectName(QStringLiteral("vlEmployeeTrash"));
            return new VLTabletUserCardWidget(*user, {eye, pencil, trash});
        });
        tableView->setModel(m_model);
        m_view = tableView->rowsView();
        body = tableView;
    } else if (!desktop && table) {
        auto *list = new VLVirtualItemView;
        list->setColumnCount(1);
        list->setAspectRatio(355.0 / 60.0);
        list->setSpacing(10, 10);
        list->setContentMargins(QMargins(0, 10, 0, 10));
        list->setFitContentHeight(true);
        list->setItemBuilder([userAt](int row) -> QWidget * {
            const VLUserModel *user = userAt(row);
            return user ? phoneRow(*user) : nullptr;
        });
        list->setModel(m_model);
        m_view = list;
        body = list;
    } else {
        const int width = desktop ? 275 : 170;
        const int height = desktop ? 267 : 179;
        const qreal radius = desktop ? 45 : 20;
        VLGridOptions options;
        options.desktopCrossAxisCount = 6;
        options.mobileCrossAxisCount = 2;
        options.desktopAspectRatio = 275.0 / 267.0;
        options.mobileAspectRatio = 170.0 / 179.0;
        options.crossAxisSpacing = 10;
        options.mainAxisSpacing = 10;
        options.itemBuilder = [userAt, width, height, radius](int row) -> QWidget * {
            const VLUserModel *user = userAt(row);
            if (!user)
                return nullptr;
            return new VLEmployeeGridCardWidget(*user, width, height, radius, &VLEmployeeScreens::openProfile, &openHub);
        };
        auto *grid = new VLGridWidget(options);
        grid->setModel(m_model);
        m_view = grid;
        body = grid;
    }
    body->setObjectName(body->objectName().isEmpty() ? QStringLiteral("vlEmployeesBody") : body->objectName());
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

void VLEmployeesManagementScreen::updateEmpty()
{
    // An empty list shows nothing below the header: no table head, no message.
    if (m_body)
        m_body->setVisible(m_model->rowCount() > 0);
}
