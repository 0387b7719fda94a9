#pragma once

#include "models/roles/vl_permission_module_model.h"

// The staff module: general permissions over users, roles, clients, products, constants, company
// settings, language and permissions. Its user group is the one group whose flags guard actions
// (view, create, edit and delete, read by the permission rule for user actions); its flags read
// as false when absent or null.
inline constexpr VLPermissionGroupDescription kVLStaffPermissionGroups[] = {
    {"user", "User", {"manage", "create", "edit", "view", "delete"}, true},
    {"role", "Role", {"manage", "create", "edit", "delete"}},
    {"client", "Client", {"manage", "create", "edit", "delete"}},
    {"product", "Product & Service", {"manage", "create", "edit", "delete"}},
    {"unit", "Constant Unit", {"manage", "create", "edit", "delete"}},
    {"tax", "Constant Tax", {"manage", "create", "edit", "delete"}},
    {"category", "Constant Category", {"manage", "create", "edit", "delete"}},
    {"settings", "Company Settings", {"manage"}},
    {"language", "Language", {}},
    {"permission", "Permission", {"manage", "create", "edit", "delete"}},
};

inline constexpr VLPermissionModuleDescription kVLStaffPermissionModule{
    "staff", "Assign General Permission to Roles", kVLStaffPermissionGroups, 0};

static_assert(kVLStaffPermissionModule.groupCount() == 10 && kVLStaffPermissionModule.flagCount() == 34);

using VLStaffModuleModel = VLPermissionModuleModel<kVLStaffPermissionModule>;

using VLUserStaffModuleModel = VLStaffModuleModel::GroupOf<"user">;
using VLRoleStaffModuleModel = VLStaffModuleModel::GroupOf<"role">;
using VLClientStaffModuleModel = VLStaffModuleModel::GroupOf<"client">;
using VLProductAndServiceStaffModuleModel = VLStaffModuleModel::GroupOf<"product">;
using VLConstantUnitStaffModuleModel = VLStaffModuleModel::GroupOf<"unit">;
using VLConstantTaxStaffModuleModel = VLStaffModuleModel::GroupOf<"tax">;
using VLConstantCategoryStaffModuleModel = VLStaffModuleModel::GroupOf<"category">;
using VLCompanySettingsStaffModuleModel = VLStaffModuleModel::GroupOf<"settings">;
using VLLanguageStaffModuleModel = VLStaffModuleModel::GroupOf<"language">;
using VLPermissionStaffModuleModel = VLStaffModuleModel::GroupOf<"permission">;

extern template class VLPermissionModuleModel<kVLStaffPermissionModule>;
