#include "screens/home/roles/vl_role_management_screen.h"

#include "controllers/roles/vl_roles_controller.h"
#include "platform/vl_async.h"
#include "screens/home/roles/vl_role_screens.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

namespace {

VLRecordListPageOptions page()
{
    VLRecordListPageOptions page;
    page.model = VLRoleScreens::newModel(VLRoleScreens::controller(), nullptr);
    page.loads = VLRoleScreens::controller();
    page.title = QStringLiteral("Manage Roles");
    page.buttons = {{VLIconsSVG::vlSearchIcon, VLPaletteRole::lightGreen, QStringLiteral("vlRolesSearchButton"),
                     [] { VLRoleScreens::openSearch(); }},
                    {VLIconsSVG::vlPlusIcon, VLPaletteRole::lightGreen, QStringLiteral("vlRolesAddButton"), [] {
                         vlStartDetached([]() -> QCoro::Task<> { co_await VLRoleScreens::openEditor(std::nullopt); }(),
                                         QStringLiteral("new role"));
                     }}};
    page.grid = VLRoleScreens::gridOptions(6, 2);
    // From this width a tile's line under the name ("5 Permissions") reads whole: a narrow window
    // shows fewer columns of tiles.
    page.grid.minimumTileWidth = 150;
    page.onOpen = [](const QString &uuid) {
        vlStartDetached(VLRoleScreens::openDetails(uuid), QStringLiteral("role details"));
    };
    page.frame = [](QWidget *body) {
        return new VLScaffoldWidget(body, 3, PrimaryMenuOption::userManagement, SecundaryMenuOption::userManagementRole);
    };
    return page;
}

} // namespace

VLRoleManagementScreen::VLRoleManagementScreen(QWidget *parent)
    : VLRecordListPage(page(), parent)
{
    setObjectName(QStringLiteral("VLRoleManagementScreen"));
}
