/*
 * Drives the sign-in controller with its Hasura and local repositories against a test backend,
 * from the typed e-mail and password to the stored record, the messages shown and the last-login
 * stamp on the server. Connectivity and the profile editors are fakes that the fixture hands to
 * the controller through its parts. Before each test the server rows, request log, boxes, settings
 * key and message recorder are set afresh, and then a new controller is built. Rebuilding the
 * controller in the middle of a test plays an application restart, because the boxes and settings
 * outlive it. The stamp travels unawaited, so tests wait for it before they count requests or end.
 */
#include "../records/vl_fixture_json.h"
#include "bindings/vl_home_binding.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_connectivity_interface.h"
#include "controllers/vl_own_client_editor_interface.h"
#include "controllers/vl_own_user_editor_interface.h"
#include "models/vl_clock.h"
#include "repositories/others/vl_pass_hash.h"
#include "platform/vl_async.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "platform/vl_worker_pool.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"
#include "repositories/api/hasura/vl_graphql_error.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository.h"
#include "repositories/local_db/vl_local_db_global.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_demo_run.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/dialogs/vl_shell_user_messages.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using nlohmann::ordered_json;

namespace {

using Dialog = std::pair<QString, QString>;

// The answer is fixed at construction, so a test that needs the other state has to build a new
// controller.
class FixedConnectivity : public VLConnectivityInterface {
public:
    explicit FixedConnectivity(bool connected) : m_connected(connected) {}
    bool hasConnection() override { return m_connected; }

private:
    bool m_connected;
};

// Stands in for the repository that saves a user's own profile. It logs each call and returns what
// the test scripted in answer; an answer left empty means that nothing was saved.
class FakeUserEditor : public VLOwnUserEditorInterface {
public:
    QCoro::Task<std::optional<VLUserModel>> editUser(VLUserModel current, VLUserModel edited) override
    {
        calls.append({current, edited});
        // A copy: co_return moves from a named member, which would empty the script's answer.
        co_return std::optional<VLUserModel>(answer);
    }
    QList<std::pair<VLUserModel, VLUserModel>> calls;
    std::optional<VLUserModel> answer;
};

// Counterpart of the user editor for client accounts. The interface takes the edited record first
// and the current one second, the reverse of the user editor, and the logged pairs keep that
// order.
class FakeClientEditor : public VLOwnClientEditorInterface {
public:
    QCoro::Task<std::optional<VLClientModel>> editClient(VLClientModel edited, VLClientModel current) override
    {
        calls.append({edited, current});
        co_return std::optional<VLClientModel>(answer);
    }
    QList<std::pair<VLClientModel, VLClientModel>> calls;
    std::optional<VLClientModel> answer;
};

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

VLBox &authBox()
{
    return VLBoxStore::instance().box(QStringLiteral("auth"));
}

// Finds the row as the server holds it now, by a linear search on uuid. Without a match it returns
// a JSON null, so a comparison with an expected value fails instead of crashing. The table itself
// must exist, because operator[] on a const JSON object does not create a missing key.
ordered_json serverRow(const char *table, const QString &uuid)
{
    // Held in a local so that the row references stay valid for the whole loop.
    const ordered_json tables = backend().tables();
    for (const ordered_json &row : tables[table]) {
        if (row["uuid"] == uuid.toStdString())
            return row;
    }
    return nullptr;
}

// A GraphQL refusal as the server words it.
QByteArray refusalBody(const QString &message)
{
    // The nested braces become objects, since every inner list is a pair that starts with a
    // string: {"extensions":{"code":"constraint-violation"},"message":"..."}.
    const ordered_json error = {{"extensions", {{"code", "constraint-violation"}}}, {"message", message.toStdString()}};
    // array() states the list outright; with bare braces nlohmann would choose by itself what the
    // single element becomes.
    return QByteArray::fromStdString(ordered_json{{"errors", ordered_json::array({error})}}.dump());
}

// The GraphQL requests logged since the last clearLogs(). Indexes and counts in the tests are
// relative to that call, which init() makes last on the backend.
ordered_json requests()
{
    return backend().graphqlRequests();
}

} // namespace

