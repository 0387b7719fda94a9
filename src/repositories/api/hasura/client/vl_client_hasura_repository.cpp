/*
 * Sends a client's row and its log-in row to the server as one GraphQL request per write, and
 * leaves the rest to a single VLAccountRecords member. The constructor fills a parts record with
 * the documents, the type texts, and the mail, local database and picture repositories, and
 * m_account is built from it. Each public method then forwards its arguments to m_account, which
 * is the only state kept here.
 */
#include "repositories/api/hasura/client/vl_client_hasura_repository.h"

#include "repositories/api/hasura/auth/vl_login_fields.h"
#include "repositories/api/smtp/vl_smtp_repository.h"
#include "repositories/api/upload_archives/clients/vl_archives_clients_repository.h"
#include "repositories/local_db/client/vl_client_local_db_repository.h"

// The documents as the server expects them. The add and the edit declare the same variables (the
// eleven columns and the log-in row's type) and write the same eleven columns; rows come back with
// the same eleven columns. Each of the three writes carries the log-in row's field beside the
// client row's.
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

// Spliced into the add and edit headers by literal concatenation. $last_login_in and $image alone
// may be null; a request missing another variable is refused before either row is written. GraphQL
// also refuses a declared variable that is unused: $type is used by the log-in field only, not by
// VL_CLIENT_COLUMNS.
#define VL_CLIENT_VARIABLES \
    "$uuid: String!, $company_uuid: String!, $created_in: String!, $email: String!, " \
    "$synchronized_in: String!, $image_synchronized_in: String!, $password: String!, $name: String!, " \
    "$auth_uuid: String!, $last_login_in: String, $image: String, $type: String!"

// The same text fills the insert's objects and the update's _set, so an edit rewrites the whole
// row, and its uuid with the value it already matched.
#define VL_CLIENT_COLUMNS \
    "company_uuid: $company_uuid, created_in: $created_in, email: $email, password: $password, " \
    "synchronized_in: $synchronized_in, image_synchronized_in: $image_synchronized_in, name: $name, " \
    "last_login_in: $last_login_in, auth_uuid: $auth_uuid, image: $image, uuid: $uuid"

// A filter, not a lookup by key, so the answer is a list: an unknown uuid gives an empty one, not
// an error.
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

// Root fields of a mutation run in the order written, so the log-in row exists before the client
// row that names it in auth_uuid. The log-in macro closes its own field; VL_CLIENT_RETURNING does
// not, hence the extra brace line after it.
const QString VLClientHasuraRepository::addClientDocument = QStringLiteral(
    "    mutation addClient(" VL_CLIENT_VARIABLES ") {\n"
    VL_INSERT_LOGIN_FIELD
    "      insert_client(objects: {" VL_CLIENT_COLUMNS "}) {\n"
    VL_CLIENT_RETURNING
    "      }\n"
    "    }\n");

const QString VLClientHasuraRepository::editClientDocument = QStringLiteral(
    "    mutation editClient(" VL_CLIENT_VARIABLES ") {\n"
    VL_UPDATE_LOGIN_FIELD
    "      update_client(where: {uuid: {_eq: $uuid}}, _set: {" VL_CLIENT_COLUMNS "}) {\n"
    VL_CLIENT_RETURNING
    "      }\n"
    "    }\n");

// The reverse order of the insert: the client row goes before the log-in row it refers to.
// VL_RETURNING_UUID already closes delete_client, so a brace between the two macros would break
// the document.
const QString VLClientHasuraRepository::deleteClientDocument = QStringLiteral(
    "    mutation deleteClient($uuid: String!, $auth_uuid: String!) {\n"
    "      delete_client(where: {uuid: {_eq: $uuid}}) {\n"
    VL_RETURNING_UUID
    VL_DELETE_LOGIN_FIELD
    "    }\n");

