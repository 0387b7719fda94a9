#include "repositories/api/hasura/vl_account_records.h"

#include "models/vl_client_model.h"
#include "models/vl_user_model.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository_interface.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/api/hasura/vl_read_server_list.h"
#include "repositories/api/smtp/vl_smtp_repository_interface.h"
#include "repositories/api/upload_archives/vl_unsent_picture.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"
#include "repositories/others/vl_pass_hash.h"

#include <exception>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

template<typename R>
using Parts = typename VLAccountRecords<R>::Parts;
template<typename R>
using SharedParts = std::shared_ptr<const Parts<R>>;

// The enciphered password of a record; none for a record without one.
template<typename R>
std::optional<QString> encipheredPassword(const R &record)
{
    if (record.password.isEmpty())
        return std::nullopt;
    try {
        return VLPassHash::encrypt(record.password);
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "the password cannot be enciphered:" << e.what();
    }
    return std::nullopt;
}

// The first row of a returned list, decoded; none for an empty list.
template<typename R>
std::optional<R> firstRow(const Json &rows)
{
    if (!rows.is_array())
        throw std::runtime_error("the answer holds no list of rows");
    if (rows.empty())
        return std::nullopt;
    return R::fromJson(rows.front());
}

// The row with this uuid; none when the server has none. Throws when it cannot be asked.
template<typename R>
QCoro::Task<std::optional<R>> readRow(SharedParts<R> parts, QString uuid)
{
    Json variables = Json::object();
    variables["uuid"] = uuid.toStdString();
    const Json answer = co_await parts->connection->query(parts->getDocument, variables);
    co_return firstRow<R>(answer.at("data").at(parts->table.toStdString()));
}

// Sends the record's server form with a mutation; the row the server returns under `root`, or
// none. Throws when the server fails.
template<typename R>
QCoro::Task<std::optional<R>> writeRow(SharedParts<R> parts, QString document, std::string root, R record)
{
    const Json variables = record.toJson(false);
    const Json answer = co_await parts->connection->mutation(document, variables);
    co_return firstRow<R>(answer.at("data").at(root).at("returning"));
}

// The row with this uuid when the server has it; none when it has not or cannot be asked.
template<typename R>
QCoro::Task<std::optional<R>> landedRow(SharedParts<R> parts, QString uuid)
{
    try {
        co_return co_await readRow<R>(parts, uuid);
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "the row" << uuid << "could not be read back:" << e.what();
    }
    co_return std::nullopt;
}

template<typename R>
QCoro::Task<> sendWelcomeMail(SharedParts<R> parts, R record)
{
    co_await parts->mail->sendEmailCreateAccount(record.email, record.name, record.password, parts->mailType);
}

template<typename R>
QCoro::Task<> sendDeletedMail(SharedParts<R> parts, R record)
{
    const bool sent = co_await parts->mail->sendEmailDeletedAccount(record.email, record.name, parts->mailType);
    if (!sent)
        qCWarning(lcMail) << "the relay refused the account-deleted mail";
}

template<typename R>
QCoro::Task<> deletePicture(SharedParts<R> parts, R record)
{
    co_await parts->deletePicture(std::move(record));
}

// Takes back a log-in row whose own row did not land. The server drops a row that did land after
// all (its answer lost) with it.
QCoro::Task<> withdrawLogin(std::shared_ptr<VLAuthHasuraRepositoryInterface> auth, QString authUuid)
{
    try {
        co_await auth->deleteAuth(authUuid);
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "the log-in row" << authUuid << "could not be withdrawn:" << e.what();
    }
}

template<typename R>
QCoro::Task<> restoreLogin(SharedParts<R> parts, R stored)
{
    const std::optional<QString> password = encipheredPassword(stored);
    if (!password)
        co_return;
    try {
        co_await parts->auth->editAuth(stored.auth_uuid, stored.company_uuid, stored.email, *password,
                                       parts->loginType);
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "the log-in row" << stored.auth_uuid << "could not be set back:" << e.what();
    }
}

template<typename R>
QCoro::Task<VLServerRecord<R>> getAccount(SharedParts<R> parts, QString uuid)
{
    try {
        Json variables = Json::object();
        variables["uuid"] = uuid.toStdString();
        const Json answer = co_await parts->connection->query(parts->getDocument, variables);
        VLServerRecord<R> read = vlFirstServerRecord<R>(answer, parts->table.toStdString());
        if (!read.record && !read.unreachable())
            qCInfo(lcGraphql).noquote() << "no" << parts->table << uuid;
        co_return read;
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "read of" << parts->table << uuid << "failed:" << e.what();
        co_return VLServerRecord<R>::failed(vlLoadFailureOf(e));
    }
    co_return VLServerRecord<R>::failed();
}

