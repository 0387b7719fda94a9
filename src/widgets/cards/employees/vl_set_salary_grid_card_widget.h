#pragma once

#include "widgets/cards/employees/vl_employee_grid_card_widget.h"

// The grid card of one employee in the set-salary list: the employee card, its menu offering
// "Edit Salary".
class VLSetSalaryGridCardWidget : public VLEmployeeGridCardWidget {
    Q_OBJECT
public:
    VLSetSalaryGridCardWidget(const VLUserModel &user, int width, int height, qreal pictureRadius, Action onOpen,
                              Action onEditSalary, QWidget *parent = nullptr);
};
