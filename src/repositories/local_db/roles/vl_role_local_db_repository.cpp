/*
 * Ties the generic box list to the box "roles", converting records through VLRoleModel's JSON
 * form.
 */
#include "repositories/local_db/roles/vl_role_local_db_repository.h"

VLRoleLocalDBRepository::VLRoleLocalDBRepository()
    : VLBoxListRepository(QStringLiteral("roles"), [](const VLRoleModel &role) { return role.toJson(); },
                          &VLRoleModel::fromJson)
{
}
