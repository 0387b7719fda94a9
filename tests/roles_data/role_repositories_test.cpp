// The role repositories: the five documents as the backend receives and validates them, the
// edit guard, unknown uuids and rows that do not decode; the box "roles" with its marks.
#include "roles_test_support.h"

#include "repositories/api/hasura/role/vl_role_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/local_db/roles/vl_role_local_db_repository.h"
#include "platform/vl_box_store.h"
#include "support/vl_temp_dir.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QtTest>

using nlohmann::ordered_json;
using namespace rolestest;

namespace {

// The documents exactly as the server expects them.
const char *const kGetRole =
    "    query getRole($uuid:String!) {\n      role(where: {uuid: {_eq: $uuid}}) {\n        company_uuid\n        created_in\n        name\n        permission_map\n        synchronized_in\n        uuid\n      }\n    }\n";
// The spacing and the final newline count: documents() compares this text character for character
// with what was sent, so even a reindent here has to match the repository's own document. The
// filter is on company_uuid, which is what keeps another company's roles out of the list in
// listOutcomes().
const char *const kGetAllRoles =
    "    query getAllRoles($company_uuid:String!) {\n      role(where: {company_uuid: {_eq: $company_uuid}}) {\n        company_uuid\n        created_in\n        name\n        permission_map\n        synchronized_in\n        uuid\n      }\n    }\n";
const char *const kAddRole =
    "    mutation addRole(\n      $uuid: String!, \n      $company_uuid: String!, \n      $created_in: String!, \n      $name: String!, \n      $permission_map: String!, \n      $synchronized_in: String!\n      ) {\n      insert_role(\n        objects: \n        {\n          company_uuid: $company_uuid, \n          created_in: $created_in, \n          name: $name, \n          permission_map: $permission_map, \n          synchronized_in: $synchronized_in, \n          uuid: $uuid\n        }) {\n        returning {\n          company_uuid\n          created_in\n          name\n          permission_map\n          synchronized_in\n          uuid\n        }\n      }\n    }\n";
// The uuid appears twice, in the _set block and in the where clause, both from the same variable.
// An edit therefore finds its row by the uuid and writes the same uuid back; it cannot move a role
// to another key.
const char *const kEditRole =
    "    mutation editRole(\n      $uuid: String!, \n      $company_uuid: String!, \n      $created_in: String!, \n      $name: String!, \n      $permission_map: String!, \n      $synchronized_in: String!\n      ) {\n      update_role(\n        _set: {\n          company_uuid: $company_uuid, \n          created_in: $created_in, \n          name: $name, \n          permission_map: $permission_map, \n          synchronized_in: $synchronized_in, \n          uuid: $uuid\n        }, \n        where: {\n          uuid: {\n            _eq: $uuid\n            }\n          }\n        ) {\n        returning {\n          company_uuid\n          created_in\n          name\n          permission_map\n          synchronized_in\n          uuid\n        }\n      }\n    }\n";
// No rows come back from a delete, just the number affected. A uuid the server does not hold is no
// GraphQL error but a count of zero, which unknownUuid() expects to be told as Gone and not as
// Deleted.
const char *const kDeleteRole =
    "    mutation deleteRole($uuid: String!) {\n      delete_role(where: {uuid: {_eq: $uuid}}) {\n        affected_rows\n      }\n    }\n";

// The backend is one shared instance, so rows, faults and logs outlive a test unless init() resets
// them.
VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

// Returned by value, so a test may call it inline, as in
// vlWaitFor(repository().getAllRoles(company)). The temporary lives until the end of that full
// expression, which is after the wait has returned.
VLRoleHasuraRepository repository()
{
    return VLRoleHasuraRepository(VLHasuraRepository::hasuraConnect());
}

// A role with every module, a few flags granted and a stamp to the microsecond.
VLRoleModel fullRole(const QString &uuid, const QString &name, const VLTimestamp &at)
{
    VLRoleModel r = role(uuid, name, at);
    // The two stamps differ by 59.999993 seconds (60 s less 7 us), so swapped stamp fields or a
    // cut to milliseconds would show up as a failed comparison.
    r.created_in = at.addSecs(-60).addMicroseconds(7);
    // The modules have to be filled before the next line reaches through staff. Calling this later
    // could also bring back the hrm module, which is emptied on purpose so that the round trips
    // cover an absent module beside the filled ones.
    r.setNewRoleModules();
    r.staff->group<"user">().setFlag<"view">(true);
    r.hrm.reset();
    return r;
}

// The text the connection sends: the document from its operation keyword on.
QString sentForm(const char *document)
{
    const QString text = QString::fromLatin1(document);
    // In the documents above the keyword follows four blanks, so the index is 4 and mid(4) drops
    // just that indentation. Line breaks, inner blanks and the trailing newline stay and are
    // compared.
    const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("query|mutation")));
    return text.mid(at);
}

} // namespace

