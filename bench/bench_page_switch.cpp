// A page switch on the window's thread with every list of a large company loaded (100,003
// customers, 20,003 users and a dozen roles by default): the users, roles and customers pages in
// turn, opened through the navigator as the side menu opens them on desktop (the route's binding
// run, the new page built and shown on top, the one it covers let go of), each until the window is
// idle and painted. Floor: the same switches over twelve records of each list (target: at most 3
// times the floor); the longest stall is printed (target 50 ms).
// The return to the employees and set-salary pages, each in its grid and its table, from the users
// page as the side menu goes there (the page built again over every user), and the desktop grid of
// the customers page with its scroll bar's handle dragged to the end in 40 moves, each until the
// window is idle and painted; floors: the same returns over twelve records, and for the drag a page
// down from the grid's top, a screenful of new cards (target: at most 3 times the floor; longest
// stall 50 ms).
// Every switch's first painted frame is checked for the cards or rows in sight of the page's list:
// the switches whose first frame lacked one are counted (target: none).
// Then, with the company's lists, after a warm-up: the heap kept per further switch once the
// window is idle and the pages left are deleted, as the application's loop deletes them
// (target: nothing beyond the stack entry the way back needs, at most 4 KB), and the sign-out's
// longest stall after 100 switches (the whole stack replaced by the login page; target 50 ms).
// Last, an offline company's start: its boxes hold the company's lists, its loads start (each box
// read, the server list loaded and the two synced) and the customers page opens at once, as a
// person opens it from the side menu while they run; the longest stall until the loads have ended
// and the window is idle (target 50 ms).
// Times are the window thread's processor time, best of a few rounds; the longest stall is also
// printed in wall time, which counts what the thread waited for (the settings file written to disk).
//   ./bench/bench_page_switch [customers] [users] [offline: only the offline start]
#include "bindings/vl_home_binding.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "platform/vl_box_store.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "platform/vl_sliced_delete.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"
#include "repositories/document/vl_document_repository_interface.h"
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "repositories/local_db/roles/vl_role_local_db_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "screens/home/customers/vl_customers_management_screen.h"
#include "screens/home/employees/vl_employees_management_screen.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_management_screen.h"
#include "screens/home/roles/vl_role_management_screen.h"
#include "screens/home/users/vl_users_management_screen.h"
#include "support/vl_first_frame.h"
#include "theme/vl_platform_identify.h"
#include "vl_bench.h"
#include "vl_bench_boxes.h"
#include "vl_bench_loop.h"
#include "vl_bench_servers.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 3;
// Switches before the heap is counted (every kind of page built and let go of a few times), and
// the switches it is counted over; the sign-out follows 100 switches in all.
constexpr int kWarmUp = 9;
constexpr int kCounted = 90;
// The heap one switch may keep: the stack entry of the page opened (its route, its id and the
// result an opener could wait for).
constexpr double kKeptPerSwitchTarget = 4096;

// A stretch of work on the window's thread: its processor time, and its wall time, which also
// counts what the thread waited for (a file written to the disk).
struct Stall {
    double cpu = 0;
    double wall = 0;

    void keep(const Stall &other)
    {
        cpu = std::max(cpu, other.cpu);
        wall = std::max(wall, other.wall);
    }
};

template<typename Act>
Stall timed(Act &&act)
{
    const double cpu = vlbench::threadCpuMs();
    Stall stall;
    stall.wall = vlbench::wallMs([&] { act(); });
    stall.cpu = vlbench::threadCpuMs() - cpu;
    return stall;
}

