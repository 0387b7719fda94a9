#pragma once

#include "support/vl_recorded_user_messages.h"
#include "support/vl_test_list_context.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class MyApp;
class VLAuthController;
class VLRolesController;
class VLUserModel;
class VLUsersController;

namespace employees_test {

using Json = nlohmann::ordered_json;

// Accounts of the backend's demo data.
struct Account {
    const char *email;
    const char *password;
};
inline constexpr Account kCompany{"demo@velmora.test", "velmora-demo"};
inline constexpr Account kMia{"mia.novak@velmora.test", "VEL_3423_mora"}; // Trainee: may do nothing
inline constexpr const char *kAnnaEmail = "anna.berger@velmora.test";
inline constexpr const char *kJonasEmail = "jonas.keller@velmora.test";

// Backend, box store and settings of the whole run; call once from main.
void initialiseRun(const QString &folder);

// One signed-in session against the demo data (plus the HR parts of `hrFixture()` on Anna): the
// sign-in, roles and users controllers registered with real repositories, the recorded messages,
// and the application window on the employee list in the form chosen. Built for each test.
class World {
public:
    // `desktop`: the platform form of the whole test.
    explicit World(const Account &account = kCompany, bool desktop = true);
    ~World();

    MyApp *app() const { return m_app.get(); }
    QString anna() const { return m_anna; }
    QString jonas() const { return m_jonas; }

    // The server's row of a user, and one of its parts (the JSON its text holds; null when none).
    Json serverRow(const QString &uuid) const;
    Json serverPart(const QString &uuid, const char *key) const;
    // The user as the server holds it.
    VLUserModel serverUser(const QString &uuid) const;
    // Replaces columns of a user's server row.
    void setServerColumns(const QString &uuid, const Json &columns) const;

    VLAuthController *auth = nullptr;
    VLRolesController *roles = nullptr;
    VLUsersController *users = nullptr;
    VLRecordedUserMessages *messages = nullptr;
    std::shared_ptr<VLTestContextState> context = std::make_shared<VLTestContextState>();

private:
    std::unique_ptr<MyApp> m_app;
    QString m_anna;
    QString m_jonas;
};

// The HR parts of the fixture, as their texts are stored (password in clear here).
Json hrFixture();
QString fixturePassword();

// The GraphQL requests since the last clear whose document starts with `prefix` after spaces.
int requestsOf(const QString &prefix);

} // namespace employees_test
