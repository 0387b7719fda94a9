#include "repositories/api/hasura/client/vl_client_hasura_repository.h"

#include "platform/vl_logging.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/api/smtp/vl_smtp_repository.h"
#include "repositories/api/upload_archives/clients/vl_archives_clients_repository.h"
#include "repositories/local_db/client/vl_client_local_db_repository.h"

#include <exception>
#include <stdexcept>

using Json = nlohmann::ordered_json;

// The documents as the server expects them. Both mutations declare the same eleven variables and
// write the same eleven columns; rows come back with the same eleven columns.
#define VL_CLIENT_RETURNING \
    "        returning {\n" \
    "          auth_uuid\n" \
    "          company_uuid\n" \
    "          created_in\n" \
    "          email\n" \
    "          image\n" \
    "          image_synchronized_in\n" \
    "          last_login_in\n" \
    "          name\n" \
    "          password\n" \
    "          synchronized_in\n" \
    "          uuid\n" \
    "        }\n"

#define VL_CLIENT_VARIABLES \
    "$uuid: String!, $company_uuid: String!, $created_in: String!, $email: String!, " \
    "$synchronized_in: String!, $image_synchronized_in: String!, $password: String!, $name: String!, " \
    "$auth_uuid: String!, $last_login_in: String, $image: String"

#define VL_CLIENT_COLUMNS \
    "company_uuid: $company_uuid, created_in: $created_in, email: $email, password: $password, " \
    "synchronized_in: $synchronized_in, image_synchronized_in: $image_synchronized_in, name: $name, " \
    "last_login_in: $last_login_in, auth_uuid: $auth_uuid, image: $image, uuid: $uuid"

const QString VLClientHasuraRepository::getClientDocument = QStringLiteral(
    "    query getClient($uuid: String!) {\n"
    "      client(where: {uuid: {_eq: $uuid}}) {\n"
    "        auth_uuid\n"
    "        company_uuid\n"
    "        created_in\n"
    "        email\n"
    "        image\n"
    "        image_synchronized_in\n"
    "        last_login_in\n"
    "        name\n"
    "        password\n"
    "        synchronized_in\n"
    "        uuid\n"
    "      }\n"
    "    }\n");

const QString VLClientHasuraRepository::getAllClientsDocument = QStringLiteral(
    "    query getClient($company_uuid: String!) {\n"
    "      client(where: {company_uuid: {_eq: $company_uuid}}) {\n"
    "        company_uuid\n"
    "        created_in\n"
    "        email\n"
    "        image\n"
    "        name\n"
    "        auth_uuid\n"
    "        last_login_in\n"
    "        synchronized_in\n"
    "        password\n"
    "        image_synchronized_in\n"
    "        uuid\n"
    "      }\n"
    "    }\n");

const QString VLClientHasuraRepository::addClientDocument = QStringLiteral(
    "    mutation addClient(" VL_CLIENT_VARIABLES ") {\n"
    "      insert_client(objects: {" VL_CLIENT_COLUMNS "}) {\n"
    VL_CLIENT_RETURNING
    "      }\n"
    "    }\n");

const QString VLClientHasuraRepository::editClientDocument = QStringLiteral(
    "    mutation editClient(" VL_CLIENT_VARIABLES ") {\n"
    "      update_client(where: {uuid: {_eq: $uuid}}, _set: {" VL_CLIENT_COLUMNS "}) {\n"
    VL_CLIENT_RETURNING
    "      }\n"
    "    }\n");

