/*
 * Describes the CRM permissions as constant rows and derives the module class and one class per
 * group from them. Groups with equal flags, such as "pipeline" and "source", are still distinct
 * types, because the class depends on the row's index. Reordering rows keeps the aliases right, as
 * they go by key, but changes which group `group<0>()` returns.
 */
#pragma once

#include "models/roles/vl_permission_module_model.h"

// The CRM module: leads, pipelines, lead stages, sources, labels, deals, tasks, stages, form
// builders and form responses. Stored and switched only; no action is guarded by it.
// The lead-stage group is stored under the key "lean".
inline constexpr VLPermissionGroupDescription kVLCRMPermissionGroups[] = {
    {"lead", "Lead", {"view", "edit", "move", "delete", "manage", "create"}},
    {"pipeline", "Pipeline", {"edit", "delete", "manage", "create"}},
    {"lean", "Lead stage", {"edit", "delete", "manage", "create"}},
    {"source", "Source", {"edit", "delete", "manage", "create"}},
    {"label", "Label", {"edit", "delete", "manage", "create"}},
    {"deal", "Deal", {"view", "edit", "move", "delete", "manage", "create"}},
    {"task", "Task", {"edit", "delete", "view", "create"}},
    {"stage", "Stage", {"edit", "delete", "manage", "create"}},
    {"builder", "Form builder", {"edit", "delete", "manage", "create"}},
    {"response", "Form response", {"view"}},
};

// Position 0 makes toJson write "description" before "lead". The key "crm" starts the paths in
// failure messages when fromJson is called without `where`.
inline constexpr VLPermissionModuleDescription kVLCRMPermissionModule{
    "crm", "Assign CRM related Permission to Roles", kVLCRMPermissionGroups, 0};

// Lead and deal have 6 flags each, response 1 and the other seven groups 4 each: 12 + 1 + 28 = 41.
static_assert(kVLCRMPermissionModule.groupCount() == 10 && kVLCRMPermissionModule.flagCount() == 41);

using VLRoleCRMModuleModel = VLPermissionModuleModel<kVLCRMPermissionModule>;

using VLLeadCRMModuleModel = VLRoleCRMModuleModel::GroupOf<"lead">;
using VLPipelineCRMModuleModel = VLRoleCRMModuleModel::GroupOf<"pipeline">;
using VLLeanStageCRMModuleModel = VLRoleCRMModuleModel::GroupOf<"lean">;
using VLSourceCRMModuleModel = VLRoleCRMModuleModel::GroupOf<"source">;
using VLLabelCRMModuleModel = VLRoleCRMModuleModel::GroupOf<"label">;
using VLDealCRMModuleModel = VLRoleCRMModuleModel::GroupOf<"deal">;
using VLTaskCRMModuleModel = VLRoleCRMModuleModel::GroupOf<"task">;
using VLStageCRMModuleModel = VLRoleCRMModuleModel::GroupOf<"stage">;
using VLFormBuilderCRMModuleModel = VLRoleCRMModuleModel::GroupOf<"builder">;
using VLFormResponseCRMModuleModel = VLRoleCRMModuleModel::GroupOf<"response">;

// Needs one matching explicit instantiation in a source file.
extern template class VLPermissionModuleModel<kVLCRMPermissionModule>;
