/*
 * Checks the application's route table against a copy written out here, then opens the pages
 * through the real navigator. The first two tests read only the static table. The last two build a
 * MyApp, so they share process-wide state: the registry, the box store, the settings store and the
 * navigator. That sets their order: start-up is prepared in a temporary folder and the registry
 * reset before the app exists, and the stores are closed only after the app is gone.
 */
#include "bindings/vl_home_binding.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "repositories/cache_db/vl_cached_db_repository.h"
#include "routes/app_routes/vl_app_pages.h"
#include "screens/auth/vl_splash_screen.h"
#include "vl_startup.h"

#include <QLabel>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One expected row. The strings are compared with the table by position, while
// everyRouteOpensItsPage compares the live page with the table's own pageClass, so a wrong class
// name is caught on either side.
struct Expected {
    const char *route;
    const char *pageClass;
};

// The whole table in its order.
const Expected kTable[] = {
    {"/splash", "VLSplashScreen"},
    {"/login", "VLLoginScreen"},
    {"/dashboard", "VLDashboardScreen"},
    {"/users_management", "VLUsersManagementScreen"},
    {"/users_management/new_user", "VLUserCreateNewUserScreen"},
    {"/users_management/profile", "VLUserProfileScreen"},
    {"/users_management/import", "VLUserImportScreen"},
    {"/users_management/export", "VLUserExportScreen"},
    {"/employees_management", "VLEmployeesManagementScreen"},
    {"/employees_management/search", "VLEmployeeSearchScreen"},
    {"/employees_management/profile", "VLEmployeeProfileScreen"},
    {"/employees_management/edit", "VLEmployeeEditScreen"},
    {"/employees_management/edit/personal", "VLEmpEditPersonalScreen"},
    {"/employees_management/edit/living", "VLEmpEditLivingScreen"},
    {"/employees_management/edit/informations", "VLEmpInformationScreen"},
    {"/employees_management/edit/company", "VLEmpEditCompanyScreen"},
    {"/employees_management/edit/employment", "VLEmpEditEmploymentScreen"},
    {"/employees_management/edit/bank", "VLEmpEditBankScreen"},
    {"/employees_management/edit/services", "VLEmpEditServicesScreen"},
    {"/employees_management/edit/children", "VLEmpEditChildrensScreen"},
    {"/employees_management/edit/document", "VLEmpEditDocumentsScreen"},
    {"/payroll/setsalary_management", "VLSetSalaryManagementScreen"},
    {"/payroll/setsalary_management/search", "VLSetSalarySearchScreen"},
    {"/payroll/setsalary_management/profile", "VLSetSalaryProfileScreen"},
    {"/payroll/setsalary_management/profile/edit", "VLSetSalaryEditScreen"},
    {"/payroll/setsalary_management/profile/employeesalary", "VLEmployeeSalaryScreen"},
    {"/payroll/setsalary_management/profile/employeesalary/edit", "VLEmployeeSalaryEditScreen"},
    {"/payroll/setsalary_management/profile/allowance", "VLAllowanceScreen"},
    {"/payroll/setsalary_management/profile/allowance/edit", "VLAllowanceEditScreen"},
    {"/payroll/setsalary_management/profile/commission", "VLCommissionScreen"},
    {"/payroll/setsalary_management/profile/commission/edit", "VLCommissionEditScreen"},
    {"/payroll/setsalary_management/profile/loan", "VLLoanScreen"},
    {"/payroll/setsalary_management/profile/loan/edit", "VLLoanEditScreen"},
    {"/payroll/setsalary_management/profile/saturationdeduction", "VLSaturationDeductionScreen"},
    {"/payroll/setsalary_management/profile/saturationdeduction/edit", "VLSaturationDeductionEditScreen"},
    {"/payroll/setsalary_management/profile/otherpayment", "VLOtherPaymentScreen"},
    {"/payroll/setsalary_management/profile/otherpayment/edit", "VLOtherPaymentEditScreen"},
    {"/payroll/setsalary_management/profile/overtime", "VLOvertimeScreen"},
    {"/payroll/setsalary_management/profile/overtime/edit", "VLOvertimeEditScreen"},
    {"/payroll/setsalary_management/profile/deductions", "VLDeductionsScreen"},
    {"/payroll/setsalary_management/profile/deductions/edit", "VLDeductionEditScreen"},
    {"/payroll/setsalary_management/profile/otherservices", "VLOtherServicesScreen"},
    {"/payroll/setsalary_management/profile/otherservices/edit", "VLOtherServicesEditScreen"},
    {"/chat", "VLChatScreen"},
    {"/projects", "VLProjectsScreen"},
    {"/settings", "VLSettingsScreen"},
    {"/customers_management", "VLCustomersManagementScreen"},
    {"/customers_management/create_new_customer", "VLCustomerCreateNewCustomer"},
    {"/customers_management/profile", "VLCustomerProfileScreen"},
    {"/customers_management/profile/documents", "VLCustomerDocumentsScreen"},
    {"/customer/search", "VLCustomerSearchScreen"},
    {"/roles", "VLRoleManagementScreen"},
    {"/roles/view_infos", "VLRoleViewInfosScreen"},
    {"/roles/edit-create", "VLEditAddRoleManagementScreen"},
    {"/roles/search", "VLRoleSearchScreen"},
    {"/clients_management", "VLClientsManagementScreen"},
    {"/clients_management/profile", "VLClientProfileScreen"},
    {"/clients_management/create_new_client", "VLClientCreateNewClientScreen"},
    {"/image_view", "VLImageViewMobile"},
};

} // namespace

