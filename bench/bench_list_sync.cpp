// The customers list as the user meets it with a company of 100,000 customers, in wall time (what
// the user waits for; decoding may run on other threads):
// - the whole sync in offline mode with nothing to change (the refresh: box read, plan, writes),
//   against one read of the same box into records; the same with pending inserts (each sent to
//   the server and its answer written back) against a raw SQLite select of the same box parsing
//   each value: the box's own read is spread over the workers, and the sync's other work is not;
// - the longest stretch the window's thread does not answer (the largest gap of a 1 ms timer)
//   during a first load online, a first load in offline mode that fills an empty box, and a sync;
//   beside each, the same measure of a bare Qt window run by a process of its own in the same
//   moments: no stall over 50 ms where the bare window stays under 16 ms;
// - the memory the controller holds per record, against the size of the record's JSON;
// - the first fill of the box in offline mode, from the server's answer on, against a raw SQLite
//   insert of the same rows in one transaction;
// - an offline start (a full box, a server slow to answer) until the box is shown, against a raw
//   SQLite select of the same box parsing each value;
// - the peak of the heap while a server list is read again and synced after an offline start whose
//   load failed, against the steady size after it (both above the heap held before the start);
// - a sign-out with the company's lists loaded (the box and the server list of the customers
//   controller, owned by the page that leaves): the longest stall until the boxes are empty and
//   the lists let go of, and the heap and resident memory it leaves against those before the
//   controller was made; the wall time until the boxes are empty and the login page may come
//   (the store is compacted after), the best of two sign-outs against the best of two raw
//   SQLite deletes of the same rows.
// The server is a thread of this program answering the list query with a prepared answer over
// HTTP; the controller's own repositories decode it and write the box.
//   ./bench/bench_list_sync [count] [pending inserts] [signout: only the sign-out]
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_connectivity_interface.h"
#include "controllers/vl_own_client_editor_interface.h"
#include "controllers/vl_own_user_editor_interface.h"
#include "platform/vl_registry.h"
#include "repositories/local_db/vl_local_db_global.h"
#include "platform/vl_box_store.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_worker_pool.h"
#include "repositories/api/hasura/customer/vl_customer_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository_interface.h"
#include "repositories/local_db/customer/vl_customer_local_db_repository.h"
#include "screens/shared/vl_shown_list_model.h"
#include "vl_bench_bare.h"
#include "vl_bench_floors.h"
#include "vl_bench_records.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <qcoro/qcorotask.h>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <future>
#include <string>
#include <thread>

// The heap counter behind heapBytes(): this program's own malloc family, handing each call to
// glibc's and counting what the chunk holds.
extern "C" {
void *__libc_malloc(size_t);
void __libc_free(void *);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
}

namespace vlheap {

constexpr int kSlots = 256;
struct alignas(64) Slot {
    std::atomic<long long> bytes{0};
};
Slot g_slots[kSlots];
std::atomic<int> g_nextSlot{0};
thread_local int t_slot = -1;

inline long long chunkOf(void *p)
{
    return p ? (long long)(malloc_usable_size(p) + sizeof(size_t)) : 0;
}

inline void add(long long bytes)
{
    if (t_slot < 0)
        t_slot = g_nextSlot.fetch_add(1, std::memory_order_relaxed) % kSlots;
    g_slots[t_slot].bytes.fetch_add(bytes, std::memory_order_relaxed);
}

long long inUse()
{
    long long sum = 0;
    for (const Slot &slot : g_slots)
        sum += slot.bytes.load(std::memory_order_relaxed);
    return sum;
}

} // namespace vlheap

extern "C" {
void *malloc(size_t size)
{
    void *p = __libc_malloc(size);
    vlheap::add(vlheap::chunkOf(p));
    return p;
}
void free(void *p)
{
    vlheap::add(-vlheap::chunkOf(p));
    __libc_free(p);
}
void *calloc(size_t count, size_t size)
{
    void *p = __libc_calloc(count, size);
    vlheap::add(vlheap::chunkOf(p));
    return p;
}
void *realloc(void *old, size_t size)
{
    const long long before = vlheap::chunkOf(old);
    void *p = __libc_realloc(old, size);
    // A failed realloc keeps the old block.
    if (p || size == 0)
        vlheap::add(vlheap::chunkOf(p) - before);
    return p;
}
void *reallocarray(void *old, size_t count, size_t size)
{
    if (size && count > SIZE_MAX / size) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(old, count * size);
}
void *memalign(size_t alignment, size_t size)
{
    void *p = __libc_memalign(alignment, size);
    vlheap::add(vlheap::chunkOf(p));
    return p;
}
void *aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}
int posix_memalign(void **out, size_t alignment, size_t size)
{
    if (alignment % sizeof(void *) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void *p = memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}
void *valloc(size_t size)
{
    return memalign(size_t(sysconf(_SC_PAGESIZE)), size);
}
void *pvalloc(size_t size)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return memalign(page, (size + page - 1) / page * page);
}
}

