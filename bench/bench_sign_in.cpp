// The first sign-in as the user waits for it, on desktop with a large company (100,000 customers
// and 20,000 users by default, a dozen roles): the application started as it starts, its login
// page filled in and its Login button clicked, until the dashboard is painted and the window is
// idle, the four lists' loads started by the dashboard and their answers taken in meanwhile.
// The server is a stand-in that answers at once with records made before the click, so what is
// timed is the application's own work on the window's thread. Printed: the longest turn of the
// event loop from the click on (processor time of the window's thread, and wall time), against
// the same sign-in into a company of twelve records a list (target: at most 3 times) and the
// stall budget (target 50 ms). Each sign-in is a process of its own (this program run again with
// "--child"), so every one is the first of its process; best of a few.
// Then, in one process ("--cycles"), sign-ins and sign-outs of the same company in turn, its list
// controllers built by the dashboard and dropped at the sign-out as the application's are: after a
// warm-up, the heap in use that each further cycle leaves once the login page is shown and at rest
// (what the sign-out let go of deleted, its animation playing; target: nothing beyond noise, at
// most 4 KB), and, for information, the resident memory it leaves.
// Last, an offline company's start as the application starts again after a run: its sign-in
// stored and its boxes holding the company's lists, the splash page restores the sign-in and hands
// over to the dashboard, whose four loads read the boxes and sync them with the server stand-in;
// the longest turn of the event loop from the splash's hand-over until the dashboard is painted
// and the boxes' lists are shown and synced (target 50 ms, in either time), best of a few, each a
// process of its own ("--offline-child").
//   ./bench/bench_sign_in [customers] [users] [offline: only the offline start]
#include "bindings/vl_home_binding.h"
#include "controllers/clients/vl_clients_controller.h"
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_connectivity_interface.h"
#include "controllers/vl_own_client_editor_interface.h"
#include "controllers/vl_own_user_editor_interface.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_registry.h"
#include "platform/vl_sliced_delete.h"
#include "platform/vl_worker_pool.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository_interface.h"
#include "repositories/document/vl_document_repository_interface.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository_interface.h"
#include "repositories/local_db/vl_local_db_global_repository.h"
#include "repositories/local_db/client/vl_client_local_db_repository.h"
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "repositories/local_db/roles/vl_role_local_db_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "routes/app_routes/vl_app_pages.h"
#include "screens/auth/vl_login_screen.h"
#include "screens/auth/vl_splash_screen.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository.h"
#include "screens/home/dashboard/vl_dashboard_screen.h"
#include "vl_app.h"
#include "vl_bench.h"
#include "vl_bench_dashboard.h"
#include "vl_bench_boxes.h"
#include "vl_bench_loop.h"
#include "vl_bench_servers.h"
#include "vl_startup.h"
#include "widgets/images/vl_lotties_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"
#include "widgets/scaffold/vl_shell_access.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

constexpr int kRuns = 3;
// Sign-ins and sign-outs before the heap is counted, and those it is counted over.
constexpr int kWarmUpCycles = 5;
constexpr int kCountedCycles = 20;
// What a sign-in and a sign-out may leave in the heap: nothing beyond noise.
constexpr double kKeptPerCycleTarget = 4096;

// The company's sign-in.
const QString kEmail = QStringLiteral("company@bench.test");
const QString kPassword = QStringLiteral("bench-password");

// The application's storage in `support`; the sign-in is stored enciphered, as an installation
// configured for a server does.
void prepareStorage(const QTemporaryDir &support)
{
    VLBuildSettings settings = VLBuildSettings::defaults();
    settings.cipherKeyText = QStringLiteral("velmorabenchcipherkey0123456789a");
    VLBuildSettings::setCurrent(settings);
    VLStartup::prepare(support.path(), support.filePath(QStringLiteral("settings.ini")));
}

// The company's account as the server hands it over.
VLAuthModel companyAuth(const QString &email, const QString &password, bool offline)
{
    VLAuthModel auth;
    auth.uuid = QStringLiteral("auth_company_9");
    auth.company_uuid = QStringLiteral("company_9");
    auth.email = email;
    auth.password = password;
    auth.type = QStringLiteral("company");
    auth.company.uuid = QStringLiteral("company_9");
    auth.company.offline_mode = offline;
    return auth;
}

