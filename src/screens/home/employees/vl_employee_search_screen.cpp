/*
 * Builds the search page by nesting the search view in a page column and that in the scaffold,
 * with the employees entries of both menus selected.
 */
#include "screens/home/employees/vl_employee_search_screen.h"

#include "screens/home/employees/widgets/vl_employee_search_view.h"
#include "screens/shared/vl_page_column.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

VLEmployeeSearchScreen::VLEmployeeSearchScreen(QWidget *parent)
    : QWidget(parent)
    , m_view(new VLEmployeeSearchView(true))
{
    setObjectName(QStringLiteral("VLEmployeeSearchScreen"));
    auto *outer = new QVBoxLayout(this);
    // The scaffold fills the page to its edges; without this the layout's default margins would
    // surround it.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(m_view), 4, PrimaryMenuOption::employees,
                                          SecundaryMenuOption::employeesHome));
}