namespace {

constexpr int kRuns = 3;
// The bare window beside this program (none in its own process).
vlbench::BareWindow *bareWindow = nullptr;

// Answers every HTTP request with the same JSON body, from a thread of its own, so sending a large
// answer is no work for the thread being measured.
class Responder : public QThread {
public:
    explicit Responder(QByteArray body)
        : m_body(std::move(body))
    {
    }
    quint16 start()
    {
        QThread::start();
        return m_port.get_future().get();
    }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                auto request = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                    request->append(socket->readAll());
                    const qsizetype end = request->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    const qsizetype at = request->toLower().indexOf("content-length:");
                    const qsizetype length = at < 0 ? 0 : request->mid(at + 15, request->indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
                    if (request->size() < end + 4 + length)
                        return;
                    request->clear();
                    if (refuse.exchange(false)) {
                        socket->write("HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
                        socket->disconnectFromHost();
                        return;
                    }
                    QTimer::singleShot(delayMs.exchange(0), socket, [this, socket] {
                        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                                      + QByteArray::number(m_body.size()) + "\r\n\r\n");
                        socket->write(m_body);
                        socket->disconnectFromHost();
                    });
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_port.set_value(server.serverPort());
        exec();
    }

public:
    // The next request is answered this much later / refused with an error.
    std::atomic<int> delayMs{0};
    std::atomic<bool> refuse{false};

private:
    QByteArray m_body;
    std::promise<quint16> m_port;
};

// The server's side: the list comes over HTTP through the real repository; writes are answered at
// once with the record sent, as a server that accepts them would.
class Server final : public VLICustomerHasuraRepositoryInterface {
public:
    QCoro::Task<VLServerRecord<VLCustomerModel>> getCustomer(QString) override { co_return {}; }
    QCoro::Task<VLServerListRead<VLCustomerModel>> getAllCustomers(QString companyUuid, VLKnownRecords<VLCustomerModel> known) override
    {
        co_return co_await m_repository.getAllCustomers(std::move(companyUuid), std::move(known));
    }
    QCoro::Task<VLServerRecord<VLCustomerModel>> addCustomer(VLCustomerModel customer) override { co_return {customer}; }
    QCoro::Task<VLServerRecord<VLCustomerModel>> editCustomer(VLCustomerModel edited, VLCustomerModel) override
    {
        co_return {edited};
    }
    QCoro::Task<VLServerDelete> deleteCustomer(VLCustomerModel) override { co_return VLServerDelete::Deleted; }

private:
    VLHasuraConnection m_connection;
    VLCustomerHasuraRepository m_repository{m_connection};
};

class Context final : public VLListContext {
public:
    explicit Context(bool offline)
        : m_offline(offline)
    {
    }
    bool offlineMode() const override { return m_offline; }
    bool connected() const override { return true; }
    QString companyUuid() const override { return QStringLiteral("company_9"); }

private:
    bool m_offline;
};

struct Controller {
    std::unique_ptr<VLCustomersController> controller;
    std::unique_ptr<VLShownListModel<VLCustomerModel>> model;
};

// A customers controller as the customers page holds it, with the list model the page shows.
Controller makeController(bool offline)
{
    VLCustomersController::Parts parts;
    parts.hasuraRepository = std::make_unique<Server>();
    parts.localRepository = std::make_unique<VLCustomerLocalDBRepository>();
    parts.context = std::make_unique<Context>(offline);
    Controller made;
    made.controller = std::make_unique<VLCustomersController>(std::move(parts));
    VLShownListModel<VLCustomerModel>::Fields fields;
    fields.title = [](const VLCustomerModel &c) { return c.personal_last_name.value_or(QString()); };
    made.model = std::make_unique<VLShownListModel<VLCustomerModel>>(made.controller.get(), fields);
    return made;
}

// The largest gap between two ticks of a 1 ms timer while `work` runs in the event loop, and
// when it ran (ms of vlbench::monotonicMs()), for the bare window's stalls in the same moments.
struct Measured {
    double wallMs = 0;
    double stallMs = 0;
    double startMs = 0;
    double endMs = 0;
};

Measured runMeasured(QCoro::Task<> work)
{
    vlbench::Ticks ticks;
    vlbench::traceStalls(ticks, stdout);
    const double start = vlbench::monotonicMs();
    ticks.begin();
    QCoro::waitFor(std::move(work));
    const double longest = ticks.longest();
    const double end = vlbench::monotonicMs();
    return {end - start, longest, start, end};
}

// The floor of a stall: the largest gap of the same timer in an idle loop.
double idleStallMs()
{
    return runMeasured([]() -> QCoro::Task<> {
               QTimer wait;
               wait.setSingleShot(true);
               wait.start(300);
               co_await qCoro(&wait, &QTimer::timeout);
           }())
        .stallMs;
}

// The bytes the program's allocations hold, counted as glibc counts a chunk in use (its usable
// size and its size field). Every thread adds to a counter of its own, so the count costs no
// lock and no shared cache line; the sum is the heap in use. (Asking the allocator instead walks
// all its free lists under its lock: every millisecond, that held the other threads' allocations
// up for most of the time it measured.)
double heapBytes()
{
    return double(vlheap::inUse());
}

// The largest heap seen while it lives, summed every millisecond from a thread of its own (the
// answer is decoded on workers).
class PeakSampler {
public:
    PeakSampler()
        : m_thread([this] {
            while (!m_stop) {
                m_peak = std::max(m_peak.load(), heapBytes());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        })
    {
    }
    double stop()
    {
        m_stop = true;
        m_thread.join();
        return std::max(m_peak.load(), heapBytes());
    }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_peak{0};
    std::thread m_thread;
};

// The process's resident memory in MB, as the system counts it.
double residentMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

// Until the workers have nothing left to do (what a sign-out lets go of goes there).
QCoro::Task<> workersIdle()
{
    while (vlWorkerPool().activeThreadCount() > 0 || vlTrimming())
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
}

// The bare window's longest stall while `m` ran.
double bareStallMs(const Measured &m)
{
    return bareWindow ? bareWindow->longestBetween(m.startMs, m.endMs) : 1;
}

// Rounds of one measure: the best wall time, and the round whose stall counts most against the
// target (over it where the bare window kept its pace, else the longest).
struct Rounds {
    double bestMs = 1e300;
    Measured worst;
    bool worstOver = false;

