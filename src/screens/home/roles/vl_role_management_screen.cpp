#include "screens/home/roles/vl_role_management_screen.h"

#include "controllers/roles/vl_roles_controller.h"
#include "platform/vl_async.h"
#include "screens/home/roles/vl_role_screens.h"
#include "screens/shared/vl_shown_list_model.h"
#include "screens/shared/vl_page_column.h"
#include "theme/vl_icons_svg.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/grid_and_list/vl_grid_widget.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

VLRoleManagementScreen::VLRoleManagementScreen(QWidget *parent)
    : QWidget(parent)
    , m_roles(VLRoleScreens::controller())
{
    setObjectName(QStringLiteral("VLRoleManagementScreen"));
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);

    auto *search = new VLIconButton(VLIconsSVG::vlSearchIcon, VLPaletteRole::lightGreen, 25,
                                    [] { VLRoleScreens::openSearch(); });
    search->setObjectName(QStringLiteral("vlRolesSearchButton"));
    auto *add = new VLIconButton(VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, 25, [] {
        vlStartDetached([]() -> QCoro::Task<> { co_await VLRoleScreens::openEditor(std::nullopt); }(),
                        QStringLiteral("new role"));
    });
    add->setObjectName(QStringLiteral("vlRolesAddButton"));
    m_header = new VLHeaderOptions(QStringLiteral("Manage Roles"), {search, add}, 25, false, column);
    layout->addWidget(m_header);

    m_grid = VLRecordGrid::create(VLRoleScreens::newModel(m_roles, this), VLRoleScreens::gridOptions(6, 2),
                                  [](const QString &uuid) {
                                      vlStartDetached(VLRoleScreens::openDetails(uuid), QStringLiteral("role details"));
                                  },
                                  column);
    layout->addWidget(m_grid);
    layout->addStretch(1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(column), 3, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementRole));
}
