#include "screens/home/users/vl_user_export_screen.h"

#include "screens/home/users/widgets/vl_user_export_content.h"
#include "screens/shared/vl_page_column.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

VLUserExportScreen::VLUserExportScreen(QWidget *parent)
    : QWidget(parent)
    , m_content(new VLUserExportContent(VLUserExportContent::Host::Page))
{
    setObjectName(QStringLiteral("VLUserExportScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(m_content), 0, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementmUser));
}
