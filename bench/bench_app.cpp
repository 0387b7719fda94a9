// The running application as a person uses it, against the local backend over real HTTP with a
// large company in its data (100,000 customers and 20,000 users by default): the application built
// as main.cpp builds it, run by its own event loop (QApplication::exec), its lists loaded through
// its GraphQL connection and network thread. What is measured is the longest stall of the
// window's thread, in wall time: the largest gap between ticks of a 1 ms timer on that thread,
// during each of
//   - the sign-in, from the Login click until the dashboard is painted and the lists are loaded;
//   - the customers page's grid and table, the scroll bar's handle dragged to the end in 40 moves
//     a frame apart;
//   - an edit of one customer saved through the customers controller, as its form saves it, until
//     the refresh after it has ended;
//   - the employee search: its drop-down of every user opened by a click, then the last employee
//     chosen in the open list with the Return key;
//   - the switches between the customers, users, employees and set-salary pages, each opened as
//     its menu entry opens it, a few rounds in the grid layout and a few in the table layout, each
//     until the page is painted with the cards or rows in sight (one line a page and layout: its
//     worst switch), and the switches whose first frame lacked a card or row in sight;
//   - a customer's delete from the customers table: its delete button clicked until the
//     confirmation has opened, and the confirmation's Delete clicked until the customer is gone
//     from the list and the table is painted without it;
//   - the sign-out, from the menu's start until a second after the login page showed;
//   - an offline company's start with its sign-in stored and its boxes full, from the first paint
//     of its window (the time from the start until then is printed) until the dashboard is
//     painted and its lists are shown and synced;
//   - the offline company's sign-out with one offline edit of a customer the server refused (its
//     update failed through the backend's fault route): the sign-out entry of the profile menu
//     clicked until the question "Sign out?" with its count is painted; then answered Cancel;
//   - the offline company signed out while its first load of the customers is on its way, until a
//     second after the login page showed (its resident memory is printed once what the sign-out
//     let go of was handed back and the figure no longer falls);
//   - the same company signed in with its boxes empty and signed out at each later stage of the
//     customers' first load: the answer arriving and decoded row by row, the answer in and the
//     lists compared with the box, the box being filled, and the load ended with the box filled,
//     signed out 0.7 s or more after the answer was taken in; each until a second after the login
//     page showed, the time until it showed (target 200 ms) and the resident memory after printed, the
//     latter beside an ordinary sign-out's (the first of the five in a row);
//   - for each company, five sign-ins and sign-outs in a row in one process, its customers' page
//     opened each time (one line for the sign-ins, one for the sign-outs: the worst of each).
// Beside each, the same measure of a bare Qt window (a plain QWidget with a 1 ms timer) run by a
// process of its own at the same time, so the two see the same load of the machine. Target: no
// stall over 50 ms where the bare window stays under 16 ms; a line that misses it ends in OVER.
// The sign-ins and sign-outs in a row also print the resident memory after each sign-out, taken
// once what it let go of was handed back and the figure no longer falls; target: the fifth figure
// at most 5 MB or 10 % (the larger) over the first.
//   ./bench/bench_app [customers] [users] [online|offline: that company's runs alone]
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/clients/vl_clients_controller.h"
#include "controllers/vl_auth_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_box_store.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_registry.h"
#include "platform/vl_worker.h"
#include "screens/auth/vl_login_screen.h"
#include "screens/home/customers/vl_customers_management_screen.h"
#include "screens/home/dashboard/vl_dashboard_screen.h"
#include "screens/home/employees/vl_employee_screens.h"
#include "screens/home/employees/vl_employees_management_screen.h"
#include "screens/home/employees/widgets/vl_employee_search_view.h"
#include "screens/home/payroll_setup/set_salary/vl_set_salary_management_screen.h"
#include "screens/home/users/vl_users_management_screen.h"
#include "support/vl_first_frame.h"
#include "vl_app.h"
#include "vl_bench.h"
#include "vl_bench_bare.h"
#include "vl_bench_dashboard.h"
#include "vl_bench_stacks.h"
#include "vl_startup.h"
#include "widgets/charts/table_cards/vl_table_customer_card_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_cancel_dialog_widget.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Sign-ins and sign-outs of one process in a row, and how far above its first figure its resident
// memory after the last sign-out may be: the larger of a few megabytes and a tenth of the first.
// The first is taken before the process has met its most threads at once (each keeps an arena of
// the C library's, with a little in it), which adds a few megabytes once; a creep of a few
// megabytes a sign-in is over it after five.
constexpr int kCycles = 5;
constexpr double kResidentSlackMb = 5;
constexpr double kResidentSlackShare = 0.10;
// A sign-out shows the login page within this long, whatever the lists were doing.
constexpr double kLoginTargetMs = 200;

// Rounds of the four page switches in each layout; a switch's line is its worst round.
constexpr int kSwitchRounds = 3;
// Customers the online run deletes: the company's later sign-ins find that many fewer.
constexpr int kDeleted = 1;

const char *const kKey = "velmorabenchcipherkey0123456789a";
const char *const kSecret = "bench-secret";

// Polls `done` a frame apart, as long as `limitMs` allows; whether it came.
template<typename Done>
QCoro::Task<bool> until(Done done, double limitMs = 300000)
{
    const double start = vlbench::monotonicMs();
    while (!done()) {
        if (vlbench::monotonicMs() - start > limitMs)
            co_return false;
        co_await QCoro::sleepFor(16ms);
    }
    co_return true;
}

