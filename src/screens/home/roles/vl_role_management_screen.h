#pragma once

#include "screens/shared/vl_record_list_page.h"

// The role list (route "/roles"): the header "Manage Roles" with search and add, and a grid of
// every shown role (6 columns on desktop, 2 otherwise), rebuilt whenever the shown list changes.
// A tile opens the role's details. The page starts no load: the dashboard does.
class VLRoleManagementScreen : public VLRecordListPage {
    Q_OBJECT
public:
    explicit VLRoleManagementScreen(QWidget *parent = nullptr);
};
