/*
 * Declares the roles' local store, which adds only a constructor to what VLBoxListRepository does.
 */
#pragma once

#include "repositories/local_db/roles/vl_role_local_db_repository_interface.h"
#include "repositories/local_db/vl_box_list_repository.h"

class VLRoleLocalDBRepository final : public VLBoxListRepository<VLRoleModel, VLRoleLocalDBRepositoryInterface> {
public:
    VLRoleLocalDBRepository();
};
