/*
 * Reads and writes roles as GraphQL requests over one borrowed connection. Each operation is a
 * coroutine that pairs a constant document with JSON variables, awaits the answer and decodes it
 * into a record, a list or a delete outcome. A std::exception raised while the variables are
 * built, the request is sent or the answer is decoded is caught there, logged and turned into a
 * failed result. An edit must also pass a stamp comparison before anything is sent. Writes report
 * what the server returned, not the model passed in.
 */
#include "repositories/api/hasura/role/vl_role_hasura_repository.h"

#include "platform/vl_logging.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/api/hasura/vl_read_server_list.h"

#include <exception>

namespace {

using Json = nlohmann::ordered_json;

// The documents as the server expects them, spaces and line breaks included.
const char *const kGetRoleDocument =
    "    query getRole($uuid:String!) {\n"
    "      role(where: {uuid: {_eq: $uuid}}) {\n"
    "        company_uuid\n"
    "        created_in\n"
    "        name\n"
    "        permission_map\n"
    "        synchronized_in\n"
    "        uuid\n"
    "      }\n"
    "    }\n";

// Selects the same six columns as the single read, so a role has the same fields whichever read
// fetched it. No order is requested, so the rows come as the server gives them.
const char *const kGetAllRolesDocument =
    "    query getAllRoles($company_uuid:String!) {\n"
    "      role(where: {company_uuid: {_eq: $company_uuid}}) {\n"
    "        company_uuid\n"
    "        created_in\n"
    "        name\n"
    "        permission_map\n"
    "        synchronized_in\n"
    "        uuid\n"
    "      }\n"
    "    }\n";

// The six variables are declared non-null, so the server refuses the request when one is missing
// or null. Their names have to match the keys of VLRoleModel::toJson(), because addRole passes
// that JSON on unchanged.
const char *const kAddRoleDocument =
    "    mutation addRole(\n"
    "      $uuid: String!, \n"
    "      $company_uuid: String!, \n"
    "      $created_in: String!, \n"
    "      $name: String!, \n"
    "      $permission_map: String!, \n"
    "      $synchronized_in: String!\n"
    "      ) {\n"
    "      insert_role(\n"
    "        objects: \n"
    "        {\n"
    "          company_uuid: $company_uuid, \n"
    "          created_in: $created_in, \n"
    "          name: $name, \n"
    "          permission_map: $permission_map, \n"
    "          synchronized_in: $synchronized_in, \n"
    "          uuid: $uuid\n"
    "        }) {\n"
    "        returning {\n"
    "          company_uuid\n"
    "          created_in\n"
    "          name\n"
    "          permission_map\n"
    "          synchronized_in\n"
    "          uuid\n"
    "        }\n"
    "      }\n"
    "    }\n";

// Overwrites all six columns of the matching row, so the edited model has to be complete, not just
// its changed fields. Setting uuid changes nothing, as the filter matches on the same value. The
// filter does not look at synchronized_in; editRole compares the stamps before sending.
const char *const kEditRoleDocument =
    "    mutation editRole(\n"
    "      $uuid: String!, \n"
    "      $company_uuid: String!, \n"
    "      $created_in: String!, \n"
    "      $name: String!, \n"
    "      $permission_map: String!, \n"
    "      $synchronized_in: String!\n"
    "      ) {\n"
    "      update_role(\n"
    "        _set: {\n"
    "          company_uuid: $company_uuid, \n"
    "          created_in: $created_in, \n"
    "          name: $name, \n"
    "          permission_map: $permission_map, \n"
    "          synchronized_in: $synchronized_in, \n"
    "          uuid: $uuid\n"
    "        }, \n"
    "        where: {\n"
    "          uuid: {\n"
    "            _eq: $uuid\n"
    "            }\n"
    "          }\n"
    "        ) {\n"
    "        returning {\n"
    "          company_uuid\n"
    "          created_in\n"
    "          name\n"
    "          permission_map\n"
    "          synchronized_in\n"
    "          uuid\n"
    "        }\n"
    "      }\n"
    "    }\n";

// Asks for the row count instead of the rows, which is enough for deleteRole to tell a deletion
// from a role that was not there.
const char *const kDeleteRoleDocument =
    "    mutation deleteRole($uuid: String!) {\n"
    "      delete_role(where: {uuid: {_eq: $uuid}}) {\n"
    "        affected_rows\n"
    "      }\n"
    "    }\n";

// The first row of a returned list, decoded; none for an empty list.
std::optional<VLRoleModel> firstRole(const Json &rows)
{
    // Tested before front(), which is undefined on an empty array. A value that is not an array
    // counts as no row too.
    if (!rows.is_array() || rows.empty())
        return std::nullopt;
    return VLRoleModel::fromJson(rows.front());
}

} // namespace

