/*
 * Describes one permission module as compile-time data and derives its model type from that data.
 * Each row of the group table gives a JSON key, a title and the flag names; the module description
 * wraps the table, and the class template takes the description as its argument. The GroupOf
 * aliases look groups up by key, so renaming a key in the table means changing its alias too.
 */
#pragma once

#include "models/roles/vl_permission_module_model.h"

// The project module: dashboard, projects, milestones, chart, stages, timesheets, expenses,
// tasks, activities and bugs. Stored and switched only; no action is guarded by it.
inline constexpr VLPermissionGroupDescription kVLProjectPermissionGroups[] = {
    {"project_dashboard", "Project dashboard", {"show"}},
    {"project", "Project", {"view", "edit", "delete", "manage", "create"}},
    {"milestone", "Milestone", {"view", "edit", "delete", "create"}},
    {"grant_chart", "Grant Chart", {"view"}},
    {"project_stage", "Project Stage", {"edit", "delete", "manage", "create"}},
    {"timesheet", "Timesheet", {"view", "edit", "delete", "manage", "create"}},
    {"expense", "Expense", {"view", "edit", "delete", "manage", "create"}},
    {"project_task", "Project Task", {"view", "edit", "delete", "manage", "create"}},
    {"activity", "Activity", {"view"}},
    {"crm_activity", "CRM Activity", {"view"}},
    {"project_task_stage", "Project Task Stage", {"edit", "delete", "manage", "create"}},
    {"bug_report", "Bug Report", {"move", "edit", "delete", "manage", "create"}},
    {"bug_status", "Bug Status", {"edit", "delete", "manage", "create"}},
};

// This "project" is the module's key in the permission map. The table also has a group with the
// key "project", which lies one level deeper.
inline constexpr VLPermissionModuleDescription kVLProjectPermissionModule{
    "project", "Assign Project related Permission to Roles", kVLProjectPermissionGroups, 0};

// Guards the table against accidental edits: the rows hold 1+5+4+1+4+5+5+5+1+1+4+5+4 = 45 flags in
// 13 groups. Adding or removing a flag stops the build until the number here is changed as well.
static_assert(kVLProjectPermissionModule.groupCount() == 13 && kVLProjectPermissionModule.flagCount() == 45);

using VLRoleProjectModuleModel = VLPermissionModuleModel<kVLProjectPermissionModule>;

using VLProjectDashboardProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"project_dashboard">;
using VLProjectProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"project">;
using VLMilestoneProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"milestone">;
using VLGrantChartProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"grant_chart">;
using VLProjectStageProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"project_stage">;
using VLTimesheetProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"timesheet">;
using VLExpenseProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"expense">;
using VLProjectTaskProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"project_task">;
using VLActivityProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"activity">;
using VLCRMActivityProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"crm_activity">;
using VLProjectTaskStageProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"project_task_stage">;
using VLBugReportProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"bug_report">;
using VLBugStatusProjectModuleModel = VLRoleProjectModuleModel::GroupOf<"bug_status">;

// Keeps files that include this header from instantiating the template's non-inline members
// themselves. One source file must hold the matching "template class" line, as the staff module's
// source does, or the link fails with undefined symbols.
extern template class VLPermissionModuleModel<kVLProjectPermissionModule>;
