#pragma once

#include "controllers/roles/vl_new_role_controller.h"
#include "models/roles/vl_role_model.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

// What the permission cards add to the role record's module tables: the order in which a module
// card shows its groups, the order of each group's boxes, the flag a group shows no box for, and
// the group whose title box selects all of its flags. Groups and flags themselves come from the
// record's tables only; every card table below is checked against them when compiling, so a
// group or flag cannot be added, dropped or misspelt here without the build failing.

// The boxes of one group card, as flag keys in screen order.
struct VLRoleCardOptions {
    std::array<std::string_view, VLPermissionGroupDescription::kMaxFlags> flagKeys{};
    std::size_t count = 0;

    constexpr VLRoleCardOptions(std::initializer_list<std::string_view> flags)
    {
        if (flags.size() > flagKeys.size())
            throw std::length_error("too many options in a permission card"); // compile-time error in a table
        for (std::string_view flag : flags)
            flagKeys[count++] = flag;
    }

    constexpr std::span<const std::string_view> flags() const { return {flagKeys.data(), count}; }

    constexpr bool contains(std::string_view flag) const
    {
        for (std::string_view key : flags()) {
            if (key == flag)
                return true;
        }
        return false;
    }
};

// One group card of a module card.
struct VLRoleCardRow {
    std::string_view group;
    VLRoleCardOptions options;
    // A flag of the group with no box: only the module switch sets it.
    std::string_view withoutOption{};
    // The title box selects or clears all of the group's boxes.
    bool selectAll = false;
};

// One module card: its module, the controller's switch for it and its group cards in screen order.
struct VLRoleCardTable {
    VLRoleModule module;
    std::span<const VLRoleCardRow> rows;

    constexpr const VLPermissionModuleDescription &description() const
    {
        return *VLRoleModel::kModules[static_cast<std::size_t>(module)];
    }
};

// The caption of each flag's box (a translation key), the same in every group.
inline constexpr std::pair<std::string_view, std::string_view> kVLRoleOptionLabels[] = {
    {"view", "View"},
    {"show", "Show"},
    {"create", "Create"},
    {"edit", "Edit"},
    {"manage", "Manage"},
    {"delete", "Delete"},
    {"move", "Move"},
    {"add", "Add"},
    {"send", "Send"},
    {"duplicate", "Duplicate"},
    {"create_payment", "Create Payment"},
    {"delete_payment", "Delete Payment"},
    {"income", "Income"},
    {"expense", "Expense"},
    {"income_vs_expense", "Income VS Expense"},
    {"loss_and_profit", "Loss & Profit"},
    {"tax", "Tax"},
    {"invoice", "Invoice"},
    {"bill", "Bill"},
    {"balance_sheet", "Balance Sheet"},
    {"ledger", "Ledger"},
    // The stored key is spelt so; the box reads as it should.
    {"trail_balance", "Trial Balance"},
};

// The caption of a flag's box; empty for a flag without one.
constexpr std::string_view vlRoleOptionLabel(std::string_view flag)
{
    for (const auto &[key, label] : kVLRoleOptionLabels) {
        if (key == flag)
            return label;
    }
    return {};
}

// True when the card table shows every group of its module exactly once and, in each group, a
// box for every flag but the one named as having none, each once and captioned; a select-all
// title box sits only on a group of five boxes (its tick counts five granted flags).
constexpr bool vlRoleCardTableMatchesModule(const VLRoleCardTable &table)
{
    const VLPermissionModuleDescription &module = table.description();
    if (table.rows.size() != module.groups.size())
        return false;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const VLRoleCardRow &row = table.rows[i];
        const VLPermissionGroupDescription *group = module.group(row.group);
        if (!group)
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (table.rows[j].group == row.group)
                return false;
        }
        const std::size_t shown = row.options.count + (row.withoutOption.empty() ? 0 : 1);
        if (shown != group->flagCount)
            return false;
        if (!row.withoutOption.empty() && (!group->hasFlag(row.withoutOption) || row.options.contains(row.withoutOption)))
            return false;
        for (std::size_t k = 0; k < row.options.count; ++k) {
            const std::string_view flag = row.options.flagKeys[k];
            if (!group->hasFlag(flag) || vlRoleOptionLabel(flag).empty())
                return false;
            for (std::size_t l = 0; l < k; ++l) {
                if (row.options.flagKeys[l] == flag)
                    return false;
            }
        }
        if (row.selectAll && row.options.count != 5)
            return false;
    }
    return true;
}

