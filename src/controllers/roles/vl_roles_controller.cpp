/*
 * Binds the generic list engine to roles. The local repository and the list context go to the base
 * class, the server repository stays here, and the fetch, insert, update and delete overrides pass
 * their arguments straight on to it. Deleting from the interface goes through a confirmation
 * first, whereas deleteOnServer asks nothing.
 */
#include "controllers/roles/vl_roles_controller.h"

#include "repositories/api/hasura/role/vl_role_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/local_db/roles/vl_role_local_db_repository.h"

namespace {

VLRolesController::Parts realRolesParts()
{
    VLRolesController::Parts parts;
    parts.hasuraRepository = std::make_unique<VLRoleHasuraRepository>(VLHasuraRepository::hasuraConnect());
    parts.localRepository = std::make_unique<VLRoleLocalDBRepository>();
    parts.context = VLListContext::fromAuthController();
    return parts;
}

} // namespace

VLRolesController::VLRolesController(QObject *parent)
    : VLRolesController(realRolesParts(), parent)
{
}

// The base is initialised before m_hasura, and its moves empty only the local repository and the
// context, so hasuraRepository is still whole when m_hasura takes it.
VLRolesController::VLRolesController(Parts parts, QObject *parent)
    : VLListController(std::move(parts.localRepository), std::move(parts.context), parent)
    , m_hasura(std::move(parts.hasuraRepository))
{
}

// Defined here because the header only forward-declares the repository interfaces, and destroying
// a unique_ptr needs the complete type.
VLRolesController::~VLRolesController() = default;

QCoro::Task<VLWriteOutcome> VLRolesController::deleteRole(VLRoleModel role)
{
    return confirmRemove(QStringLiteral("Delete Role"),
                         QStringLiteral("Are you sure you want to delete the role @name? Users with this role will "
                                        "have default permissions until they are relocated."),
                         role.name, role.uuid);
}

int VLRolesController::getCurrentPermission(const VLRoleModel &role)
{
    return int(role.grantedFlagCount());
}

QCoro::Task<VLServerListRead<VLRoleModel>> VLRolesController::fetchServerList(QString companyUuid, VLKnownRecords<VLRoleModel> known)
{
    return m_hasura->getAllRoles(std::move(companyUuid), std::move(known));
}

QCoro::Task<VLServerRecord<VLRoleModel>> VLRolesController::fetchServerRecord(QString uuid)
{
    return m_hasura->getRole(std::move(uuid));
}

QCoro::Task<VLServerRecord<VLRoleModel>> VLRolesController::insertOnServer(VLRoleModel record)
{
    return m_hasura->addRole(std::move(record));
}

QCoro::Task<VLServerRecord<VLRoleModel>> VLRolesController::updateOnServer(VLRoleModel stored, VLRoleModel edited)
{
    // Both arguments have the same type, so swapping them would still compile: the stored role
    // goes first, the edited one second.
    return m_hasura->editRole(std::move(stored), std::move(edited));
}

QCoro::Task<VLServerDelete> VLRolesController::deleteOnServer(VLRoleModel record)
{
    return m_hasura->deleteRole(std::move(record));
}
