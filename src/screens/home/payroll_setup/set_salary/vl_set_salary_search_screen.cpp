/*
 * Puts the search view, with its back option on, into the app's scaffold as a page, and passes the
 * scaffold the employees, payroll and set-salary menu entries.
 */
#include "screens/home/payroll_setup/set_salary/vl_set_salary_search_screen.h"

#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_search_view.h"
#include "screens/shared/vl_page_column.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

VLSetSalarySearchScreen::VLSetSalarySearchScreen(QWidget *parent)
    : QWidget(parent)
    , m_search(new VLSetSalarySearchView(true))
{
    setObjectName(QStringLiteral("VLSetSalarySearchScreen"));
    auto *outer = new QVBoxLayout(this);
    // No margins here, because the search view sets its own form margins.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(m_search), 4, PrimaryMenuOption::employees,
                                          SecundaryMenuOption::payRoll, TertiaryMenuOption::setSalary));
}
