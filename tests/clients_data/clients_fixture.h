#pragma once

#include "controllers/sync/vl_list_context.h"
#include "models/vl_client_model.h"
#include "support/vl_backend_rows.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class VLAuthController;
class VLClientsController;
class VLRecordingUserMessages;

namespace clients_test {

using namespace vl_backend_rows;

// Accounts of the backend's demo data.
struct Account {
    const char *email;
    const char *password;
};
inline constexpr Account kCompany{"demo@velmora.test", "velmora-demo"};
inline constexpr Account kNorthwind{"contact@northwind.test", "VEL_4501_mora"}; // a client account
inline constexpr Account kBluebird{"hello@bluebird.test", "VEL_5612_mora"};     // a client account

// The sign-in state as the list sees it, switched by the test.
struct ContextState {
    bool offline = false;
    bool connected = true;
    QString companyUuid;
};

class TestContext final : public VLListContext {
public:
    explicit TestContext(std::shared_ptr<ContextState> state) : m_state(std::move(state)) {}
    bool offlineMode() const override { return m_state->offline; }
    bool connected() const override { return m_state->connected; }
    QString companyUuid() const override { return m_state->companyUuid; }

private:
    std::shared_ptr<ContextState> m_state;
};

// Box store, settings and backend of the whole run; call once.
void initialiseRun(const QString &folder);

// One signed-in session against the demo data: the sign-in state (with the clients' own-profile
// editor) and the clients controller, registered with real repositories, and the recorded
// messages. Built fresh for every test function.
class World {
public:
    World();
    ~World();

    // Signs `account` in (its last-login stamp settled), then loads the clients unless
    // `loadClients` is false (the list of a session that has not opened it yet).
    void signIn(const Account &account, bool loadClients = true);

    VLAuthController *auth = nullptr;
    VLClientsController *clients = nullptr;
    VLRecordingUserMessages *messages = nullptr;
    std::shared_ptr<ContextState> context = std::make_shared<ContextState>();

    // A clients controller over the test's parts, not registered (a restart of the list).
    std::unique_ptr<VLClientsController> makeClients();
};

// ---- Backend and box helpers ----------------------------------------------------------------

// Waits until every task started and not awaited has ended (mails, picture deletes).
bool settled();

// A new client of `company`, ready for addClient (stamps of now, a generated password).
VLClientModel newClient(const QString &company, const QString &name, const QString &email);
// The box "clients" and its pending marks.
std::optional<VLClientModel> boxClient(const QString &uuid);
QStringList pendingInserts();
QStringList pendingDeletes();
// Writes a box entry (and mark: "insert", "delete") as a device would have left it.
void putInBox(const VLClientModel &client, const char *mark = nullptr);
// The listed client with this e-mail (throws when none).
VLClientModel withEmail(const std::vector<VLClientModel> &list, const QString &email);
bool holds(const std::vector<VLClientModel> &list, const QString &uuid);

} // namespace clients_test