bool listsSettled(int customers)
{
    VLRegistry &registry = VLRegistry::instance();
    const auto settled = [](const VLListControllerBase *c) {
        return c->initialised() && !c->isLoading() && !c->isSyncing();
    };
    auto *list = registry.find<VLCustomersController>();
    return settled(list) && list->customers().size() >= std::size_t(customers)
        && settled(registry.find<VLUsersController>()) && settled(registry.find<VLRolesController>())
        && settled(registry.find<VLClientsController>());
}

void printPhase(const char *name, double start, double end, double longest)
{
    std::printf("phase %s %.3f %.3f %.3f\n", name, start, end, longest);
    std::fflush(stdout);
    // Beside the stalls traced, so that each can be told to the phase it fell in.
    if (qEnvironmentVariableIsSet("VL_BENCH_STALLS") || qEnvironmentVariableIsSet("VL_BENCH_STACKS"))
        std::fprintf(stderr, "phase %s %.6f .. %.6f (longest %.1f ms)\n", name, start / 1e3, end / 1e3, longest);
}

// One phase of the script: its start, `work` awaited, its end and its longest gap printed.
struct Phase {
    vlbench::Ticks &ticks;
    const char *name;
    double start = 0;
    void begin()
    {
        ticks.begin();
        start = vlbench::monotonicMs();
    }
    void end() { printPhase(name, start, vlbench::monotonicMs(), ticks.longest()); }
};

// Calls `first` as the first paint of any widget begins.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> first)
        : m_first(std::move(first))
    {
    }
    bool seen = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            seen = true;
            m_first();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_first;
};

QScrollBar *pageBar()
{
    QScrollBar *found = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (QScrollBar *bar : window->findChildren<QScrollBar *>()) {
            if (bar->orientation() == Qt::Vertical && bar->isVisible() && (!found || bar->maximum() > found->maximum()))
                found = bar;
        }
    }
    return found;
}

// The page's scroll bar's handle dragged to the end in 40 moves a frame apart, as a hand does.
QCoro::Task<bool> dragToEnd(vlbench::Ticks &ticks, const char *name)
{
    QScrollBar *bar = nullptr;
    if (!co_await until([&] { return (bar = pageBar()) != nullptr && bar->maximum() > 0; }, 30000))
        co_return false;
    co_await QCoro::sleepFor(200ms);
    const QPoint from = vlbench::handleCentre(bar);
    Phase phase{ticks, name};
    phase.begin();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 40; ++step) {
        co_await QCoro::sleepFor(16ms);
        QTest::mouseMove(bar, QPoint(from.x(), from.y() + (bar->height() - from.y()) * step / 40));
    }
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(from.x(), bar->height() - 1));
    co_await QCoro::sleepFor(200ms);
    phase.end();
    co_return bar->value() == bar->maximum();
}

// The employee search opened as its menu entry opens it; its drop-down of every user opened by a
// click, then the last employee chosen in the open list with the Return key, as a hand does.
QCoro::Task<bool> chooseEmployee(vlbench::Ticks &ticks)
{
    VLEmployeeScreens::openSearch();
    VLEmployeeSearchView *view = nullptr;
    if (!co_await until([&] { return (view = shown<VLEmployeeSearchView>()) != nullptr; }, 30000))
        co_return false;
    co_await QCoro::sleepFor(500ms);
    VLDropDownWidget *dropDown = view->dropDown();
    {
        Phase phase{ticks, "employee-list-open"};
        phase.begin();
        QTest::mouseClick(dropDown, Qt::LeftButton);
        co_await QCoro::sleepFor(300ms);
        phase.end();
    }
    QAbstractItemView *list = dropDown->view();
    if (!list->isVisible())
        co_return false;
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    list->scrollTo(last);
    list->setCurrentIndex(last);
    co_await QCoro::sleepFor(300ms);
    const QString uuid = dropDown->valueAt(last.row()).toString();
    Phase phase{ticks, "employee-choice"};
    phase.begin();
    QTest::keyClick(list, Qt::Key_Return);
    co_await QCoro::sleepFor(500ms);
    phase.end();
    co_return view->selected() == uuid;
}

const QString kCustomersRoute = QStringLiteral("/customers_management");

// The four pages a switch goes between, as the side menu opens them, each with the page it shows.
struct SwitchedPage {
    const char *name;
    QString route;
    std::function<bool()> shownNow;
};

