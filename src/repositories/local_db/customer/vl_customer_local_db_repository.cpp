/*
 * Ties the generic box list to the box "customers", with VLCustomerModel's own JSON conversions as
 * encoder and decoder.
 */
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"

VLCustomerLocalDBRepository::VLCustomerLocalDBRepository()
    : VLBoxListRepository(QStringLiteral("customers"),
                          [](const VLCustomerModel &customer) { return customer.toJson(); },
                          &VLCustomerModel::fromJson)
{
}
