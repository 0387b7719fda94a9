/*
 * Declares the users' local store; its behaviour is VLBoxListRepository's, set up by the
 * constructor.
 */
#pragma once

#include "repositories/local_db/user/vl_user_local_db_repository_interface.h"
#include "repositories/local_db/vl_box_list_repository.h"

class VLUserLocalDBRepository final : public VLBoxListRepository<VLUserModel, VLUserLocalDBRepositoryInterface> {
public:
    VLUserLocalDBRepository();
};
