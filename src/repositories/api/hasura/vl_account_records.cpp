#include "repositories/api/hasura/vl_account_records.h"

#include "models/auth/vl_auth_model.h"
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

// How often a log-in write whose answer was lost is sent while the look-up after it answers that
// it did not land. A look-up without an answer ends the tries: the server is not answering, and
// each try would wait for its time-out.
constexpr int kTries = 3;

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

// What an account's log-in row holds, against a copy of the account.
enum class LoginHolds { These, Others, Nothing, Unknown };

template<typename R>
QCoro::Task<LoginHolds> loginHolds(SharedParts<R> parts, R record)
{
    try {
        const std::optional<VLAuthModel> row = co_await parts->auth->findAuth(record.auth_uuid);
        if (!row)
            co_return LoginHolds::Nothing;
        const bool these = row->email == record.email && row->password == record.password
            && row->company_uuid == record.company_uuid && row->type == parts->loginType;
        co_return these ? LoginHolds::These : LoginHolds::Others;
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "the log-in row" << record.auth_uuid << "could not be looked up:" << e.what();
    }
    co_return LoginHolds::Unknown;
}

// The outcome of setting a log-in row: its id or the duplicate marker; else none with why.
struct LoginSet {
    std::optional<QString> login;
    VLLoadFailure why = VLLoadFailure::None;
    bool silent = false; // neither the update nor the look-up after it was answered
};