class TestSignIn : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Not owned here. It points to the recorder installed by init() and is good for the current
    // test only.
    VLRecordingUserMessages *m_messages = nullptr;
    std::shared_ptr<VLAuthHasuraRepository> m_repository;
    std::unique_ptr<VLAuthController> m_controller;
    // Both editors are owned by the controller's parts. These pointers serve only to script and
    // inspect them, and hold for the controller built last.
    FakeUserEditor *m_userEditor = nullptr;
    FakeClientEditor *m_clientEditor = nullptr;
    // Routes the controller asked for, in order; nothing is really navigated.
    QStringList m_routes;

    // Builds a controller with no account in memory over the unchanged stores and the same server
    // repository. Calling it again in a test therefore acts as a restart: what the new controller
    // knows has to come from the stored record.
    void buildController(bool connected = true)
    {
        // The old controller goes first, so that two of them never work over the same stores at
        // once.
        m_controller.reset();
        VLAuthController::Parts parts;
        parts.authRepository = m_repository;
        parts.localRepository = std::make_unique<VLAuthLocalDBRepository>(VLSettingsStore::instance(), authBox());
        parts.boxCleaner = std::make_unique<VLLocalDBGlobal>();
        parts.connectivity = std::make_unique<FixedConnectivity>(connected);
        auto user = std::make_unique<FakeUserEditor>();
        auto client = std::make_unique<FakeClientEditor>();
        // Taken before the moves below, after which the unique pointers are null.
        m_userEditor = user.get();
        m_clientEditor = client.get();
        parts.userRepository = std::move(user);
        parts.clientRepository = std::move(client);
        parts.offAllNamed = [this](const QString &route) { m_routes.append(route); };
        m_controller = std::make_unique<VLAuthController>(std::move(parts));
    }

    // A new repository over the same settings and box as the controller's, so what it reads is the
    // stored state and not the controller's memory.
    VLAuthLocalDBRepository localRepository() { return VLAuthLocalDBRepository(VLSettingsStore::instance(), authBox()); }

    // Waits until the unawaited last-login stamp has been answered, so no request of one test
    // spills into the next.
    void settleStamp(int expectedRequests)
    {
        // The number is the total since the last clearLogs(), not an increase: one server sign-in
        // makes 2, the query and the stamp, and a second one in the same test makes 4.
        QTRY_COMPARE_WITH_TIMEOUT(int(requests().size()), expectedRequests, 10000);
        // A request can be in the log before its answer has been handled, so the detached work has
        // to run out as well.
        QTRY_COMPARE_WITH_TIMEOUT(vlDetachedRunning(), 0, 10000);
    }

