/*
 * Sets up the client tests: a run starts the local backend once, then each World signs an account
 * in and puts a clients controller in the registry. The free helpers reach the box through
 * repositories of their own, not through a controller, so a test can compare what is stored with
 * what a list shows.
 */
#include "clients_fixture.h"

#include "controllers/clients/vl_clients_controller.h"
#include "platform/vl_async.h"
#include "platform/vl_registry.h"
#include "repositories/api/hasura/client/vl_client_hasura_repository.h"
#include "repositories/api/hasura/vl_hasura_repository.h"
#include "repositories/local_db/client/vl_client_local_db_repository.h"
#include "repositories/others/vl_generate_uuid_repository.h"
#include "repositories/others/vl_random_values.h"
#include "support/vl_box_rows.h"
#include "support/vl_demo_run.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QtTest>

#include <stdexcept>

using nlohmann::ordered_json;

namespace clients_test {

void initialiseRun(const QString &folder)
{
    // qFatal ends the whole process, since the tests cannot run without the backend.
    if (!vlPrepareDemoRun(folder))
        qFatal("the local backend did not start: %s", qPrintable(VLTestBackend::instance().errorString()));
}

World::World()
    : VLDemoSession(OwnEditor::Client)
{
}

World::~World()
{
    // Runs before the base session is torn down, so detached tasks get up to 10 s to end while it
    // still stands.
    settled();
}

std::unique_ptr<VLClientsController> World::makeClients()
{
    VLClientsController::Parts parts;
    parts.hasuraRepository = std::make_unique<VLClientHasuraRepository>(VLHasuraRepository::hasuraConnect());
    parts.localRepository = std::make_unique<VLClientLocalDBRepository>();
    parts.context = std::make_unique<VLTestListContext>(context);
    return std::make_unique<VLClientsController>(std::move(parts));
}

void World::signIn(const Account &account, bool loadClients)
{
    VLDemoSession::signIn(account);
    clients = VLRegistry::instance().put(makeClients());
    if (loadClients)
        vlWaitFor(clients->getData());
    // Comes last, so that the requests of the sign-in and the load stay out of what a test counts.
    VLTestBackend::instance().clearLogs();
}

bool settled()
{
    // The event loop turns during the wait, which lets the tasks go on; the result is false when
    // some still run after 10 s.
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
    // The clock is read once for all three stamps, so they are equal to the microsecond.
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
    return vl_box_rows::pendingInserts<VLClientLocalDBRepository>();
}

QStringList pendingDeletes()
{
    return vl_box_rows::pendingDeletes<VLClientLocalDBRepository>();
}

void putInBox(const VLClientModel &client, const char *mark)
{
    vl_box_rows::putInBox<VLClientLocalDBRepository>(std::vector{client}, vl_box_rows::markNamed(mark));
}

} // namespace clients_test
