#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class VLCardClipboardWidget;
class VLDropDownWidget;
class VLHeaderOptions;
class VLUsersController;

// The set-salary search, the same widget in the desktop dialog and on the phone/tablet page: a
// drop-down of the users controller's shown users (names as stored) and four boxes whose values
// can be copied: the chosen employee's display number, and the payroll type and salary of its
// first salary item ("Net Salary" repeats the salary: no net amount is computed). A box shows "-"
// when there is no choice, no salary item or no value. The choice is kept by uuid, so the
// drop-down and the boxes follow the shown list as it changes.
class VLSetSalarySearchView : public QWidget {
    Q_OBJECT
public:
    VLSetSalarySearchView(bool showBack, QWidget *parent = nullptr);

    VLHeaderOptions *header() const { return m_header; }
    VLDropDownWidget *choice() const { return m_choice; }
    VLCardClipboardWidget *employeeId() const { return m_employeeId; }
    VLCardClipboardWidget *payrollType() const { return m_type; }
    VLCardClipboardWidget *salary() const { return m_salary; }
    VLCardClipboardWidget *netSalary() const { return m_netSalary; }
    QString chosenUuid() const { return m_chosen; }

private:
    void showChosen();

    QPointer<VLUsersController> m_users;
    QString m_chosen;
    VLHeaderOptions *m_header;
    VLDropDownWidget *m_choice;
    VLCardClipboardWidget *m_employeeId;
    VLCardClipboardWidget *m_type;
    VLCardClipboardWidget *m_salary;
    VLCardClipboardWidget *m_netSalary;
};