private slots:
    // If a check fails here, Qt Test runs none of the tests, so they can rely on the directory and
    // the backend being ready.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(vlPrepareDemoRun(m_dir.path()), qPrintable(backend().errorString()));
    }

    void cleanupTestCase()
    {
        // The controller works over the stores and therefore goes before they are closed. The
        // temporary directory is deleted later still, with the test object.
        m_controller.reset();
        VLBoxStore::instance().close();
        VLSettingsStore::instance().close();
        VLRegistry::instance().reset();
    }

    void init()
    {
        // Server state first: settings, then empty tables, then the accounts. The log is cleared
        // after that, so requests()[0] is the first request of the test itself.
        backend().install();
        backend().reset();
        backend().loadFixture(vlfixture::materialise(vlfixture::load(QStringLiteral(VELMORA_TEST_DATA "/server_accounts.json"))));
        backend().clearLogs();
        for (const QString &name : VLLocalDBGlobal::boxNames)
            VLBoxStore::instance().box(name).clear();
        // Signing out leaves this key in place, so emptying the boxes alone would carry it over
        // from an earlier test.
        VLSettingsStore::instance().remove(VLAuthLocalDBRepository::settingsKey);
        m_messages = &VLRecordingUserMessages::install();
        m_repository = std::make_shared<VLAuthHasuraRepository>(VLHasuraRepository::hasuraConnect());
        m_routes.clear();
        buildController();
    }

    // Qt Test calls this after a failed test too, so a fixed clock or changed build settings
    // cannot reach the next one.
    void cleanup()
    {
        m_controller.reset();
        VLClock::reset();
        backend().install();
        // Whatever messages a test registered, the next one starts with a fresh recorder.
        VLRegistry::instance().reset();
    }

    // ---- Sign-in against the server --------------------------------------------------------

    void signIn_data()
    {
        // One row for each account type. The type also decides which of the three models the
        // account must carry, and offline is the flag expected from the fixture's records.
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("authUuid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("offline");
        QTest::newRow("company") << "owner@alpha.test" << "alpha-owner" << "company" << "auth_company_a" << "Alpha AG" << false;
        // The ü takes a password beyond ASCII through the check, the ciphered storage and the
        // reading back.
        QTest::newRow("user") << "ann@beta.test" << QStringLiteral("Ann-pw-ü") << "user" << "auth_user_ann" << "Ann Beta" << true;
        QTest::newRow("client") << "bea@client.test" << "bea-pw" << "client" << "auth_client_bea" << "Bea Client" << false;
    }

    // Follows one successful sign-in through the controller's state, the local store and both
    // requests to the server.
    void signIn()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, type);
        QFETCH(QString, authUuid);
        QFETCH(QString, name);
        QFETCH(bool, offline);
        // Six decimals, so that a loss of microseconds on the way to the store or the server would
        // show.
        const VLTimestamp stamp = *VLTimestamp::parse(QStringLiteral("2024-05-06T07:08:09.123456"));
        // Must be set before the sign-in, which takes its stamp from this clock.
        VLClock::setFixed(stamp.toMicrosecondsSinceEpoch());
        QSignalSpy changed(m_controller.get(), &VLAuthController::authModelChanged);

        QVERIFY(vlWaitFor(m_controller->getLogin(email, password)));

        QVERIFY(m_messages->messages().isEmpty());
        // The account is announced once for the whole sign-in, not again for the stamp or the
        // storing.
        QCOMPARE(changed.count(), 1);
        const VLAuthModel &account = *m_controller->authModel();
        QCOMPARE(account.type, type);
        QCOMPARE(account.uuid, authUuid);
        QCOMPARE(account.password, password);
        QCOMPARE(m_controller->nameUser(), name);
        QCOMPARE(account.user_model.has_value(), type == "user");
        QCOMPARE(account.client_model.has_value(), type == "client");
        QCOMPARE(account.company_model.has_value(), type == "company");
        QCOMPARE(m_controller->offlineMode(), offline);
        QCOMPARE(account.last_login_in, stamp);

        // Stored: settings key, then the record with the new stamp.
        QCOMPARE(VLSettingsStore::instance().read(VLAuthLocalDBRepository::settingsKey).toString(), authUuid);
        // Compares whole records, so the password must come back readable and the new stamp must
        // already be stored.
        QCOMPARE(localRepository().getAuth(), m_controller->authModel());

        // The e-mail travelled as a variable, and the stamp reaches the server in the background.
        const ordered_json first = requests()[0];
        // rfind with position 0 tests for a prefix: it can match only at the very start of the
        // text.
        QVERIFY(first["query"].get<std::string>().rfind("query authQuery", 0) == 0);
        const ordered_json sentVariables = {{"email", email.toStdString()}};
        // Comparing the dumped text checks the exact set of variables: anything sent besides the
        // e-mail, such as the password, would fail here.
        QCOMPARE(first["variables"].dump(), sentVariables.dump());
        QVERIFY(first["query"].get<std::string>().find(email.toStdString()) == std::string::npos);
        // The controller does not wait for the stamp, so the row is polled. Once it has changed,
        // the second request is certain to be in the log and can be read below.
        QTRY_COMPARE_WITH_TIMEOUT(serverRow("auth", authUuid)["last_login_in"], ordered_json("2024-05-06T07:08:09.123456"), 10000);
        const ordered_json stampRequest = requests()[1];
        QVERIFY(stampRequest["query"].get<std::string>().rfind("mutation updateLogin", 0) == 0);
        // ordered_json keeps insertion order, so the dumps match only if uuid is sent before
        // last_login_in.
        QCOMPARE(stampRequest["variables"].dump(),
                 ordered_json({{"uuid", authUuid.toStdString()}, {"last_login_in", "2024-05-06T07:08:09.123456"}}).dump());
    }

    void refusedSignIn_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown e-mail") << "nobody@alpha.test" << "x" << VLAuthHasuraRepository::unknownEmailMessage;
        // Sent exactly as typed: letter case and blanks are not folded away.
        QTest::newRow("e-mail in other case") << "Owner@alpha.test" << "alpha-owner" << VLAuthHasuraRepository::unknownEmailMessage;
        QTest::newRow("e-mail with blank") << " owner@alpha.test" << "alpha-owner" << VLAuthHasuraRepository::unknownEmailMessage;
        // Differs from the right password in the case of one letter only.
        QTest::newRow("wrong password") << "owner@alpha.test" << "Alpha-owner" << VLAuthHasuraRepository::wrongPasswordMessage;
        QTest::newRow("empty password") << "owner@alpha.test" << "" << VLAuthHasuraRepository::wrongPasswordMessage;
    }

    // Every refusal must leave all sides as they were: one dialog, no account in memory or in the
    // store, and the server row unchanged.
    void refusedSignIn()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, message);
        const ordered_json before = serverRow("auth", "auth_company_a");

        QVERIFY(!vlWaitFor(m_controller->getLogin(email, password)));

        const QList<Dialog> expected = {{VLAuthHasuraRepository::authenticateErrorTitle, message}};
        QCOMPARE(m_messages->messages(), expected);
        QVERIFY(!m_controller->authModel());
        // Without an account the controller stands at offline.
        QVERIFY(m_controller->offlineMode());
        QVERIFY(!localRepository().getAuth());
        // The query only; a refused sign-in sends no stamp.
        QCOMPARE(requests().size(), size_t(1));
        QCOMPARE(requests()[0]["variables"]["email"].get<std::string>(), email.toStdString());
        QCOMPARE(serverRow("auth", "auth_company_a"), before);
    }

    void serverFailureShowsItsDialog_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("unreachable") << "unreachable";
        QTest::newRow("status 500") << "500";
        QTest::newRow("not JSON") << "garbage";
        QTest::newRow("dropped connection") << "drop";
        QTest::newRow("wrong admin secret") << "secret";
    }

    // A sign-in that fails for the server's sake says so, with its own dialog.
    void serverFailureShowsItsDialog()
    {
        QFETCH(QString, failure);
        // A copy to alter. The repository already exists from init(), so the altered endpoint or
        // secret has to be picked up when the request is made.
        VLBuildSettings settings = backend().buildSettings();
        VLTestFault fault;
        if (failure == "unreachable") {
            QTcpServer closed; // a port that surely has no server once closed
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            // Read before close(), after which the server no longer reports a port. listen()
            // without a port number lets the system choose a free one.
            const quint16 port = closed.serverPort();
            closed.close();
            settings.graphqlEndpoint = QStringLiteral("http://127.0.0.1:%1/v1/graphql").arg(port);
        } else if (failure == "secret") {
            settings.hasuraSecret = QStringLiteral("not-the-secret");
        } else if (failure == "500") {
            fault.status = 500;
            backend().injectFault(QStringLiteral("graphql"), 1, fault);
        } else if (failure == "garbage") {
            // Only body and content type are set, so this case differs from the status 500 one:
            // the answer arrives but cannot be read as GraphQL.
            fault.body = QByteArray("<html>busy</html>");
            fault.contentType = "text/html";
            backend().injectFault(QStringLiteral("graphql"), 1, fault);
        } else {
            fault.drop = true;
            backend().injectFault(QStringLiteral("graphql"), 1, fault);
        }
        // Runs in every case. For the injected faults the settings are the backend's own, so the
        // fault alone makes the difference.
        VLBuildSettings::setCurrent(settings);

        QVERIFY(!vlWaitFor(m_controller->getLogin(QStringLiteral("owner@alpha.test"), QStringLiteral("alpha-owner"))));

        QCOMPARE(m_messages->messages(), QList<Dialog>({{VLAuthHasuraRepository::serverUnreachableTitle,
                                                   VLAuthHasuraRepository::serverUnreachableMessage}}));
        // The comparison above would still pass if both titles held the same text; this line keeps
        // the two dialogs distinct.
        QVERIFY(m_messages->messages().front().first != VLAuthHasuraRepository::authenticateErrorTitle);
        QVERIFY(!m_controller->authModel());
    }

    // With the shell's messages the application's one-button dialog shows the texts.
    void applicationDialogShowsTheMessage()
    {
        // Takes the recorder out of the registry, so the messages reach a real dialog. m_messages
        // is not to be used after this.
        VLRegistry::instance().reset();
        VLRegistry::instance().put<VLUserMessages>(std::make_unique<VLShellUserMessages>());
        VLAuthHasuraRepository repository; // over the shared connection
        QString title;
        QString message;
        // Armed before the call that leads to the dialog. The lambda writes to locals by
        // reference, so the armed answer must be used up or reset before the test returns.
        VLDialog::armNextAnswer(QVariant(), [&](QWidget *content) {
            // For any other dialog the cast gives null, both texts stay empty and the comparisons
            // below fail.
            if (auto *dialog = qobject_cast<VLOkDialogWidget *>(content)) {
                title = dialog->title();
                message = dialog->message();
            }
        });
        QVERIFY(!vlWaitFor(repository.getAuth(QStringLiteral("owner@alpha.test"), QStringLiteral("nope"))));
        // The dialog may appear only after getAuth() has finished, so its answer is awaited before
        // the texts are read.
        QTRY_COMPARE(VLDialog::armedAnswerCount(), 0);
        QCOMPARE(title, VLAuthHasuraRepository::authenticateErrorTitle);
        QCOMPARE(message, VLAuthHasuraRepository::wrongPasswordMessage);
        VLDialog::resetArmedAnswers();
    }

    // A server row whose password was written under another key is not an account.
    void undecipherableServerRowIsRefused()
    {
        ordered_json row = serverRow("auth", "auth_company_a");
        // The same text is typed below. A plain comparison would let it in, so the refusal shows
        // that the row's password has to decipher first.
        row["password"] = "plain-text-password";
        backend().loadFixture(ordered_json{{"auth", ordered_json::array({row})}});
        QVERIFY(!vlWaitFor(m_controller->getLogin(QStringLiteral("owner@alpha.test"), QStringLiteral("plain-text-password"))));
        QVERIFY(!m_controller->authModel());
    }

    // ---- The refusal of a log-in row whose e-mail is taken ----------------------------------

    // The server's message is the marker with its closing quote.
    void duplicateEmail()
    {
        // The marker lacks the closing quote, so the full message is one character longer: 84 + 1
        // = 85, as checked below.
        QCOMPARE(VLAuthHasuraRepository::duplicateMarker.size(), 84);
        VLTestFault clash;
        clash.body = refusalBody(VLAuthHasuraRepository::duplicateMarker + QLatin1Char('"'));
        backend().injectFault(QStringLiteral("graphql"), 1, clash);
        try {
            // The document and its empty variables do not matter, as the injected body replaces
            // the server's answer. What counts is that the refusal arrives as VLGraphQLError with
            // its message intact.
            vlWaitFor(VLHasuraRepository::hasuraConnect().mutation(VLAuthHasuraRepository::updateLoginDocument, ordered_json::object()));
            QFAIL("the injected refusal did not arrive");
        } catch (const VLGraphQLError &e) {
            QCOMPARE(e.message().size(), 85);
            QVERIFY(VLAuthHasuraRepository::isDuplicateEmail(e.message()));
        }
    }

    // An update that finds no row is reported to the caller as an exception, not taken as success.
    void updateLoginOfUnknownRowFails()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 vlWaitFor(m_repository->updateLogin(QStringLiteral("auth_unknown"), VLTimestamp::now())));
    }

    // ---- Stored sign-in --------------------------------------------------------------------

    void storedSignIn()
    {
        // Covers the life of a stored sign-in in order: none yet, stored, restored after a
        // restart, edited, and removed by signing out. Each stage builds on the one before.
        QVERIFY(!localRepository().getAuth()); // first start
        QVERIFY(!vlWaitFor(m_controller->getLocalUser()));

        QVERIFY(vlWaitFor(m_controller->getLogin(QStringLiteral("ann@beta.test"), QStringLiteral("Ann-pw-ü"))));
        settleStamp(2);
        const VLAuthModel signedIn = *m_controller->authModel();
        QCOMPARE(localRepository().getAuth(), signedIn);
        const ordered_json stored = *authBox().get(QStringLiteral("auth_user_ann"));
        // Read straight from the box, past the repository that deciphers it.
        QVERIFY(stored["password"].get<std::string>() != "Ann-pw-ü");

        // A restart: the stored sign-in comes back without the password and without the server.
        backend().clearLogs();
        // The log was just cleared, so the single request expected further down can only be the
        // stamp of the restored sign-in.
        buildController();
        QSignalSpy changed(m_controller.get(), &VLAuthController::authModelChanged);
        QVERIFY(vlWaitFor(m_controller->getLocalUser()));
        QCOMPARE(changed.count(), 1);
        // Only the user model is compared, because restoring stamps the login anew and
        // last_login_in may differ.
        QCOMPARE(m_controller->authModel()->user_model, signedIn.user_model);
        QCOMPARE(m_controller->authModel()->password, QStringLiteral("Ann-pw-ü"));
        settleStamp(1);
        QVERIFY(requests()[0]["query"].get<std::string>().rfind("mutation updateLogin", 0) == 0);

        // editAuth replaces the stored record, the settings key untouched.
        VLAuthModel changedRecord = signedIn;
        changedRecord.user_model->name = QStringLiteral("Ann Renamed");
        localRepository().editAuth(changedRecord);
        QCOMPARE(localRepository().getAuth(), changedRecord);

        // Sign-out empties all five boxes and shows the login page; the key stays.
        for (const QString &name : VLLocalDBGlobal::boxNames)
            VLBoxStore::instance().box(name).put(QStringLiteral("k"), ordered_json{{"x", 1}});
        // Each box was given an entry just before, so a count of 0 afterwards is the work of the
        // sign-out and not a box that was empty anyway.
        vlWaitFor(m_controller->logOut());
        for (const QString &name : VLLocalDBGlobal::boxNames)
            QCOMPARE(VLBoxStore::instance().box(name).count(), 0);
        QCOMPARE(m_routes, QStringList({"/login"}));
        QCOMPARE(VLSettingsStore::instance().read(VLAuthLocalDBRepository::settingsKey).toString(),
                 QStringLiteral("auth_user_ann"));
        // The key still names the account but its record is gone, and that reads as signed out
        // rather than as an error.
        QVERIFY(!localRepository().getAuth());
        buildController();
        QVERIFY(!vlWaitFor(m_controller->getLocalUser()));
    }

    // The sign-out's compaction fails (the store busy for longer than it waits): the tables its
    // clear set aside still hold the company signed out. They are gone, and no trace of that
    // company is left in the store's files, before the next sign-in is stored.
    void aFailedCompactionLeavesNothingToTheNextSignIn()
    {
        // A text that occurs nowhere else in the test, so finding its bytes in the raw store files
        // proves that old rows are still there.
        const QByteArray leaving = "Quillfeather Leaving";
        QVERIFY(vlWaitFor(m_controller->getLogin(QStringLiteral("ann@beta.test"), QStringLiteral("Ann-pw-ü"))));
        settleStamp(2);
        VLBoxStore &store = VLBoxStore::instance();
        std::vector<std::pair<QString, ordered_json>> customers;
        for (int i = 0; i < 50; ++i)
            customers.emplace_back(QStringLiteral("cus_%1").arg(i), ordered_json{{"name", leaving.toStdString()}});
        store.box(QStringLiteral("customers")).putAll(customers);
        // A second, named connection to the same database file. It can look at the tables from
        // outside and hold a lock against the store.
        QSqlDatabase busy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("busy"));
        busy.setDatabaseName(store.filePath());
        QVERIFY(busy.open());
        // Gives -1 when the query fails, which satisfies neither the check for more than 0 nor the
        // one for exactly 0.
        auto setAside = [&busy] {
            QSqlQuery q(busy);
            return q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'cleared%'")) && q.next()
                ? q.value(0).toInt() : -1;
        };
        // Searches the bytes on disk, since deleted rows can linger in a SQLite file without
        // showing in any query. The write-ahead log is searched too, as recent pages may be there
        // only; a file that does not open is skipped.
        auto holdsTheCompany = [&store, &leaving] {
            for (const QString &file : {store.filePath(), store.filePath() + QStringLiteral("-wal")}) {
                QFile f(file);
                if (f.open(QIODevice::ReadOnly) && f.readAll().contains(leaving))
                    return true;
            }
            return false;
        };
        {
            QCoro::Task<> signingOut = m_controller->logOut();
            // The clear has set the tables aside; its compaction starts from this thread, once the
            // sign-out goes on, and finds the store busy.
            vlWorkerPool().waitForDone();
            // Lives in this block so that the query is gone before its connection is closed and
            // removed.
            QSqlQuery hold(busy);
            // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything.
            QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
            vlWaitFor(std::move(signingOut), "the sign-out");
            // The lock is kept until the pool is idle; released earlier, a compaction still under
            // way could succeed and the test would prove nothing.
            vlWorkerPool().waitForDone();
            QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
        }
        QCOMPARE(m_routes, QStringList({"/login"}));
        // These two checks secure the starting point: without leftovers the checks after the next
        // sign-in would pass for no reason.
        QVERIFY(setAside() > 0);
        QVERIFY(holdsTheCompany());

        QVERIFY(vlWaitFor(m_controller->getLogin(QStringLiteral("owner@alpha.test"), QStringLiteral("alpha-owner"))));
        QCOMPARE(setAside(), 0);
        QVERIFY(!holdsTheCompany());
        QCOMPARE(localRepository().getAuth()->uuid, QStringLiteral("auth_company_a"));
        busy.close();
        // Qt wants no handle left on a connection when it is removed, so this one is replaced by
        // an empty one first.
        busy = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("busy"));
        // Two sign-ins since init(), each with a query and a stamp.
        settleStamp(4);
    }

    void offlineFlagRestored_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("company works online") << false;
        QTest::newRow("company works offline") << true;
    }

    void offlineFlagRestored()
    {
        QFETCH(bool, offline);
        VLAuthModel record = VLAuthModel::fromJson(vlfixture::materialise(
            vlfixture::load(QStringLiteral(VELMORA_SOURCE_DIR "/tests/records/data/auth_stored.json"))));
        // The flag is set in the record before it is stored, so the controller can know it only
        // from the local copy.
        record.company.offline_mode = offline;
        QCoro::waitFor(localRepository().addAuth(record));

        QSignalSpy flag(m_controller.get(), &VLAuthController::offlineModeChanged);
        QVERIFY(vlWaitFor(m_controller->getLocalUser()));
        QCOMPARE(m_controller->offlineMode(), offline);
        // The controller starts at offline. Restoring true changes nothing and stays silent, while
        // restoring false is a change and signals once.
        QCOMPARE(flag.count(), offline ? 0 : 1);
        settleStamp(1);
    }

    void unreadableStoredSignIn_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("password under another key") << "key";
        QTest::newRow("password in plain text") << "plain";
        QTest::newRow("required key missing") << "missing";
        QTest::newRow("bad date") << "date";
        QTest::newRow("not an object") << "text";
    }

    // A damaged stored sign-in must not stop the application: it reads as signed out.
    void unreadableStoredSignIn()
    {
        QFETCH(QString, damage);
        const VLAuthModel record = VLAuthModel::fromJson(vlfixture::materialise(
            vlfixture::load(QStringLiteral(VELMORA_SOURCE_DIR "/tests/records/data/auth_stored.json"))));
        // Stored intact first, so that the settings key names this record. The damaged entry then
        // replaces it under the same uuid.
        QCoro::waitFor(localRepository().addAuth(record));
        ordered_json entry = *authBox().get(record.uuid);
        if (damage == "key") {
            VLBuildSettings other = backend().buildSettings();
            // toJson() ciphers with the key in force, so the record is written under this other
            // key. install() then brings the backend's key back for the reading.
            other.cipherKeyText = QStringLiteral("anotherinstallationskey012345678");
            VLBuildSettings::setCurrent(other);
            entry = record.toJson();
            backend().install();
        } else if (damage == "plain") {
            entry["password"] = "client-pw";
        } else if (damage == "missing") {
            entry.erase("type");
        } else if (damage == "date") {
            entry["last_login_in"] = "yesterday";
        } else {
            entry = "just a text";
        }
        authBox().put(record.uuid, entry);
        // The repository throws on each kind of damage; the controller, called next, has to turn
        // that into a plain false.
        QVERIFY_THROWS_EXCEPTION(std::exception, localRepository().getAuth());

        QSignalSpy changed(m_controller.get(), &VLAuthController::authModelChanged);
        QVERIFY(!vlWaitFor(m_controller->getLocalUser()));
        QVERIFY(!m_controller->authModel());
        QCOMPARE(changed.count(), 0);
        // Nothing was restored, so no stamp is sent, and the server is not asked instead.
        QCOMPARE(requests().size(), size_t(0));
    }

    // ---- Own profile and getters -----------------------------------------------------------

    void ownProfileOfUser()
    {
        QVERIFY(vlWaitFor(m_controller->getLogin(QStringLiteral("ann@beta.test"), QStringLiteral("Ann-pw-ü"))));
        settleStamp(2);
        const VLUserModel current = *m_controller->authModel()->user_model;
        VLUserModel edited = current;
        edited.name = QStringLiteral("Ann Edited");
        // A second changed field, so the later comparisons cover more than the name.
        edited.synchronized_in = edited.synchronized_in.addSecs(60);

        // Nothing saved: nothing changes.
        QSignalSpy changed(m_controller.get(), &VLAuthController::authModelChanged);
        // The fake's answer is still empty here, which stands for an edit that was not saved.
        vlWaitFor(m_controller->updateMyInfos(edited.toJson(false)));
        QCOMPARE(m_userEditor->calls.size(), 1);
        QCOMPARE(m_userEditor->calls[0].first, current); // the current copy first for users
        QCOMPARE(m_userEditor->calls[0].second.name, QStringLiteral("Ann Edited"));
        QCOMPARE(m_controller->authModel()->user_model, current);
        QCOMPARE(changed.count(), 0);

        // Saved: the record, the stored copy and the observers follow.
        m_userEditor->answer = edited;
        vlWaitFor(m_controller->updateMyInfos(edited.toJson(true)));
        QCOMPARE(m_controller->authModel()->user_model, edited);
        QCOMPARE(m_controller->nameUser(), QStringLiteral("Ann Edited"));
        QCOMPARE(localRepository().getAuth()->user_model, edited);
        QCOMPARE(changed.count(), 1);

        // An edited record that does not read saves nothing.
        ordered_json broken = edited.toJson(false);
        // Without its uuid the record cannot be read, so the editor is not reached and its count
        // stays at the 2 calls made above.
        broken.erase("uuid");
        vlWaitFor(m_controller->updateMyInfos(broken));
        QCOMPARE(m_userEditor->calls.size(), 2);
        QVERIFY(m_clientEditor->calls.isEmpty());
    }

    void ownProfileOfClientAndCompany()
    {
        QVERIFY(vlWaitFor(m_controller->getLogin(QStringLiteral("bea@client.test"), QStringLiteral("bea-pw"))));
        settleStamp(2);
        const VLClientModel current = *m_controller->authModel()->client_model;
        VLClientModel edited = current;
        edited.name = QStringLiteral("Bea Edited");
        m_clientEditor->answer = edited;
        vlWaitFor(m_controller->updateMyInfos(edited.toJson(false)));
        QCOMPARE(m_clientEditor->calls.size(), 1);
        QCOMPARE(m_clientEditor->calls[0].first.name, QStringLiteral("Bea Edited")); // edited first for clients
        QCOMPARE(m_clientEditor->calls[0].second, current);
        QCOMPARE(m_controller->authModel()->client_model, edited);
        QCOMPARE(localRepository().getAuth()->client_model, edited);

        // Starts the count again, so the 2 awaited below belong to the company's sign-in alone.
        backend().clearLogs();
        QVERIFY(vlWaitFor(m_controller->getLogin(QStringLiteral("owner@alpha.test"), QStringLiteral("alpha-owner"))));
        settleStamp(2);
        const VLAuthModel before = *m_controller->authModel();
        // A company account has neither a user nor a client record of its own, so the call changes
        // nothing. The one client call counted below is the earlier one.
        vlWaitFor(m_controller->updateMyInfos(edited.toJson(false)));
        QCOMPARE(*m_controller->authModel(), before);
        QVERIFY(m_userEditor->calls.isEmpty());
        QCOMPARE(m_clientEditor->calls.size(), 1);
    }

    void getters()
    {
        QVERIFY(!m_controller->image() && !m_controller->image64());
        QCOMPARE(m_controller->nameUser(), QString());

        QVERIFY(vlWaitFor(m_controller->getLogin(QStringLiteral("ann@beta.test"), QStringLiteral("Ann-pw-ü"))));
        settleStamp(2);
        QCOMPARE(m_controller->image(), QStringLiteral("http://127.0.0.1/files/ann.jpg"));
        QVERIFY(!m_controller->image64());

        // A user account whose user record is missing: empty name, no picture.
        VLAuthModel withoutUser = *m_controller->authModel();
        // The type still says user while the model is absent, so the getters must check for the
        // model and not rely on the type.
        withoutUser.user_model.reset();
        QCoro::waitFor(localRepository().addAuth(withoutUser));
        buildController();
        QVERIFY(vlWaitFor(m_controller->getLocalUser()));
        QCOMPARE(m_controller->nameUser(), QString());
        QVERIFY(!m_controller->image());
        // Query and stamp of the sign-in, then the stamp of the restored one: 2 + 1 = 3.
        settleStamp(3);
    }

    void internetStatus()
    {
        QVERIFY(m_controller->getInternetStatus());
        // The connectivity is handed over when the controller is built, hence a new one for the
        // other answer.
        buildController(false);
        QVERIFY(!m_controller->getInternetStatus());
    }

    void registeredOnceByTheBinding()
    {
        // Drops the recorder as well; otherwise it would still be registered when the binding puts
        // its own messages in place.
        VLRegistry::instance().reset();
        VLHomeBinding::dependencies();
        VLAuthController *first = VLRegistry::instance().find<VLAuthController>();
        QVERIFY(first);
        QVERIFY(first->offlineMode());
        QVERIFY(!first->authModel());
        for (int i = 0; i < 3; ++i)
            VLHomeBinding::dependencies();
        // The same address after four calls in all: a repeated binding keeps the controller, and
        // with it the signed-in account, instead of replacing it.
        QCOMPARE(VLRegistry::instance().find<VLAuthController>(), first);
        // The layers below the screens speak through the shell's dialogs.
        QVERIFY(dynamic_cast<VLShellUserMessages *>(VLRegistry::instance().tryFind<VLUserMessages>()));
        // Releases the controller made by the binding, which the fixture's own pointer does not
        // cover.
        VLRegistry::instance().reset();
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included below,
// after the definition.
QTEST_MAIN(TestSignIn)
#include "tst_signin.moc"