class TestShellRoutes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt Test runs this once before the first test, so QStandardPaths already points to its
        // test locations when anything asks for a path.
        QStandardPaths::setTestModeEnabled(true);
    }

    // Compares by index, so two swapped rows fail even when both are still present.
    void theTableHoldsFiftyNineUniqueRoutesInOrder()
    {
        const QList<VLRouteEntry> &pages = VLAppPages::pages();
        // Has to come before the loop: a failed QCOMPARE leaves the function, which keeps
        // kTable[i] within bounds.
        QCOMPARE(pages.size(), qsizetype(std::size(kTable)));
        // Pins the count as a number too. A route added to both tables passes the line above and
        // still fails here until 59 is changed on purpose.
        QCOMPARE(pages.size(), 59);
        QSet<QString> seen;
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(pages[i].route, QString::fromLatin1(kTable[i].route));
            QCOMPARE(pages[i].pageClass, QString::fromLatin1(kTable[i].pageClass));
            // Looks the route up before inserting it, since afterwards it would find itself. This
            // catches a route that was entered twice in both tables alike.
            QVERIFY2(!seen.contains(pages[i].route), qPrintable(pages[i].route));
            seen.insert(pages[i].route);
            // Tests only that a builder is set; whether it makes the right page is shown by
            // everyRouteOpensItsPage.
            QVERIFY(pages[i].builder);
        }
        // Built once, then kept.
        QCOMPARE(&VLAppPages::pages(), &pages);
    }

    void everyRouteButTheImageViewerCarriesTheHomeBinding()
    {
        const QList<VLRouteEntry> &pages = VLAppPages::pages();
        // Stops one short of the end: of 59 rows, indexes 0 to 57 are checked here and index 58
        // below. The image viewer must therefore stay last in the table.
        for (int i = 0; i < pages.size() - 1; ++i) {
            QVERIFY2(pages[i].binding == &VLHomeBinding::dependencies, qPrintable(pages[i].route));
            QCOMPARE(pages[i].transition, VLRouteTransition::None);
        }
        QCOMPARE(pages.last().route, QStringLiteral("/image_view"));
        QVERIFY(pages.last().binding == nullptr);
        QCOMPARE(pages.last().transition, VLRouteTransition::Default);
    }

    void everyRouteOpensItsPage()
    {
        // The folder is deleted when this goes out of scope at the end of the test, which is why
        // both stores are closed before then.
        QTemporaryDir dir;
        VLStartup::prepare(dir.filePath("support"), dir.filePath("settings.ini"));
        // Drops what an earlier test registered, so the bindings start from an empty registry.
        VLRegistry::instance().reset();
        // With a short delay the splash would move on by itself and change the stack while the
        // loop is counting on it. An hour outlasts the test.
        VLSplashScreen::setDelay(std::chrono::hours(1));
        {
            // The inner block ends the app's life before the clean-up below it takes away the
            // registry and the stores.
            MyApp app;
            app.resize(1000, 700);
            app.show();
            app.start(QStringLiteral("/splash"));
            VLNavigator &nav = VLNavigator::instance();
            // The blank and the ampersand would show up any escaping or mnemonic handling on the
            // way to the page, because the value must arrive exactly as given.
            const VLRouteParams params{{"type", "edited"}, {"user_uuid", "user_1 & co"}};
            for (const VLRouteEntry &entry : VLAppPages::pages()) {
                // The splash is already open as the bottom of the stack, and each pass returns to
                // it.
                if (entry.route == QLatin1String("/splash"))
                    continue;
                // The result is held in a variable so that it lives until the end of the pass,
                // after the page has been closed again.
                auto opened = nav.toNamed(entry.route, params);
                QWidget *page = nav.currentPage();
                QVERIFY2(page, qPrintable(entry.route));
                // The page's object name has to equal its class name in the table; this ties the
                // builder to its row.
                QCOMPARE(page->objectName(), entry.pageClass);
                QCOMPARE(nav.parameters(), params);
                // Pages of later subsystems name their route and show what they were given.
                if (auto *shown = page->findChild<QLabel *>(QStringLiteral("vlPlaceholderParams"))) {
                    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("vlPlaceholderRoute"))->text(), entry.route);
                    QVERIFY(shown->text().contains(QStringLiteral("user_uuid: user_1 & co")));
                }
                nav.back();
                // Shows that back() removed exactly the page just opened, so the next route starts
                // from the same stack.
                QCOMPARE(nav.stackNames(), QStringList{"/splash"});
            }
        }
        // The delay is a static setting that outlives the app, so it is put back for later tests.
        VLSplashScreen::setDelay(VLSplashScreen::defaultDelay);
        // Objects given to deleteLater() are destroyed now, while the registry and the stores are
        // still there, and not at some later turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VLRegistry::instance().reset();
        VLBoxStore::instance().close();
        VLSettingsStore::instance().close();
    }

    void theImageViewerRegistersNothing()
    {
        // The live counterpart of the null binding checked above. The image viewer is the very
        // first route of this app, so no other route's binding can have filled the registry.
        QTemporaryDir dir;
        VLStartup::prepare(dir.filePath("support"), dir.filePath("settings.ini"));
        VLRegistry::instance().reset();
        {
            MyApp app;
            app.start(QStringLiteral("/image_view"));
            QCOMPARE(VLNavigator::instance().stackNames(), QStringList{"/image_view"});
            // Means something only because the registry was reset before the app was built; a
            // leftover VLCachedDB would make it fail.
            QVERIFY(!VLRegistry::instance().isRegistered<VLCachedDB>());
        }
        VLRegistry::instance().reset();
        VLBoxStore::instance().close();
        VLSettingsStore::instance().close();
    }
};

QTEST_MAIN(TestShellRoutes)
#include "tst_shell_routes.moc"