// Each of the four pages opened as its menu entry opens it, round after round, in the grid and then
// in the table layout: from the open until the page is painted and the window has settled.
QCoro::Task<bool> switchPages(vlbench::Ticks &ticks)
{
    auto *customers = VLRegistry::instance().find<VLCustomersController>();
    auto *users = VLRegistry::instance().find<VLUsersController>();
    const std::vector<SwitchedPage> pages{
        {"customers", kCustomersRoute, [] { return shown<VLCustomersManagementScreen>() != nullptr; }},
        {"users", QStringLiteral("/users_management"), [] { return shown<VLUsersManagementScreen>() != nullptr; }},
        {"employees", QStringLiteral("/employees_management"),
         [] { return shown<VLEmployeesManagementScreen>() != nullptr; }},
        {"set-salary", QStringLiteral("/payroll/setsalary_management"),
         [] { return shown<VLSetSalaryManagementScreen>() != nullptr; }},
    };
    // Whether each switch's first frame held the cards or rows in sight.
    VLFirstFrames firstFrames;
    for (const bool table : {false, true}) {
        customers->setListView(table);
        users->setTableView(table);
        co_await QCoro::sleepFor(300ms);
        for (int round = 0; round < kSwitchRounds; ++round) {
            for (const SwitchedPage &page : pages) {
                const QByteArray name = QByteArray("switch-") + page.name + (table ? "-table" : "-grid");
                Phase phase{ticks, name.constData()};
                phase.begin();
                VLNavigator::instance().open(page.route, VLNavigator::Covered::Rebuilt);
                firstFrames.arm(VLNavigator::instance().currentPage());
                const bool in = co_await until(page.shownNow, 30000);
                // Until the page left is deleted and the window is idle.
                co_await QCoro::sleepFor(400ms);
                phase.end();
                if (!in)
                    co_return false;
            }
        }
    }
    std::printf("first-frames %d %d\n", firstFrames.incomplete(), firstFrames.seen());
    co_return true;
}

// The first customer's delete in the customers table, as a hand does it: the row's delete button
// clicked, the confirmation opening; then its confirm button clicked, until the customer is gone
// from the list and the table is painted without it.
QCoro::Task<bool> deleteCustomer(vlbench::Ticks &ticks)
{
    auto *customers = VLRegistry::instance().find<VLCustomersController>();
    customers->setListView(true);
    VLNavigator::instance().open(kCustomersRoute, VLNavigator::Covered::Rebuilt);
    VLTabletCustomerCardWidget *row = nullptr;
    const auto firstRow = [&row] {
        row = nullptr;
        auto *page = shown<VLCustomersManagementScreen>();
        for (auto *card : page ? page->findChildren<VLTabletCustomerCardWidget *>() : QList<VLTabletCustomerCardWidget *>()) {
            if (card->isVisible() && (!row || card->mapTo(page, QPoint()).y() < row->mapTo(page, QPoint()).y()))
                row = card;
        }
        return row != nullptr;
    };
    if (!co_await until(firstRow, 30000))
        co_return false;
    co_await QCoro::sleepFor(500ms);
    firstRow();
    const QString uuid = row->uuid();
    auto *button = row->findChild<QWidget *>(QStringLiteral("vlCustomerRowDelete"));
    if (!button)
        co_return false;
    VLOkCancelDialogWidget *dialog = nullptr;
    {
        Phase phase{ticks, "delete-confirmation"};
        phase.begin();
        QTest::mouseClick(button, Qt::LeftButton);
        const bool open = co_await until(
            [&] { return (dialog = qobject_cast<VLOkCancelDialogWidget *>(VLDialog::topContent())) != nullptr; }, 30000);
        co_await QCoro::sleepFor(500ms);
        phase.end();
        if (!open)
            co_return false;
    }
    // Watched by the count of the list: a look for the uuid walks every record, a stall of the
    // benchmark's own at each poll. The uuid is looked for once the phase has ended.
    const std::size_t listed = customers->shown().size();
    Phase phase{ticks, "customer-delete"};
    phase.begin();
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    const QPointer<QWidget> confirmation(dialog);
    bool gone = co_await until(
        [&] {
            return customers->shown().size() < listed && (!confirmation || !confirmation->isVisible())
                && !customers->isSyncing() && !customers->isLoading();
        },
        60000);
    co_await QCoro::sleepFor(500ms);
    phase.end();
    gone = gone && !customers->findShown(uuid);
    if (!gone) {
        QWidget *top = VLDialog::topContent();
        std::fprintf(stderr, "the delete did not end: listed %d, a dialog open %d (%s %s), syncing %d, loading %d\n",
                     int(customers->findShown(uuid).has_value()), int(VLDialog::isOpen()),
                     top ? top->metaObject()->className() : "-",
                     top ? qPrintable(top->findChildren<QLabel *>().isEmpty() ? QString() : top->findChildren<QLabel *>().last()->text()) : "",
                     int(customers->isSyncing()), int(customers->isLoading()));
    }
    co_return gone;
}

// The login page's form filled in; its Login button, once the page has settled.
QCoro::Task<QAbstractButton *> filledLogin(const QString &email, const QString &password)
{
    VLLoginScreen *login = nullptr;
    if (!co_await until([&] { return (login = shown<VLLoginScreen>()) != nullptr; }, 60000))
        co_return nullptr;
    login->findChild<VLTextFieldWidget *>(QStringLiteral("vlLoginEmail"))->lineEdit()->setText(email);
    login->findChild<VLTextFieldWidget *>(QStringLiteral("vlLoginPassword"))->lineEdit()->setText(password);
    co_await QCoro::sleepFor(300ms);
    co_return login->findChild<QAbstractButton *>(QStringLiteral("vlLoginButton"));
}

QCoro::Task<bool> signIn(vlbench::Ticks &ticks, const QString &email, const QString &password, const char *phaseName,
                         int customers)
{
    QAbstractButton *button = co_await filledLogin(email, password);
    if (!button)
        co_return false;
    DashboardPainted painted;
    qApp->installEventFilter(&painted);
    Phase phase{ticks, phaseName};
    phase.begin();
    button->click();
    const bool in = co_await until([&] { return painted.seen && listsSettled(customers); });
    phase.end();
    qApp->removeEventFilter(&painted);
    co_return in;
}