// Turns of the event loop until it has nothing left to do; the longest turn. A turn of the
// application's own loop also deletes what was let go of with deleteLater (a page left, the cards
// scrolled out of sight) with the events posted beside it, which a loop run by hand leaves to the
// caller: it counts in its turn.
Stall settle()
{
    QAbstractEventDispatcher *loop = QCoreApplication::eventDispatcher();
    Stall longest;
    bool idle = false;
    for (int i = 0; i < 500; ++i) {
        bool busy = false;
        longest.keep(timed([&] {
            busy = loop->processEvents(QEventLoop::AllEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }));
        // What the deletions set off (a timer) runs in a further turn.
        if (!busy && idle)
            break;
        idle = !busy;
    }
    return longest;
}

// The loop run as the application's runs it, its timers waited for, until what was let go of is
// deleted: a page left goes a few tens of milliseconds after the switch (its deletion makes way
// for the new page's first paint and cards), which the application's loop reaches and settle(),
// ending once nothing is due, does not. A heap read before counts the pages on their way out.
void letGoOf()
{
    for (int i = 0; i < 5000 && VLSlicedDelete::pending(); ++i) {
        QThread::msleep(1);
        settle();
    }
    if (VLSlicedDelete::pending())
        std::printf("  MISMATCH: what the switches let go of was not deleted\n");
}

template<typename Act>
Stall stallOf(Act &&act)
{
    Stall longest = timed(act);
    longest.keep(settle());
    return longest;
}

// The company works in offline mode: its lists are shown from its boxes.
class OfflineContext final : public VLListContext {
public:
    bool offlineMode() const override { return true; }
    bool connected() const override { return true; }
    QString companyUuid() const override { return QStringLiteral("company_9"); }
};

// The three controllers registered, as the pages find them; their loads are left to the caller.
std::vector<VLListControllerBase *> registerLists(int customers, int users, bool offline)
{
    const auto context = [offline]() -> std::unique_ptr<VLListContext> {
        if (offline)
            return std::make_unique<OfflineContext>();
        return std::make_unique<vlbench::OnlineContext>();
    };
    VLRegistry &registry = VLRegistry::instance();
    VLRolesController::Parts roleParts;
    roleParts.hasuraRepository = std::make_unique<vlbench::Roles>();
    roleParts.localRepository = std::make_unique<VLRoleLocalDBRepository>();
    roleParts.context = context();
    VLUsersController::Parts userParts;
    userParts.hasuraRepository = std::make_unique<vlbench::Users>(users);
    userParts.localRepository = std::make_unique<VLUserLocalDBRepository>();
    userParts.context = context();
    VLCustomersController::Parts customerParts;
    customerParts.hasuraRepository = std::make_unique<vlbench::Customers>(customers);
    customerParts.localRepository = std::make_unique<VLCustomerLocalDBRepository>();
    customerParts.context = context();
    // Built in this order, as the users controller finds the roles.
    VLListControllerBase *roles = registry.put(std::make_unique<VLRolesController>(std::move(roleParts)));
    VLListControllerBase *people = registry.put(std::make_unique<VLUsersController>(std::move(userParts)));
    VLListControllerBase *company = registry.put(std::make_unique<VLCustomersController>(std::move(customerParts)));
    return {roles, people, company};
}

// The three controllers loaded and registered, as the pages find them.
void loadLists(int customers, int users)
{
    for (VLListControllerBase *list : registerLists(customers, users, false))
        QCoro::waitFor(list->getData());
}

struct Switches {
    Stall users{1e9, 1e9};
    Stall roles{1e9, 1e9};
    Stall customers{1e9, 1e9};
    Stall employeesGrid{1e9, 1e9};
    Stall employeesTable{1e9, 1e9};
    Stall salaryGrid{1e9, 1e9};
    Stall salaryTable{1e9, 1e9};
    // The customers' desktop grid, its scroll bar's handle dragged to the end: the longest move;
    // and one page down from its top, a screenful of new cards.
    Stall drag{1e9, 1e9};
    Stall pageDown{1e9, 1e9};
    // The heap kept per switch after the warm-up, in bytes, and the sign-out after 100 switches.
    double keptPerSwitch = 0;
    Stall signOut;
    // Switches whose first frame was painted, and those of them that lacked cards or rows in sight.
    int firstFrames = 0;
    int incompleteFirstFrames = 0;
};

// The better of two, figure by figure.
Stall best(const Stall &a, const Stall &b)
{
    return {std::min(a.cpu, b.cpu), std::min(a.wall, b.wall)};
}

double heapInUse()
{
    return double(mallinfo2().uordblks);
}

const QString kLogin = QStringLiteral("/login");
const QString kUsers = QStringLiteral("/users_management");
const QString kRoles = QStringLiteral("/roles");
const QString kCustomers = QStringLiteral("/customers_management");
const QString kEmployees = QStringLiteral("/employees_management");
const QString kSetSalary = QStringLiteral("/payroll/setsalary_management");

QList<VLRouteEntry> routes()
{
    QList<VLRouteEntry> all;
    all << VLRouteEntry{kLogin, QStringLiteral("LoginPage"), [] { return new QWidget; }};
    all << VLRouteEntry{kUsers, QStringLiteral("VLUsersManagementScreen"), [] { return new VLUsersManagementScreen; },
                        &VLHomeBinding::dependencies};
    all << VLRouteEntry{kRoles, QStringLiteral("VLRoleManagementScreen"), [] { return new VLRoleManagementScreen; },
                        &VLHomeBinding::dependencies};
    all << VLRouteEntry{kCustomers, QStringLiteral("VLCustomersManagementScreen"),
                        [] { return new VLCustomersManagementScreen; }, &VLHomeBinding::dependencies};
    all << VLRouteEntry{kEmployees, QStringLiteral("VLEmployeesManagementScreen"),
                        [] { return new VLEmployeesManagementScreen; }, &VLHomeBinding::dependencies};
    all << VLRouteEntry{kSetSalary, QStringLiteral("VLSetSalaryManagementScreen"),
                        [] { return new VLSetSalaryManagementScreen; }, &VLHomeBinding::dependencies};
    return all;
}

// The desktop window with the page area the navigator shows its pages in, the login page on top.
struct DesktopWindow {
    QWidget window;
    DesktopWindow()
    {
        window.resize(1280, 800);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *pages = new QStackedWidget;
        column->addWidget(pages);
        VLNavigator &navigator = VLNavigator::instance();
        navigator.setRoutes(routes());
        navigator.attach(&window, pages);
        navigator.offAllNamed(kLogin);
        window.show();
        settle();
    }
};

// The page on top's vertical scroll bar with the longest range, or null.
QScrollBar *pageBar(QWidget &window)
{
    QScrollBar *found = nullptr;
    for (QScrollBar *bar : window.findChildren<QScrollBar *>()) {
        if (bar->orientation() == Qt::Vertical && bar->isVisible() && (!found || bar->maximum() > found->maximum()))
            found = bar;
    }
    return found;
}

// The handle of the page's scroll bar pressed and drawn to the end of the bar in 40 moves, each
// until the window is idle and painted: the longest move.
Stall dragToEnd(QWidget &window)
{
    QScrollBar *bar = pageBar(window);
    if (!bar) {
        std::printf("  MISMATCH: no scroll bar\n");
        return {};
    }
    bar->setValue(0);
    settle();
    const QPoint from = vlbench::handleCentre(bar);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
    Stall longest;
    for (int step = 1; step <= 40; ++step) {
        const QPoint to(from.x(), from.y() + (bar->height() - from.y()) * step / 40);
        longest.keep(stallOf([&] { QTest::mouseMove(bar, to); }));
    }
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(from.x(), bar->height() - 1));
    settle();
    if (bar->value() != bar->maximum())
        std::printf("  MISMATCH: the drag did not reach the end\n");
    bar->setValue(0);
    settle();
    return longest;
}

