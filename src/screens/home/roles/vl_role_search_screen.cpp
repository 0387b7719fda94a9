/*
 * Builds the role search page around the shared search content. The options are completed before
 * the view is created from them, and a chosen result leads to the role's details. The gridScrolls
 * choice that configures the view also decides how it is placed in the scaffold.
 */
#include "screens/home/roles/vl_role_search_screen.h"

#include "platform/vl_async.h"
#include "screens/home/roles/vl_role_screens.h"
#include "screens/home/roles/widgets/vl_role_search_content.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_record_search_view.h"
#include "theme/vl_icons_svg.h"
#include "theme/vl_platform_identify.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QPointer>
#include <QVBoxLayout>

VLRoleSearchScreen::VLRoleSearchScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLRoleSearchScreen"));
    VLRecordSearchOptions options = VLRoleSearchContent::options(4, 2);
    options.showBack = true;
    options.gridScrolls = !VLPlatformIdentify::isDesktop();
    options.headerButtons = [](VLRecordSearchView *view) -> QList<QWidget *> {
        // A guarded pointer, so a click that comes after the view is gone does nothing.
        QPointer<VLRecordSearchView> target(view);
        auto *clear = new VLIconButton(VLIconsSVG::vlTrashIcon, VLPaletteRole::red, 25, [target] {
            if (target)
                target->clear();
        });
        clear->setObjectName(QStringLiteral("vlRoleSearchClear"));
        return {clear};
    };
    m_search = VLRoleSearchContent::create(options);
    connect(m_search, &VLRecordSearchView::openRequested, this, [](const QString &uuid) {
        vlStartDetached(VLRoleScreens::openDetails(uuid), QStringLiteral("role details"));
    });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // A grid that scrolls by itself becomes the page body directly; on desktop the view sits in a
    // page column instead.
    QWidget *body = options.gridScrolls ? static_cast<QWidget *>(m_search) : new VLPageColumn(m_search);
    outer->addWidget(new VLScaffoldWidget(body, 3, PrimaryMenuOption::userManagement, SecundaryMenuOption::userManagementRole));
}
