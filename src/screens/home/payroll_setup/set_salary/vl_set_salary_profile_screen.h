#pragma once

#include "models/vl_user_model.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class VLEditableFieldWidget;
class VLHeaderOptions;
class VLRecordLoadView;

// One employee's salary figures, a page on every form (route "/payroll/setsalary_management/profile",
// parameter "user_uuid"): the picture, the name, the display number, and "Name", "Payroll Type",
// "Salary" and "Net Salary" from the first salary item ("Net Salary" repeats the salary). The user
// is loaded once, when the page opens. The pencil opens the edit hub (edit flag); the trash closes
// the page and deletes the user through the users controller (its flag and confirmation).
class VLSetSalaryProfileScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLSetSalaryProfileScreen(QWidget *parent = nullptr);

    VLRecordLoadView *loadView() const { return m_load; }
    VLHeaderOptions *header() const { return m_header; }
    QList<VLEditableFieldWidget *> values() const { return m_values; }

private:
    QCoro::Task<> load(QString uuid);
    void showUser();
    void remove();

    VLRecordLoadView *m_load;
    std::optional<VLUserModel> m_user;
    VLHeaderOptions *m_header = nullptr;
    QList<VLEditableFieldWidget *> m_values;
};
