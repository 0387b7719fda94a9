#pragma once

#include "models/roles/vl_role_model.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"

// The box "roles": key = the role's uuid, value = VLRoleModel::toJson (the server row's six keys),
// with the pending marks of this device beside it.
class VLRoleLocalDBRepositoryInterface : public VLLocalListRepositoryInterface<VLRoleModel> {
};