Switches measure(int customers, int users)
{
    QTemporaryDir dir;
    // The look and the language the bindings read and store.
    VLSettingsStore::instance().init(dir.filePath(QStringLiteral("settings.ini")));
    VLBoxStore::instance().init(dir.filePath(QStringLiteral("store")));
    for (const char *box : {"customers", "users", "roles"})
        VLBoxStore::instance().openBox(QString::fromLatin1(box));
    loadLists(customers, users);
    VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform::Linux);
    Switches fastest;
    {
        DesktopWindow frame;
        QWidget &window = frame.window;
        VLNavigator &navigator = VLNavigator::instance();
        VLFirstFrames firstFrames;
        const auto switchTo = [&firstFrames](const QString &route) {
            return stallOf([&] {
                VLNavigator::instance().open(route, VLNavigator::Covered::Rebuilt);
                firstFrames.arm(VLNavigator::instance().currentPage());
            });
        };
        int switches = 0;
        const auto round = [&] {
            fastest.users = best(fastest.users, switchTo(kUsers));
            fastest.roles = best(fastest.roles, switchTo(kRoles));
            fastest.customers = best(fastest.customers, switchTo(kCustomers));
            switches += 3;
        };
        for (int i = 0; i < kRounds; ++i)
            round();
        // The employee and set-salary pages in the form the users controller's flag asks for,
        // each returned to from the users page as the side menu returns to it.
        auto *people = VLRegistry::instance().find<VLUsersController>();
        const auto returnTo = [&](const QString &route, bool table) {
            people->setTableView(table);
            switchTo(kUsers);
            switchTo(route);
            switchTo(kUsers);
            return switchTo(route);
        };
        for (int i = 0; i < kRounds; ++i) {
            fastest.employeesGrid = best(fastest.employeesGrid, returnTo(kEmployees, false));
            fastest.employeesTable = best(fastest.employeesTable, returnTo(kEmployees, true));
            fastest.salaryGrid = best(fastest.salaryGrid, returnTo(kSetSalary, false));
            fastest.salaryTable = best(fastest.salaryTable, returnTo(kSetSalary, true));
        }
        people->setTableView(false);
        // The customers page in its grid, its scroll bar dragged to the end.
        auto *company = VLRegistry::instance().find<VLCustomersController>();
        company->setListView(false);
        switchTo(kCustomers);
        // Twelve customers fill no more than the window: nothing to drag.
        if (QScrollBar *bar = pageBar(window); bar && bar->maximum() > 0) {
            for (int i = 0; i < kRounds; ++i) {
                fastest.drag = best(fastest.drag, dragToEnd(window));
                fastest.pageDown = best(fastest.pageDown, stallOf([&] { bar->triggerAction(QAbstractSlider::SliderPageStepAdd); }));
                bar->setValue(0);
                settle();
            }
        }
        while (switches < kWarmUp)
            round();
        letGoOf();
        const double before = heapInUse();
        const int counted = switches;
        while (switches < counted + kCounted)
            round();
        letGoOf();
        fastest.keptPerSwitch = (heapInUse() - before) / (switches - counted);
        while (switches < 100) {
            switches += 1;
            switchTo(switches % 2 ? kUsers : kCustomers);
        }
        // Signing out replaces the whole stack with the login page.
        fastest.signOut = stallOf([&] { navigator.offAllNamed(kLogin); });
        fastest.firstFrames = firstFrames.seen();
        fastest.incompleteFirstFrames = firstFrames.incomplete();
        navigator.detach(&window);
        settle();
    }
    VLPlatformIdentify::setOverride(std::nullopt);
    VLRegistry::instance().reset();
    VLBoxStore::instance().close();
    VLSettingsStore::instance().close();
    return fastest;
}

