#include "payroll_stage.h"
#include "payroll_tests.h"

#include "controllers/payroll/vl_payroll_items_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "language/vl_shared_texts.h"
#include "models/vl_clock.h"
#include "models/vl_model_error.h"
#include "models/vl_payroll_items.h"
#include "models/vl_user_model.h"
#include "platform/vl_async.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QtTest>

using namespace payroll_test;
using users_test::World;

namespace {

Json item(const char *id, const char *title)
{
    return Json{{"uuid", id}, {"title", title}, {"option", nullptr}, {"type", "1"}, {"amount", "10"}};
}

QStringList idsOf(const Json &items)
{
    QStringList ids;
    for (const Json &entry : items)
        ids << VLPayrollItems::idOf(entry);
    return ids;
}

// Every request to the GraphQL endpoint waits this long first, for the next `count` requests.
void delayRequests(int count, int ms)
{
    VLTestFault fault;
    fault.delayMs = ms;
    VLTestBackend::instance().injectFault(QStringLiteral("graphql"), count, fault);
}

// A signed-in session and the allowance list of a demo user, stored as `seeded` on the server.
struct AllowanceSession {
    AllowanceSession(const users_test::Account &account, const Json &seeded, QString (*user)() = &Stage::anna)
    {
        world.signIn(account);
        uuid = user();
        Stage::seedItems(uuid, QStringLiteral("allowance"), seeded);
        items = std::make_unique<VLPayrollItemsController>(world.users, QStringLiteral("allowance"), uuid);
    }
    Json stored() const { return Stage::serverItems(uuid, QStringLiteral("allowance")); }

    World world;
    QString uuid;
    std::unique_ptr<VLPayrollItemsController> items;
};

} // namespace

