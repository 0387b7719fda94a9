/*
 * Lists the HR permissions a role can hold and builds from the list one class per group and the
 * module class that contains them. A role's JSON enters through fromJson, which looks up each
 * row's key, requires an object there and reads its "name" and flags; toJson walks the same rows
 * in table order. The keys are therefore the storage format, so "departament" has to keep this
 * spelling for stored roles to read. Titles are different: fromJson takes the name from the stored
 * group, so a changed title reaches only newly made groups. The aliases are resolved by key when
 * compiling.
 */
#pragma once

#include "models/roles/vl_permission_module_model.h"

// The HRM module: 54 groups over HR functions, from the dashboard and employees through payroll
// items, appraisal, training, exits and recruiting to leave and attendance. Stored and switched
// only; no action is guarded by it.
inline constexpr VLPermissionGroupDescription kVLHRMPermissionGroups[] = {
    {"dashboard", "HRM dashboard", {"show"}},
    {"employee", "Employee", {"view", "edit", "delete", "manage", "create"}},
    {"employee_profile", "Employee Profile", {"show", "manage"}},
    {"departament", "Departament", {"view", "edit", "delete", "manage", "create"}},
    {"designation", "Designation", {"view", "edit", "delete", "manage", "create"}},
    {"branch", "Branch", {"edit", "delete", "manage", "create"}},
    {"document_type", "Document Type", {"edit", "delete", "manage", "create"}},
    {"document", "Document", {"edit", "delete", "manage", "create"}},
    {"payslip_type", "Payslip Type", {"edit", "delete", "manage", "create"}},
    {"allowance", "Allowance", {"edit", "delete", "create"}},
    {"commission", "Commission", {"edit", "delete", "create"}},
    {"allowance_option", "Allowance option", {"edit", "delete", "manage", "create"}},
    {"loan_option", "Loan Option", {"edit", "delete", "manage", "create"}},
    {"deduction_option", "Deduction Option", {"edit", "delete", "manage", "create"}},
    {"loan", "Loan", {"edit", "delete", "create"}},
    {"saturation_deduction", "Saturation Deduction", {"edit", "delete", "create"}},
    {"other_payment", "Other Payment", {"edit", "delete", "create"}},
    {"overtime", "Overtime", {"edit", "delete", "create"}},
    {"set_salary", "Set Salary", {"edit", "manage", "create"}},
    {"pay_slip", "Pay Slip", {"manage", "create"}},
    {"company_policy", "Company Policy", {"edit", "delete", "manage", "create"}},
    {"appraisal", "Appraisal", {"edit", "delete", "manage", "create", "show"}},
    {"goal_tracking", "Goal Tracking", {"edit", "delete", "manage", "create"}},
    {"goal_type", "Goal Type", {"edit", "delete", "manage", "create"}},
    {"indicator", "Indicator", {"edit", "delete", "manage", "create", "show"}},
    {"event", "Event", {"edit", "delete", "manage", "create"}},
    {"meeting", "Meeting", {"edit", "delete", "manage", "create"}},
    {"trainer_type", "Trainer Type", {"edit", "delete", "manage", "create"}},
    {"training", "Training", {"edit", "delete", "manage", "create", "show"}},
    {"trainer", "Trainer", {"edit", "delete", "manage", "create"}},
    {"award", "Award", {"edit", "delete", "manage", "create"}},
    {"award_type", "Award Type", {"edit", "delete", "manage", "create"}},
    {"resignation", "Resignation", {"edit", "delete", "manage", "create"}},
    {"travel", "Travel", {"edit", "delete", "manage", "create"}},
    {"promotion", "Promotion", {"edit", "delete", "manage", "create"}},
    {"complaint", "Complaint", {"edit", "delete", "manage", "create"}},
    {"warning", "Warning", {"edit", "delete", "manage", "create"}},
    {"termination", "Termination", {"edit", "delete", "manage", "create"}},
    {"termination_type", "Termination Type", {"edit", "delete", "manage", "create"}},
    {"job_application", "Job Application", {"edit", "delete", "move", "create", "show"}},
    {"job_application_note", "Job Application Note", {"add", "delete"}},
    {"job_on_board", "Job On Board", {"manage"}},
    {"job_category", "Job Category", {"edit", "delete", "manage", "create"}},
    {"job", "Job", {"edit", "delete", "manage", "create", "show"}},
    {"job_stage", "Job Stage", {"edit", "delete", "manage", "create"}},
    {"custom_question", "Custom Question", {"edit", "delete", "manage", "create"}},
    {"interview_schedule", "Interview Schedule", {"edit", "delete", "create", "show"}},
    {"estimation", "Estimation", {"edit", "delete", "create", "view"}},
    {"holiday", "Holiday", {"edit", "delete", "manage", "create"}},
    {"transfer", "Transfer", {"edit", "delete", "manage", "create"}},
    {"announcement", "Announcement", {"edit", "delete", "manage", "create"}},
    {"leave", "Leave", {"edit", "delete", "manage", "create"}},
    {"leave_type", "Leave Type", {"edit", "delete", "manage", "create"}},
    {"attendance", "Attendance", {"edit", "delete", "manage", "create"}},
};

