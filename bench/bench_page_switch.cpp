// A page switch on the window's thread with every list of a large company loaded (100,003
// customers, 20,003 users and a dozen roles by default): the users, roles and customers pages in
// turn, as the side menu switches them on desktop (the route's binding run, the new page built
// and shown, the old one let go of), each until the window is idle and painted. Floor: the same
// switches over twelve records of each list (target: at most 3 times the floor); the longest
// stall is printed (target 50 ms).
// Times are the window thread's processor time, best of a few rounds; the longest stall is also
// printed in wall time, which counts what the thread waited for (the settings file written to disk).
//   ./bench/bench_page_switch [customers] [users]
#include "bindings/vl_home_binding.h"
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "repositories/document/vl_document_repository_interface.h"
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "repositories/local_db/roles/vl_role_local_db_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "screens/home/customers/vl_customers_management_screen.h"
#include "screens/home/roles/vl_role_management_screen.h"
#include "screens/home/users/vl_users_management_screen.h"
#include "theme/vl_platform_identify.h"
#include "vl_bench.h"
#include "vl_bench_servers.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 3;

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

// Turns of the event loop until it has nothing left to do; the longest turn.
Stall settle()
{
    QAbstractEventDispatcher *loop = QCoreApplication::eventDispatcher();
    Stall longest;
    for (int i = 0; i < 500; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        bool busy = false;
        longest.keep(timed([&] { busy = loop->processEvents(QEventLoop::AllEvents); }));
        if (!busy)
            break;
    }
    return longest;
}

template<typename Act>
Stall stallOf(Act &&act)
{
    Stall longest = timed(act);
    longest.keep(settle());
    return longest;
}

// The three controllers loaded and registered, as the pages find them.
void loadLists(int customers, int users)
{
    VLRegistry &registry = VLRegistry::instance();
    VLRolesController::Parts roleParts;
    roleParts.hasuraRepository = std::make_unique<vlbench::Roles>();
    roleParts.localRepository = std::make_unique<VLRoleLocalDBRepository>();
    roleParts.context = std::make_unique<vlbench::OnlineContext>();
    QCoro::waitFor(registry.put(std::make_unique<VLRolesController>(std::move(roleParts)))->getData());
    VLUsersController::Parts userParts;
    userParts.hasuraRepository = std::make_unique<vlbench::Users>(users);
    userParts.localRepository = std::make_unique<VLUserLocalDBRepository>();
    userParts.context = std::make_unique<vlbench::OnlineContext>();
    QCoro::waitFor(registry.put(std::make_unique<VLUsersController>(std::move(userParts)))->getData());
    VLCustomersController::Parts customerParts;
    customerParts.hasuraRepository = std::make_unique<vlbench::Customers>(customers);
    customerParts.localRepository = std::make_unique<VLCustomerLocalDBRepository>();
    customerParts.context = std::make_unique<vlbench::OnlineContext>();
    QCoro::waitFor(registry.put(std::make_unique<VLCustomersController>(std::move(customerParts)))->getData());
}

struct Switches {
    Stall users{1e9, 1e9};
    Stall roles{1e9, 1e9};
    Stall customers{1e9, 1e9};
};

// The better of two, figure by figure.
Stall best(const Stall &a, const Stall &b)
{
    return {std::min(a.cpu, b.cpu), std::min(a.wall, b.wall)};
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
        QWidget window;
        window.resize(1280, 800);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *pages = new QStackedWidget;
        column->addWidget(pages);
        window.show();
        settle();
        const auto switchTo = [pages](const std::function<QWidget *()> &build) {
            return stallOf([&] {
                QWidget *old = pages->currentWidget();
                // As the navigator opens a route: its binding runs, then its builder.
                VLHomeBinding::dependencies();
                QWidget *page = build();
                pages->addWidget(page);
                pages->setCurrentWidget(page);
                if (old) {
                    pages->removeWidget(old);
                    old->deleteLater();
                }
            });
        };
        for (int round = 0; round < kRounds; ++round) {
            fastest.users = best(fastest.users, switchTo([] { return new VLUsersManagementScreen; }));
            fastest.roles = best(fastest.roles, switchTo([] { return new VLRoleManagementScreen; }));
            fastest.customers = best(fastest.customers, switchTo([] { return new VLCustomersManagementScreen; }));
        }
    }
    VLPlatformIdentify::setOverride(std::nullopt);
    VLRegistry::instance().reset();
    VLBoxStore::instance().close();
    VLSettingsStore::instance().close();
    return fastest;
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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int customers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100003;
    const int users = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20003;
    std::printf("page switch, desktop, %d customers and %d users\n", customers, users);
    const Switches company = measure(customers, users);
    const Switches floor = measure(12, 12);
    print("to the users page", company.users, floor.users);
    print("to the roles page", company.roles, floor.roles);
    print("to the customers page", company.customers, floor.customers);
    return 0;
}
