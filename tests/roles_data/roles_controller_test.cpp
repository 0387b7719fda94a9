// The roles controller on the list engine, against the local backend and a real box store: the
// load, the refresh table, the sync with its failures, restarts, writes and their outcomes.
#include "roles_test_support.h"

#include "controllers/roles/vl_roles_controller.h"
#include "models/vl_clock.h"
#include "platform/vl_async.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "repositories/api/hasura/role/vl_role_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/local_db/roles/vl_role_local_db_repository.h"
#include "support/vl_temp_dir.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using nlohmann::ordered_json;
using namespace rolestest;

Q_DECLARE_METATYPE(VLWriteOutcome)

namespace {

VLTestBackend &controllerBackend()
{
    return VLTestBackend::instance();
}

constexpr int kWaitMs = 15000;

VLRoleModel renamed(VLRoleModel r, const QString &name)
{
    r.name = name;
    return r;
}

const QString kA = QStringLiteral("role_a");
const QString kB = QStringLiteral("role_b");
const QString kC = QStringLiteral("role_c");

// Tells whether anything was committed to the box store since it was made, through a connection
// of its own (SQLite counts the commits of the other connections).
class StoreWatch {
public:
    StoreWatch()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(VLBoxStore::instance().filePath());
        db.open();
        m_start = version();
    }
    ~StoreWatch() { QSqlDatabase::removeDatabase(kName); }
    StoreWatch(const StoreWatch &) = delete;
    StoreWatch &operator=(const StoreWatch &) = delete;

    bool committedSince() const { return version() != m_start; }

private:
    static qint64 version()
    {
        QSqlQuery q(QSqlDatabase::database(kName));
        q.exec(QStringLiteral("PRAGMA data_version"));
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    static inline const QString kName = QStringLiteral("store_watch");
    qint64 m_start = -1;
};

} // namespace

class TestRolesController : public QObject {
    Q_OBJECT

private:
    VLTempDir m_dir;
    std::shared_ptr<ListState> m_state;
    std::unique_ptr<VLRolesController> m_controller;
    ScriptedMessages *m_messages = nullptr;

    QString storeDir() const { return m_dir.filePath(QStringLiteral("boxes")); }

    VLRolesController &build()
    {
        m_controller.reset();
        VLRolesController::Parts parts;
        parts.hasuraRepository = std::make_unique<VLRoleHasuraRepository>(VLHasuraRepository::hasuraConnect());
        parts.localRepository = std::make_unique<VLRoleLocalDBRepository>();
        parts.context = std::make_unique<TestListContext>(m_state);
        m_controller = std::make_unique<VLRolesController>(std::move(parts));
        return *m_controller;
    }

    VLRolesController &controller() { return *m_controller; }

    void setMode(bool offline, bool connected)
    {
        m_state->offline = offline;
        m_state->connected = connected;
    }

    // Closes the store and drops the controller, as a quit does; then opens both again.
    VLRolesController &restart()
    {
        m_controller.reset();
        VLBoxStore::instance().close();
        VLBoxStore::instance().init(storeDir());
        return build();
    }

