/*
 * Builds the state in which an employee test starts and gives it a view of what the server holds.
 * On the first world the local backend is started once for the whole process. Each world then
 * writes Anna's and Jonas's HR columns, registers the cache and controllers, signs in, loads roles
 * before users and opens the window on the employee list. The order matters: the columns are
 * stored before the users are loaded, and the request log is cleared before the window exists. The
 * server helpers read and write rows directly, past the controllers under test.
 */
#include "employees_world.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_theme_controller.h"
#include "models/vl_json_codec.h"
#include "navigation/vl_my_app.h"
#include "platform/vl_registry.h"
#include "repositories/cache_db/vl_cached_db_repository.h"
#include "repositories/document/vl_document_repository.h"
#include "repositories/others/vl_pass_hash.h"
#include "support/vl_backend_rows.h"
#include "support/vl_demo_run.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "support/vl_widget_test_env.h"
#include "theme/vl_platform_identify.h"
#include "widgets/dialogs/vl_dialog.h"

#include <QTemporaryDir>
#include <QtTest>

namespace employees_test {

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

// Finds the id by the email column, as the tests know the demo users only by address. An empty id
// throws, so a wrong address stops the world here instead of in a later check.
QString uuidOfEmail(const char *email)
{
    const QString uuid = vl_backend_rows::text(
        vl_backend_rows::serverRow("user", QString::fromLatin1(email), "email")["uuid"]);
    if (uuid.isEmpty())
        throw std::runtime_error("no such demo user");
    return uuid;
}

// Backend, box store and settings of the whole run, made by the first world.
void initialiseRun()
{
    static QTemporaryDir dir;
    static bool done = false;
    // The folder and the flag are static: later worlds return here and share the first one's
    // backend and settings.
    if (done)
        return;
    done = true;
    if (!vlPrepareDemoRun(dir.path()))
        qFatal("the local backend did not start: %s", qPrintable(backend().errorString()));
    VLWidgetTestEnv::setUp(dir.path() + QStringLiteral("/settings.ini"));
}

} // namespace

Json hrFixture()
{
    // Nulls, empty texts and filled values are mixed on purpose, so one file covers each way a
    // field can be shown: `designation` is null, `taxes` is empty, `branch` is filled.
    return Json::parse(R"({
      "personal": {"name": "Anna Maria Berger", "birth": "1988-05-14T00:00:00.000", "phone": null,
                   "gender": "Divers", "email": "anna@home.test"},
      "living": {"street": "Seestrasse", "number": "12a", "code": "08001", "city": null, "nationality": "CH",
                 "permittion": "B"},
      "information": {"insurance": "756.1234.5678.97", "status": "married", "color": "80ff0000",
                      "password": "hr-secret"},
      "company_infos": {"branch": "Zurich", "departament": "1", "designation": null,
                        "joining": "2020-01-15T00:00:00.000", "leaving": null, "uuid": "cmp_7"},
      "detail": {"relationship": "1", "format": "yes", "percent": "80", "month": null, "day": "8",
                 "vacation": "25", "gross": "6500", "unit": "2", "income": "yes", "payment": null},
      "bank": {"name": "Anna Berger", "number": null, "bank": "ZKB", "code": "ZKBKCHZZ80A",
               "iban": "ch93 0076 2011 6238 5295 7", "bic": null},
      "services": {"ahv": "5.3", "ahv_unit": "%", "bvg": null, "bvg_unit": "1", "nbu": "1.2", "nbu_unit": null,
                   "taxes": "", "taxes_unit": "2"},
      "children": [{"name": "Lea", "birth": "2015-03-04T00:00:00.000", "allowance": "200"},
                   {"name": "Tim", "birth": null, "allowance": null}],
      "document": [{"title": "Passport", "url": null, "uuid": "doc_1"},
                   {"title": "Contract", "url": "https://files.test/contract.pdf", "uuid": "doc_2"}]
    })");
}

QString fixturePassword()
{
    return QStringLiteral("hr-secret");
}

World::World(const Account &account, bool desktop)
    // The first world prepares the run before its session starts.
    : VLDemoSession((initialiseRun(), OwnEditor::None))
{
    m_anna = uuidOfEmail(kAnnaEmail);
    m_jonas = uuidOfEmail(kJonasEmail);
    // Anna's HR file, stored as the record writes it (the password enciphered).
    Json parts = hrFixture();
    parts["information"]["password"] = VLJsonCodec::password(fixturePassword());
    Json columns = Json::object();
    // Each part becomes one column of the same name holding its JSON as text, which is the form
    // `serverPart` parses back.
    for (auto it = parts.begin(); it != parts.end(); ++it)
        columns[it.key()] = VLJsonCodec::compact(it.value());
    setServerColumns(m_anna, columns);
    // Jonas keeps an empty HR file (the demo data fills every employee's).
    Json blank = Json::object();
    // The single parts become null and the lists become the text of an empty array, so
    // `serverPart` gives null for the first and `[]` for the second.
    for (const char *part : {"personal", "living", "information", "company_infos", "detail", "bank", "services"})
        blank[part] = nullptr;
    for (const char *list : {"children", "document"})
        blank[list] = "[]";
    setServerColumns(m_jonas, blank);

    VLRegistry &registry = VLRegistry::instance();
    registry.put(std::make_unique<VLCachedDB>());
    registry.put(std::make_unique<VLThemeController>());
    putRoles();
    signIn(account);
    vlWaitFor(roles->getData());
    users = registry.put(makeUsers(std::make_unique<VLDocumentRepository>()));
    vlWaitFor(users->getData());
    // Requests made while signing in and loading are forgotten here, so `requestsOf` counts from
    // the opening of the window on.
    backend().clearLogs();

    // Set before the window is built, so that it is created under the chosen platform.
    VLPlatformIdentify::setOverride(desktop ? VLPlatformIdentify::Platform::Linux
                                            : VLPlatformIdentify::Platform::Android);
    m_app = std::make_unique<MyApp>();
    m_app->resize(desktop ? QSize(1400, 900) : QSize(420, 860));
    m_app->show();
    if (!QTest::qWaitForWindowExposed(m_app.get()))
        throw std::runtime_error("the window did not show");
    m_app->start(QStringLiteral("/employees_management"));
}

World::~World()
{
    // The window goes while the controllers of the session still stand, since the base class is
    // destroyed after this body. Deletions that widgets had put off are then carried out at once,
    // and the platform is given back last.
    VLDialog::resetArmedAnswers();
    m_app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VLPlatformIdentify::setOverride(std::nullopt);
}

Json World::serverRow(const QString &uuid) const
{
    return vl_backend_rows::serverRow("user", uuid);
}

// Gives null when the user has no row or the column holds no text, so a deleted user and a blank
// part look alike here.
Json World::serverPart(const QString &uuid, const char *key) const
{
    const Json row = serverRow(uuid);
    if (!row.is_object() || !row[key].is_string())
        return nullptr;
    return Json::parse(row[key].get<std::string>());
}

VLUserModel World::serverUser(const QString &uuid) const
{
    return VLUserModel::fromJson(serverRow(uuid));
}

void World::setServerColumns(const QString &uuid, const Json &columns) const
{
    // The whole row is read, changed and loaded again, so columns not named in `columns` keep
    // their values.
    Json row = serverRow(uuid);
    for (auto it = columns.begin(); it != columns.end(); ++it)
        row[it.key()] = it.value();
    backend().loadFixture({{"user", Json::array({row})}});
}

int requestsOf(const QString &prefix)
{
    return int(vl_backend_rows::requestsOf(prefix).size());
}

} // namespace employees_test