// The offline company's start with the customers page opened while its loads run: the longest
// stall on the window's thread until they have ended and the window is idle.
Stall offlineStart(int customers, int users)
{
    QTemporaryDir dir;
    VLSettingsStore::instance().init(dir.filePath(QStringLiteral("settings.ini")));
    VLBoxStore::instance().init(dir.filePath(QStringLiteral("store")));
    for (const char *box : {"customers", "users", "roles"})
        VLBoxStore::instance().openBox(QString::fromLatin1(box));
    vlbench::fillBoxes(customers, users);
    VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform::Linux);
    Stall longest;
    {
        DesktopWindow frame;
        QWidget &window = frame.window;
        VLNavigator &navigator = VLNavigator::instance();
        const std::vector<VLListControllerBase *> lists = registerLists(customers, users, true);
        // The signed-in frame stands already when the loads start (the dashboard's).
        navigator.offAllNamed(kRoles);
        settle();
        // A load ends with its box shown and synced with the server's list.
        int loading = int(lists.size());
        const auto ended = [&] {
            return loading == 0 && std::none_of(lists.begin(), lists.end(), [](VLListControllerBase *list) {
                       return list->isLoading() || list->isSyncing();
                   });
        };
        // As the dashboard starts the loads; the page opens before they end.
            longest = timed([&] {
            for (VLListControllerBase *list : lists)
                vlStartDetached(
                    [](VLListControllerBase *of, int *left) -> QCoro::Task<> {
                        co_await of->getData();
                        --*left;
                    }(list, &loading),
                    QStringLiteral("start load"));
            navigator.open(kCustomers, VLNavigator::Covered::Rebuilt);
        });
        // The boxes are read and the answers decoded on workers: between the turns of the loop
        // the thread only waits for them, which is no stall of its own.
        for (int i = 0; i < 60000 && !ended(); ++i) {
            longest.keep(settle());
            QThread::msleep(1);
        }
        longest.keep(settle());
        if (!ended())
            std::printf("  MISMATCH: the loads did not end\n");
        const auto *shown = VLRegistry::instance().find<VLCustomersController>();
        if (int(shown->shown().size()) != customers)
            std::printf("  MISMATCH: %zu customers shown, not %d\n", shown->shown().size(), customers);
        navigator.detach(&window);
        settle();
    }
    VLPlatformIdentify::setOverride(std::nullopt);
    VLRegistry::instance().reset();
    VLBoxStore::instance().close();
    VLSettingsStore::instance().close();
    return longest;
}

