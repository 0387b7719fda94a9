/*
 * Creates the export content first and then puts it, inside a page column, into the shared user
 * page frame.
 */
#include "screens/home/users/vl_user_export_screen.h"

#include "screens/home/users/widgets/vl_user_export_content.h"
#include "screens/home/users/vl_user_screens.h"
#include "screens/shared/vl_page_column.h"

VLUserExportScreen::VLUserExportScreen(QWidget *parent)
    : QWidget(parent)
    , m_content(new VLUserExportContent)
{
    setObjectName(QStringLiteral("VLUserExportScreen"));
    VLUserScreens::frame(this, new VLPageColumn(m_content));
}
