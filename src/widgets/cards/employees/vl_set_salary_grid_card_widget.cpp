/*
 * Turns the employee grid card into a salary card by passing another menu text and action to the
 * base constructor.
 */
#include "widgets/cards/employees/vl_set_salary_grid_card_widget.h"

VLSetSalaryGridCardWidget::VLSetSalaryGridCardWidget(const VLUserModel &user, int width, int height,
                                                     qreal pictureRadius, Action onOpen, Action onEditSalary,
                                                     QWidget *parent)
    : VLEmployeeGridCardWidget(user, width, height, pictureRadius, std::move(onOpen), std::move(onEditSalary), parent,
                               QStringLiteral("Edit Salary"))
{
    // Replaces the object name the base constructor has already set.
    setObjectName(QStringLiteral("vlSetSalaryGridCard"));
}
