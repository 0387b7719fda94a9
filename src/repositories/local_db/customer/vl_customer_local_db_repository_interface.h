#pragma once

#include "models/vl_customer_model.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"

// The box "customers": key = the customer's uuid, value = VLCustomerModel::toJson (the 24 server
// columns plus image_64), with the pending marks of this device beside it.
class VLCustomerLocalDBRepositoryInterface : public VLLocalListRepositoryInterface<VLCustomerModel> {
};