// Box orders that several groups share.
namespace vl_role_card_orders {
inline constexpr VLRoleCardOptions kCreateEditManageDelete{"create", "edit", "manage", "delete"};
inline constexpr VLRoleCardOptions kCreateEditDeleteManage{"create", "edit", "delete", "manage"};
inline constexpr VLRoleCardOptions kManageCreateEditDelete{"manage", "create", "edit", "delete"};
inline constexpr VLRoleCardOptions kManageDeleteCreateEdit{"manage", "delete", "create", "edit"};
inline constexpr VLRoleCardOptions kDeleteManageCreateEdit{"delete", "manage", "create", "edit"};
inline constexpr VLRoleCardOptions kViewDeleteManageCreateEdit{"view", "delete", "manage", "create", "edit"};
inline constexpr VLRoleCardOptions kCreateEditDelete{"create", "edit", "delete"};
inline constexpr VLRoleCardOptions kCreateEditMoveDeleteManageView{"create", "edit", "move", "delete", "manage", "view"};
inline constexpr VLRoleCardOptions kManageCreateShowEditDelete{"manage", "create", "show", "edit", "delete"};
inline constexpr VLRoleCardOptions kManageCreateEditDeleteShow{"manage", "create", "edit", "delete", "show"};
inline constexpr VLRoleCardOptions kView{"view"};
inline constexpr VLRoleCardOptions kShow{"show"};
inline constexpr VLRoleCardOptions kManage{"manage"};
inline constexpr VLRoleCardOptions kDelete{"delete"};
} // namespace vl_role_card_orders

namespace vl_role_card_rows {
using namespace vl_role_card_orders;

inline constexpr VLRoleCardRow kStaff[] = {
    {"user", {"view", "create", "edit", "manage", "delete"}, {}, true},
    {"settings", kManage},
    {"category", kCreateEditManageDelete},
    {"tax", kCreateEditManageDelete},
    {"client", kCreateEditManageDelete},
    {"unit", kCreateEditManageDelete},
    {"language", {}},
    {"permission", kCreateEditManageDelete},
    {"product", kCreateEditManageDelete},
    {"role", kCreateEditManageDelete},
};

inline constexpr VLRoleCardRow kCRM[] = {
    {"lead", kCreateEditMoveDeleteManageView},
    {"pipeline", kCreateEditDeleteManage},
    {"lean", kCreateEditDeleteManage},
    {"source", kCreateEditDeleteManage},
    {"label", kCreateEditDeleteManage},
    {"deal", kCreateEditMoveDeleteManageView},
    {"task", {"view", "create", "edit", "delete"}},
    {"stage", kCreateEditDeleteManage},
    {"builder", kCreateEditDeleteManage},
    {"response", kView},
};

inline constexpr VLRoleCardRow kProject[] = {
    {"project_dashboard", kShow},
    {"project", kViewDeleteManageCreateEdit},
    {"milestone", {"view", "delete", "create", "edit"}},
    {"grant_chart", kView},
    {"project_stage", kManageDeleteCreateEdit},
    {"timesheet", kViewDeleteManageCreateEdit},
    {"expense", kViewDeleteManageCreateEdit},
    {"project_task", kViewDeleteManageCreateEdit},
    {"activity", kView},
    {"crm_activity", kView},
    {"project_task_stage", kManageDeleteCreateEdit},
    {"bug_report", {"manage", "delete", "create", "edit", "move"}},
    {"bug_status", kManageDeleteCreateEdit},
};

inline constexpr VLRoleCardRow kHRM[] = {
    {"dashboard", kShow},
    {"employee", kViewDeleteManageCreateEdit},
    {"employee_profile", {"manage", "show"}},
    {"departament", kViewDeleteManageCreateEdit},
    {"designation", kViewDeleteManageCreateEdit},
    {"branch", kDeleteManageCreateEdit},
    {"document_type", kDeleteManageCreateEdit},
    {"document", kDeleteManageCreateEdit},
    {"payslip_type", kDeleteManageCreateEdit},
    {"allowance", kCreateEditDelete},
    {"commission", kCreateEditDelete},
    {"allowance_option", kCreateEditDeleteManage},
    {"loan_option", kCreateEditDeleteManage},
    {"deduction_option", kCreateEditDeleteManage},
    {"loan", kCreateEditDelete},
    {"saturation_deduction", kCreateEditDelete},
    {"other_payment", kCreateEditDelete},
    {"overtime", kCreateEditDelete},
    {"set_salary", {"create", "edit"}, "manage"},
    {"pay_slip", {"create", "manage"}},
    {"company_policy", kManageCreateEditDelete},
    {"appraisal", kManageCreateEditDeleteShow},
    {"goal_tracking", kManageCreateEditDelete},
    {"goal_type", kManageCreateEditDelete},
    {"indicator", kManageCreateEditDeleteShow},
    {"event", kManageCreateEditDelete},
    {"meeting", kManageCreateEditDelete},
    {"training", kManageCreateEditDeleteShow},
    {"trainer", kManageCreateEditDelete},
    {"trainer_type", kManageCreateEditDelete},
    {"award", kManageCreateEditDelete},
    {"award_type", kManageCreateEditDelete},
    {"resignation", kManageCreateEditDelete},
    {"travel", kManageCreateEditDelete},
    {"promotion", kManageCreateEditDelete},
    {"complaint", kManageCreateEditDelete},
    {"warning", kManageCreateEditDelete},
    {"termination", kManageCreateEditDelete},
    {"termination_type", kManageCreateEditDelete},
    {"job_application", {"show", "move", "create", "edit", "delete"}},
    {"job_application_note", {"add", "delete"}},
    {"job_on_board", kManage},
    {"job_category", kManageCreateEditDelete},
    {"job", {"manage", "create", "edit", "show", "delete"}},
    {"job_stage", kManageCreateEditDelete},
    {"custom_question", kManageCreateEditDelete},
    {"interview_schedule", {"show", "create", "edit", "delete"}},
    {"estimation", {"view", "create", "edit", "delete"}},
    {"holiday", kManageCreateEditDelete},
    {"transfer", kManageCreateEditDelete},
    {"announcement", kManageCreateEditDelete},
    {"leave", kManageCreateEditDelete},
    {"leave_type", kManageCreateEditDelete},
    {"attendance", kManageCreateEditDelete},
};

inline constexpr VLRoleCardRow kAccount[] = {
    {"account_dashboard", kShow},
    {"proposal", {"show", "manage", "create", "send", "edit", "duplicate", "delete"}},
    {"invoice", {"show", "manage", "create", "send", "edit", "duplicate", "delete", "create_payment", "delete_payment"}},
    {"bill", {"show", "manage", "duplicate", "create", "send", "edit", "create_payment", "delete", "delete_payment"}},
    {"revenue", kManageCreateEditDelete},
    {"payment", kManageCreateEditDelete},
    {"proposal_product", kDelete},
    {"invoice_product", kDelete},
    {"bill_product", kDelete},
    {"goal", kManageCreateEditDelete},
    {"credit_note", kManageCreateEditDelete},
    {"debit_note", kManageCreateEditDelete},
    {"bank_account", kManageCreateEditDelete},
    {"bank_transfer", kManageCreateEditDelete},
    {"transaction", kManage},
    {"customer", kManageCreateShowEditDelete},
    {"vender", kManageCreateShowEditDelete},
    {"constant_custom_field", kManageCreateEditDelete},
    {"assets", kManageCreateEditDelete},
    {"chart_of_account", kManageCreateEditDelete},
    {"journal_entry", kManageCreateShowEditDelete},
    {"report", {"manage", "loss_and_profit", "balance_sheet", "income", "ledger", "expense", "invoice", "trail_balance",
                "income_vs_expense", "bill", "tax"}},
};
} // namespace vl_role_card_rows

