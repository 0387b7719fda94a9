#pragma once

#include <QWidget>

class VLDescriptorEditor;
struct VLPayrollKind;

// A payroll kind's item editor as a page (phones and tablets), route
// "/payroll/setsalary_management/profile/<kind>/edit". With "create" = "true" it makes a new item
// (its id taken now); otherwise it edits a copy of the item given as JSON text in the parameter
// named like the kind's list ("allowance", "loan", ...). A page given neither (the item missing,
// "false", or text that is no item of the kind) leaves at once with the shared "could not be
// loaded" message. "Create" or "Save" closes the page with the item's JSON text.
class VLPayrollItemEditScreen : public QWidget {
    Q_OBJECT
public:
    explicit VLPayrollItemEditScreen(const VLPayrollKind *kind, QWidget *parent = nullptr);

    // Null when the page had nothing to edit.
    VLDescriptorEditor *editor() const { return m_editor; }

private:
    VLDescriptorEditor *m_editor = nullptr;
};
