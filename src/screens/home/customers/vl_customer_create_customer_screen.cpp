/*
 * Builds the page for creating or editing a customer: the form is made from the navigation
 * parameters, then wrapped in a page column and the scaffold.
 */
#include "screens/home/customers/vl_customer_create_customer_screen.h"

#include "navigation/vl_navigator.h"
#include "screens/home/customers/widgets/vl_customer_form.h"
#include "screens/shared/vl_page_column.h"
#include "widgets/scaffold/vl_scaffold_widget.h"

#include <QVBoxLayout>

namespace {

VLCustomerForm *makeForm()
{
    // Read while the page is built: it is the current page then.
    const VLNavigator &nav = VLNavigator::instance();
    // Only the exact value "edited" means editing; a missing parameter or another value creates a
    // new customer. The uuid is then not passed on, even if the page has one.
    const bool editing = nav.parameter(QStringLiteral("type")).value_or(QString()) == QLatin1String("edited");
    return new VLCustomerForm(VLCustomerForm::Host::Page, editing,
                              editing ? nav.parameter(QStringLiteral("customer_uuid")) : std::nullopt);
}

} // namespace

// The form is made in the initialiser list, so the parameters are read during construction.
VLCustomerCreateNewCustomer::VLCustomerCreateNewCustomer(QWidget *parent)
    : QWidget(parent)
    , m_form(makeForm())
{
    setObjectName(QStringLiteral("VLCustomerCreateNewCustomer"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new VLScaffoldWidget(new VLPageColumn(m_form), 4, PrimaryMenuOption::userManagement,
                                          SecundaryMenuOption::userManagementCustomer));
}
