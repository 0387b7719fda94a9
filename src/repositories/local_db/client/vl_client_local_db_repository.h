/*
 * Stores clients locally through the VLBoxListRepository template, which implements the interface;
 * this class adds just a constructor.
 */
#pragma once

#include "repositories/local_db/client/vl_client_local_db_repository_interface.h"
#include "repositories/local_db/vl_box_list_repository.h"

class VLClientLocalDBRepository final
    : public VLBoxListRepository<VLClientModel, VLClientLocalDBRepositoryInterface> {
public:
    VLClientLocalDBRepository();
};
