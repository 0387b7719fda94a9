/*
 * Supplies the texts and grid of the role search and builds its view, filling the view's results
 * from a model over the shared role controller.
 */
#include "screens/home/roles/widgets/vl_role_search_content.h"

#include "screens/home/roles/vl_role_screens.h"
#include "screens/shared/vl_search_filter_model.h"
#include "screens/shared/vl_shown_list_model.h"

VLRecordSearchOptions VLRoleSearchContent::options(int desktopColumns, int mobileColumns)
{
    VLRecordSearchOptions options;
    options.titleKey = QStringLiteral("Search Role or Permission");
    options.labelKey = QStringLiteral("Role");
    options.hintKey = QStringLiteral("Accountant");
    options.grid = VLRoleScreens::gridOptions(desktopColumns, mobileColumns);
    return options;
}

VLRecordSearchView *VLRoleSearchContent::create(const VLRecordSearchOptions &options)
{
    // Created without a parent, so the caller takes the view over by placing it in a page or
    // dialog.
    auto *view = new VLRecordSearchView(nullptr, options);
    view->results()->setSourceModel(VLRoleScreens::newModel(VLRoleScreens::controller(), view));
    return view;
}