// Started as the page frame's menu starts it; until a second after the login page showed.
QCoro::Task<bool> signOut(vlbench::Ticks &ticks, const char *phaseName)
{
    Phase phase{ticks, phaseName};
    phase.begin();
    vlStartDetached(VLRegistry::instance().find<VLAuthController>()->logOut(), QStringLiteral("log out"));
    const bool out = co_await until([] { return shown<VLLoginScreen>() != nullptr; }, 60000);
    std::printf("login %.3f\n", vlbench::monotonicMs() - phase.start);
    co_await QCoro::sleepFor(1000ms);
    phase.end();
    co_return out;
}

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    }
    return 0;
}

// The resident memory once a sign-out's lists are gone: they go on a worker, and the memory back to
// the system once the last one is gone, in as long as a busy machine takes (the workers run below
// the window, so beside busy processes that is seconds): taken once the figure no longer falls.
QCoro::Task<std::optional<double>> settledResident()
{
    if (!co_await until([] { return vlGiveBacksUnderWay.load() == 0 && !vlTrimming(); }, 60000))
        co_return std::nullopt;
    double resident = residentMb();
    for (int wait = 0; wait < 20; ++wait) {
        co_await QCoro::sleepFor(500ms);
        const double now = residentMb();
        const bool falling = now < resident - 1;
        resident = now;
        if (!falling)
            break;
    }
    co_return resident;
}

// The stages of the offline company's first load (its boxes empty) at which it is signed out, as
// the run's mode names them: the answer arriving and decoded row by row, the answer in and the
// lists compared with the box, the box being filled. Each is seen from outside the lists.
struct FirstLoadStage {
    const char *mode;
    const char *phase;
};
constexpr FirstLoadStage kFirstLoadStages[] = {
    {"offline-sign-out-arriving", "sign-out-answer-arriving"},
    {"offline-sign-out-answered", "sign-out-answer-in"},
    {"offline-sign-out-filling", "sign-out-box-fill"},
    {"offline-sign-out-settled", "sign-out-after-first-load"},
};

// The settled stage: the answer fully received and taken in, the box filled, and the sign-out
// made this long after the answer ended (the window where a person who waited for the list to
// come signs out), as soon as the box is filled when that takes longer.
constexpr double kAfterAnswerMs = 700;

// Whether the customers' first load has reached `mode`'s stage. `before` is the resident memory
// when the dashboard showed: the records decoded so far raise it. `answered` is when the answer
// was first seen taken in (0 until then).
bool reachedStage(const QString &mode, double before, double &answered, int customers)
{
    const auto *list = VLRegistry::instance().tryFind<VLCustomersController>();
    if (!list)
        return false;
    if (mode == QLatin1String("offline-sign-out-settled")) {
        if (!list->serverLoaded())
            return false;
        if (answered == 0)
            answered = vlbench::monotonicMs();
        return vlbench::monotonicMs() - answered >= kAfterAnswerMs && !list->isLoading() && !list->isSyncing()
            && list->localCustomers().size() >= std::size_t(customers);
    }
    // A small company's load (the smoke test's) passes a stage between two looks: it is signed out
    // all the same, past the stage.
    if (!list->localCustomers().empty())
        return true;
    if (mode == QLatin1String("offline-sign-out-arriving"))
        return list->serverLoaded() || residentMb() > before + 40;
    if (mode == QLatin1String("offline-sign-out-answered"))
        return list->serverLoaded();
    // The fill's transactions grow the store and its journal, a few hundred kilobytes before it
    // (the sign-out before compacted the store).
    const QString store = VLBoxStore::instance().filePath();
    return list->serverLoaded()
        && QFileInfo(store).size() + QFileInfo(store + QStringLiteral("-wal")).size() > 32 * 1024 * 1024;
}

// A sign-out timed as signOut() times it, then the resident memory once it no longer falls
// printed; the run's exit code.
QCoro::Task<int> signOutAndSettle(vlbench::Ticks &ticks, const char *phaseName)
{
    if (!co_await signOut(ticks, phaseName))
        co_return 4;
    const std::optional<double> resident = co_await settledResident();
    if (!resident)
        co_return 5;
    std::printf("resident %.1f\n", *resident);
    co_return 0;
}

// A request to the backend's control routes (its faults) at the address the application uses;
// whether it was answered.
QCoro::Task<bool> controlBackend(QString path, QByteArray body)
{
    const QString base = VLBuildSettings::current().graphqlEndpoint.section(QStringLiteral("/v1/graphql"), 0, 0);
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = network.post(request, body);
    const bool answered = co_await until([reply] { return reply->isFinished(); }, 30000)
        && reply->error() == QNetworkReply::NoError;
    delete reply;
    co_return answered;
}

// Whether a widget inside the open confirmation has painted since `seen` was last reset.
class QuestionPainted : public QObject {
public:
    bool seen = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen) {
            for (QObject *o = watched; o; o = o->parent())
                seen = seen || qobject_cast<VLOkCancelDialogWidget *>(o);
        }
        return QObject::eventFilter(watched, event);
    }
};

