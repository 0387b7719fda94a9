/*
 * Creates the import content, told that its host is a page, and puts it in a page column inside
 * the shared user frame.
 */
#include "screens/home/users/vl_user_import_screen.h"

#include "screens/home/users/widgets/vl_user_import_content.h"
#include "screens/home/users/vl_user_screens.h"
#include "screens/shared/vl_page_column.h"

VLUserImportScreen::VLUserImportScreen(QWidget *parent)
    : QWidget(parent)
    , m_content(new VLUserImportContent(VLUserImportContent::Host::Page))
{
    setObjectName(QStringLiteral("VLUserImportScreen"));
    VLUserScreens::frame(this, new VLPageColumn(m_content));
}