// The account signing in: a company account, online.
class Auth final : public VLAuthHasuraRepositoryInterface {
public:
    QCoro::Task<std::optional<VLAuthModel>> getAuth(QString email, QString password) override
    {
        co_return companyAuth(email, password, false);
    }
    QCoro::Task<QString> updateLogin(QString uuid, VLTimestamp) override { co_return uuid; }
};

// The controllers the application's bindings would build, over the stand-in server; registered
// first, so the bindings keep them. `offline`: the lists ask the sign-in state, as the
// application's do, and so follow the stored company's offline mode.
void registerCompany(int customers, int users, bool offline = false)
{
    VLRegistry &registry = VLRegistry::instance();
    VLAuthController::Parts auth;
    auth.authRepository = std::make_shared<Auth>();
    registry.put(std::make_unique<VLAuthController>(std::move(auth)));
    const auto context = [offline]() -> std::unique_ptr<VLListContext> {
        if (offline)
            return VLListContext::fromAuthController();
        return std::make_unique<vlbench::OnlineContext>();
    };
    VLCustomersController::Parts customerParts;
    customerParts.hasuraRepository = std::make_unique<vlbench::Customers>(customers);
    customerParts.localRepository = std::make_unique<VLCustomerLocalDBRepository>();
    customerParts.context = context();
    registry.put(std::make_unique<VLCustomersController>(std::move(customerParts)));
    VLUsersController::Parts userParts;
    userParts.hasuraRepository = std::make_unique<vlbench::Users>(users);
    userParts.localRepository = std::make_unique<VLUserLocalDBRepository>();
    userParts.context = context();
    registry.put(std::make_unique<VLUsersController>(std::move(userParts)));
    VLRolesController::Parts roleParts;
    roleParts.hasuraRepository = std::make_unique<vlbench::Roles>();
    roleParts.localRepository = std::make_unique<VLRoleLocalDBRepository>();
    roleParts.context = context();
    registry.put(std::make_unique<VLRolesController>(std::move(roleParts)));
    VLClientsController::Parts clientParts;
    clientParts.hasuraRepository = std::make_unique<vlbench::Clients>();
    clientParts.localRepository = std::make_unique<VLClientLocalDBRepository>();
    clientParts.context = context();
    registry.put(std::make_unique<VLClientsController>(std::move(clientParts)));
}

// The company's e-mail and password typed into the login page.
void typeSignIn(VLLoginScreen *login)
{
    login->findChild<VLTextFieldWidget *>(QStringLiteral("vlLoginEmail"))->lineEdit()->setText(kEmail);
    login->findChild<VLTextFieldWidget *>(QStringLiteral("vlLoginPassword"))->lineEdit()->setText(kPassword);
}

// The longest turn of the window's thread, in processor and in wall time.
struct LongestTurn {
    double cpu = 0;
    double wall = 0;

    template<typename Work>
    void time(Work &&work)
    {
        const double start = vlbench::threadCpuMs();
        wall = std::max(wall, vlbench::wallMs(work));
        cpu = std::max(cpu, vlbench::threadCpuMs() - start);
    }

    // One turn of the event loop, timed, with the deletions a turn of the application's own loop
    // makes; whether it found work.
    bool turnOfTheLoop()
    {
        bool busy = false;
        time([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            busy = QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
        });
        return busy;
    }

    // Both figures on a line of their own, for the parent to read.
    void print() const
    {
        std::printf("%.3f %.3f\n", cpu, wall);
        std::fflush(stdout);
    }
};

bool listsBusy()
{
    VLRegistry &registry = VLRegistry::instance();
    const auto busy = [](const VLListControllerBase *c) { return c->isLoading() || c->isSyncing(); };
    return busy(registry.find<VLCustomersController>()) || busy(registry.find<VLUsersController>())
        || busy(registry.find<VLRolesController>()) || busy(registry.find<VLClientsController>());
}

