#pragma once

#include "screens/shared/vl_record_list_page.h"

// The employee list (route "/employees_management"): the header "Manage Employee" with the search
// and the view toggle, and below it every user of the users controller's shown list, in its
// order: on desktop a table of user rows (eye, pencil, trash) or a grid of employee cards, on
// phones and tablets a list of rows (number, name, chevron; a tap opens the profile) or a grid of
// cards. The toggle flips the users controller's table-view flag, which the user and set-salary
// lists share. The views are models over the shown list (no widget per user out of sight) and
// follow every change; an empty list shows the header alone. The page starts no load.
class VLEmployeesManagementScreen : public VLRecordListPage {
    Q_OBJECT
public:
    explicit VLEmployeesManagementScreen(QWidget *parent = nullptr);

    VLIconButton *toggleButton() const { return switchButton(); }
};
