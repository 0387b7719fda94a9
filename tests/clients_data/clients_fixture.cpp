#include "clients_fixture.h"

#include "controllers/clients/vl_clients_controller.h"
#include "controllers/clients/vl_own_client_editor.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_connectivity_interface.h"
#include "controllers/vl_own_user_editor_interface.h"
#include "platform/vl_async.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "repositories/api/hasura/auth/vl_auth_hasura_repository.h"
#include "repositories/api/hasura/client/vl_client_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository.h"
#include "repositories/local_db/client/vl_client_local_db_repository.h"
#include "repositories/local_db/vl_local_db_global.h"
#include "repositories/others/vl_generate_uuid_repository.h"
#include "repositories/others/vl_random_values.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QStandardPaths>
#include <QtTest>

#include <stdexcept>

using nlohmann::ordered_json;

namespace clients_test {

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

class AlwaysConnected final : public VLConnectivityInterface {
public:
    bool hasConnection() override { return true; }
};

} // namespace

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

    VLAuthController::Parts authParts;
    authParts.authRepository = std::make_shared<VLAuthHasuraRepository>(VLHasuraRepository::hasuraConnect());
    authParts.localRepository = std::make_unique<VLAuthLocalDBRepository>();
    authParts.boxCleaner = std::make_unique<VLLocalDBGlobal>();
    authParts.connectivity = std::make_unique<AlwaysConnected>();
    authParts.clientRepository = std::make_unique<VLOwnClientEditor>();
    authParts.offAllNamed = [](const QString &) {};
    auth = registry.put(std::make_unique<VLAuthController>(std::move(authParts)));
}

World::~World()
{
    settled();
    VLRegistry::instance().reset();
}

std::unique_ptr<VLClientsController> World::makeClients()
{
    VLClientsController::Parts parts;
    parts.hasuraRepository = std::make_unique<VLClientHasuraRepository>(VLHasuraRepository::hasuraConnect());
    parts.localRepository = std::make_unique<VLClientLocalDBRepository>();
    parts.context = std::make_unique<TestContext>(context);
    return std::make_unique<VLClientsController>(std::move(parts));
}

void World::signIn(const Account &account, bool loadClients)
{
    if (!vlWaitFor(auth->getLogin(QString::fromLatin1(account.email), QString::fromLatin1(account.password))))
        throw std::runtime_error("the demo account did not sign in");
    // The last-login stamp goes out unawaited; once the backend has it, later requests (and
    // armed faults) are the test's own.
    QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(QStringLiteral("mutation updateLogin")).empty(), 10000);
    context->companyUuid = auth->authModel()->company_uuid;
    clients = VLRegistry::instance().put(makeClients());
    if (loadClients)
        vlWaitFor(clients->getData());
    backend().clearLogs();
}

bool settled()
{
    return QTest::qWaitFor([] { return vlDetachedRunning() == 0; }, 10000);
}

VLClientModel newClient(const QString &company, const QString &name, const QString &email)
{
    VLClientModel client;
    client.uuid = VLGenerateUuidRepository::clientModelUuid();
    client.auth_uuid = VLGenerateUuidRepository::authModelUuid();
    client.company_uuid = company;
    client.name = name;
    client.email = email;
    client.password = VLRandomValues::getRandomPassword();
    client.created_in = VLTimestamp::now();
    client.synchronized_in = client.created_in;
    client.image_synchronized_in = client.created_in;
    return client;
}

std::optional<VLClientModel> boxClient(const QString &uuid)
{
    return VLClientLocalDBRepository().read(uuid);
}

QStringList pendingInserts()
{
    QStringList out = VLClientLocalDBRepository().pendingMarks().inserts.values();
    out.sort();
    return out;
}

QStringList pendingDeletes()
{
    QStringList out = VLClientLocalDBRepository().pendingMarks().deletes.values();
    out.sort();
    return out;
}

void putInBox(const VLClientModel &client, const char *mark)
{
    VLPendingMark pending = VLPendingMark::Keep;
    if (mark && QByteArray(mark) == "insert")
        pending = VLPendingMark::Insert;
    else if (mark && QByteArray(mark) == "delete")
        pending = VLPendingMark::Delete;
    VLClientLocalDBRepository().apply({VLLocalChange<VLClientModel>::put(client, pending)});
}

VLClientModel withEmail(const std::vector<VLClientModel> &list, const QString &email)
{
    for (const VLClientModel &c : list) {
        if (c.email == email)
            return c;
    }
    throw std::runtime_error("no such client in the list");
}

bool holds(const std::vector<VLClientModel> &list, const QString &uuid)
{
    return std::any_of(list.begin(), list.end(), [&](const VLClientModel &c) { return c.uuid == uuid; });
}

} // namespace clients_test
