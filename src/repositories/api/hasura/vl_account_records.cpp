#include "repositories/api/hasura/vl_account_records.h"

#include "models/vl_client_model.h"
#include "models/vl_user_model.h"
#include "platform/vl_async.h"
#include "platform/vl_logging.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"
#include "repositories/api/hasura/vl_graphql_error.h"
#include "repositories/api/hasura/vl_hasura_connection.h"
#include "repositories/api/hasura/vl_read_server_list.h"
#include "repositories/api/smtp/vl_smtp_repository_interface.h"
#include "repositories/api/upload_archives/vl_unsent_picture.h"
#include "repositories/local_db/vl_local_list_repository_interface.h"

#include <exception>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

template<typename R>
using Parts = typename VLAccountRecords<R>::Parts;
template<typename R>
using SharedParts = std::shared_ptr<const Parts<R>>;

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

// The account's server form with its log-in row's type: the variables of its add and its edit,
// which write the log-in row and the account row together.
template<typename R>
Json accountVariables(const SharedParts<R> &parts, const R &record)
{
    Json variables = record.toJson(false);
    variables["type"] = parts->loginType.toStdString();
    return variables;
}

// A refusal because another log-in row has the e-mail: "Email in use" is shown, once, unless the
// caller tells it.
bool emailTakenBy(const std::exception &e, bool say = true)
{
    const auto *error = dynamic_cast<const VLGraphQLError *>(&e);
    if (!error || error->kind() != VLGraphQLError::Kind::Request
        || !VLAuthHasuraRepository::isDuplicateEmail(error->message()))
        return false;
    if (say)
        VLAuthHasuraRepository::sayEmailInUse();
    return true;
}

// Whether a write that ended with this error may have landed: no answer came, or one came that
// could not be read.
bool mayHaveLanded(const std::exception &e)
{
    const auto *error = dynamic_cast<const VLGraphQLError *>(&e);
    return !error || error->kind() == VLGraphQLError::Kind::Datasource;
}

// A refusal because a key is taken: a repeat of an add that landed earlier meets its own rows.
bool keyTakenBy(const std::exception &e)
{
    const auto *error = dynamic_cast<const VLGraphQLError *>(&e);
    return error && error->kind() == VLGraphQLError::Kind::Request
        && error->message().startsWith(QStringLiteral("Uniqueness violation."));
}

// Keeps the storage's copy of the record's picture file before an upload over it; false when the
// storage cannot be read (the picture is then not sent: nothing could put the old one back).
template<typename R>
QCoro::Task<bool> keepPictureBeforeUpload(SharedParts<R> parts, const R &record, const R *onServer,
                                          std::optional<VLFTPKeptFile> &kept)
{
    if (!VLUnsentPicture::awaitsUpload(record, onServer) || !parts->keepPicture)
        co_return true;
    kept = co_await parts->keepPicture(record);
    if (!kept)
        qCWarning(lcStorage).noquote() << "the picture of" << record.uuid
                                       << "is not sent: the storage's copy could not be kept";
    co_return kept.has_value();
}

