/*
 * Sets up what the users tests run on: a demo session, its users controller, and helpers for
 * making and storing user records. Constructing a World empties its documents folder and puts the
 * demo roles in place; signIn must follow before `users` points at anything. The box helpers read
 * and write through VLUserLocalDBRepository directly, past the controller, so a test can compare
 * the stored state with what the controller shows.
 */
#include "users_fixture.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "platform/vl_registry.h"
#include "repositories/document/vl_document_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "repositories/others/vl_generate_uuid_repository.h"
#include "repositories/others/vl_random_values.h"
#include "support/vl_box_rows.h"
#include "support/vl_demo_run.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QDir>
#include <QtTest>

using nlohmann::ordered_json;

namespace users_test {

QCoro::Task<std::optional<QByteArray>> ScriptedPicker::pickImage()
{
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> ScriptedPicker::pickFile(QStringList)
{
    // A copy: QCoro's task moves from a named value given to co_return, which would empty the
    // script after the first pick.
    co_return std::optional<QString>(file);
}

void initialiseRun(const QString &folder)
{
    // qFatal aborts the whole run, since no test here can work without the backend.
    if (!vlPrepareDemoRun(folder))
        qFatal("the local backend did not start: %s", qPrintable(VLTestBackend::instance().errorString()));
}

World::World()
    : VLDemoSession(OwnEditor::User)
{
    // The process id keeps test runs going on at the same time in separate folders.
    documentsFolder = QDir::temp().filePath(QStringLiteral("velmora-users-documents-%1").arg(QCoreApplication::applicationPid()));
    // An earlier process with the same id may have left files here, so the folder is emptied
    // before use as well as afterwards.
    QDir(documentsFolder).removeRecursively();
    putRoles();
}

World::~World()
{
    QDir(documentsFolder).removeRecursively();
}

std::unique_ptr<VLUsersController> World::makeUsers()
{
    // The picker is shared with the World, so a test can set its `file` after the controller has
    // been built.
    return VLDemoSession::makeUsers(std::make_unique<VLDocumentRepository>(picker, documentsFolder));
}

void World::signIn(const Account &account, bool loadUsers)
{
    VLDemoSession::signIn(account);
    // The roles are loaded before the users controller exists, because a user account's
    // permissions are read from the shown roles.
    vlWaitFor(roles->getData());
    users = VLRegistry::instance().put(makeUsers());
    if (loadUsers)
        vlWaitFor(users->getData());
    // Requests of the sign-in and the loads are dropped here, so the counts in a test start at
    // zero.
    VLTestBackend::instance().clearLogs();
}

VLUserModel newUser(const QString &company, const QString &name, const QString &email,
                    const std::optional<QString> &role)
{
    VLUserModel user;
    user.uuid = VLGenerateUuidRepository::userModelUuid();
    user.auth_uuid = VLGenerateUuidRepository::authModelUuid();
    user.company_uuid = company;
    user.role_uuid = role;
    user.name = name;
    user.email = email;
    user.password = VLRandomValues::getRandomPassword();
    // One reading of the clock serves all three stamps, so a new record is never synchronized
    // before it was created.
    user.created_in = VLTimestamp::now();
    user.synchronized_in = user.created_in;
    user.image_synchronized_in = user.created_in;
    user.date_of_birth = VLTimestamp::fromDate(QDate(1990, 12, 24));
    return user;
}

std::optional<VLUserModel> boxUser(const QString &uuid)
{
    return VLUserLocalDBRepository().read(uuid);
}

QStringList pendingInserts()
{
    return vl_box_rows::pendingInserts<VLUserLocalDBRepository>();
}

QStringList pendingDeletes()
{
    return vl_box_rows::pendingDeletes<VLUserLocalDBRepository>();
}

void putInBox(const VLUserModel &user, const char *mark)
{
    vl_box_rows::putInBox<VLUserLocalDBRepository>(std::vector{user}, vl_box_rows::markNamed(mark));
}

} // namespace users_test
