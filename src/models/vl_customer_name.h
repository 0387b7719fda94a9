#pragma once

#include "models/vl_customer_model.h"

#include <QString>

// How every screen and message names a customer: a company by its company name (empty when it
// has none), anyone else by first name, one blank and last name (absent parts count as empty).
inline QString getCustomerName(const VLCustomerModel &customer)
{
    if (customer.customer_type == QLatin1String("Company"))
        return customer.company_name.value_or(QString());
    return customer.personal_first_name.value_or(QString()) + QLatin1Char(' ')
           + customer.personal_last_name.value_or(QString());
}