namespace {

// The first row of a returned list, decoded; none for an empty list.
std::optional<VLClientModel> firstClient(const Json &rows)
{
    if (!rows.is_array())
        throw std::runtime_error("the answer holds no list of clients");
    if (rows.empty())
        return std::nullopt;
    return VLClientModel::fromJson(rows.front());
}

// The client row with this uuid; none when the server has none. Throws when it cannot be asked.
QCoro::Task<std::optional<VLClientModel>> readClientRow(VLHasuraConnection &connection, QString uuid)
{
    Json variables = Json::object();
    variables["uuid"] = uuid.toStdString();
    const Json answer = co_await connection.query(VLClientHasuraRepository::getClientDocument, variables);
    co_return firstClient(answer.at("data").at("client"));
}

QCoro::Task<std::optional<VLClientModel>> insertClientRow(VLHasuraConnection &connection, VLClientModel client)
{
    const Json variables = client.toJson(false);
    const Json answer = co_await connection.mutation(VLClientHasuraRepository::addClientDocument, variables);
    co_return firstClient(answer.at("data").at("insert_client").at("returning"));
}

QCoro::Task<std::optional<VLClientModel>> updateClientRow(VLHasuraConnection &connection, VLClientModel client)
{
    const Json variables = client.toJson(false);
    const Json answer = co_await connection.mutation(VLClientHasuraRepository::editClientDocument, variables);
    co_return firstClient(answer.at("data").at("update_client").at("returning"));
}

VLAccountRecordSteps<VLClientModel>::Parts accountParts(VLHasuraConnection &connection)
{
    VLAccountRecordSteps<VLClientModel>::Parts parts;
    parts.loginType = QStringLiteral("client");
    parts.mailType = QStringLiteral("Client");
    parts.auth = std::make_shared<VLAuthHasuraRepository>(connection);
    parts.mail = std::make_shared<VLSMTPRepository>();
    parts.local = std::make_shared<VLClientLocalDBRepository>();
    const auto pictures = std::make_shared<VLArchivesClientsRepository>();
    parts.savePicture = [pictures](VLClientModel client, bool clearLocalOnFailure) {
        return pictures->saveProfileImage(std::move(client), clearLocalOnFailure);
    };
    parts.deletePicture = [pictures](VLClientModel client) { return pictures->deleteProfileImage(std::move(client)); };
    return parts;
}

} // namespace

VLClientHasuraRepository::VLClientHasuraRepository(VLHasuraConnection &connection)
    : m_connection(connection)
    , m_account(accountParts(connection))
{
}

VLClientHasuraRepository::~VLClientHasuraRepository() = default;

QCoro::Task<std::optional<VLClientModel>> VLClientHasuraRepository::getClient(QString uuid)
{
    try {
        std::optional<VLClientModel> client = co_await readClientRow(m_connection, uuid);
        if (!client)
            qCInfo(lcGraphql).noquote() << "getClient: no client" << uuid;
        co_return client;
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "getClient failed:" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<VLServerList<VLClientModel>>> VLClientHasuraRepository::getAllClients(QString companyUuid)
{
    try {
        Json variables = Json::object();
        variables["company_uuid"] = companyUuid.toStdString();
        const Json answer = co_await m_connection.query(getAllClientsDocument, variables);
        co_return vlDecodeServerRows<VLClientModel>(answer.at("data").at("client"), &VLClientModel::fromJson, "client");
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "getAllClients failed:" << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<VLClientModel>> VLClientHasuraRepository::addClient(VLClientModel client)
{
    VLHasuraConnection &connection = m_connection;
    return m_account.add(std::move(client),
                         [&connection](VLClientModel row) { return insertClientRow(connection, std::move(row)); });
}

QCoro::Task<std::optional<VLClientModel>> VLClientHasuraRepository::editClient(VLClientModel edited,
                                                                              VLClientModel stored)
{
    VLHasuraConnection &connection = m_connection;
    return m_account.edit(std::move(stored), std::move(edited),
                          [&connection](VLClientModel row) { return updateClientRow(connection, std::move(row)); });
}

QCoro::Task<bool> VLClientHasuraRepository::deleteClient(VLClientModel client)
{
    VLHasuraConnection &connection = m_connection;
    return m_account.remove(std::move(client),
                            [&connection](QString uuid) { return readClientRow(connection, std::move(uuid)); });
}
