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

// Whether the server refused a write because another log-in row has the e-mail.
bool emailTakenBy(const std::exception &e)
{
    const auto *error = dynamic_cast<const VLGraphQLError *>(&e);
    return error && error->kind() == VLGraphQLError::Kind::Request
        && VLAuthHasuraRepository::isDuplicateEmail(error->message());
}

// "Email in use", once for a refused write, unless its caller tells it with others.
void tellEmailInUse(VLEmailInUse emailInUse)
{
    if (emailInUse == VLEmailInUse::Shown)
        VLAuthHasuraRepository::sayEmailInUse();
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

// A record the server refused for good leaves the device too, with its pending mark.
template<typename R>
void dropFromBox(const SharedParts<R> &parts, const QString &uuid)
{
    try {
        parts->local->apply({VLLocalChange<R>::remove(uuid, VLPendingMark::Clear)});
    } catch (const std::exception &e) {
        qCWarning(lcBoxes).noquote() << "the refused record" << uuid << "stays in the box:" << e.what();
    }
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
        if (!read.record && read.conclusive())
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

// Whether an add or an edit is written: they differ in their document, the root field their row
// comes back under, and in what a row read back must hold to be theirs.
enum class Write { Add, Edit };

// The log-in row and the account row go in one request, which the server carries out whole or not
// at all; so whatever answer is lost, both rows hold the write or neither does, and reading the
// account row alone tells which. `stored` is the server's row of an edit (none for an add).
template<typename R>
QCoro::Task<VLServerRecord<R>> writeAccount(SharedParts<R> parts, std::shared_ptr<QSet<QString>> emailTaken,
                                           Write write, R record, std::optional<R> stored, VLEmailInUse emailInUse)
{
    const bool add = write == Write::Add;
    const char *what = add ? "add" : "edit";
    const quint64 signOuts = VLHasuraConnection::signOutsBegun();
    if (record.password.isEmpty()) {
        qCWarning(lcGraphql).noquote() << what << "of" << record.uuid << "refused: no password";
        co_return VLServerRecord<R>::failed();
    }
    std::optional<VLFTPKeptFile> kept;
    std::optional<R> withPicture;
    if (co_await keepPictureBeforeUpload<R>(parts, record, stored ? &*stored : nullptr, kept))
        withPicture = co_await VLUnsentPicture::prepare<R>(record, stored, parts->savePicture);
    if (!withPicture) {
        // Nothing was sent: the storage did not take the picture.
        co_await putPictureBack<R>(parts, std::move(kept));
        co_return VLServerRecord<R>::failed();
    }
    record = std::move(*withPicture);
    if (add)
        record.last_login_in.reset();

    // An add answered without its row is an error answer; an edit so answered met no such row.
    VLLoadFailure why = add ? VLLoadFailure::ErrorAnswer : VLLoadFailure::None;
    bool refusedForContent = false;
    bool readBack = false;
    try {
        const std::string root = (add ? "insert_" : "update_") + parts->table.toStdString();
        const Json answer = co_await parts->connection->mutation(add ? parts->addDocument : parts->editDocument,
                                                                 accountVariables(parts, record));
        if (std::optional<R> row = firstRow<R>(answer.at("data").at(root).at("returning"))) {
            if (add)
                vlStartDetached(sendWelcomeMail<R>(parts, *row), QStringLiteral("welcome mail"));
            co_return {std::move(row)};
        }
        qCWarning(lcGraphql).noquote() << what << "of" << record.uuid << ": the server returned no row";
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << what << "of" << record.uuid << "failed:" << e.what();
        if (emailTakenBy(e)) {
            tellEmailInUse(emailInUse);
            emailTaken->insert(record.uuid);
            why = VLLoadFailure::ErrorAnswer;
            // A new record whose e-mail is taken cannot exist, here or there.
            if (add)
                dropFromBox<R>(parts, record.uuid);
        } else {
            why = vlLoadFailureOf(e);
            refusedForContent = vlRefusedForContent(e);
            // Without an answer the write may have landed; a taken key may be an earlier try of
            // this add that landed with its answer lost.
            readBack = mayHaveLanded(e) || (add && keyTakenBy(e));
        }
    }
    // Not after a sign-out began: the account that made the write is signing out.
    if (readBack && VLHasuraConnection::signOutsBegun() != signOuts) {
        qCInfo(lcGraphql).noquote() << what << "of" << record.uuid << "unknown: not read back after a sign-out";
        co_return VLServerRecord<R>::unknown();
    }
    if (readBack) {
        VLServerRecord<R> found = co_await getAccount<R>(parts, record.uuid);
        if (!found.conclusive()) {
            // Either both rows are there or neither is: the next look-up or try settles it.
            qCWarning(lcGraphql).noquote() << what << "of" << record.uuid << "unknown: the read-back was not answered";
            co_return VLServerRecord<R>::unknown();
        }
        // Only a row under this add's own log-in row is this add's; only one with this edit's
        // stamp is this edit's.
        if (found.record && (add ? found.record->auth_uuid == record.auth_uuid
                                 : found.record->synchronized_in == record.synchronized_in)) {
            qCInfo(lcGraphql).noquote() << what << "of" << record.uuid << "found on the server: its answer was lost";
            if (add)
                vlStartDetached(sendWelcomeMail<R>(parts, *found.record), QStringLiteral("welcome mail"));
            co_return {std::move(found.record)};
        }
    }
    co_await putPictureBack<R>(parts, std::move(kept));
    VLServerRecord<R> failed = VLServerRecord<R>::failed(why);
    failed.refusedForContent = refusedForContent;
    co_return failed;
}

// What follows a deleted account, not awaited: its picture's delete and, when its log-in row went
// with it, the notice mail (nobody could sign in as an account without one).
template<typename R>
void afterRemove(SharedParts<R> parts, R record, bool mail = true)
{
    if (record.image)
        vlStartDetached(deletePicture<R>(parts, record), QStringLiteral("picture delete"));
    if (mail)
        vlStartDetached(sendDeletedMail<R>(parts, std::move(record)), QStringLiteral("account-deleted mail"));
}

// One request deletes the account row by its uuid and the log-in row by its own, in one
// transaction: whichever of the two is there goes. An account whose log-in row is gone already is
// deleted whole all the same, its picture with it; a request that found neither row found the
// account gone.
template<typename R>
QCoro::Task<VLServerDelete> removeAccount(SharedParts<R> parts, R record)
{
    bool account = false;
    bool login = false;
    try {
        Json variables = Json::object();
        variables["uuid"] = record.uuid.toStdString();
        variables["auth_uuid"] = record.auth_uuid.toStdString();
        const Json answer = co_await parts->connection->mutation(parts->deleteDocument, variables);
        const Json &data = answer.at("data");
        account = !data.at("delete_" + parts->table.toStdString()).at("returning").empty();
        login = !data.at("delete_auth").at("returning").empty();
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "delete of" << record.uuid << "failed:" << e.what();
        co_return vlServerDeleteOf(e);
    }
    if (!account && !login) {
        qCInfo(lcGraphql).noquote() << "delete of" << record.uuid << ": gone already";
        co_return VLServerDelete::Gone;
    }
    if (!login)
        qCWarning(lcGraphql).noquote() << "delete of" << record.uuid << ": no log-in row" << record.auth_uuid;
    afterRemove<R>(std::move(parts), std::move(record), login);
    co_return VLServerDelete::Deleted;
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
QCoro::Task<VLServerRecord<R>> VLAccountRecords<R>::add(R record, VLEmailInUse emailInUse) const
{
    return writeAccount<R>(m_parts, m_emailTaken, Write::Add, std::move(record), std::nullopt, emailInUse);
}

template<typename R>
QCoro::Task<VLServerRecord<R>> VLAccountRecords<R>::edit(R stored, R edited, VLEmailInUse emailInUse) const
{
    if (!(edited.synchronized_in > stored.synchronized_in))
        return []() -> QCoro::Task<VLServerRecord<R>> { co_return VLServerRecord<R>{}; }();
    return writeAccount<R>(m_parts, m_emailTaken, Write::Edit, std::move(edited), std::move(stored), emailInUse);
}

template<typename R>
QCoro::Task<VLServerDelete> VLAccountRecords<R>::remove(R record) const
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

template<typename R>
void VLAccountRecords<R>::removedElsewhere(R record) const
{
    afterRemove<R>(m_parts, std::move(record), false);
}

// The kinds of account.
template class VLAccountRecords<VLUserModel>;
template class VLAccountRecords<VLClientModel>;
