/*
 * Binds the role operations to a connection handed in at construction. Each is a coroutine whose
 * result arrives when it is awaited.
 */
#pragma once

#include "repositories/api/hasura/role/vl_role_hasura_repository_interface.h"

class VLHasuraConnection;

// The server table `role` over the shared GraphQL connection (not owned).
class VLRoleHasuraRepository final : public VLIRoleHasuraRepositoryInterface {
public:
    explicit VLRoleHasuraRepository(VLHasuraConnection &connection);

    QCoro::Task<VLServerRecord<VLRoleModel>> getRole(QString uuid) override;
    QCoro::Task<VLServerListRead<VLRoleModel>> getAllRoles(QString companyUuid, VLKnownRecords<VLRoleModel> known = {}) override;
    QCoro::Task<VLServerRecord<VLRoleModel>> addRole(VLRoleModel role) override;
    QCoro::Task<VLServerRecord<VLRoleModel>> editRole(VLRoleModel stored, VLRoleModel edited) override;
    QCoro::Task<VLServerDelete> deleteRole(VLRoleModel role) override;

private:
    // Held by reference, so the connection has to outlive this repository and the calls still
    // running on it.
    VLHasuraConnection &m_connection;
};
