#pragma once

#include "controllers/sync/vl_list_context.h"
#include "models/vl_client_model.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class VLAuthController;
class VLClientsController;
class VLRecordingUserMessages;

namespace clients_test {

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

    // Signs `account` in (its last-login stamp settled), then loads the clients.
    void signIn(const Account &account);

    VLAuthController *auth = nullptr;
    VLClientsController *clients = nullptr;
    VLRecordingUserMessages *messages = nullptr;
    std::shared_ptr<ContextState> context = std::make_shared<ContextState>();

    // A clients controller over the test's parts, not registered (a restart of the list).
    std::unique_ptr<VLClientsController> makeClients();
};

// ---- Backend and box helpers ----------------------------------------------------------------

QString text(const nlohmann::ordered_json &value);
// The row of `table` with this uuid, or null.
nlohmann::ordered_json serverRow(const char *table, const QString &uuid);
int serverCount(const char *table, const char *column, const QString &value);
// The GraphQL requests since the last clear whose document starts with `prefix` (after the
// leading spaces), e.g. "mutation addClient".
nlohmann::ordered_json requestsOf(const QString &prefix);
int requestCount();
// The mails the relay accepted, as {"mailto", "subject", "body"}.
nlohmann::ordered_json mails();
// Waits until every task started and not awaited has ended (mails, picture deletes).
bool settled();
// A fault-free pass for the next GraphQL request, then `fault` for the one after.
void failSecondRequest(int status = 500);
// Where the storage keeps the file of a picture address.
QString storagePath(const QString &address);

// A new client of `company`, ready for addClient (stamps of now, a generated password).
VLClientModel newClient(const QString &company, const QString &name, const QString &email);
// A small real picture.
QByteArray pictureBytes();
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