// One sign-in; prints the longest turn in processor and wall time.
int runChild(int argc, char *argv[], int customers, int users)
{
    QApplication app(argc, argv);
    QTemporaryDir support;
    prepareStorage(support);
    registerCompany(customers, users);
    VLApp::run();
    QElapsedTimer waited;
    waited.start();
    VLLoginScreen *login = nullptr;
    while (!(login = shown<VLLoginScreen>()) && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!login)
        return 2;
    typeSignIn(login);
    auto *button = login->findChild<QAbstractButton *>(QStringLiteral("vlLoginButton"));
    // The login page settled and painted before the click.
    while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents) && waited.elapsed() < 60000) {
    }

    DashboardPainted painted;
    app.installEventFilter(&painted);
    LongestTurn longest;
    longest.time([&] { button->click(); });
    waited.restart();
    for (;;) {
        const bool busy = longest.turnOfTheLoop();
        if (waited.elapsed() > 60000)
            return 3;
        if (busy)
            continue;
        if (painted.seen && !listsBusy())
            break;
        // Waiting for a worker thread's answer is no work of the window's thread.
        QCoreApplication::eventDispatcher()->processEvents(QEventLoop::WaitForMoreEvents);
    }
    app.removeEventFilter(&painted);
    longest.print();
    // The figures are out; the stand-ins' lists and the boxes are not taken down.
    std::_Exit(0);
}

// An offline company's start: the stored sign-in restored by the splash page, the dashboard's
// loads reading the boxes. Prints the longest turn in processor and wall time from the splash's
// hand-over until the dashboard is painted and both lists are shown from their boxes and synced.
int runOfflineChild(int argc, char *argv[], int customers, int users)
{
    QApplication app(argc, argv);
    QTemporaryDir support;
    prepareStorage(support);
    vlbench::fillBoxes(customers, users);
    QCoro::waitFor(VLAuthLocalDBRepository().addAuth(companyAuth(kEmail, kPassword, true)));
    registerCompany(customers, users, true);
    // Long enough for the splash page to be shown and idle before it hands over.
    VLSplashScreen::setDelay(std::chrono::milliseconds(1000));
    VLApp::run();
    QElapsedTimer waited;
    waited.start();
    while (!shown<VLSplashScreen>() && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents) && waited.elapsed() < 60000) {
    }
    if (!shown<VLSplashScreen>() || shown<VLDashboardScreen>())
        return 2;

    VLRegistry &registry = VLRegistry::instance();
    const auto listsShown = [&] {
        return registry.find<VLCustomersController>()->shown().size() == std::size_t(customers)
            && registry.find<VLUsersController>()->shown().size() == std::size_t(users) && !listsBusy();
    };
    DashboardPainted painted;
    app.installEventFilter(&painted);
    LongestTurn longest;
    waited.restart();
    for (;;) {
        const bool busy = longest.turnOfTheLoop();
        if (waited.elapsed() > 120000)
            return 3;
        if (busy)
            continue;
        if (painted.seen && listsShown())
            break;
        // The splash's timer and the workers' answers are waited for between the timed turns, so
        // each is taken in by a turn that is timed.
        QThread::msleep(1);
    }
    app.removeEventFilter(&painted);
    longest.print();
    std::_Exit(0);
}

double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

// The company the stand-in list controllers of runCycles hold.
int cycleCustomers = 0;
int cycleUsers = 0;

// The signed-in pages' binding, then builders of the list controllers over the stand-in server in
// place of the application's: they are built at the dashboard's lookups and dropped with the page
// at the sign-out, as the application's are.
void standInBinding()
{
    VLHomeBinding::dependencies();
    VLRegistry &registry = VLRegistry::instance();
    registry.lazyPut<VLCustomersController>([] {
        VLCustomersController::Parts parts;
        parts.hasuraRepository = std::make_unique<vlbench::Customers>(cycleCustomers);
        parts.localRepository = std::make_unique<VLCustomerLocalDBRepository>();
        parts.context = std::make_unique<vlbench::OnlineContext>();
        return std::make_unique<VLCustomersController>(std::move(parts));
    });
    registry.lazyPut<VLUsersController>([] {
        VLUsersController::Parts parts;
        parts.hasuraRepository = std::make_unique<vlbench::Users>(cycleUsers);
        parts.localRepository = std::make_unique<VLUserLocalDBRepository>();
        parts.context = std::make_unique<vlbench::OnlineContext>();
        return std::make_unique<VLUsersController>(std::move(parts));
    });
    registry.lazyPut<VLRolesController>([] {
        VLRolesController::Parts parts;
        parts.hasuraRepository = std::make_unique<vlbench::Roles>();
        parts.localRepository = std::make_unique<VLRoleLocalDBRepository>();
        parts.context = std::make_unique<vlbench::OnlineContext>();
        auto roles = std::make_unique<VLRolesController>(std::move(parts));
        QObject::connect(roles.get(), &VLListControllerBase::shownChanged, roles.get(),
                         [] { VLShellAccess::rulesInputsChanged(); });
        return roles;
    });
    registry.lazyPut<VLClientsController>([] {
        VLClientsController::Parts parts;
        parts.hasuraRepository = std::make_unique<vlbench::Clients>();
        parts.localRepository = std::make_unique<VLClientLocalDBRepository>();
        parts.context = std::make_unique<vlbench::OnlineContext>();
        return std::make_unique<VLClientsController>(std::move(parts));
    });
}