// The offline company, signed in with its boxes full, edits a customer the server refuses to
// update; then its profile menu's sign-out entry is clicked, until the question with the count of
// changes the server has not taken is painted. Answered Cancel: the sign-in stays stored for the
// runs after it, and the fault is taken back.
QCoro::Task<int> signOutQuestion(vlbench::Ticks &ticks, int customers)
{
    if (!co_await until([&] { return shown<VLDashboardScreen>() != nullptr && listsSettled(customers); }))
        co_return 3;
    auto *list = VLRegistry::instance().find<VLCustomersController>();
    if (!co_await controlBackend(QStringLiteral("/__dev/fault"),
                                 R"({"service":"graphql","count":100000,"status":500,"operationName":"editCustomer"})"))
        co_return 4;
    VLCustomerModel edited = list->customers()[list->customers().size() / 2];
    edited.personal_last_name = QStringLiteral("Refused");
    if (co_await list->editCustomer(edited) != VLWriteOutcome::Done)
        co_return 5;
    // Refused, the edit waits in the box for the list's next try; clicked early in a long wait,
    // the lists quiet, so that no try falls inside the phase.
    auto *retry = list->findChild<QTimer *>(QStringLiteral("vlServerRetry"));
    if (!co_await until([&] {
            return retry && retry->isActive() && retry->remainingTime() > 2000 && !list->isSyncing() && !list->isLoading();
        }, 120000))
        co_return 6;
    VLPopUpDialogWidget *menu = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!menu)
            menu = window->findChild<VLPopUpDialogWidget *>(QStringLiteral("vlScaffoldProfileMenu"));
    }
    if (!menu)
        co_return 7;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->rect().center());
    if (!co_await until([menu] { return menu->isMenuShown(); }, 30000))
        co_return 8;
    co_await QCoro::sleepFor(300ms);
    QWidget *entry = nullptr;
    for (int i = 0; i < menu->items().size(); ++i) {
        if (menu->items()[i].text == QLatin1String("LogOut"))
            entry = menu->menuBox()->findChild<QWidget *>(QStringLiteral("vlPopupMenuItem_%1").arg(i));
    }
    if (!entry)
        co_return 9;
    VLOkCancelDialogWidget *question = nullptr;
    QuestionPainted painted;
    qApp->installEventFilter(&painted);
    Phase phase{ticks, "sign-out-question"};
    phase.begin();
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    const bool asked = co_await until(
        [&] {
            question = qobject_cast<VLOkCancelDialogWidget *>(VLDialog::topContent());
            return question && painted.seen;
        },
        30000);
    phase.end();
    qApp->removeEventFilter(&painted);
    if (!asked)
        co_return 10;
    const bool counted = question->shownMessage().startsWith(QLatin1String("1 change "));
    co_await QCoro::sleepFor(300ms);
    QTest::mouseClick(question->cancelButton(), Qt::LeftButton, {}, question->cancelButton()->rect().center());
    if (!co_await until([] { return !VLDialog::isOpen(); }, 30000) || !shown<VLDashboardScreen>())
        co_return 11;
    if (!co_await controlBackend(QStringLiteral("/__dev/faults/clear"), QByteArrayLiteral("{}")))
        co_return 12;
    // Asked about another count than the one edit, the stage measured something else.
    co_return counted ? 0 : 13;
}

const QString kOnlineEmail = QStringLiteral("demo@velmora.test");
const QString kOnlinePassword = QStringLiteral("velmora-demo");
const QString kOfflineEmail = QStringLiteral("offline@velmora.test");
const QString kOfflinePassword = QStringLiteral("velmora-offline");