    void add(const Measured &m)
    {
        bestMs = std::min(bestMs, m.wallMs);
        const bool over = vlbench::BareWindow::over(m.stallMs, bareStallMs(m));
        if (over > worstOver || (over == worstOver && m.stallMs > worst.stallMs)) {
            worst = m;
            worstOver = over;
        }
    }
    // The best wall time with the worst round's stall.
    Measured figure() const { return {bestMs, worst.stallMs, worst.startMs, worst.endMs}; }
};

void printStall(const char *what, const Measured &m)
{
    const double bare = bareStallMs(m);
    char line[160];
    std::snprintf(line, sizeof line, "%s: took %.0f ms, longest stall (ms)", what, m.wallMs);
    std::printf("  %-58s %8.2f   bare window %7.2f   (target <= %.0f where the bare window < %.0f) %s\n", line, m.stallMs,
                bare, vlbench::kStallTargetMs, vlbench::kBareTargetMs, vlbench::BareWindow::over(m.stallMs, bare) ? "OVER" : "ok");
}

// Puts `count` customers from `first` into the box with pending inserts, as offline adds leave them.
void addPending(int first, int count)
{
    VLCustomerLocalDBRepository repository;
    std::vector<VLLocalChange<VLCustomerModel>> changes;
    for (int i = first; i < first + count; ++i) {
        VLCustomerModel c = vlbench::sampleCustomer(i);
        c.uuid = vlbench::n("new_", i);
        changes.push_back(VLLocalChange<VLCustomerModel>::put(c, VLPendingMark::Insert));
    }
    repository.apply(changes);
}

double boxReadMs()
{
    VLCustomerLocalDBRepository repository;
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const double ms = vlbench::wallMs([&] { (void)repository.readAll(); });
        best = std::min(best, ms);
    }
    return best;
}

Measured syncMs(VLCustomersController &controller)
{
    Rounds rounds;
    for (int i = 0; i < kRuns; ++i)
        rounds.add(runMeasured(controller.refresh()));
    return rounds.figure();
}

// The floor of emptying the box: the same rows in a store file of their own, set up as the box
// store, deleted in one statement without overwriting the pages it frees (the sign-out's compaction
// follows the login page).
double emptyFloorMs(const VLBoxStore &store, int count)
{
    std::vector<std::pair<std::string, std::string>> rows;
    rows.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const VLCustomerModel customer = vlbench::sampleCustomer(i);
        rows.emplace_back(customer.uuid.toStdString(), customer.toJson().dump());
    }
    const QString file = store.filePath() + QStringLiteral("-floor");
    double best = 1e300;
    for (int i = 0; i < 2; ++i) {
        QFile(file).open(QIODevice::WriteOnly);
        vlbench::RawWriter raw(file);
        raw.exec("PRAGMA secure_delete=OFF");
        raw.write(rows);
        best = std::min(best, vlbench::wallMs([&] {
            raw.exec("DELETE FROM floor");
        }));
    }
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(file + suffix);
    return best;
}

