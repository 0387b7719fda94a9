#include "screens/home/roles/vl_edit_add_role_management_screen.h"

#include "navigation/vl_navigator.h"
#include "screens/home/roles/widgets/vl_role_editor_form.h"
#include "screens/shared/vl_page_column.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

namespace {

VLRoleEditorForm *makeForm()
{
    // Read while the page is built: it is the current page then.
    const VLNavigator &nav = VLNavigator::instance();
    if (nav.parameter(QStringLiteral("type")).value_or(QString()) != QLatin1String("edited"))
        return new VLRoleEditorForm(VLRoleEditorForm::Host::Page, VLRoleEditorForm::Mode::Create, std::nullopt);
    // "edited" without a role to load is a role that cannot be loaded, not a new role.
    std::optional<QString> uuid = nav.parameter(QStringLiteral("role_uuid"));
    if (uuid && uuid->isEmpty())
        uuid.reset();
    return new VLRoleEditorForm(VLRoleEditorForm::Host::Page, VLRoleEditorForm::Mode::Edit, uuid);
}

} // namespace

VLEditAddRoleManagementScreen::VLEditAddRoleManagementScreen(QWidget *parent)
    : QWidget(parent)
    , m_form(makeForm())
{
    setObjectName(QStringLiteral("VLEditAddRoleManagementScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(m_form), 3, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementRole));
}
