// The users controller and its repositories against the local backend: the documents, the
// writes with their log-in rows, pictures and mails, the permission gates, offline mode and the
// sync.
#include "users_fixture.h"
#include "users_tests.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_new_user_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_record_picture.h"
#include "models/vl_clock.h"
#include "platform/vl_async.h"
#include "repositories/api/ftp_service/vl_storage_file_lock.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"
#include "repositories/api/hasura/user/vl_user_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/api/upload_archives/users/vl_archives_users_repository.h"
#include "repositories/archives_picker/vl_archives_picker_repository_interface.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "repositories/others/vl_pass_hash.h"
#include "support/vl_account_write_table.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_test_backend.h"
#include "support/vl_unreachable_storage.h"
#include "support/vl_wait.h"
#include "widgets/cards/image/vl_profile_image_widget.h"
#include "widgets/images/vl_network_image_cache.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

using nlohmann::ordered_json;
using namespace users_test;

Q_DECLARE_METATYPE(VLWriteOutcome)

using Said = VLRecordingUserMessages::Kind;

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

template<typename List>
bool listHolds(const List &list, const QString &uuid)
{
    return std::any_of(list.begin(), list.end(), [&](const VLUserModel &u) { return u.uuid == uuid; });
}

template<typename List>
VLUserModel inList(const List &list, const QString &email)
{
    for (const VLUserModel &u : list) {
        if (u.email == email)
            return u;
    }
    throw std::runtime_error("no such user in the list");
}

// The 31 columns every returned row selects, in their order.
const QStringList kColumns{"auth_uuid", "company_uuid", "created_in", "date_of_birth", "email", "image",
                           "image_synchronized_in", "last_login_in", "name", "password", "role_uuid",
                           "synchronized_in", "uuid", "information", "services", "bank", "children",
                           "company_infos", "document", "detail", "living", "personal", "employee_salary",
                           "allowance", "commission", "loan", "saturation_deduction", "other_payment",
                           "overtime", "deduction", "other_services"};
// The order in which both mutations declare and set their variables.
const QStringList kWriteOrder{"auth_uuid", "company_uuid", "created_in", "date_of_birth", "email", "image",
                              "image_synchronized_in", "last_login_in", "name", "password", "uuid",
                              "synchronized_in", "role_uuid", "information", "services", "bank", "children",
                              "company_infos", "document", "detail", "living", "personal", "employee_salary",
                              "allowance", "commission", "loan", "saturation_deduction", "other_payment",
                              "overtime", "deduction", "other_services"};

// The picture picker of an editor, answering with a fixed picture (the file dialog cannot be
// driven here).
class PickedPicture final : public VLArchivesPickerRepositoryInterface {
public:
    QCoro::Task<std::optional<VLImagePickerResultModel>> getImageData() override
    {
        const QByteArray bytes = pictureBytes();
        co_return VLImagePickerResultModel{QString::fromLatin1(bytes.toBase64()), bytes};
    }
};

// A picture other than pictureBytes(), to replace it with.
QByteArray otherPictureBytes()
{
    return pictureBytes(QColor(200, 40, 60));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString columnBlock()
{
    QString block;
    for (const QString &column : kColumns)
        block += QStringLiteral("          ") + column + QLatin1Char('\n');
    return block;
}

} // namespace

class TestUsersServer : public QObject {
    Q_OBJECT

    std::unique_ptr<World> m_world;

    VLUsersController *users() { return m_world->users; }
    QString company() { return m_world->context->companyUuid; }
    QString role(const char *name) { return vlRoleUuidNamed(*m_world->roles, QString::fromLatin1(name)); }

    VLUserModel addOnline(const QString &name, const QString &email, const QByteArray &picture = {})
    {
        VLUserModel user = newUser(company(), name, email, role("Team Lead"));
        user.imageBytes = picture;
        if (vlWaitFor(users()->addUser(user)) != VLWriteOutcome::Done)
            throw std::runtime_error("the user was not added");
        // The welcome mail goes out unawaited; the test's own requests start after it.
        if (!QTest::qWaitFor([] { return mails().size() == 1; }, 10000))
            throw std::runtime_error("no welcome mail");
        backend().clearLogs();
        return inList(users()->serveUsers(), email);
    }

    // Waits until the pushes of the writes, the refreshes they started and the mails have ended.
    void settle() { QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0 && !users()->isSyncing(), 10000); }

    VLUserModel addOffline(const QString &name, const QString &email, const QByteArray &picture = {})
    {
        VLUserModel user = newUser(company(), name, email, role("Team Lead"));
        user.imageBytes = picture;
        if (picture.size())
            user.image_64 = QString::fromLatin1(picture.toBase64());
        if (vlWaitFor(users()->addUser(user)) != VLWriteOutcome::Done)
            throw std::runtime_error("the user was not added");
        return user;
    }

    static int mailsTo(const QString &email)
    {
        int n = 0;
        for (const auto &mail : mails())
            n += text(mail["mailto"]) == email ? 1 : 0;
        return n;
    }

    static int readsOf(const QString &uuid)
    {
        int n = 0;
        for (const auto &request : requestsOf(QStringLiteral("query getUser(")))
            n += text(request["variables"]["uuid"]) == uuid ? 1 : 0;
        return n;
    }

    // The users as the account tables of the support drive them.
    VLAccountWriteKind<VLUserModel> accountKind()
    {
        VLAccountWriteKind<VLUserModel> kind;
        kind.table = QStringLiteral("user");
        kind.readOperation = QStringLiteral("getUser");
        kind.addOperation = QStringLiteral("addUser");
        kind.editOperation = QStringLiteral("editUser");
        kind.deleteOperation = QStringLiteral("deleteUser");
        kind.takenEmail = QString::fromLatin1(kMia.email);
        kind.fresh = [&] {
            return newUser(company(), QStringLiteral("Ola Berg"), QStringLiteral("ola.berg@velmora.test"), role("Trainee"));
        };
        kind.existing = [&] { return inList(users()->serveUsers(), QString::fromLatin1(kJonas.email)); };
        kind.add = [&](const VLUserModel &user) { return vlWaitFor(users()->addUser(user)); };
        kind.edit = [&](const VLUserModel &user) { return vlWaitFor(users()->editUser(user)); };
        kind.remove = [&](const VLUserModel &user) {
            m_world->messages->answerNext(true);
            return vlWaitFor(users()->deleteUser(user));
        };
        kind.shown = [&](const QString &uuid) { return users()->findShown(uuid); };
        kind.open = [&](const QString &uuid) { vlWaitFor(users()->readRecord(uuid)); };
        kind.settled = [&] {
            return vlDetachedRunning() == 0 && !users()->isSyncing() && !users()->hasPendingFollowUps();
        };
        kind.followingUp = [&] { return users()->hasPendingFollowUps(); };
        kind.emailInUseDialogs = [&] {
            return int(m_world->messages->titleKeys().count(VLAuthHasuraRepository::emailInUseTitle));
        };
        kind.messages = [&] { return vl_account_write_table::messageKeys(*m_world->messages); };
        return kind;
    }