template<typename R>
QCoro::Task<VLServerListRead<R>> getAllAccounts(SharedParts<R> parts, QString companyUuid, VLKnownRecords<R> known)
{
    try {
        Json variables = Json::object();
        variables["company_uuid"] = companyUuid.toStdString();
        co_return co_await vlReadServerList<R>(*parts->connection, parts->getAllDocument, std::move(variables),
                                               parts->table.toStdString(), &R::fromJson, std::move(known));
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "the company's" << parts->table << "rows were not read:" << e.what();
        co_return VLServerListRead<R>(vlLoadFailureOf(e));
    }
    co_return std::nullopt;
}

template<typename R>
QCoro::Task<VLServerRecord<R>> addAccount(SharedParts<R> parts, std::shared_ptr<QSet<QString>> emailTaken, R record)
{
    const std::optional<QString> password = encipheredPassword(record);
    if (!password) {
        qCWarning(lcGraphql).noquote() << "add of" << record.uuid << "refused: no password";
        co_return VLServerRecord<R>::failed();
    }
    std::optional<QString> login;
    VLLoadFailure loginFailure = VLLoadFailure::None;
    try {
        login = co_await parts->auth->addAuth(record.auth_uuid, record.company_uuid, record.email, *password,
                                              parts->loginType);
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "add of" << record.uuid << ": the log-in row failed:" << e.what();
        loginFailure = vlLoadFailureOf(e);
    }
    if (loginFailure != VLLoadFailure::None) {
        // Without an answer the log-in row may have landed: taken back, so that the e-mail is not
        // left in use and the add can be repeated.
        if (loginFailure == VLLoadFailure::NoAnswer)
            co_await withdrawLogin(parts->auth, record.auth_uuid);
        co_return VLServerRecord<R>::failed(loginFailure);
    }
    if (login == VLAuthHasuraRepositoryInterface::duplicateMarker) {
        // "Email in use" has been shown; this record cannot exist, here or there.
        emailTaken->insert(record.uuid);
        try {
            parts->local->apply({VLLocalChange<R>::remove(record.uuid, VLPendingMark::Clear)});
        } catch (const std::exception &e) {
            qCWarning(lcBoxes).noquote() << "the refused record" << record.uuid << "stays in the box:" << e.what();
        }
        co_return VLServerRecord<R>::failed(VLLoadFailure::ErrorAnswer);
    }
    if (!login)
        co_return VLServerRecord<R>::failed(VLLoadFailure::ErrorAnswer);

    bool rowSent = false;
    // Why the row is not there; a picture that did not reach the storage counts as no answer.
    VLLoadFailure why = VLLoadFailure::NoAnswer;
    try {
        std::optional<R> withPicture = co_await VLUnsentPicture::prepare<R>(record, std::nullopt, parts->savePicture);
        if (withPicture) {
            record = std::move(*withPicture);
            record.auth_uuid = *login;
            record.last_login_in.reset();
            rowSent = true;
            std::optional<R> inserted = co_await writeRow<R>(parts, parts->addDocument, "insert_" + parts->table.toStdString(), record);
            if (inserted) {
                vlStartDetached(sendWelcomeMail<R>(parts, *inserted), QStringLiteral("welcome mail"));
                co_return {std::move(inserted)};
            }
            qCWarning(lcGraphql).noquote() << "add of" << record.uuid << ": the server returned no row";
            why = VLLoadFailure::ErrorAnswer;
        }
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "add of" << record.uuid << "failed:" << e.what();
        why = vlLoadFailureOf(e);
    }
    // The row may have landed with its answer lost: taking the log-in row back then would drop the
    // stored row with it.
    if (rowSent) {
        // Only a row under this add's own log-in row is this add's.
        std::optional<R> stored = co_await landedRow<R>(parts, record.uuid);
        if (stored && stored->auth_uuid == record.auth_uuid) {
            vlStartDetached(sendWelcomeMail<R>(parts, record), QStringLiteral("welcome mail"));
            co_return {std::move(stored)};
        }
    }
    co_await withdrawLogin(parts->auth, *login);
    co_return VLServerRecord<R>::failed(why);
}