// Checks the role repositories on their own, without a controller: first the Hasura one against
// the local test backend, then the box one against a real store in a temporary directory. Qt Test
// runs initTestCase() once to start the backend and open the store, and init() before each test
// and each data row to empty both. Tests named with a _data twin take their rows from it through
// QFETCH. The server tests check both the result handed back and what the backend logged or now
// holds, so a right answer reached by extra requests fails too.
class TestRoleRepositories : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here ends the run before any test function starts, with the backend's own
        // error text as the message.
        QVERIFY2(backend().ensureStarted(), qPrintable(backend().errorString()));
        backend().install();
        QVERIFY(m_dir.isValid());
        VLBoxStore::instance().init(m_dir.filePath(QStringLiteral("boxes")));
    }

    // Closed while m_dir still exists, since the store's files lie inside it. It also leaves the
    // shared store free for another suite in the same process to open in a directory of its own.
    void cleanupTestCase() { VLBoxStore::instance().close(); }

    void init()
    {
        backend().install();
        backend().reset();
        // The store stays open from one test to the next, so without this the records and marks of
        // the previous row would still be there; boxRoundTrip() starts by expecting an empty box.
        clearBoxes();
    }

    // ---- Server ----------------------------------------------------------------------------

    void documents_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("document");
        // The element type comes from the first entry alone, so that one has to keep its std::pair
        // spelled out; the braced ones after it are converted to it.
        for (const auto &[name, document] : {std::pair{"getRole", kGetRole}, {"getAllRoles", kGetAllRoles},
                                             {"addRole", kAddRole}, {"editRole", kEditRole},
                                             {"deleteRole", kDeleteRole}})
            QTest::newRow(name) << QString::fromLatin1(name) << sentForm(document);
    }

    // Each operation sends its document with its values as variables only, the backend accepts it
    // (it rejects documents its schema does not hold), and the answer is read back to the
    // microsecond.
    void documents()
    {
        QFETCH(QString, operation);
        QFETCH(QString, document);
        const VLRoleModel a = fullRole(QStringLiteral("role_a"), QStringLiteral("Accountant"), stamp(0, 123456));
        putOnServer({a});
        // Cleared after the server is filled, so that the count of exactly one request at the end
        // covers the repository call and nothing from the set-up.
        backend().clearLogs();
        VLRoleHasuraRepository repo = repository();

        // Each branch runs one operation, checks its result and notes the variables it should have
        // sent; the request itself is checked once for all of them below.
        ordered_json variables;
        if (operation == QStringLiteral("getRole")) {
            QCOMPARE(vlWaitFor(repo.getRole(a.uuid)).record, std::optional<VLRoleModel>(a));
            variables = {{"uuid", "role_a"}};
        } else if (operation == QStringLiteral("getAllRoles")) {
            const auto list = vlWaitFor(repo.getAllRoles(kCompany));
            QVERIFY(list.has_value());
            QCOMPARE(list->records, std::vector<VLRoleModel>{a});
            QVERIFY(list->undecoded.isEmpty());
            variables = {{"company_uuid", kCompany.toStdString()}};
        } else if (operation == QStringLiteral("addRole")) {
            // The quotes and braces would break or change the document if the name were pasted
            // into its text. As a variable it leaves the document identical to the expected one.
            const VLRoleModel b = fullRole(QStringLiteral("role_b"), QStringLiteral("Buyer \"quoted\" {x}"), stamp(5, 1));
            QCOMPARE(vlWaitFor(repo.addRole(b)).record, std::optional<VLRoleModel>(b));
            QCOMPARE(serverRole(b.uuid), std::optional<VLRoleModel>(b));
            // The record's JSON form has the same six members as the mutation's variables, so a
            // field added to the model has to be added to the add and edit documents as well.
            variables = b.toJson();
        } else if (operation == QStringLiteral("editRole")) {
            VLRoleModel edited = a;
            edited.name = QStringLiteral("Auditor");
            // The smallest step that passes the edit guard; with an equal stamp no request would
            // go out and the result would be empty.
            edited.synchronized_in = a.synchronized_in.addMicroseconds(1);
            QCOMPARE(vlWaitFor(repo.editRole(a, edited)).record, std::optional<VLRoleModel>(edited));
            QCOMPARE(serverRole(a.uuid), std::optional<VLRoleModel>(edited));
            variables = edited.toJson();
        } else {
            QCOMPARE(vlWaitFor(repo.deleteRole(a)), VLServerDelete::Deleted);
            QCOMPARE(serverUuids(), QStringList{});
            variables = {{"uuid", "role_a"}};
        }

        const ordered_json requests = backend().graphqlRequests();
        // One request per operation: a look-up before a write or a read after it inside the
        // repository would fail here.
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(QString::fromStdString(requests[0]["query"].get<std::string>()), document);
        // An ordered_json object compares its members in order, so the variables must match in
        // sequence as well as in name and value.
        QCOMPARE(requests[0]["variables"], variables);
    }

    // An update goes out only when the edited stamp is strictly later than the stored one.
    void editGuard_data()
    {
        QTest::addColumn<qint64>("editedMinusStored"); // microseconds
        QTest::addColumn<bool>("sent");
        // 24 x 3600 x 1,000,000 us. The other rows sit right at the boundary, at -1, 0 and +1, to
        // catch a comparison that lets equal stamps through or rounds to milliseconds.
        QTest::newRow("a day earlier") << qint64(-86400000000) << false;
        QTest::newRow("1 us earlier") << qint64(-1) << false;
        QTest::newRow("equal") << qint64(0) << false;
        QTest::newRow("1 us later") << qint64(1) << true;
    }

    void editGuard()
    {
        QFETCH(qint64, editedMinusStored);
        QFETCH(bool, sent);
        const VLRoleModel stored = role(QStringLiteral("role_a"), QStringLiteral("Accountant"), stamp(0));
        putOnServer({stored});
        backend().clearLogs();
        VLRoleModel edited = stored;
        edited.name = QStringLiteral("Renamed");
        // The name differs in every row, so the stamp alone decides. For the row "equal" the
        // edited stamp is the stored one plus 0: no request, an empty result, and the server still
        // says Accountant.
        edited.synchronized_in = stored.synchronized_in.addMicroseconds(editedMinusStored);

        const std::optional<VLRoleModel> result = vlWaitFor(repository().editRole(stored, edited)).record;

        QCOMPARE(result.has_value(), sent);
        QCOMPARE(operations(), sent ? QStringList{QStringLiteral("editRole role_a")} : QStringList{});
        QCOMPARE(serverRole(stored.uuid)->name, sent ? QStringLiteral("Renamed") : QStringLiteral("Accountant"));
    }

    void unknownUuid()
    {
        putOnServer({role(QStringLiteral("role_a"), QStringLiteral("Accountant"), stamp(0))});
        VLRoleHasuraRepository repo = repository();
        const VLRoleModel ghost = role(QStringLiteral("role_ghost"), QStringLiteral("Ghost"), stamp(0));
        VLRoleModel edited = ghost;
        // One second later than the ghost's stamp, so the guard lets the edit go. With equal
        // stamps it would never reach the server, and the empty result would prove nothing about a
        // missing row.
        edited.synchronized_in = stamp(1);

        const VLServerRecord<VLRoleModel> missing = vlWaitFor(repo.getRole(ghost.uuid));
        QCOMPARE(missing.record, std::nullopt);
        // An empty record has two meanings: the server has no such row, or it could not be asked.
        // Being conclusive marks the first.
        QVERIFY(missing.conclusive());
        const VLServerRecord<VLRoleModel> noRow = vlWaitFor(repo.editRole(ghost, edited));
        QCOMPARE(noRow.record, std::nullopt);
        QVERIFY(noRow.conclusive());
        QCOMPARE(vlWaitFor(repo.deleteRole(ghost)), VLServerDelete::Gone);
        QCOMPARE(operations(), (QStringList{"getRole role_ghost", "editRole role_ghost", "deleteRole role_ghost"}));
        QCOMPARE(serverUuids(), QStringList{"role_a"});
    }

    // A failure is "failed", never an empty server; no roles is an empty list.
    void listOutcomes_data()
    {
        QTest::addColumn<bool>("fault");
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QStringList>("uuids");
        // The role_x set up below belongs to another company and must not turn up in this row.
        QTest::newRow("the company's roles only") << false << kCompany << true << QStringList{"role_a", "role_b"};
        QTest::newRow("a company without roles") << false << QStringLiteral("company_none") << true << QStringList{};
        QTest::newRow("server error") << true << kCompany << false << QStringList{};
    }

    void listOutcomes()
    {
        QFETCH(bool, fault);
        QFETCH(QString, company);
        QFETCH(bool, loaded);
        QFETCH(QStringList, uuids);
        putOnServer({role(QStringLiteral("role_a"), QStringLiteral("A"), stamp(0)),
                     role(QStringLiteral("role_b"), QStringLiteral("B"), stamp(0)),
                     role(QStringLiteral("role_x"), QStringLiteral("X"), stamp(0), QStringLiteral("company_other"))});
        // Set after the server is filled and right before the single request of this test, so that
        // request is the one that meets the fault.
        if (fault)
            failNext(QStringLiteral("status 500"));

        const auto list = vlWaitFor(repository().getAllRoles(company));

        QCOMPARE(list.has_value(), loaded);
        // The list may be looked into only when it has a value; in the "server error" row there is
        // none, and the check above has already settled the outcome.
        if (list)
            QCOMPARE(uuidsOf(list->records), uuids);
    }

    // A row that does not decode is skipped and named; the others still arrive.
    void undecodableRow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value"); // the member's new text; invalid: the member is removed
        // With 5 for %1 the text begins {"staff":5,"crm":null: it parses as JSON and the other
        // modules are null, so the staff module is the one thing that can fail. The map travels as
        // text inside the row, which is why these values are strings.
        const QString staffOnly = QStringLiteral("{\"staff\":%1,\"crm\":null,\"project\":null,\"hrm\":null,\"account\":null}");
        QTest::newRow("permission map not JSON") << "permission_map" << QVariant(QStringLiteral("{not json"));
        QTest::newRow("permission map a list") << "permission_map" << QVariant(QStringLiteral("[1,2]"));
        QTest::newRow("module of the wrong type") << "permission_map" << QVariant(staffOnly.arg(5));
        QTest::newRow("module missing its groups")
            << "permission_map" << QVariant(staffOnly.arg(QStringLiteral("{\"description\":\"x\"}")));
        QTest::newRow("stamp not a date") << "synchronized_in" << QVariant(QStringLiteral("yesterday"));
        QTest::newRow("name missing") << "name" << QVariant();
    }

    void undecodableRow()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        // Starts from a valid row and spoils one member, so that member is the sole cause of the
        // failure. It stays JSON because a VLRoleModel could not hold such values.
        ordered_json bad = role(QStringLiteral("role_bad"), QStringLiteral("Bad"), stamp(0)).toJson();
        if (value.isValid())
            bad[key.toStdString()] = value.toString().toStdString();
        else
            bad.erase(key.toStdString());
        // The bad row stands between two good ones: a reader that gave up at the first failure
        // would lose role_c.
        putRowsOnServer(ordered_json::array({role(QStringLiteral("role_a"), QStringLiteral("A"), stamp(0)).toJson(), bad,
                                             role(QStringLiteral("role_c"), QStringLiteral("C"), stamp(0)).toJson()}));
        VLRoleHasuraRepository repo = repository();

        const auto list = vlWaitFor(repo.getAllRoles(kCompany));
        QVERIFY(list.has_value());
        QCOMPARE(uuidsOf(list->records), (QStringList{"role_a", "role_c"}));
        QCOMPARE(list->undecoded, QStringList{"role_bad"});
        const VLServerRecord<VLRoleModel> undecoded = vlWaitFor(repo.getRole(QStringLiteral("role_bad")));
        QCOMPARE(undecoded.record, std::nullopt);
        // The server did answer, so the result is conclusive although nothing could be decoded. On
        // this type alone, a row that does not decode looks the same as a missing one; the list's
        // undecoded names tell them apart.
        QVERIFY(undecoded.conclusive());
    }

    // ---- Box -------------------------------------------------------------------------------

    void boxRoundTrip()
    {
        VLRoleLocalDBRepository repo;
        QVERIFY(repo.readAll().records.empty());
        const VLRoleModel a = fullRole(QStringLiteral("role_a"), QStringLiteral("Accountant"), stamp(0, 654321));
        VLRoleModel newer = a;
        newer.name = QStringLiteral("Auditor");
        newer.synchronized_in = a.synchronized_in.addMicroseconds(1);

        repo.apply({VLLocalChange<VLRoleModel>::put(a)});
        QCOMPARE(repo.read(a.uuid), std::optional<VLRoleModel>(a));
        // A put under a key already in the box replaces the entry: the list read next holds the
        // newer record and no second one.
        repo.apply({VLLocalChange<VLRoleModel>::put(newer)});
        QCOMPARE(repo.readAll().records, std::vector<VLRoleModel>{newer});
        // The value is the record's one JSON form.
        QCOMPARE(*VLBoxStore::instance().box(QStringLiteral("roles")).get(a.uuid), newer.toJson());

        // Removing a key the box does not hold is no error and leaves the other entries alone.
        repo.apply({VLLocalChange<VLRoleModel>::remove(QStringLiteral("role_unknown"))});
        QCOMPARE(repo.readAll().records.size(), size_t(1));
        QCOMPARE(repo.read(QStringLiteral("role_unknown")), std::nullopt);
    }

    // A record and its mark are written together; a mark can be set or cleared alone.
    void boxMarks()
    {
        using Change = VLLocalChange<VLRoleModel>;
        VLRoleLocalDBRepository repo;
        const VLRoleModel a = role(QStringLiteral("role_a"), QStringLiteral("A"), stamp(0));
        const VLRoleModel b = role(QStringLiteral("role_b"), QStringLiteral("B"), stamp(0));

        // Only the first put carries a mark. The second names none, and role_b accordingly has no
        // entry in the marks checked below.
        repo.apply({Change::put(a, VLPendingMark::Insert), Change::put(b)});
        QCOMPARE(boxUuids(), (QStringList{"role_a", "role_b"}));
        QCOMPARE(marks(), QStringList{"insert role_a"});

        // The delete mark outlives its record: role_b leaves the box while "delete role_b" stays,
        // which is how a delete still owed to the server is remembered. Clearing role_a's mark
        // leaves its record in place.
        repo.apply({Change::remove(b.uuid, VLPendingMark::Delete), Change::markOnly(a.uuid, VLPendingMark::Clear)});
        QCOMPARE(boxUuids(), QStringList{"role_a"});
        QCOMPARE(marks(), QStringList{"delete role_b"});
    }

    // An entry that does not decode is skipped and named; the rest of the box loads.
    void boxDamagedEntry_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not JSON") << QByteArrayLiteral("{broken");
        QTest::newRow("a JSON list") << QByteArrayLiteral("[1,2]");
        QTest::newRow("name missing") << QByteArray::fromStdString([] {
            ordered_json j = role(QStringLiteral("role_m"), QStringLiteral("M"), stamp(0)).toJson();
            j.erase("name");
            return j.dump();
        }());
        // The entry itself is valid JSON here; what breaks is the text nested in its
        // permission_map.
        QTest::newRow("permission map not JSON") << QByteArray::fromStdString([] {
            ordered_json j = role(QStringLiteral("role_m"), QStringLiteral("M"), stamp(0)).toJson();
            j["permission_map"] = "{";
            return j.dump();
        }());
        // Both reads see the same bytes: neither mends the byte into a replacement character.
        QTest::newRow("name not valid UTF-8") << QByteArray::fromStdString([] {
            std::string text = role(QStringLiteral("role_m"), QStringLiteral("M"), stamp(0)).toJson().dump();
            // Done on the finished text, because dump() throws on a string that is not valid
            // UTF-8. The search includes both quotes, so it finds the name "M" and not the uuid
            // "role_m"; the byte 0xff never occurs in valid UTF-8.
            text.replace(text.find("\"M\""), 3, "\"M\xff\"");
            return text;
        }());
    }

    void boxDamagedEntry()
    {
        QFETCH(QByteArray, text);
        // By key the damaged role_m falls between role_a and role_z, so the load has to carry on
        // past it to return both.
        putInBox({role(QStringLiteral("role_a"), QStringLiteral("A"), stamp(0)),
                  role(QStringLiteral("role_z"), QStringLiteral("Z"), stamp(0))});
        putRawInBox(QStringLiteral("roles"), QStringLiteral("role_m"), text);
        VLRoleLocalDBRepository repo;

        const VLLocalList<VLRoleModel> list = repo.readAll();
        QCOMPARE(uuidsOf(list.records), (QStringList{"role_a", "role_z"}));
        QCOMPARE(list.undecoded, QStringList{"role_m"});
        // A single read gives the same empty result for a damaged entry as for a missing key; only
        // readAll() names the damage.
        QCOMPARE(repo.read(QStringLiteral("role_m")), std::nullopt);
        QCOMPARE(repo.read(QStringLiteral("role_a"))->name, QStringLiteral("A"));
    }

private:
    VLTempDir m_dir;
};

// Returns what qExec returns, which is zero when no test failed.
int runRoleRepositoryTests(int argc, char **argv)
{
    TestRoleRepositories test;
    return QTest::qExec(&test, argc, argv);
}

#include "role_repositories_test.moc"
