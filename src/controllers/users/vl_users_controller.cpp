/*
 * Guards and carries out what is done to the company's user accounts, on top of the list engine in
 * the base class. A write first passes the permission rule, adds and edits also the role check,
 * and then goes to the engine, whose server calls come back through the overrides and end in the
 * hasura repository. The CSV part turns users into rows and rows into candidates, with one
 * apostrophe guarding formula-like text on the way out and taken off on the way in. An import
 * stores no user: it leaves candidates, their row numbers and a report of refused rows for the
 * screens.
 */
#include "controllers/users/vl_users_controller.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/sync/vl_refused_for_email.h"
#include "controllers/vl_auth_controller.h"
#include "language/vl_shared_texts.h"
#include "models/auth/vl_auth_model.h"
#include "platform/vl_control_characters.h"
#include "platform/vl_logging.h"
#include "platform/vl_registry.h"
#include "platform/vl_user_messages.h"
#include "repositories/api/hasura/user/vl_user_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/document/vl_document_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "repositories/others/vl_format_date.h"
#include "repositories/others/vl_generate_uuid_repository.h"
#include "repositories/others/vl_input_validator.h"

#include <QSet>

#include <algorithm>
#include <string_view>

namespace {

// The sign-in and roles controllers are only pointed at, through QPointer, while the repositories
// and the context are owned. A controller that is destroyed first therefore reads as null later,
// and the permission rule then refuses.
VLUsersController::Parts realUsersParts()
{
    VLRegistry &registry = VLRegistry::instance();
    VLUsersController::Parts parts;
    parts.hasuraRepository = std::make_unique<VLUserHasuraRepository>(VLHasuraRepository::hasuraConnect());
    parts.localRepository = std::make_unique<VLUserLocalDBRepository>();
    parts.documentRepository = std::make_unique<VLDocumentRepository>();
    parts.context = VLListContext::fromAuthController();
    parts.authController = registry.find<VLAuthController>();
    parts.rolesController = registry.find<VLRolesController>();
    return parts;
}

std::string_view flagKey(VLUsersController::UserPermission flag)
{
    switch (flag) {
    case VLUsersController::UserPermission::View:
        return "view";
    case VLUsersController::UserPermission::Create:
        return "create";
    case VLUsersController::UserPermission::Edit:
        return "edit";
    case VLUsersController::UserPermission::Delete:
        return "delete";
    }
    // An enum variable can hold a value outside its enumerators; such a value is judged by the
    // view flag.
    return "view";
}

// A static, since callers receive a reference that must outlive this call.
const VLRecordList<VLRoleModel> &noRoles()
{
    static const VLRecordList<VLRoleModel> none;
    return none;
}

const std::optional<VLAuthModel> &noAccount()
{
    static const std::optional<VLAuthModel> none;
    return none;
}

// Text a spreadsheet would run as a formula: it begins with "=", "+", "-" or "@" once its
// leading apostrophes are set aside (an apostrophe before it is what keeps it text).
bool formulaAfterApostrophes(const QString &text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at) == QLatin1Char('\''))
        ++at;
    // Empty text or apostrophes alone end here, before at() would read past the end. With "''=1"
    // the loop stops at index 2 and finds "=", with "'t Hooft" at index 1 and finds "t".
    if (at == text.size())
        return false;
    const QChar c = text.at(at);
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@');
}

