/*
 * Builds the application's route table, whose entries hold a route, a class name, a builder for
 * the page, a binding and a transition. Three helpers fill them: page() for a screen class fixed
 * at compile time, section() for an HR section looked up by id, and payroll() for a route whose
 * builder VLSetSalaryScreens supplies. build() joins them into one list and adjusts the picture
 * viewer; VLAppPages::pages() runs it once and hands out that same list afterwards. The builders
 * of page() and section() create their screens only when called, not while the table is built.
 */
#include "routes/app_routes/vl_app_pages.h"

#include "bindings/vl_home_binding.h"
#include "screens/auth/vl_login_screen.h"
#include "screens/auth/vl_splash_screen.h"
#include "screens/home/chat/vl_chat_screen.h"
#include "screens/home/customers/vl_customer_create_customer_screen.h"
#include "screens/home/customers/vl_customer_documents_screen.h"
#include "screens/home/customers/vl_customer_profile_screen.h"
#include "screens/home/customers/vl_customer_search_screen.h"
#include "screens/home/customers/vl_customers_management_screen.h"
#include "screens/home/clients/vl_client_create_new_client_screen.h"
#include "screens/home/clients/vl_client_profile_screen.h"
#include "screens/home/clients/vl_clients_management_screen.h"
#include "screens/home/dashboard/vl_dashboard_screen.h"
#include "screens/home/employees/edit_employees_screens/vl_emp_section_screen.h"
#include "screens/home/employees/vl_emp_sections.h"
#include "screens/home/employees/vl_employee_edit_screen.h"
#include "screens/home/employees/vl_employee_profile_screen.h"
#include "screens/home/employees/vl_employee_search_screen.h"
#include "screens/home/employees/vl_employees_management_screen.h"
#include "screens/home/others/vl_image_view_mobile.h"
#include "screens/home/others/vl_placeholder_screen.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_screens.h"
#include "screens/home/projects/vl_projects_screen.h"
#include "screens/home/roles/vl_edit_add_role_management_screen.h"
#include "screens/home/roles/vl_role_management_screen.h"
#include "screens/home/roles/vl_role_search_screen.h"
#include "screens/home/roles/vl_role_view_infos_screen.h"
#include "screens/home/settings/vl_settings_screen.h"
#include "screens/home/users/vl_user_create_new_user_screen.h"
#include "screens/home/users/vl_user_export_screen.h"
#include "screens/home/users/vl_user_import_screen.h"
#include "screens/home/users/vl_user_profile_screen.h"
#include "screens/home/users/vl_users_management_screen.h"

