// The clients controller, its repositories and its editor state against the local backend: the
// documents, the writes with their log-in rows, pictures and mails, the mends of the two-step
// writes and deletes, the own profile, offline mode and the sync.
#include "clients_fixture.h"

#include "controllers/clients/vl_clients_controller.h"
#include "controllers/clients/vl_new_client_controller.h"
#include "controllers/sync/vl_back_off.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_record_picture.h"
#include "models/vl_model_error.h"
#include "platform/vl_async.h"
#include "platform/vl_box_store.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"
#include "repositories/api/hasura/client/vl_client_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/archives_picker/vl_archives_picker_repository_interface.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository.h"
#include "repositories/local_db/client/vl_client_local_db_repository.h"
#include "repositories/others/vl_input_validator.h"
#include "repositories/others/vl_pass_hash.h"
#include "support/vl_account_write_table.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_test_backend.h"
#include "support/vl_unreachable_storage.h"
#include "support/vl_wait.h"
#include "widgets/input_fields/vl_text_editing_controller.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QRandomGenerator>
#include <QTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QtTest>

using nlohmann::ordered_json;
using namespace clients_test;

Q_DECLARE_METATYPE(VLWriteOutcome)

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

// The lines of a selection, in their order, as one text.
QString selection(const QStringList &columns, int indent)
{
    QString block;
    for (const QString &column : columns)
        block += QString(indent, QLatin1Char(' ')) + column + QLatin1Char('\n');
    return block;
}

// The password a welcome mail gave.
QString mailedPassword(const ordered_json &mail)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Password: (\\S+)")).match(text(mail["body"]));
    return match.hasMatch() ? match.captured(1) : QString();
}

class ScriptedPicker final : public VLArchivesPickerRepositoryInterface {
public:
    // A copy: co_return moves from a named member, which would empty the script after one pick.
    QCoro::Task<std::optional<VLImagePickerResultModel>> getImageData() override
    {
        co_return std::optional<VLImagePickerResultModel>(next);
    }
    std::optional<VLImagePickerResultModel> next;
};

// Another process holding the box store's write lock: a sign-out's clear meets a busy store, waits
// as long as it waits for one, and fails. Released by hand or at the end of the scope.
class StoreHeldElsewhere {
public:
    StoreHeldElsewhere()
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        other.setDatabaseName(VLBoxStore::instance().filePath());
        m_holding = other.open() && QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~StoreHeldElsewhere()
    {
        release();
        QSqlDatabase::removeDatabase(kName);
    }
    StoreHeldElsewhere(const StoreHeldElsewhere &) = delete;
    StoreHeldElsewhere &operator=(const StoreHeldElsewhere &) = delete;

    bool holding() const { return m_holding; }
    void release()
    {
        QSqlDatabase other = QSqlDatabase::database(kName, false);
        if (m_holding)
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        m_holding = false;
        other.close();
    }

    // A sign-out that meets the busy store; the store is let go of the moment it ends, before
    // anything that waited for it goes on.
    static QCoro::Task<bool> signOut(VLAuthController *auth, StoreHeldElsewhere *store)
    {
        const bool signedOut = co_await auth->signOut();
        store->release();
        co_return signedOut;
    }

private:
    static inline const QString kName = QStringLiteral("another process");
    bool m_holding = false;
};

} // namespace

// An offline edit a sign-out is to count: none, one the server refused, one made while the server
// list never loaded.
enum class OfflineEdit { None, Refused, WithoutServerList };

// A change a sign-out tells of by whether the server may hold it: an offline edit not sent yet;
// an offline push whose answer was lost (its read-back too), or is still awaited; the own
// profile's save whose answer is awaited; an online save of unknown outcome.
enum class SentChange { OfflineEditUnsent, OfflinePushAnswerLost, OfflinePushAwaited, OwnProfileAwaited, OnlineUnknown };

