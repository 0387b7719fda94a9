/*
 * Builds the edit hub page: the form is created in the initialiser list from the current page's
 * user parameter, then placed in a page column inside the frame. A missing parameter is not
 * checked here but passed on to the form.
 */
#include "screens/home/employees/vl_employee_edit_screen.h"

#include "navigation/vl_navigator.h"
#include "screens/home/employees/widgets/vl_employee_edit_form.h"
#include "screens/shared/vl_page_column.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

VLEmployeeEditScreen::VLEmployeeEditScreen(QWidget *parent)
    : QWidget(parent)
    // Read while the page is built: it is the current page then.
    , m_form(new VLEmployeeEditForm(VLNavigator::instance().parameter(QStringLiteral("user_uuid"))))
{
    setObjectName(QStringLiteral("VLEmployeeEditScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(m_form), 4, PrimaryMenuOption::employees,
                                          SecundaryMenuOption::employeesHome));
}
