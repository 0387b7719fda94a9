#pragma once

#include "screens/shared/vl_record_list_page.h"

// The customer list (route "/customers_management"): the header "Manage Customers" with search,
// layout switch and add, and below it every shown customer. In grid mode a grid of customer
// cards (6 columns on desktop, 2 otherwise); in list mode the customer table on desktop and
// one-line cards on phones and tablets. The mode is the controller's `listView`, so it stays while
// the controller lives. Cards, rows and their buttons act on their own customer by uuid. The page
// starts no load: the dashboard does, and the list follows the controller's every change.
class VLCustomersManagementScreen : public VLRecordListPage {
    Q_OBJECT
public:
    explicit VLCustomersManagementScreen(QWidget *parent = nullptr);

    VLIconButton *layoutButton() const { return switchButton(); }
};