namespace {

// Stores the connection's address, so the connection must outlive the repository. The documents
// are read when a repository is constructed, so none may be constructed during another source
// file's static initialisation, when these strings may not be set yet.
VLAccountRecords<VLClientModel>::Parts accountParts(VLHasuraConnection &connection)
{
    VLAccountRecords<VLClientModel>::Parts parts;
    parts.connection = &connection;
    parts.table = QStringLiteral("client");
    parts.getAllDocument = VLClientHasuraRepository::getAllClientsDocument;
    parts.getDocument = VLClientHasuraRepository::getClientDocument;
    parts.addDocument = VLClientHasuraRepository::addClientDocument;
    parts.editDocument = VLClientHasuraRepository::editClientDocument;
    parts.deleteDocument = VLClientHasuraRepository::deleteClientDocument;
    // Lower case, as the log-in row's $type expects; the capitalised mailType is a separate text
    // and the two are not interchangeable.
    parts.loginType = QStringLiteral("client");
    parts.mailType = QStringLiteral("Client");
    parts.mail = std::make_shared<VLSMTPRepository>();
    parts.local = std::make_shared<VLClientLocalDBRepository>();
    // Each of the four callbacks holds this pointer by value, so the one picture repository lives
    // on after this function returns, for as long as a callback does.
    const auto pictures = std::make_shared<VLArchivesClientsRepository>();
    parts.savePicture = [pictures](VLClientModel client) { return pictures->saveProfileImage(std::move(client)); };
    parts.deletePicture = [pictures](VLClientModel client) { return pictures->deleteProfileImage(std::move(client)); };
    parts.keepPicture = [pictures](VLClientModel client) { return pictures->keepProfileImage(std::move(client)); };
    parts.restorePicture = [pictures](VLFTPKeptFile kept) { return pictures->restoreProfileImage(std::move(kept)); };
    return parts;
}

} // namespace

VLClientHasuraRepository::VLClientHasuraRepository(VLHasuraConnection &connection)
    : m_account(accountParts(connection))
{
}

VLClientHasuraRepository::~VLClientHasuraRepository() = default;

QCoro::Task<VLServerRecord<VLClientModel>> VLClientHasuraRepository::getClient(QString uuid)
{
    return m_account.get(std::move(uuid));
}

QCoro::Task<VLServerListRead<VLClientModel>> VLClientHasuraRepository::getAllClients(QString companyUuid, VLKnownRecords<VLClientModel> known)
{
    return m_account.getAll(std::move(companyUuid), std::move(known));
}

QCoro::Task<VLServerRecord<VLClientModel>> VLClientHasuraRepository::addClient(VLClientModel client,
                                                                             VLEmailInUse emailInUse)
{
    return m_account.add(std::move(client), emailInUse);
}

QCoro::Task<VLServerRecord<VLClientModel>> VLClientHasuraRepository::editClient(VLClientModel edited,
                                                                              VLClientModel stored,
                                                                              VLEmailInUse emailInUse)
{
    // The order flips here: this method takes the edited client first, m_account.edit the stored
    // one. Both have the same type, so the compiler would not notice a swap.
    return m_account.edit(std::move(stored), std::move(edited), emailInUse);
}

QCoro::Task<VLServerDelete> VLClientHasuraRepository::deleteClient(VLClientModel client)
{
    return m_account.remove(std::move(client));
}

bool VLClientHasuraRepository::takeEmailTaken(const QString &uuid)
{
    return m_account.takeEmailTaken(uuid);
}

void VLClientHasuraRepository::sendWelcomeMail(VLClientModel client)
{
    m_account.sendWelcomeMail(std::move(client));
}

void VLClientHasuraRepository::deletedUnanswered(VLClientModel client)
{
    // Goes to removed, not to remove, which serves deleteClient and reports a VLServerDelete; the
    // caller gets no outcome here.
    m_account.removed(std::move(client));
}

void VLClientHasuraRepository::deletedElsewhere(VLClientModel client)
{
    m_account.removedElsewhere(std::move(client));
}
