/*
 * Lets a person choose an employee and fills four boxes from that employee's record. The choice is
 * kept as a uuid and not as a record: showChosen() looks it up again in the controller's shown
 * list whenever the choice or that list changes, so the boxes follow the stored data. Without a
 * controller the drop-down gets no source model and the boxes show that nobody is chosen.
 */
#include "screens/home/payroll_setup/set_salary/widgets/vl_set_salary_search_view.h"

#include "controllers/users/vl_users_controller.h"
#include "repositories/others/vl_format_uuid.h"
#include "screens/home/employees/vl_employee_screens.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/shared/vl_form_margins.h"
#include "screens/shared/vl_shown_list_model.h"
#include "widgets/buttons/vl_header_options.h"
#include "widgets/cards/vl_card_clipboard_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

// Title and name are read as Latin-1, so the literals passed in must keep to it. The dash stands
// until showChosen() sets a value.
VLCardClipboardWidget *box(const char *title, const char *name, QWidget *parent)
{
    auto *widget = new VLCardClipboardWidget(QString::fromLatin1(title), QStringLiteral("-"), parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

VLSetSalarySearchView::VLSetSalarySearchView(bool showBack, QWidget *parent)
    : QWidget(parent)
    , m_users(VLSetSalaryScreens::controller())
{
    setObjectName(QStringLiteral("vlSetSalarySearch"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kVLFormMargins);
    column->setSpacing(20);
    m_header = new VLHeaderOptions(QStringLiteral("Search Employee"), {}, 25, showBack, this);
    column->addWidget(m_header);

    m_choice = new VLDropDownWidget({}, QStringLiteral("Choose EMployee"), QVariant(),
                                    [this](const QVariant &uuid) {
                                        // Stored first, because showChosen() reads it. An invalid
                                        // QVariant becomes an empty string, which counts as no
                                        // choice.
                                        m_chosen = uuid.toString();
                                        showChosen();
                                    },
                                    this);
    m_choice->setObjectName(QStringLiteral("vlSetSalarySearchChoice"));
    column->addWidget(m_choice);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(20);
    m_employeeId = box("Employee ID", "vlSetSalarySearchEmployeeId", this);
    m_type = box("Payroll Type", "vlSetSalarySearchPayrollType", this);
    m_salary = box("Salary", "vlSetSalarySearchSalary", this);
    m_netSalary = box("Net Salary", "vlSetSalarySearchNetSalary", this);
    grid->addWidget(m_employeeId, 0, 0);
    grid->addWidget(m_type, 0, 1);
    grid->addWidget(m_salary, 1, 0);
    grid->addWidget(m_netSalary, 1, 1);
    // Equal stretch factors, so neither column is given more of the spare width than the other.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch(1);

    // The drop-down reads the shown list where the controller keeps it and finds the chosen
    // employee again after each change; the boxes follow the chosen employee's record.
    if (m_users) {
        // The uuid role makes the value handed to the callback above a uuid, which is what
        // findShown() is asked for.
        m_choice->setSourceModel(VLEmployeeScreens::newPickerModel(m_users, m_choice), VLRecordListModel::UuidRole);
        // With `this` as context the connection ends with the view, so the lambda is not called on
        // a destroyed one.
        connect(m_users, &VLListControllerBase::shownChanged, this, [this] { showChosen(); });
    }
    // Called once directly, so the boxes are also filled when there is no controller to signal a
    // change.
    showChosen();
}

void VLSetSalarySearchView::showChosen()
{
    // An employee who is not found in the shown list empties the boxes, but m_chosen is not
    // cleared here, so the same employee appears again after a later change brings the record
    // back.
    const std::optional<VLUserModel> user =
        m_users && !m_chosen.isEmpty() ? m_users->findShown(m_chosen) : std::nullopt;
    const std::optional<EmployeeSalary> first = user ? VLSetSalaryScreens::firstSalary(*user) : std::nullopt;
    const QString dash = QStringLiteral("-");
    m_employeeId->setValue(VLFormatUUID::formatEmployeeUUID(user ? std::optional<QString>(user->uuid) : std::nullopt));
    // Two things can be missing, the salary item itself or the field in it, and either gives the
    // dash. `first` is tested before it is dereferenced.
    m_type->setValue(first && first->type ? *first->type : dash);
    const QString salary = first && first->salary ? *first->salary : dash;
    m_salary->setValue(salary);
    m_netSalary->setValue(salary);
}
