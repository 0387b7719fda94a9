#pragma once

// The boxes of an offline company that has worked before: the server's lists, stored, as the
// stand-in server (vl_bench_servers.h) hands them over.

#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "vl_bench_records.h"

#include <vector>

namespace vlbench {

// `count` records of `sample` stored in the box of `Repository`, without their pictures.
template<typename Repository, typename Sample>
void fillBox(int count, Sample sample)
{
    using Record = decltype(sample(0));
    std::vector<VLLocalChange<Record>> rows;
    rows.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Record record = sample(i);
        record.image.reset();
        rows.push_back(VLLocalChange<Record>::put(std::move(record)));
    }
    Repository().apply(rows);
}

inline void fillBoxes(int customers, int users)
{
    fillBox<VLCustomerLocalDBRepository>(customers, sampleCustomer);
    fillBox<VLUserLocalDBRepository>(users, sampleUser);
}

} // namespace vlbench
