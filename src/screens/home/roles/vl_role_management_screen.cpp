#include "screens/home/roles/vl_role_management_screen.h"

#include "controllers/roles/vl_roles_controller.h"
#include "platform/vl_async.h"
#include "screens/home/roles/vl_role_screens.h"
#include "screens/shared/vl_record_tile_widget.h"
#include "screens/shared/vl_shown_list_model.h"
#include "theme/vl_icons_svg.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <algorithm>

namespace {

// From this width a tile's line under the name ("5 Permissions") reads whole, and so does a word
// as wide as "ADMINISTRATOR": a narrow window shows fewer columns of tiles. The width is the same
// whatever the names, so the columns follow the window's width alone; a longer word of a name is
// cut with "…".
int pageTileWidth()
{
    return std::max(150, VLRecordTileWidget::wordsWidth({QStringLiteral("ADMINISTRATOR")}));
}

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
    page.grid.minimumTileWidth = pageTileWidth();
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
