#pragma once

#include "controllers/sync/vl_list_controller.h"
#include "models/roles/vl_role_model.h"

#include <memory>

class VLIRoleHasuraRepositoryInterface;
class VLRoleLocalDBRepositoryInterface;

// The company's roles for the whole interface: the server list, the box "roles" and the shown
// list `roles`, kept in step by the list engine. Found by type; one instance per sign-in.
class VLRolesController final : public VLListController<VLRoleModel> {
    Q_OBJECT

public:
    struct Parts {
        std::unique_ptr<VLIRoleHasuraRepositoryInterface> hasuraRepository;
        std::unique_ptr<VLRoleLocalDBRepositoryInterface> localRepository;
        std::unique_ptr<VLListContext> context;
    };

    // Over the shared connection, the box "roles" and the registered sign-in controller.
    explicit VLRolesController(QObject *parent = nullptr);
    explicit VLRolesController(Parts parts, QObject *parent = nullptr);
    ~VLRolesController() override;

    // The shown, server and local lists.
    const VLRecordList<VLRoleModel> &roles() const { return shown(); }
    const VLRecordList<VLRoleModel> &serveRoles() const { return serverList(); }
    const VLRecordList<VLRoleModel> &localRoles() const { return localList(); }

    // Refresh of the shown list (see VLListController::refresh).
    QCoro::Task<> attRoles() { return refresh(); }
    // The role for the details page and the editor; none when it cannot be found.
    QCoro::Task<std::optional<VLRoleModel>> getRole(QString uuid) { return getRecord(std::move(uuid)); }
    // Creates a role (stamped now).
    QCoro::Task<VLWriteOutcome> addRole(VLRoleModel role) { return addRecord(std::move(role)); }
    // Saves an edited role over the stored one with its uuid (the role edit operation).
    QCoro::Task<VLWriteOutcome> editCustomer(VLRoleModel role) { return editRecord(std::move(role)); }
    // Asks "Delete Role" and deletes on "Delete"; Cancelled otherwise. Users holding the role keep
    // its uuid and count as holding no role.
    QCoro::Task<VLWriteOutcome> deleteRole(VLRoleModel role);

    // Granted flags over all five modules, for the role tiles.
    static int getCurrentPermission(const VLRoleModel &role);

protected:
    QCoro::Task<VLServerListRead<VLRoleModel>> fetchServerList(QString companyUuid, VLKnownRecords<VLRoleModel> known) override;
    QCoro::Task<VLServerRecord<VLRoleModel>> fetchServerRecord(QString uuid) override;
    QCoro::Task<VLServerRecord<VLRoleModel>> insertOnServer(VLRoleModel record) override;
    QCoro::Task<VLServerRecord<VLRoleModel>> updateOnServer(VLRoleModel stored, VLRoleModel edited) override;
    QCoro::Task<VLServerDelete> deleteOnServer(VLRoleModel record) override;

private:
    std::unique_ptr<VLIRoleHasuraRepositoryInterface> m_hasura;
};