namespace {

// The payroll pages: one list page and one editor page serve every item kind.
VLRouteEntry payroll(const char *route, const char *pageClass)
{
    // The route serves twice: as the entry's own route and as the only argument from which
    // pageBuilder() can tell the pages apart. A changed route text must therefore be one that
    // pageBuilder() knows. The class name is merely carried along as text and has no influence on
    // which page is made.
    const QString name = QString::fromLatin1(route);
    return VLRouteEntry{name, QString::fromLatin1(pageClass), VLSetSalaryScreens::pageBuilder(name),
                        &VLHomeBinding::dependencies, VLRouteTransition::None};
}

// Page must be constructible without arguments. Each call of the builder makes a new page and
// passes it no parent, so whoever calls the builder has to take ownership. The "/chat" row, for
// example, yields an entry whose builder returns a fresh VLChatScreen each time.
template<typename Page>
VLRouteEntry page(const char *route, const char *pageClass)
{
    // The fields are filled by position and the first two are both strings, so swapping them would
    // still compile. The class name is typed by hand beside the template argument and nothing here
    // compares the two; rename them together.
    return VLRouteEntry{QString::fromLatin1(route), QString::fromLatin1(pageClass),
                        [] { return new Page; }, &VLHomeBinding::dependencies, VLRouteTransition::None};
}

// The page of one HR section, named and routed as the section table says.
VLRouteEntry section(const char *id)
{
    // The id must exist in the section table. The assert tests this only in builds that have
    // asserts enabled, and the lines after it dereference the pointer.
    const VLEmpSection *entry = VLEmpSections::byId(QString::fromLatin1(id));
    Q_ASSERT(entry);
    // The lambda keeps the pointer, not a copy of the section, and reads through it whenever the
    // page is built. The section table must therefore stay in place for as long as the route table
    // is in use.
    return VLRouteEntry{entry->route, entry->pageClass, [entry] { return new VLEmpSectionScreen(*entry); },
                        &VLHomeBinding::dependencies, VLRouteTransition::None};
}

// Section rows give just an id, so their routes and class names are changed in the section table,
// not here. The other routes are written out in full and none is derived from its neighbour:
// "/customer/search", for instance, does not start with "/customers_management" as the other
// customer routes do.
QList<VLRouteEntry> build()
{
    QList<VLRouteEntry> pages{
        page<VLSplashScreen>("/splash", "VLSplashScreen"),
        page<VLLoginScreen>("/login", "VLLoginScreen"),
        page<VLDashboardScreen>("/dashboard", "VLDashboardScreen"),
        page<VLUsersManagementScreen>("/users_management", "VLUsersManagementScreen"),
        page<VLUserCreateNewUserScreen>("/users_management/new_user", "VLUserCreateNewUserScreen"),
        page<VLUserProfileScreen>("/users_management/profile", "VLUserProfileScreen"),
        page<VLUserImportScreen>("/users_management/import", "VLUserImportScreen"),
        page<VLUserExportScreen>("/users_management/export", "VLUserExportScreen"),
        page<VLEmployeesManagementScreen>("/employees_management", "VLEmployeesManagementScreen"),
        page<VLEmployeeSearchScreen>("/employees_management/search", "VLEmployeeSearchScreen"),
        page<VLEmployeeProfileScreen>("/employees_management/profile", "VLEmployeeProfileScreen"),
        page<VLEmployeeEditScreen>("/employees_management/edit", "VLEmployeeEditScreen"),
        section("personal"),
        section("living"),
        section("information"),
        section("company"),
        section("employment"),
        section("bank"),
        section("services"),
        section("children"),
        section("document"),
        payroll("/payroll/setsalary_management", "VLSetSalaryManagementScreen"),
        payroll("/payroll/setsalary_management/search", "VLSetSalarySearchScreen"),
        payroll("/payroll/setsalary_management/profile", "VLSetSalaryProfileScreen"),
        payroll("/payroll/setsalary_management/profile/edit", "VLSetSalaryEditScreen"),
        payroll("/payroll/setsalary_management/profile/employeesalary", "VLEmployeeSalaryScreen"),
        payroll("/payroll/setsalary_management/profile/employeesalary/edit", "VLEmployeeSalaryEditScreen"),
        payroll("/payroll/setsalary_management/profile/allowance", "VLAllowanceScreen"),
        payroll("/payroll/setsalary_management/profile/allowance/edit", "VLAllowanceEditScreen"),
        payroll("/payroll/setsalary_management/profile/commission", "VLCommissionScreen"),
        payroll("/payroll/setsalary_management/profile/commission/edit", "VLCommissionEditScreen"),
        payroll("/payroll/setsalary_management/profile/loan", "VLLoanScreen"),
        payroll("/payroll/setsalary_management/profile/loan/edit", "VLLoanEditScreen"),
        payroll("/payroll/setsalary_management/profile/saturationdeduction", "VLSaturationDeductionScreen"),
        payroll("/payroll/setsalary_management/profile/saturationdeduction/edit", "VLSaturationDeductionEditScreen"),
        payroll("/payroll/setsalary_management/profile/otherpayment", "VLOtherPaymentScreen"),
        payroll("/payroll/setsalary_management/profile/otherpayment/edit", "VLOtherPaymentEditScreen"),
        payroll("/payroll/setsalary_management/profile/overtime", "VLOvertimeScreen"),
        payroll("/payroll/setsalary_management/profile/overtime/edit", "VLOvertimeEditScreen"),
        payroll("/payroll/setsalary_management/profile/deductions", "VLDeductionsScreen"),
        payroll("/payroll/setsalary_management/profile/deductions/edit", "VLDeductionEditScreen"),
        payroll("/payroll/setsalary_management/profile/otherservices", "VLOtherServicesScreen"),
        payroll("/payroll/setsalary_management/profile/otherservices/edit", "VLOtherServicesEditScreen"),
        page<VLChatScreen>("/chat", "VLChatScreen"),
        page<VLProjectsScreen>("/projects", "VLProjectsScreen"),
        page<VLSettingsScreen>("/settings", "VLSettingsScreen"),
        page<VLCustomersManagementScreen>("/customers_management", "VLCustomersManagementScreen"),
        page<VLCustomerCreateNewCustomer>("/customers_management/create_new_customer", "VLCustomerCreateNewCustomer"),
        page<VLCustomerProfileScreen>("/customers_management/profile", "VLCustomerProfileScreen"),
        page<VLCustomerDocumentsScreen>("/customers_management/profile/documents", "VLCustomerDocumentsScreen"),
        page<VLCustomerSearchScreen>("/customer/search", "VLCustomerSearchScreen"),
        page<VLRoleManagementScreen>("/roles", "VLRoleManagementScreen"),
        page<VLRoleViewInfosScreen>("/roles/view_infos", "VLRoleViewInfosScreen"),
        page<VLEditAddRoleManagementScreen>("/roles/edit-create", "VLEditAddRoleManagementScreen"),
        page<VLRoleSearchScreen>("/roles/search", "VLRoleSearchScreen"),
        page<VLClientsManagementScreen>("/clients_management", "VLClientsManagementScreen"),
        page<VLClientProfileScreen>("/clients_management/profile", "VLClientProfileScreen"),
        page<VLClientCreateNewClientScreen>("/clients_management/create_new_client", "VLClientCreateNewClientScreen"),
    };
    // The picture viewer needs no controllers of its own and keeps the default transition.
    VLRouteEntry imageView = page<VLImageViewMobile>("/image_view", "VLImageViewMobile");
    // Replaces the home binding that page() filled in. Code that runs an entry's binding has to
    // allow for an empty one because of this row.
    imageView.binding = nullptr;
    imageView.transition = VLRouteTransition::Default;
    // The list takes a copy, so both changes above must come before this step to reach the table.
    pages.append(imageView);
    return pages;
}

} // namespace

const QList<VLRouteEntry> &VLAppPages::pages()
{
    // The first call runs build(), which also looks up the section ids, so the section table must
    // be usable by then. Initialisation of a local static is thread-safe, and the list lasts until
    // the program ends, which keeps the returned reference valid. build() must not call pages()
    // itself, as re-entering this initialisation is undefined.
    static const QList<VLRouteEntry> table = build();
    return table;
}