// Position 0 puts "description" ahead of "dashboard" in the stored object. The description holds a
// span over the table and no copy, so the table must come first and live as long as the program.
// `inline` makes this one object across all source files. That matters because the model takes it
// by reference as a template argument: with a separate object per file, each file would get its
// own class and the instantiation in vl_role_hrm_model.cpp would not serve the others. The key
// "hrm" starts default failure paths, as in "hrm.pay_slip.create: missing or null".
inline constexpr VLPermissionModuleDescription kVLHRMPermissionModule{
    "hrm", "Assign HRM related Permission to Roles", kVLHRMPermissionGroups, 0};

// The first three rows give 1 + 5 + 2 = 8 flags, and all rows together 205. A change that trips
// this check also touches stored roles. No row is lenient, so a third flag in "pay_slip" makes 206
// and every role stored without it throws when the module is read. A removed flag does not stop
// reading, since extra members are ignored, but the next toJson drops it. Renamed keys and swapped
// rows leave both sums as they are and pass. So does a key changed to equal another, where lookups
// stop at the first row and toJson overwrites the first group with the second.
static_assert(kVLHRMPermissionModule.groupCount() == 54 && kVLHRMPermissionModule.flagCount() == 205);

using VLRoleHRMModuleModel = VLPermissionModuleModel<kVLHRMPermissionModule>;

using VLHRMDashboardHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"dashboard">;
using VLEmployeeHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"employee">;
using VLEmployeeProfileHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"employee_profile">;
using VLDepartamentHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"departament">;
using VLDesignationHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"designation">;
using VLBranchHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"branch">;
using VLDocumentTypeHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"document_type">;
using VLDocumentHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"document">;
using VLPayslipTypeHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"payslip_type">;
using VLAllowanceHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"allowance">;
using VLCommissionHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"commission">;
using VLAllowanceOptionHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"allowance_option">;
using VLLoanOptionHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"loan_option">;
using VLDeductionOptionHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"deduction_option">;
using VLLoanHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"loan">;
using VLSaturationDeductionHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"saturation_deduction">;
using VLOtherPaymentHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"other_payment">;
using VLOvertimeHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"overtime">;
using VLSetSalaryHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"set_salary">;
using VLPaySlipHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"pay_slip">;
using VLCompanyPolicyHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"company_policy">;
using VLAppraisalHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"appraisal">;
using VLGoalTrackingHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"goal_tracking">;
using VLGoalTypeHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"goal_type">;
using VLIndicatorHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"indicator">;
using VLEventHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"event">;
using VLMeetingHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"meeting">;
using VLTrainerTypeHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"trainer_type">;
using VLTrainingHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"training">;
using VLTrainerHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"trainer">;
using VLAwardHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"award">;
using VLAwardTypeHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"award_type">;
using VLResignationHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"resignation">;
using VLTravelHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"travel">;
using VLPromotionHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"promotion">;
using VLComplaintHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"complaint">;
using VLWarningHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"warning">;
using VLTerminationHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"termination">;
using VLTerminationTypeHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"termination_type">;
using VLJobApplicationHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"job_application">;
using VLJobApplicationNoteHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"job_application_note">;
using VLJobOnBoardHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"job_on_board">;
using VLJobCategoryHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"job_category">;
using VLJobHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"job">;
using VLJobStageHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"job_stage">;
using VLCustomQuestionHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"custom_question">;
using VLInterviewScheduleHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"interview_schedule">;
using VLEstimationHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"estimation">;
using VLHolidayHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"holiday">;
using VLTransferHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"transfer">;
using VLAnnouncementHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"announcement">;
using VLLeaveHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"leave">;
using VLLeaveTypeHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"leave_type">;
using VLAttendanceHRMModuleModel = VLRoleHRMModuleModel::GroupOf<"attendance">;

// Keeps including files from generating the module's ordinary members; vl_role_hrm_model.cpp holds
// the single instantiation they link against and has to stay in the build. The saving is large
// here because fromJson, toJson and grantedCount each expand to one step for each of the 54
// groups. Member templates such as `group<"leave">()` and visitGroup are not covered, nor are the
// group classes themselves, so those are still instantiated where they are used. The aliases may
// stand above this line, because naming a group class needs the module's class definition but not
// the bodies of its ordinary members.
extern template class VLPermissionModuleModel<kVLHRMPermissionModule>;