// The script of one run of the application; the process's exit code.
QCoro::Task<int> script(QString mode, int customers, vlbench::Ticks &ticks)
{
    if (mode == QLatin1String("online")) {
        if (!co_await signIn(ticks, kOnlineEmail, kOnlinePassword, "sign-in", customers))
            co_return 3;
        VLNavigator::instance().open(kCustomersRoute);
        if (!co_await dragToEnd(ticks, "grid-drag"))
            co_return 4;
        auto *page = shown<VLCustomersManagementScreen>();
        if (!page)
            co_return 5;
        page->layoutButton()->click();
        if (!co_await dragToEnd(ticks, "table-drag"))
            co_return 6;
        {
            auto *list = VLRegistry::instance().find<VLCustomersController>();
            VLCustomerModel edited = list->customers()[list->customers().size() / 2];
            edited.personal_last_name = QStringLiteral("Edited");
            Phase phase{ticks, "customer-edit"};
            phase.begin();
            const VLWriteOutcome outcome = co_await list->editCustomer(edited);
            co_await until([&] { return !list->isSyncing() && !list->isLoading(); });
            phase.end();
            if (outcome != VLWriteOutcome::Done)
                co_return 7;
        }
        if (!co_await chooseEmployee(ticks))
            co_return 9;
        // The search dialog closed, as a person closes it before going on.
        VLNavigator::instance().back();
        if (!co_await until([] { return !VLDialog::isOpen(); }, 30000))
            co_return 12;
        if (!co_await switchPages(ticks))
            co_return 10;
        if (!co_await deleteCustomer(ticks))
            co_return 11;
        if (!co_await signOut(ticks, "sign-out"))
            co_return 8;
        co_return 0;
    }
    if (mode.endsWith(QLatin1String("-cycles"))) {
        // Signed in and out again and again in one process, its customers' page opened each time:
        // what a sign-out lets go of comes back to the system every time.
        const bool offline = mode.startsWith(QLatin1String("offline"));
        for (int cycle = 1; cycle <= kCycles; ++cycle) {
            // The online run deleted some of the online company's customers.
            if (!co_await signIn(ticks, offline ? kOfflineEmail : kOnlineEmail, offline ? kOfflinePassword : kOnlinePassword,
                                 "cycles-sign-in", offline ? customers : customers - kDeleted))
                co_return 3;
            VLNavigator::instance().open(kCustomersRoute);
            if (!co_await until([] { return pageBar() != nullptr && pageBar()->maximum() > 0; }, 30000))
                co_return 4;
            if (!co_await signOut(ticks, "cycles-sign-out"))
                co_return 5;
            const std::optional<double> resident = co_await settledResident();
            if (!resident)
                co_return 6;
            std::printf("cycle-resident %.1f\n", *resident);
            std::fflush(stdout);
        }
        co_return 0;
    }
    if (mode == QLatin1String("offline-fill")) {
        // The first sign-in fills the boxes; the application then ends with the sign-in stored.
        if (!co_await signIn(ticks, kOfflineEmail, kOfflinePassword, "offline-first-sign-in", customers))
            co_return 3;
        co_return 0;
    }
    if (mode == QLatin1String("offline-start")) {
        DashboardPainted painted;
        qApp->installEventFilter(&painted);
        Phase phase{ticks, "offline-start"};
        // Timed from the first paint of the window: before it, there is no window that could stall.
        FirstPaint firstPaint([&] { phase.begin(); });
        qApp->installEventFilter(&firstPaint);
        const double started = vlbench::monotonicMs();
        VLApp::run();
        if (!co_await until([&] { return firstPaint.seen; }, 60000))
            co_return 3;
        qApp->removeEventFilter(&firstPaint);
        std::printf("shown %.3f\n", phase.start - started);
        const bool in = co_await until([&] { return painted.seen && listsSettled(customers); });
        phase.end();
        qApp->removeEventFilter(&painted);
        co_return in ? 0 : 3;
    }
    if (mode == QLatin1String("offline-sign-out-question"))
        co_return co_await signOutQuestion(ticks, customers);
    if (mode == QLatin1String("offline-sign-out")) {
        // Signed out as soon as the dashboard shows and its loads began: the server's list is still
        // on its way. A small company's box may be read between two checks: signed out then all the
        // same, as the smoke test's 200 customers are.
        VLApp::run();
        if (!co_await until(
                [] {
                    const auto *list = VLRegistry::instance().tryFind<VLCustomersController>();
                    return shown<VLDashboardScreen>() != nullptr && list
                        && (list->awaitsFirstList() || !list->shown().empty());
                },
                60000))
            co_return 3;
        co_return co_await signOutAndSettle(ticks, "sign-out-while-loading");
    }
    for (const FirstLoadStage &stage : kFirstLoadStages) {
        if (mode != QLatin1String(stage.mode))
            continue;
        // Signed in with the boxes empty (the sign-out before emptied them), and signed out once
        // the customers' first load reached the stage.
        QAbstractButton *button = co_await filledLogin(kOfflineEmail, kOfflinePassword);
        if (!button)
            co_return 3;
        button->click();
        if (!co_await until([] { return shown<VLDashboardScreen>() != nullptr; }, 60000))
            co_return 3;
        const double before = residentMb();
        double answered = 0;
        if (!co_await until([&] { return reachedStage(mode, before, answered, customers); }, 300000))
            co_return 3;
        if (answered > 0)
            std::printf("after-answer %.3f\n", vlbench::monotonicMs() - answered);
        co_return co_await signOutAndSettle(ticks, stage.phase);
    }
    co_return 2;
}

// The application of one run, against the backend at `port`, its storage in `support`.
int runApp(int argc, char *argv[], const QString &mode, int port, const QString &support, int customers)
{
    QApplication app(argc, argv);
    VLBuildSettings settings = VLBuildSettings::defaults();
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    settings.graphqlEndpoint = base + QStringLiteral("/v1/graphql");
    settings.hasuraSecret = QString::fromLatin1(kSecret);
    settings.storageBaseUrl = base + QStringLiteral("/files/");
    settings.manifestUrl = base + QStringLiteral("/release/version.json");
    settings.installerBaseUrl = base + QStringLiteral("/release/");
    settings.cipherKeyText = QString::fromLatin1(kKey);
    VLBuildSettings::setCurrent(settings);
    const VLStartupReport report = VLStartup::prepare(support, support + QStringLiteral("/settings.ini"));
    vlbench::Ticks ticks;
    // Its standard output is the benchmark's to read.
    vlbench::traceStalls(ticks, stderr);
    vlbench::sampleStalls(stderr);
    // These two runs start the application from their scripts.
    if (mode != QLatin1String("offline-start") && mode != QLatin1String("offline-sign-out"))
        VLApp::run(report);
    int code = 1;
    auto run = [&]() -> QCoro::Task<> {
        code = co_await script(mode, customers, ticks);
        QCoreApplication::exit(code);
    };
    vlStartDetached(run(), QStringLiteral("benchmark script"));
    app.exec();
    std::fflush(stdout);
    // The lists are not taken down: the figures are out.
    std::_Exit(code);
}

// ---- the parent: the backend, the bare window, the runs of the application ----

struct PhaseFigure {
    double start = 0;
    double end = 0;
    double longest = 0;
};

