#pragma once

#include "screens/shared/vl_record_list_page.h"

// The entry page of payroll set-up: every user of the users controller's shown list, as a table
// (desktop, table view on), a grid of cards, or a one-column list of rows (phones and tablets,
// table view on). The view toggle switches the flag the user and employee lists share. Rows and
// cards act by the uuid they were built for: the eye opens the user profile, a card or a row the
// set-salary profile, the pencil and "Edit Salary" the edit hub (edit flag), the trash deletes
// the user (delete flag, then the controller's confirmation). The list as it stands now is
// `body()`: "vlSetSalaryTable", "vlSetSalaryGrid" or "vlSetSalaryRows", hidden while the shown
// list is empty. While the users list is fetched for the first time the page shows that it loads,
// and after a failed load it says so and offers "Load Again", as the users and employee lists do.
class VLSetSalaryManagementScreen : public VLRecordListPage {
    Q_OBJECT
public:
    explicit VLSetSalaryManagementScreen(QWidget *parent = nullptr);

    VLIconButton *viewToggle() const { return switchButton(); }
};
