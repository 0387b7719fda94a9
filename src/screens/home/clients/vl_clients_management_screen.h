#pragma once

#include "screens/shared/vl_record_list_page.h"

// The clients list (route "/clients_management"): the header "Manage Clients" with the layout
// toggle and the add button, and below it every shown client, in list order: on desktop the
// client table (while the controller's layout flag is set) or a grid of six cards per line; on
// phones and tablets one card per line or two. The body follows the shown list as it changes and
// shows nothing while it is empty. Every row and card acts by its client's uuid. The page starts
// no load: the dashboard does.
class VLClientsManagementScreen : public VLRecordListPage {
    Q_OBJECT
public:
    explicit VLClientsManagementScreen(QWidget *parent = nullptr);

    VLIconButton *layoutToggle() const { return switchButton(); }
    VLIconButton *addButton() const { return headerButton(QStringLiteral("vlClientsAddButton")); }
};
