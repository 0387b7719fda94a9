#include "screens/home/roles/desktop_dialogs/vl_dialog_role_search.h"

#include "controllers/roles/vl_roles_controller.h"
#include "platform/vl_async.h"
#include "screens/home/roles/vl_role_screens.h"
#include "screens/home/roles/widgets/vl_role_search_content.h"
#include "screens/shared/vl_form_opener.h"
#include "widgets/grid_and_list/vl_grid_widget.h"

#include <algorithm>

namespace {

// Two columns in any window: where a quarter of it is too narrow for tiles that hold a name on two
// lines, each word of the names whole, and the whole count, the dialog widens.
int searchTileWidth()
{
    const VLRecordGridOptions grid = VLRoleSearchContent::options(2, 2).grid;
    return std::max(VLRecordTileWidget::leastWidth(grid.aspectRatio, VLRoleScreens::widestPermissionsText()),
                    VLRoleScreens::nameWordsWidth());
}

VLRecordSearchOptions dialogOptions()
{
    VLRecordSearchOptions options = VLRoleSearchContent::options(2, 2);
    options.grid.minimumTileWidth = searchTileWidth();
    options.grid.keepColumns = true;
    return options;
}

} // namespace

VLDialogRoleSearch::VLDialogRoleSearch(QWidget *parent)
    : VLFormDialog(VLRoleSearchContent::create(dialogOptions()), 0.25, std::nullopt, parent)
{
    setObjectName(QStringLiteral("VLDialogRoleSearch"));
    connect(search(), &VLRecordSearchView::openRequested, this, [this](const QString &uuid) {
        // The dialog closes first; the details page opens over the page below it.
        VLFormOpener::close(this);
        vlStartDetached(VLRoleScreens::openDetails(uuid), QStringLiteral("role details"));
    });
    // Opened while the roles load, or kept open while they change: the tiles follow the names.
    if (VLRolesController *roles = VLRoleScreens::controller())
        connect(roles, &VLListControllerBase::shownChanged, this,
                [this] { search()->grid()->setMinimumCellWidth(searchTileWidth()); });
}

VLRecordSearchView *VLDialogRoleSearch::search() const
{
    return qobject_cast<VLRecordSearchView *>(content());
}
