/*
 * Shows the customer's name as an elided heading and recomputes it from the controller's record on
 * each customerChanged signal and each run of the theme callback.
 */
#include "screens/home/customers/widgets/vl_customer_full_name.h"

#include "controllers/customers/vl_new_customer_controller.h"
#include "theme/vl_text_style.h"
#include "widgets/kit/vl_kit_theme.h"

VLCustomerFullName::VLCustomerFullName(VLNewCustomerController *controller, QWidget *parent)
    : VLElidedLabel(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("vlCustomerFullName"));
    setAlignment(Qt::AlignCenter);
    connect(controller, &VLNewCustomerController::customerChanged, this, &VLCustomerFullName::refresh);
    VLKitTheme::follow(this, [this] {
        VLTextStyle::applyTo(this, VLTextStyle::mobileH1Bold(), VLKitTheme::palette().black);
        refresh();
    });
}

QString VLCustomerFullName::displayName(const VLCustomerModel &customer)
{
    if (customer.customer_type == QLatin1String("Person")) {
        // With no title, "Anna" and "Berg" give " Anna Berg" with a leading blank; a person
        // without any name gives two blanks, not an empty text.
        return customer.personal_title.value_or(QString()) + QLatin1Char(' ')
               + customer.personal_first_name.value_or(QString()) + QLatin1Char(' ')
               + customer.personal_last_name.value_or(QString());
    }
    return customer.company_name.value_or(QString());
}

void VLCustomerFullName::refresh()
{
    // The controller is held weakly, so once it is gone the last text stays.
    if (m_controller)
        setText(displayName(m_controller->customer()));
}
