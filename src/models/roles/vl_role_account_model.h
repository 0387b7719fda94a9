/*
 * Defines a role's bookkeeping permissions as a constant table and derives a typed model from it.
 * The table feeds the module description, which is the template argument of
 * VLPermissionModuleModel, so reading, writing and key lookup all follow the rows. Each alias
 * picks its group class by key, so the aliases may stand in any order and a misspelt key does not
 * compile. No row asks for lenient flags: a stored role that lacks one of these groups or flags
 * fails to read.
 */
#pragma once

#include "models/roles/vl_permission_module_model.h"

// The account module: bookkeeping permissions. Stored and switched only; no action is guarded by
// it. Its stored object writes "description" as the twentieth of 23 members, between
// "journal_entry" and "invoice". The report group's "tax", "invoice" and "bill" flags are report
// permissions and unrelated to the groups of the same names.
inline constexpr VLPermissionGroupDescription kVLAccountPermissionGroups[] = {
    {"account_dashboard", "Account Dashboard", {"show"}},
    {"proposal", "Proposal", {"show", "edit", "delete", "manage", "create", "send", "duplicate"}},
    {"bill", "Bill", {"show", "edit", "delete", "manage", "create", "send", "duplicate", "create_payment", "delete_payment"}},
    {"revenue", "Revenue", {"edit", "delete", "manage", "create"}},
    {"payment", "Payment", {"edit", "delete", "manage", "create"}},
    {"proposal_product", "Proposal Product", {"delete"}},
    {"invoice_product", "Invoice Product", {"delete"}},
    {"goal", "Goal", {"edit", "delete", "manage", "create"}},
    {"credit_note", "Credit Note", {"edit", "delete", "manage", "create"}},
    {"debit_note", "Debit Note", {"edit", "delete", "manage", "create"}},
    {"bank_account", "Bank Account", {"edit", "delete", "manage", "create"}},
    {"bank_transfer", "Bank Transfer", {"edit", "delete", "manage", "create"}},
    {"transaction", "Transaction", {"manage"}},
    {"customer", "Customer", {"edit", "delete", "manage", "create", "show"}},
    {"vender", "Vender", {"edit", "delete", "manage", "create", "show"}},
    {"constant_custom_field", "Constant Custom Field", {"edit", "delete", "manage", "create"}},
    {"assets", "Assets", {"edit", "delete", "manage", "create"}},
    {"chart_of_account", "Chart Of Account", {"edit", "delete", "manage", "create"}},
    {"journal_entry", "Journal Entry", {"edit", "delete", "manage", "create", "show"}},
    // "description" is written here.
    {"invoice", "Invoice", {"show", "edit", "delete", "manage", "create", "send", "duplicate", "create_payment", "delete_payment"}},
    {"bill_product", "Bill Product", {"delete"}},
    {"report", "Report", {"manage", "income", "expense", "income_vs_expense", "loss_and_profit", "tax", "invoice", "bill", "balance_sheet", "ledger", "trail_balance"}},
};

// The 19 is compared in toJson with the index of the group about to be written, so "description"
// goes out after indices 0 to 18 and just before index 19. A row added or removed above "invoice"
// means changing this number too. Reading finds members by key and does not depend on it.
inline constexpr VLPermissionModuleDescription kVLAccountPermissionModule{
    "account", "Assign Account related Permission to Roles", kVLAccountPermissionGroups, 19};

// Added up when compiling: 1 flag for the dashboard, 7 for proposal, 9 for bill and so on to 96.
// An added or dropped flag must be matched here, while reordered rows pass this check.
static_assert(kVLAccountPermissionModule.groupCount() == 22 && kVLAccountPermissionModule.flagCount() == 96);
// Ties the position 19 to the row it has to precede. The counts alone would not notice a row moved
// from below "invoice" to above it, which would shift "description" in the stored object.
static_assert(kVLAccountPermissionGroups[19].key == "invoice");

using VLRoleAccountModuleModel = VLPermissionModuleModel<kVLAccountPermissionModule>;

using VLInvoiceAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"invoice">;
using VLAccountDashboardAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"account_dashboard">;
using VLProposalAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"proposal">;
using VLBillAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"bill">;
using VLRevenueAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"revenue">;
using VLPaymentAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"payment">;
using VLProposalProductAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"proposal_product">;
using VLInvoiceProductAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"invoice_product">;
using VLBillProductAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"bill_product">;
using VLGoalAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"goal">;
using VLCreditNoteAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"credit_note">;
using VLDebitNoteAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"debit_note">;
using VLBankAccountAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"bank_account">;
using VLBankTransferAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"bank_transfer">;
using VLTransactionAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"transaction">;
using VLCustomerAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"customer">;
using VLVenderAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"vender">;
using VLConstantCustomFieldAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"constant_custom_field">;
using VLAssetsAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"assets">;
using VLChartOfAccountAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"chart_of_account">;
using VLJournalEntryAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"journal_entry">;
using VLReportAccountModuleModel = VLRoleAccountModuleModel::GroupOf<"report">;

// Including files do not generate the module's ordinary members themselves, so exactly one source
// file must hold the matching `template class` line, or calls to them may fail to link.
extern template class VLPermissionModuleModel<kVLAccountPermissionModule>;
