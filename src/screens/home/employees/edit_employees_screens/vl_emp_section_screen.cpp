/*
 * Builds the page form of an HR section editor. The frame goes up first around a load view; the
 * section's part is then parsed from the current page's parameter and turned into an editor. The
 * load view ends with that editor in a page column, or with the failure message and a call that
 * leaves for the employees list.
 */
#include "screens/home/employees/edit_employees_screens/vl_emp_section_screen.h"

#include "navigation/vl_navigator.h"
#include "platform/vl_logging.h"
#include "screens/home/employees/vl_emp_sections.h"
#include "screens/home/employees/widgets/vl_emp_section_editors.h"
#include "screens/shared/vl_page_column.h"
#include "screens/shared/vl_record_load_view.h"
#include "screens/shared/vl_unloadable_page.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

VLEmpSectionScreen::VLEmpSectionScreen(const VLEmpSection &section, QWidget *parent)
    : QWidget(parent)
    , m_load(new VLRecordLoadView(QStringLiteral("/employees_management")))
{
    setObjectName(section.pageClass);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(m_load, 4, PrimaryMenuOption::employees, SecundaryMenuOption::employeesHome));

    // Read while the page is built: it is the current page then.
    const VLNavigator &nav = VLNavigator::instance();
    const std::optional<nlohmann::ordered_json> stored =
        VLEmpSectionEditors::parse(section, nav.parameter(section.paramKey));
    QWidget *editor = stored ? VLEmpSectionEditors::create(section, *stored, nav.parameter(QStringLiteral("user_uuid")), true)
                             : nullptr;
    // Reached in two ways: the parameter did not parse, or it parsed and create() still returned
    // null.
    if (!editor) {
        qCWarning(lcUi).noquote() << section.route << "opened without a readable" << section.paramKey;
        m_load->showLoadFailed();
        VLUnloadablePage::leave(this, QStringLiteral("/employees_management"));
        return;
    }
    m_load->showContent(new VLPageColumn(editor));
}
