#pragma once

#include "screens/shared/vl_record_list_page.h"

// The company's users (route "/users_management"): the header "Manage Users" with the view switch,
// import, export and add, and the shown users as a table (desktop) or a card list (phones and
// tablets) while the controller's table view flag is on, else as a grid of cards. Every
// presentation is a model over the shown list: only the rows and cards in sight exist, and every
// load, sync and write shows at once. With no user only the header shows. The page loads nothing
// itself: the dashboard does.
class VLUsersManagementScreen : public VLRecordListPage {
    Q_OBJECT
public:
    explicit VLUsersManagementScreen(QWidget *parent = nullptr);

    // The table, the grid or the card list shown now (null while no user is shown).
    QWidget *listBody() const { return shownBody(); }
};
