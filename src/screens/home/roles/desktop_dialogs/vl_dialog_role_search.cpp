#include "screens/home/roles/desktop_dialogs/vl_dialog_role_search.h"

#include "platform/vl_async.h"
#include "screens/home/roles/vl_role_screens.h"
#include "screens/home/roles/widgets/vl_role_search_content.h"
#include "screens/shared/vl_form_opener.h"

VLDialogRoleSearch::VLDialogRoleSearch(QWidget *parent)
    : VLFormDialog(VLRoleSearchContent::create(VLRoleSearchContent::options(2, 2)), 0.25, std::nullopt, parent)
{
    setObjectName(QStringLiteral("VLDialogRoleSearch"));
    connect(search(), &VLRecordSearchView::openRequested, this, [this](const QString &uuid) {
        // The dialog closes first; the details page opens over the page below it.
        VLFormOpener::close(this);
        vlStartDetached(VLRoleScreens::openDetails(uuid), QStringLiteral("role details"));
    });
}

VLRecordSearchView *VLDialogRoleSearch::search() const
{
    return qobject_cast<VLRecordSearchView *>(content());
}