private slots:
    void init() { m_world = std::make_unique<World>(); }

    void cleanup()
    {
        m_world.reset();
        VLClock::reset();
    }

    // ---- Documents and reads -------------------------------------------------------------

    // Every document that returns rows selects the same columns in one order; both mutations
    // declare their variables in the write order, each String! but the picture and last sign-in,
    // after the log-in row's type; each write carries the log-in row's field.
    void documentsAsTheServerExpectsThem()
    {
        const QString block = columnBlock();
        for (const QString &document :
             {VLUserHasuraRepository::getAllUsersDocument, VLUserHasuraRepository::getUserDocument,
              VLUserHasuraRepository::addUserDocument, VLUserHasuraRepository::editUserDocument})
            QVERIFY2(document.contains(block), qPrintable(document));
        for (const QString &document : {VLUserHasuraRepository::addUserDocument, VLUserHasuraRepository::editUserDocument}) {
            QString declared;
            for (const QString &name : kWriteOrder) {
                const bool nullable = name == QLatin1String("image") || name == QLatin1String("last_login_in");
                declared += QStringLiteral("      $%1: String%2").arg(name, nullable ? QString() : QStringLiteral("!"));
                declared += name == kWriteOrder.last() ? QStringLiteral("\n") : QStringLiteral(",\n");
            }
            QVERIFY(document.contains(declared));
            QVERIFY(!document.contains(QStringLiteral("\"")));
        }
        QVERIFY(VLUserHasuraRepository::getAllUsersDocument.startsWith(
            QStringLiteral("    query getAllUsers($company_uuid:String!) {\n      user(where: {company_uuid: {_eq: $company_uuid}}) {\n")));
        QVERIFY(VLUserHasuraRepository::getUserDocument.endsWith(QStringLiteral("        }\n      }\n")));
        QVERIFY(VLUserHasuraRepository::editUserDocument.contains(
            QStringLiteral("      }\n      update_user(\n        where: {\n          uuid: {_eq: $uuid}}, \n          _set: {\n")));
        // Each write carries the log-in row beside the user row, from the same variables.
        for (const QString &document : {VLUserHasuraRepository::addUserDocument, VLUserHasuraRepository::editUserDocument})
            QVERIFY(document.startsWith(QStringLiteral("    mutation %1(\n      $type: String!,\n      $auth_uuid: String!,\n")
                                            .arg(document == VLUserHasuraRepository::addUserDocument ? "addUser" : "editUser")));
        QVERIFY(VLUserHasuraRepository::addUserDocument.contains(QStringLiteral(
            "    ) {\n      insert_auth(objects: {company_uuid: $company_uuid, email: $email, password: $password, type: $type, "
            "uuid: $auth_uuid}) {\n        returning {\n          uuid\n        }\n      }\n      insert_user(\n")));
        QVERIFY(VLUserHasuraRepository::editUserDocument.contains(QStringLiteral(
            "    )  {\n      update_auth(where: {uuid: {_eq: $auth_uuid}}, _set: {company_uuid: $company_uuid, email: $email, "
            "password: $password, type: $type, uuid: $auth_uuid}) {\n        returning {\n          uuid\n        }\n      }\n")));
        QCOMPARE(VLUserHasuraRepository::deleteUserDocument,
                 QStringLiteral("    mutation deleteUser($uuid: String!, $auth_uuid: String!) {\n"
                                "      delete_user(where: {uuid: {_eq: $uuid}}) {\n        returning {\n          uuid\n        }\n      }\n"
                                "      delete_auth(where: {uuid: {_eq: $auth_uuid}}) {\n        returning {\n          uuid\n        }\n      }\n"
                                "    }\n"));
    }

    // The reads send their document and the id as a variable; a row that does not decode is
    // reported by its uuid and hides nothing else; a failing server is no empty list.
    void readsTheCompanysUsers()
    {
        m_world->signIn(kCompany);
        VLUserHasuraRepository repository(VLHasuraRepository::hasuraConnect());
        std::optional<VLServerList<VLUserModel>> all = vlWaitFor(repository.getAllUsers(company()));
        QVERIFY(all);
        QCOMPARE(int(all->records.size()), 3);
        QVERIFY(all->undecoded.isEmpty());
        const ordered_json request = backend().graphqlRequests().back();
        QCOMPARE(text(request["query"]), asSent(VLUserHasuraRepository::getAllUsersDocument));
        QCOMPARE(request["variables"].dump(), ordered_json({{"company_uuid", company().toStdString()}}).dump());
        QVERIFY(!text(request["query"]).contains(company()));
        QCOMPARE(users()->serveUsers().size(), std::size_t(3));

        const VLUserModel anna = inList(all->records, QString::fromLatin1(kAnna.email));
        QCOMPARE(anna.password, QString::fromLatin1(kAnna.password));
        std::optional<VLUserModel> one = vlWaitFor(repository.getUser(anna.uuid)).record;
        QCOMPARE(one, anna);
        QCOMPARE(text(backend().graphqlRequests().back()["query"]), asSent(VLUserHasuraRepository::getUserDocument));
        const VLServerRecord<VLUserModel> missing = vlWaitFor(repository.getUser(QStringLiteral("user_missing")));
        QVERIFY(!missing.record);
        QVERIFY(missing.conclusive());

        ordered_json broken = serverRow("user", anna.uuid);
        broken["uuid"] = "user_broken";
        broken["auth_uuid"] = "auth_broken";
        broken["personal"] = "{not json";
        backend().loadFixture({{"user", ordered_json::array({broken})}});
        all = vlWaitFor(repository.getAllUsers(company()));
        QVERIFY(all);
        QCOMPARE(int(all->records.size()), 3);
        QCOMPARE(all->undecoded, QStringList{"user_broken"});

        VLTestFault fault;
        fault.status = 500;
        backend().injectFault(QStringLiteral("graphql"), 2, fault);
        QVERIFY(!vlWaitFor(repository.getAllUsers(company())));
        const VLServerRecord<VLUserModel> unanswered = vlWaitFor(repository.getUser(anna.uuid));
        QVERIFY(!unanswered.record);
        QVERIFY(!unanswered.conclusive());
    }

    // ---- Add -----------------------------------------------------------------------------

    // Online: the log-in row, the picture and the row are in place when addUser is done; the
    // welcome mail carries the plain password; the row never gets a last sign-in or a picture text.
    void addWritesLoginRowPictureRowAndMail()
    {
        m_world->signIn(kCompany);
        VLUserModel user = newUser(company(), QStringLiteral("Nora Lind"), QStringLiteral("nora.lind@velmora.test"), role("Team Lead"));
        user.imageBytes = pictureBytes();
        user.image_64 = QStringLiteral("cGljdHVyZQ==");
        user.last_login_in = VLTimestamp::now();

        QCOMPARE(vlWaitFor(users()->addUser(user)), VLWriteOutcome::Done);

        // Done means stored: the row is on the server and in the lists already.
        const ordered_json login = serverRow("auth", user.auth_uuid);
        QCOMPARE(text(login["email"]), user.email);
        QCOMPARE(text(login["type"]), QStringLiteral("user"));
        QCOMPARE(text(login["company_uuid"]), company());
        QCOMPARE(VLPassHash::decrypt(text(login["password"])), std::optional<QString>(user.password));
        const ordered_json row = serverRow("user", user.uuid);
        QVERIFY(!row.is_null());
        QCOMPARE(row["last_login_in"], ordered_json(nullptr));
        QVERIFY(text(row["image"]).endsWith(QStringLiteral("/storage/") + company() + QStringLiteral("/images/users/profile/")
                                            + user.uuid + QStringLiteral(".jpg")));
        QVERIFY(QFile::exists(storagePath(text(row["image"]))));
        QVERIFY(listHolds(users()->serveUsers(), user.uuid));
        QVERIFY(listHolds(users()->users(), user.uuid));

        const ordered_json sent = requestsOf(QStringLiteral("mutation addUser"));
        QCOMPARE(int(sent.size()), 1);
        QCOMPARE(text(sent[0]["query"]), asSent(VLUserHasuraRepository::addUserDocument));
        // The user's 31 columns and the log-in row's type: one request writes both rows.
        QCOMPARE(int(sent[0]["variables"].size()), 32);
        QCOMPARE(text(sent[0]["variables"]["type"]), QStringLiteral("user"));
        QVERIFY(!sent[0]["variables"].contains("image_64"));
        QVERIFY(text(sent[0]["variables"]["password"]) != user.password);
        QCOMPARE(requestCount(), 1);

        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 1, 10000);
        const ordered_json mail = mails()[0];
        QCOMPARE(text(mail["mailto"]), user.email);
        QVERIFY(text(mail["body"]).contains(user.password));
        QVERIFY(text(mail["body"]).contains(user.name));
    }

    // A taken e-mail: one "Email in use", only the log-in insert is sent, no row, no mail, and a
    // box copy is dropped with its pending mark. Online the add is refused (the dialog said why),
    // not failed; offline the form closed long before, so the message names the user. An add whose caller tells the refusal itself (an import's) shows no dialog and
    // is refused in offline mode too: the call waits for the add's first sending.
    void addWithTakenEmail_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("toldByCaller");
        QTest::newRow("online") << false << false;
        QTest::newRow("offline mode") << true << false;
        QTest::newRow("online, told by the caller") << false << true;
        QTest::newRow("offline mode, told by the caller") << true << true;
    }
    void addWithTakenEmail()
    {
        QFETCH(bool, offline);
        QFETCH(bool, toldByCaller);
        m_world->context->offline = offline;
        m_world->signIn(kCompany);
        const VLUserModel user = newUser(company(), QStringLiteral("Second Anna"), QString::fromLatin1(kAnna.email), role("Team Lead"));

        const VLWriteOutcome outcome = vlWaitFor(users()->addUser(
            user, toldByCaller ? VLEmailInUse::ToldByCaller : VLEmailInUse::Shown));
        QCOMPARE(outcome, offline && !toldByCaller ? VLWriteOutcome::Done : VLWriteOutcome::Refused);
        // Offline, the box copy leaves once the server has refused it.
        QTRY_VERIFY_WITH_TIMEOUT(!boxUser(user.uuid), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!listHolds(users()->users(), user.uuid), 10000);

        const QList<std::pair<QString, QString>> said{
            {VLAuthHasuraRepository::emailInUseTitle,
             offline ? QStringLiteral("Second Anna was not added: this email is being used by another account.")
                     : VLAuthHasuraRepository::emailInUseMessage}};
        QCOMPARE(m_world->messages->messages(), toldByCaller ? decltype(said)() : said);
        QCOMPARE(requestCount(), 1);
        QCOMPARE(int(requestsOf(QStringLiteral("mutation addUser")).size()), 1);
        QVERIFY(serverRow("user", user.uuid).is_null());
        QVERIFY(serverRow("auth", user.auth_uuid).is_null());
        QVERIFY(pendingInserts().isEmpty());
        QVERIFY(!listHolds(users()->serveUsers(), user.uuid));
        QVERIFY(mails().empty());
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

    // Online, a delete whose answer is lost landed all the same: the log-in row went, the user
    // row with it. Done, gone from the lists, and only the confirmation said. When the look-up
    // after it gets no answer either, its outcome is unknown and the user stays listed, until
    // the server tells that the user is gone: the repeat, which meets no log-in row, is Done; a
    // look-up of the record (its profile opened) leaves the user out of the list. Whichever
    // confirms the delete, the notice mail goes once, as after an answered delete.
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
        const VLUserModel user = inList(users()->serveUsers(), QString::fromLatin1(kJonas.email));
        VLTestFault dropAnswer;
        dropAnswer.dropAnswer = true;
        backend().injectFault(QStringLiteral("graphql"), 1, dropAnswer); // the log-in row
        if (!lookUpAnswered) {
            VLTestFault drop;
            drop.drop = true;
            // The look-up, and every look-up until the repeat or the opening: the follow-up of
            // the first delete must not settle it before.
            drop.operationName = QStringLiteral("getUser");
            backend().injectFault(QStringLiteral("graphql"), 1000, drop);
            m_world->messages->answerNext(true);
            QCOMPARE(vlWaitFor(users()->deleteUser(user)), VLWriteOutcome::Unknown);
            QVERIFY(listHolds(users()->users(), user.uuid));
            settle();
            QCOMPARE(mailsTo(user.email), 0);
        }

        if (lookUpAnswered || repeated) {
            m_world->messages->answerNext(true);
            QCOMPARE(vlWaitFor(users()->deleteUser(user)), VLWriteOutcome::Done);
            backend().clearFaults();
        } else {
            backend().clearFaults();
            const VLServerRecord<VLUserModel> opened = vlWaitFor(users()->readRecord(user.uuid));
            QVERIFY(!opened.record && opened.conclusive());
        }
        QVERIFY(serverRow("auth", user.auth_uuid).is_null());
        QVERIFY(serverRow("user", user.uuid).is_null());
        QVERIFY(!listHolds(users()->serveUsers(), user.uuid));
        QVERIFY(!listHolds(users()->users(), user.uuid));
        settle();
        QVERIFY(!listHolds(users()->users(), user.uuid));
        QCOMPARE(mailsTo(user.email), 1);
        QCOMPARE(text(mails()[0]["subject"]), QStringLiteral("Account deleted"));
        QCOMPARE(int(m_world->messages->entries().size()), m_world->messages->count(Said::Confirmation));
    }

    // A delete whose look-up finds the user still there did not land: it fails, the user stays
    // listed and no notice goes, also when a later look-up finds the user.
    void aFailedDeleteWhoseUserIsThereSendsNoNotice()
    {
        m_world->signIn(kCompany);
        const VLUserModel user = inList(users()->serveUsers(), QString::fromLatin1(kJonas.email));
        VLTestFault drop;
        drop.drop = true;
        backend().injectFault(QStringLiteral("graphql"), 1, drop); // the log-in row, not deleted
        m_world->messages->answerNext(true);
        QCOMPARE(vlWaitFor(users()->deleteUser(user)), VLWriteOutcome::Failed);
        QVERIFY(vlWaitFor(users()->readRecord(user.uuid)).record);
        settle();
        QVERIFY(listHolds(users()->users(), user.uuid));
        QVERIFY(!serverRow("auth", user.auth_uuid).is_null());
        QCOMPARE(mailsTo(user.email), 0);
    }

    // The server keeps no user without a role: such an add or edit is refused before anything is
    // stored or sent, saying which user needs one, online and offline alike (an offline add
    // would otherwise report Done and stay pending for good). Given a role, the same add goes.
    void userWithoutARoleIsRefusedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline mode") << true;
    }
    void userWithoutARoleIsRefusedBeforeAnythingIsSent()
    {
        QFETCH(bool, offline);
        m_world->context->offline = offline;
        m_world->signIn(kCompany);
        backend().clearLogs();
        VLUserModel user = newUser(company(), QStringLiteral("Ola Berg"), QStringLiteral("ola.berg@velmora.test"),
                                   std::nullopt);
        VLUserModel jonas = inList(users()->users(), QString::fromLatin1(kJonas.email));
        const QString storedName = jonas.name;
        jonas.role_uuid = QString();
        jonas.name = QStringLiteral("Jonas Without Role");

        QCOMPARE(vlWaitFor(users()->addUser(user)), VLWriteOutcome::Refused);
        QCOMPARE(vlWaitFor(users()->editUser(jonas)), VLWriteOutcome::Refused);
        QCOMPARE(m_world->messages->messages(),
                 (QList<std::pair<QString, QString>>{
                     {QStringLiteral("Oops"), QStringLiteral("Choose a role for Ola Berg: a user cannot be saved without one.")},
                     {QStringLiteral("Oops"),
                      QStringLiteral("Choose a role for Jonas Without Role: a user cannot be saved without one.")}}));
        QCOMPARE(requestCount(), 0);
        QVERIFY(!boxUser(user.uuid));
        QVERIFY(pendingInserts().isEmpty());
        QVERIFY(!listHolds(users()->users(), user.uuid));
        QCOMPARE(text(serverRow("user", jonas.uuid)["name"]), storedName);

        m_world->messages->clear();
        user.role_uuid = role("Trainee");
        QCOMPARE(vlWaitFor(users()->addUser(user)), VLWriteOutcome::Done);
        QTRY_VERIFY_WITH_TIMEOUT(!serverRow("user", user.uuid).is_null(), 10000);
        QCOMPARE(serverCount("auth", "email", user.email), 1);
        QVERIFY(m_world->messages->entries().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 1, 10000);
    }

    // A pending user without a role that an earlier version left in the box is not sent at a sync
    // (its log-in row would be added and taken back at every one); it stays pending.
    void pendingUserWithoutARoleIsNotSent()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany, false);
        VLUserModel user = newUser(company(), QStringLiteral("Ola Berg"), QStringLiteral("ola.berg@velmora.test"),
                                   std::nullopt);
        putInBox(user, "insert");
        vlWaitFor(users()->getData());
        vlWaitFor(users()->attUsers());
        QVERIFY(requestsOf(QStringLiteral("mutation addUser")).empty());
        QCOMPARE(serverCount("auth", "email", user.email), 0);
        QCOMPARE(pendingInserts(), QStringList{user.uuid});
    }

    // ---- Edit ----------------------------------------------------------------------------

    // The update is sent only for a later stamp, to the microsecond; it changes the log-in row
    // and the row together.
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
        VLUserHasuraRepository repository(VLHasuraRepository::hasuraConnect());
        const VLUserModel stored = inList(users()->serveUsers(), QString::fromLatin1(kJonas.email));
        VLUserModel edited = stored;
        edited.name = QStringLiteral("Jonas K. Keller");
        edited.email = QStringLiteral("jonas.k@velmora.test");
        edited.synchronized_in = stored.synchronized_in.addMicroseconds(shift);

        const std::optional<VLUserModel> updated = vlWaitFor(repository.editUser(stored, edited)).record;
        QCOMPARE(updated.has_value(), sent);
        QCOMPARE(requestCount(), sent ? 1 : 0);
        const ordered_json row = serverRow("user", stored.uuid);
        QCOMPARE(text(row["name"]), sent ? edited.name : stored.name);
        QCOMPARE(text(serverRow("auth", stored.auth_uuid)["email"]), sent ? edited.email : stored.email);
        if (sent) {
            QCOMPARE(updated->synchronized_in, edited.synchronized_in);
            QCOMPARE(text(requestsOf(QStringLiteral("mutation editUser"))[0]["query"]), asSent(VLUserHasuraRepository::editUserDocument));
        }
    }

    // The own profile goes the same way: its save whose answer is lost ends with the log-in row and
    // the user row alike. Settled by the read-back, it is done; with the read-back unanswered too
    // its outcome is unknown, and it is followed up until the server answers again. Either way the
    // signed-in copy then shows what the server holds, without a second save, and the account
    // signs in with it.
    void ownProfileWithALostAnswerSignsInAsShown_data()
    {
        QTest::addColumn<bool>("readBackAnswered");
        QTest::newRow("answer lost") << true;
        QTest::newRow("answer lost, read-back unanswered") << false;
    }
    void ownProfileWithALostAnswerSignsInAsShown()
    {
        QFETCH(bool, readBackAnswered);
        m_world->signIn(kAnna);
        VLUserModel own = *m_world->auth->authModel()->user_model;
        const QString authUuid = own.auth_uuid;
        own.email = QStringLiteral("anna.moved@velmora.test");
        own.password = QStringLiteral("VEL_5151_mora");
        VLTestFault lost;
        lost.dropAnswer = true;
        lost.operationName = QStringLiteral("editUser");
        backend().injectFault(QStringLiteral("graphql"), 1, lost);
        if (!readBackAnswered) {
            VLTestFault dropped;
            dropped.drop = true;
            dropped.operationName = QStringLiteral("getUser");
            backend().injectFault(QStringLiteral("graphql"), 100, dropped);
        }
        const auto save = [&] {
            QCoro::Task<VLWriteOutcome> saving = users()->editUser(own);
            vlWaitFor(m_world->auth->updateMyInfos(own.toJson(false)));
            return vlWaitFor(std::move(saving));
        };

        QCOMPARE(save(), readBackAnswered ? VLWriteOutcome::Done : VLWriteOutcome::Unknown);
        QCOMPARE(users()->hasPendingFollowUps(), !readBackAnswered);
        backend().clearFaults();
        QTRY_VERIFY_WITH_TIMEOUT(!users()->hasPendingFollowUps(), 10000);
        settle();
        const ordered_json login = serverRow("auth", authUuid);
        QCOMPARE(text(login["email"]), own.email);
        QCOMPARE(VLPassHash::decrypt(text(login["password"])), std::optional<QString>(own.password));
        QCOMPARE(text(serverRow("user", own.uuid)["email"]), own.email);
        const VLUserModel shown = *m_world->auth->authModel()->user_model;
        QCOMPARE(shown.email, own.email);
        QCOMPARE(text(serverRow("auth", authUuid)["email"]), shown.email);
        QCOMPARE(text(serverRow("user", own.uuid)["email"]), shown.email);
        QVERIFY(vlWaitFor(VLAuthHasuraRepository(VLHasuraRepository::hasuraConnect()).getAuth(shown.email, shown.password)));
        QVERIFY(m_world->messages->entries().isEmpty());
    }

    // A save that fails leaves the storage as it was: an edit whose user row is refused keeps the
    // old picture file, an add whose row insert is refused leaves no file.
    void aFailedSaveLeavesTheStorageAsItWas_data()
    {
        QTest::addColumn<bool>("add");
        QTest::newRow("edit") << false;
        QTest::newRow("add") << true;
    }
    void aFailedSaveLeavesTheStorageAsItWas()
    {
        QFETCH(bool, add);
        m_world->signIn(kCompany);
        const QString folder = backend().storageRoot() + QStringLiteral("/storage/") + company()
            + QStringLiteral("/images/users/profile/");
        VLUserModel user = add ? newUser(company(), QStringLiteral("Pia Picture"), QStringLiteral("pia@velmora.test"), role("Team Lead"))
                               : addOnline(QStringLiteral("Pia Picture"), QStringLiteral("pia@velmora.test"), pictureBytes());
        const QString file = folder + user.uuid + QStringLiteral(".jpg");
        const QByteArray before = fileBytes(file);
        QCOMPARE(before.isEmpty(), add);
        VLRecordPicture::pick(user, VLImagePickerResultModel{QString::fromLatin1(otherPictureBytes().toBase64()), otherPictureBytes()});
        failOperation(add ? QStringLiteral("addUser") : QStringLiteral("editUser"));

        QCOMPARE(vlWaitFor(add ? users()->addUser(user) : users()->editUser(user)), VLWriteOutcome::ServerError);
        QCOMPARE(QFile::exists(file), !add);
        QCOMPARE(fileBytes(file), before);
        if (!add)
            QCOMPARE(text(serverRow("user", user.uuid)["image"]), *user.image);

        // Saved, the new picture is the file.
        QCOMPARE(vlWaitFor(add ? users()->addUser(user) : users()->editUser(user)), VLWriteOutcome::Done);
        QVERIFY(VLUnreachableStorage::holdsPicture(text(serverRow("user", user.uuid)["image"]), otherPictureBytes()));
    }

    // An edit whose user row is refused after its picture was uploaded puts the old file back,
    // and what shows the address (a card, the profile) shows the old picture again: the refused
    // one showed while the row was on its way.
    void aFailedSaveShowsThePictureTheStorageHolds()
    {
        m_world->signIn(kCompany);
        VLUserModel user = addOnline(QStringLiteral("Pia Picture"), QStringLiteral("pia@velmora.test"), pictureBytes());
        const QString address = *user.image;
        const QColor old(20, 140, 90);
        const QColor refused(200, 40, 60);
        VLProfileImageWidget card(std::nullopt, address, 20, false);
        QTRY_VERIFY(looksLike(card.picture(), old));

        VLRecordPicture::pick(user, VLImagePickerResultModel{QString::fromLatin1(otherPictureBytes().toBase64()), otherPictureBytes()});
        holdTheRequestAfterTheNextUpload();
        QCoro::Task<VLWriteOutcome> saving = users()->editUser(user);
        QTRY_COMPARE(backend().heldCount(), 1);
        QTRY_VERIFY(looksLike(card.picture(), refused));
        QCOMPARE(backend().releaseHeld(), 1);
        QCOMPARE(vlWaitFor(std::move(saving)), VLWriteOutcome::ServerError);
        settle();

        QTRY_VERIFY(looksLike(card.picture(), old));
        QVERIFY(looksLike(vlWaitFor(VLNetworkImageCache::instance().load(address)), old));
        VLProfileImageWidget opened(std::nullopt, address, 20, false);
        QTRY_VERIFY(looksLike(opened.picture(), old));
    }

    // Two saves of one user on their way at once, each with a picture of its own (the users page
    // and the own profile save through repositories of their own): the first is refused, the
    // second lands. The storage holds the second's picture, the one its row points at.
    void twoSavesInFlightLeaveTheLandedPicture()
    {
        m_world->signIn(kCompany);
        const VLUserModel stored = addOnline(QStringLiteral("Pia Picture"), QStringLiteral("pia@velmora.test"), pictureBytes());
        const QString address = *stored.image;
        const auto editWith = [&](qint64 shift, const QByteArray &picked) {
            VLUserModel edited = stored;
            edited.synchronized_in = stored.synchronized_in.addMicroseconds(shift);
            VLRecordPicture::pick(edited, VLImagePickerResultModel{QString::fromLatin1(picked.toBase64()), picked});
            return edited;
        };
        const QColor landingColour(40, 60, 210);
        VLUserHasuraRepository page(VLHasuraRepository::hasuraConnect());
        VLUserHasuraRepository profile(VLHasuraRepository::hasuraConnect());

        holdTheRequestAfterTheNextUpload();
        QCoro::Task<VLServerRecord<VLUserModel>> refusing = page.editUser(stored, editWith(1, otherPictureBytes()));
        QTRY_COMPARE(backend().heldCount(), 1);
        const VLUserModel landing = editWith(2, pictureBytes(landingColour));
        QCoro::Task<VLServerRecord<VLUserModel>> saving = profile.editUser(stored, landing);
        // The second either waits for the first or has landed already.
        QTRY_VERIFY(VLStorageFileLock::waiting(address) == 1 || saving.isReady());
        QCOMPARE(backend().releaseHeld(), 1);
        QVERIFY(!vlWaitFor(std::move(refusing)).record);
        const VLServerRecord<VLUserModel> landed = vlWaitFor(std::move(saving));
        QVERIFY(landed.record);
        settle();

        QCOMPARE(VLUserModel::fromJson(serverRow("user", stored.uuid)).synchronized_in, landing.synchronized_in);
        QCOMPARE(text(serverRow("user", stored.uuid)["image"]), address);
        QVERIFY(looksLike(QImage(storagePath(address)), landingColour));
        QCOMPARE(VLStorageFileLock::waiting(address), 0);
    }

    // A save with a new picture is held at the server (its picture uploaded, its row on its way)
    // while a second save of the user, from an editor opened meanwhile with a new name only, is
    // made: the second is sent once the first has ended, so the server and the list keep the
    // later name, with the first's picture when the first landed and the old one when it failed.
    void twoSavesOfOneUserLandInOrder_data()
    {
        QTest::addColumn<bool>("firstFails");
        QTest::newRow("first lands") << false;
        QTest::newRow("first refused") << true;
    }
    void twoSavesOfOneUserLandInOrder()
    {
        QFETCH(bool, firstFails);
        m_world->signIn(kCompany);
        const VLUserModel stored = addOnline(QStringLiteral("Mia Picture"), QStringLiteral("mia.p@velmora.test"), pictureBytes());
        VLUserModel first = stored;
        first.name = QStringLiteral("Mia Second");
        VLRecordPicture::pick(first, VLImagePickerResultModel{QString::fromLatin1(otherPictureBytes().toBase64()), otherPictureBytes()});
        VLUserModel second = stored;
        second.name = QStringLiteral("Mia Third");

        holdTheRequestAfterTheNextUpload(firstFails ? std::optional<int>(500) : std::nullopt);
        QCoro::Task<VLWriteOutcome> firstSave = users()->editUser(first, stored);
        QTRY_COMPARE(backend().heldCount(), 1);
        QCoro::Task<VLWriteOutcome> secondSave = users()->editUser(second, stored);
        // Read while the first is held: the second has not been sent.
        QCOMPARE(vlWaitFor(users()->getServeUser(stored.uuid))->name, stored.name);
        QVERIFY(!secondSave.isReady());
        QCOMPARE(backend().releaseHeld(), 1);
        QCOMPARE(vlWaitFor(std::move(firstSave)), firstFails ? VLWriteOutcome::ServerError : VLWriteOutcome::Done);
        QCOMPARE(vlWaitFor(std::move(secondSave)), VLWriteOutcome::Done);
        settle();

        const ordered_json row = serverRow("user", stored.uuid);
        QCOMPARE(text(row["name"]), second.name);
        QVERIFY(VLUnreachableStorage::holdsPicture(text(row["image"]), firstFails ? pictureBytes() : otherPictureBytes()));
        QCOMPARE(*users()->findShown(stored.uuid), VLUserModel::fromJson(row));
        QCOMPARE(int(requestsOf(QStringLiteral("mutation editUser")).size()), 2);
    }

    // An add whose outcome was unknown, saved again from its form with a change after it landed
    // unseen, becomes an edit of what landed, in the add's own turn: a later save of the user made
    // meanwhile (from the list's editor) goes after it, and its change is the one that stays.
    void anAddThatBecomesAnEditKeepsItsTurn()
    {
        m_world->signIn(kCompany);
        VLUserModel form = newUser(company(), QStringLiteral("Ada First"), QStringLiteral("ada.turn@velmora.test"), role("Trainee"));
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.dropAnswer = true, .operationName = QStringLiteral("addUser")});
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.drop = true, .operationName = QStringLiteral("getUser")});
        QCOMPARE(vlWaitFor(users()->addUser(form)), VLWriteOutcome::Unknown);
        const VLUserModel landed = VLUserModel::fromJson(serverRow("user", form.uuid));

        form.name = QStringLiteral("Ada Second");
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.hold = true, .operationName = QStringLiteral("addUser")});
        QCoro::Task<VLWriteOutcome> again = users()->addUser(form);
        QTRY_COMPARE(backend().heldCount(), 1);
        VLUserModel later = landed;
        later.name = QStringLiteral("Ada Third");
        QCoro::Task<VLWriteOutcome> laterSave = users()->editUser(later, landed);
        QCOMPARE(backend().releaseHeld(), 1);
        QCOMPARE(vlWaitFor(std::move(again)), VLWriteOutcome::Done);
        QCOMPARE(vlWaitFor(std::move(laterSave)), VLWriteOutcome::Done);
        settle();
        QCOMPARE(text(serverRow("user", form.uuid)["name"]), later.name);
        QCOMPARE(users()->findShown(form.uuid)->name, later.name);
        QCOMPARE(mailsTo(form.email), 1);
    }

    // An add whose outcome was unknown, saved again from its form after another device gave the
    // new user another role: the add becomes an edit of what landed, started from what the first
    // try sent, so the person's change (the name) lands and the other device's role stays.
    void anAddThatBecomesAnEditKeepsWhatChangedElsewhere()
    {
        m_world->signIn(kCompany);
        VLUserModel form = newUser(company(), QStringLiteral("Ada Form"), QStringLiteral("ada.form@velmora.test"), role("Trainee"));
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.dropAnswer = true, .operationName = QStringLiteral("addUser")});
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.drop = true, .operationName = QStringLiteral("getUser")});
        QCOMPARE(vlWaitFor(users()->addUser(form)), VLWriteOutcome::Unknown);

        ordered_json elsewhere = serverRow("user", form.uuid);
        elsewhere["role_uuid"] = role("Team Lead").toStdString();
        elsewhere["synchronized_in"] = VLTimestamp::now().toString().toStdString();
        backend().loadFixture({{"user", ordered_json::array({elsewhere})}});

        form.name = QStringLiteral("Ada Changed");
        QCOMPARE(vlWaitFor(users()->addUser(form)), VLWriteOutcome::Done);
        settle();
        const VLUserModel row = VLUserModel::fromJson(serverRow("user", form.uuid));
        QCOMPARE(row.name, form.name);
        QCOMPARE(row.role_uuid, std::optional<QString>(role("Team Lead")));
        QCOMPARE(users()->findShown(form.uuid)->role_uuid, row.role_uuid);
        QCOMPARE(mailsTo(form.email), 1);
    }

    // The edit documents write the whole user: a save made while an earlier save's outcome is
    // unknown (its answer lost, its read-back unanswered) is built on a copy that may lack that
    // save. It waits for the user's look-up however long the server takes to answer, and a look-up
    // left unanswered ends it as not carried out: it is never sent on the older copy. Save 1
    // changes the IBAN and lands unseen; save 2, from the editor opened before, changes the name.
    void aSaveWaitsForTheLookUpOfAnUnknownWrite_data()
    {
        QTest::addColumn<bool>("lookUpAnswers");
        QTest::newRow("the look-ups slower than the follow-up's wait") << true;
        QTest::newRow("the look-ups unanswered") << false;
    }
    void aSaveWaitsForTheLookUpOfAnUnknownWrite()
    {
        QFETCH(bool, lookUpAnswers);
        m_world->signIn(kCompany);
        const VLUserModel stored = addOnline(QStringLiteral("Lia Lookup"), QStringLiteral("lia@velmora.test"));
        VLUserModel first = stored;
        first.bank.iban = QStringLiteral("DE02120300000000202051");
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.dropAnswer = true, .operationName = QStringLiteral("editUser")});
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.drop = true, .operationName = QStringLiteral("getUser")});
        QCOMPARE(vlWaitFor(users()->editUser(first, stored)), VLWriteOutcome::Unknown);
        QVERIFY(users()->hasPendingFollowUps());
        QCOMPARE(VLUserModel::fromJson(serverRow("user", stored.uuid)).bank.iban, first.bank.iban);

        // Every look-up from here takes longer than the follow-up waits before it asks again, or
        // goes unanswered.
        backend().injectFault(QStringLiteral("graphql"), 1000,
                              lookUpAnswers ? VLTestFault{.delayMs = 2500, .operationName = QStringLiteral("getUser")}
                                            : VLTestFault{.drop = true, .operationName = QStringLiteral("getUser")});
        backend().clearLogs();
        VLUserModel second = stored;
        second.name = QStringLiteral("Lia Third");
        const VLWriteOutcome outcome = vlWaitFor(users()->editUser(second, stored), "the second save", 20000);
        const VLUserModel row = VLUserModel::fromJson(serverRow("user", stored.uuid));
        QCOMPARE(row.bank.iban, first.bank.iban);
        if (lookUpAnswers) {
            QCOMPARE(outcome, VLWriteOutcome::Done);
            QCOMPARE(row.name, second.name);
            QVERIFY(!users()->hasPendingFollowUps());
            QCOMPARE(users()->findShown(stored.uuid)->bank.iban, first.bank.iban);
        } else {
            QCOMPARE(outcome, VLWriteOutcome::Failed);
            QCOMPARE(row.name, stored.name);
            QVERIFY(requestsOf(QStringLiteral("mutation editUser")).empty());
            QVERIFY(users()->hasPendingFollowUps());
        }
        backend().clearFaults();
        QTRY_VERIFY_WITH_TIMEOUT(!users()->hasPendingFollowUps(), 15000);
        settle();
    }

    // An edit of a uuid no list holds fails before anything is sent.
    void editOfAnUnknownUserFails()
    {
        m_world->signIn(kCompany);
        VLUserModel ghost = newUser(company(), QStringLiteral("Ghost"), QStringLiteral("ghost@velmora.test"), role("Trainee"));
        QCOMPARE(vlWaitFor(users()->editUser(ghost)), VLWriteOutcome::Failed);
        QCOMPARE(requestCount(), 0);
    }

    // ---- Delete --------------------------------------------------------------------------

    // "Delete User" names the user; Cancel and closing delete nothing; Delete removes the log-in
    // row (the row goes with it), the picture, and sends the notice.
    void deleteAsksThenRemovesEverything()
    {
        m_world->signIn(kCompany);
        const VLUserModel user = addOnline(QStringLiteral("Pia Sund"), QStringLiteral("pia.sund@velmora.test"), pictureBytes());
        QVERIFY(user.image);
        const QString picture = storagePath(*user.image);
        QVERIFY(QFile::exists(picture));

        m_world->messages->answerNext(false);
        m_world->messages->answerNext(std::nullopt);
        QCOMPARE(vlWaitFor(users()->deleteUser(user)), VLWriteOutcome::Cancelled);
        QCOMPARE(vlWaitFor(users()->deleteUser(user)), VLWriteOutcome::Cancelled);
        QCOMPARE(m_world->messages->count(Said::Confirmation), 2);
        const VLRecordingUserMessages::Entry asked = m_world->messages->entries().first();
        QCOMPARE(asked.titleKey, QStringLiteral("Delete User"));
        QCOMPARE(asked.text(), QStringLiteral("Are you sure you want to delete Pia Sund from the user list?"));
        QCOMPARE(asked.confirmKey, QStringLiteral("Delete"));
        QCOMPARE(asked.cancelKey, QStringLiteral("Cancel"));
        QCOMPARE(requestCount(), 0);

        m_world->messages->answerNext(true);
        QCOMPARE(vlWaitFor(users()->deleteUser(user)), VLWriteOutcome::Done);
        QVERIFY(serverRow("auth", user.auth_uuid).is_null());
        QVERIFY(serverRow("user", user.uuid).is_null());
        QVERIFY(!listHolds(users()->serveUsers(), user.uuid));
        QVERIFY(!listHolds(users()->users(), user.uuid));
        QCOMPARE(requestCount(), 1); // the user row and its log-in row together
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(picture), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 1, 10000);
        QCOMPARE(text(mails()[0]["mailto"]), user.email);
        QVERIFY(text(mails()[0]["body"]).contains(QStringLiteral("Pia Sund")));

        // Both rows gone already: nothing to delete (gone), and no second notice.
        VLUserHasuraRepository repository(VLHasuraRepository::hasuraConnect());
        QCOMPARE(vlWaitFor(repository.deleteUser(user)), VLServerDelete::Gone);
        QCOMPARE(int(mails().size()), 1);
    }

    // A listed user whose log-in row is gone already, deleted elsewhere (see
    // vlRunLeftoverDeleteCase): the server's list no longer holds it either.
    void deleteOfAUserWhoseLoginRowIsGone_data() { vlAddLeftoverDeleteRows(); }
    void deleteOfAUserWhoseLoginRowIsGone()
    {
        m_world->signIn(kCompany);
        const VLUserModel user = addOnline(QStringLiteral("Left Over"), QStringLiteral("left.over@velmora.test"), pictureBytes());
        vlRunLeftoverDeleteCase(accountKind(), user);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!listHolds(users()->serveUsers(), user.uuid));
    }

    // ---- Permission gates ----------------------------------------------------------------

    // Each write checks its own flag first; a refusal shows the not-allowed message and asks and
    // sends nothing.
    void writesAreGuardedByTheRole_data()
    {
        QTest::addColumn<int>("account"); // 0 Anna (all), 1 Jonas (view, edit), 2 Mia (no staff module)
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("remove");
        QTest::newRow("administrator") << 0 << true << true << true;
        QTest::newRow("team lead") << 1 << false << true << false;
        QTest::newRow("trainee") << 2 << false << false << false;
    }
    void writesAreGuardedByTheRole()
    {
        QFETCH(int, account);
        QFETCH(bool, add);
        QFETCH(bool, edit);
        QFETCH(bool, remove);
        m_world->signIn(account == 0 ? kAnna : account == 1 ? kJonas : kMia);
        QCOMPARE(users()->permissionViewUser(), account != 2);
        QCOMPARE(users()->permissionCreateUser(), add);
        QCOMPARE(users()->permissionEditUser(), edit);
        QCOMPARE(users()->permissionDeleteUser(), remove);

        const VLUserModel fresh = newUser(company(), QStringLiteral("Guarded One"), QStringLiteral("guarded@velmora.test"), role("Trainee"));
        VLUserModel mia = inList(users()->serveUsers(), QString::fromLatin1(kMia.email));
        mia.name = QStringLiteral("Mia N. Novak");
        m_world->messages->answerNext(false);
        const VLWriteOutcome added = vlWaitFor(users()->addUser(fresh));
        const VLWriteOutcome edited = vlWaitFor(users()->editUser(mia));
        const VLWriteOutcome deleted = vlWaitFor(users()->deleteUser(mia));
        QCOMPARE(added, add ? VLWriteOutcome::Done : VLWriteOutcome::Refused);
        QCOMPARE(edited, edit ? VLWriteOutcome::Done : VLWriteOutcome::Refused);
        QCOMPARE(deleted, remove ? VLWriteOutcome::Cancelled : VLWriteOutcome::Refused);
        QCOMPARE(m_world->messages->count(Said::NotPermission), int(!add) + int(!edit) + int(!remove));
        QCOMPARE(m_world->messages->count(Said::Confirmation), remove ? 1 : 0);
        QCOMPARE(serverRow("user", fresh.uuid).is_null(), !add);
        QCOMPARE(text(serverRow("user", mia.uuid)["name"]) == mia.name, edit);
        if (add)
            QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 1, 10000);
    }

    // ---- Own profile ---------------------------------------------------------------------

    // Saving the signed-in user's own record is one write; the sign-in state then takes the
    // stored row, with the new picture address. The profile can be saved before the users list
    // has loaded (the page frame offers it at once): the edit loads the list first.
    void ownProfileIsSavedOnce_data()
    {
        QTest::addColumn<bool>("listLoaded");
        QTest::newRow("list loaded") << true;
        QTest::newRow("before the list loaded") << false;
    }
    void ownProfileIsSavedOnce()
    {
        QFETCH(bool, listLoaded);
        m_world->signIn(kAnna, listLoaded);
        QCOMPARE(users()->initialised(), listLoaded);
        // What the profile dialog edits: the signed-in copy.
        VLUserModel own = *m_world->auth->authModel()->user_model;
        own.name = QStringLiteral("Anna B. Berger");
        own.imageBytes = pictureBytes();

        // The form starts the save and closes; the frame hands the record to the sign-in state.
        QCoro::Task<VLWriteOutcome> saving = users()->editUser(own);
        vlWaitFor(m_world->auth->updateMyInfos(own.toJson(false)));
        QCOMPARE(vlWaitFor(std::move(saving)), VLWriteOutcome::Done);

        QCOMPARE(int(requestsOf(QStringLiteral("mutation editUser")).size()), 1);
        QCOMPARE(int(requestsOf(QStringLiteral("query getAllUsers")).size()), listLoaded ? 0 : 1);
        QCOMPARE(text(serverRow("user", own.uuid)["name"]), own.name);
        QCOMPARE(inList(users()->serveUsers(), own.email).name, own.name);
        QVERIFY(m_world->messages->entries().isEmpty());
        const VLUserModel signedIn = *m_world->auth->authModel()->user_model;
        QCOMPARE(signedIn.name, own.name);
        QVERIFY(signedIn.image);
        QCOMPARE(signedIn.image, std::optional<QString>(text(serverRow("user", own.uuid)["image"])));
        QCOMPARE(VLAuthLocalDBRepository().getAuth()->user_model->name, own.name);

        // Nothing newer stored (a refused or skipped save): the signed-in copy stays.
        VLUserModel unsaved = signedIn;
        unsaved.name = QStringLiteral("Never Stored");
        vlWaitFor(m_world->auth->updateMyInfos(unsaved.toJson(false)));
        QCOMPARE(m_world->auth->authModel()->user_model->name, own.name);
        QCOMPARE(int(requestsOf(QStringLiteral("mutation editUser")).size()), 1);
    }

    // ---- Offline mode and sync -----------------------------------------------------------

    // Offline: a write is done once it is in the box; what the server missed reaches it at the
    // next sync: the insert (with its log-in row and one mail) and the delete (not copied back).
    void offlineWritesReachTheServerAtTheNextSync()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        QCOMPARE(users()->localUsers().size(), std::size_t(3));
        QCOMPARE(users()->users().size(), std::size_t(3));

        // Add while the server fails.
        VLTestFault fault;
        fault.status = 500;
        backend().injectFault(QStringLiteral("graphql"), 1, fault);
        QSignalSpy reloaded(users(), &VLListControllerBase::localListChanged);
        const VLUserModel user = newUser(company(), QStringLiteral("Offline Olga"), QStringLiteral("olga@velmora.test"), role("Trainee"));
        QCOMPARE(vlWaitFor(users()->addUser(user)), VLWriteOutcome::Done);
        QVERIFY(boxUser(user.uuid));
        QVERIFY(listHolds(users()->users(), user.uuid));
        // The failed insert leaves the list as the box write made it.
        QTRY_VERIFY_WITH_TIMEOUT(!users()->isWriting(), 10000);
        QCOMPARE(reloaded.count(), 1);
        QCOMPARE(pendingInserts(), QStringList{user.uuid});
        QVERIFY(serverRow("user", user.uuid).is_null());

        // Delete another user while the server fails.
        const VLUserModel mia = inList(users()->users(), QString::fromLatin1(kMia.email));
        backend().injectFault(QStringLiteral("graphql"), 1, fault);
        m_world->messages->answerNext(true);
        QCOMPARE(vlWaitFor(users()->deleteUser(mia)), VLWriteOutcome::Done);
        QVERIFY(!boxUser(mia.uuid));
        QCOMPARE(pendingDeletes(), QStringList{mia.uuid});
        QVERIFY(!serverRow("user", mia.uuid).is_null());
        backend().clearLogs();

        // The next write that lands runs the sync that carries both.
        VLUserModel jonas = inList(users()->users(), QString::fromLatin1(kJonas.email));
        jonas.name = QStringLiteral("Jonas Offline");
        QCOMPARE(vlWaitFor(users()->editUser(jonas)), VLWriteOutcome::Done);
        settle();
        QCOMPARE(text(serverRow("user", jonas.uuid)["name"]), jonas.name);
        QVERIFY(!serverRow("user", user.uuid).is_null());
        QCOMPARE(serverCount("auth", "email", user.email), 1);
        QVERIFY(serverRow("user", mia.uuid).is_null());
        QVERIFY(pendingInserts().isEmpty());
        QVERIFY(pendingDeletes().isEmpty());
        QVERIFY(!boxUser(mia.uuid));
        QVERIFY(boxUser(user.uuid));
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 2, 10000); // one welcome, one notice

        // An offline edit lands at once while the server answers.
        VLUserModel edited = *boxUser(user.uuid);
        edited.name = QStringLiteral("Offline Olga Edited");
        QSignalSpy serverChanged(users(), &VLListControllerBase::serverListChanged);
        QCOMPARE(vlWaitFor(users()->editUser(edited)), VLWriteOutcome::Done);
        QCOMPARE(boxUser(user.uuid)->name, edited.name);
        QTRY_VERIFY_WITH_TIMEOUT(serverChanged.count() > 0, 10000);
        QCOMPARE(text(serverRow("user", user.uuid)["name"]), edited.name);
    }

    // The merge by uuid and stamp, to the microsecond, with the device's picture kept while the
    // server's picture stamp is the same.
    void syncByStamp_data()
    {
        QTest::addColumn<qint64>("boxShift"); // the box copy's stamp against the server's, in µs
        QTest::addColumn<bool>("samePicture");
        QTest::addColumn<bool>("serverUpdated");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<bool>("pictureKept");
        QTest::newRow("server later by 1 µs") << qint64(-1) << true << false << "Jonas Keller" << true;
        QTest::newRow("server later, new picture") << qint64(-1) << false << false << "Jonas Keller" << false;
        QTest::newRow("box later by 1 µs") << qint64(1) << true << true << "Box Jonas" << true;
        QTest::newRow("equal stamps") << qint64(0) << true << false << "Jonas Keller" << true;
    }
    void syncByStamp()
    {
        QFETCH(qint64, boxShift);
        QFETCH(bool, samePicture);
        QFETCH(bool, serverUpdated);
        QFETCH(QString, boxName);
        QFETCH(bool, pictureKept);
        m_world->signIn(kCompany);
        VLUserModel box = inList(users()->serveUsers(), QString::fromLatin1(kJonas.email));
        if (!samePicture) {
            // Another device gives Jonas a new picture through the editor.
            VLNewUserController editor(m_world->auth, m_world->roles);
            editor.setImagePicker(std::make_unique<PickedPicture>());
            editor.initNewRole(QString::fromStdString(box.toJson(true).dump()));
            QVERIFY(vlWaitFor(editor.pickImage()));
            QCOMPARE(vlWaitFor(users()->editUser(editor.newUser())), VLWriteOutcome::Done);
            settle();
            backend().clearLogs();
        }
        m_world->context->offline = true;
        const VLUserModel server = inList(users()->serveUsers(), QString::fromLatin1(kJonas.email));
        box.name = QStringLiteral("Box Jonas");
        box.image_64 = QStringLiteral("ZGV2aWNl");
        box.synchronized_in = server.synchronized_in.addMicroseconds(boxShift);
        putInBox(box);

        vlWaitFor(users()->attUsers());
        QCOMPARE(int(requestsOf(QStringLiteral("mutation editUser")).size()), serverUpdated ? 1 : 0);
        QCOMPARE(text(serverRow("user", server.uuid)["name"]), serverUpdated ? QStringLiteral("Box Jonas") : server.name);
        QCOMPARE(boxUser(server.uuid)->name, boxName);
        QCOMPARE(boxUser(server.uuid)->image_64.has_value(), pictureKept);
        QCOMPARE(inList(users()->users(), server.email).name, boxName);
        QCOMPARE(int(requestsOf(QStringLiteral("mutation addUser")).size()), 0);
    }

    // ---- Offline writes and what follows them ------------------------------------------

    // An add that landed though its answer was lost (and the log-in row could not be taken back
    // nor the user read back then) waits in the box; the next write that lands runs the sync,
    // which finds the user on the server: confirmed with one log-in row and one welcome mail.
    void aLostInsertAnswerIsConfirmedByTheNextWrite()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        VLTestFault dropAnswer;
        dropAnswer.dropAnswer = true;
        dropAnswer.operationName = QStringLiteral("addUser");
        backend().injectFault(QStringLiteral("graphql"), 1, dropAnswer);
        // The add's read-back: an account's write reads itself back, and the list asks no second time.
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.status = 500, .operationName = QStringLiteral("getUser")});
        const VLUserModel lost = addOffline(QStringLiteral("Lost Answer"), QStringLiteral("lost@velmora.test"));
        settle();
        QCOMPARE(pendingInserts(), QStringList{lost.uuid});
        QCOMPARE(serverCount("user", "uuid", lost.uuid), 1);
        QCOMPARE(mailsTo(lost.email), 0);

        const VLUserModel next = addOffline(QStringLiteral("Next Write"), QStringLiteral("next@velmora.test"));
        settle();
        QVERIFY(pendingInserts().isEmpty());
        QVERIFY(boxUser(lost.uuid));
        QVERIFY(listHolds(users()->users(), lost.uuid));
        QCOMPARE(serverCount("auth", "email", lost.email), 1);
        QCOMPARE(serverCount("user", "uuid", next.uuid), 1);
        QCOMPARE(int(requestsOf(QStringLiteral("mutation addUser")).size()), 2);
        QCOMPARE(mailsTo(lost.email), 1);
        QCOMPARE(mailsTo(next.email), 1);
        QVERIFY(m_world->messages->entries().isEmpty()); // no "Email in use"
    }

    // A delete the sync carries for the device, whose answer is lost, is confirmed by its look-up:
    // the mark goes and the notice mail goes once.
    void aSyncDeleteWithALostAnswerSendsTheNotice()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        settle();
        const VLUserModel mia = inList(users()->users(), QString::fromLatin1(kMia.email));
        // The device's own push.
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{.status = 500, .operationName = QStringLiteral("deleteUser")});
        m_world->messages->answerNext(true);
        QCOMPARE(vlWaitFor(users()->deleteUser(mia)), VLWriteOutcome::Done);
        settle();
        QCOMPARE(pendingDeletes(), QStringList{mia.uuid});
        QVERIFY(!serverRow("user", mia.uuid).is_null());

        VLTestFault dropAnswer;
        dropAnswer.dropAnswer = true;
        dropAnswer.operationName = QStringLiteral("deleteUser");
        backend().injectFault(QStringLiteral("graphql"), 1, dropAnswer); // the sync's delete
        vlWaitFor(users()->attUsers());
        settle();
        QVERIFY(serverRow("user", mia.uuid).is_null());
        QVERIFY(pendingDeletes().isEmpty());
        QVERIFY(!listHolds(users()->users(), mia.uuid));
        QCOMPARE(int(requestsOf(QStringLiteral("mutation deleteUser")).size()), 2);
        QCOMPARE(mailsTo(mia.email), 1);
    }

    // Writes that land while a sync runs ask for one more sync, however many they are; the
    // sync's own writes ask for none. A user without a password is never sent, so each sync
    // reads it once (before the insert; nothing was sent that could have landed, so nothing after
    // it): the reads count the syncs.
    void threeWritesDuringASyncGiveOneMoreSync()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany, false);
        // Left in the box by an earlier run; the list's load reads it.
        VLUserModel unsendable = newUser(company(), QStringLiteral("No Password"), QStringLiteral("nopass@velmora.test"), role("Trainee"));
        unsendable.password.clear();
        putInBox(unsendable, "insert");
        vlWaitFor(users()->getData());
        // The faults below count requests from here: the load's own sync must be over.
        settle();
        backend().clearLogs();
        VLTestFault held;
        held.hold = true;
        backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{}); // the first add
        backend().injectFault(QStringLiteral("graphql"), 1, held);         // the sync it starts
        QSignalSpy syncsEnded(users(), &VLListControllerBase::syncFinished);
        addOffline(QStringLiteral("First"), QStringLiteral("first@velmora.test"));
        // The sync's first read waits at the backend until the other writes have landed.
        QTRY_COMPARE_WITH_TIMEOUT(backend().heldCount(), 1, kVLWaitTimeoutMs);
        QVERIFY(users()->isSyncing());

        for (const char *name : {"second", "third", "fourth"})
            addOffline(QString::fromLatin1(name), QString::fromLatin1(name) + QStringLiteral("@velmora.test"));
        // A welcome mail goes once its add has landed and asked for its refresh.
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 4, kVLWaitTimeoutMs);
        // Each refresh a write started reads the box before it asks for its sync: the held sync is
        // the one task left once all three have asked.
        QTRY_COMPARE_WITH_TIMEOUT(vlDetachedRunning(), 1, kVLWaitTimeoutMs);
        QVERIFY2(syncsEnded.isEmpty() && users()->isSyncing(), "the first sync ended before the writes landed");
        QCOMPARE(backend().releaseHeld(), 1);
        settle();

        QCOMPARE(readsOf(unsendable.uuid), 2);
        QCOMPARE(pendingInserts(), QStringList{unsendable.uuid});
        QCOMPARE(int(requestsOf(QStringLiteral("mutation addUser")).size()), 4);
    }

    // In offline mode the box answers for a record: with the server silent, an editor opens from
    // the box after no longer than a look-up's first wait, not at the request's time-out; the
    // look-up still settles what it finds once the server answers.
    void anOfflineEditorDoesNotWaitForASilentServer()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        settle();
        const VLUserModel listed = inList(users()->users(), QString::fromLatin1(kAnna.email));
        backend().injectFault(QStringLiteral("graphql"), 100, VLTestFault{.hold = true, .operationName = QStringLiteral("getUser")});
        // Well inside the request's time-out of 15 s.
        const std::optional<VLUserModel> opened = vlWaitFor(users()->getUser(listed.uuid), "the editor's record", 5000);
        QVERIFY(opened);
        QCOMPARE(*opened, *boxUser(listed.uuid));
        QCOMPARE(backend().heldCount(), 1);
        backend().clearFaults();
        backend().releaseHeld();
        settle();
    }

    // "Delete Photo" in the editor, offline: the picture stays deleted in the box and on the
    // server, also after the sync that the next write runs.
    void anOfflineDeletePhotoStaysDeleted()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        const VLUserModel added = addOffline(QStringLiteral("Pia Picture"), QStringLiteral("pia@velmora.test"), pictureBytes());
        settle();
        QVERIFY(!text(serverRow("user", added.uuid)["image"]).isEmpty());
        QVERIFY(boxUser(added.uuid)->image_64);

        VLNewUserController editor(m_world->auth, m_world->roles);
        editor.initNewRole(QString::fromStdString(vlWaitFor(users()->getUser(added.uuid))->toJson(true).dump()));
        editor.deleteImage();
        QCOMPARE(vlWaitFor(users()->editUser(editor.newUser())), VLWriteOutcome::Done);
        settle();
        QVERIFY(!boxUser(added.uuid)->image_64);
        QVERIFY(text(serverRow("user", added.uuid)["image"]).isEmpty());

        addOffline(QStringLiteral("Next Write"), QStringLiteral("next@velmora.test"));
        settle();
        QVERIFY(!boxUser(added.uuid)->image_64);
        QVERIFY(!boxUser(added.uuid)->image);
        QVERIFY(!users()->findShown(added.uuid)->image_64);
        QVERIFY(text(serverRow("user", added.uuid)["image"]).isEmpty());
    }

    // A picture picked in offline mode while the storage cannot be used is not lost: the box
    // keeps it across a restart, and once the storage is back the next sync uploads it and
    // stores its address on the server row and in the box. Also when the restart's first load
    // fails and the user is edited again: from a copy read before the sync that uploads it, or
    // while the list still cannot load.
    void aPicturePickedWhileTheStorageIsDownSurvivesARestart_data()
    {
        QTest::addColumn<bool>("added");
        QTest::addColumn<int>("failedLoads"); // after the restart; then the user is edited again
        QTest::newRow("new user") << true << 0;
        QTest::newRow("existing user") << false << 0;
        QTest::newRow("existing user, edited again after a failed load") << false << 1;
        QTest::newRow("existing user, edited again while the list cannot load") << false << 2;
    }
    void aPicturePickedWhileTheStorageIsDownSurvivesARestart()
    {
        QFETCH(bool, added);
        QFETCH(int, failedLoads);
        const bool editedAgain = failedLoads > 0;
        m_world->context->offline = true;
        {
            const VLUnreachableStorage down;
            m_world->signIn(kCompany);
        }
        const VLImagePickerResultModel picked{QString::fromLatin1(pictureBytes().toBase64()), pictureBytes()};
        VLUserModel user = added
            ? newUser(company(), QStringLiteral("Pia Picture"), QStringLiteral("pia@velmora.test"), role("Team Lead"))
            : inList(users()->users(), QString::fromLatin1(kJonas.email));
        VLRecordPicture::pick(user, picked);
        QCOMPARE(vlWaitFor(added ? users()->addUser(user) : users()->editUser(user)), VLWriteOutcome::Done);
        settle();
        QCOMPARE(boxUser(user.uuid)->image_64, std::optional<QString>(picked.image64));

        std::unique_ptr<VLUsersController> restarted = m_world->makeUsers();
        if (editedAgain) {
            VLTestFault fault;
            fault.status = 500;
            backend().injectFault(QStringLiteral("graphql"), failedLoads, fault);
        }
        vlWaitFor(restarted->getData());
        if (editedAgain) {
            QVERIFY(!restarted->serverLoaded());
            VLUserModel renamed = *boxUser(user.uuid);
            renamed.name = QStringLiteral("Jonas Renamed");
            QCOMPARE(vlWaitFor(restarted->editUser(renamed)), VLWriteOutcome::Done);
        }
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0 && !restarted->isSyncing(), 10000);
        if (failedLoads > 1) {
            // The edit's own refresh could not load the list either: the next start sends it.
            QCOMPARE(text(serverRow("user", user.uuid)["name"]), QStringLiteral("Jonas Keller"));
            restarted = m_world->makeUsers();
            vlWaitFor(restarted->getData());
            QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0 && !restarted->isSyncing(), 10000);
        }
        if (editedAgain)
            QCOMPARE(text(serverRow("user", user.uuid)["name"]), QStringLiteral("Jonas Renamed"));

        const QString address = text(serverRow("user", user.uuid)["image"]);
        QVERIFY(VLUnreachableStorage::holdsPicture(address, picked.bytes));
        const std::optional<VLUserModel> box = boxUser(user.uuid);
        QCOMPARE(box->image, std::optional<QString>(address));
        QCOMPARE(box->image_64, std::optional<QString>(picked.image64));
        QCOMPARE(restarted->findShown(user.uuid)->image_64, std::optional<QString>(picked.image64));
    }

    // A user deleted on the server and still in the box (not created here) leaves the box: no
    // new log-in row, no mail. One created here and not confirmed is inserted, once, however
    // many refreshes run.
    void localOnlyUsersByPendingMark()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        const VLUserModel deletedThere = newUser(company(), QStringLiteral("Deleted There"), QStringLiteral("gone@velmora.test"), role("Trainee"));
        VLUserModel createdHere = newUser(company(), QStringLiteral("Created Here"), QStringLiteral("new@velmora.test"), role("Trainee"));
        createdHere.synchronized_in = createdHere.created_in.addSecs(5);
        putInBox(deletedThere);
        putInBox(createdHere, "insert");

        QCoro::Task<> first = users()->attUsers();
        QCoro::Task<> second = users()->attUsers();
        vlWaitFor(std::move(first));
        vlWaitFor(std::move(second));
        QTRY_VERIFY_WITH_TIMEOUT(!users()->isSyncing(), 10000);

        QVERIFY(!boxUser(deletedThere.uuid));
        QVERIFY(!listHolds(users()->users(), deletedThere.uuid));
        QCOMPARE(serverCount("auth", "email", deletedThere.email), 0);
        QCOMPARE(int(requestsOf(QStringLiteral("mutation addUser")).size()), 1);
        QCOMPARE(serverCount("user", "email", createdHere.email), 1);
        QVERIFY(pendingInserts().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(int(mails().size()), 1, 10000);
        QCOMPARE(text(mails()[0]["mailto"]), createdHere.email);
    }

    // A failed load is not an empty server: nothing of the box is dropped or sent, and the next
    // refresh loads and merges.
    void failedLoadKeepsTheBox()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        QCOMPARE(users()->localUsers().size(), std::size_t(3));

        // A new list over the same box (a restart) whose load fails.
        std::unique_ptr<VLUsersController> restarted = m_world->makeUsers();
        VLTestFault fault;
        fault.status = 500;
        backend().injectFault(QStringLiteral("graphql"), 1, fault);
        vlWaitFor(restarted->getData());
        QVERIFY(!restarted->serverLoaded());
        QCOMPARE(restarted->users().size(), std::size_t(3));
        QCOMPARE(VLUserLocalDBRepository().readAll().records.size(), std::size_t(3));
        QCOMPARE(requestCount(), 1);

        vlWaitFor(restarted->attUsers());
        QVERIFY(restarted->serverLoaded());
        QCOMPARE(restarted->users().size(), std::size_t(3));
        QCOMPARE(requestCount(), 2); // the load; the merge found nothing to send
    }

    // Offline, an editor gets the newer of the box and the server copy.
    void getUserGivesTheNewerCopyOffline()
    {
        m_world->context->offline = true;
        m_world->signIn(kCompany);
        const VLUserModel server = inList(users()->serveUsers(), QString::fromLatin1(kJonas.email));
        VLUserModel box = server;
        box.name = QStringLiteral("Newer In The Box");
        box.synchronized_in = server.synchronized_in.addMicroseconds(1);
        putInBox(box);
        QCOMPARE(vlWaitFor(users()->getUser(server.uuid))->name, box.name);
        box.synchronized_in = server.synchronized_in.addMicroseconds(-1);
        putInBox(box);
        QCOMPARE(vlWaitFor(users()->getUser(server.uuid))->name, server.name);
        QVERIFY(!vlWaitFor(users()->getUser(QStringLiteral("user_missing"))));
    }
};

int runUsersServerTests(int argc, char **argv)
{
    TestUsersServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "users_server_test.moc"
