#pragma once

#include <QWidget>

class VLPayrollItemsView;
struct VLPayrollKind;

// A payroll kind's item list as a page (phones and tablets), route
// "/payroll/setsalary_management/profile/<kind>", parameter "user_uuid". Every reload after a save
// uses the id the page was opened with.
class VLPayrollItemsScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLPayrollItemsScreen(const VLPayrollKind *kind, QWidget *parent = nullptr);

    // Null when the page was opened without a user.
    VLPayrollItemsView *items() const { return m_items; }

private:
    VLPayrollItemsView *m_items = nullptr;
};
