#pragma once

#include "models/roles/vl_role_account_model.h"
#include "models/roles/vl_role_crm_model.h"
#include "models/roles/vl_role_hrm_model.h"
#include "models/roles/vl_role_project_model.h"
#include "models/roles/vl_role_staff_model.h"
#include "models/vl_timestamp.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <optional>

// A role: a named set of permission flags a company gives to its user accounts. One JSON form
// serves as the server row, the mutation variables and the value of the local box "roles"; the
// permission map travels inside it as compact JSON text.
class VLRoleModel {
public:
    QString uuid;
    QString company_uuid;
    QString name;
    VLTimestamp created_in;
    VLTimestamp synchronized_in;
    // An absent module means the role carries none of its flags.
    std::optional<VLStaffModuleModel> staff;
    std::optional<VLRoleCRMModuleModel> crm;
    std::optional<VLRoleProjectModuleModel> project;
    std::optional<VLRoleHRMModuleModel> hrm;
    std::optional<VLRoleAccountModuleModel> account;

    // The five module descriptions in permission-map order: staff, crm, project, hrm, account.
    static constexpr std::array<const VLPermissionModuleDescription *, 5> kModules = {
        &kVLStaffPermissionModule, &kVLCRMPermissionModule, &kVLProjectPermissionModule,
        &kVLHRMPermissionModule, &kVLAccountPermissionModule};

    // Reads a server row, a mutation result or a local box value. Throws VLModelError when a
    // required member is missing, null or of the wrong kind, when `permission_map` is not text
    // holding a JSON object, or when a stamp is not an ISO-8601 date-time. Unknown members are
    // ignored.
    static VLRoleModel fromJson(const nlohmann::ordered_json &map);

    // uuid, company_uuid, name, created_in, synchronized_in, permission_map (compact JSON text).
    nlohmann::ordered_json toJson() const;

    // staff, crm, project, hrm, account: each module's object, or null when absent.
    nlohmann::ordered_json toPermissionMap() const;

    // Gives the role all five modules with the values of a new role: module descriptions and
    // group titles of the tables, every flag false.
    void setNewRoleModules();

    // Number of true flags over all present modules.
    std::size_t grantedFlagCount() const;

    bool operator==(const VLRoleModel &) const = default;
};
