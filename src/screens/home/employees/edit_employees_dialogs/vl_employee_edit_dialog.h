#pragma once

#include "screens/shared/vl_emp_edit_body.h"

class VLEmployeeEditForm;

// The desktop edit hub of one employee: the hub in the employee dialog frame. It never closes with
// a value; its close button closes it.
class VLEmployeeEditDialog : public VLEmpEditBody {
    Q_OBJECT
public:
    explicit VLEmployeeEditDialog(const QString &uuid, QWidget *parent = nullptr);

    VLEmployeeEditForm *form() const;
};