template<typename R>
QCoro::Task<> putPictureBack(SharedParts<R> parts, std::optional<VLFTPKeptFile> kept)
{
    if (!kept || !parts->restorePicture)
        co_return;
    const bool putBack = co_await parts->restorePicture(*kept);
    if (!putBack)
        qCWarning(lcStorage).noquote() << "the picture file" << kept->path << "could not be put back";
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

// The log-in row and the account row go in one request, which the server carries out whole or
// not at all; so whatever answer is lost, both rows hold the add or neither does, and reading the
// account row alone tells which.
template<typename R>
QCoro::Task<VLServerRecord<R>> addAccount(SharedParts<R> parts, std::shared_ptr<QSet<QString>> emailTaken, R record,
                                          bool sayEmailInUse)
{
    if (record.password.isEmpty()) {
        qCWarning(lcGraphql).noquote() << "add of" << record.uuid << "refused: no password";
        co_return VLServerRecord<R>::failed();
    }
    std::optional<VLFTPKeptFile> kept;
    std::optional<R> withPicture;
    const bool pictureKept = co_await keepPictureBeforeUpload<R>(parts, record, nullptr, kept);
    if (pictureKept)
        withPicture = co_await VLUnsentPicture::prepare<R>(record, std::nullopt, parts->savePicture);
    if (!withPicture) {
        // Nothing was sent: the storage did not take the picture.
        co_await putPictureBack<R>(parts, std::move(kept));
        co_return VLServerRecord<R>::failed();
    }
    record = std::move(*withPicture);
    record.last_login_in.reset();

    VLLoadFailure why = VLLoadFailure::ErrorAnswer;
    bool readBack = false;
    try {
        const Json answer = co_await parts->connection->mutation(parts->addDocument, accountVariables(parts, record));
        if (std::optional<R> inserted = firstRow<R>(answer.at("data").at("insert_" + parts->table.toStdString()).at("returning"))) {
            vlStartDetached(sendWelcomeMail<R>(parts, *inserted), QStringLiteral("welcome mail"));
            co_return {std::move(inserted)};
        }
        qCWarning(lcGraphql).noquote() << "add of" << record.uuid << ": the server returned no row";
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "add of" << record.uuid << "failed:" << e.what();
        if (emailTakenBy(e, sayEmailInUse)) {
            // This record cannot exist, here or there.
            emailTaken->insert(record.uuid);
            try {
                parts->local->apply({VLLocalChange<R>::remove(record.uuid, VLPendingMark::Clear)});
            } catch (const std::exception &e) {
                qCWarning(lcBoxes).noquote() << "the refused record" << record.uuid << "stays in the box:" << e.what();
            }
        } else {
            why = vlLoadFailureOf(e);
            // Without an answer the add may have landed; a taken key may be an earlier try of
            // this add that landed with its answer lost.
            readBack = mayHaveLanded(e) || keyTakenBy(e);
        }
    }
    if (readBack) {
        VLServerRecord<R> found = co_await getAccount<R>(parts, record.uuid);
        if (found.unreachable()) {
            // Either both rows are there or neither is: the next look-up or try settles it.
            qCWarning(lcGraphql).noquote() << "add of" << record.uuid << "unsettled: the read-back was not answered";
            co_return VLServerRecord<R>::failed(VLLoadFailure::NoAnswer);
        }
        // Only a row under this add's own log-in row is this add's.
        if (found.record && found.record->auth_uuid == record.auth_uuid) {
            qCInfo(lcGraphql).noquote() << "add of" << record.uuid << "found on the server: its answer was lost";
            vlStartDetached(sendWelcomeMail<R>(parts, *found.record), QStringLiteral("welcome mail"));
            co_return {std::move(found.record)};
        }
    }
    co_await putPictureBack<R>(parts, std::move(kept));
    co_return VLServerRecord<R>::failed(why);
}

// As the add: both rows in one request, an answer that was lost settled by the account row.
template<typename R>
QCoro::Task<VLServerRecord<R>> editAccount(SharedParts<R> parts, std::shared_ptr<QSet<QString>> emailTaken, R stored,
                                          R edited)
{
    if (!(edited.synchronized_in > stored.synchronized_in))
        co_return {};
    if (edited.password.isEmpty()) {
        qCWarning(lcGraphql).noquote() << "edit of" << edited.uuid << "refused: no password";
        co_return VLServerRecord<R>::failed();
    }
    std::optional<VLFTPKeptFile> kept;
    std::optional<R> withPicture;
    const bool pictureKept = co_await keepPictureBeforeUpload<R>(parts, edited, &stored, kept);
    if (pictureKept)
        withPicture = co_await VLUnsentPicture::prepare<R>(edited, stored, parts->savePicture);
    if (!withPicture) {
        co_await putPictureBack<R>(parts, std::move(kept));
        co_return VLServerRecord<R>::failed();
    }
    edited = std::move(*withPicture);

    VLLoadFailure why = VLLoadFailure::None;
    bool readBack = false;
    try {
        const Json answer = co_await parts->connection->mutation(parts->editDocument, accountVariables(parts, edited));
        if (std::optional<R> updated = firstRow<R>(answer.at("data").at("update_" + parts->table.toStdString()).at("returning")))
            co_return {std::move(updated)};
        qCWarning(lcGraphql).noquote() << "edit of" << edited.uuid << ": no such row";
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "edit of" << edited.uuid << "failed:" << e.what();
        if (emailTakenBy(e)) {
            emailTaken->insert(edited.uuid);
            why = VLLoadFailure::ErrorAnswer;
        } else {
            why = vlLoadFailureOf(e);
            readBack = mayHaveLanded(e);
        }
    }
    if (readBack) {
        VLServerRecord<R> found = co_await getAccount<R>(parts, edited.uuid);
        if (found.unreachable()) {
            qCWarning(lcGraphql).noquote() << "edit of" << edited.uuid << "unsettled: the read-back was not answered";
            co_return VLServerRecord<R>::failed(VLLoadFailure::NoAnswer);
        }
        if (found.record && found.record->synchronized_in == edited.synchronized_in) {
            qCInfo(lcGraphql).noquote() << "edit of" << edited.uuid << "found on the server: its answer was lost";
            co_return {std::move(found.record)};
        }
    }
    co_await putPictureBack<R>(parts, std::move(kept));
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

// The account row and its log-in row in one request. An account whose log-in row is gone
// already is not deleted by it (an error answer): whether the account is gone, and whether a
// delete whose answer was lost landed, is for the caller to look up.
template<typename R>
QCoro::Task<VLLoadFailure> removeAccount(SharedParts<R> parts, R record)
{
    try {
        Json variables = Json::object();
        variables["uuid"] = record.uuid.toStdString();
        variables["auth_uuid"] = record.auth_uuid.toStdString();
        const Json answer = co_await parts->connection->mutation(parts->deleteDocument, variables);
        const Json &deleted = answer.at("data").at("delete_auth").at("returning");
        if (!deleted.is_array() || deleted.empty()) {
            qCWarning(lcGraphql).noquote() << "delete of" << record.uuid << ": no log-in row" << record.auth_uuid;
            co_return VLLoadFailure::ErrorAnswer;
        }
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "delete of" << record.uuid << "failed:" << e.what();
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
QCoro::Task<VLServerRecord<R>> VLAccountRecords<R>::add(R record, EmailInUse emailInUse) const
{
    return addAccount<R>(m_parts, m_emailTaken, std::move(record), emailInUse == EmailInUse::Said);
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
