#pragma once

#include "models/vl_client_model.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"

// The box "clients": key = the client's uuid, value = the local form of VLClientModel (the server
// row's eleven keys with the password enciphered, plus "image_64"; picked picture bytes are never
// stored), with the pending marks of this device beside it.
class VLClientLocalDBRepositoryInterface : public VLLocalListRepositoryInterface<VLClientModel> {
};
