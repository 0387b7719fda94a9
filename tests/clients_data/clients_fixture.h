#pragma once

#include "models/vl_client_model.h"
#include "support/vl_backend_rows.h"
#include "support/vl_demo_session.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

class VLClientsController;

namespace clients_test {

using namespace vl_backend_rows;

using Account = VLDemoAccount;
using vl_demo::kBluebird;
using vl_demo::kCompany;
using vl_demo::kNorthwind;

// Box store, settings and backend of the whole run; call once.
void initialiseRun(const QString &folder);

// One signed-in session against the demo data: the sign-in state (with the clients' own-profile
// editor) and the clients controller, registered with real repositories, and the recorded
// messages. Built fresh for every test function.
class World : public VLDemoSession {
public:
    World();
    ~World() override;

    // Signs `account` in (its last-login stamp settled), then loads the clients unless
    // `loadClients` is false (the list of a session that has not opened it yet).
    void signIn(const Account &account, bool loadClients = true);

    VLClientsController *clients = nullptr;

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
// Over a controller's list or a vector of clients alike.
template<typename List>
VLClientModel withEmail(const List &list, const QString &email)
{
    for (const VLClientModel &c : list) {
        if (c.email == email)
            return c;
    }
    throw std::runtime_error("no such client in the list");
}

template<typename List>
bool holds(const List &list, const QString &uuid)
{
    return std::any_of(list.begin(), list.end(), [&](const VLClientModel &c) { return c.uuid == uuid; });
}

} // namespace clients_test
