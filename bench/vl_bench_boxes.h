#pragma once

// The boxes of an offline company that has worked before: the server's lists, stored, as the
// stand-in server (vl_bench_servers.h) hands them over.

#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "vl_bench_records.h"

#include <vector>

namespace vlbench {

inline void fillBoxes(int customers, int users)
{
    std::vector<VLLocalChange<VLCustomerModel>> customerRows;
    customerRows.reserve(std::size_t(customers));
    for (int i = 0; i < customers; ++i) {
        VLCustomerModel customer = sampleCustomer(i);
        customer.image.reset();
        customerRows.push_back(VLLocalChange<VLCustomerModel>::put(std::move(customer)));
    }
    VLCustomerLocalDBRepository().apply(customerRows);
    std::vector<VLLocalChange<VLUserModel>> userRows;
    userRows.reserve(std::size_t(users));
    for (int i = 0; i < users; ++i) {
        VLUserModel user = sampleUser(i);
        user.image.reset();
        userRows.push_back(VLLocalChange<VLUserModel>::put(std::move(user)));
    }
    VLUserLocalDBRepository().apply(userRows);
}

} // namespace vlbench
