#pragma once

#include <QPointer>
#include <QWidget>

class QStackedWidget;
class VLHeaderOptions;
class VLIconButton;
class VLUsersController;
class VLVirtualItemView;
template<typename R>
class VLShownListModel;
class VLUserModel;

// The employee list (route "/employees_management"): the header "Manage Employee" with the search
// and the view toggle, and below it every user of the users controller's shown list, in its
// order: on desktop a table of user rows (eye, pencil, trash) or a grid of employee cards, on
// phones and tablets a list of rows (number, name, chevron; a tap opens the profile) or a grid of
// cards. The toggle flips the users controller's table-view flag, which the user and set-salary
// lists share. The views are models over the shown list (no widget per user out of sight) and
// follow every change; an empty list shows the header alone. The page starts no load.
class VLEmployeesManagementScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLEmployeesManagementScreen(QWidget *parent = nullptr);

    VLHeaderOptions *header() const { return m_header; }
    VLIconButton *toggleButton() const { return m_toggle; }
    // The view shown now (table rows, grid or list), or null while the list is empty.
    VLVirtualItemView *view() const;

private:
    void rebuildView();
    void rebuildHeader();
    void updateEmpty();

    QPointer<VLUsersController> m_users;
    VLShownListModel<VLUserModel> *m_model;
    QWidget *m_column;
    VLHeaderOptions *m_header = nullptr;
    VLIconButton *m_toggle = nullptr;
    QWidget *m_body = nullptr;
    VLVirtualItemView *m_view = nullptr;
};