class TestPayrollCycle : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        VLClock::reset();
    }

    // A new item's id is unique within its list: the next free millisecond text.
    void freeId_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << QStringList{"1700000000001"} << "1700000000000" << "1700000000000";
        QTest::newRow("taken once") << QStringList{"1700000000000"} << "1700000000000" << "1700000000001";
        QTest::newRow("taken twice in a row") << QStringList{"1700000000000", "1700000000001"} << "1700000000000"
                                              << "1700000000002";
        QTest::newRow("taken twice, same id") << QStringList{"1700000000000", "1700000000000"} << "1700000000000"
                                              << "1700000000001";
        // An id that is no number (a hand-made one) starts from the clock (frozen below).
        QTest::newRow("no number") << QStringList{"abc"} << "abc" << "1600000000000";
        // Past the largest signed 64-bit number the search goes on from the clock.
        QTest::newRow("largest taken") << QStringList{"9223372036854775807"} << "9223372036854775807"
                                       << "1600000000000";
        QTest::newRow("largest two taken") << QStringList{"9223372036854775806", "9223372036854775807", "1600000000000"}
                                           << "9223372036854775806" << "1600000000001";
    }

    void freeId()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        VLClock::setFixed(1600000000000LL * 1000);
        Json items = Json::array();
        for (const QString &t : taken)
            items.push_back(VLPayrollItems::blank(QStringLiteral("allowance"), t));
        QCOMPARE(VLPayrollItems::freeId(items, id), expected);
        Json appended = items;
        VLPayrollItems::append(appended, VLPayrollItems::blank(QStringLiteral("allowance"), id));
        QCOMPARE(VLPayrollItems::idOf(appended.back()), expected);
        QCOMPARE(int(appended.size()), taken.size() + 1);
    }

    // Replace and remove act on the entry at the position only while it has the id they were
    // started for; two entries may share an id.
    void positionChecks_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("titles");
        for (bool remove : {false, true}) {
            const char *what = remove ? "remove" : "replace";
            const QStringList second = remove ? QStringList{"a", "c"} : QStringList{"a", "new", "c"};
            QTest::addRow("%s: the second of a shared id", what) << remove << 1 << "7" << second;
            const QStringList first = remove ? QStringList{"b", "c"} : QStringList{"new", "b", "c"};
            QTest::addRow("%s: the first of a shared id", what) << remove << 0 << "7" << first;
            QTest::addRow("%s: another id at the position", what) << remove << 2 << "7" << QStringList{"a", "b", "c"};
            QTest::addRow("%s: past the end", what) << remove << 3 << "9" << QStringList{"a", "b", "c"};
            QTest::addRow("%s: before the start", what) << remove << -1 << "7" << QStringList{"a", "b", "c"};
        }
    }

    void positionChecks()
    {
        QFETCH(bool, remove);
        QFETCH(int, position);
        QFETCH(QString, id);
        QFETCH(QStringList, titles);
        Json items = Json::array({item("7", "a"), item("7", "b"), item("9", "c")});
        const bool done = remove ? VLPayrollItems::removeAt(items, position, id)
                                 : VLPayrollItems::replaceAt(items, position, id, item("other", "new"));
        QStringList shown;
        for (const Json &entry : items)
            shown << QString::fromStdString(entry["title"].get<std::string>());
        QCOMPARE(shown, titles);
        QCOMPARE(done, titles != QStringList({"a", "b", "c"}));
        // A replaced entry keeps the id of the entry it replaced.
        if (done && !remove)
            QCOMPARE(VLPayrollItems::idOf(items[std::size_t(position)]), id);
    }

    // The loan's dates travel as ISO-8601 text of local time with milliseconds, and come back
    // exactly so through the item codec, the user record and the server.
    void loanDatesRoundTrip()
    {
        World world;
        world.signIn(users_test::kCompany);
        const QString anna = Stage::anna();
        Json loan = VLPayrollItems::blank(QStringLiteral("loan"), QStringLiteral("1700000000000"));
        loan["start"] = "2024-03-05T00:00:00.000";
        loan["end"] = "2023-12-31T00:00:00.000"; // an end before the start is taken as it is
        loan["reason"] = "Health";
        QCOMPARE(VLPayrollItems::normalised(QStringLiteral("loan"), loan), loan);
        VLUserModel user;
        VLPayrollItems::write(user, QStringLiteral("loan"), Json::array({loan}));
        QCOMPARE(VLPayrollItems::read(user, QStringLiteral("loan")), Json::array({loan}));

        Stage::seedItems(anna, QStringLiteral("loan"), Json::array());
        VLPayrollItemsController items(world.users, QStringLiteral("loan"), anna);
        QVERIFY(vlWaitFor(items.load()));
        QCOMPARE(vlWaitFor(items.add(loan)), VLWriteOutcome::Done);
        QCOMPARE(Stage::serverItems(anna, QStringLiteral("loan")), Json::array({loan}));
        QCOMPARE(items.items(), Json::array({loan}));

        // A date that is no ISO-8601 text is no loan.
        Json broken = loan;
        broken["start"] = "05.03.2024";
        QVERIFY_THROWS_EXCEPTION(VLModelError, VLPayrollItems::normalised(QStringLiteral("loan"), broken));
    }

    // A save whose answer is lost landed all the same: Done, the item shown and stored once. When
    // the read-back after it and the reload go unanswered too, its outcome is unknown and the list
    // shows what it showed; once the server answers again, the list shows the item the server
    // holds, with nothing done meanwhile.
    void aSaveWhoseAnswerIsLostLanded_data()
    {
        QTest::addColumn<bool>("readsAnswered");
        QTest::addColumn<VLWriteOutcome>("outcome");
        QTest::newRow("answer lost") << true << VLWriteOutcome::Done;
        QTest::newRow("answer lost, reads unanswered") << false << VLWriteOutcome::Unknown;
    }

    void aSaveWhoseAnswerIsLostLanded()
    {
        QFETCH(bool, readsAnswered);
        QFETCH(VLWriteOutcome, outcome);
        World world;
        world.signIn(users_test::kCompany);
        const QString anna = Stage::anna();
        Stage::seedItems(anna, QStringLiteral("other_payment"), Json::array());
        VLPayrollItemsController items(world.users, QStringLiteral("other_payment"), anna);
        QVERIFY(vlWaitFor(items.load()));
        const Json payment = Json{{"uuid", "6"}, {"title", "Bonus"}, {"type", "2"}, {"amount", "1.500,000"}};
        VLTestFault dropAnswer;
        dropAnswer.dropAnswer = true;
        dropAnswer.operationName = QStringLiteral("editUser");
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, dropAnswer);
        if (!readsAnswered) {
            VLTestFault unanswered;
            unanswered.drop = true;
            unanswered.operationName = QStringLiteral("getUser");
            VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1000, unanswered);
        }
        QCOMPARE(vlWaitFor(items.add(payment)), outcome);
        QCOMPARE(Stage::serverItems(anna, QStringLiteral("other_payment")), Json::array({payment}));
        if (!readsAnswered) {
            QCOMPARE(items.items(), Json::array());
            VLTestBackend::instance().clearFaults();
        }
        QTRY_COMPARE_WITH_TIMEOUT(items.items(), Json::array({payment}), 20000);
    }

    // A save sends the whole user: the other lists and parts stay as stored.
    void saveKeepsTheRestOfTheUser()
    {
        World world;
        world.signIn(users_test::kCompany);
        const QString anna = Stage::anna();
        const Json commission = Json::array({Json{{"uuid", "5"}, {"title", "Q1"}, {"type", nullptr}, {"amount", "3"}}});
        Stage::seedItems(anna, QStringLiteral("commission"), commission);
        Stage::seedItems(anna, QStringLiteral("other_payment"), Json::array());
        const Json before = users_test::serverRow("user", anna);
        VLPayrollItemsController items(world.users, QStringLiteral("other_payment"), anna);
        QVERIFY(vlWaitFor(items.load()));
        const Json payment = Json{{"uuid", "6"}, {"title", "Bonus"}, {"type", "2"}, {"amount", "1.500,000"}};
        QCOMPARE(vlWaitFor(items.add(payment)), VLWriteOutcome::Done);
        const Json after = users_test::serverRow("user", anna);
        QCOMPARE(Stage::serverItems(anna, QStringLiteral("other_payment")), Json::array({payment}));
        QCOMPARE(Stage::serverItems(anna, QStringLiteral("commission")), commission);
        QVERIFY(after["synchronized_in"] != before["synchronized_in"]);
        // Read back, the user differs in the new list and the stamp only.
        VLUserModel expected = VLUserModel::fromJson(before);
        VLUserModel saved = VLUserModel::fromJson(after);
        expected.other_payment = saved.other_payment;
        expected.synchronized_in = saved.synchronized_in;
        QVERIFY(saved == expected);
    }

    // Without the edit flag nothing is written anywhere and the list stays as it was.
    void refusedSaveChangesNothing()
    {
        const Json seeded = Json::array({item("1", "kept")});
        AllowanceSession session(users_test::kMia, seeded, &Stage::jonas);
        QVERIFY(vlWaitFor(session.items->load()));
        const std::optional<VLUserModel> shownBefore = session.world.users->findShown(session.uuid);
        VLTestBackend::instance().clearLogs();
        QCOMPARE(vlWaitFor(session.items->add(item("2", "new"))), VLWriteOutcome::Refused);
        QCOMPARE(vlWaitFor(session.items->remove(0, QStringLiteral("1"))), VLWriteOutcome::Refused);
        QCOMPARE(session.world.messages->count(VLRecordingUserMessages::Kind::NotPermission), 2);
        QCOMPARE(session.items->items(), seeded);
        QCOMPARE(session.stored(), seeded);
        QVERIFY(users_test::requestsOf(QStringLiteral("mutation")).empty());
        QCOMPARE(session.world.users->findShown(session.uuid), shownBefore);
    }

    // A save the server fails leaves the list as it was (the screen tells the person).
    void failedSaveChangesNothing()
    {
        AllowanceSession session(users_test::kCompany, Json::array());
        QVERIFY(vlWaitFor(session.items->load()));
        VLTestFault fault;
        fault.status = 500;
        VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 20, fault);
        QCOMPARE(vlWaitFor(session.items->add(item("2", "new"))), VLWriteOutcome::ServerError);
        QVERIFY(session.world.messages->entries().isEmpty());
        QCOMPARE(session.items->items(), Json::array());
        QCOMPARE(session.stored(), Json::array());
    }

    // A save that did not happen ends there: the server refused it (an error status, a GraphQL
    // error) or it was not allowed. Its outcome is told and nothing is read back, so a refusal
    // never starts a look-up; the list stays as it was and takes the next change.
    void aRefusedSaveIsNotFollowedUp_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<VLWriteOutcome>("outcome");
        QTest::newRow("HTTP 500") << true << 500 << QByteArray() << VLWriteOutcome::ServerError;
        QTest::newRow("GraphQL error") << true << 200 << QByteArray(R"({"errors":[{"message":"check constraint"}]})")
                                       << VLWriteOutcome::ServerError;
        QTest::newRow("not allowed") << false << 0 << QByteArray() << VLWriteOutcome::Refused;
    }

    void aRefusedSaveIsNotFollowedUp()
    {
        QFETCH(bool, allowed);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(VLWriteOutcome, outcome);
        const Json seeded = Json::array({item("1", "kept")});
        AllowanceSession session(allowed ? users_test::kCompany : users_test::kMia, seeded,
                                 allowed ? &Stage::anna : &Stage::jonas);
        QVERIFY(vlWaitFor(session.items->load()));
        VLTestBackend::instance().clearLogs();
        if (allowed) {
            VLTestFault refusal;
            refusal.status = status;
            if (!body.isEmpty())
                refusal.body = body;
            refusal.operationName = QStringLiteral("editUser");
            VLTestBackend::instance().injectFault(QStringLiteral("graphql"), 1, refusal);
        }
        QCOMPARE(vlWaitFor(session.items->add(item("2", "new"))), outcome);
        QCOMPARE(int(users_test::requestsOf(QStringLiteral("mutation editUser")).size()), allowed ? 1 : 0);
        QCOMPARE(int(users_test::requestsOf(QStringLiteral("query getUser")).size()), 0);
        QVERIFY(!session.items->isBusy());
        QCOMPARE(session.items->items(), seeded);
        QCOMPARE(session.stored(), seeded);
    }

    // While a save and its reload are on their way (the server answers slowly), further changes
    // start from the user that save is about to replace: they are saved after it, one after the
    // other, each keeping what the ones before stored, so nothing stale is written back; the list
    // ends as the server ends.
    void slowCycleWritesNoStaleUser()
    {
        AllowanceSession session(users_test::kCompany, Json::array({item("1", "a"), item("2", "b")}));
        VLPayrollItemsController &items = *session.items;
        QVERIFY(vlWaitFor(items.load()));
        delayRequests(10, 150);
        // Coroutine lambdas take what they use as parameters: their captures end with the call.
        vlStartDetached([](VLPayrollItemsController *list) -> QCoro::Task<> {
            co_await list->remove(0, QStringLiteral("1"));
        }(&items), QStringLiteral("test: first remove"));
        QVERIFY(items.isBusy());
        VLWriteOutcome second = VLWriteOutcome::Failed;
        vlStartDetached([](VLPayrollItemsController *list, VLWriteOutcome *outcome) -> QCoro::Task<> {
            *outcome = co_await list->remove(1, QStringLiteral("2"));
        }(&items, &second), QStringLiteral("test: second remove"));
        QCOMPARE(idsOf(items.items()), (QStringList{"1", "2"}));
        QCOMPARE(vlWaitFor(items.add(item("3", "c"))), VLWriteOutcome::Done);
        QCOMPARE(second, VLWriteOutcome::Done);
        QVERIFY(QTest::qWaitFor([&] { return !items.isBusy(); }, 15000));
        QCOMPARE(idsOf(items.items()), QStringList{"3"});
        QCOMPARE(idsOf(session.stored()), QStringList{"3"});
        // The next change starts from the saved user.
        QCOMPARE(vlWaitFor(items.add(item("4", "d"))), VLWriteOutcome::Done);
        QCOMPARE(idsOf(session.stored()), (QStringList{"3", "4"}));
    }

    // A load that a newer one overtook is dropped when it ends.
    void overtakenLoadIsDropped()
    {
        AllowanceSession session(users_test::kCompany, Json::array({item("1", "a")}));
        VLPayrollItemsController &items = *session.items;
        delayRequests(1, 800);
        bool firstEnded = false;
        vlStartDetached([](VLPayrollItemsController *list, bool *ended) -> QCoro::Task<> {
            co_await list->load();
            *ended = true;
        }(&items, &firstEnded), QStringLiteral("test: slow load"));
        Stage::seedItems(session.uuid, QStringLiteral("allowance"), Json::array({item("1", "a"), item("2", "b")}));
        QVERIFY(vlWaitFor(items.load()));
        QCOMPARE(idsOf(items.items()), (QStringList{"1", "2"}));
        QVERIFY(QTest::qWaitFor([&] { return firstEnded; }, 15000));
        QCOMPARE(idsOf(items.items()), (QStringList{"1", "2"}));
    }

    // An action whose entry is no longer where it was writes nothing and says so.
    void movedEntryIsTold()
    {
        AllowanceSession session(users_test::kCompany, Json::array({item("1", "a"), item("2", "b")}));
        QVERIFY(vlWaitFor(session.items->load()));
        VLTestBackend::instance().clearLogs();
        QCOMPARE(vlWaitFor(session.items->replace(0, QStringLiteral("2"), item("2", "x"))), VLWriteOutcome::Cancelled);
        QCOMPARE(vlWaitFor(session.items->remove(2, QStringLiteral("2"))), VLWriteOutcome::Cancelled);
        QCOMPARE(session.world.messages->messages().size(), 2);
        QCOMPARE(session.world.messages->messages().first().second, VLPayrollItemsController::itemChangedText());
        QVERIFY(users_test::requestsOf(QStringLiteral("mutation")).empty());
        QCOMPARE(idsOf(session.stored()), (QStringList{"1", "2"}));
    }
};

int runPayrollCycleTests(int argc, char **argv)
{
    TestPayrollCycle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_payroll_cycle.moc"
