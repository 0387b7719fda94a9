/*
 * Keeps one connection for the whole process, made when it is first asked for, and tells whether
 * it exists without making it.
 */
#include "repositories/api/hasura/vl_hasura_repository.h"

#include "repositories/api/hasura/vl_hasura_connection.h"

#include <memory>

namespace {
std::unique_ptr<VLHasuraConnection> &holder()
{
    static std::unique_ptr<VLHasuraConnection> connection;
    return connection;
}
} // namespace

VLHasuraConnection &VLHasuraRepository::hasuraConnect()
{
    if (!holder())
        holder() = std::make_unique<VLHasuraConnection>();
    return *holder();
}

bool VLHasuraRepository::hasConnection()
{
    return holder() != nullptr;
}