void print(const char *what, const Stall &measured, const Stall &floor)
{
    std::printf("  %s\n", what);
    vlbench::printTime("with every list loaded (longest stall)", measured.cpu);
    vlbench::printTime("floor: the same over twelve records a list", floor.cpu);
    vlbench::printRatio("over the floor", measured.cpu / std::max(0.01, floor.cpu), 3);
    vlbench::printRatio("longest stall (ms)", measured.cpu, 50);
    vlbench::printRatio("longest stall in wall time, waits included (ms)", measured.wall, 50);
}

void printOffline(const Stall &offline)
{
    std::printf("  offline company's start, the customers page opened while its loads run\n");
    vlbench::printRatio("longest stall until the loads ended (ms)", offline.cpu, 50);
    vlbench::printRatio("longest stall in wall time, waits included (ms)", offline.wall, 50);
}

} // namespace


int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The users' boxes hold their passwords enciphered, as an installation configured for a
    // server keeps them.
    VLBuildSettings settings = VLBuildSettings::defaults();
    settings.cipherKeyText = QStringLiteral("k3y0f7h3b3nchm4rkabcdef012345678");
    VLBuildSettings::setCurrent(settings);
    const int customers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100003;
    const int users = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20003;
    std::printf("page switch, desktop, %d customers and %d users\n", customers, users);
    const bool offlineOnly = argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("offline");
    if (offlineOnly) {
        printOffline(offlineStart(customers, users));
        return 0;
    }
    const Switches company = measure(customers, users);
    const Switches floor = measure(12, 12);
    print("to the users page", company.users, floor.users);
    print("to the roles page", company.roles, floor.roles);
    print("to the customers page", company.customers, floor.customers);
    print("back to the employees page, grid", company.employeesGrid, floor.employeesGrid);
    print("back to the employees page, table", company.employeesTable, floor.employeesTable);
    print("back to the set-salary page, grid", company.salaryGrid, floor.salaryGrid);
    print("back to the set-salary page, table", company.salaryTable, floor.salaryTable);
    std::printf("  customers page, desktop grid, scroll bar dragged to the end\n");
    vlbench::printTime("longest move over every customer", company.drag.cpu);
    vlbench::printTime("floor: a page down from the top (a screenful of new cards)", company.pageDown.cpu);
    vlbench::printRatio("over the floor", company.drag.cpu / std::max(0.01, company.pageDown.cpu), 3);
    vlbench::printRatio("longest stall (ms)", company.drag.cpu, 50);
    vlbench::printRatio("longest stall in wall time, waits included (ms)", company.drag.wall, 50);
    std::printf("  after %d switches\n", kWarmUp);
    vlbench::printRatio("heap kept per further switch, window idle (bytes)", company.keptPerSwitch,
                        kKeptPerSwitchTarget);
    std::printf("  sign-out after 100 switches\n");
    vlbench::printRatio("longest stall (ms)", company.signOut.cpu, 50);
    vlbench::printRatio("longest stall in wall time, waits included (ms)", company.signOut.wall, 50);
    std::printf("  first frame of each switch (%d painted)\n", company.firstFrames);
    vlbench::printRatio("switches that painted it without every card or row in sight", company.incompleteFirstFrames, 0);
    printOffline(offlineStart(customers, users));
    return 0;
}
