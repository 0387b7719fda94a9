#pragma once

#include "repositories/archives_picker/vl_file_picker_interface.h"
#include "support/vl_backend_rows.h"
#include "support/vl_test_list_context.h"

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

using namespace vl_backend_rows;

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

// Box store, settings and backend of the whole run; call once from main.
void initialiseRun(const QString &folder);

// One signed-in session against the demo data: the sign-in, roles and users controllers, all
// registered (and owned) by the registry with real repositories, and the recorded messages.
// Built fresh for every test function.
class World {
public:
    World();
    ~World();

    // Signs `account` in (its last-login stamp settled), loads the roles, then the users.
    void signIn(const Account &account);

    VLAuthController *auth = nullptr;
    VLRolesController *roles = nullptr;
    VLUsersController *users = nullptr;
    VLRecordingUserMessages *messages = nullptr;
    std::shared_ptr<VLTestContextState> context = std::make_shared<VLTestContextState>();
    std::shared_ptr<ScriptedPicker> picker = std::make_shared<ScriptedPicker>();
    QString documentsFolder;

    // A users controller over the test's parts, not registered (a restart of the list).
    std::unique_ptr<VLUsersController> makeUsers();
};

// ---- Backend and box helpers ----------------------------------------------------------------

// A new user of `company` with the given role, ready for addUser (stamps of now).
VLUserModel newUser(const QString &company, const QString &name, const QString &email,
                    const std::optional<QString> &role);
// The box "users" and its pending marks.
std::optional<VLUserModel> boxUser(const QString &uuid);
QStringList pendingInserts();
QStringList pendingDeletes();
// Writes a box entry (and mark) as a device would have left it.
void putInBox(const VLUserModel &user, const char *mark = nullptr);
QString roleUuidNamed(VLRolesController *roles, const QString &name);

} // namespace users_test
