/*
 * Seeds, reads and disturbs the two places the roles tests look at: the test backend's "role"
 * table with its request log, and the local boxes reached through VLRoleLocalDBRepository. The
 * state lives in process-wide singletons, so whatever one helper writes stays visible to later
 * calls until it is replaced or cleared. Lists are returned sorted so that tests can compare them
 * whole; operations() instead keeps the order of the requests.
 */
#include "roles_test_support.h"

#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "repositories/local_db/roles/vl_role_local_db_repository.h"
#include "support/vl_box_rows.h"
#include "support/vl_test_backend.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <stdexcept>

namespace rolestest {

using Json = nlohmann::ordered_json;

ScriptedMessages &ScriptedMessages::installed()
{
    // The lookup comes first so that repeated calls share one object, with its script and records.
    // A null result here means either that nothing is registered or that the object has another
    // type; the cast after put() tells the two apart and throws in the second case.
    if (auto *found = dynamic_cast<ScriptedMessages *>(VLRegistry::instance().tryFind<VLUserMessages>()))
        return *found;
    auto *put = VLRegistry::instance().put<VLUserMessages>(std::make_unique<ScriptedMessages>());
    auto *scripted = dynamic_cast<ScriptedMessages *>(put);
    if (!scripted)
        throw std::runtime_error("another VLUserMessages is registered");
    return *scripted;
}

VLTimestamp stamp(qint64 offsetSeconds, qint64 extraMicroseconds)
{
    // Parsed once and dereferenced unchecked, so the literal has to stay a valid timestamp.
    // Offsets may be negative: stamp(-3600) is 09:00:00 on the same day.
    static const VLTimestamp base = *VLTimestamp::parse(QStringLiteral("2024-05-02T10:00:00"));
    return base.addSecs(offsetSeconds).addMicroseconds(extraMicroseconds);
}

VLRoleModel role(const QString &uuid, const QString &name, const VLTimestamp &synchronizedIn, const QString &company)
{
    VLRoleModel r;
    r.uuid = uuid;
    r.company_uuid = company;
    r.name = name;
    // One hour before the fixed point, so a role synchronized at stamp(0) or later was created
    // before it was synchronized.
    r.created_in = stamp(-3600);
    r.synchronized_in = synchronizedIn;
    return r;
}

void putOnServer(const std::vector<VLRoleModel> &roles)
{
    Json rows = Json::array();
    for (const VLRoleModel &r : roles)
        rows.push_back(r.toJson());
    putRowsOnServer(rows);
}

void putRowsOnServer(const Json &rows)
{
    VLTestBackend::instance().loadFixture({{"role", rows}});
}

QStringList serverUuids(const QString &company)
{
    QStringList out;
    // The tables are kept in a local so that the rows stay alive during the loop. Table "role"
    // must exist, because operator[] on a const Json does not add a missing key.
    const Json tables = VLTestBackend::instance().tables();
    for (const Json &row : tables["role"]) {
        // A row without a company reads as null, which equals no string, so it is skipped rather
        // than raising an error.
        if (row.value("company_uuid", Json()) == company.toStdString())
            out.append(QString::fromStdString(row["uuid"].get<std::string>()));
    }
    out.sort();
    return out;
}

std::optional<VLRoleModel> serverRole(const QString &uuid)
{
    const Json tables = VLTestBackend::instance().tables();
    for (const Json &row : tables["role"]) {
        if (row["uuid"] == uuid.toStdString())
            return VLRoleModel::fromJson(row);
    }
    return std::nullopt;
}

QStringList operations(bool withFaulted)
{
    // Captures only the name: "mutation addRole($uuid: ...)" gives "addRole". An operation without
    // a name gives an empty capture.
    static const QRegularExpression name(QStringLiteral("^\\s*(?:query|mutation)\\s+(\\w+)"));
    QStringList out;
    for (const Json &request : VLTestBackend::instance().graphqlRequests()) {
        // An entry with no "fault" field counts as not faulted.
        if (!withFaulted && request.value("fault", false))
            continue;
        const QString query = QString::fromStdString(request.value("query", std::string()));
        QString op = name.match(query).captured(1);
        const Json variables = request.value("variables", Json::object());
        // The uuid is added only when it is a string; a request with null variables is still
        // listed, by its name alone.
        if (variables.is_object() && variables.contains("uuid") && variables["uuid"].is_string())
            op += u' ' + QString::fromStdString(variables["uuid"].get<std::string>());
        out.append(op);
    }
    return out;
}

QStringList writes(bool landedOnly)
{
    QStringList out;
    // The flag is inverted here: landedOnly = true asks operations() to leave faulted requests
    // out. Prefixes are compared because an entry may carry a uuid after the name, as in "addRole
    // role_a".
    for (const QString &op : operations(!landedOnly)) {
        if (op.startsWith(QStringLiteral("addRole")) || op.startsWith(QStringLiteral("editRole"))
            || op.startsWith(QStringLiteral("deleteRole")))
            out.append(op);
    }
    out.sort();
    return out;
}

QStringList boxUuids()
{
    return uuidsOf(VLRoleLocalDBRepository().readAll().records);
}

std::optional<VLRoleModel> boxRole(const QString &uuid)
{
    return VLRoleLocalDBRepository().read(uuid);
}

QStringList marks()
{
    const VLPendingMarks m = VLRoleLocalDBRepository().pendingMarks();
    QStringList out;
    for (const QString &uuid : m.inserts)
        out.append(QStringLiteral("insert ") + uuid);
    for (const QString &uuid : m.deletes)
        out.append(QStringLiteral("delete ") + uuid);
    for (const QString &uuid : m.edits)
        out.append(QStringLiteral("edit ") + uuid);
    // Sorting the finished texts groups them as deletes, edits, inserts, whatever the order of the
    // loops above.
    out.sort();
    return out;
}

void putInBox(const std::vector<VLRoleModel> &roles, VLPendingMark mark)
{
    vl_box_rows::putInBox<VLRoleLocalDBRepository>(roles, mark);
}

void markDeleted(const QString &uuid)
{
    VLRoleLocalDBRepository().apply({VLLocalChange<VLRoleModel>::remove(uuid, VLPendingMark::Delete)});
}

void putRawInBox(const QString &box, const QString &key, const QByteArray &text)
{
    // The connection must already be registered under this name, since database() only looks it
    // up; without it exec() fails and the function throws.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("velmora-boxes")));
    // Stored as text with its bytes as they are, also when they are no valid UTF-8.
    q.prepare(QStringLiteral("INSERT OR REPLACE INTO %1 (key, value) VALUES (?, CAST(? AS TEXT))")
                  .arg(VLBoxStore::instance().box(box).table()));
    // Bound in placeholder order, key before value. The table name goes in through arg() because a
    // placeholder can stand only for a value.
    q.addBindValue(key);
    q.addBindValue(text);
    if (!q.exec())
        throw std::runtime_error("cannot write the raw box entry");
}

void clearBoxes()
{
    VLRoleLocalDBRepository repository; // opens both boxes
    // Marks have a box of their own, so both are cleared; otherwise marks would outlive their
    // roles.
    VLBoxStore::instance().box(QStringLiteral("roles")).clear();
    VLBoxStore::instance().box(QStringLiteral("roles_pending")).clear();
}

QStringList serverFailures()
{
    // failNext() also accepts "no list of roles", which is left out here, so a test looping over
    // this list does not meet it.
    return {QStringLiteral("status 500"), QStringLiteral("errors answer"), QStringLiteral("dropped connection"),
            QStringLiteral("not JSON")};
}

void failNext(const QString &failure, int count)
{
    VLTestFault fault;
    if (failure == QStringLiteral("status 500"))
        fault.status = 500;
    else if (failure == QStringLiteral("errors answer"))
        fault.body = QByteArrayLiteral(R"({"errors":[{"message":"database unavailable"}]})");
    else if (failure == QStringLiteral("dropped connection"))
        fault.drop = true;
    else if (failure == QStringLiteral("not JSON"))
        fault.body = QByteArrayLiteral("<html>bad gateway</html>");
    else if (failure == QStringLiteral("no list of roles"))
        fault.body = QByteArrayLiteral(R"({"data":{"role":null}})");
    else
        throw std::runtime_error("unknown failure " + failure.toStdString());
    // Reached only for a known name: an unknown one throws before any fault is armed. Fields a
    // branch did not set keep the defaults of VLTestFault.
    VLTestBackend::instance().injectFault(QStringLiteral("graphql"), count, fault);
}

} // namespace rolestest