// A missing key and a value that is no string both give an empty cell, so a row keeps its full
// number of columns.
QString csvField(const nlohmann::ordered_json &row, const QString &key)
{
    const auto it = row.find(key.toStdString());
    if (it == row.end() || !it->is_string())
        return QString();
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

// The order here is the column order of each exported row, and each name is also the key looked up
// in the user's CSV JSON. A name without such a key would give an empty column.
const QStringList VLUsersController::csvHeader{QStringLiteral("name"), QStringLiteral("email"),
                                               QStringLiteral("date_of_birth"), QStringLiteral("created_in"),
                                               QStringLiteral("last_login_in")};

VLUsersController::VLUsersController(QObject *parent)
    : VLUsersController(realUsersParts(), parent)
{
}

// The base class is built first and takes three of the parts; the members then take others. No
// part is moved twice, so the shared `parts` is still good for the later initialisers.
VLUsersController::VLUsersController(Parts parts, QObject *parent)
    : VLAccountListController(std::move(parts.localRepository), std::move(parts.context),
                              std::move(parts.hasuraRepository), parent)
    , m_documents(std::move(parts.documentRepository))
    , m_auth(parts.authController)
    , m_roles(parts.rolesController)
{
}

// Defined here because the header only forward-declares the document repository's interface, and
// destroying a unique_ptr needs the complete type.
VLUsersController::~VLUsersController() = default;

// ---- The permission rule -------------------------------------------------------------------

bool VLUsersController::permissionFor(UserPermission flag, const std::optional<VLAuthModel> &account,
                                      const VLRecordList<VLRoleModel> &roles)
{
    if (!account)
        return false;
    if (account->type == QLatin1String("company"))
        return true;
    // A user account needs its own record and a role uuid before any role is looked at; without
    // them the answer is no.
    if (account->type != QLatin1String("user") || !account->user_model || !account->user_model->role_uuid)
        return false;
    const QString &roleUuid = *account->user_model->role_uuid;
    for (const VLRoleModel &role : roles) {
        if (role.uuid != roleUuid)
            continue;
        // The first role with the uuid decides, and one without a staff module refuses.
        return role.staff && role.staff->flag("user", flagKey(flag));
    }
    // The role is not in the list, for instance because no roles are shown yet: refused until it
    // is there.
    return false;
}

bool VLUsersController::permission(UserPermission flag) const
{
    // Nothing is cached, so a changed role or account counts from the next call. Without a sign-in
    // controller every flag is refused; without a roles controller only a company account passes.
    return permissionFor(flag, m_auth ? m_auth->authModel() : noAccount(), m_roles ? m_roles->roles() : noRoles());
}

bool VLUsersController::registeredPermission(UserPermission flag)
{
    VLRegistry &registry = VLRegistry::instance();
    // hasInstance is asked before find, so a mere question about a permission does not create a
    // controller as a side effect.
    const VLAuthController *auth = registry.hasInstance<VLAuthController>() ? registry.find<VLAuthController>() : nullptr;
    const VLRolesController *roles
        = registry.hasInstance<VLRolesController>() ? registry.find<VLRolesController>() : nullptr;
    return permissionFor(flag, auth ? auth->authModel() : noAccount(), roles ? roles->roles() : noRoles());
}

// Has a message as its side effect, so it belongs at the start of an action. Code that only
// decides what to show should ask `permission`.
bool VLUsersController::allowed(UserPermission flag) const
{
    if (permission(flag))
        return true;
    VLUserMessages::current().showNotPermission();
    return false;
}

// ---- The writes ----------------------------------------------------------------------------

QCoro::Task<std::optional<VLUserModel>> VLUsersController::getServeUser(QString uuid)
{
    co_return (co_await m_hasura->getUser(std::move(uuid))).record;
}

// Null and an empty string both count as no role.
bool VLUsersController::hasRole(const VLUserModel &user)
{
    return user.role_uuid && !user.role_uuid->isEmpty();
}

bool VLUsersController::roleGiven(const VLUserModel &user)
{
    if (hasRole(user))
        return true;
    // The server refuses a user row without a role: said now, before anything is stored or sent,
    // instead of a record that stays pending for good.
    VLUserMessages::current().showMessage(VLSharedTexts::oops(), VLSharedTexts::roleNeeded(),
                                          {{QStringLiteral("name"), user.name}});
    return false;
}

QCoro::Task<VLWriteOutcome> VLUsersController::addUser(VLUserModel user, VLEmailInUse emailInUse)
{
    // The permission comes first and a refusal stops there, so the user sees one message, not a
    // second one about the role.
    if (!allowed(UserPermission::Create) || !roleGiven(user))
        co_return VLWriteOutcome::Refused;
    // Copied out beforehand: the lambda's capture moves `user`, and the order in which arguments
    // are evaluated is not fixed, so reading user.uuid in the same call could find it empty.
    const QString uuid = user.uuid;
    co_return co_await refusedForEmail(uuid, [this, user = std::move(user), emailInUse]() mutable {
                                             return addAccount(std::move(user), emailInUse);
                                         });
}

QCoro::Task<VLWriteOutcome> VLUsersController::editUser(VLUserModel user, std::optional<VLUserModel> startedFrom)
{
    if (!allowed(UserPermission::Edit) || !roleGiven(user))
        co_return VLWriteOutcome::Refused;
    const QString uuid = user.uuid;
    // The lambda moves its captured records out, hence `mutable`, and is good for a single call.
    co_return co_await refusedForEmail(uuid, [this, user = std::move(user), startedFrom = std::move(startedFrom)]() mutable {
                                             return editRecord(std::move(user), std::move(startedFrom));
                                         });
}

QCoro::Task<VLWriteOutcome> VLUsersController::deleteUser(VLUserModel user)
{
    // No role is asked for here, unlike in adding and editing, so a user left without one can
    // still be deleted.
    if (!allowed(UserPermission::Delete))
        co_return VLWriteOutcome::Refused;
    co_return co_await confirmRemove(QStringLiteral("Delete User"),
                                     QStringLiteral("Are you sure you want to delete @name from the user list?"),
                                     user.name, user.uuid);
}

// ---- What the engine asks of users ---------------------------------------------------------

QCoro::Task<VLServerListRead<VLUserModel>> VLUsersController::fetchServerList(QString companyUuid, VLKnownRecords<VLUserModel> known)
{
    return m_hasura->getAllUsers(std::move(companyUuid), std::move(known));
}

QCoro::Task<VLServerRecord<VLUserModel>> VLUsersController::fetchServerRecord(QString uuid)
{
    return m_hasura->getUser(std::move(uuid));
}

QCoro::Task<VLServerRecord<VLUserModel>> VLUsersController::insertOnServer(VLUserModel record)
{
    // A pending user without a role, left by an earlier version, would be refused by the server at
    // every sync: it stays pending, nothing is sent.
    if (!hasRole(record)) {
        qCWarning(lcSync).noquote() << "user" << record.uuid << "not sent: it has no role";
        // This function is no coroutine, so a ready answer needs a small one of its own. The
        // lambda captures nothing, so its task does not depend on the closure, which is gone once
        // this line ends.
        return []() -> QCoro::Task<VLServerRecord<VLUserModel>> { co_return VLServerRecord<VLUserModel>::failed(); }();
    }
    // Read before the call below, which moves the record and its uuid away.
    const VLEmailInUse emailInUse = emailInUseOf(record.uuid);
    return m_hasura->addUser(std::move(record), emailInUse);
}

QCoro::Task<VLServerRecord<VLUserModel>> VLUsersController::updateOnServer(VLUserModel stored, VLUserModel edited)
{
    const VLEmailInUse emailInUse = emailInUseOf(edited.uuid);
    return m_hasura->editUser(std::move(stored), std::move(edited), emailInUse);
}

QCoro::Task<VLServerDelete> VLUsersController::deleteOnServer(VLUserModel record)
{
    return m_hasura->deleteUser(std::move(record));
}

// Sends only the welcome mail; the record itself is not sent again.
void VLUsersController::lostInsertConfirmed(const VLUserModel &sent)
{
    m_hasura->sendWelcomeMail(sent);
}

void VLUsersController::lostDeleteConfirmed(const VLUserModel &deleted)
{
    m_hasura->deletedUnanswered(deleted);
}

void VLUsersController::leftoverDeleted(const VLUserModel &record)
{
    m_hasura->deletedElsewhere(record);
}

// Null once the sign-in controller has been destroyed.
VLAuthController *VLUsersController::signIn() const
{
    return m_auth;
}

// ---- Layout flag and import candidates ---------------------------------------------------

void VLUsersController::setTableView(bool tableView)
{
    // Setting the same value emits nothing, so a view that writes back what it was just told
    // starts no loop.
    if (m_tableView == tableView)
        return;
    m_tableView = tableView;
    emit tableViewChanged(m_tableView);
}

void VLUsersController::setImportedUsers(std::vector<VLUserModel> users)
{
    m_importedUsers = std::move(users);
    emit importedUsersChanged();
    // Empty candidates drop the old report as well, by calling reportImport with its defaults.
    // With no report to drop, its signal is spared.
    if (m_importedUsers.empty() && (m_importUnreadable || m_importNoRows || !m_importRefused.empty()))
        reportImport();
}

void VLUsersController::reportImport(std::vector<VLImportRowRefusal> refused, bool unreadable, bool noRows)
{
    m_importRefused = std::move(refused);
    m_importUnreadable = unreadable;
    m_importNoRows = noRows;
    emit importReportChanged();
}

// ---- CSV files -----------------------------------------------------------------------------

QString VLUsersController::toCsvText(const QString &text)
{
    // The file holds no control characters (the import would refuse the row): the guard judges
    // the text as it will stand there, so "\0=1" cannot become a formula once the NUL is gone.
    const QString shown = VLControlCharacters::withoutStray(text);
    return formulaAfterApostrophes(shown) ? QLatin1Char('\'') + shown : shown;
}

QString VLUsersController::fromCsvText(const QString &text)
{
    // Undoes toCsvText: "=1" is written as "'=1" and read back as "=1", and "'=1" is written as
    // "''=1" and read back as "'=1". Text without a leading apostrophe comes through unchanged,
    // even if it starts like a formula.
    return text.startsWith(QLatin1Char('\'')) && formulaAfterApostrophes(text) ? text.mid(1) : text;
}

QList<QStringList> VLUsersController::csvRows(const VLRecordList<VLUserModel> &users)
{
    QList<QStringList> rows;
    rows.reserve(qsizetype(users.size()) + 1);
    // The header goes in first, so an empty list still gives a file with its column names.
    rows << csvHeader;
    for (const VLUserModel &user : users) {
        const nlohmann::ordered_json csv = user.toCSVJson();
        QStringList row;
        row.reserve(csvHeader.size());
        for (const QString &key : csvHeader) {
            const QString value = csvField(csv, key);
            // Only typed text can start like a formula; dates and "-" are written as they are.
            const bool typed = key == QLatin1String("name") || key == QLatin1String("email");
            row << (typed ? toCsvText(value) : value);
        }
        rows << row;
    }
    return rows;
}

QCoro::Task<bool> VLUsersController::exportCSVModel()
{
    return m_documents->exportCSV({csvHeader}, QStringLiteral("Users_cvs_model"));
}

QCoro::Task<bool> VLUsersController::exportUsers(VLRecordList<VLUserModel> users)
{
    // The date alone would repeat within a day; the uuid gives each export its own name. The rows
    // are built before the task is returned, so later changes to the list do not reach the file.
    const QString name = QStringLiteral("Users_") + VLFormatDate::formatDate(VLTimestamp::now()) + QLatin1Char('_')
        + VLGenerateUuidRepository::uuidV4();
    return m_documents->exportCSV(csvRows(users), name);
}

QCoro::Task<> VLUsersController::importUsers()
{
    // The controller may be destroyed while the file is being picked and read. After the wait, no
    // member may be touched until this pointer has been checked.
    const QPointer<VLListControllerBase> alive(this);
    VLUserCSVImport read;
    try {
        read = co_await m_documents->readUserCSV(context().companyUuid());
    } catch (const std::exception &e) {
        qCWarning(lcDocuments).noquote() << "the users file could not be read:" << e.what();
        // Only the report is replaced; candidates of an earlier import stay.
        if (alive)
            reportImport({}, true);
        co_return;
    }
    if (!alive)
        co_return;
    // Set without a signal of its own: both ways out below run `done`, whose report signal tells
    // the screens.
    m_importSkipped = read.skipped;
    if (read.skipped > 0)
        qCInfo(lcDocuments) << "users file:" << read.skipped << "lines made no user";

    using Reason = VLImportRowRefusal::Reason;
    std::vector<VLImportRowRefusal> refused = std::move(read.refused);
    // Labels are shown to the user, so they too lose the apostrophe an export may have added.
    for (VLImportRowRefusal &row : refused)
        row.label = fromCsvText(row.label);
    // A row without a usable e-mail address would become a log-in nobody can use.
    std::vector<VLUserCSVImport::Row> readable;
    readable.reserve(read.users.size());
    for (VLUserCSVImport::Row &row : read.users) {
        VLUserModel &candidate = row.user;
        // The apostrophe comes off before the check, so an address starting with "+" is judged as
        // itself and not with the export's guard in front.
        candidate.name = fromCsvText(candidate.name);
        candidate.email = fromCsvText(candidate.email);
        if (!VLInputValodator::isValidEmail(candidate.email)) {
            refused.push_back({row.row, candidate.name.trimmed().isEmpty() ? candidate.email : candidate.name,
                               Reason::NoValidEmail});
            continue;
        }
        readable.push_back(std::move(row));
    }
    // Refusals arrive in three batches: the reader's, the invalid e-mails and the repeated ones.
    // Sorting restores file order, so rows 7, 3 and 5 are reported as 3, 5, 7. It captures by
    // reference and moves `refused` out, so it must run last and once on each path.
    const auto done = [&] {
        std::stable_sort(refused.begin(), refused.end(),
                         [](const VLImportRowRefusal &a, const VLImportRowRefusal &b) { return a.row < b.row; });
        if (!refused.empty())
            qCInfo(lcDocuments) << "users file:" << refused.size() << "rows not imported";
        reportImport(std::move(refused), read.unreadable, read.noRows);
    };
    // Here the candidates and their row numbers are both left alone, so `importedRow` still fits
    // the list on show.
    if (readable.empty()) {
        done();
        co_return;
    }

    // A shown user's e-mail would be refused by the server as a second log-in; of two rows with
    // one e-mail only the first can be added.
    QSet<QString> inUse;
    // Read after the wait, so users who joined the list while the file was being picked count too.
    for (const VLUserModel &user : users())
        inUse.insert(user.email);
    QSet<QString> earlier;
    std::vector<VLUserModel> candidates;
    candidates.reserve(readable.size());
    QHash<QString, int> rows;
    for (VLUserCSVImport::Row &row : readable) {
        const QString &email = row.user.email;
        const QString label = row.user.name.trimmed().isEmpty() ? email : row.user.name;
        // Shown users are checked before earlier rows: if rows 2 and 3 both carry a shown user's
        // e-mail, both are told as in use, and neither as a repeat of the other.
        if (inUse.contains(email)) {
            refused.push_back({row.row, label, Reason::EmailInUse});
        } else if (earlier.contains(email)) {
            refused.push_back({row.row, label, Reason::SameEmailAsEarlierRow});
        } else {
            // `email` refers into row.user, so the e-mail and the uuid must be noted before the
            // last line moves that user away.
            earlier.insert(email);
            rows.insert(row.user.uuid, row.row);
            candidates.push_back(std::move(row.user));
        }
    }
    // Set before the candidates, whose signal may make a screen ask for `importedRow` at once.
    m_importedRows = std::move(rows);
    // Must come before `done`: with no candidates left, setImportedUsers clears the report, and
    // run afterwards it would wipe the one just made.
    setImportedUsers(std::move(candidates));
    done();
}
