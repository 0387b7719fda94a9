#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class VLHeaderOptions;
class VLIconButton;
class VLUsersController;
template<typename R>
class VLShownListModel;
class VLUserModel;

// The company's users (route "/users_management"): the header "Manage Users" with the view switch,
// import, export and add, and the shown users as a table (desktop) or a card list (phones and
// tablets) while the controller's table view flag is on, else as a grid of cards. Every
// presentation is a model over the shown list: only the rows and cards in sight exist, and every
// load, sync and write shows at once. With no user only the header shows. The page loads nothing
// itself: the dashboard does.
class VLUsersManagementScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLUsersManagementScreen(QWidget *parent = nullptr);

    VLHeaderOptions *header() const { return m_header; }
    VLIconButton *switchButton() const { return m_switch; }
    // The table, the grid or the card list shown now (null while no user is shown).
    QWidget *listBody() const { return m_body; }

private:
    void rebuildBody();
    QWidget *makeTable();
    QWidget *makeGrid(bool tableView);

    QPointer<VLUsersController> m_users;
    VLShownListModel<VLUserModel> *m_model;
    VLHeaderOptions *m_header = nullptr;
    VLIconButton *m_switch = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QPointer<QWidget> m_body;
    bool m_bodyTableView = false;
};
