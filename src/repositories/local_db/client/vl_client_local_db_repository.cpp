/*
 * Binds the shared box list to "clients", handing it the model's conversions to and from JSON.
 */
#include "repositories/local_db/client/vl_client_local_db_repository.h"

VLClientLocalDBRepository::VLClientLocalDBRepository()
    : VLBoxListRepository(QStringLiteral("clients"), [](const VLClientModel &client) { return client.toJson(true); },
                          &VLClientModel::fromJson)
{
}
