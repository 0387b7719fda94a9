#pragma once

#include <QWidget>

class VLSetSalaryHubView;

// The edit hub as a page (phones and tablets), route "/payroll/setsalary_management/profile/edit",
// parameters "type" (not read) and "user_uuid".
class VLSetSalaryEditScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLSetSalaryEditScreen(QWidget *parent = nullptr);

    // Null when the page was opened without a user.
    VLSetSalaryHubView *hub() const { return m_hub; }

private:
    VLSetSalaryHubView *m_hub = nullptr;
};