    void waitForServerWrites() { QTRY_VERIFY_WITH_TIMEOUT(!controller().isWriting(), kWaitMs); }
    // Also the refreshes the writes started and the syncs they ran.
    void settle()
    {
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0 && !controller().isWriting() && !controller().isSyncing(),
                                 kWaitMs);
    }

    // One of the three writes on the role `a` of a test: "add" adds role_b, "edit" renames `a`
    // to "A2", "delete" deletes `a`, confirmed with "Delete".
    VLWriteOutcome write(const QString &operation, const VLRoleModel &a)
    {
        if (operation == QStringLiteral("add"))
            return vlWaitFor(controller().addRole(role(kB, QStringLiteral("B"), stamp(0))));
        if (operation == QStringLiteral("edit"))
            return vlWaitFor(controller().editCustomer(renamed(a, QStringLiteral("A2"))));
        m_messages->answers = {true};
        return vlWaitFor(controller().deleteRole(a));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(controllerBackend().ensureStarted(), qPrintable(controllerBackend().errorString()));
        m_messages = &ScriptedMessages::installed();
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        VLBoxStore::instance().close();
        VLRegistry::instance().reset();
    }

    void init()
    {
        controllerBackend().install();
        controllerBackend().reset();
        if (!VLBoxStore::instance().isInitialised())
            VLBoxStore::instance().init(storeDir());
        clearBoxes();
        m_state = std::make_shared<ListState>();
        m_messages->clear();
        build();
    }

    void cleanup()
    {
        m_controller.reset();
        VLClock::reset();
    }

    // ---- Load and refresh ------------------------------------------------------------------

    // The run command's demo company has roles, and they decode and count as the tiles show.
    void loadDemoRoles()
    {
        controllerBackend().reset(QStringLiteral("demo"));
        m_state->company = QString::fromStdString(controllerBackend().tables()["company"][0]["uuid"].get<std::string>());
        QSignalSpy shown(&controller(), &VLListControllerBase::shownChanged);

        vlWaitFor(controller().getData());

        QVERIFY(controller().serverLoaded());
        QVERIFY(controller().initialised());
        QVERIFY(!shown.isEmpty());
        QCOMPARE(namesOf(controller().roles()), (QStringList{"Administrator", "Team Lead", "Trainee"}));
        QMap<QString, int> counts;
        for (const VLRoleModel &r : controller().roles())
            counts[r.name] = VLRolesController::getCurrentPermission(r);
        QCOMPARE(counts, (QMap<QString, int>{{"Administrator", 5}, {"Team Lead", 2}, {"Trainee", 0}}));

        // Loaded once per process.
        vlWaitFor(controller().getData());
        QCOMPARE(operations(), QStringList{"getAllRoles"});
    }

    void getDataTwiceAtOnceLoadsOnce()
    {
        putOnServer({role(kA, QStringLiteral("A"), stamp(0))});
        QSignalSpy loads(&controller(), &VLListControllerBase::loadFinished);

        QCoro::Task<> first = controller().getData();
        QCoro::Task<> second = controller().getData();
        vlWaitFor(std::move(second));
        vlWaitFor(std::move(first));

        QCOMPARE(loads.count(), 1);
        QCOMPARE(operations(), QStringList{"getAllRoles"});
        QCOMPARE(uuidsOf(controller().roles()), QStringList{kA});
    }

    // Connectivity x offline mode: what is shown and what reaches the server.
    void refreshTable_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("box");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("connected, offline mode: box synced and shown")
            << true << true << QStringList{kA, kB, kC} << QStringList{kA, kB, kC} << QStringList{"addRole role_c"};
        QTest::newRow("connected, online mode: server list shown")
            << true << false << QStringList{kA, kB} << QStringList{kA, kC} << QStringList{};
        QTest::newRow("no connection, offline mode: box shown as it is")
            << false << true << QStringList{kA, kC} << QStringList{kA, kC} << QStringList{};
        QTest::newRow("no connection, online mode: nothing changes")
            << false << false << QStringList{} << QStringList{kA, kC} << QStringList{};
    }

    void refreshTable()
    {
        QFETCH(bool, connected);
        QFETCH(bool, offline);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, box);
        QFETCH(QStringList, writes);
        putOnServer({role(kA, QStringLiteral("A"), stamp(0)), role(kB, QStringLiteral("B"), stamp(0))});
        putInBox({role(kA, QStringLiteral("A"), stamp(0))});
        putInBox({role(kC, QStringLiteral("C"), stamp(10))}, VLPendingMark::Insert);
        setMode(offline, connected);

        vlWaitFor(controller().getData());
        QCOMPARE(uuidsOf(controller().roles()), shown);
        QCOMPARE(boxUuids(), box);
        QCOMPARE(rolestest::writes(), writes);

        // A refresh in the same state changes nothing more.
        vlWaitFor(controller().attRoles());
        QCOMPARE(uuidsOf(controller().roles()), shown);
        QCOMPARE(rolestest::writes(), writes);
    }

    // ---- Sync ------------------------------------------------------------------------------

    // A failed load is not an empty server: nothing is dropped, nothing is sent, and the next
    // refresh loads and syncs.
    void failedLoadRunsNoSync_data()
    {
        QTest::addColumn<QString>("failure");
        for (const QString &failure : serverFailures() + QStringList{QStringLiteral("no list of roles")})
            QTest::newRow(qPrintable(failure)) << failure;
    }

    void failedLoadRunsNoSync()
    {
        QFETCH(QString, failure);
        const QString n = QStringLiteral("role_n"), o = QStringLiteral("role_o"), p = QStringLiteral("role_p"),
                      d = QStringLiteral("role_d");
        putOnServer({role(n, QStringLiteral("N"), stamp(0)), role(d, QStringLiteral("D"), stamp(0))});
        putInBox({role(n, QStringLiteral("N"), stamp(0)), role(o, QStringLiteral("O"), stamp(0))});
        putInBox({role(p, QStringLiteral("P"), stamp(5))}, VLPendingMark::Insert);
        markDeleted(d);
        setMode(true, true);
        failNext(failure);

        QSignalSpy syncs(&controller(), &VLListControllerBase::syncFinished);
        vlWaitFor(controller().getData());

        QVERIFY(!controller().serverLoaded());
        QCOMPARE(syncs.count(), 0);
        QCOMPARE(operations(), QStringList{"getAllRoles"});
        QCOMPARE(boxUuids(), (QStringList{n, o, p}));
        QCOMPARE(marks(), (QStringList{"delete " + d, "insert " + p}));
        QCOMPARE(uuidsOf(controller().roles()), (QStringList{n, o, p}));
        QCOMPARE(serverUuids(), (QStringList{d, n}));

        vlWaitFor(controller().attRoles());

        QVERIFY(controller().serverLoaded());
        QCOMPARE(syncs.count(), 1);
        QCOMPARE(rolestest::writes(), (QStringList{"addRole " + p, "deleteRole " + d}));
        QCOMPARE(serverUuids(), (QStringList{n, p}));
        QCOMPARE(boxUuids(), (QStringList{n, p})); // o was deleted on the server
        QCOMPARE(marks(), QStringList{});
    }

    // Two actions of a sync fail; the others still land, and the next refresh finishes the job
    // without repeating what landed.
    void interruptedSyncFinishedByNextRefresh_data()
    {
        QTest::addColumn<QString>("failure");
        for (const QString &failure : serverFailures())
            QTest::newRow(qPrintable(failure)) << failure;
    }

    void interruptedSyncFinishedByNextRefresh()
    {
        QFETCH(QString, failure);
        const QString e = QStringLiteral("role_e");
        putOnServer({role(e, QStringLiteral("E"), stamp(0))});
        putInBox({role(e, QStringLiteral("E edited"), stamp(50))});
        putInBox({role(kA, QStringLiteral("A"), stamp(1)), role(kB, QStringLiteral("B"), stamp(2)),
                  role(kC, QStringLiteral("C"), stamp(3))},
                 VLPendingMark::Insert);
        setMode(true, false);
        vlWaitFor(controller().getData()); // loaded; no connection, so no sync yet
        QCOMPARE(operations(), QStringList{"getAllRoles"});
        controllerBackend().clearLogs();
        m_state->connected = true;
        // Enough failed requests for two actions: a pending insert asks two (the read before it
        // and the insert; one refused with an answer did not land and is not read again), an edit
        // one.
        failNext(failure, 3);

        vlWaitFor(controller().attRoles());

        QCOMPARE(rolestest::writes().size(), 4); // a failure stops none of the others
        QCOMPARE(rolestest::writes(true).size(), 2);
        QCOMPARE(boxUuids(), (QStringList{kA, kB, kC, e}));

        vlWaitFor(controller().attRoles());

        QCOMPARE(rolestest::writes(true), (QStringList{"addRole " + kA, "addRole " + kB, "addRole " + kC, "editRole " + e}));
        QCOMPARE(serverUuids(), (QStringList{kA, kB, kC, e}));
        QCOMPARE(serverRole(e)->name, QStringLiteral("E edited"));
        QCOMPARE(marks(), QStringList{});
        QCOMPARE(boxUuids(), (QStringList{kA, kB, kC, e}));
    }

    // A role whose push failed (the server did not answer) reaches the server with the next
    // write that lands, whichever it is: that write's refresh runs the sync.
    void aFailedPushFollowsTheNextWrite_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char *operation : {"add", "edit", "delete"})
            QTest::newRow(operation) << QString::fromLatin1(operation);
    }

    void aFailedPushFollowsTheNextWrite()
    {
        QFETCH(QString, operation);
        const VLRoleModel a = role(kA, QStringLiteral("A"), stamp(0));
        putOnServer({a});
        putInBox({a});
        setMode(true, true);
        vlWaitFor(controller().getData());
        settle();
        failNext(QStringLiteral("status 500"), 1); // the insert: refused with an answer, it is not read back
        QCOMPARE(vlWaitFor(controller().addRole(role(kC, QStringLiteral("C"), stamp(0)))), VLWriteOutcome::Done);
        settle();
        QCOMPARE(marks(), QStringList{"insert " + kC});

        QCOMPARE(write(operation, a), VLWriteOutcome::Done);
        settle();
        QVERIFY(serverUuids().contains(kC));
        QCOMPARE(marks(), QStringList{});
        QCOMPARE(rolestest::writes(true).count("addRole " + kC), 1);
        QVERIFY(boxUuids().contains(kC));
        // An insert answered with an error did not land: it was not read back, and its re-send was
        // not preceded by a look-up.
        QCOMPARE(operations(true).count("getRole " + kC), 0);
    }

    // An offline add refused for its key (the server holds the row of an earlier try of it, whose
    // answer was lost) whose read-back went unanswered is not taken as final: it is not told, not
    // parked, and its next try looks it up first and finds it landed.
    void aKeyRefusalWhoseReadBackWentUnansweredStaysPending()
    {
        setMode(true, true);
        vlWaitFor(controller().getData());
        settle();
        // The earlier try's row, stamped as this add stamps it.
        VLClock::setFixed(stamp(60).toMicrosecondsSinceEpoch());
        const VLRoleModel c = role(kC, QStringLiteral("C"), stamp(60));
        putOnServer({c});
        controllerBackend().clearLogs();
        controllerBackend().injectFault(QStringLiteral("graphql"), 1,
                                        VLTestFault{.drop = true, .operationName = QStringLiteral("getRole")});
        QCOMPARE(vlWaitFor(controller().addRole(c)), VLWriteOutcome::Done);
        QTRY_VERIFY_WITH_TIMEOUT(operations(true).contains("getRole " + kC), kWaitMs);
        waitForServerWrites();
        QCOMPARE(operations(true), (QStringList{"addRole " + kC, "getRole " + kC}));
        QCOMPARE(m_messages->shown, QStringList{});
        QCOMPARE(marks(), QStringList{"insert " + kC});

        auto *retry = controller().findChild<QTimer *>(QStringLiteral("vlServerRetry"));
        QVERIFY(retry);
        QTRY_VERIFY_WITH_TIMEOUT(retry->isActive(), kWaitMs);
        retry->start(0);
        QTRY_VERIFY_WITH_TIMEOUT(marks().isEmpty(), kWaitMs);
        settle();
        QCOMPARE(rolestest::writes(true).count("addRole " + kC), 1);
        QCOMPARE(boxUuids(), QStringList{kC});
        QCOMPARE(m_messages->shown, QStringList{});
    }

    // An offline edit that kept failing leaves the list's retries once a sync settles it otherwise
    // (here the role was deleted elsewhere, and an editor's look-up found it gone): the list stops
    // trying it, and no edit of it goes again.
    void aFailingPushSettledOtherwiseIsNotTriedAgain()
    {
        const VLRoleModel a = role(kA, QStringLiteral("A"), stamp(0));
        putOnServer({a});
        putInBox({a});
        setMode(true, true);
        vlWaitFor(controller().getData());
        settle();
        controllerBackend().injectFault(QStringLiteral("graphql"), 1000,
                                        VLTestFault{.status = 500, .operationName = QStringLiteral("editRole")});
        QCOMPARE(vlWaitFor(controller().editCustomer(renamed(a, QStringLiteral("A2")))), VLWriteOutcome::Done);
        settle();
        auto *retry = controller().findChild<QTimer *>(QStringLiteral("vlServerRetry"));
        QVERIFY(retry);
        QTRY_VERIFY_WITH_TIMEOUT(retry->isActive(), kWaitMs);
        QCOMPARE(rolestest::writes().count("editRole " + kA), 1);

        VLRoleHasuraRepository elsewhere(VLHasuraRepository::hasuraConnect());
        QCOMPARE(vlWaitFor(elsewhere.deleteRole(a)), VLServerDelete::Deleted);
        // An editor opens it: its look-up finds it gone from the server.
        vlWaitFor(controller().getRole(kA));
        QSignalSpy tries(retry, &QTimer::timeout);
        retry->start(0);
        QTRY_COMPARE_WITH_TIMEOUT(tries.count(), 1, kWaitMs);
        settle();
        QCOMPARE(boxUuids(), QStringList{});
        QCOMPARE(marks(), QStringList{});
        QVERIFY(!retry->isActive());
        QCOMPARE(rolestest::writes().count("editRole " + kA), 1);
    }

    void twoRefreshesBackToBackInsertOnce()
    {
        putInBox({role(kA, QStringLiteral("A"), stamp(1)), role(kB, QStringLiteral("B"), stamp(2))},
                 VLPendingMark::Insert);
        setMode(true, false);
        vlWaitFor(controller().getData());
        m_state->connected = true;
        QSignalSpy syncs(&controller(), &VLListControllerBase::syncFinished);

        QCoro::Task<> first = controller().attRoles();
        QCoro::Task<> second = controller().attRoles();
        vlWaitFor(std::move(second));
        vlWaitFor(std::move(first));

        QCOMPARE(syncs.count(), 1);
        QCOMPARE(rolestest::writes(), (QStringList{"addRole " + kA, "addRole " + kB}));
        QCOMPARE(serverUuids(), (QStringList{kA, kB}));
        QCOMPARE(marks(), QStringList{});
    }

    // A sync whose box already holds every server copy (equal stamps, same content) commits
    // nothing to the store: a rewrite of every record at every sync is what made it slow.
    void syncWithNothingToChangeWritesNothing()
    {
        putOnServer({role(kA, QStringLiteral("A"), stamp(0)), role(kB, QStringLiteral("B"), stamp(5))});
        putInBox({role(kA, QStringLiteral("A"), stamp(0)), role(kB, QStringLiteral("B"), stamp(5))});
        setMode(true, true);
        vlWaitFor(controller().getData());
        const StoreWatch watch;

        vlWaitFor(controller().attRoles());

        QVERIFY(!watch.committedSince());
        QCOMPARE(uuidsOf(controller().roles()), (QStringList{kA, kB}));
        QCOMPARE(rolestest::writes(), QStringList{});
    }

    // A sync that brings many server records into a box that holds others: the local list stays
    // in the box's key order and holds what a read of the box gives, whether the changes are
    // merged into it (a few dozen) or written in batches and read back (hundreds); each box copy
    // equal to its server copy is that same record, not a second copy.
    void syncOfManyRecordsKeepsTheBoxOrder_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("merged") << 20;
        QTest::newRow("batched") << 600;
    }

    void syncOfManyRecordsKeepsTheBoxOrder()
    {
        QFETCH(int, count);
        std::vector<VLRoleModel> server;
        std::vector<VLRoleModel> box;
        for (int i = 0; i < count; ++i) {
            const VLRoleModel r = role(QStringLiteral("role_%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("R%1").arg(i), stamp(0));
            server.push_back(r);
            if (i % 3 == 0)
                box.push_back(r);
        }
        putOnServer(server);
        putInBox(box);
        setMode(true, true);
        vlWaitFor(controller().getData());
        settle();

        QStringList expected;
        for (const VLRoleModel &r : server)
            expected.append(r.uuid);
        expected.sort();
        QCOMPARE(uuidsOf(controller().localRoles()), expected);
        QCOMPARE(uuidsOf(controller().roles()), expected);
        VLRoleLocalDBRepository repository;
        QCOMPARE(uuidsOf(repository.readAll().records), expected);
        for (const VLRoleModel &local : controller().localRoles()) {
            const auto onServer = std::find_if(controller().serveRoles().begin(), controller().serveRoles().end(),
                                               [&](const VLRoleModel &r) { return r.uuid == local.uuid; });
            QVERIFY(onServer != controller().serveRoles().end());
            QCOMPARE(local, *onServer);
            QCOMPARE(&local, &*onServer);
        }
    }

    // The shown list is the server list or the box's list itself: each record is held once.
    void shownListIsNoCopy()
    {
        putOnServer({role(kA, QStringLiteral("A"), stamp(0))});
        putInBox({role(kA, QStringLiteral("A"), stamp(0))});
        setMode(false, true);
        vlWaitFor(controller().getData());
        QCOMPARE(&controller().roles(), &controller().serveRoles());

        setMode(true, true);
        vlWaitFor(controller().attRoles());
        QCOMPARE(&controller().roles(), &controller().localRoles());
        QCOMPARE(uuidsOf(controller().roles()), QStringList{kA});
    }

    // The box is read and the sync planned away from the window's thread; an offline add and
    // edit made while that runs are kept (the sync plans again from the lists as they are then)
    // and reach the server.
    void writesWhileASyncRunsAreKept()
    {
        const VLRoleModel a = role(kA, QStringLiteral("A"), stamp(0));
        putOnServer({a});
        putInBox({a});
        setMode(true, true);
        vlWaitFor(controller().getData());

        QCoro::Task<> syncing = controller().attRoles();
        QCOMPARE(vlWaitFor(controller().editCustomer(renamed(a, QStringLiteral("A2")))), VLWriteOutcome::Done);
        QCOMPARE(vlWaitFor(controller().addRole(role(kB, QStringLiteral("B"), stamp(0)))), VLWriteOutcome::Done);
        vlWaitFor(std::move(syncing));
        waitForServerWrites();
        vlWaitFor(controller().attRoles());
        waitForServerWrites();

        QCOMPARE(namesOf(controller().roles()), (QStringList{"A2", "B"}));
        QCOMPARE(boxRole(kA)->name, QStringLiteral("A2"));
        QCOMPARE(serverRole(kA)->name, QStringLiteral("A2"));
        QCOMPARE(serverUuids(), (QStringList{kA, kB}));
        QCOMPARE(marks(), QStringList{});
    }

    // A sync that runs while a write travels leaves that record and its mark to the write: a
    // failed write stays pending, a delete made meanwhile is not undone.
    void syncLeavesTravellingWritesAlone_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("insert lands") << "insert lands";
        QTest::newRow("insert fails") << "insert fails";
        QTest::newRow("delete fails") << "delete fails";
        QTest::newRow("insert, then delete while it travels") << "insert, then delete";
    }

    void syncLeavesTravellingWritesAlone()
    {
        QFETCH(QString, scenario);
        const VLRoleModel x = role(QStringLiteral("role_x"), QStringLiteral("X"), stamp(0));
        if (scenario == QStringLiteral("delete fails")) {
            putOnServer({x});
            putInBox({x});
        }
        setMode(true, true);
        vlWaitFor(controller().getData());
        controllerBackend().clearLogs();
        // The write's request waits at the backend until the sync is over; then it lands or fails.
        VLTestFault travelling;
        travelling.hold = true;
        if (scenario.endsWith(QStringLiteral("fails")))
            travelling.status = 500;
        controllerBackend().injectFault(QStringLiteral("graphql"), 1, travelling);

        if (scenario.startsWith(QStringLiteral("delete"))) {
            m_messages->answers = {true};
            QCoro::Task<VLWriteOutcome> deleting = controller().deleteRole(x);
            QTRY_COMPARE_WITH_TIMEOUT(controllerBackend().heldCount(), 1, kWaitMs);
            vlWaitFor(controller().attRoles()); // runs while the delete is on its way
            QCOMPARE(controllerBackend().releaseHeld(), 1);
            QCOMPARE(vlWaitFor(std::move(deleting)), VLWriteOutcome::Done);
        } else {
            QCOMPARE(vlWaitFor(controller().addRole(x)), VLWriteOutcome::Done);
            if (scenario == QStringLiteral("insert, then delete")) {
                m_messages->answers = {true};
                QCOMPARE(vlWaitFor(controller().deleteRole(x)), VLWriteOutcome::Done);
            }
            QTRY_COMPARE_WITH_TIMEOUT(controllerBackend().heldCount(), 1, kWaitMs);
            vlWaitFor(controller().attRoles()); // runs while the insert is on its way
            QCOMPARE(controllerBackend().releaseHeld(), 1);
        }
        waitForServerWrites();

        if (scenario == QStringLiteral("insert fails")) {
            QCOMPARE(marks(), QStringList{"insert role_x"});
            QCOMPARE(boxUuids(), QStringList{"role_x"});
        } else if (scenario == QStringLiteral("delete fails")) {
            QCOMPARE(marks(), QStringList{"delete role_x"});
            QCOMPARE(boxUuids(), QStringList{});
        }

        vlWaitFor(controller().attRoles());
        waitForServerWrites();

        const bool kept = scenario == QStringLiteral("insert lands") || scenario == QStringLiteral("insert fails");
        QCOMPARE(serverUuids(), kept ? QStringList{"role_x"} : QStringList{});
        QCOMPARE(boxUuids(), kept ? QStringList{"role_x"} : QStringList{});
        QCOMPARE(marks(), QStringList{});
        // Sent once; a failed insert once more by the sync after it. (A held request counts as
        // answered by a fault in the backend's log, so every request counts here.)
        const int inserts = scenario == QStringLiteral("insert fails") ? 2 : scenario.startsWith(QStringLiteral("insert")) ? 1 : 0;
        QCOMPARE(rolestest::writes().count(QStringLiteral("addRole role_x")), inserts);
    }

    void roleDeletedOnServerLeavesTheBox()
    {
        const QString gone = QStringLiteral("role_gone");
        putOnServer({role(kA, QStringLiteral("A"), stamp(0))});
        putInBox({role(kA, QStringLiteral("A"), stamp(0)), role(gone, QStringLiteral("Gone"), stamp(30))});
        setMode(true, true);

        vlWaitFor(controller().getData());

        QCOMPARE(boxUuids(), QStringList{kA});
        QCOMPARE(uuidsOf(controller().roles()), QStringList{kA});
        QCOMPARE(rolestest::writes(), QStringList{});
        QCOMPARE(serverUuids(), QStringList{kA});
    }

    void offlineDeleteReachesTheServer()
    {
        const VLRoleModel a = role(kA, QStringLiteral("A"), stamp(0));
        putOnServer({a, role(kB, QStringLiteral("B"), stamp(0))});
        putInBox({a, role(kB, QStringLiteral("B"), stamp(0))});
        setMode(true, true);
        vlWaitFor(controller().getData());
        failNext(QStringLiteral("status 500"));
        m_messages->answers = {true};

        QCOMPARE(vlWaitFor(controller().deleteRole(a)), VLWriteOutcome::Done);
        QCOMPARE(boxUuids(), QStringList{kB});
        QCOMPARE(uuidsOf(controller().roles()), QStringList{kB});
        QCOMPARE(marks(), QStringList{"delete " + kA});
        QCOMPARE(serverUuids(), (QStringList{kA, kB}));

        for (int refresh = 0; refresh < 2; ++refresh) {
            vlWaitFor(controller().attRoles());
            QCOMPARE(serverUuids(), QStringList{kB});
            QCOMPARE(boxUuids(), QStringList{kB});
            QCOMPARE(uuidsOf(controller().roles()), QStringList{kB});
            QCOMPARE(marks(), QStringList{});
        }
    }

    // Writes acknowledged in offline mode while the server failed are in the store after a
    // restart, with their marks, and reach the server at the next sync.
    void offlineWritesSurviveARestart()
    {
        const VLRoleModel e = role(QStringLiteral("role_e"), QStringLiteral("E"), stamp(0));
        const VLRoleModel r = role(QStringLiteral("role_r"), QStringLiteral("R"), stamp(0));
        const VLRoleModel n = role(QStringLiteral("role_n"), QStringLiteral("N"), stamp(0));
        putOnServer({e, r});
        putInBox({e, r});
        setMode(true, true);
        vlWaitFor(controller().getData());
        controllerBackend().clearLogs();
        // The three writes: an insert, an edit or a delete the server answered with an error did
        // not land, and none is looked up.
        failNext(QStringLiteral("status 500"), 3);
        m_messages->answers = {true};

        QCOMPARE(vlWaitFor(controller().addRole(n)), VLWriteOutcome::Done);
        QCOMPARE(vlWaitFor(controller().editCustomer(renamed(e, QStringLiteral("E edited")))), VLWriteOutcome::Done);
        QCOMPARE(vlWaitFor(controller().deleteRole(r)), VLWriteOutcome::Done);
        QTRY_COMPARE_WITH_TIMEOUT(operations().size(), qsizetype(3), kWaitMs);
        QCOMPARE(rolestest::writes(true), QStringList{});

        restart();

        QCOMPARE(boxUuids(), (QStringList{e.uuid, n.uuid}));
        QCOMPARE(boxRole(e.uuid)->name, QStringLiteral("E edited"));
        QCOMPARE(marks(), (QStringList{"delete " + r.uuid, "edit " + e.uuid, "insert " + n.uuid}));

        vlWaitFor(controller().getData());

        QCOMPARE(serverUuids(), (QStringList{e.uuid, n.uuid}));
        QCOMPARE(serverRole(e.uuid)->name, QStringLiteral("E edited"));
        QCOMPARE(boxUuids(), (QStringList{e.uuid, n.uuid}));
        QCOMPARE(marks(), QStringList{});
        QCOMPARE(uuidsOf(controller().roles()), (QStringList{e.uuid, n.uuid}));
    }

    // A server row that does not decode is left out of the lists but counts as present: its
    // box copy is neither dropped nor sent.
    void undecodableServerRow_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("offline mode") << true << QStringList{kA, "role_bad"};
        QTest::newRow("online mode") << false << QStringList{kA};
    }

    void undecodableServerRow()
    {
        QFETCH(bool, offline);
        QFETCH(QStringList, shown);
        ordered_json bad = role(QStringLiteral("role_bad"), QStringLiteral("Bad"), stamp(0)).toJson();
        bad["permission_map"] = "{not json";
        putRowsOnServer(ordered_json::array({role(kA, QStringLiteral("A"), stamp(0)).toJson(), bad}));
        const VLRoleModel mine = role(QStringLiteral("role_bad"), QStringLiteral("Mine"), stamp(60));
        putInBox({role(kA, QStringLiteral("A"), stamp(0)), mine});
        setMode(offline, true);

        vlWaitFor(controller().getData());

        QCOMPARE(uuidsOf(controller().serveRoles()), QStringList{kA});
        QCOMPARE(uuidsOf(controller().roles()), shown);
        QCOMPARE(boxRole(mine.uuid), std::optional<VLRoleModel>(mine));
        QCOMPARE(rolestest::writes(), QStringList{});
        QCOMPARE(marks(), QStringList{});
    }

    // A box entry that does not decode hides nothing else, and the server's copy repairs it.
    void damagedBoxEntryRepairedByTheServer()
    {
        const VLRoleModel k = role(QStringLiteral("role_k"), QStringLiteral("K"), stamp(0));
        putOnServer({role(kA, QStringLiteral("A"), stamp(0)), k});
        putInBox({role(kA, QStringLiteral("A"), stamp(0))});
        putRawInBox(QStringLiteral("roles"), k.uuid, QByteArrayLiteral("{damaged"));
        setMode(true, true);

        vlWaitFor(controller().getData());

        QCOMPARE(boxRole(k.uuid), std::optional<VLRoleModel>(k));
        QCOMPARE(uuidsOf(controller().roles()), (QStringList{kA, k.uuid}));
        QCOMPARE(rolestest::writes(), QStringList{});
    }

    // ---- Writes ----------------------------------------------------------------------------

    void writesReachTheServer_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("offline");
        for (const char *op : {"add", "edit", "delete"}) {
            QTest::addRow("%s online", op) << QString::fromLatin1(op) << false;
            QTest::addRow("%s offline", op) << QString::fromLatin1(op) << true;
        }
    }

    // Every write is stamped now; online it is done once the server has it, offline once the
    // box has it, and the server follows.
    void writesReachTheServer()
    {
        QFETCH(QString, operation);
        QFETCH(bool, offline);
        const VLRoleModel a = role(kA, QStringLiteral("A"), stamp(0));
        putOnServer({a});
        putInBox({a});
        setMode(offline, true);
        vlWaitFor(controller().getData());
        VLClock::setFixed(stamp(7200, 42).toMicrosecondsSinceEpoch());
        const VLTimestamp now = VLTimestamp::now();

        QCOMPARE(write(operation, a), VLWriteOutcome::Done);
        const QStringList expected = operation == QStringLiteral("add")    ? QStringList{kA, kB}
                                     : operation == QStringLiteral("edit") ? QStringList{kA}
                                                                           : QStringList{};

        QCOMPARE(uuidsOf(controller().roles()), expected);
        if (offline) {
            QCOMPARE(boxUuids(), expected);
            QTRY_COMPARE_WITH_TIMEOUT(serverUuids(), expected, kWaitMs);
            // An edit's mark goes once the server has taken it.
            QTRY_COMPARE_WITH_TIMEOUT(marks(), QStringList{}, kWaitMs);
        } else {
            QCOMPARE(serverUuids(), expected); // done only once the server has it
            QCOMPARE(boxUuids(), QStringList{kA}); // the box belongs to offline mode
        }
        if (operation == QStringLiteral("add")) {
            QCOMPARE(serverRole(kB)->synchronized_in, now);
        } else if (operation == QStringLiteral("edit")) {
            QTRY_COMPARE_WITH_TIMEOUT(serverRole(kA)->name, QStringLiteral("A2"), kWaitMs);
            QCOMPARE(serverRole(kA)->synchronized_in, now);
            QCOMPARE(controller().findShown(kA)->name, QStringLiteral("A2"));
        }
    }

    // Online, a write the server refuses fails and the lists stay as the server has them. It says
    // which failure it was: no answer (a dropped connection, an answer that is not JSON) or an
    // error answer (a status other than 200, a GraphQL error).
    void onlineWriteFailures_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<VLWriteOutcome>("outcome");
        for (const char *op : {"add", "edit", "delete"}) {
            for (const QString &failure : serverFailures()) {
                const bool answered = failure == QStringLiteral("status 500") || failure == QStringLiteral("errors answer");
                QTest::addRow("%s, %s", op, qPrintable(failure))
                    << QString::fromLatin1(op) << failure
                    << (answered ? VLWriteOutcome::ServerError : VLWriteOutcome::Failed);
            }
        }
    }

    void onlineWriteFailures()
    {
        QFETCH(QString, operation);
        QFETCH(QString, failure);
        QFETCH(VLWriteOutcome, outcome);
        const VLRoleModel a = role(kA, QStringLiteral("A"), stamp(0));
        putOnServer({a});
        setMode(false, true);
        vlWaitFor(controller().getData());
        const VLRecordList<VLRoleModel> before = controller().serveRoles();
        failNext(failure);

        QCOMPARE(write(operation, a), outcome);
        QCOMPARE(controller().serveRoles(), before);
        QCOMPARE(controller().roles(), before);
        QCOMPARE(serverUuids(), QStringList{kA});
        QCOMPARE(serverRole(kA), std::optional<VLRoleModel>(a));
    }

    // Online, an add or edit whose answer is lost on the way back landed all the same: Done,
    // shown, on the server once, and said nothing about the connection.
    void lostAnswerOfAnOnlineWrite_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("add") << "add";
        QTest::newRow("edit") << "edit";
    }

    void lostAnswerOfAnOnlineWrite()
    {
        QFETCH(QString, operation);
        const VLRoleModel a = role(kA, QStringLiteral("A"), stamp(0));
        putOnServer({a});
        setMode(false, true);
        vlWaitFor(controller().getData());
        VLTestFault lost;
        lost.dropAnswer = true;
        controllerBackend().injectFault(QStringLiteral("graphql"), 1, lost);

        QCOMPARE(write(operation, a), VLWriteOutcome::Done);
        const bool add = operation == QStringLiteral("add");
        const QStringList expected = add ? QStringList{kA, kB} : QStringList{kA};
        QCOMPARE(uuidsOf(controller().roles()), expected);
        QCOMPARE(serverUuids(), expected);
        QCOMPARE(rolestest::writes(), QStringList{add ? QStringLiteral("addRole role_b") : QStringLiteral("editRole role_a")});
        QCOMPARE(controller().findShown(add ? kB : kA)->name, add ? QStringLiteral("B") : QStringLiteral("A2"));
        QCOMPARE(m_messages->shown, QStringList{});
    }

    // A delete whose answer is lost on the way back landed all the same: Done, the role gone
    // from the lists and the server, and in offline mode its delete mark too. When the look-up
    // after it gets no answer either, the online delete's outcome is unknown and the role stays
    // listed; the repeat meets no role on the server and is Done.
    void lostAnswerOfADelete_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("lookUpAnswered");
        QTest::newRow("online") << false << true;
        QTest::newRow("online, look-up unanswered, repeated") << false << false;
        QTest::newRow("offline mode") << true << true;
    }

    void lostAnswerOfADelete()
    {
        QFETCH(bool, offline);
        QFETCH(bool, lookUpAnswered);
        const VLRoleModel a = role(kA, QStringLiteral("A"), stamp(0));
        const VLRoleModel b = role(kB, QStringLiteral("B"), stamp(0));
        putOnServer({a, b});
        if (offline)
            putInBox({a, b});
        setMode(offline, true);
        vlWaitFor(controller().getData());
        VLTestFault lost;
        lost.dropAnswer = true;
        controllerBackend().injectFault(QStringLiteral("graphql"), 1, lost);
        if (!lookUpAnswered) {
            failNext(QStringLiteral("dropped connection")); // the look-up
            QCOMPARE(write(QStringLiteral("delete"), a), VLWriteOutcome::Unknown);
            QCOMPARE(uuidsOf(controller().roles()), (QStringList{kA, kB}));
        }

        QCOMPARE(write(QStringLiteral("delete"), a), VLWriteOutcome::Done);
        QCOMPARE(uuidsOf(controller().roles()), QStringList{kB});
        QCOMPARE(uuidsOf(controller().serveRoles()), QStringList{kB});
        QCOMPARE(serverUuids(), QStringList{kB});
        QCOMPARE(marks(), QStringList{});
        if (offline)
            QCOMPARE(boxUuids(), QStringList{kB});
        settle();
        QCOMPARE(uuidsOf(controller().roles()), QStringList{kB});
        QCOMPARE(m_messages->shown, QStringList{});
    }

    // A create whose answer was lost and could not be read back then has an unknown outcome;
    // created again, it meets its own role on the server (a duplicate key): Done, one role,
    // shown, holding what the form holds now (a form changed meanwhile edits what landed). Made
    // again while reads still go unanswered, its outcome is still unknown (not a refusal), and
    // the follow-up shows the role once the server answers.
    void aRepeatedCreateMeetsItsOwnRole_data()
    {
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<bool>("readBackAnswered");
        QTest::addColumn<VLWriteOutcome>("outcome");
        QTest::newRow("as sent") << "B" << true << VLWriteOutcome::Done;
        QTest::newRow("changed meanwhile") << "B2" << true << VLWriteOutcome::Done;
        QTest::newRow("read-back unanswered again") << "B" << false << VLWriteOutcome::Unknown;
        QTest::newRow("changed, read-back unanswered again") << "B2" << false << VLWriteOutcome::Unknown;
    }

    void aRepeatedCreateMeetsItsOwnRole()
    {
        QFETCH(QString, repeated);
        QFETCH(bool, readBackAnswered);
        QFETCH(VLWriteOutcome, outcome);
        setMode(false, true);
        vlWaitFor(controller().getData());
        VLTestFault lost;
        lost.dropAnswer = true;
        controllerBackend().injectFault(QStringLiteral("graphql"), 1, lost);
        failNext(QStringLiteral("dropped connection")); // the read-back
        const VLRoleModel b = role(kB, QStringLiteral("B"), stamp(0));
        QCOMPARE(vlWaitFor(controller().addRole(b)), VLWriteOutcome::Unknown);
        QCOMPARE(uuidsOf(controller().roles()), QStringList{});

        if (!readBackAnswered) {
            VLTestFault refused;
            refused.status = 500;
            controllerBackend().injectFault(QStringLiteral("graphql"), 1, refused); // the insert
            failNext(QStringLiteral("dropped connection"));                         // its read-back
        }
        QCOMPARE(vlWaitFor(controller().addRole(renamed(b, repeated))), outcome);
        QCOMPARE(controller().hasPendingFollowUps(), outcome == VLWriteOutcome::Unknown);
        QTRY_VERIFY_WITH_TIMEOUT(!controller().hasPendingFollowUps(), 20000);
        QCOMPARE(uuidsOf(controller().roles()), QStringList{kB});
        QCOMPARE(serverUuids(), QStringList{kB});
        const QString held = outcome == VLWriteOutcome::Done ? repeated : QStringLiteral("B");
        QCOMPARE(serverRole(kB)->name, held);
        QCOMPARE(controller().findShown(kB)->name, held);
    }

    void editOfUnknownUuidFails_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline") << true;
    }

    void editOfUnknownUuidFails()
    {
        QFETCH(bool, offline);
        putOnServer({role(kA, QStringLiteral("A"), stamp(0))});
        putInBox({role(kA, QStringLiteral("A"), stamp(0))});
        setMode(offline, true);
        vlWaitFor(controller().getData());
        controllerBackend().clearLogs();

        const VLWriteOutcome outcome =
            vlWaitFor(controller().editCustomer(role(QStringLiteral("role_ghost"), QStringLiteral("Ghost"), stamp(0))));

        QCOMPARE(outcome, VLWriteOutcome::Failed);
        QCOMPARE(operations(), QStringList{});
        QCOMPARE(boxUuids(), QStringList{kA});
        QCOMPARE(serverUuids(), QStringList{kA});
    }

    // A box or the store that refuses a write makes it Failed, and nothing goes to the server.
    void boxFailureIsFailed_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("add") << "add";
        QTest::newRow("edit") << "edit";
        QTest::newRow("delete") << "delete";
    }

    void boxFailureIsFailed()
    {
        QFETCH(QString, operation);
        const VLRoleModel a = role(kA, QStringLiteral("A"), stamp(0));
        putOnServer({a});
        putInBox({a});
        setMode(true, true);
        vlWaitFor(controller().getData());
        controllerBackend().clearLogs();
        VLBoxStore::instance().close();

        QCOMPARE(write(operation, a), VLWriteOutcome::Failed);
        QCOMPARE(operations(), QStringList{});
        VLBoxStore::instance().init(storeDir());
        QCOMPARE(boxUuids(), QStringList{kA});
        QCOMPARE(serverRole(kA), std::optional<VLRoleModel>(a));
    }

    // ---- Reads for the editor --------------------------------------------------------------

    void getRole_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<int>("boxAt");    // seconds; -1: no box copy
        QTest::addColumn<int>("serverAt"); // seconds; -1: no server copy
        QTest::addColumn<QString>("expected"); // name of the copy returned; empty: none
        QTest::addColumn<bool>("serverDown");  // the read of the server copy loses its connection
        QTest::addColumn<bool>("unreachable"); // none, because the server could not be asked
        QTest::newRow("offline, box newer") << true << true << 10 << 5 << "Box" << false << false;
        QTest::newRow("offline, server newer") << true << true << 5 << 10 << "Server" << false << false;
        QTest::newRow("offline, box only") << true << true << 5 << -1 << "Box" << false << false;
        QTest::newRow("offline, server only") << true << true << -1 << 5 << "Server" << false << false;
        QTest::newRow("offline, neither") << true << true << -1 << -1 << "" << false << false;
        QTest::newRow("offline, no connection, server newer") << true << false << 5 << 10 << "Box" << false << false;
        QTest::newRow("offline, server down, box copy") << true << true << 5 << 10 << "Box" << true << false;
        QTest::newRow("offline, server down, no box copy") << true << true << -1 << 10 << "" << true << true;
        QTest::newRow("online, box newer") << false << true << 10 << 5 << "Server" << false << false;
        QTest::newRow("online, server down") << false << true << -1 << 5 << "" << true << true;
        QTest::newRow("online, no connection") << false << false << -1 << 5 << "Shown" << false << false;
    }

    void getRole()
    {
        QFETCH(bool, offline);
        QFETCH(bool, connected);
        QFETCH(int, boxAt);
        QFETCH(int, serverAt);
        QFETCH(QString, expected);
        QFETCH(bool, serverDown);
        QFETCH(bool, unreachable);
        const QString x = QStringLiteral("role_x");
        if (!offline) {
            // What the online list shows, from a load before the server changed.
            putOnServer({role(x, QStringLiteral("Shown"), stamp(0))});
            vlWaitFor(controller().getData());
        }
        if (boxAt >= 0)
            putInBox({role(x, QStringLiteral("Box"), stamp(boxAt))});
        if (serverAt >= 0)
            putOnServer({role(x, QStringLiteral("Server"), stamp(serverAt))});
        setMode(offline, connected);
        if (serverDown)
            failNext(QStringLiteral("dropped connection"));

        const VLServerRecord<VLRoleModel> got = vlWaitFor(controller().readRecord(x));

        QCOMPARE(got.record ? got.record->name : QString(), expected);
        QCOMPARE(!got.conclusive(), unreachable);
    }

    // ---- Delete confirmation ---------------------------------------------------------------

    void deleteConfirmation_data()
    {
        QTest::addColumn<QVariant>("answer"); // invalid: closed with the close button
        QTest::addColumn<bool>("offline");
        QTest::addColumn<VLWriteOutcome>("outcome");
        for (const bool offline : {false, true}) {
            const char *mode = offline ? "offline" : "online";
            QTest::addRow("Delete, %s", mode) << QVariant(true) << offline << VLWriteOutcome::Done;
            QTest::addRow("Cancel, %s", mode) << QVariant(false) << offline << VLWriteOutcome::Cancelled;
            QTest::addRow("closed, %s", mode) << QVariant() << offline << VLWriteOutcome::Cancelled;
        }
    }

    void deleteConfirmation()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, offline);
        QFETCH(VLWriteOutcome, outcome);
        const VLRoleModel a = role(kA, QStringLiteral("Accountant"), stamp(0));
        putOnServer({a});
        putInBox({a});
        setMode(offline, true);
        vlWaitFor(controller().getData());
        controllerBackend().clearLogs();
        m_messages->answers = {answer.isValid() ? std::optional<bool>(answer.toBool()) : std::nullopt};

        QCOMPARE(vlWaitFor(controller().deleteRole(a)), outcome);

        QCOMPARE(m_messages->asked.size(), size_t(1));
        const ScriptedMessages::Confirmation &asked = m_messages->asked.front();
        QCOMPARE(asked.title, QStringLiteral("Delete Role"));
        QCOMPARE(asked.message, QStringLiteral("Are you sure you want to delete the role @name? Users with this role "
                                               "will have default permissions until they are relocated."));
        QCOMPARE(asked.params, (VLTranslationParams{{QStringLiteral("name"), QStringLiteral("Accountant")}}));
        QCOMPARE(asked.confirm, QStringLiteral("Delete"));
        QCOMPARE(asked.cancel, QStringLiteral("Cancel"));

        const bool deleted = outcome == VLWriteOutcome::Done;
        QCOMPARE(operations(), deleted ? QStringList{"deleteRole role_a"} : QStringList{});
        QCOMPARE(serverUuids(), deleted ? QStringList{} : QStringList{kA});
        QCOMPARE(boxUuids(), deleted && offline ? QStringList{} : QStringList{kA});
        QCOMPARE(marks(), QStringList{});
    }
};

int runRolesControllerTests(int argc, char **argv)
{
    TestRolesController test;
    return QTest::qExec(&test, argc, argv);
}

#include "roles_controller_test.moc"
