/*
 * Wraps one HR section in the shared dialog frame, whose content is either the section's editor
 * or, when none can be made, the load-failed view.
 */
#include "screens/home/employees/edit_employees_dialogs/edit_emp_dialogs_options/vl_emp_section_dialog.h"

#include "screens/home/employees/vl_emp_sections.h"
#include "screens/home/employees/widgets/vl_emp_section_editors.h"
#include "screens/shared/vl_record_load_view.h"

namespace {

QWidget *makeContent(const VLEmpSection &section, const nlohmann::ordered_json &stored,
                     const std::optional<QString> &userUuid)
{
    // A null editor means the stored part could not be opened; the failure view replaces it, so
    // the frame still gets a content widget.
    if (QWidget *editor = VLEmpSectionEditors::create(section, stored, userUuid, false))
        return editor;
    auto *failed = new VLRecordLoadView(QStringLiteral("/employees_management"));
    failed->showLoadFailed();
    return failed;
}

} // namespace

VLEmpSectionDialog::VLEmpSectionDialog(const VLEmpSection &section, const nlohmann::ordered_json &stored,
                                       std::optional<QString> userUuid, QWidget *parent)
    : VLEmpEditBody(makeContent(section, stored, userUuid), parent)
{
    setObjectName(section.dialogClass);
}