template<typename R>
QCoro::Task<VLServerRecord<R>> editAccount(SharedParts<R> parts, std::shared_ptr<QSet<QString>> emailTaken, R stored,
                                          R edited)
{
    if (!(edited.synchronized_in > stored.synchronized_in))
        co_return {};
    const std::optional<QString> password = encipheredPassword(edited);
    if (!password) {
        qCWarning(lcGraphql).noquote() << "edit of" << edited.uuid << "refused: no password";
        co_return VLServerRecord<R>::failed();
    }
    std::optional<QString> login;
    try {
        login = co_await parts->auth->editAuth(edited.auth_uuid, edited.company_uuid, edited.email, *password,
                                               parts->loginType);
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "edit of" << edited.uuid << ": the log-in row failed:" << e.what();
        co_return VLServerRecord<R>::failed(vlLoadFailureOf(e));
    }
    if (login == VLAuthHasuraRepositoryInterface::duplicateMarker)
        emailTaken->insert(edited.uuid);
    if (!login || *login == VLAuthHasuraRepositoryInterface::duplicateMarker)
        co_return VLServerRecord<R>::failed(VLLoadFailure::ErrorAnswer);

    // Why the row is not there: none when the server has no such row.
    VLLoadFailure why = VLLoadFailure::NoAnswer;
    bool rowSent = false;
    try {
        std::optional<R> withPicture = co_await VLUnsentPicture::prepare<R>(edited, stored, parts->savePicture);
        if (withPicture) {
            edited = std::move(*withPicture);
            edited.auth_uuid = *login;
            rowSent = true;
            std::optional<R> updated = co_await writeRow<R>(parts, parts->editDocument, "update_" + parts->table.toStdString(), edited);
            if (updated)
                co_return {std::move(updated)};
            qCWarning(lcGraphql).noquote() << "edit of" << edited.uuid << ": no such row";
            why = VLLoadFailure::None;
        }
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "edit of" << edited.uuid << "failed:" << e.what();
        why = vlLoadFailureOf(e);
    }
    // A row sent without an answer may have landed: setting the log-in row back then would part
    // it from the row.
    if (rowSent && why == VLLoadFailure::NoAnswer) {
        std::optional<R> landed = co_await landedRow<R>(parts, edited.uuid);
        if (landed && landed->synchronized_in == edited.synchronized_in)
            co_return {std::move(landed)};
    }
    if (stored.email != edited.email || stored.password != edited.password)
        co_await restoreLogin<R>(parts, stored);
    co_return VLServerRecord<R>{std::nullopt, why};
}

// What follows a deleted account, not awaited: its picture's delete and the notice mail.
template<typename R>
void afterRemove(SharedParts<R> parts, R record)
{
    if (record.image)
        vlStartDetached(deletePicture<R>(parts, record), QStringLiteral("picture delete"));
    vlStartDetached(sendDeletedMail<R>(parts, std::move(record)), QStringLiteral("account-deleted mail"));
}

template<typename R>
QCoro::Task<VLLoadFailure> removeAccount(SharedParts<R> parts, R record)
{
    try {
        co_await parts->auth->deleteAuth(record.auth_uuid);
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "delete of" << record.uuid << ": the log-in row was not deleted:" << e.what();
        co_return vlLoadFailureOf(e);
    }
    afterRemove<R>(std::move(parts), std::move(record));
    co_return VLLoadFailure::None;
}

} // namespace

template<typename R>
VLAccountRecords<R>::VLAccountRecords(Parts parts)
    : m_parts(std::make_shared<const Parts>(std::move(parts)))
    , m_emailTaken(std::make_shared<QSet<QString>>())
{
}

template<typename R>
QCoro::Task<VLServerRecord<R>> VLAccountRecords<R>::get(QString uuid) const
{
    return getAccount<R>(m_parts, std::move(uuid));
}

template<typename R>
QCoro::Task<VLServerListRead<R>> VLAccountRecords<R>::getAll(QString companyUuid, VLKnownRecords<R> known) const
{
    return getAllAccounts<R>(m_parts, std::move(companyUuid), std::move(known));
}

template<typename R>
QCoro::Task<VLServerRecord<R>> VLAccountRecords<R>::add(R record) const
{
    return addAccount<R>(m_parts, m_emailTaken, std::move(record));
}

template<typename R>
QCoro::Task<VLServerRecord<R>> VLAccountRecords<R>::edit(R stored, R edited) const
{
    return editAccount<R>(m_parts, m_emailTaken, std::move(stored), std::move(edited));
}

template<typename R>
QCoro::Task<VLLoadFailure> VLAccountRecords<R>::remove(R record) const
{
    return removeAccount<R>(m_parts, std::move(record));
}

template<typename R>
bool VLAccountRecords<R>::takeEmailTaken(const QString &uuid) const
{
    return m_emailTaken->remove(uuid);
}

template<typename R>
void VLAccountRecords<R>::sendWelcomeMail(R record) const
{
    vlStartDetached(::sendWelcomeMail<R>(m_parts, std::move(record)), QStringLiteral("welcome mail"));
}

template<typename R>
void VLAccountRecords<R>::removed(R record) const
{
    afterRemove<R>(m_parts, std::move(record));
}

// The kinds of account.
template class VLAccountRecords<VLUserModel>;
template class VLAccountRecords<VLClientModel>;
