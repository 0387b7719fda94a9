#pragma once

#include "controllers/sync/vl_list_context.h"
#include "repositories/archives_picker/vl_file_picker_interface.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class VLAuthController;
class VLRecordingUserMessages;
class VLRolesController;
class VLUsersController;
class VLUserModel;

namespace users_test {

// Accounts of the backend's demo data.
struct Account {
    const char *email;
    const char *password;
};
inline constexpr Account kCompany{"demo@velmora.test", "velmora-demo"};
inline constexpr Account kAnna{"anna.berger@velmora.test", "VEL_1201_mora"};  // Administrator
inline constexpr Account kJonas{"jonas.keller@velmora.test", "VEL_2312_mora"}; // Team Lead: view, edit
inline constexpr Account kMia{"mia.novak@velmora.test", "VEL_3423_mora"};     // Trainee: no staff module

struct ScriptedPicker final : VLFilePickerInterface {
    QCoro::Task<std::optional<QByteArray>> pickImage() override;
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override;
    std::optional<QString> file;
};

// The sign-in state as the lists see it, switched by the test.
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

// Box store, settings and backend of the whole run; call once from main.
void initialiseRun(const QString &folder);

// One signed-in session against the demo data: the sign-in, roles and users controllers, all
// registered (and owned) by the registry with real repositories, and the recorded messages.
// Built fresh for every test function.
class World {
public:
    World();
    ~World();

    // Signs `account` in (its last-login stamp settled), loads the roles, then the users unless
    // `loadUsers` is false (the list of a session that has not opened it yet).
    void signIn(const Account &account, bool loadUsers = true);

    VLAuthController *auth = nullptr;
    VLRolesController *roles = nullptr;
    VLUsersController *users = nullptr;
    VLRecordingUserMessages *messages = nullptr;
    std::shared_ptr<ContextState> context = std::make_shared<ContextState>();
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    QString documentsFolder;

    // A users controller over the test's parts, not registered (a restart of the list).
    std::unique_ptr<VLUsersController> makeUsers();
};

// ---- Backend and box helpers ----------------------------------------------------------------

// The row of `table` with this uuid, or null.
nlohmann::ordered_json serverRow(const char *table, const QString &uuid);
// The rows of `table` whose `column` equals `value`.
int serverCount(const char *table, const char *column, const QString &value);
// The GraphQL requests since the last clear whose document starts with `prefix` (after the
// leading spaces), e.g. "mutation addUser".
nlohmann::ordered_json requestsOf(const QString &prefix);
int requestCount();
// The mails the relay accepted, as {"mailto", "subject", "body"}.
nlohmann::ordered_json mails();
// A fault-free pass for the next GraphQL request, then `fault` for the one after.
void failSecondRequest(int status = 500);

// A new user of `company` with the given role, ready for addUser (stamps of now).
VLUserModel newUser(const QString &company, const QString &name, const QString &email,
                    const std::optional<QString> &role);
// A small real picture.
QByteArray pictureBytes();
// The box "users" and its pending marks.
std::optional<VLUserModel> boxUser(const QString &uuid);
QStringList pendingInserts();
QStringList pendingDeletes();
// Writes a box entry (and mark) as a device would have left it.
void putInBox(const VLUserModel &user, const char *mark = nullptr);
QString roleUuidNamed(VLRolesController *roles, const QString &name);

} // namespace users_test