// Puts `count` customers into the box at once, as a first fill leaves it.
void fillBox(int count)
{
    VLRecordList<VLCustomerModel>::Handles records;
    for (int i = 0; i < count; ++i)
        records.push_back(std::make_shared<const VLCustomerModel>(vlbench::sampleCustomer(i)));
    VLCustomerLocalDBRepository().addAbsent(std::move(records));
}

// One sign-out with the company loaded (the box full): the customers controller belongs to the
// page the sign-out leaves, as the dashboard's does. Its wall time until the boxes are empty.
double signOutOnce(VLBoxStore &store, Responder &responder, int count, const char *name, bool printMemory)
{
    const QString page = QStringLiteral("/dashboard#1");
    VLRegistry &registry = VLRegistry::instance();
    registry.setRouteProvider([page] { return page; });
    runMeasured(workersIdle());
    const double heapBefore = heapBytes();
    const double residentBefore = residentMb();
    registry.lazyPut<VLCustomersController>([] { return std::move(makeController(true).controller); });
    responder.refuse = false;
    runMeasured(registry.find<VLCustomersController>()->getData());
    runMeasured(workersIdle());
    const std::size_t shown = registry.find<VLCustomersController>()->shown().size();
    const double heapLoaded = heapBytes();
    const double residentLoaded = residentMb();
    // The login page follows the emptied boxes.
    QElapsedTimer sinceSignOut;
    double emptiedMs = -1;
    VLAuthController::Parts parts;
    parts.offAllNamed = [page, &sinceSignOut, &emptiedMs](const QString &) {
        emptiedMs = double(sinceSignOut.nsecsElapsed()) / 1e6;
        VLRegistry::instance().routeRemoved(page);
    };
    VLAuthController auth(std::move(parts));
    const Measured out = runMeasured([](VLAuthController &auth, QElapsedTimer &since) -> QCoro::Task<> {
        // The sign-out starts from the event loop, once the measure runs.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        since.start();
        co_await auth.logOut();
        co_await workersIdle();
    }(auth, sinceSignOut));
    if (shown < std::size_t(count) || store.box(QStringLiteral("customers")).count() != 0 || registry.hasInstance<VLCustomersController>())
        std::printf("  MISMATCH: %zu shown before; the box or the controller is left\n", shown);
    if (printMemory)
        std::printf("  sign-out with %zu customers loaded (%.0f MB of heap, %.0f MB resident)\n", shown,
                    (heapLoaded - heapBefore) / 1e6, residentLoaded);
    printStall(name, out);
    if (printMemory) {
        vlbench::printValue("heap left by the lists after the sign-out (MB)", (heapBytes() - heapBefore) / 1e6);
        vlbench::printRatio("heap left / heap the lists held", (heapBytes() - heapBefore) / (heapLoaded - heapBefore), 0.05);
        vlbench::printValue("resident before the load (MB)", residentBefore);
        vlbench::printValue("resident after the sign-out (MB)", residentMb());
        vlbench::printValue("resident memory given back (MB)", residentLoaded - residentMb());
    }
    registry.reset();
    return emptiedMs;
}