VLRoleHasuraRepository::VLRoleHasuraRepository(VLHasuraConnection &connection)
    : m_connection(connection)
{
}

// The uuid is taken by value so that the coroutine's frame keeps its own copy; a reference could
// dangle while the query is awaited.
QCoro::Task<VLServerRecord<VLRoleModel>> VLRoleHasuraRepository::getRole(QString uuid)
{
    try {
        Json variables = Json::object();
        variables["uuid"] = uuid.toStdString();
        const Json answer = co_await m_connection.query(QString::fromLatin1(kGetRoleDocument), variables);
        co_return vlFirstServerRecord<VLRoleModel>(answer, "role");
    } catch (const std::exception &e) {
        qCDebug(lcGraphql).noquote() << "getRole failed:" << e.what();
        co_return VLServerRecord<VLRoleModel>::failed(vlLoadFailureOf(e));
    }
    co_return VLServerRecord<VLRoleModel>::failed();
}

QCoro::Task<VLServerListRead<VLRoleModel>> VLRoleHasuraRepository::getAllRoles(QString companyUuid, VLKnownRecords<VLRoleModel> known)
{
    try {
        Json variables = Json::object();
        variables["company_uuid"] = companyUuid.toStdString();
        // Awaited inside the try, so an exception thrown by the read reaches the catch below and
        // becomes a failed list.
        co_return co_await vlReadServerList<VLRoleModel>(m_connection, QString::fromLatin1(kGetAllRolesDocument),
                                                         std::move(variables), "role", &VLRoleModel::fromJson, std::move(known));
    } catch (const std::exception &e) {
        qCDebug(lcGraphql).noquote() << "getAllRoles failed:" << e.what();
        co_return VLServerListRead<VLRoleModel>(vlLoadFailureOf(e));
    }
    co_return std::nullopt;
}

QCoro::Task<VLServerRecord<VLRoleModel>> VLRoleHasuraRepository::addRole(VLRoleModel role)
{
    try {
        const Json variables = role.toJson();
        const Json answer = co_await m_connection.mutation(QString::fromLatin1(kAddRoleDocument), variables);
        // at() throws when a level of the answer is missing, and the catch turns that into a
        // failure. For an empty list firstRole gives no row, and vlWrittenRow makes the add's
        // result from that.
        co_return vlWrittenRow(firstRole(answer.at("data").at("insert_role").at("returning")));
    } catch (const std::exception &e) {
        qCDebug(lcGraphql).noquote() << "addRole failed:" << e.what();
        co_return VLServerRecord<VLRoleModel>::failedWith(e);
    }
}

QCoro::Task<VLServerRecord<VLRoleModel>> VLRoleHasuraRepository::editRole(VLRoleModel stored, VLRoleModel edited)
{
    // The stamp has to be strictly later, so saving a copy with an unchanged stamp sends nothing.
    // The default record returned here has no role and no failure.
    if (!(edited.synchronized_in > stored.synchronized_in))
        co_return {};
    try {
        const Json variables = edited.toJson();
        const Json answer = co_await m_connection.mutation(QString::fromLatin1(kEditRoleDocument), variables);
        // An empty list means that no row had the uuid. It is passed on as a record without a role
        // and without a failure, the same result as a skipped edit.
        co_return {firstRole(answer.at("data").at("update_role").at("returning"))};
    } catch (const std::exception &e) {
        qCDebug(lcGraphql).noquote() << "editRole failed:" << e.what();
        co_return VLServerRecord<VLRoleModel>::failedWith(e);
    }
}

QCoro::Task<VLServerDelete> VLRoleHasuraRepository::deleteRole(VLRoleModel role)
{
    try {
        Json variables = Json::object();
        variables["uuid"] = role.uuid.toStdString();
        const Json answer = co_await m_connection.mutation(QString::fromLatin1(kDeleteRoleDocument), variables);
        // A count of 1 gives Deleted and 0 gives Gone, so a role that was already removed is not
        // reported as a failure. A count that is not a number makes get<int>() throw and ends in
        // the catch.
        if (answer.at("data").at("delete_role").at("affected_rows").get<int>() > 0)
            co_return VLServerDelete::Deleted;
        qCDebug(lcGraphql).noquote() << "deleteRole: no role" << role.uuid;
        co_return VLServerDelete::Gone;
    } catch (const std::exception &e) {
        qCDebug(lcGraphql).noquote() << "deleteRole failed:" << e.what();
        co_return vlServerDeleteOf(e);
    }
}
