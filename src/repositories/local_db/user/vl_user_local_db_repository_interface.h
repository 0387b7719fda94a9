#pragma once

#include "models/vl_user_model.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"

// The box "users": key = the user's uuid, value = the local form of VLUserModel (the server row's
// keys with the password enciphered, plus "image_64"), with the pending marks of this device
// beside it.
class VLUserLocalDBRepositoryInterface : public VLLocalListRepositoryInterface<VLUserModel> {
};
