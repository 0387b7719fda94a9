#pragma once

#include "repositories/archives_picker/vl_file_picker_interface.h"
#include "support/vl_backend_rows.h"
#include "support/vl_demo_session.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class VLUsersController;
class VLUserModel;

namespace users_test {

using namespace vl_backend_rows;

using Account = VLDemoAccount;
using vl_demo::kAnna;
using vl_demo::kCompany;
using vl_demo::kJonas; // Team Lead: view, edit
using vl_demo::kMia;   // Trainee: no staff module

struct ScriptedPicker final : VLFilePickerInterface {
    QCoro::Task<std::optional<QByteArray>> pickImage() override;
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override;
    std::optional<QString> file;
};

// Box store, settings and backend of the whole run; call once from main.
void initialiseRun(const QString &folder);

// One signed-in session against the demo data: the sign-in (with the users' own-profile
// editor), roles and users controllers, all registered (and owned) by the registry with real
// repositories, and the recorded messages. Built fresh for every test function.
class World : public VLDemoSession {
public:
    World();
    ~World() override;

    // Signs `account` in (its last-login stamp settled), loads the roles, then the users unless
    // `loadUsers` is false (the list of a session that has not opened it yet).
    void signIn(const Account &account, bool loadUsers = true);

    VLUsersController *users = nullptr;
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

} // namespace users_test
