/*
 * Reads the user id from the navigator and puts that user's item list for one payroll kind into
 * the standard payroll page frame. The id is handed to the list view once, at construction, so
 * later navigation does not change whose items are shown.
 */
#include "screens/home/payroll_setup/set_salary/internal_edits_modules/vl_payroll_items_screen.h"

#include "navigation/vl_navigator.h"
#include "screens/home/payroll_setup/set_salary/vl_payroll_kinds.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_payroll_items_view.h"
#include "screens/shared/vl_page_column.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

VLPayrollItemsScreen::VLPayrollItemsScreen(const VLPayrollKind *kind, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(kind->listPageClass);
    // Read while the page is built: it is the current page then.
    const QString uuid = VLNavigator::instance().parameter(VLSetSalaryScreens::userParameter()).value_or(QString());
    QWidget *body = new QWidget;
    // A missing parameter has become an empty string by now, so a missing and an empty id are
    // treated alike: m_items stays null and the page leaves.
    if (uuid.isEmpty())
        VLSetSalaryScreens::leaveUnloadable(this);
    else
        body = m_items = new VLPayrollItemsView(kind, uuid);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(body), 4, PrimaryMenuOption::employees,
                                          SecundaryMenuOption::payRoll, TertiaryMenuOption::setSalary));
}
