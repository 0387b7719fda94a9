#pragma once

#include "screens/shared/vl_emp_edit_body.h"

class VLEmployeeSearchView;

// The desktop employee search: the search view in the employee dialog frame; it closes with its
// close button, without a value.
class VLEmployeeSearchDialog : public VLEmpEditBody {
    Q_OBJECT
public:
    explicit VLEmployeeSearchDialog(QWidget *parent = nullptr);

    VLEmployeeSearchView *view() const;
};
