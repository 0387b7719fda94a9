/*
 * Signs a user in through Hasura: one query fetches the account row with its client, user and
 * company rows, and one mutation stores the time of the log-in. getAuth turns the errors it
 * catches into an empty result, while updateLogin lets them reach its caller. The mutation's
 * answer goes through firstReturnedUuid, which throws unless a row with an id came back.
 */
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"

#include "platform/vl_logging.h"
#include "platform/vl_user_messages.h"
#include "repositories/api/hasura/vl_graphql_error.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/api/hasura/vl_hasura_repository.h"

#include <stdexcept>

using Json = nlohmann::ordered_json;

// At most one clients and one users row come with each auth row, while companies has no limit.
// getAuth hands the row as it comes to VLAuthModel::fromJson, so a field dropped here never
// reaches the model.
const QString VLAuthHasuraRepository::authQueryDocument = QStringLiteral(R"(
    query authQuery($email: String!) {
      auth(where: {email: {_eq: $email}}) {
        email
        company_uuid
        last_login_in
        password
        type
        uuid
        clients(limit: 1) {
          company_uuid
          created_in
          email
          image
          image_synchronized_in
          last_login_in
          name
          password
          synchronized_in
          uuid
          auth_uuid
          company {
            uuid
            name
            image
            offline_mode
          }
        }
        users(limit: 1) {
          uuid
          synchronized_in
          role_uuid
          password
          name
          last_login_in
          image_synchronized_in
          image
          email
          date_of_birth
          created_in
          company_uuid
          auth_uuid
          company {
            uuid
            name
            image
            offline_mode
          }
        }
        companies {
          auth_uuid
          email
          image
          last_login_in
          name
          offline_mode
          password
          uuid
        }
      }
    }
)");

// Hasura answers an update that matched nothing with success and an empty returning list, so the
// uuid is asked back to tell whether a row was changed.
const QString VLAuthHasuraRepository::updateLoginDocument = QStringLiteral(R"(
    mutation updateLogin($uuid: String!, $last_login_in: String!) {
      update_auth(where: {uuid: {_eq: $uuid}}, _set: {last_login_in: $last_login_in}) {
        returning {
          uuid
        }
      }
    }
)");

namespace {

std::string text(const QString &value)
{
    return value.toStdString();
}

// The id of the first returned row under data -> root -> returning.
QString firstReturnedUuid(const Json &answer, const char *root)
{
    // Stays null when a level is missing or has another type, so such answers share one error.
    // With root update_auth, {"data":{"update_auth":{"returning":[{"uuid":"a1"}]}}} gives a1.
    const Json *rows = nullptr;
    auto data = answer.find("data");
    if (data != answer.end() && data->is_object()) {
        auto field = data->find(root);
        if (field != data->end() && field->is_object()) {
            auto returning = field->find("returning");
            if (returning != field->end() && returning->is_array())
                rows = &*returning;
        }
    }
    if (!rows)
        throw std::runtime_error(std::string("the answer carries no ") + root + " rows");
    if (rows->empty())
        throw std::runtime_error(std::string(root) + ": no log-in row matched");
    const Json &first = rows->front();
    // The order counts: operator[] on a const object needs an existing key, so contains is asked
    // first.
    if (!first.is_object() || !first.contains("uuid") || !first["uuid"].is_string())
        throw std::runtime_error(std::string(root) + ": the returned row has no id");
    return QString::fromStdString(first["uuid"].get<std::string>());
}

} // namespace

VLAuthHasuraRepository::VLAuthHasuraRepository(VLHasuraConnection &connection)
    : m_connection(connection)
{
}

VLAuthHasuraRepository::VLAuthHasuraRepository()
    : VLAuthHasuraRepository(VLHasuraRepository::hasuraConnect())
{
}

bool VLAuthHasuraRepository::isDuplicateEmail(const QString &serverMessage)
{
    // Only the start of the message counts, in exact letter case; a marker further inside gives
    // false.
    return serverMessage.startsWith(duplicateMarker);
}

void VLAuthHasuraRepository::sayEmailInUse()
{
    VLUserMessages::current().showMessage(emailInUseTitle, emailInUseMessage);
}

// The texts are taken by value because password is read after the co_await, when a caller's own
// string could be gone.
QCoro::Task<std::optional<VLAuthModel>> VLAuthHasuraRepository::getAuth(QString email, QString password)
{
    try {
        // The e-mail is sent exactly as typed; the server matches it exactly.
        // (Variables are built before the co_await: GCC 12 cannot hold a braced list across it.)
        const Json variables = Json{{"email", text(email)}};
        const Json answer = co_await m_connection.query(authQueryDocument, variables);
        // A missing member makes at() throw, which the second handler below turns into a log line
        // and no record.
        const Json &rows = answer.at("data").at("auth");
        if (!rows.is_array())
            throw std::runtime_error("the answer's auth member is not a list");
        if (rows.empty()) {
            VLUserMessages::current().showMessage(authenticateErrorTitle, unknownEmailMessage);
            co_return std::nullopt;
        }
        VLAuthModel record = VLAuthModel::fromJson(rows.front());
        if (record.password == password)
            co_return record;
        VLUserMessages::current().showMessage(authenticateErrorTitle, wrongPasswordMessage);
        co_return std::nullopt;
    } catch (const VLGraphQLError &e) {
        // Unreachable, refused or failing server: say so instead of leaving the login page mute.
        qCWarning(lcAuth).noquote() << "sign-in: the server failed:" << e.message();
        VLUserMessages::current().showMessage(serverUnreachableTitle, serverUnreachableMessage);
    } catch (const std::exception &e) {
        qCWarning(lcAuth).noquote() << "sign-in: the account row cannot be read:" << e.what();
    }
    // Both handlers fall through to here, so a failed request gives the caller the same empty
    // result as an unknown e-mail.
    co_return std::nullopt;
}

// Nothing is caught here: an error of the mutation, or an answer without a matched row, is thrown
// to whoever awaits the task.
QCoro::Task<QString> VLAuthHasuraRepository::updateLogin(QString uuid, VLTimestamp lastLoginIn)
{
    const Json variables = Json{{"uuid", text(uuid)}, {"last_login_in", text(lastLoginIn.toString())}};
    const Json answer = co_await m_connection.mutation(updateLoginDocument, variables);
    co_return firstReturnedUuid(answer, "update_auth");
}