// Sign-ins and sign-outs in turn in one process, each sign-in through the login page until the
// dashboard is painted and its loads have ended, each sign-out as the page frame's menu starts it,
// until the login page is shown and at rest, the workers are done and the window is idle. Prints
// what the heap in use and the resident memory grew by per cycle after the warm-up, in bytes.
int runCycles(int argc, char *argv[], int customers, int users)
{
    QApplication app(argc, argv);
    QTemporaryDir support;
    prepareStorage(support);
    VLAuthController::Parts auth;
    auth.authRepository = std::make_shared<Auth>();
    VLRegistry::instance().put(std::make_unique<VLAuthController>(std::move(auth)));
    cycleCustomers = customers;
    cycleUsers = users;
    QList<VLRouteEntry> routes = VLAppPages::pages();
    for (VLRouteEntry &route : routes) {
        if (route.binding == &VLHomeBinding::dependencies)
            route.binding = &standInBinding;
    }
    VLNavigator::instance().setRoutes(routes);
    VLApp::run();
    QElapsedTimer waited;
    waited.start();
    const auto idle = [&] {
        for (;;) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents))
                continue;
            if (vlWorkerPool().activeThreadCount() == 0)
                return;
            vlWorkerPool().waitForDone();
        }
    };
    // The heap is read with the login page at rest, what the sign-out let go of deleted. The
    // login page's animation holds the frame it shows and the one it draws over next, 500 by 500
    // pixels (a megabyte) each, from its second frame on, and one frame or none before: read as
    // soon as the loop was idle, a frame was drawn or not by then, and the heap told a megabyte
    // kept or given back over the cycles as it fell at the first reading and at the last. The page
    // left goes some 50 ms after the hand-over, which an idle loop need not have reached.
    const auto atRest = [&](VLLoginScreen *login) {
        auto *animation = login->findChild<VLLottiesWidget *>(QStringLiteral("vlLoginAnimation"));
        const bool animated = animation && animation->isLoaded() && animation->frameCount() > 1;
        int frame = animated ? animation->shownFrame() : -1;
        int framesTaken = 0;
        while ((VLSlicedDelete::pending() || vlDetachedRunning() > 0 || (animated && framesTaken < 2))
               && waited.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (animated && animation->shownFrame() != frame) {
                frame = animation->shownFrame();
                ++framesTaken;
            }
        }
        idle();
    };
    DashboardPainted painted;
    app.installEventFilter(&painted);
    double warmHeap = 0;
    double warmResident = 0;
    for (int cycle = 0; cycle < kWarmUpCycles + kCountedCycles; ++cycle) {
        VLLoginScreen *login = nullptr;
        while (!(login = shown<VLLoginScreen>()) && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!login)
            return 2;
        typeSignIn(login);
        idle();
        painted.seen = false;
        login->findChild<QAbstractButton *>(QStringLiteral("vlLoginButton"))->click();
        waited.restart();
        while (!(painted.seen && !listsBusy()) && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        idle();
        if (!painted.seen)
            return 3;
        vlStartDetached(VLRegistry::instance().find<VLAuthController>()->logOut(), QStringLiteral("log out"));
        waited.restart();
        while (!shown<VLLoginScreen>() && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        idle();
        if (!shown<VLLoginScreen>())
            return 4;
        atRest(shown<VLLoginScreen>());
        if (cycle + 1 == kWarmUpCycles) {
            warmHeap = double(mallinfo2().uordblks);
            warmResident = residentBytes();
        }
    }
    std::printf("%.0f %.0f\n", (double(mallinfo2().uordblks) - warmHeap) / kCountedCycles,
                (residentBytes() - warmResident) / kCountedCycles);
    std::fflush(stdout);
    std::_Exit(0);
}

struct Kept {
    double heap = 0;
    double resident = 0;
};

std::optional<Kept> keptPerCycle(int customers, int users)
{
    QProcess child;
    QProcessEnvironment environment = vlbench::childEnvironment();
    // Without the threads' caches of freed blocks, which glibc counts as in use: the heap counted
    // is then what the application holds.
    environment.insert(QStringLiteral("GLIBC_TUNABLES"), QStringLiteral("glibc.malloc.tcache_count=0"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--cycles"), QString::number(customers), QString::number(users)});
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::printf("  the sign-ins and sign-outs failed (exit %d): %s\n", child.exitCode(), child.readAllStandardError().constData());
        return std::nullopt;
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (figures.size() != 2)
        return std::nullopt;
    return Kept{figures.at(0).toDouble(), figures.at(1).toDouble()};
}

struct SignIn {
    double cpu = std::numeric_limits<double>::max();
    double wall = std::numeric_limits<double>::max();
};

// `mode`: "--child" (the first sign-in) or "--offline-child" (an offline company's start).
std::optional<SignIn> signIn(int customers, int users, const QString &mode = QStringLiteral("--child"))
{
    SignIn best;
    for (int i = 0; i < kRuns; ++i) {
        QProcess child;
        child.setProcessEnvironment(vlbench::childEnvironment());
        child.start(QCoreApplication::applicationFilePath(), {mode, QString::number(customers), QString::number(users)});
        QList<QByteArray> figures;
        if (child.waitForFinished(300000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
            figures = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        if (figures.size() != 2) {
            std::printf("  the sign-in failed (exit %d): %s\n", child.exitCode(), child.readAllStandardError().constData());
            return std::nullopt;
        }
        best.cpu = std::min(best.cpu, figures.at(0).toDouble());
        best.wall = std::min(best.wall, figures.at(1).toDouble());
    }
    return best;
}

// The first sign-in against its floor, then the sign-ins and sign-outs in one process; false when
// one of them failed.
bool signInAndCycles(int customers, int users)
{
    const std::optional<SignIn> floor = signIn(12, 12);
    const std::optional<SignIn> company = floor ? signIn(customers, users) : std::nullopt;
    if (!company)
        return false;
    vlbench::printHeading("first sign-in, desktop, from the Login click to the dashboard painted and idle");
    std::printf("  %d customers, %d users (best of %d)\n", customers, users, kRuns);
    vlbench::printTime("longest stall of the window's thread", company->cpu);
    vlbench::printTime("floor: the same over twelve records a list", floor->cpu);
    vlbench::printRatio("over the floor", company->cpu / std::max(0.01, floor->cpu), 3);
    vlbench::printRatio("longest stall (ms)", company->cpu, 50);
    vlbench::printRatio("longest stall in wall time, waits included (ms)", company->wall, 50);
    const std::optional<Kept> kept = keptPerCycle(customers, users);
    if (!kept)
        return false;
    std::printf("  after %d sign-ins and sign-outs, per further one (login page shown and at rest, workers done)\n", kWarmUpCycles);
    vlbench::printRatio("heap kept (bytes)", kept->heap, kKeptPerCycleTarget);
    // For information: what the allocator keeps of the freed lists besides the heap in use.
    vlbench::printValue("resident memory kept (KB)", kept->resident / 1024);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 3 && qstrcmp(argv[1], "--cycles") == 0)
        return runCycles(argc, argv, QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    if (argc > 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    if (argc > 3 && qstrcmp(argv[1], "--offline-child") == 0)
        return runOfflineChild(argc, argv, QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    QCoreApplication app(argc, argv);
    const int customers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int users = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20000;
    const bool offlineOnly = argc > 3 && qstrcmp(argv[3], "offline") == 0;
    if (!offlineOnly && !signInAndCycles(customers, users))
        return 1;
    const std::optional<SignIn> offline = signIn(customers, users, QStringLiteral("--offline-child"));
    if (!offline)
        return 1;
    vlbench::printHeading("offline company's start, from the splash's hand-over to the dashboard painted and its boxes shown");
    std::printf("  %d customers, %d users in the boxes (best of %d)\n", customers, users, kRuns);
    vlbench::printRatio("longest stall (ms)", offline->cpu, 50);
    vlbench::printRatio("longest stall in wall time, waits included (ms)", offline->wall, 50);
    return 0;
}
