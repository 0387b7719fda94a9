#include "users_fixture.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_own_user_editor.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_connectivity_interface.h"
#include "controllers/vl_own_client_editor_interface.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"
#include "repositories/api/hasura/role/vl_role_hasura_repository.h"
#include "repositories/api/hasura/user/vl_user_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/document/vl_document_repository.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository.h"
#include "repositories/local_db/roles/vl_role_local_db_repository.h"
#include "repositories/local_db/user/vl_user_local_db_repository.h"
#include "repositories/local_db/vl_local_db_global.h"
#include "repositories/others/vl_generate_uuid_repository.h"
#include "repositories/others/vl_random_values.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QtTest>

using nlohmann::ordered_json;

namespace users_test {

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

class AlwaysConnected final : public VLConnectivityInterface {
public:
    bool hasConnection() override { return true; }
};

QString documentOf(const ordered_json &request)
{
    const ordered_json &query = request["query"];
    return query.is_string() ? QString::fromStdString(query.get<std::string>()).trimmed() : QString();
}

} // namespace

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
    QStandardPaths::setTestModeEnabled(true);
    if (!backend().ensureStarted())
        qFatal("the local backend did not start: %s", qPrintable(backend().errorString()));
    backend().install();
    VLSettingsStore::instance().init(folder + QStringLiteral("/settings.ini"));
    VLBoxStore::instance().init(folder + QStringLiteral("/support"));
    for (const char *name : {"auth", "clients", "users", "roles", "customers"})
        VLBoxStore::instance().openBox(QString::fromLatin1(name));
}

World::World()
{
    backend().install();
    backend().reset(QStringLiteral("demo"));
    VLBoxStore &store = VLBoxStore::instance();
    for (const QString &name : store.openOrder())
        store.box(name).clear();
    VLRegistry &registry = VLRegistry::instance();
    registry.reset();
    messages = &VLRecordingUserMessages::install();
    documentsFolder = QDir::temp().filePath(QStringLiteral("velmora-users-documents-%1").arg(QCoreApplication::applicationPid()));
    QDir(documentsFolder).removeRecursively();

    VLAuthController::Parts authParts;
    authParts.authRepository = std::make_shared<VLAuthHasuraRepository>(VLHasuraRepository::hasuraConnect());
    authParts.localRepository = std::make_unique<VLAuthLocalDBRepository>();
    authParts.boxCleaner = std::make_unique<VLLocalDBGlobal>();
    authParts.connectivity = std::make_unique<AlwaysConnected>();
    authParts.userRepository = std::make_unique<VLOwnUserEditor>();
    authParts.offAllNamed = [](const QString &) {};
    auth = registry.put(std::make_unique<VLAuthController>(std::move(authParts)));

    VLRolesController::Parts roleParts;
    roleParts.hasuraRepository = std::make_unique<VLRoleHasuraRepository>(VLHasuraRepository::hasuraConnect());
    roleParts.localRepository = std::make_unique<VLRoleLocalDBRepository>();
    roleParts.context = std::make_unique<TestContext>(context);
    roles = registry.put(std::make_unique<VLRolesController>(std::move(roleParts)));
}

World::~World()
{
    VLRegistry::instance().reset();
    QDir(documentsFolder).removeRecursively();
}

std::unique_ptr<VLUsersController> World::makeUsers()
{
    VLUsersController::Parts parts;
    parts.hasuraRepository = std::make_unique<VLUserHasuraRepository>(VLHasuraRepository::hasuraConnect());
    parts.localRepository = std::make_unique<VLUserLocalDBRepository>();
    parts.documentRepository = std::make_unique<VLDocumentRepository>(picker, documentsFolder);
    parts.context = std::make_unique<TestContext>(context);
    parts.authController = auth;
    parts.rolesController = roles;
    return std::make_unique<VLUsersController>(std::move(parts));
}

void World::signIn(const Account &account, bool loadUsers)
{
    if (!vlWaitFor(auth->getLogin(QString::fromLatin1(account.email), QString::fromLatin1(account.password))))
        throw std::runtime_error("the demo account did not sign in");
    // The last-login stamp goes out unawaited; once the backend has it, later requests (and
    // armed faults) are the test's own.
    QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(QStringLiteral("mutation updateLogin")).empty(), 10000);
    context->companyUuid = auth->authModel()->company_uuid;
    vlWaitFor(roles->getData());
    users = VLRegistry::instance().put(makeUsers());
    if (loadUsers)
        vlWaitFor(users->getData());
    backend().clearLogs();
}

ordered_json serverRow(const char *table, const QString &uuid)
{
    const ordered_json tables = backend().tables();
    for (const ordered_json &row : tables[table]) {
        if (row["uuid"] == uuid.toStdString())
            return row;
    }
    return nullptr;
}

int serverCount(const char *table, const char *column, const QString &value)
{
    int count = 0;
    const ordered_json tables = backend().tables();
    for (const ordered_json &row : tables[table]) {
        if (row[column] == value.toStdString())
            ++count;
    }
    return count;
}

ordered_json requestsOf(const QString &prefix)
{
    ordered_json matching = ordered_json::array();
    for (const ordered_json &request : backend().graphqlRequests()) {
        if (documentOf(request).startsWith(prefix))
            matching.push_back(request);
    }
    return matching;
}

int requestCount()
{
    return int(backend().graphqlRequests().size());
}

ordered_json mails()
{
    ordered_json out = ordered_json::array();
    for (const ordered_json &mail : backend().mails())
        out.push_back(mail["form"]);
    return out;
}

void failSecondRequest(int status)
{
    backend().injectFault(QStringLiteral("graphql"), 1, VLTestFault{});
    VLTestFault fault;
    fault.status = status;
    backend().injectFault(QStringLiteral("graphql"), 1, fault);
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
    user.created_in = VLTimestamp::now();
    user.synchronized_in = user.created_in;
    user.image_synchronized_in = user.created_in;
    user.date_of_birth = VLTimestamp::fromDate(QDate(1990, 12, 24));
    return user;
}

QByteArray pictureBytes()
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor(20, 140, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::optional<VLUserModel> boxUser(const QString &uuid)
{
    return VLUserLocalDBRepository().read(uuid);
}

QStringList pendingInserts()
{
    QStringList out = VLUserLocalDBRepository().pendingMarks().inserts.values();
    out.sort();
    return out;
}

QStringList pendingDeletes()
{
    QStringList out = VLUserLocalDBRepository().pendingMarks().deletes.values();
    out.sort();
    return out;
}

void putInBox(const VLUserModel &user, const char *mark)
{
    VLPendingMark pending = VLPendingMark::Keep;
    if (mark && QByteArray(mark) == "insert")
        pending = VLPendingMark::Insert;
    else if (mark && QByteArray(mark) == "delete")
        pending = VLPendingMark::Delete;
    VLUserLocalDBRepository().apply({VLLocalChange<VLUserModel>::put(user, pending)});
}

QString roleUuidNamed(VLRolesController *roles, const QString &name)
{
    for (const VLRoleModel &role : roles->roles()) {
        if (role.name == name)
            return role.uuid;
    }
    return QString();
}

} // namespace users_test
