#pragma once

#include "models/roles/vl_role_model.h"
#include "repositories/api/hasura/vl_server_delete.h"
#include "repositories/api/hasura/vl_server_list.h"
#include "repositories/api/hasura/vl_server_record.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The five operations on the server table `role`. None of them throws.
class VLIRoleHasuraRepositoryInterface {
public:
    virtual ~VLIRoleHasuraRepositoryInterface() = default;

    // The role, or none when no row has the uuid or the server failed.
    virtual QCoro::Task<VLServerRecord<VLRoleModel>> getRole(QString uuid) = 0;
    // The company's roles in the server's order, a row that does not decode reported by its uuid;
    // none when the server could not be asked or answered with an error.
    virtual QCoro::Task<VLServerListRead<VLRoleModel>> getAllRoles(QString companyUuid,
                                                                   VLKnownRecords<VLRoleModel> known = {}) = 0;
    // The inserted row, or none with why it is not there.
    virtual QCoro::Task<VLServerRecord<VLRoleModel>> addRole(VLRoleModel role) = 0;
    // Sent only when the edited stamp is later than the stored one; the updated row, or none when
    // skipped or when no row has the uuid (no failure), or with why it failed.
    virtual QCoro::Task<VLServerRecord<VLRoleModel>> editRole(VLRoleModel stored, VLRoleModel edited) = 0;
    // Deleted, Gone when no row had the uuid, else why not.
    virtual QCoro::Task<VLServerDelete> deleteRole(VLRoleModel role) = 0;
};