class Backend {
public:
    bool start(const QString &dir, const QString &dataFile)
    {
        m_process.setProgram(QStringLiteral("node"));
        m_process.setWorkingDirectory(QStringLiteral(VELMORA_SOURCE_DIR "/backend"));
        m_process.setArguments({QStringLiteral("src/main.js"), QStringLiteral("--data"), dir, QStringLiteral("--http-port"),
                                QStringLiteral("0"), QStringLiteral("--sftp-port"), QStringLiteral("0"),
                                QStringLiteral("--sftp-user"), QStringLiteral("bench"), QStringLiteral("--data-file"),
                                dataFile});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELMORA_BACKEND_ADMIN_SECRET"), QString::fromLatin1(kSecret));
        environment.insert(QStringLiteral("VELMORA_BACKEND_SFTP_PASSWORD"), QStringLiteral("bench-password"));
        environment.insert(QStringLiteral("VELMORA_BACKEND_CIPHER_KEY"), QString::fromLatin1(kKey));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        QByteArray line;
        while (!line.contains('\n')) {
            if (!m_process.waitForReadyRead(300000))
                return false;
            line += m_process.readAllStandardOutput();
        }
        const int at = line.indexOf("\"httpPort\":");
        m_port = at < 0 ? 0 : line.mid(at + 11).split(',').front().toInt();
        return m_port > 0;
    }
    int port() const { return m_port; }
    ~Backend()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    int m_port = 0;
};

bool writeData(const QString &file, int customers, int users, const char *mode)
{
    QProcess node;
    node.setWorkingDirectory(QStringLiteral(VELMORA_SOURCE_DIR "/backend"));
    node.setProcessChannelMode(QProcess::ForwardedChannels);
    node.start(QStringLiteral("node"), {QStringLiteral("bench/app_data.js"), file, QString::number(customers),
                                        QString::number(users), QString::fromLatin1(mode)});
    return node.waitForFinished(300000) && node.exitStatus() == QProcess::NormalExit && node.exitCode() == 0;
}

