/*
 * Builds the page around a single item editor. The constructor reads the create flag from the
 * navigator, itemToEdit() turns the flag and the item parameter into one JSON object, and the
 * editor made from that object goes through a page column into the scaffold. When there is no
 * usable item, the same frame is still built around an empty widget and the page is told to leave.
 */
#include "screens/home/payroll_setup/set_salary/internal_edits_modules/vl_payroll_item_edit_screen.h"

#include "models/vl_model_error.h"
#include "models/vl_payroll_items.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_logging.h"
#include "screens/home/payroll_setup/set_salary/vl_payroll_kinds.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/shared/vl_descriptor_editor.h"
#include "screens/shared/vl_page_column.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

using Json = nlohmann::ordered_json;

namespace {

// The item the page edits: a new one, or the one of its parameter; none when there is neither.
std::optional<Json> itemToEdit(const VLPayrollKind *kind, bool create)
{
    // The create flag wins: an item parameter sent along with it is not looked at.
    if (create)
        return VLPayrollItems::blank(kind->key, VLPayrollItems::newId());
    // A missing parameter is replaced by the shared no-item text, so both go through the same
    // parsing and need no check of their own.
    const QString text = VLNavigator::instance().parameter(kind->key).value_or(VLSetSalaryScreens::noItem());
    const std::optional<Json> map = VLDescriptorEditor::objectOf(text);
    if (!map)
        return std::nullopt;
    // Text that parses as an object can still be refused as an item of this kind. Catching the
    // model error here turns it into "nothing to edit"; otherwise it would escape from the page's
    // constructor.
    try {
        return VLPayrollItems::normalised(kind->key, *map);
    } catch (const VLModelError &e) {
        qCWarning(lcUi).noquote() << "payroll item not read:" << e.what();
        return std::nullopt;
    }
}

} // namespace

VLPayrollItemEditScreen::VLPayrollItemEditScreen(const VLPayrollKind *kind, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(kind->editPageClass);
    // Read while the page is built: it is the current page then.
    const bool create = VLNavigator::instance().parameter(VLSetSalaryScreens::createParameter())
        == QLatin1String("true");
    QWidget *body = new QWidget;
    // m_editor is set on this branch only, so editor() stays null on a page that is leaving.
    if (const std::optional<Json> item = itemToEdit(kind, create))
        body = m_editor = new VLDescriptorEditor(kind->editorOptions(create, true), *item);
    else
        VLSetSalaryScreens::leaveUnloadable(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(body), 4, PrimaryMenuOption::employees,
                                          SecundaryMenuOption::payRoll, TertiaryMenuOption::setSalary));
}
