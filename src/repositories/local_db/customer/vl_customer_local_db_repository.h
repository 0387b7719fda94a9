/*
 * Declares the customers' local store; reading, writing and pending marks all come from
 * VLBoxListRepository.
 */
#pragma once

#include "repositories/local_db/customer/vl_customer_local_db_repository_interface.h"
#include "repositories/local_db/vl_box_list_repository.h"

class VLCustomerLocalDBRepository final
    : public VLBoxListRepository<VLCustomerModel, VLCustomerLocalDBRepositoryInterface> {
public:
    VLCustomerLocalDBRepository();
};