// Sets the account's log-in row to `record`'s values. The update only sets values, so one whose
// answer was lost is checked against the row and sent again while the row does not hold them.
// NoAnswer: the row may hold these values or the ones before.
template<typename R>
QCoro::Task<LoginSet> setLogin(SharedParts<R> parts, R record)
{
    const std::optional<QString> password = encipheredPassword(record);
    if (!password)
        co_return LoginSet{std::nullopt, VLLoadFailure::ErrorAnswer};
    for (int tries = 0; tries < kTries; ++tries) {
        try {
            const std::optional<QString> login = co_await parts->auth->editAuth(
                record.auth_uuid, record.company_uuid, record.email, *password, parts->loginType);
            co_return LoginSet{login, login ? VLLoadFailure::None : VLLoadFailure::ErrorAnswer};
        } catch (const std::exception &e) {
            qCWarning(lcGraphql).noquote() << "the log-in row" << record.auth_uuid << "was not set:" << e.what();
            const VLLoadFailure why = vlLoadFailureOf(e);
            if (why != VLLoadFailure::NoAnswer)
                co_return LoginSet{std::nullopt, why};
        }
        // An update of an id that no row has changes nothing and is answered with the id as well.
        const LoginHolds holds = co_await loginHolds<R>(parts, record);
        if (holds == LoginHolds::These || holds == LoginHolds::Nothing)
            co_return LoginSet{record.auth_uuid, VLLoadFailure::None};
        if (holds == LoginHolds::Unknown)
            co_return LoginSet{std::nullopt, VLLoadFailure::NoAnswer, true};
    }
    co_return LoginSet{std::nullopt, VLLoadFailure::NoAnswer};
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
// all (its answer lost) with it. A take-back without an answer is checked by looking the row up,
// and sent again while the row is there: a log-in row left without its account would keep its
// e-mail in use for good.
QCoro::Task<> withdrawLogin(std::shared_ptr<VLAuthHasuraRepositoryInterface> auth, QString authUuid)
{
    for (int tries = 0; tries < kTries; ++tries) {
        try {
            co_await auth->deleteAuth(authUuid);
            co_return;
        } catch (const std::exception &e) {
            qCWarning(lcGraphql).noquote() << "the log-in row" << authUuid << "could not be withdrawn:" << e.what();
            // An answered refusal (also "no such row") changed nothing that a look-up would find.
            if (vlLoadFailureOf(e) != VLLoadFailure::NoAnswer)
                co_return;
        }
        try {
            const std::optional<VLAuthModel> left = co_await auth->findAuth(authUuid);
            if (!left)
                co_return;
        } catch (const std::exception &e) {
            qCWarning(lcGraphql).noquote() << "the log-in row" << authUuid << "could not be looked up:" << e.what();
            break;
        }
    }
    qCWarning(lcGraphql).noquote() << "the log-in row" << authUuid << "may be left without its account";
}

template<typename R>
QCoro::Task<> restoreLogin(SharedParts<R> parts, R stored)
{
    const LoginSet set = co_await setLogin<R>(parts, stored);
    if (!set.login || *set.login == VLAuthHasuraRepositoryInterface::duplicateMarker)
        qCWarning(lcGraphql).noquote() << "the log-in row" << stored.auth_uuid << "could not be set back";
}

// Whether the log-in row an earlier try of this add left is this add's own (same id, e-mail,
// company and type). Its password is made the record's when it differs.
template<typename R>
QCoro::Task<bool> ownLoginRow(SharedParts<R> parts, R record)
{
    std::optional<VLAuthModel> row;
    try {
        row = co_await parts->auth->findAuth(record.auth_uuid);
    } catch (const std::exception &e) {
        qCWarning(lcGraphql).noquote() << "the log-in row" << record.auth_uuid << "could not be looked up:" << e.what();
        co_return false;
    }
    if (!row || row->email != record.email || row->company_uuid != record.company_uuid || row->type != parts->loginType)
        co_return false;
    if (row->password == record.password)
        co_return true;
    const LoginSet set = co_await setLogin<R>(parts, record);
    co_return set.login && *set.login != VLAuthHasuraRepositoryInterface::duplicateMarker;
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
    if (!login) {
        // The same id refused: an earlier try whose take-back was lost left its log-in row.
        const bool own = co_await ownLoginRow<R>(parts, record);
        if (!own)
            co_return VLServerRecord<R>::failed(VLLoadFailure::ErrorAnswer);
        login = record.auth_uuid;
    }

    bool rowSent = false;
    // Why the row is not there; a picture that did not reach the storage counts as no answer.
    VLLoadFailure why = VLLoadFailure::NoAnswer;
    std::optional<VLFTPKeptFile> kept;
    try {
        std::optional<R> withPicture;
        const bool pictureKept = co_await keepPictureBeforeUpload<R>(parts, record, nullptr, kept);
        if (pictureKept)
            withPicture = co_await VLUnsentPicture::prepare<R>(record, std::nullopt, parts->savePicture);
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
    co_await putPictureBack<R>(parts, std::move(kept));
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
    const bool loginChanges = stored.email != edited.email || stored.password != edited.password;
    const LoginSet set = co_await setLogin<R>(parts, edited);
    const std::optional<QString> &login = set.login;
    if (login == VLAuthHasuraRepositoryInterface::duplicateMarker)
        emailTaken->insert(edited.uuid);
    if (!login || *login == VLAuthHasuraRepositoryInterface::duplicateMarker) {
        qCWarning(lcGraphql).noquote() << "edit of" << edited.uuid << ": the log-in row was not set";
        // Without an answer the log-in row may hold the edit: it goes back to what the row holds,
        // unless the server answers nothing at all.
        if (set.why == VLLoadFailure::NoAnswer && !set.silent && loginChanges)
            co_await restoreLogin<R>(parts, stored);
        co_return VLServerRecord<R>::failed(login ? VLLoadFailure::ErrorAnswer : set.why);
    }

    // Why the row is not there: none when the server has no such row.
    VLLoadFailure why = VLLoadFailure::NoAnswer;
    bool rowSent = false;
    std::optional<VLFTPKeptFile> kept;
    try {
        std::optional<R> withPicture;
        const bool pictureKept = co_await keepPictureBeforeUpload<R>(parts, edited, &stored, kept);
        if (pictureKept)
            withPicture = co_await VLUnsentPicture::prepare<R>(edited, stored, parts->savePicture);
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
    co_await putPictureBack<R>(parts, std::move(kept));
    if (loginChanges)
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
