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
//   ./bench/bench_sign_in [customers] [users]
#include "controllers/clients/vl_clients_controller.h"
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_connectivity_interface.h"
#include "controllers/vl_own_client_editor_interface.h"
#include "controllers/vl_own_user_editor_interface.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_registry.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository_interface.h"
#include "repositories/document/vl_document_repository_interface.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository_interface.h"
#include "repositories/local_db/vl_local_db_global_repository.h"
#include "repositories/local_db/client/vl_client_local_db_repository.h"
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "repositories/local_db/roles/vl_role_local_db_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "screens/auth/vl_login_screen.h"
#include "screens/home/dashboard/vl_dashboard_screen.h"
#include "vl_app.h"
#include "vl_bench.h"
#include "vl_bench_loop.h"
#include "vl_bench_servers.h"
#include "vl_startup.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

constexpr int kRuns = 3;

// The account signing in: a company account, online.
class Auth final : public VLAuthHasuraRepositoryInterface {
public:
    QCoro::Task<std::optional<VLAuthModel>> getAuth(QString email, QString password) override
    {
        VLAuthModel auth;
        auth.uuid = QStringLiteral("auth_company_9");
        auth.company_uuid = QStringLiteral("company_9");
        auth.email = email;
        auth.password = password;
        auth.type = QStringLiteral("company");
        auth.company.uuid = QStringLiteral("company_9");
        auth.company.offline_mode = false;
        co_return auth;
    }
    QCoro::Task<QString> updateLogin(QString uuid, VLTimestamp) override { co_return uuid; }
    QCoro::Task<std::optional<QString>> addAuth(QString, QString, QString, QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> editAuth(QString, QString, QString, QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<QString> deleteAuth(QString uuid) override { co_return uuid; }
    QCoro::Task<std::optional<VLAuthModel>> findAuth(QString) override { co_return std::nullopt; }
};

// The controllers the application's bindings would build, over the stand-in server; registered
// first, so the bindings keep them.
void registerCompany(int customers, int users)
{
    VLRegistry &registry = VLRegistry::instance();
    VLAuthController::Parts auth;
    auth.authRepository = std::make_shared<Auth>();
    registry.put(std::make_unique<VLAuthController>(std::move(auth)));
    VLCustomersController::Parts customerParts;
    customerParts.hasuraRepository = std::make_unique<vlbench::Customers>(customers);
    customerParts.localRepository = std::make_unique<VLCustomerLocalDBRepository>();
    customerParts.context = std::make_unique<vlbench::OnlineContext>();
    registry.put(std::make_unique<VLCustomersController>(std::move(customerParts)));
    VLUsersController::Parts userParts;
    userParts.hasuraRepository = std::make_unique<vlbench::Users>(users);
    userParts.localRepository = std::make_unique<VLUserLocalDBRepository>();
    userParts.context = std::make_unique<vlbench::OnlineContext>();
    registry.put(std::make_unique<VLUsersController>(std::move(userParts)));
    VLRolesController::Parts roleParts;
    roleParts.hasuraRepository = std::make_unique<vlbench::Roles>();
    roleParts.localRepository = std::make_unique<VLRoleLocalDBRepository>();
    roleParts.context = std::make_unique<vlbench::OnlineContext>();
    registry.put(std::make_unique<VLRolesController>(std::move(roleParts)));
    VLClientsController::Parts clientParts;
    clientParts.hasuraRepository = std::make_unique<vlbench::Clients>();
    clientParts.localRepository = std::make_unique<VLClientLocalDBRepository>();
    clientParts.context = std::make_unique<vlbench::OnlineContext>();
    registry.put(std::make_unique<VLClientsController>(std::move(clientParts)));
}

template<typename T>
T *shown()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = window->findChild<T *>(); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// Whether a widget inside the dashboard has painted.
class DashboardPainted : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            for (QObject *o = watched; o; o = o->parent())
                seen = seen || qobject_cast<VLDashboardScreen *>(o);
        }
        return QObject::eventFilter(watched, event);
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
    VLBuildSettings settings = VLBuildSettings::defaults();
    // The sign-in is stored enciphered, as an installation configured for a server does.
    settings.cipherKeyText = QStringLiteral("velmorabenchcipherkey0123456789a");
    VLBuildSettings::setCurrent(settings);
    VLStartup::prepare(support.path(), support.filePath(QStringLiteral("settings.ini")));
    registerCompany(customers, users);
    VLApp::run();
    QElapsedTimer waited;
    waited.start();
    VLLoginScreen *login = nullptr;
    while (!(login = shown<VLLoginScreen>()) && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!login)
        return 2;
    login->findChild<VLTextFieldWidget *>(QStringLiteral("vlLoginEmail"))->lineEdit()->setText(QStringLiteral("company@bench.test"));
    login->findChild<VLTextFieldWidget *>(QStringLiteral("vlLoginPassword"))->lineEdit()->setText(QStringLiteral("bench-password"));
    auto *button = login->findChild<QAbstractButton *>(QStringLiteral("vlLoginButton"));
    // The login page settled and painted before the click.
    while (QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents) && waited.elapsed() < 60000) {
    }

    DashboardPainted painted;
    app.installEventFilter(&painted);
    double longestCpu = 0;
    double longestWall = 0;
    const auto turn = [&](auto &&work) {
        const double cpu = vlbench::threadCpuMs();
        longestWall = std::max(longestWall, vlbench::wallMs(work));
        longestCpu = std::max(longestCpu, vlbench::threadCpuMs() - cpu);
    };
    turn([&] { button->click(); });
    waited.restart();
    for (;;) {
        bool busy = false;
        turn([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            busy = QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
        });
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
    std::printf("%.3f %.3f\n", longestCpu, longestWall);
    std::fflush(stdout);
    // The figures are out; the stand-ins' lists and the boxes are not taken down.
    std::_Exit(0);
}

struct SignIn {
    double cpu = std::numeric_limits<double>::max();
    double wall = std::numeric_limits<double>::max();
};

std::optional<SignIn> signIn(int customers, int users)
{
    SignIn best;
    for (int i = 0; i < kRuns; ++i) {
        QProcess child;
        child.setProcessEnvironment(vlbench::childEnvironment());
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QString::number(customers), QString::number(users)});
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

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    QCoreApplication app(argc, argv);
    const int customers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int users = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20000;
    const std::optional<SignIn> floor = signIn(12, 12);
    const std::optional<SignIn> company = floor ? signIn(customers, users) : std::nullopt;
    if (!company)
        return 1;
    vlbench::printHeading("first sign-in, desktop, from the Login click to the dashboard painted and idle");
    std::printf("  %d customers, %d users (best of %d)\n", customers, users, kRuns);
    vlbench::printTime("longest stall of the window's thread", company->cpu);
    vlbench::printTime("floor: the same over twelve records a list", floor->cpu);
    vlbench::printRatio("over the floor", company->cpu / std::max(0.01, floor->cpu), 3);
    vlbench::printRatio("longest stall (ms)", company->cpu, 50);
    vlbench::printRatio("longest stall in wall time, waits included (ms)", company->wall, 50);
    return 0;
}
