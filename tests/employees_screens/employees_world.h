#pragma once

#include "support/vl_demo_session.h"
#include "support/vl_recording_user_messages.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class MyApp;
class VLUserModel;
class VLUsersController;

namespace employees_test {

using Json = nlohmann::ordered_json;

using Account = VLDemoAccount;
using vl_demo::kCompany;
using vl_demo::kMia; // Trainee: may do nothing
inline constexpr const char *kAnnaEmail = "anna.berger@velmora.test";
inline constexpr const char *kJonasEmail = "jonas.keller@velmora.test";

// One signed-in session against the demo data (plus the HR parts of `hrFixture()` on Anna): the
// sign-in, roles and users controllers registered with real repositories, the recorded messages,
// and the application window on the employee list in the form chosen. Built for each test.
class World : public VLDemoSession {
public:
    // `desktop`: the platform form of the whole test.
    explicit World(const Account &account = kCompany, bool desktop = true);
    ~World() override;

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

    VLUsersController *users = nullptr;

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
