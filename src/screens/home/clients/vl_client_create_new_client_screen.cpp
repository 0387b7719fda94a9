#include "screens/home/clients/vl_client_create_new_client_screen.h"

#include "navigation/vl_navigator.h"
#include "screens/home/clients/widgets/vl_client_editor_form.h"
#include "screens/shared/vl_page_column.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

namespace {

VLClientEditorForm *makeForm()
{
    // Read while the page is built: it is the current page then.
    const VLNavigator &nav = VLNavigator::instance();
    using Form = VLClientEditorForm;
    if (nav.parameter(QStringLiteral("type")).value_or(QString()) != QLatin1String("edited"))
        return new Form(Form::Host::Page, Form::Mode::Create, std::nullopt);
    // "edited" without a client to load is a client that cannot be loaded, not a new client.
    return new Form(Form::Host::Page, Form::Mode::Edit, nav.parameter(QStringLiteral("client_uuid")));
}

} // namespace

VLClientCreateNewClientScreen::VLClientCreateNewClientScreen(QWidget *parent)
    : QWidget(parent)
    , m_form(makeForm())
{
    setObjectName(QStringLiteral("VLClientCreateNewClientScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(m_form), 4, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementClient));
}
