/*
 * Reads the user id from the navigator and shows that user's salary hub, in its page form, inside
 * the standard payroll frame. The id is fixed at construction and belongs to the hub view from
 * then on.
 */
#include "screens/home/payroll_setup/set_salary/vl_set_salary_edit_screen.h"

#include "navigation/vl_navigator.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_hub_view.h"
#include "screens/shared/vl_page_column.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

VLSetSalaryEditScreen::VLSetSalaryEditScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLSetSalaryEditScreen"));
    // Read while the page is built: it is the current page then.
    const QString uuid = VLNavigator::instance().parameter(VLSetSalaryScreens::userParameter()).value_or(QString());
    QWidget *body = new QWidget;
    // The fallback above makes a missing id look like an empty one. In both cases no hub is
    // created, hub() stays null and the page leaves.
    if (uuid.isEmpty())
        VLSetSalaryScreens::leaveUnloadable(this);
    else
        body = m_hub = new VLSetSalaryHubView(uuid, VLSetSalaryHubView::Form::Page);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(body), 4, PrimaryMenuOption::employees,
                                          SecundaryMenuOption::payRoll, TertiaryMenuOption::setSalary));
}
