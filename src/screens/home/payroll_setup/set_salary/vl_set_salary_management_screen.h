#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class VLHeaderOptions;
class VLIconButton;
class VLUsersController;
class VLUserModel;
template<typename R>
class VLShownListModel;

// The entry page of payroll set-up: every user of the users controller's shown list, as a table
// (desktop, table view on), a grid of cards, or a one-column list of rows (phones and tablets,
// table view on). The view toggle switches the flag the user and employee lists share. Rows and
// cards act by the uuid they were built for: the eye opens the user profile, a card or a row the
// set-salary profile, the pencil and "Edit Salary" the edit hub (edit flag), the trash deletes
// the user (delete flag, then the controller's confirmation).
class VLSetSalaryManagementScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLSetSalaryManagementScreen(QWidget *parent = nullptr);

    VLHeaderOptions *header() const { return m_header; }
    VLIconButton *viewToggle() const { return m_toggle; }
    // The list as it stands now: "vlSetSalaryTable", "vlSetSalaryGrid" or "vlSetSalaryRows";
    // hidden while the shown list is empty.
    QWidget *body() const { return m_body; }

private:
    void rebuild();
    QWidget *buildTable();
    QWidget *buildGrid(bool rows);
    QList<QWidget *> rowButtons(const QString &uuid);

    QPointer<VLUsersController> m_users;
    VLShownListModel<VLUserModel> *m_model;
    QVBoxLayout *m_column;
    VLHeaderOptions *m_header = nullptr;
    VLIconButton *m_toggle = nullptr;
    QPointer<QWidget> m_body;
};
