#pragma once

#include "controllers/sync/vl_account_list_controller.h"
#include "models/vl_user_model.h"
#include "repositories/api/hasura/user/vl_user_hasura_repository_interface.h"
#include "repositories/document/vl_import_row_refusal.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class VLAuthController;
class VLAuthModel;
class VLDocumentRepositoryInterface;
class VLRoleModel;
class VLRolesController;
class VLUserLocalDBRepositoryInterface;

// The company's user accounts for the whole interface: the server list, the box "users" and the
// shown list `users`, kept in step by the list engine; the permission rule that guards user,
// employee and payroll actions; the layout flag of those lists; and the users' CSV files.
// Found by type.
class VLUsersController final : public VLAccountListController<VLUserModel, VLIUserHasuraRepositoryInterface> {
    Q_OBJECT

public:
    // The four flags of a role's user group that guard actions.
    enum class UserPermission { View, Create, Edit, Delete };

    struct Parts {
        std::unique_ptr<VLIUserHasuraRepositoryInterface> hasuraRepository;
        std::unique_ptr<VLUserLocalDBRepositoryInterface> localRepository;
        std::unique_ptr<VLDocumentRepositoryInterface> documentRepository;
        std::unique_ptr<VLListContext> context;
        // What the permission rule reads: the signed-in account and the shown roles.
        QPointer<VLAuthController> authController;
        QPointer<VLRolesController> rolesController;
    };

    // Over the shared connection, the box "users", the documents folder and the registered
    // sign-in and roles controllers.
    explicit VLUsersController(QObject *parent = nullptr);
    explicit VLUsersController(Parts parts, QObject *parent = nullptr);
    ~VLUsersController() override;

    // The shown, server and local lists.
    const VLRecordList<VLUserModel> &users() const { return shown(); }
    const VLRecordList<VLUserModel> &serveUsers() const { return serverList(); }
    const VLRecordList<VLUserModel> &localUsers() const { return localList(); }

    // Refresh of the shown list (see VLListController::refresh).
    QCoro::Task<> attUsers() { return refresh(); }
    // The user for an editor or a profile; none when it cannot be found.
    QCoro::Task<std::optional<VLUserModel>> getUser(QString uuid) { return getRecord(std::move(uuid)); }
    // The server's copy alone; none when it has none or cannot be reached.
    QCoro::Task<std::optional<VLUserModel>> getServeUser(QString uuid);
    // Creates a user (stamped now) with its log-in row and welcome mail. Refused without the
    // create flag, without a role (said, nothing stored or sent), and when another account has
    // its e-mail (told as `emailInUse` says; an import tells it with its other rows, and its
    // offline add waits for the first sending so the refusal reaches it).
    QCoro::Task<VLWriteOutcome> addUser(VLUserModel user, VLEmailInUse emailInUse = VLEmailInUse::Shown);
    // Saves an edited user over the stored one with its uuid. Refused without the edit flag,
    // without a role, and when another account has the new e-mail; Failed when no user has the
    // uuid. An editor hands the copy it started from (see VLListController::editRecord).
    QCoro::Task<VLWriteOutcome> editUser(VLUserModel user, std::optional<VLUserModel> startedFrom = {});
    // Whether the user names a role: the server keeps no user without one.
    static bool hasRole(const VLUserModel &user);
    // Asks "Delete User" and deletes on "Delete" (the log-in row, the picture, then the notice
    // mail); Cancelled otherwise. Refused without the delete flag.
    QCoro::Task<VLWriteOutcome> deleteUser(VLUserModel user);

    // The permission rule, computed when read from the signed-in account and the shown roles.
    bool permissionViewUser() const { return permission(UserPermission::View); }
    bool permissionCreateUser() const { return permission(UserPermission::Create); }
    bool permissionEditUser() const { return permission(UserPermission::Edit); }
    bool permissionDeleteUser() const { return permission(UserPermission::Delete); }
    bool permission(UserPermission flag) const;
    // A company account may; a user account as the user group of its role's staff module says
    // (no role in `roles`, no staff module: refused); any other account may not.
    static bool permissionFor(UserPermission flag, const std::optional<VLAuthModel> &account,
                              const VLRecordList<VLRoleModel> &roles);
    // The rule over the sign-in and roles controllers registered now, building none of them.
    static bool registeredPermission(UserPermission flag);