// One run of the application; its phases in the order they ran, none when it failed. The
// resident memory it printed after each of its sign-outs in a row goes to `residents`.
std::optional<std::vector<std::pair<QString, PhaseFigure>>> runChild(const QString &mode, int port, const QString &support,
                                                       int customers, QStringList &notes, std::vector<double> &residents)
{
    QProcess child;
    child.setProcessEnvironment(vlbench::childEnvironment());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--app"), mode, QString::number(port), support, QString::number(customers)});
    if (!child.waitForFinished(900000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::printf("  the run \"%s\" failed (exit %d)\n", qPrintable(mode), child.exitCode());
        return std::nullopt;
    }
    std::vector<std::pair<QString, PhaseFigure>> phases;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 5 && words.at(0) == "phase")
            phases.emplace_back(QString::fromLatin1(words.at(1)),
                                PhaseFigure{words.at(2).toDouble(), words.at(3).toDouble(), words.at(4).toDouble()});
        else if (words.size() == 2 && words.at(0) == "cycle-resident")
            residents.push_back(words.at(1).toDouble());
        else if (words.size() == 3 && words.at(0) == "first-frames")
            notes.append(mode + QLatin1Char(' ') + QString::fromLatin1(line.trimmed()));
        // The sign-outs in a row have a line of their own.
        else if (words.size() == 2 && (words.at(0) == "login" || words.at(0) == "resident" || words.at(0) == "shown"
                                         || words.at(0) == "after-answer")
                 && !mode.endsWith(QLatin1String("-cycles")))
            notes.append(mode + QLatin1Char(' ') + QString::fromLatin1(line.trimmed()));
    }
    return phases;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return vlbench::runBareWindow(argc, argv);
    if (argc > 5 && qstrcmp(argv[1], "--app") == 0)
        return runApp(argc, argv, QString::fromLatin1(argv[2]), QByteArray(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]),
                      QByteArray(argv[5]).toInt());
    QCoreApplication app(argc, argv);
    const int customers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int users = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20000;
    // "online" or "offline": that company's runs alone.
    const QByteArray only = argc > 3 ? QByteArray(argv[3]) : QByteArray();

    QTemporaryDir dir;
    vlbench::BareWindow bare;
    if (!bare.started())
        return 1;

    std::vector<std::pair<QString, PhaseFigure>> measured;
    QStringList notes;
    // Per company: its resident memory after each of its sign-outs in a row.
    std::vector<std::pair<QString, std::vector<double>>> cycles;
    bool failed = false;
    const auto run = [&](const char *dataMode, const QStringList &modes) {
        const QString data = dir.filePath(QStringLiteral("%1.json").arg(QString::fromLatin1(dataMode)));
        const QString backendDir = dir.filePath(QStringLiteral("backend-%1").arg(QString::fromLatin1(dataMode)));
        const QString support = dir.filePath(QStringLiteral("support-%1").arg(QString::fromLatin1(dataMode)));
        QDir().mkpath(backendDir);
        QDir().mkpath(support);
        Backend backend;
        if (!writeData(data, customers, users, dataMode) || !backend.start(backendDir, data)) {
            std::printf("  the backend with the %s company did not start\n", dataMode);
            failed = true;
            return;
        }
        for (const QString &mode : modes) {
            std::vector<double> residents;
            const auto phases = runChild(mode, backend.port(), support, customers, notes, residents);
            if (!residents.empty())
                cycles.emplace_back(QString::fromLatin1(dataMode), std::move(residents));
            if (!phases) {
                failed = true;
                return;
            }
            for (const auto &[name, figure] : *phases)
                measured.emplace_back(name, figure);
        }
    };
    if (only != "offline")
        run("online", {QStringLiteral("online"), QStringLiteral("online-cycles")});
    // The sign-outs in a row come last: the boxes are empty after them.
    if (!failed && only != "online") {
        QStringList modes{QStringLiteral("offline-fill"), QStringLiteral("offline-start"),
                          QStringLiteral("offline-sign-out-question"), QStringLiteral("offline-sign-out")};
        // Each starts from the empty boxes the sign-out before left.
        for (const FirstLoadStage &stage : kFirstLoadStages)
            modes.append(QString::fromLatin1(stage.mode));
        modes.append(QStringLiteral("offline-cycles"));
        run("offline", modes);
    }

    const std::vector<std::pair<double, double>> bareGaps = bare.gaps();

    vlbench::printHeading("the running application against the local backend, longest stall of the window's thread (wall time)");
    std::printf("  %d customers, %d users; beside each, a bare Qt window's longest stall in the same moments\n", customers, users);
    // A phase run several times (the sign-ins and sign-outs in a row) has one line: its worst run,
    // a run over the target before any other.
    struct Line {
        QString name;
        double longest = 0;
        double bare = 0;
        bool over = false;
    };
    std::vector<Line> lines;
    for (const auto &[name, figure] : measured) {
        const double bareLongest = vlbench::BareWindow::longestBetween(bareGaps, figure.start, figure.end);
        const Line line{name, figure.longest, bareLongest, vlbench::BareWindow::over(figure.longest, bareLongest)};
        const auto same = std::find_if(lines.begin(), lines.end(), [&line](const Line &l) { return l.name == line.name; });
        if (same == lines.end())
            lines.push_back(line);
        else if (line.over > same->over || (line.over == same->over && line.longest > same->longest))
            *same = line;
    }
    for (const Line &line : lines)
        std::printf("  %-34s %8.1f ms   bare window %7.1f ms   (target <= %.0f where the bare window < %.0f) %s\n",
                    qPrintable(line.name), line.longest, line.bare, vlbench::kStallTargetMs, vlbench::kBareTargetMs, line.over ? "OVER" : "ok");
    // An ordinary sign-out's resident memory: the offline company's first in a row.
    std::optional<double> ordinary;
    for (const auto &[company, residents] : cycles) {
        if (company == QLatin1String("offline") && !residents.empty())
            ordinary = residents.front();
    }
    for (const QString &note : notes) {
        const QStringList words = note.split(QLatin1Char(' '));
        const QString &mode = words.at(0);
        const double value = words.last().toDouble();
        QString phase = mode == QLatin1String("offline-sign-out") ? QStringLiteral("sign-out-while-loading") : QString();
        for (const FirstLoadStage &stage : kFirstLoadStages) {
            if (mode == QLatin1String(stage.mode))
                phase = QString::fromLatin1(stage.phase);
        }
        if (words.at(1) == QLatin1String("first-frames")) {
            const int incomplete = words.at(2).toInt();
            std::printf("  page switches whose first frame lacked cards or rows in sight: %d of %s (target 0) %s\n",
                        incomplete, qPrintable(words.at(3)), incomplete > 0 ? "OVER" : "ok");
        } else if (words.at(1) == QLatin1String("shown")) {
            std::printf("  the offline start's window began its first paint %.1f ms after the start\n", value);
        } else if (phase.isEmpty()) {
            std::printf("  the login page showed %8.1f ms after the sign-out began\n", value);
        } else if (words.at(1) == QLatin1String("after-answer")) {
            std::printf("  %-34s signed out %.1f ms after the first answer was taken in\n", qPrintable(phase), value);
        } else if (words.at(1) == QLatin1String("login")) {
            std::printf("  %-34s the login page showed %8.1f ms after the sign-out began (target <= %.0f) %s\n",
                        qPrintable(phase), value, kLoginTargetMs, value > kLoginTargetMs ? "OVER" : "ok");
        } else if (ordinary) {
            const double slack = std::max(kResidentSlackMb, *ordinary * kResidentSlackShare);
            std::printf("  %-34s resident memory after: %.1f MB (an ordinary sign-out's: %.1f; target <= %.1f) %s\n",
                        qPrintable(phase), value, *ordinary, *ordinary + slack, value > *ordinary + slack ? "OVER" : "ok");
        } else {
            std::printf("  %-34s resident memory after: %.1f MB\n", qPrintable(phase), value);
        }
    }
    for (const auto &[company, residents] : cycles) {
        QString figures;
        for (double mb : residents)
            figures += QStringLiteral(" %1").arg(mb, 0, 'f', 1);
        const double slack = std::max(kResidentSlackMb, residents.front() * kResidentSlackShare);
        const bool over = residents.back() > residents.front() + slack;
        std::printf("  resident after sign-out 1..%d, %s company:%s MB   (target: the last <= the first + %.1f) %s\n",
                    int(residents.size()), qPrintable(company), qPrintable(figures), slack, over ? "OVER" : "ok");
    }
    return failed ? 1 : 0;
}