class TestClientsData : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<World> m_world;

    VLClientsController *clients() { return m_world->clients; }
    QString company() { return m_world->context->companyUuid; }

    // A client added online, its welcome mail out and the logs cleared.
    VLClientModel addOnline(const QString &name, const QString &email, const QByteArray &picture = {})
    {
        VLClientModel client = newClient(company(), name, email);
        client.imageBytes = picture;
        if (vlWaitFor(clients()->addClient(client)) != VLWriteOutcome::Done)
            throw std::runtime_error("the client was not added");
        if (!QTest::qWaitFor([] { return mails().size() == 1; }, 10000))
            throw std::runtime_error("no welcome mail");
        backend().clearLogs();
        return withEmail(clients()->serverClients(), email);
    }

    // The clients as the account tables of the support drive them.
    VLAccountWriteKind<VLClientModel> accountKind()
    {
        VLAccountWriteKind<VLClientModel> kind;
        kind.table = QStringLiteral("client");
        kind.readOperation = QStringLiteral("getClient");
        kind.addOperation = QStringLiteral("addClient");
        kind.editOperation = QStringLiteral("editClient");
        kind.deleteOperation = QStringLiteral("deleteClient");
        kind.takenEmail = QString::fromLatin1(kNorthwind.email);
        kind.fresh = [&] { return newClient(company(), QStringLiteral("Quay Cycles"), QStringLiteral("shop@quay.test")); };
        kind.existing = [&] { return withEmail(clients()->serverClients(), QString::fromLatin1(kBluebird.email)); };
        kind.add = [&](const VLClientModel &client) { return vlWaitFor(clients()->addClient(client)); };
        kind.edit = [&](const VLClientModel &client) { return vlWaitFor(clients()->editClient(client)); };
        kind.remove = [&](const VLClientModel &client) {
            m_world->messages->answerNext(true);
            return vlWaitFor(clients()->deleteClient(client));
        };
        kind.shown = [&](const QString &uuid) { return clients()->findShown(uuid); };
        kind.open = [&](const QString &uuid) { vlWaitFor(clients()->readRecord(uuid)); };
        kind.settled = [&] { return settled() && !clients()->isSyncing() && !clients()->hasPendingFollowUps(); };
        kind.followingUp = [&] { return clients()->hasPendingFollowUps(); };
        kind.emailInUseDialogs = [&] {
            return int(m_world->messages->titleKeys().count(VLAuthHasuraRepository::emailInUseTitle));
        };
        kind.messages = [&] { return vl_account_write_table::messageKeys(*m_world->messages); };
        return kind;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        initialiseRun(m_dir.path());
    }

    void init() { m_world = std::make_unique<World>(); }
    void cleanup() { m_world.reset(); }

    // ---- Documents and reads -------------------------------------------------------------

    // The documents with their names, variables and columns in the order the server expects;
    // each write carries the log-in row's field; values travel only as variables.
    void documentsAsTheServerExpectsThem()
    {
        const QStringList returned{"auth_uuid", "company_uuid", "created_in", "email", "image",
                                   "image_synchronized_in", "last_login_in", "name", "password",
                                   "synchronized_in", "uuid"};
        QVERIFY(VLClientHasuraRepository::getClientDocument.contains(
            QStringLiteral("query getClient($uuid: String!) {\n      client(where: {uuid: {_eq: $uuid}}) {\n")
            + selection(returned, 8)));
        QVERIFY(VLClientHasuraRepository::getAllClientsDocument.contains(
            QStringLiteral("query getClient($company_uuid: String!) {\n"
                           "      client(where: {company_uuid: {_eq: $company_uuid}}) {\n")
            + selection({"company_uuid", "created_in", "email", "image", "name", "auth_uuid", "last_login_in",
                         "synchronized_in", "password", "image_synchronized_in", "uuid"},
                        8)));
        const QString variables = QStringLiteral(
            "($uuid: String!, $company_uuid: String!, $created_in: String!, $email: String!, "
            "$synchronized_in: String!, $image_synchronized_in: String!, $password: String!, $name: String!, "
            "$auth_uuid: String!, $last_login_in: String, $image: String, $type: String!)");
        const QString columns = QStringLiteral(
            "{company_uuid: $company_uuid, created_in: $created_in, email: $email, password: $password, "
            "synchronized_in: $synchronized_in, image_synchronized_in: $image_synchronized_in, name: $name, "
            "last_login_in: $last_login_in, auth_uuid: $auth_uuid, image: $image, uuid: $uuid}");
        QVERIFY(VLClientHasuraRepository::addClientDocument.contains(QStringLiteral("mutation addClient") + variables));
        QVERIFY(VLClientHasuraRepository::addClientDocument.contains(QStringLiteral("insert_client(objects: ") + columns));
        QVERIFY(VLClientHasuraRepository::editClientDocument.contains(QStringLiteral("mutation editClient") + variables));
        QVERIFY(VLClientHasuraRepository::editClientDocument.contains(
            QStringLiteral("update_client(where: {uuid: {_eq: $uuid}}, _set: ") + columns));
        for (const QString &mutation : {VLClientHasuraRepository::addClientDocument, VLClientHasuraRepository::editClientDocument})
            QVERIFY(mutation.contains(QStringLiteral("returning {\n") + selection(returned, 10)));
        // Each write carries the log-in row beside the client row, from the same variables.
        QVERIFY(VLClientHasuraRepository::addClientDocument.contains(
            QStringLiteral("      insert_auth(objects: {company_uuid: $company_uuid, email: $email, password: $password, "
                           "type: $type, uuid: $auth_uuid}) {\n        returning {\n          uuid\n        }\n      }\n"
                           "      insert_client(")));
        QVERIFY(VLClientHasuraRepository::editClientDocument.contains(
            QStringLiteral("      update_auth(where: {uuid: {_eq: $auth_uuid}}, _set: {company_uuid: $company_uuid, email: $email, "
                           "password: $password, type: $type, uuid: $auth_uuid}) {\n        returning {\n          uuid\n        }\n"
                           "      }\n      update_client(")));
        QCOMPARE(VLClientHasuraRepository::deleteClientDocument,
                 QStringLiteral("    mutation deleteClient($uuid: String!, $auth_uuid: String!) {\n"
                                "      delete_client(where: {uuid: {_eq: $uuid}}) {\n        returning {\n          uuid\n        }\n      }\n"
                                "      delete_auth(where: {uuid: {_eq: $auth_uuid}}) {\n        returning {\n          uuid\n        }\n      }\n"
                                "    }\n"));
    }

    // The company's clients in the server's order; one client by uuid; a row that does not
    // decode reported by its uuid; a failing server is no empty list.
    void readsTheCompanysClients()
    {
        m_world->signIn(kCompany);
        VLClientHasuraRepository repository(VLHasuraRepository::hasuraConnect());
        std::optional<VLServerList<VLClientModel>> all = vlWaitFor(repository.getAllClients(company()));
        QVERIFY(all);
        QCOMPARE(int(all->records.size()), 2);
        QCOMPARE(all->records[0].name, QStringLiteral("Northwind Traders"));
        QCOMPARE(all->records[0].password, QString::fromLatin1(kNorthwind.password));
        const ordered_json request = backend().graphqlRequests().back();
        QCOMPARE(text(request["query"]), asSent(VLClientHasuraRepository::getAllClientsDocument));
        QCOMPARE(request["variables"].dump(), ordered_json({{"company_uuid", company().toStdString()}}).dump());
        QCOMPARE(clients()->clients().size(), std::size_t(2));

        const VLClientModel northwind = all->records[0];
        QCOMPARE(vlWaitFor(repository.getClient(northwind.uuid)).record, std::optional<VLClientModel>(northwind));
        QCOMPARE(text(backend().graphqlRequests().back()["query"]), asSent(VLClientHasuraRepository::getClientDocument));
        QVERIFY(!text(backend().graphqlRequests().back()["query"]).contains(northwind.uuid));
        const VLServerRecord<VLClientModel> missing = vlWaitFor(repository.getClient(QStringLiteral("client_missing")));
        QVERIFY(!missing.record);
        QVERIFY(missing.conclusive());

        ordered_json broken = serverRow("client", northwind.uuid);
        broken["uuid"] = "client_broken";
        broken["created_in"] = "not a time";
        backend().loadFixture({{"client", ordered_json::array({broken})}});
        all = vlWaitFor(repository.getAllClients(company()));
        QVERIFY(all);
        QCOMPARE(int(all->records.size()), 2);
        QCOMPARE(all->undecoded, QStringList{"client_broken"});

        VLTestFault fault;
        fault.status = 500;
        backend().injectFault(QStringLiteral("graphql"), 2, fault);
        QVERIFY(!vlWaitFor(repository.getAllClients(company())));
        const VLServerRecord<VLClientModel> unanswered = vlWaitFor(repository.getClient(northwind.uuid));
        QVERIFY(!unanswered.record);
        QVERIFY(!unanswered.conclusive());
    }

    // ---- Add -----------------------------------------------------------------------------

    // Online: the log-in row, the picture and the row are in place when addClient is done; the
    // welcome mail carries the plain password, with which the new client then signs in.
    void addWritesLoginRowPictureRowAndMail()
    {
        m_world->signIn(kCompany);
        VLClientModel client = newClient(company(), QStringLiteral("Harbour Foods"), QStringLiteral("orders@harbour.test"));
        client.imageBytes = pictureBytes();
        client.last_login_in = VLTimestamp::now();

        QCOMPARE(vlWaitFor(clients()->addClient(client)), VLWriteOutcome::Done);

        const ordered_json login = serverRow("auth", client.auth_uuid);
        QCOMPARE(text(login["email"]), client.email);
        QCOMPARE(text(login["type"]), QStringLiteral("client"));
        QCOMPARE(text(login["company_uuid"]), company());
        QCOMPARE(VLPassHash::decrypt(text(login["password"])), std::optional<QString>(client.password));
        const ordered_json row = serverRow("client", client.uuid);
        QVERIFY(!row.is_null());
        QCOMPARE(text(row["auth_uuid"]), client.auth_uuid);
        QCOMPARE(row["last_login_in"], ordered_json(nullptr));
        QVERIFY(text(row["image"]).endsWith(QStringLiteral("/storage/") + company()
                                            + QStringLiteral("/images/clients/profile/") + client.uuid + QStringLiteral(".jpg")));
        QVERIFY(QFile::exists(storagePath(text(row["image"]))));
        QVERIFY(holds(clients()->serverClients(), client.uuid));
        QVERIFY(holds(clients()->clients(), client.uuid));

        const ordered_json sent = requestsOf(QStringLiteral("mutation addClient"));
        QCOMPARE(int(sent.size()), 1);
        QCOMPARE(text(sent[0]["query"]), asSent(VLClientHasuraRepository::addClientDocument));
        // The client's eleven columns and the log-in row's type: one request writes both rows.
        QCOMPARE(int(sent[0]["variables"].size()), 12);
        QCOMPARE(text(sent[0]["variables"]["type"]), QStringLiteral("client"));
        QCOMPARE(requestCount(), 1);
        QVERIFY(!sent[0]["variables"].contains("image_64"));
        QVERIFY(text(sent[0]["variables"]["password"]) != client.password);
        QVERIFY(!text(sent[0]["query"]).contains(client.email));

        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 1, 10000);
        const ordered_json mail = mails()[0];
        QCOMPARE(text(mail["mailto"]), client.email);
        QVERIFY(text(mail["body"]).contains(client.name));
        QVERIFY(text(mail["body"]).contains(QStringLiteral("as Client")));
        QCOMPARE(mailedPassword(mail), client.password);

        // The new client signs in with what the mail said.
        QVERIFY(vlWaitFor(m_world->auth->getLogin(client.email, mailedPassword(mail))));
        QCOMPARE(m_world->auth->authModel()->type, QStringLiteral("client"));
        QCOMPARE(m_world->auth->authModel()->client_model->uuid, client.uuid);
        QVERIFY(m_world->messages->entries().isEmpty());
    }

    // A taken e-mail: one "Email in use" (the add is refused, not failed), only the log-in insert
    // is sent, no row, no mail, and a box copy is dropped with its pending mark. Offline the form
    // closed long before, so the message names the client.
    void addWithTakenEmail_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline mode") << true;
    }
    void addWithTakenEmail()
    {
        QFETCH(bool, offline);
        m_world->context->offline = offline;
        m_world->signIn(kCompany);
        const VLClientModel client = newClient(company(), QStringLiteral("Second Northwind"), QString::fromLatin1(kNorthwind.email));

        QCOMPARE(vlWaitFor(clients()->addClient(client)), offline ? VLWriteOutcome::Done : VLWriteOutcome::Refused);
        QTRY_VERIFY_WITH_TIMEOUT(!boxClient(client.uuid), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!holds(clients()->clients(), client.uuid), 10000);
        QVERIFY(settled());

        QCOMPARE(m_world->messages->messages(),
                 (QList<std::pair<QString, QString>>{
                     {VLAuthHasuraRepository::emailInUseTitle,
                      offline ? QStringLiteral("Second Northwind was not added: this email is being used by another account.")
                              : VLAuthHasuraRepository::emailInUseMessage}}));
        QCOMPARE(requestCount(), 1);
        QCOMPARE(int(requestsOf(QStringLiteral("mutation addClient")).size()), 1);
        QVERIFY(serverRow("client", client.uuid).is_null());
        QVERIFY(serverRow("auth", client.auth_uuid).is_null());
        QVERIFY(pendingInserts().isEmpty());
        QVERIFY(mails().empty());
    }

    // ---- Edit ----------------------------------------------------------------------------

    // The update is sent only for a later stamp, to the microsecond: not even the log-in row
    // changes otherwise.
    void editNeedsALaterStamp_data()
    {
        QTest::addColumn<qint64>("shift");
        QTest::addColumn<bool>("sent");
        QTest::newRow("1 µs later") << qint64(1) << true;
        QTest::newRow("same stamp") << qint64(0) << false;
        QTest::newRow("1 µs earlier") << qint64(-1) << false;
    }
    void editNeedsALaterStamp()
    {
        QFETCH(qint64, shift);
        QFETCH(bool, sent);
        m_world->signIn(kCompany);
        VLClientHasuraRepository repository(VLHasuraRepository::hasuraConnect());
        const VLClientModel stored = withEmail(clients()->serverClients(), QString::fromLatin1(kBluebird.email));
        VLClientModel edited = stored;
        edited.name = QStringLiteral("Bluebird Studio GmbH");
        edited.email = QStringLiteral("studio@bluebird.test");
        edited.synchronized_in = stored.synchronized_in.addMicroseconds(shift);

        const std::optional<VLClientModel> updated = vlWaitFor(repository.editClient(edited, stored)).record;
        QCOMPARE(bool(updated), sent);
        QCOMPARE(requestCount(), sent ? 1 : 0);
        const ordered_json row = serverRow("client", stored.uuid);
        QCOMPARE(text(row["name"]), sent ? edited.name : stored.name);
        QCOMPARE(text(serverRow("auth", stored.auth_uuid)["email"]), sent ? edited.email : stored.email);
        if (sent) {
            QCOMPARE(updated->name, edited.name);
            QCOMPARE(text(requestsOf(QStringLiteral("mutation editClient"))[0]["query"]),
                     asSent(VLClientHasuraRepository::editClientDocument));
        }
    }

    // An edit of a uuid no list holds writes nothing.
    void editOfAnUnknownClientWritesNothing()
    {
        m_world->signIn(kCompany);
        VLClientModel unknown = withEmail(clients()->serverClients(), QString::fromLatin1(kBluebird.email));
        unknown.uuid = QStringLiteral("client_unknown");
        unknown.name = QStringLiteral("Renamed Bluebird");
        backend().clearLogs();
        QCOMPARE(vlWaitFor(clients()->editClient(unknown)), VLWriteOutcome::Failed);
        QCOMPARE(requestCount(), 0);
    }

    // The writes with their log-in rows against a server that answers badly (see
    // vlAddAccountWriteRows): both rows agree after every try, hold the write when it is done and
    // what they held when it failed, the list shows what they hold once the server answers, a
    // sign-in with what it shows works, and each account that came or went got one mail.
    void accountWrites_data() { vlAddAccountWriteRows(); }
    void accountWrites()
    {
        m_world->signIn(kCompany);
        vlRunAccountWriteCase(accountKind());
    }

    // ---- Delete --------------------------------------------------------------------------

    // "Cancel" and a closed confirmation delete nothing; "Delete" deletes the log-in row (the
    // client row goes with it), then the picture and the notice mail.
    void deleteAsksThenRemovesEverything()
    {
        m_world->signIn(kCompany);
        const VLClientModel client = addOnline(QStringLiteral("Pier Seven"), QStringLiteral("desk@pier7.test"), pictureBytes());
        QVERIFY(client.image);
        const QString picture = storagePath(*client.image);
        QVERIFY(QFile::exists(picture));

        m_world->messages->answerNext(false);
        m_world->messages->answerNext(std::nullopt);
        QCOMPARE(vlWaitFor(clients()->deleteClient(client)), VLWriteOutcome::Cancelled);
        QCOMPARE(vlWaitFor(clients()->deleteClient(client)), VLWriteOutcome::Cancelled);
        const VLRecordingUserMessages::Entry asked = m_world->messages->entries().first();
        QCOMPARE(asked.titleKey, QStringLiteral("Delete Client"));
        QCOMPARE(asked.text(), QStringLiteral("Are you sure you want to delete Pier Seven from the client list?"));
        QCOMPARE(asked.confirmKey, QStringLiteral("Delete"));
        QCOMPARE(asked.cancelKey, QStringLiteral("Cancel"));
        QCOMPARE(requestCount(), 0);

        m_world->messages->answerNext(true);
        QCOMPARE(vlWaitFor(clients()->deleteClient(client)), VLWriteOutcome::Done);
        QVERIFY(serverRow("auth", client.auth_uuid).is_null());
        QVERIFY(serverRow("client", client.uuid).is_null());
        QVERIFY(!holds(clients()->clients(), client.uuid));
        QCOMPARE(requestCount(), 1); // the client row and its log-in row together
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(picture), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 1, 10000);
        QCOMPARE(text(mails()[0]["mailto"]), client.email);
        QVERIFY(text(mails()[0]["body"]).contains(QStringLiteral("Pier Seven")));
    }

    // A listed client whose log-in row is gone already, deleted elsewhere (see
    // vlRunLeftoverDeleteCase): the server's list no longer holds it either.
    void deleteOfAClientWhoseLoginRowIsGone_data() { vlAddLeftoverDeleteRows(); }
    void deleteOfAClientWhoseLoginRowIsGone()
    {
        m_world->signIn(kCompany);
        const VLClientModel client
            = addOnline(QStringLiteral("Orphan Row"), QStringLiteral("orphan@row.test"), pictureBytes());
        vlRunLeftoverDeleteCase(accountKind(), client);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!holds(clients()->serverClients(), client.uuid));
    }

    // Online, a delete whose answer is lost landed all the same: the log-in row went, the client
    // row with it. Done, gone from the lists, and only the confirmation said. When the look-up
    // after it gets no answer either, its outcome is unknown and the client stays listed,
    // until the server tells that the client is gone: the repeat, which meets no log-in row, is
    // Done; a look-up of the record (its profile opened) leaves the client out of the list.
    // Whichever confirms the delete, the notice mail goes once, as after an answered delete.
    void aLostAnswerOfAnOnlineDelete_data()
    {
        QTest::addColumn<bool>("lookUpAnswered");
        QTest::addColumn<bool>("repeated");
        QTest::newRow("looked up") << true << false;
        QTest::newRow("look-up unanswered, repeated") << false << true;
        QTest::newRow("look-up unanswered, opened") << false << false;
    }
    void aLostAnswerOfAnOnlineDelete()
    {
        QFETCH(bool, lookUpAnswered);
        QFETCH(bool, repeated);
        m_world->signIn(kCompany);
        const VLClientModel client = withEmail(clients()->serverClients(), QString::fromLatin1(kBluebird.email));
        VLTestFault dropAnswer;
        dropAnswer.dropAnswer = true;
        backend().injectFault(QStringLiteral("graphql"), 1, dropAnswer); // the log-in row
        if (!lookUpAnswered) {
            VLTestFault drop;
            drop.drop = true;
            // The look-up, and every look-up until the repeat or the opening: the follow-up of
            // the first delete must not settle it before.
            drop.operationName = QStringLiteral("getClient");
            backend().injectFault(QStringLiteral("graphql"), 1000, drop);
            m_world->messages->answerNext(true);
            QCOMPARE(vlWaitFor(clients()->deleteClient(client)), VLWriteOutcome::Unknown);
            QVERIFY(holds(clients()->clients(), client.uuid));
            QTRY_VERIFY(settled());
            QVERIFY(mails().empty());
        }

        if (lookUpAnswered || repeated) {
            m_world->messages->answerNext(true);
            QCOMPARE(vlWaitFor(clients()->deleteClient(client)), VLWriteOutcome::Done);
            backend().clearFaults();
        } else {
            backend().clearFaults();
            const VLServerRecord<VLClientModel> opened = vlWaitFor(clients()->readRecord(client.uuid));
            QVERIFY(!opened.record && opened.conclusive());
        }
        QVERIFY(serverRow("auth", client.auth_uuid).is_null());
        QVERIFY(serverRow("client", client.uuid).is_null());
        QVERIFY(!holds(clients()->serverClients(), client.uuid));
        QVERIFY(!holds(clients()->clients(), client.uuid));
        QTRY_VERIFY(settled());
        QVERIFY(!holds(clients()->clients(), client.uuid));
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 1, 10000);
        QCOMPARE(text(mails()[0]["mailto"]), client.email);
        QCOMPARE(text(mails()[0]["subject"]), QStringLiteral("Account deleted"));
        QCOMPARE(int(m_world->messages->entries().size()), m_world->messages->count(VLRecordingUserMessages::Kind::Confirmation));
    }

    // A delete the sync carries for the device, whose answer is lost, is confirmed by its look-up:
    // the mark goes and the notice mail goes once.
    void aSyncDeleteWithALostAnswerSendsTheNotice()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        QTRY_VERIFY(settled());
        const VLClientModel client = withEmail(clients()->clients(), QString::fromLatin1(kBluebird.email));
        // The device's own push.
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.status = 500, .operationName = QStringLiteral("deleteClient")});
        m_world->messages->answerNext(true);
        QCOMPARE(vlWaitFor(clients()->deleteClient(client)), VLWriteOutcome::Done);
        QTRY_VERIFY(settled());
        QCOMPARE(pendingDeletes(), QStringList{client.uuid});
        QVERIFY(!serverRow("client", client.uuid).is_null());

        VLTestFault dropAnswer;
        dropAnswer.dropAnswer = true;
        dropAnswer.operationName = QStringLiteral("deleteClient");
        backend().injectFault(QStringLiteral("graphql"), 1, dropAnswer); // the sync's delete
        vlWaitFor(clients()->attClients());
        QTRY_VERIFY(settled());
        QVERIFY(serverRow("client", client.uuid).is_null());
        QVERIFY(pendingDeletes().isEmpty());
        QVERIFY(!holds(clients()->clients(), client.uuid));
        QCOMPARE(int(requestsOf(QStringLiteral("mutation deleteClient")).size()), 2);
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 1, 10000);
        QCOMPARE(text(mails()[0]["mailto"]), client.email);
    }

    // ---- Own profile ---------------------------------------------------------------------

    // A signed-in client saves its own record once, through the clients controller; the sign-in
    // state then takes the stored copy (and keeps it) without writing again. The profile can be
    // saved before the clients list has loaded (the page frame offers it at once): the edit
    // loads the list first.
    void ownProfileIsSavedOnce_data()
    {
        QTest::addColumn<bool>("listLoaded");
        QTest::newRow("list loaded") << true;
        QTest::newRow("before the list loaded") << false;
    }
    void ownProfileIsSavedOnce()
    {
        QFETCH(bool, listLoaded);
        m_world->signIn(kNorthwind, listLoaded);
        QCOMPARE(clients()->initialised(), listLoaded);
        VLClientModel own = *m_world->auth->authModel()->client_model;
        own.name = QStringLiteral("Northwind Traders Ltd.");
        own.imageBytes = pictureBytes();

        QCoro::Task<VLWriteOutcome> saving = clients()->editClient(own);
        vlWaitFor(m_world->auth->updateMyInfos(own.toJson(false)));
        QCOMPARE(vlWaitFor(std::move(saving)), VLWriteOutcome::Done);

        QCOMPARE(int(requestsOf(QStringLiteral("mutation editClient")).size()), 1);
        QCOMPARE(text(serverRow("client", own.uuid)["name"]), own.name);
        QCOMPARE(withEmail(clients()->serverClients(), own.email).name, own.name);
        QVERIFY(m_world->messages->entries().isEmpty());
        const VLClientModel signedIn = *m_world->auth->authModel()->client_model;
        QCOMPARE(signedIn.name, own.name);
        QVERIFY(signedIn.image);
        QCOMPARE(signedIn.image, std::optional<QString>(text(serverRow("client", own.uuid)["image"])));
        QCOMPARE(VLAuthLocalDBRepository().getAuth()->client_model->name, own.name);

        // Nothing newer stored: the signed-in copy stays, and nothing is sent.
        VLClientModel unsaved = signedIn;
        unsaved.name = QStringLiteral("Never Stored");
        vlWaitFor(m_world->auth->updateMyInfos(unsaved.toJson(false)));
        QCOMPARE(m_world->auth->authModel()->client_model->name, own.name);
        QCOMPARE(int(requestsOf(QStringLiteral("mutation editClient")).size()), 1);
    }

    // The own profile saved while the server drops its answer and every read: the outcome is
    // unknown and the sign-in state keeps what it held. Once the server answers again, the
    // follow-up brings what the server holds into the sign-in state (what the profile opens with
    // and the page frame shows), and into its store, without the profile being saved or opened
    // again.
    void anOwnProfileFollowsItsSaveOfUnknownOutcome()
    {
        m_world->signIn(kNorthwind);
        VLClientModel own = *m_world->auth->authModel()->client_model;
        const QString before = own.email;
        own.email = QStringLiteral("desk@northwind.test");
        backend().injectFault(QStringLiteral("graphql"), 1,
                              VLTestFault{.dropAnswer = true, .operationName = QStringLiteral("editClient")});
        backend().injectFault(QStringLiteral("graphql"), 1000,
                              VLTestFault{.drop = true, .operationName = QStringLiteral("getClient")});

        QCoro::Task<VLWriteOutcome> saving = clients()->editClient(own);
        vlWaitFor(m_world->auth->updateMyInfos(own.toJson(false)));
        QCOMPARE(vlWaitFor(std::move(saving)), VLWriteOutcome::Unknown);
        QCOMPARE(m_world->auth->authModel()->client_model->email, before);
        QVERIFY(clients()->hasPendingFollowUps());

        QSignalSpy told(m_world->auth, &VLAuthController::authModelChanged);
        backend().clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(m_world->auth->authModel()->client_model->email, own.email, 10000);
        QVERIFY(!told.isEmpty());
        QCOMPARE(VLAuthLocalDBRepository().getAuth()->client_model->email, own.email);
        QCOMPARE(withEmail(clients()->clients(), own.email).uuid, own.uuid);
        QTRY_VERIFY(!clients()->hasPendingFollowUps());
        QCOMPARE(int(requestsOf(QStringLiteral("mutation editClient")).size()), 1);
    }

    // ---- Sign-out with changes the server does not hold -------------------------------------

    void aSignOutAsksBeforeDiscardingUnsentChanges_data()
    {
        QTest::addColumn<int>("marks");
        QTest::addColumn<bool>("unknown");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("offlineEdit");
        QTest::addColumn<QString>("told");
        const int none = int(OfflineEdit::None);
        QTest::newRow("nothing unsent") << 0 << false << false << none << QString();
        QTest::newRow("one offline insert")
            << 1 << false << false << none << QStringLiteral("1 change has not reached the server yet. Signing out discards it.");
        // A write whose outcome is unknown may well have landed: it is told as one that may not
        // have, beside those that have not.
        QTest::newRow("a write of unknown outcome")
            << 0 << true << false << none
            << QStringLiteral("1 change may not have reached the server yet. If it has not, signing out discards it.");
        QTest::newRow("an insert, a delete and a write of unknown outcome")
            << 2 << true << false << none
            << QStringLiteral("2 changes have not reached the server yet, and 1 more may not have. Signing out discards them.");
        QTest::newRow("a save still waiting for its answer")
            << 0 << false << true << none
            << QStringLiteral("1 change may not have reached the server yet. If it has not, signing out discards it.");
        QTest::newRow("an offline edit the server refused")
            << 0 << false << false << int(OfflineEdit::Refused)
            << QStringLiteral("1 change has not reached the server yet. Signing out discards it.");
        // The server down since the start: no server list to compare the box with.
        QTest::newRow("an offline edit while the server list never loaded")
            << 0 << false << false << int(OfflineEdit::WithoutServerList)
            << QStringLiteral("1 change has not reached the server yet. Signing out discards it.");
    }

    // The pending marks of the boxes (offline adds, edits, deletes), the saves waiting for an
    // answer and the writes whose outcome is unknown are counted and told before the sign-out
    // discards them: Cancel keeps the session and all of them, the sign-out then empties every
    // box. With nothing unsent the sign-out asks nothing.
    void aSignOutAsksBeforeDiscardingUnsentChanges()
    {
        QFETCH(int, marks);
        QFETCH(bool, unknown);
        QFETCH(bool, held);
        QFETCH(int, offlineEdit);
        QFETCH(QString, told);
        const auto edit = OfflineEdit(offlineEdit);
        m_world->context->offline = edit != OfflineEdit::None;
        m_world->signIn(kCompany);
        std::unique_ptr<VLClientsController> restarted;
        if (edit != OfflineEdit::None) {
            QTRY_VERIFY(settled() && !clients()->isSyncing());
            VLClientsController *editing = clients();
            if (edit == OfflineEdit::WithoutServerList) {
                // A later start with the server down from the first: the box is all there is.
                backend().injectFault(QStringLiteral("graphql"), 1000,
                                      VLTestFault{.status = 500, .operationName = QStringLiteral("getClient")});
                restarted = m_world->makeClients();
                vlWaitFor(restarted->getData(), "the failed first load");
                QVERIFY(!restarted->serverLoaded());
                editing = restarted.get();
            }
            backend().injectFault(QStringLiteral("graphql"), 1000,
                                  VLTestFault{.status = 500, .operationName = QStringLiteral("editClient")});
            VLClientModel listed = withEmail(editing->clients(), QString::fromLatin1(kBluebird.email));
            listed.name = QStringLiteral("Refused Offline");
            QCOMPARE(vlWaitFor(editing->editClient(listed)), VLWriteOutcome::Done);
            QTRY_VERIFY(settled() && !editing->isSyncing());
            if (edit == OfflineEdit::Refused)
                QTRY_VERIFY(!requestsOf(QStringLiteral("mutation editClient")).empty());
        }
        for (int i = 0; i < marks; ++i) {
            putInBox(newClient(company(), QStringLiteral("Unsent %1").arg(i), QStringLiteral("unsent.%1@velmora.test").arg(i)),
                     i == 0 ? "insert" : "delete");
        }
        if (unknown) {
            VLClientModel listed = withEmail(clients()->serverClients(), QString::fromLatin1(kBluebird.email));
            listed.name = QStringLiteral("Answer Lost");
            backend().injectFault(QStringLiteral("graphql"), 1,
                                  VLTestFault{.dropAnswer = true, .operationName = QStringLiteral("editClient")});
            backend().injectFault(QStringLiteral("graphql"), 1000,
                                  VLTestFault{.drop = true, .operationName = QStringLiteral("getClient")});
            QCOMPARE(vlWaitFor(clients()->editClient(listed)), VLWriteOutcome::Unknown);
        }
        std::optional<QCoro::Task<VLWriteOutcome>> waiting;
        if (held) {
            VLClientModel listed = withEmail(clients()->serverClients(), QString::fromLatin1(kBluebird.email));
            listed.name = QStringLiteral("Answer Held");
            backend().injectFault(QStringLiteral("graphql"), 1,
                                  VLTestFault{.hold = true, .operationName = QStringLiteral("editClient")});
            waiting.emplace(clients()->editClient(listed));
            QTRY_COMPARE(backend().heldCount(), 1);
        }
        VLAuthController *auth = m_world->auth;
        VLBoxStore &store = VLBoxStore::instance();
        const quint64 session = auth->session();
        const int unsent = marks + (edit != OfflineEdit::None ? 1 : 0);
        const int uncertain = (unknown ? 1 : 0) + (held ? 1 : 0);
        QCOMPARE(auth->unsentChanges().unsent, unsent);
        QCOMPARE(auth->unsentChanges().uncertain, uncertain);

        if (!told.isEmpty()) {
            m_world->messages->answerNext(false);
            QVERIFY(!vlWaitFor(auth->signOut(), "the sign-out cancelled"));
            QCOMPARE(m_world->messages->count(VLRecordingUserMessages::Kind::Confirmation), 1);
            const VLRecordingUserMessages::Entry asked = m_world->messages->entries().last();
            QCOMPARE(asked.titleKey, QStringLiteral("Sign out?"));
            QCOMPARE(asked.text(), told);
            QCOMPARE(asked.confirmKey, QStringLiteral("LogOut"));
            QCOMPARE(asked.cancelKey, QStringLiteral("Cancel"));
            // Cancel: still signed in, every change still on its way.
            QCOMPARE(auth->session(), session);
            QCOMPARE(store.box(QStringLiteral("auth")).count(), 1);
            QCOMPARE(int(pendingInserts().size() + pendingDeletes().size()), marks);
            QCOMPARE(clients()->hasPendingFollowUps(), unknown);
            QCOMPARE(auth->unsentChanges().unsent, unsent);
            QCOMPARE(auth->unsentChanges().uncertain, uncertain);
            m_world->messages->answerNext(true);
        }
        QVERIFY(vlWaitFor(auth->signOut(), "the sign-out"));
        QCOMPARE(m_world->messages->count(VLRecordingUserMessages::Kind::Confirmation), told.isEmpty() ? 0 : 2);
        QCOMPARE(auth->session(), session + 1);
        for (const QString &name : store.openOrder())
            QVERIFY2(store.box(name).count() == 0, qPrintable(name + " is not emptied"));
        backend().clearFaults();
        if (waiting) {
            backend().releaseHeld();
            vlWaitFor(std::move(*waiting), "the held save");
        }
    }

    // Nothing of a signed-out session asks the server anything: an offline add held at the server
    // when the sign-out comes and dropped after it is not read back, an online save whose outcome
    // is unknown is not looked up again, and the list tries nothing again when its waits end.
    void aSignedOutSessionAsksTheServerNothing_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("an offline add held at the sign-out") << true;
        QTest::newRow("an online save of unknown outcome") << false;
    }
    void aSignedOutSessionAsksTheServerNothing()
    {
        QFETCH(bool, offline);
        m_world->context->offline = offline;
        m_world->signIn(kCompany);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        if (offline) {
            backend().injectFault(QStringLiteral("graphql"), 1,
                                  VLTestFault{.drop = true, .hold = true, .operationName = QStringLiteral("addClient")});
            const VLClientModel added = newClient(company(), QStringLiteral("Held Add"), QStringLiteral("held.add@velmora.test"));
            QCOMPARE(vlWaitFor(clients()->addClient(added)), VLWriteOutcome::Done);
            QTRY_COMPARE(backend().heldCount(), 1);
        } else {
            VLClientModel listed = withEmail(clients()->serverClients(), QString::fromLatin1(kBluebird.email));
            listed.name = QStringLiteral("Answer Lost");
            backend().injectFault(QStringLiteral("graphql"), 1,
                                  VLTestFault{.dropAnswer = true, .operationName = QStringLiteral("editClient")});
            backend().injectFault(QStringLiteral("graphql"), 1000,
                                  VLTestFault{.drop = true, .operationName = QStringLiteral("getClient")});
            QCOMPARE(vlWaitFor(clients()->editClient(listed)), VLWriteOutcome::Unknown);
            QVERIFY(clients()->hasPendingFollowUps());
        }
        m_world->messages->answerNext(true);
        QVERIFY(vlWaitFor(m_world->auth->signOut(), "the sign-out"));
        backend().clearFaults();
        backend().clearLogs();
        if (offline)
            QCOMPARE(backend().releaseHeld(), 1);
        QTRY_VERIFY(!clients()->isWriting() && settled());
        // Each wait of the list ends as its own timer ends it.
        for (const char *name : {"vlServerRetry", "vlRecordLookUps"}) {
            auto *wait = clients()->findChild<QTimer *>(QString::fromLatin1(name));
            QVERIFY2(wait, name);
            if (!wait->isActive())
                continue;
            QSignalSpy ended(wait, &QTimer::timeout);
            wait->start(0);
            QVERIFY2(ended.wait(), name);
        }
        QVERIFY(settled());
        QCOMPARE(int(backend().graphqlRequests().size()), 0);
        QCOMPARE(int(mails().size()), 0);
    }

    // A sign-out whose boxes cannot be emptied (another process holds the store) says so and
    // leaves the account signed in with everything it had; the next sign-out tries again.
    void aSignOutTheStoreCannotFinishIsToldAndTriedAgain()
    {
        m_world->signIn(kCompany);
        VLAuthController *auth = m_world->auth;
        VLBoxStore &store = VLBoxStore::instance();
        const quint64 session = auth->session();
        {
            StoreHeldElsewhere busy;
            QVERIFY(busy.holding());
            QVERIFY(!vlWaitFor(StoreHeldElsewhere::signOut(auth, &busy), "the sign-out meeting a busy store", 30000));
        }
        // The lists are handed back: they send and store again.
        QCOMPARE(clients()->signOutState(), VLListControllerBase::SignOut::None);
        QCOMPARE(m_world->messages->messages(),
                 (QList<std::pair<QString, QString>>{
                     {QStringLiteral("Oops"),
                      QStringLiteral("Signing out did not finish: the data on this device could not be cleared, it may be "
                                     "in use. You are still signed in. Please try again.")}}));
        QCOMPARE(auth->session(), session);
        QCOMPARE(store.box(QStringLiteral("auth")).count(), 1);

        QVERIFY(vlWaitFor(auth->signOut(), "the sign-out tried again"));
        QCOMPARE(auth->session(), session + 1);
        QCOMPARE(clients()->signOutState(), VLListControllerBase::SignOut::Over);
        for (const QString &name : store.openOrder())
            QVERIFY2(store.box(name).count() == 0, qPrintable(name + " is not emptied"));
    }

    void aSignOutTellsWhatMayHaveReachedTheServer_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("unsent");
        QTest::addColumn<int>("uncertain");
        QTest::addColumn<QString>("told");
        const QString hasNot = QStringLiteral("1 change has not reached the server yet. Signing out discards it.");
        const QString mayNot =
            QStringLiteral("1 change may not have reached the server yet. If it has not, signing out discards it.");
        QTest::newRow("offline edit not sent yet") << true << int(SentChange::OfflineEditUnsent) << 1 << 0 << hasNot;
        QTest::newRow("offline push, answer lost") << true << int(SentChange::OfflinePushAnswerLost) << 0 << 1 << mayNot;
        QTest::newRow("offline push, answer awaited") << true << int(SentChange::OfflinePushAwaited) << 0 << 1 << mayNot;
        QTest::newRow("own profile save awaited, offline company")
            << true << int(SentChange::OwnProfileAwaited) << 0 << 1 << mayNot;
        QTest::newRow("own profile save awaited, online company")
            << false << int(SentChange::OwnProfileAwaited) << 0 << 1 << mayNot;
        QTest::newRow("online save of unknown outcome") << false << int(SentChange::OnlineUnknown) << 0 << 1 << mayNot;
    }

    // A sign-out says "have not reached the server" only of changes whose last push surely did not
    // land (not sent yet, refused, answered with an error); a push or save whose answer is awaited
    // or was lost may have landed, and is told as a change that may not have, in both companies.
    void aSignOutTellsWhatMayHaveReachedTheServer()
    {
        QFETCH(bool, offline);
        QFETCH(int, change);
        QFETCH(int, unsent);
        QFETCH(int, uncertain);
        QFETCH(QString, told);
        const auto sent = SentChange(change);
        m_world->context->offline = offline;
        const bool own = sent == SentChange::OwnProfileAwaited;
        m_world->signIn(own ? kNorthwind : kCompany);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        VLAuthController *auth = m_world->auth;
        VLClientsController *editing = clients();
        std::unique_ptr<VLClientsController> restarted;
        std::optional<QCoro::Task<VLWriteOutcome>> awaited;
        VLClientModel client = own ? *auth->authModel()->client_model
                                   : withEmail(clients()->clients(), QString::fromLatin1(kBluebird.email));
        client.name = QStringLiteral("Changed Meanwhile");
        const QString edit = QStringLiteral("editClient");
        const QString read = QStringLiteral("getClient");
        switch (sent) {
        case SentChange::OfflineEditUnsent:
            // A later start with the server down from the first: no server copy to send the edit
            // against, and no sync.
            backend().injectFault(QStringLiteral("graphql"), 1000, VLTestFault{.status = 500, .operationName = read});
            restarted = m_world->makeClients();
            vlWaitFor(restarted->getData(), "the failed first load");
            QVERIFY(!restarted->serverLoaded());
            editing = restarted.get();
            QCOMPARE(vlWaitFor(editing->editClient(client)), VLWriteOutcome::Done);
            break;
        case SentChange::OfflinePushAnswerLost:
        case SentChange::OnlineUnknown: {
            // The server takes the edit; its answer and every read-back are lost.
            backend().injectFault(QStringLiteral("graphql"), 1000, VLTestFault{.dropAnswer = true, .operationName = edit});
            backend().injectFault(QStringLiteral("graphql"), 1000, VLTestFault{.drop = true, .operationName = read});
            QCOMPARE(vlWaitFor(editing->editClient(client)), offline ? VLWriteOutcome::Done : VLWriteOutcome::Unknown);
            QTRY_COMPARE_WITH_TIMEOUT(text(serverRow("client", client.uuid)["name"]), client.name, 10000);
            if (offline) {
                // The push ended without its answer and waits to be sent again.
                auto *retry = clients()->findChild<QTimer *>(QStringLiteral("vlServerRetry"));
                QTRY_VERIFY(retry->isActive());
            }
            break;
        }
        case SentChange::OfflinePushAwaited:
        case SentChange::OwnProfileAwaited:
            backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.hold = true, .operationName = edit});
            awaited.emplace(editing->editClient(client));
            if (own)
                vlStartDetached(auth->updateMyInfos(client.toJson(false)), QStringLiteral("own profile save"));
            QTRY_COMPARE(backend().heldCount(), 1);
            break;
        }
        QCOMPARE(auth->unsentChanges().unsent, unsent);
        QCOMPARE(auth->unsentChanges().uncertain, uncertain);
        m_world->messages->answerNext(false);
        QVERIFY(!vlWaitFor(auth->signOut(), "the sign-out cancelled"));
        QCOMPARE(m_world->messages->count(VLRecordingUserMessages::Kind::Confirmation), 1);
        QCOMPARE(m_world->messages->entries().last().text(), told);

        backend().clearFaults();
        backend().releaseHeld();
        if (awaited)
            QCOMPARE(vlWaitFor(std::move(*awaited), "the save let go"), VLWriteOutcome::Done);
        QTRY_VERIFY_WITH_TIMEOUT(settled() && !editing->hasPendingFollowUps(), 10000);
    }

    // An offline save made while a sign-out waits on a busy store is not told Done while no box
    // holds it: it waits for the sign-out's end, and once the sign-out has failed it is stored,
    // with its pending mark, and told Done.
    void anOfflineSaveDuringASignOutIsDoneOnlyOnceABoxHoldsIt()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        VLAuthController *auth = m_world->auth;
        const VLClientModel added = newClient(company(), QStringLiteral("Saved Meanwhile"), QStringLiteral("meanwhile@velmora.test"));
        std::optional<VLWriteOutcome> outcome;
        bool inBoxWhenTold = false;
        std::optional<QCoro::Task<>> saving;
        {
            StoreHeldElsewhere busy;
            QVERIFY(busy.holding());
            QCoro::Task<bool> signingOut = StoreHeldElsewhere::signOut(auth, &busy);
            // What the save ends with, and whether a box held the client then.
            saving.emplace([](VLClientsController *list, VLClientModel client, std::optional<VLWriteOutcome> *outcome,
                        bool *inBox) -> QCoro::Task<> {
                *outcome = co_await list->addClient(client);
                *inBox = boxClient(client.uuid).has_value() && pendingInserts().contains(client.uuid);
            }(clients(), added, &outcome, &inBoxWhenTold));
            QVERIFY(!vlWaitFor(std::move(signingOut), "the sign-out meeting a busy store", 30000));
        }
        vlWaitFor(std::move(*saving), "the save");
        QCOMPARE(outcome, std::optional<VLWriteOutcome>(VLWriteOutcome::Done));
        QVERIFY(inBoxWhenTold);
        QCOMPARE(boxClient(added.uuid)->name, added.name);
        // Its push goes on as any offline add's does.
        QTRY_VERIFY_WITH_TIMEOUT(!serverRow("client", added.uuid).is_null(), 10000);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        QVERIFY(!pendingInserts().contains(added.uuid));
    }

    // After a sign-out that failed the lists are as before it: a load the sign-out cut is read
    // again by itself and never told as failed; a refresh asked for while the boxes were being
    // emptied reads the box again (not an emptied list) and its sync runs, carrying a pending
    // insert to the server.
    void aSignOutThatFailedHandsTheListsBack_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("a load cut") << false;
        QTest::newRow("a refresh asked for meanwhile") << true;
    }
    void aSignOutThatFailedHandsTheListsBack()
    {
        QFETCH(bool, offline);
        m_world->context->offline = offline;
        m_world->signIn(kCompany, offline);
        VLAuthController *auth = m_world->auth;
        bool toldFailed = false;
        connect(clients(), &VLListControllerBase::loadStateChanged, this,
                [this, &toldFailed] { toldFailed = toldFailed || clients()->loadFailed(); });
        const VLClientModel pending = newClient(company(), QStringLiteral("Pending Pia"), QStringLiteral("pia@pending.test"));
        if (offline) {
            QTRY_VERIFY(settled() && !clients()->isSyncing());
            putInBox(pending, "insert");
        } else {
            QVERIFY(!clients()->initialised());
            backend().injectFault(QStringLiteral("graphql"), 1,
                                  VLTestFault{.hold = true, .operationName = QStringLiteral("getClient")});
            vlStartDetached(clients()->getData(), QStringLiteral("the first load"));
            QTRY_COMPARE(backend().heldCount(), 1);
        }
        {
            StoreHeldElsewhere busy;
            QVERIFY(busy.holding());
            m_world->messages->answerNext(true); // the pending insert is asked about
            QCoro::Task<bool> signingOut = StoreHeldElsewhere::signOut(auth, &busy);
            if (offline)
                vlStartDetached(clients()->attClients(), QStringLiteral("a refresh during the sign-out"));
            QVERIFY(!vlWaitFor(std::move(signingOut), "the sign-out meeting a busy store", 30000));
        }
        QCOMPARE(clients()->signOutState(), VLListControllerBase::SignOut::None);
        if (offline) {
            QTRY_VERIFY_WITH_TIMEOUT(!serverRow("client", pending.uuid).is_null(), 10000);
            QTRY_VERIFY(settled() && !clients()->isSyncing());
            QVERIFY(pendingInserts().isEmpty());
            QCOMPARE(clients()->localClients().size(), std::size_t(3));
            QVERIFY(holds(clients()->clients(), pending.uuid));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(clients()->serverLoaded(), 10000);
            QCOMPARE(clients()->clients().size(), std::size_t(2));
        }
        QVERIFY(!toldFailed);
        QVERIFY(!clients()->loadFailed());
        backend().releaseHeld();
        QTRY_VERIFY(settled());
    }

    // ---- Offline mode and sync -----------------------------------------------------------

    // Offline mode, a later start: the first load is still on its way when the own profile is
    // saved. The edit waits for that load and finds the client in the box, not yet in the list.
    void anOfflineEditDuringTheFirstLoadFindsTheBoxCopy()
    {
        m_world->context->offline = true;
        m_world->signIn(kNorthwind);
        VLClientModel own = *m_world->auth->authModel()->client_model;
        auto restarted = m_world->makeClients();
        vlStartDetached(restarted->getData(), QStringLiteral("first load"));
        QVERIFY(!restarted->initialised());

        own.name = QStringLiteral("Northwind Offline");
        QCOMPARE(vlWaitFor(restarted->editClient(own)), VLWriteOutcome::Done);
        QTRY_VERIFY(settled());
        QCOMPARE(withEmail(restarted->localClients(), own.email).name, own.name);
        QTRY_COMPARE(text(serverRow("client", own.uuid)["name"]), own.name);
        QVERIFY(m_world->messages->entries().isEmpty());
    }


    // A failed load is no empty server: nothing is sent, dropped or re-inserted, and the box
    // stays shown; the next refresh loads and syncs.
    void failedLoadKeepsTheBox()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        QCOMPARE(clients()->localClients().size(), std::size_t(2));
        const VLClientModel pending = newClient(company(), QStringLiteral("Pending Pia"), QStringLiteral("pia@pending.test"));
        putInBox(pending, "insert");
        auto restarted = m_world->makeClients();

        VLTestFault fault;
        fault.status = 500;
        backend().injectFault(QStringLiteral("graphql"), 1, fault);
        vlWaitFor(restarted->getData());
        QVERIFY(!restarted->serverLoaded());
        QCOMPARE(requestCount(), 1);
        QCOMPARE(restarted->clients().size(), std::size_t(3));
        QCOMPARE(pendingInserts(), QStringList{pending.uuid});

        vlWaitFor(restarted->attClients());
        QVERIFY(restarted->serverLoaded());
        QVERIFY(settled());
        QCOMPARE(serverCount("auth", "email", pending.email), 1);
        QVERIFY(!serverRow("client", pending.uuid).is_null());
        QVERIFY(pendingInserts().isEmpty());
        QCOMPARE(int(mails().size()), 1);
    }

    // The later stamp wins, to the microsecond; equal stamps change nothing.
    void syncByStamp_data()
    {
        QTest::addColumn<qint64>("boxShift"); // the box copy's stamp against the server's
        QTest::newRow("server later by 1 µs") << qint64(-1);
        QTest::newRow("box later by 1 µs") << qint64(1);
        QTest::newRow("equal stamps") << qint64(0);
    }
    void syncByStamp()
    {
        QFETCH(qint64, boxShift);
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        const VLClientModel server = withEmail(clients()->serverClients(), QString::fromLatin1(kBluebird.email));
        VLClientModel device = server;
        device.name = QStringLiteral("Bluebird on the device");
        device.synchronized_in = server.synchronized_in.addMicroseconds(boxShift);
        putInBox(device);
        backend().clearLogs();

        vlWaitFor(clients()->attClients());
        QVERIFY(settled());
        const int edits = int(requestsOf(QStringLiteral("mutation editClient")).size());
        QCOMPARE(edits, boxShift > 0 ? 1 : 0);
        QCOMPARE(text(serverRow("client", server.uuid)["name"]), boxShift > 0 ? device.name : server.name);
        if (boxShift < 0)
            QCOMPARE(boxClient(server.uuid)->name, server.name);
        else if (boxShift > 0)
            QCOMPARE(boxClient(server.uuid)->name, device.name);
        else
            QCOMPARE(requestCount(), 0);
    }

    // Local-only clients by their pending mark: a pending insert reaches the server once (two
    // refreshes back to back), with its log-in row and one mail; one that is not pending was
    // deleted on the server and leaves the box with no log-in row and no mail. A server-only
    // client with a pending delete is deleted there and never copied back; one without is copied
    // into the box.
    void localOnlyAndServerOnlyClients()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        const VLClientModel inserted = newClient(company(), QStringLiteral("New Nadia"), QStringLiteral("nadia@new.test"));
        putInBox(inserted, "insert");
        VLClientModel gone = newClient(company(), QStringLiteral("Gone Gustav"), QStringLiteral("gustav@gone.test"));
        gone.synchronized_in = gone.synchronized_in.addSecs(60);
        putInBox(gone);
        const VLClientModel northwind = withEmail(clients()->serverClients(), QString::fromLatin1(kNorthwind.email));
        VLClientLocalDBRepository().apply({VLLocalChange<VLClientModel>::remove(northwind.uuid, VLPendingMark::Delete)});
        const VLClientModel bluebird = withEmail(clients()->serverClients(), QString::fromLatin1(kBluebird.email));
        VLClientLocalDBRepository().apply({VLLocalChange<VLClientModel>::remove(bluebird.uuid)});
        backend().clearLogs();

        QCoro::Task<> first = clients()->attClients();
        QCoro::Task<> second = clients()->attClients();
        vlWaitFor(std::move(first));
        vlWaitFor(std::move(second));
        QTRY_VERIFY_WITH_TIMEOUT(!clients()->isSyncing(), 10000);
        QVERIFY(settled());

        QCOMPARE(int(requestsOf(QStringLiteral("mutation addClient")).size()), 1);
        QCOMPARE(serverCount("auth", "email", inserted.email), 1);
        QVERIFY(!serverRow("client", inserted.uuid).is_null());
        QCOMPARE(serverCount("auth", "email", gone.email), 0);
        QVERIFY(!boxClient(gone.uuid));
        QVERIFY(serverRow("client", northwind.uuid).is_null());
        QVERIFY(serverRow("auth", northwind.auth_uuid).is_null());
        QVERIFY(!boxClient(northwind.uuid));
        QVERIFY(boxClient(bluebird.uuid));
        QVERIFY(pendingInserts().isEmpty());
        QVERIFY(pendingDeletes().isEmpty());
        // One welcome mail (the new client) and one notice (the deleted one).
        QCOMPARE(int(mails().size()), 2);

        vlWaitFor(clients()->attClients());
        QVERIFY(settled());
        QVERIFY(!boxClient(northwind.uuid));
        QCOMPARE(int(requestsOf(QStringLiteral("mutation addClient")).size()), 1);
    }

    // A write acknowledged in offline mode stays in the box with its mark across a restart and
    // reaches the server at the next sync.
    void offlineWriteSurvivesARestart()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        VLTestFault fault;
        fault.status = 500;
        backend().injectFault(QStringLiteral("graphql"), 1, fault);
        const VLClientModel client = newClient(company(), QStringLiteral("Offline Olga"), QStringLiteral("olga@offline.test"));
        QCOMPARE(vlWaitFor(clients()->addClient(client)), VLWriteOutcome::Done);
        QVERIFY(settled());
        QVERIFY(boxClient(client.uuid));
        QCOMPARE(pendingInserts(), QStringList{client.uuid});
        QCOMPARE(serverCount("auth", "email", client.email), 0);

        auto restarted = m_world->makeClients();
        vlWaitFor(restarted->getData());
        QVERIFY(settled());
        QVERIFY(!serverRow("client", client.uuid).is_null());
        QVERIFY(pendingInserts().isEmpty());
        QVERIFY(holds(restarted->clients(), client.uuid));
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 1, 10000);
    }

    // A picture picked in offline mode while the storage cannot be used is not lost: the box
    // keeps it across a restart, and once the storage is back the next sync uploads it and
    // stores its address on the server row and in the box.
    void aPicturePickedWhileTheStorageIsDownSurvivesARestart_data()
    {
        QTest::addColumn<bool>("added");
        QTest::newRow("new client") << true;
        QTest::newRow("existing client") << false;
    }
    void aPicturePickedWhileTheStorageIsDownSurvivesARestart()
    {
        QFETCH(bool, added);
        m_world->context->offline = true;
        {
            const VLUnreachableStorage down;
            m_world->signIn(kCompany);
        }
        const VLImagePickerResultModel picked{QString::fromLatin1(pictureBytes().toBase64()), pictureBytes()};
        VLClientModel client = added
            ? newClient(company(), QStringLiteral("Pia Picture"), QStringLiteral("pia@offline.test"))
            : withEmail(clients()->clients(), QString::fromLatin1(kBluebird.email));
        VLRecordPicture::pick(client, picked);
        QCOMPARE(vlWaitFor(added ? clients()->addClient(client) : clients()->editClient(client)), VLWriteOutcome::Done);
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0 && !clients()->isSyncing(), 10000);
        QCOMPARE(boxClient(client.uuid)->image_64, std::optional<QString>(picked.image64));

        auto restarted = m_world->makeClients();
        vlWaitFor(restarted->getData());
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0 && !restarted->isSyncing(), 10000);

        const QString address = text(serverRow("client", client.uuid)["image"]);
        QVERIFY(VLUnreachableStorage::holdsPicture(address, picked.bytes));
        const std::optional<VLClientModel> box = boxClient(client.uuid);
        QCOMPARE(box->image, std::optional<QString>(address));
        QCOMPARE(box->image_64, std::optional<QString>(picked.image64));
        QCOMPARE(restarted->findShown(client.uuid)->image_64, std::optional<QString>(picked.image64));
    }

    // For an editor in offline mode: the newer of the box copy and the server copy.
    void getClientGivesTheNewerCopyOffline()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        const VLClientModel server = withEmail(clients()->serverClients(), QString::fromLatin1(kBluebird.email));
        VLClientModel device = server;
        device.name = QStringLiteral("Edited on the device");
        device.synchronized_in = server.synchronized_in.addMicroseconds(1);
        putInBox(device);
        QCOMPARE(vlWaitFor(clients()->getClient(server.uuid))->name, device.name);
        device.synchronized_in = server.synchronized_in.addMicroseconds(-1);
        putInBox(device);
        QCOMPARE(vlWaitFor(clients()->getClient(server.uuid))->name, server.name);
        QVERIFY(!vlWaitFor(clients()->getClient(QStringLiteral("client_unknown"))));
    }

    // A sync that a server error stops half-way: the client that landed is confirmed, the other
    // keeps its mark (its log-in row taken back), and the next refresh finishes it, each client
    // inserted once with one mail.
    void anInterruptedSyncIsFinishedByTheNextRefresh()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        const VLClientModel first = newClient(company(), QStringLiteral("First Fenna"), QStringLiteral("fenna@first.test"));
        const VLClientModel second = newClient(company(), QStringLiteral("Second Sven"), QStringLiteral("sven@second.test"));
        putInBox(first, "insert");
        putInBox(second, "insert");
        // The insert of the first client in the box's order goes through; the second one's fails.
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.operationName = QStringLiteral("addClient")});
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.status = 500, .operationName = QStringLiteral("addClient")});

        vlWaitFor(clients()->attClients());
        QTRY_VERIFY_WITH_TIMEOUT(!clients()->isSyncing(), 10000);
        QVERIFY(settled());
        const int landed = int(!serverRow("client", first.uuid).is_null()) + int(!serverRow("client", second.uuid).is_null());
        QCOMPARE(landed, 1);
        const VLClientModel &left = serverRow("client", first.uuid).is_null() ? first : second;
        QCOMPARE(pendingInserts(), QStringList{left.uuid});
        QCOMPARE(serverCount("auth", "email", left.email), 0);
        QVERIFY(boxClient(left.uuid));

        vlWaitFor(clients()->attClients());
        QTRY_VERIFY_WITH_TIMEOUT(!clients()->isSyncing(), 10000);
        QVERIFY(settled());
        for (const VLClientModel &c : {first, second}) {
            QCOMPARE(serverCount("client", "email", c.email), 1);
            QCOMPARE(serverCount("auth", "email", c.email), 1);
            QVERIFY(holds(clients()->clients(), c.uuid));
        }
        QVERIFY(pendingInserts().isEmpty());
        QCOMPARE(int(requestsOf(QStringLiteral("mutation addClient")).size()), 3);
        QCOMPARE(int(mails().size()), 2);
        QVERIFY(m_world->messages->entries().isEmpty());
    }

    // An add that landed though its answer was lost (its log-in row could not be taken back nor
    // the client read back then) waits in the box; a later add that lands runs the sync, which
    // finds the client on the server: confirmed with one log-in row and one welcome mail.
    void aLostInsertAnswerIsConfirmedByTheNextWrite()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        VLTestFault dropAnswer;
        dropAnswer.dropAnswer = true;
        dropAnswer.operationName = QStringLiteral("addClient");
        backend().injectFault(QStringLiteral("graphql"), 1, dropAnswer);
        // The add's read-back: an account's write reads itself back, and the list asks no second time.
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.status = 500, .operationName = QStringLiteral("getClient")});
        const VLClientModel lost = newClient(company(), QStringLiteral("Lost Lina"), QStringLiteral("lina@lost.test"));
        QCOMPARE(vlWaitFor(clients()->addClient(lost)), VLWriteOutcome::Done);
        QTRY_VERIFY(settled());
        QCOMPARE(pendingInserts(), QStringList{lost.uuid});
        QVERIFY(!serverRow("client", lost.uuid).is_null());
        QVERIFY(mails().empty());

        const VLClientModel next = newClient(company(), QStringLiteral("Next Nils"), QStringLiteral("nils@next.test"));
        QCOMPARE(vlWaitFor(clients()->addClient(next)), VLWriteOutcome::Done);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        QVERIFY(pendingInserts().isEmpty());
        QVERIFY(holds(clients()->clients(), lost.uuid));
        QCOMPARE(serverCount("auth", "email", lost.email), 1);
        QCOMPARE(serverCount("client", "email", lost.email), 1);
        QCOMPARE(int(requestsOf(QStringLiteral("mutation addClient")).size()), 2);
        int toLost = 0;
        for (const auto &mail : mails())
            toLost += text(mail["mailto"]) == lost.email ? 1 : 0;
        QCOMPARE(toLost, 1);
        QCOMPARE(int(mails().size()), 2);
        QVERIFY(m_world->messages->entries().isEmpty()); // no "Email in use"
    }

    // An offline write pushed while the server is silent (its answer lost, the look-ups after it
    // unanswered) reaches the server once it answers again, with nothing done on the device
    // meanwhile: the list follows it up as it follows up an online write of unknown outcome. One
    // log-in row, the edit, and one mail for an account that came or went.
    void anOfflineWriteTheServerDidNotAnswerFollowsOnceItAnswers_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("carriedOut");
        QTest::newRow("add, answer lost") << QStringLiteral("add") << true;
        QTest::newRow("edit, not carried out") << QStringLiteral("edit") << false;
        QTest::newRow("delete, answer lost") << QStringLiteral("delete") << true;
    }
    void anOfflineWriteTheServerDidNotAnswerFollowsOnceItAnswers()
    {
        QFETCH(QString, write);
        QFETCH(bool, carriedOut);
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        QTRY_VERIFY(settled());
        VLTestFault unanswered;
        unanswered.dropAnswer = carriedOut;
        unanswered.drop = !carriedOut;
        unanswered.operationName = write == QLatin1String("add") ? QStringLiteral("addClient")
            : write == QLatin1String("edit")                     ? QStringLiteral("editClient")
                                                                 : QStringLiteral("deleteClient");
        backend().injectFault(QStringLiteral("graphql"), 1, unanswered);
        // Every read until the server answers again.
        for (const char *silent : {"getClient", "getAllClients"}) {
            VLTestFault drop;
            drop.drop = true;
            drop.operationName = QString::fromLatin1(silent);
            backend().injectFault(QStringLiteral("graphql"), 1000, drop);
        }

        VLClientModel client = write == QLatin1String("add")
            ? newClient(company(), QStringLiteral("Silent Silja"), QStringLiteral("silja@silent.test"))
            : withEmail(clients()->clients(), QString::fromLatin1(kBluebird.email));
        VLWriteOutcome outcome = VLWriteOutcome::Failed;
        if (write == QLatin1String("add")) {
            outcome = vlWaitFor(clients()->addClient(client));
        } else if (write == QLatin1String("edit")) {
            client.name = QStringLiteral("Bluebird Renamed");
            outcome = vlWaitFor(clients()->editClient(client));
        } else {
            m_world->messages->answerNext(true);
            outcome = vlWaitFor(clients()->deleteClient(client));
        }
        QCOMPARE(outcome, VLWriteOutcome::Done);
        QTRY_VERIFY(settled());
        QVERIFY(mails().empty());

        backend().clearFaults();
        if (write == QLatin1String("delete")) {
            QTRY_VERIFY_WITH_TIMEOUT(pendingDeletes().isEmpty(), 20000);
            QVERIFY(serverRow("client", client.uuid).is_null());
            QVERIFY(serverRow("auth", client.auth_uuid).is_null());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(pendingInserts().isEmpty()
                                         && text(serverRow("client", client.uuid)["name"]) == client.name,
                                     20000);
            QCOMPARE(serverCount("auth", "email", client.email), 1);
            QCOMPARE(serverCount("client", "email", client.email), 1);
        }
        QTRY_VERIFY(settled());
        const int mailsDue = write == QLatin1String("edit") ? 0 : 1;
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), mailsDue, 10000);
        for (const auto &mail : mails())
            QCOMPARE(text(mail["mailto"]), client.email);
        QCOMPARE(int(requestsOf(QStringLiteral("mutation addClient")).size()), write == QLatin1String("add") ? 1 : 0);
    }

    // An offline edit whose push the server answered with an error (HTTP 500) is sent again by the
    // list on its own, with nothing done on the device, after waits that grow as the server stays
    // in trouble (2 s doubling, each drawn from the upper half), until the server takes it.
    void anOfflineEditTheServerAnsweredWithAnErrorIsSentAgain()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        auto *retry = clients()->findChild<QTimer *>(QStringLiteral("vlServerRetry"));
        QVERIFY(retry);
        QVERIFY(!retry->isActive());
        backend().injectFault(QStringLiteral("graphql"), 2,
                              VLTestFault{.status = 500, .operationName = QStringLiteral("editClient")});
        QRandomGenerator drawn(VLTestContextState::kSpreadSeed);
        VLBackOff waits = VLBackOff::forServerRetries(&drawn);
        QSignalSpy tries(retry, &QTimer::timeout);

        VLClientModel client = withEmail(clients()->clients(), QString::fromLatin1(kBluebird.email));
        const QString before = client.name;
        client.name = QStringLiteral("Bluebird Renamed");
        QCOMPARE(vlWaitFor(clients()->editClient(client)), VLWriteOutcome::Done);
        QTRY_VERIFY(retry->isActive());
        QCOMPARE(retry->interval(), waits.next());
        QCOMPARE(int(requestsOf(QStringLiteral("mutation editClient")).size()), 1);

        // The first try meets the second error and waits longer.
        QVERIFY(tries.wait(5000));
        QTRY_VERIFY_WITH_TIMEOUT(retry->isActive(), 5000);
        QCOMPARE(retry->interval(), waits.next());
        QCOMPARE(int(requestsOf(QStringLiteral("mutation editClient")).size()), 2);
        QCOMPARE(text(serverRow("client", client.uuid)["name"]), before);

        // The server answers again: the next try lands, and no other follows.
        QVERIFY(tries.wait(10000));
        QTRY_VERIFY_WITH_TIMEOUT(text(serverRow("client", client.uuid)["name"]) == client.name, 5000);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        QVERIFY(!retry->isActive());
        QCOMPARE(int(requestsOf(QStringLiteral("mutation editClient")).size()), 3);
        QCOMPARE(boxClient(client.uuid)->name, client.name);
        QVERIFY(m_world->messages->entries().isEmpty());
    }

    // An offline edit to another account's e-mail is refused by the server, which sending it again
    // cannot change: said once, by the client's name, and not sent again by the list nor by the
    // syncs that follow, until the client is edited again.
    void anOfflineEditRefusedForItsEmailIsToldOnceByName()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        auto *retry = clients()->findChild<QTimer *>(QStringLiteral("vlServerRetry"));
        QVERIFY(retry);
        VLClientModel client = withEmail(clients()->clients(), QString::fromLatin1(kBluebird.email));
        client.email = QString::fromLatin1(kNorthwind.email);
        QCOMPARE(vlWaitFor(clients()->editClient(client)), VLWriteOutcome::Done);
        QTRY_COMPARE(int(m_world->messages->messages().size()), 1);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        const std::pair<QString, QString> said{
            VLAuthHasuraRepository::emailInUseTitle,
            QStringLiteral("The changes to %1 were not saved on the server: this email is being used by another "
                           "account. Change the email and save again.")
                .arg(client.name)};
        QCOMPARE(m_world->messages->messages().constFirst(), said);
        QVERIFY(!retry->isActive());
        QCOMPARE(int(requestsOf(QStringLiteral("mutation editClient")).size()), 1);

        // Another client's edit reaches the server and the sync after it runs: the refused edit
        // stays on the device, unsent and unsaid.
        VLClientModel other = withEmail(clients()->clients(), QString::fromLatin1(kNorthwind.email));
        other.name = QStringLiteral("Northwind Renamed");
        QCOMPARE(vlWaitFor(clients()->editClient(other)), VLWriteOutcome::Done);
        QTRY_VERIFY_WITH_TIMEOUT(text(serverRow("client", other.uuid)["name"]) == other.name, 5000);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        QCOMPARE(int(requestsOf(QStringLiteral("mutation editClient")).size()), 2);
        QCOMPARE(int(m_world->messages->messages().size()), 1);
        QVERIFY(!retry->isActive());
        QCOMPARE(boxClient(client.uuid)->email, client.email);
        QCOMPARE(text(serverRow("client", client.uuid)["email"]), QString::fromLatin1(kBluebird.email));

        // Edited again, to an e-mail of its own: sent, and saved.
        client.email = QStringLiteral("bluebird.new@velmora.test");
        QCOMPARE(vlWaitFor(clients()->editClient(client)), VLWriteOutcome::Done);
        QTRY_VERIFY_WITH_TIMEOUT(text(serverRow("client", client.uuid)["email"]) == client.email, 5000);
        QCOMPARE(int(m_world->messages->messages().size()), 1);
    }

    // An offline add or edit the server refuses for what it holds (a constraint it breaks) cannot
    // land by being sent again: it is said once, by the client's name, and sent again neither by
    // the list on its own nor by the syncs that follow, until the client is changed; meanwhile it
    // stays on the device and the sign-out counts it.
    void anOfflinePushRefusedForWhatItHoldsIsToldOnceByName_data()
    {
        QTest::addColumn<bool>("add");
        QTest::newRow("add") << true;
        QTest::newRow("edit") << false;
    }
    void anOfflinePushRefusedForWhatItHoldsIsToldOnceByName()
    {
        QFETCH(bool, add);
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        auto *retry = clients()->findChild<QTimer *>(QStringLiteral("vlServerRetry"));
        QVERIFY(retry);
        const QString operation = add ? QStringLiteral("addClient") : QStringLiteral("editClient");
        const QByteArray refusal = QByteArray::fromStdString(
            ordered_json{{"errors",
                          {{{"extensions", {{"path", "$.selectionSet"}, {"code", "constraint-violation"}}},
                            {"message", "Not-NULL violation. null value in column \"phone\" of relation \"client\" "
                                        "violates not-null constraint"}}}}}
                .dump());
        backend().injectFault(QStringLiteral("graphql"), 1000, VLTestFault{.status = 200, .body = refusal, .operationName = operation});
        VLClientModel client = add ? newClient(company(), QStringLiteral("Refused Rita"), QStringLiteral("rita@refused.test"))
                                   : withEmail(clients()->clients(), QString::fromLatin1(kBluebird.email));
        if (!add)
            client.name = QStringLiteral("Bluebird Refused");
        QCOMPARE(vlWaitFor(add ? clients()->addClient(client) : clients()->editClient(client)), VLWriteOutcome::Done);
        QTRY_COMPARE(int(m_world->messages->messages().size()), 1);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        const QString told = add
            ? QStringLiteral("Refused Rita was not added on the server: the server refused the record. It stays on "
                             "this device and is sent again once you change it.")
            : QStringLiteral("The changes to Bluebird Refused were not saved on the server: the server refused them. "
                             "They stay on this device and are sent again once you change the record.");
        QCOMPARE(m_world->messages->messages().constFirst(), std::make_pair(QStringLiteral("Oops"), told));
        QVERIFY(!retry->isActive());
        QCOMPARE(int(requestsOf(QLatin1String("mutation ") + operation).size()), 1);
        QCOMPARE(m_world->auth->unsentChanges().unsent, 1);

        // Another write reaches the server and the sync after it runs: the refused one is neither
        // sent nor said again.
        const VLClientModel other = withEmail(clients()->clients(), QString::fromLatin1(kNorthwind.email));
        m_world->messages->answerNext(true);
        QCOMPARE(vlWaitFor(clients()->deleteClient(other)), VLWriteOutcome::Done);
        QTRY_VERIFY_WITH_TIMEOUT(serverRow("client", other.uuid).is_null(), 5000);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        QCOMPARE(int(requestsOf(QLatin1String("mutation ") + operation).size()), 1);
        QCOMPARE(int(m_world->messages->messages().size()), 1);
        QVERIFY(!retry->isActive());
        QCOMPARE(boxClient(client.uuid)->name, client.name);
        QCOMPARE(m_world->auth->unsentChanges().unsent, 1);

        // Changed, and the server takes it now.
        backend().clearFaults();
        client.name = QStringLiteral("Changed Since");
        QCOMPARE(vlWaitFor(clients()->editClient(client)), VLWriteOutcome::Done);
        QTRY_VERIFY_WITH_TIMEOUT(text(serverRow("client", client.uuid)["name"]) == client.name, 10000);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        QCOMPARE(int(m_world->messages->messages().size()), 1);
        QCOMPARE(m_world->auth->unsentChanges().unsent, 0);
    }

    // The waits before the list tries again belong to what failed: a change that fails while
    // another has kept failing for a while is tried again after the first wait, not at the other's
    // long turn, and its tries do not pull the other along: that one keeps its own long wait.
    void aNewFailureIsNotKeptWaitingForTheTurnOfAnOlderOne()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        QTRY_VERIFY(settled() && !clients()->isSyncing());
        auto *retry = clients()->findChild<QTimer *>(QStringLiteral("vlServerRetry"));
        QVERIFY(retry);
        backend().injectFault(QStringLiteral("graphql"), 1000,
                              VLTestFault{.status = 500, .operationName = QStringLiteral("editClient")});
        QSignalSpy tries(retry, &QTimer::timeout);
        VLClientModel edited = withEmail(clients()->clients(), QString::fromLatin1(kBluebird.email));
        edited.name = QStringLiteral("Bluebird Kept Failing");
        QCOMPARE(vlWaitFor(clients()->editClient(edited)), VLWriteOutcome::Done);
        QTRY_VERIFY(retry->isActive());
        // Two tries in vain: the next wait is the third, drawn from 4-8 s.
        for (int i = 1; i <= 2; ++i) {
            QVERIFY(tries.wait(10000));
            QTRY_VERIFY_WITH_TIMEOUT(int(requestsOf(QStringLiteral("mutation editClient")).size()) == i + 1
                                         && retry->isActive(),
                                     5000);
        }
        QVERIFY(retry->interval() >= 4000);

        // A delete fails for the first time: tried again after the first wait (1-2 s), and it lands.
        backend().injectFault(QStringLiteral("graphql"), 1,
                              VLTestFault{.status = 500, .operationName = QStringLiteral("deleteClient")});
        const VLClientModel other = withEmail(clients()->clients(), QString::fromLatin1(kNorthwind.email));
        m_world->messages->answerNext(true);
        QCOMPARE(vlWaitFor(clients()->deleteClient(other)), VLWriteOutcome::Done);
        QTRY_COMPARE(int(requestsOf(QStringLiteral("mutation deleteClient")).size()), 1);
        QVERIFY(retry->isActive());
        QVERIFY(retry->remainingTime() <= 2000);
        QVERIFY(tries.wait(5000));
        QTRY_VERIFY_WITH_TIMEOUT(pendingDeletes().isEmpty(), 5000);
        QVERIFY(serverRow("client", other.uuid).is_null());
        // The delete's try sent the delete alone: the edit, still refused, waits on for its own
        // turn, later than the delete's was.
        QTRY_VERIFY_WITH_TIMEOUT(retry->isActive() && !clients()->isSyncing(), 5000);
        QCOMPARE(int(requestsOf(QStringLiteral("mutation editClient")).size()), 3);
        QVERIFY(retry->remainingTime() > 0);
        retry->start(0);
        QTRY_COMPARE_WITH_TIMEOUT(int(requestsOf(QStringLiteral("mutation editClient")).size()), 4, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(retry->isActive() && !clients()->isSyncing(), 5000);
        QVERIFY(retry->interval() >= 8000);
        backend().clearFaults();
    }

    // A server row that does not decode still counts as present: its box copy is neither dropped
    // nor sent again as a new client, and it stays shown.
    void aServerRowThatDoesNotDecodeKeepsItsBoxCopy()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        const VLClientModel bluebird = withEmail(clients()->serverClients(), QString::fromLatin1(kBluebird.email));
        QVERIFY(boxClient(bluebird.uuid));
        ordered_json broken = serverRow("client", bluebird.uuid);
        broken["synchronized_in"] = "not a time";
        backend().loadFixture({{"client", ordered_json::array({broken})}});
        backend().clearLogs();

        auto restarted = m_world->makeClients();
        vlWaitFor(restarted->getData());
        QTRY_VERIFY_WITH_TIMEOUT(!restarted->isSyncing(), 10000);
        QVERIFY(settled());
        QVERIFY(restarted->serverLoaded());
        QVERIFY(!holds(restarted->serverClients(), bluebird.uuid));
        QCOMPARE(boxClient(bluebird.uuid), std::optional<VLClientModel>(bluebird));
        QVERIFY(holds(restarted->clients(), bluebird.uuid));
        QCOMPARE(requestCount(), 1); // the load only
        QVERIFY(mails().empty());
    }

    // A newer server copy written into the box keeps the device's picture while the picture's
    // stamp is unchanged; a new picture on the server replaces it.
    void theDevicePictureSurvivesASync_data()
    {
        QTest::addColumn<bool>("samePicture");
        QTest::newRow("same picture") << true;
        QTest::newRow("picture changed on the server") << false;
    }
    void theDevicePictureSurvivesASync()
    {
        QFETCH(bool, samePicture);
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        const VLClientModel server = withEmail(clients()->serverClients(), QString::fromLatin1(kBluebird.email));
        VLClientModel device = server;
        device.synchronized_in = server.synchronized_in.addMicroseconds(-1);
        device.image_64 = QStringLiteral("cGljdHVyZQ==");
        if (!samePicture)
            device.image_synchronized_in = server.image_synchronized_in.addSecs(-60);
        putInBox(device);
        backend().clearLogs();

        vlWaitFor(clients()->attClients());
        QVERIFY(settled());
        QCOMPARE(boxClient(server.uuid)->synchronized_in, server.synchronized_in);
        QCOMPARE(boxClient(server.uuid)->image_64, samePicture ? device.image_64 : std::nullopt);
        QCOMPARE(int(requestsOf(QStringLiteral("mutation")).size()), 0);
    }

    // ---- Local store ---------------------------------------------------------------------

    // The box keeps the local form: the password enciphered, the device picture, no last sign-in
    // as null; one entry that does not decode hides nothing else.
    void theBoxKeepsTheLocalForm()
    {
        VLClientModel client = newClient(QStringLiteral("company_box"), QStringLiteral("Box Bert"), QStringLiteral("bert@box.test"));
        client.image_64 = QStringLiteral("cGljdHVyZQ==");
        client.imageBytes = pictureBytes();
        putInBox(client);
        const ordered_json stored = *VLBoxStore::instance().box(QStringLiteral("clients")).get(client.uuid);
        QCOMPARE(int(stored.size()), 12);
        QVERIFY(text(stored["password"]) != client.password);
        QCOMPARE(stored["last_login_in"], ordered_json(nullptr));
        QCOMPARE(text(stored["image_64"]), *client.image_64);

        VLBoxStore::instance().box(QStringLiteral("clients")).put(QStringLiteral("client_broken"),
                                                                    ordered_json{{"uuid", "client_broken"}});
        const VLLocalList<VLClientModel> all = VLClientLocalDBRepository().readAll();
        QCOMPARE(int(all.records.size()), 1);
        QCOMPARE(all.undecoded, QStringList{"client_broken"});
        VLClientModel expected = client;
        expected.imageBytes.clear();
        QCOMPARE(all.records[0], expected);
    }

    // ---- Editor state --------------------------------------------------------------------

    // A new client: fresh ids, the signed-in company, a generated password in its field that the
    // form's password check passes; an existing client: a copy of every stored field.
    void editorPreparesNewAndStoredClients()
    {
        m_world->signIn(kCompany);
        auto picker = std::make_unique<ScriptedPicker>();
        ScriptedPicker *pick = picker.get();
        VLNewClientController editor(m_world->auth, std::move(picker));
        editor.initNewClient(std::nullopt);
        QVERIFY(editor.client().uuid.startsWith(QStringLiteral("client_")));
        QVERIFY(editor.client().auth_uuid.startsWith(QStringLiteral("auth_")));
        QCOMPARE(editor.client().company_uuid, company());
        QCOMPARE(editor.passwordField()->text(), editor.client().password);
        QVERIFY(editor.nameField()->text().isEmpty());
        for (int i = 0; i < 200; ++i)
            QVERIFY(!VLInputValodator::passwordValidator(VLNewClientController().client().password));
        QCOMPARE(VLInputValodator::passwordValidator(QString(16, QLatin1Char('a'))),
                 std::optional<QString>(VLInputValodator::maximumSizePassword()));
        QVERIFY(VLInputValodator::maximumSizePassword().contains(QLatin1String("15")));

        editor.cleanFields();
        QVERIFY(editor.passwordField()->text().isEmpty());
        QVERIFY(!editor.client().password.isEmpty());

        const VLClientModel stored = withEmail(clients()->clients(), QString::fromLatin1(kBluebird.email));
        VLClientModel local = stored;
        local.image_64 = QStringLiteral("cGljdHVyZQ==");
        editor.initNewClient(QString::fromStdString(local.toJson(true).dump()));
        QCOMPARE(editor.client(), local);
        QCOMPARE(editor.passwordField()->text(), QString::fromLatin1(kBluebird.password));
        QCOMPARE(editor.emailField()->text(), stored.email);
        QVERIFY_THROWS_EXCEPTION(VLModelError, editor.initNewClient(QStringLiteral("{not json")));
        QCOMPARE(editor.client(), local);

        // A picked picture shows at once; deleting it brings back the stored one.
        pick->next = VLImagePickerResultModel{QStringLiteral("bmV3"), QByteArray("new")};
        QVERIFY(vlWaitFor(editor.pickPicture()));
        QCOMPARE(editor.client().image_64, std::optional<QString>(QStringLiteral("bmV3")));
        editor.deletePicture();
        QVERIFY(editor.client().imageBytes.isEmpty());
        QVERIFY(!editor.client().image_64);
        pick->next.reset();
        QVERIFY(!vlWaitFor(editor.pickPicture()));
    }
};

QTEST_MAIN(TestClientsData)
#include "tst_clients_data.moc"