    // Table rows (true) or grid cards (false) for the user, employee and payroll lists.
    bool tableView() const { return m_tableView; }
    void setTableView(bool tableView);

    // The candidates of the last import that are not users yet. Emptying them also drops what
    // the last import reported.
    const std::vector<VLUserModel> &importedUsers() const { return m_importedUsers; }
    void setImportedUsers(std::vector<VLUserModel> users);
    // The row in its file (numbered as VLImportRowRefusal's) of the candidate with this uuid; 0
    // when no import offered it.
    int importedRow(const QString &uuid) const { return m_importedRows.value(uuid); }
    // Lines of the last imported file that made no user.
    int importSkipped() const { return m_importSkipped; }
    // What the last import did not take: each data row that became no candidate, with why, in
    // file order; whether the file could not be read; whether it held no users' rows at all.
    const std::vector<VLImportRowRefusal> &importRefused() const { return m_importRefused; }
    bool importUnreadable() const { return m_importUnreadable; }
    bool importNoRows() const { return m_importNoRows; }

    // Writes the sample file "Users_cvs_model" (the header line alone).
    QCoro::Task<bool> exportCSVModel();
    // Writes the users, in this order, to a new file "Users_<dd.MM.yyyy>_<uuid>".
    QCoro::Task<bool> exportUsers(VLRecordList<VLUserModel> users);
    // Lets the user pick a users file; its users whose e-mail no shown user has become
    // `importedUsers`. Every other data row is reported with why it makes no candidate: no valid
    // e-mail address (no log-in could be made for it), a missing field (an empty name too), a
    // date that is no date, broken quotes, bytes that are no UTF-8, control characters, the
    // e-mail of an earlier row of the file, or the e-mail of a shown user. A file without any row
    // with a valid e-mail leaves `importedUsers` as it was.
    QCoro::Task<> importUsers();

    // The CSV columns, and the lines a list of users is written as.
    static const QStringList csvHeader;
    static QList<QStringList> csvRows(const VLRecordList<VLUserModel> &users);
    // A name or e-mail as written to a file: text a spreadsheet would run as a formula ("=",
    // "+", "-", "@" first, after any apostrophes of its own) gets one more leading apostrophe;
    // `fromCsvText` takes exactly that one off, so other text such as "'t Hooft" is untouched.
    // Control characters other than tab, CR and LF are left out first (see VLControlCharacters).
    static QString toCsvText(const QString &text);
    static QString fromCsvText(const QString &text);

signals:
    void tableViewChanged(bool tableView);
    void importedUsersChanged();
    void importReportChanged();

protected:
    QCoro::Task<VLServerListRead<VLUserModel>> fetchServerList(QString companyUuid, VLKnownRecords<VLUserModel> known) override;
    QCoro::Task<VLServerRecord<VLUserModel>> fetchServerRecord(QString uuid) override;
    QCoro::Task<VLServerRecord<VLUserModel>> insertOnServer(VLUserModel record) override;
    QCoro::Task<VLServerRecord<VLUserModel>> updateOnServer(VLUserModel stored, VLUserModel edited) override;
    QCoro::Task<VLServerDelete> deleteOnServer(VLUserModel record) override;
    void lostInsertConfirmed(const VLUserModel &sent) override;
    void lostDeleteConfirmed(const VLUserModel &deleted) override;
    void leftoverDeleted(const VLUserModel &record) override;
    VLAuthController *signIn() const override;

private:
    // Shows the not-allowed message when `flag` is refused.
    bool allowed(UserPermission flag) const;
    // Keeps what the last import could not take and tells the screens.
    void reportImport(std::vector<VLImportRowRefusal> refused = {}, bool unreadable = false, bool noRows = false);
    // True when the user has a role; else says which user needs one.
    static bool roleGiven(const VLUserModel &user);

    std::unique_ptr<VLDocumentRepositoryInterface> m_documents;
    QPointer<VLAuthController> m_auth;
    QPointer<VLRolesController> m_roles;
    bool m_tableView = false;
    std::vector<VLUserModel> m_importedUsers;
    QHash<QString, int> m_importedRows;
    int m_importSkipped = 0;
    std::vector<VLImportRowRefusal> m_importRefused;
    bool m_importUnreadable = false;
    bool m_importNoRows = false;
};