// Two sign-outs, the box filled again for the second: the best wall time against the best of two
// raw deletes, as the disk's time for a commit varies from one to the next.
void measureSignOut(VLBoxStore &store, Responder &responder, int count)
{
    for (const QString &name : VLLocalDBGlobal::boxNames)
        store.openBox(name);
    double emptiedMs = signOutOnce(store, responder, count, "sign-out, until the boxes are empty and the lists gone", true);
    fillBox(count);
    emptiedMs = std::min(emptiedMs, signOutOnce(store, responder, count, "sign-out again, the box filled again", false));
    vlbench::printAgainstFloor("sign-out, until the boxes are empty (wall time, best of 2)", emptiedMs,
                               "floor: raw SQLite delete of the same rows (best of 2)", emptyFloorMs(store, count), 1.5);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return vlbench::runBareWindow(argc, argv);
    QCoreApplication app(argc, argv);
    // The workers as the application has them: started ahead, below this thread.
    vlStartWorkers();
    vlbench::BareWindow bare;
    bareWindow = &bare;
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int pending = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : count / 100;
    // "signout": the box filled at once, and only the sign-out measured.
    const bool signOutOnly = argc > 3 && QByteArray(argv[3]) == "signout";
    VLBuildSettings settings = VLBuildSettings::defaults();
    settings.cipherKeyText = QStringLiteral("k3y0f7h3b3nchm4rkabcdef012345678");

    QByteArray answer;
    {
        std::vector<VLCustomerModel> customers;
        for (int i = 0; i < count; ++i)
            customers.push_back(vlbench::sampleCustomer(i));
        answer = QByteArray::fromStdString(
            vlbench::answer("customer", count, [&](int i) { return customers[std::size_t(i)].toHasuraJson(); }));
    }
    Responder responder(answer);
    const quint16 port = responder.start();
    settings.graphqlEndpoint = QStringLiteral("http://127.0.0.1:%1/v1/graphql").arg(port);
    VLBuildSettings::setCurrent(settings);
    const double jsonPerRecord = double(answer.size()) / count;
    answer.clear();
    answer.squeeze();

    QTemporaryDir dir;
    VLBoxStore &store = VLBoxStore::instance();
    store.init(dir.path());
    store.openBox(QStringLiteral("customers"));

    if (signOutOnly) {
        fillBox(count);
        vlbench::printTime("floor: longest stall of an idle event loop", idleStallMs());
        measureSignOut(store, responder, count);
        store.close();
        responder.quit();
        responder.wait();
        return 0;
    }
    std::printf("customers list, %d records (%.0f bytes of JSON each), %d pending inserts\n", count, jsonPerRecord, pending);
    vlbench::printTime("floor: longest stall of an idle event loop", idleStallMs());

    // Online: the server list is shown.
    {
        const double before = heapBytes();
        Controller online = makeController(false);
        printStall("first load, online", runMeasured(online.controller->getData()));
        if (online.controller->shown().size() != std::size_t(count))
            std::printf("  only %zu records shown\n", online.controller->shown().size());
        const double perRecord = (heapBytes() - before) / count;
        vlbench::printValue("memory held per record, online (bytes)", perRecord);
        vlbench::printRatio("memory per record / its JSON, online", perRecord / jsonPerRecord, 1.5);
    }

    // The floor of the first fill: the same rows as the box keeps them, inserted raw.
    double insertMs = 1e300;
    {
        std::vector<std::pair<std::string, std::string>> rows;
        rows.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const VLCustomerModel customer = vlbench::sampleCustomer(i);
            rows.emplace_back(customer.uuid.toStdString(), customer.toJson().dump());
        }
        vlbench::RawWriter raw(store.filePath());
        for (int i = 0; i < kRuns; ++i) {
            raw.exec("DELETE FROM floor");
            insertMs = std::min(insertMs, vlbench::wallMs([&] { raw.write(rows); }));
        }
        raw.exec("DROP TABLE floor");
    }

    // Offline mode: the first load fills the empty box, then refreshes sync with nothing to change.
    const double before = heapBytes();
    Controller offline = makeController(true);
    QElapsedTimer sinceAnswer;
    QObject::connect(offline.controller.get(), &VLListControllerBase::loadFinished, [&] { sinceAnswer.start(); });
    printStall("first load, offline mode, empty box", runMeasured(offline.controller->getData()));
    vlbench::printAgainstFloor("first fill of the box, from the server's answer on", double(sinceAnswer.nsecsElapsed()) / 1e6,
                               "floor: raw SQLite insert of the same rows", insertMs, 2.0);
    if (offline.controller->shown().size() != std::size_t(count))
        std::printf("  only %zu records shown\n", offline.controller->shown().size());
    const double perRecord = (heapBytes() - before) / count;
    vlbench::printValue("memory held per record, offline mode (bytes)", perRecord);
    vlbench::printRatio("memory per record / its JSON, offline mode", perRecord / jsonPerRecord, 1.5);

    const double readMs = boxReadMs();
    const Measured unchanged = syncMs(*offline.controller);
    vlbench::printAgainstFloor("sync, nothing to change", unchanged.wallMs, "floor: one read of the box into records", readMs, 2.0);
    printStall("sync, nothing to change", unchanged);

    if (pending > 0) {
        // Each round adds its own pending inserts, which the sync sends and confirms.
        Rounds rounds;
        double floor = 1e300;
        const vlbench::RawReader reader(store.filePath());
        const QByteArray select = vlbench::RawReader::selectAll(store.box(QStringLiteral("customers")).table());
        for (int round = 0; round < kRuns; ++round) {
            addPending(count + round * pending, pending);
            floor = std::min(floor, vlbench::wallMs([&] { (void)reader.read(select.constData()); }));
            rounds.add(runMeasured(offline.controller->refresh()));
        }
        char what[120];
        std::snprintf(what, sizeof what, "sync with %d pending inserts", pending);
        vlbench::printAgainstFloor(what, rounds.bestMs, "floor: raw SQLite select parsing the same rows", floor, 2.0);
        printStall(what, rounds.figure());
    }
    offline = {};

    // An offline start with the box full: the box is shown while the server takes its time.
    double rawReadMs = 1e300;
    {
        const vlbench::RawReader reader(store.filePath());
        const QByteArray select = vlbench::RawReader::selectAll(store.box(QStringLiteral("customers")).table());
        for (int i = 0; i < kRuns; ++i)
            rawReadMs = std::min(rawReadMs, vlbench::wallMs([&] { (void)reader.read(select.constData()); }));
    }
    {
        const double base = heapBytes();
        constexpr int kAnswerAfterMs = 5000;
        Controller start = makeController(true);
        QElapsedTimer clock;
        double shownMs = -1;
        QObject::connect(start.controller.get(), &VLListControllerBase::shownChanged, [&] {
            if (shownMs < 0 && start.controller->shown().size() >= std::size_t(count))
                shownMs = double(clock.nsecsElapsed()) / 1e6;
        });
        responder.delayMs = kAnswerAfterMs;
        clock.start();
        const Measured m = runMeasured(start.controller->getData());
        char what[120];
        std::snprintf(what, sizeof what, "offline start to the box shown (server answers after %d ms)", kAnswerAfterMs);
        vlbench::printAgainstFloor(what, shownMs < 0 ? m.wallMs : shownMs, "floor: raw SQLite select parsing the same rows", rawReadMs, 1.5);
        printStall("offline start with a slow server", m);
        start = {};

        // The same start with a server that refuses; then a refresh reads the list again and syncs.
        Controller again = makeController(true);
        responder.refuse = true;
        runMeasured(again.controller->getData());
        PeakSampler sampler;
        const Measured reread = runMeasured(again.controller->refresh());
        const double peak = sampler.stop() - base;
        const double steady = heapBytes() - base;
        if (!again.controller->serverLoaded())
            std::printf("  the server list was not read again\n");
        vlbench::printValue("steady heap after the re-read and sync (MB)", steady / 1e6);
        vlbench::printValue("peak heap during the re-read and sync (MB)", peak / 1e6);
        vlbench::printRatio("peak / steady, re-read and sync after an offline start", peak / steady, 1.25);
        printStall("re-read and sync after an offline start", reread);
    }

    measureSignOut(store, responder, count);
    store.close();
    responder.quit();
    responder.wait();
    return 0;
}