inline constexpr VLRoleCardTable kVLStaffRoleCards{VLRoleModule::staff, vl_role_card_rows::kStaff};
inline constexpr VLRoleCardTable kVLCRMRoleCards{VLRoleModule::crm, vl_role_card_rows::kCRM};
inline constexpr VLRoleCardTable kVLProjectRoleCards{VLRoleModule::project, vl_role_card_rows::kProject};
inline constexpr VLRoleCardTable kVLHRMRoleCards{VLRoleModule::hrm, vl_role_card_rows::kHRM};
inline constexpr VLRoleCardTable kVLAccountRoleCards{VLRoleModule::account, vl_role_card_rows::kAccount};

// By module, in permission-map order.
inline constexpr std::array<const VLRoleCardTable *, VLNewRoleController::kModuleCount> kVLRoleCardTables = {
    &kVLStaffRoleCards, &kVLCRMRoleCards, &kVLProjectRoleCards, &kVLHRMRoleCards, &kVLAccountRoleCards};

static_assert(vlRoleCardTableMatchesModule(kVLStaffRoleCards), "the staff cards differ from the staff module's groups");
static_assert(vlRoleCardTableMatchesModule(kVLCRMRoleCards), "the CRM cards differ from the CRM module's groups");
static_assert(vlRoleCardTableMatchesModule(kVLProjectRoleCards), "the project cards differ from the project module's groups");
static_assert(vlRoleCardTableMatchesModule(kVLHRMRoleCards), "the HRM cards differ from the HRM module's groups");
static_assert(vlRoleCardTableMatchesModule(kVLAccountRoleCards), "the account cards differ from the account module's groups");
