// What the four lists (roles, users, clients, customers) and their profiles do while the server
// cannot be reached, driven through the running application in both forms against the local
// backend: a first load that failed is loaded when the dashboard opens again and by the list
// itself after a wait, a list page says its list could not be loaded and loads it again from its
// button, and a profile says the server could not be reached instead of that its record may have
// been deleted.
#include "controllers/clients/vl_clients_controller.h"
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_auth_controller.h"
#include "language/vl_shared_texts.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "screens/shared/vl_list_load_failed_view.h"
#include "screens/shared/vl_record_load_view.h"
#include "support/vl_click.h"
#include "support/vl_demo_accounts.h"
#include "support/vl_demo_run.h"
#include "support/vl_screenshot.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "theme/vl_platform_identify.h"
#include "vl_app.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using nlohmann::ordered_json;
using Platform = VLPlatformIdentify::Platform;

Q_DECLARE_METATYPE(Platform)

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

template<typename T>
T *find()
{
    return VLRegistry::instance().find<T>();
}

// A kind of record as the screens reach it: its list page, its profile page and the parameter
// that names the record, its controller, and the uuids it shows.
struct Kind {
    QString name;
    QString listRoute;
    QString profileRoute;
    QString uuidParameter;
    std::function<VLListControllerBase *()> controller;
    std::function<QStringList()> shownUuids;
};

template<typename List>
QStringList uuidsOf(const List &records)
{
    QStringList uuids;
    for (const auto &record : records)
        uuids << record.uuid;
    return uuids;
}

const QList<Kind> &kinds()
{
    static const QList<Kind> all{
        {"roles", "/roles", "/roles/view_infos", "role_uuid", [] { return find<VLRolesController>(); },
         [] { return uuidsOf(find<VLRolesController>()->roles()); }},
        {"users", "/users_management", "/users_management/profile", "user_uuid",
         [] { return find<VLUsersController>(); }, [] { return uuidsOf(find<VLUsersController>()->shown()); }},
        {"clients", "/clients_management", "/clients_management/profile", "client_uuid",
         [] { return find<VLClientsController>(); }, [] { return uuidsOf(find<VLClientsController>()->clients()); }},
        {"customers", "/customers_management", "/customers_management/profile", "uuid",
         [] { return find<VLCustomersController>(); },
         [] { return uuidsOf(find<VLCustomersController>()->shown()); }},
    };
    return all;
}

// How the server fails: no answer (the connection is dropped), or an answer that is an error.
enum class Failure { Drop, Http500, GraphqlError };

VLTestFault faultOf(Failure failure)
{
    switch (failure) {
    case Failure::Drop:
        break;
    case Failure::Http500:
        return VLTestFault{.status = 500};
    case Failure::GraphqlError:
        return VLTestFault{.body = QByteArray(R"({"errors":[{"message":"database is on fire"}]})")};
    }
    return VLTestFault{.drop = true};
}

// The server is down: every GraphQL request fails so until serverBack().
void serverDown(Failure failure = Failure::Drop)
{
    backend().injectFault(QStringLiteral("graphql"), 1000, faultOf(failure));
}

void serverBack()
{
    backend().clearFaults();
}

int listQueries()
{
    int count = 0;
    for (const ordered_json &request : backend().graphqlRequests()) {
        const std::string query = request["query"].is_string() ? request["query"].get<std::string>() : std::string();
        if (query.find("company_uuid") != std::string::npos && query.find("mutation") == std::string::npos)
            ++count;
    }
    return count;
}

// The list loads of one operation ("getAllUsers") the server received.
int loadsOf(const char *operation)
{
    const std::string named = std::string("query ") + operation + "(";
    int count = 0;
    for (const ordered_json &request : backend().graphqlRequests()) {
        if (request["query"].is_string() && request["query"].get<std::string>().find(named) != std::string::npos)
            ++count;
    }
    return count;
}

// The wait before a list tries the server again on its own.
QTimer *retryOf(VLListControllerBase *list)
{
    return list->findChild<QTimer *>(QStringLiteral("vlServerRetry"));
}

// The rows view the page shows now with at least one row, or null.
VLVirtualItemView *shownRows(QWidget *page)
{
    if (!page)
        return nullptr;
    for (VLVirtualItemView *view : page->findChildren<VLVirtualItemView *>()) {
        if (view->isVisible() && view->model() && view->model()->rowCount() > 0)
            return view;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Failure)

class TestListFailures : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<MyApp> m_app;
    std::vector<QCoro::Task<QVariant>> m_pages;

    VLNavigator &nav() { return VLNavigator::instance(); }

    static const Kind &kindNamed(const QString &name)
    {
        const auto it = std::find_if(kinds().begin(), kinds().end(), [&](const Kind &kind) { return kind.name == name; });
        Q_ASSERT(it != kinds().end());
        return *it;
    }

    // Signs the company in while the server answers, then opens the dashboard while it is down:
    // the dashboard's four loads fail.
    void openDashboardWhileTheServerIsDown(Platform platform, Failure failure = Failure::Drop)
    {
        m_app = vlShowApp(platform);
        auto *auth = find<VLAuthController>();
        QVERIFY(vlWaitFor(auth->getLogin(QString::fromLatin1(vl_demo::kCompany.email),
                                         QString::fromLatin1(vl_demo::kCompany.password))));
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        serverDown(failure);
        nav().offAllNamed(QStringLiteral("/dashboard"));
        for (const Kind &kind : kinds())
            QTRY_VERIFY_WITH_TIMEOUT(kind.controller()->loadFailed() && !kind.controller()->isLoading(), 10000);
    }

    void open(const QString &route, const VLRouteParams &params = {})
    {
        m_pages.push_back(nav().toNamed(route, params));
        QTRY_COMPARE(nav().currentRoute().section(QLatin1Char('?'), 0, 0), route);
    }

    void shoot(const QString &name)
    {
        QCoreApplication::processEvents();
        const QString form = VLPlatformIdentify::isDesktop() ? QStringLiteral("desktop") : QStringLiteral("phone");
        const QString file = VLScreenshot::save(m_app.get(), QStringLiteral("list_failures_%1_%2").arg(name, form));
        QVERIFY(!file.isEmpty());
        QVERIFY(!VLScreenshot::isBlank(file));
    }

    // Both forms with a dropped connection; an error answer (HTTP 500 on desktop, a GraphQL
    // error on a phone) says so instead.
    static void formsAndKinds()
    {
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Failure>("failure");
        for (const Kind &kind : kinds()) {
            QTest::addRow("desktop %s", qPrintable(kind.name)) << Platform::Linux << kind.name << Failure::Drop;
            QTest::addRow("phone %s", qPrintable(kind.name)) << Platform::Android << kind.name << Failure::Drop;
            QTest::addRow("desktop %s, HTTP 500", qPrintable(kind.name)) << Platform::Linux << kind.name
                                                                         << Failure::Http500;
            QTest::addRow("phone %s, GraphQL error", qPrintable(kind.name)) << Platform::Android << kind.name
                                                                            << Failure::GraphqlError;
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(vlPrepareDemoRun(m_dir.path()), qPrintable(backend().errorString()));
    }

    void init()
    {
        vlResetDemoData();
        VLSettingsStore::instance().write(QStringLiteral("langCode"), QStringLiteral("en_US"));
        VLSettingsStore::instance().write(QStringLiteral("darkMode"), false);
        VLRegistry::instance().reset();
    }

    void cleanup()
    {
        serverBack();
        backend().releaseHeld();
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(QTest::qWaitFor([] { return vlDetachedRunning() == 0; }, 10000));
        m_pages.clear();
        VLRegistry::instance().reset();
        VLDialog::resetArmedAnswers();
        VLPlatformIdentify::setOverride(std::nullopt);
    }

    // Started while the server is down, every list stays not loaded; once the server is back,
    // the dashboard opened again (from a list page) loads each list once.
    void aFailedFirstLoadIsLoadedWhenTheDashboardOpensAgain()
    {
        openDashboardWhileTheServerIsDown(Platform::Linux);
        for (const Kind &kind : kinds()) {
            QVERIFY2(!kind.controller()->initialised(), qPrintable(kind.name));
            QVERIFY2(kind.shownUuids().isEmpty(), qPrintable(kind.name));
        }

        serverBack();
        backend().clearLogs();
        open(QStringLiteral("/roles"));
        open(QStringLiteral("/dashboard"));
        for (const Kind &kind : kinds()) {
            QTRY_VERIFY2_WITH_TIMEOUT(kind.controller()->initialised() && !kind.controller()->isLoading(),
                                      qPrintable(kind.name), 10000);
            QVERIFY2(!kind.controller()->loadFailed(), qPrintable(kind.name));
            QVERIFY2(!kind.shownUuids().isEmpty(), qPrintable(kind.name));
        }
        QCOMPARE(listQueries(), int(kinds().size()));

        // Loaded now: a third dashboard loads nothing more.
        open(QStringLiteral("/roles"));
        open(QStringLiteral("/dashboard"));
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        QCOMPARE(listQueries(), int(kinds().size()));
    }

    // The list page of a list whose load failed says so instead of looking empty, and why: no
    // answer (check the connection) or an error answer (try again later). "Load Again" loads every
    // list that failed once the server answers, as the dashboard opened again does, and the rows
    // replace the message.
    void aFailedListSaysSoAndLoadsAgain_data() { formsAndKinds(); }
    void aFailedListSaysSoAndLoadsAgain()
    {
        QFETCH(Platform, platform);
        QFETCH(QString, kind);
        QFETCH(Failure, failure);
        const Kind &k = kindNamed(kind);
        openDashboardWhileTheServerIsDown(platform, failure);
        open(k.listRoute);
        QWidget *page = nav().currentPage();
        auto *failed = page->findChild<VLListLoadFailedView *>(QStringLiteral("vlListLoadFailed"));
        QVERIFY(failed);
        QTRY_VERIFY(failed->isVisible());
        QCOMPARE(failed->findChild<QLabel *>(QStringLiteral("vlListLoadFailedMessage"))->text(),
                 failure == Failure::Drop ? VLSharedTexts::listLoadFailed() : VLSharedTexts::listServerError());
        QCOMPARE(failed->loadAgainButton()->shownText(), VLSharedTexts::loadAgain());
        QVERIFY(!shownRows(page));
        shoot(kind + QStringLiteral("_list"));

        // Still down: the button tries every list, and the message stays.
        backend().clearLogs();
        QVERIFY(vlClick(failed->loadAgainButton()));
        QTRY_VERIFY_WITH_TIMEOUT(!failed->loadAgainButton()->isBusy() && vlDetachedRunning() == 0, 10000);
        QCOMPARE(listQueries(), int(kinds().size()));
        QVERIFY(failed->isVisible());

        // While the lists load again the page shows what it shows while they load the first time.
        serverBack();
        backend().injectFault(QStringLiteral("graphql"), int(kinds().size()), VLTestFault{.hold = true});
        QVERIFY(vlClick(failed->loadAgainButton()));
        QTRY_COMPARE_WITH_TIMEOUT(backend().heldCount(), int(kinds().size()), 10000);
        QVERIFY(k.controller()->isLoading());
        QVERIFY(!failed->isVisible());
        QVERIFY(!shownRows(page));
        QCOMPARE(backend().releaseHeld(), int(kinds().size()));
        QTRY_VERIFY_WITH_TIMEOUT(shownRows(page), 10000);
        QVERIFY(!failed->isVisible());
        // The other lists too: a page that shows them (role badges) and their own pages.
        for (const Kind &other : kinds()) {
            QTRY_VERIFY2_WITH_TIMEOUT(other.controller()->initialised() && !other.controller()->isLoading(),
                                      qPrintable(other.name), 10000);
            QVERIFY2(!other.controller()->loadFailed(), qPrintable(other.name));
        }
        QCOMPARE(listQueries(), 2 * int(kinds().size()));
    }

    // In offline mode a list page shows the device's box, and never the server's failure in its
    // place over a box that holds the company's records; over an empty box it says the list could
    // not be loaded and offers to load it again, as online: an empty box is no company without
    // records.
    void anOfflineListShowsTheBoxOrOverAnEmptyBoxTheFailure_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<bool>("boxFilled");
        for (const Kind &kind : kinds()) {
            const QByteArray name = kind.name.toLatin1();
            QTest::addRow("desktop %s, HTTP 500, empty box", name.constData())
                << Platform::Linux << kind.name << Failure::Http500 << false;
            QTest::addRow("phone %s, GraphQL error, empty box", name.constData())
                << Platform::Android << kind.name << Failure::GraphqlError << false;
            QTest::addRow("desktop %s, no answer, empty box", name.constData())
                << Platform::Linux << kind.name << Failure::Drop << false;
            QTest::addRow("desktop %s, HTTP 500, box filled", name.constData())
                << Platform::Linux << kind.name << Failure::Http500 << true;
        }
    }
    void anOfflineListShowsTheBoxOrOverAnEmptyBoxTheFailure()
    {
        QFETCH(Platform, platform);
        QFETCH(QString, kind);
        QFETCH(Failure, failure);
        QFETCH(bool, boxFilled);
        const Kind &k = kindNamed(kind);
        m_app = vlShowApp(platform);
        QStringList boxed;
        if (boxFilled) {
            // A first start with the server answering fills the box.
            QVERIFY(vlSignInToDashboard(vl_demo::kOfflineCompany));
            QTRY_VERIFY_WITH_TIMEOUT(k.controller()->initialised() && !k.shownUuids().isEmpty(), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
            boxed = k.shownUuids();
            // The lists go with the pages that looked them up, as at the end of a run; the box stays.
            nav().offAllNamed(QStringLiteral("/login"));
        } else {
            auto *auth = find<VLAuthController>();
            QVERIFY(vlWaitFor(auth->getLogin(QString::fromLatin1(vl_demo::kOfflineCompany.email),
                                             QString::fromLatin1(vl_demo::kOfflineCompany.password))));
            QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        }
        QVERIFY(find<VLAuthController>()->offlineMode());

        serverDown(failure);
        nav().offAllNamed(QStringLiteral("/dashboard"));
        QTRY_VERIFY_WITH_TIMEOUT(k.controller()->loadFailed() && !k.controller()->isLoading(), 10000);
        open(k.listRoute);
        QWidget *page = nav().currentPage();
        auto *failed = page->findChild<VLListLoadFailedView *>(QStringLiteral("vlListLoadFailed"));
        QVERIFY(failed);
        // The box is read on a worker, and may still be when the load has failed: what the page
        // shows once it is read is waited for.
        if (boxFilled) {
            QTRY_VERIFY_WITH_TIMEOUT(shownRows(page), 10000);
            QCOMPARE(k.shownUuids(), boxed);
            QVERIFY(!failed->isVisible());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(failed->isVisible(), 10000);
            QCOMPARE(k.shownUuids(), boxed);
            QVERIFY(!shownRows(page));
            QCOMPARE(failed->findChild<QLabel *>(QStringLiteral("vlListLoadFailedMessage"))->text(),
                     failure == Failure::Drop ? VLSharedTexts::listLoadFailed() : VLSharedTexts::listServerError());
            QCOMPARE(failed->loadAgainButton()->shownText(), VLSharedTexts::loadAgain());
        }
        shoot(kind + (boxFilled ? QStringLiteral("_offline_box") : QStringLiteral("_offline_empty_box")));
        if (boxFilled)
            return;

        // "Load Again" once the server answers: the box takes the company's records.
        serverBack();
        QVERIFY(vlClick(failed->loadAgainButton()));
        QTRY_VERIFY_WITH_TIMEOUT(shownRows(page), 10000);
        QVERIFY(!failed->isVisible());
        QVERIFY(!k.shownUuids().isEmpty());
    }

    // A first load that failed is tried again by each list on its own, online and offline, after
    // a wait of one to two seconds, and again after longer waits while the server stays in
    // trouble: each drawn from the upper half of a base that starts at 2 s and doubles up to a
    // minute. Meanwhile the page says the list could not be loaded. Once the server answers, every
    // list loads with nothing done on the device, and the page shows its rows.
    void aFailedFirstLoadIsTriedAgainByItself_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<bool>("offline");
        QTest::newRow("desktop, online") << Platform::Linux << false;
        QTest::newRow("desktop, offline mode") << Platform::Linux << true;
        QTest::newRow("phone, offline mode") << Platform::Android << true;
    }
    void aFailedFirstLoadIsTriedAgainByItself()
    {
        QFETCH(Platform, platform);
        QFETCH(bool, offline);
        const VLDemoAccount &company = offline ? vl_demo::kOfflineCompany : vl_demo::kCompany;
        m_app = vlShowApp(platform);
        QVERIFY(vlWaitFor(find<VLAuthController>()->getLogin(QString::fromLatin1(company.email),
                                                             QString::fromLatin1(company.password))));
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        QCOMPARE(find<VLAuthController>()->offlineMode(), offline);
        backend().clearLogs();
        serverDown(Failure::Http500);
        nav().offAllNamed(QStringLiteral("/dashboard"));
        for (const Kind &kind : kinds()) {
            QTRY_VERIFY_WITH_TIMEOUT(kind.controller()->loadFailed() && !kind.controller()->isLoading(), 10000);
            QTimer *retry = retryOf(kind.controller());
            QVERIFY2(retry, qPrintable(kind.name));
            // The first wait, or the second once the first try failed too.
            QTRY_VERIFY2_WITH_TIMEOUT(retry->isActive(), qPrintable(kind.name), 5000);
            QVERIFY2(retry->interval() >= 1000 && retry->interval() <= 4000, qPrintable(kind.name));
        }
        const Kind &users = kindNamed(QStringLiteral("users"));
        open(users.listRoute);
        QWidget *page = nav().currentPage();
        auto *failed = page->findChild<VLListLoadFailedView *>(QStringLiteral("vlListLoadFailed"));
        QVERIFY(failed);
        QTRY_VERIFY_WITH_TIMEOUT(failed->isVisible(), 10000);

        // Still in trouble: each time its wait ends the users list tries again on its own, and then
        // waits longer, up to a minute. Each load that failed began the wait after it, so the wait
        // under way is the one after the last load the server saw. The test ends each wait as the
        // list's timer ends it, instead of sitting out minutes.
        QTimer *retry = retryOf(users.controller());
        for (;;) {
            QTRY_VERIFY_WITH_TIMEOUT(retry->isActive() && !users.controller()->isLoading(), 10000);
            const int loads = loadsOf("getAllUsers");
            QVERIFY(loads >= 1);
            const int base = std::min(2000 << std::min(loads - 1, 6), 60000);
            QVERIFY2(retry->interval() >= base / 2 && retry->interval() <= base,
                     qPrintable(QStringLiteral("wait %1 after %2 loads").arg(retry->interval()).arg(loads)));
            QVERIFY(failed->isVisible());
            // Two waits at a minute: the waits stop growing there.
            if (loads >= 7)
                break;
            retry->start(0);
            QTRY_VERIFY_WITH_TIMEOUT(loadsOf("getAllUsers") > loads, 10000);
        }

        // The server answers: each list loads when its wait ends.
        serverBack();
        for (const Kind &kind : kinds()) {
            QTimer *wait = retryOf(kind.controller());
            QTRY_VERIFY2_WITH_TIMEOUT(kind.controller()->initialised()
                                          || (wait->isActive() && !kind.controller()->isLoading()),
                                      qPrintable(kind.name), 10000);
            if (wait->isActive())
                wait->start(0);
        }
        for (const Kind &kind : kinds()) {
            QTRY_VERIFY2_WITH_TIMEOUT(kind.controller()->initialised() && !kind.controller()->loadFailed()
                                          && !kind.shownUuids().isEmpty(),
                                      qPrintable(kind.name), 20000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(shownRows(page), 10000);
        QVERIFY(!failed->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        for (const Kind &kind : kinds())
            QVERIFY2(!retryOf(kind.controller())->isActive(), qPrintable(kind.name));
    }

    // "Load Again" sends one request for each list that has not loaded, and none for a list whose
    // load runs already (here the roles', which tried again on its own and is held by the server):
    // that load is awaited, not sent a second time.
    void loadAgainSendsNoSecondRequestWhileALoadRuns()
    {
        m_app = vlShowApp(Platform::Linux);
        QVERIFY(vlWaitFor(find<VLAuthController>()->getLogin(QString::fromLatin1(vl_demo::kCompany.email),
                                                             QString::fromLatin1(vl_demo::kCompany.password))));
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        serverDown(Failure::Http500);
        nav().offAllNamed(QStringLiteral("/dashboard"));
        for (const Kind &kind : kinds())
            QTRY_VERIFY_WITH_TIMEOUT(kind.controller()->loadFailed() && !kind.controller()->isLoading(), 10000);
        const Kind &users = kindNamed(QStringLiteral("users"));
        const Kind &roles = kindNamed(QStringLiteral("roles"));
        open(users.listRoute);
        auto *failed = nav().currentPage()->findChild<VLListLoadFailedView *>(QStringLiteral("vlListLoadFailed"));
        QVERIFY(failed);

        serverBack();
        backend().injectFault(QStringLiteral("graphql"), 1000,
                              VLTestFault{.status = 500, .operationName = QStringLiteral("getAllUsers")});
        backend().injectFault(QStringLiteral("graphql"), 1,
                              VLTestFault{.hold = true, .operationName = QStringLiteral("getAllRoles")});
        QTRY_COMPARE_WITH_TIMEOUT(backend().heldCount(), 1, 10000);
        QVERIFY(roles.controller()->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(failed->isVisible(), 10000);

        backend().clearLogs();
        QVERIFY(vlClick(failed->loadAgainButton()));
        QTRY_VERIFY_WITH_TIMEOUT(!failed->loadAgainButton()->isBusy(), 10000);
        QCOMPARE(loadsOf("getAllUsers"), 1);
        QCOMPARE(loadsOf("getAllRoles"), 0);
        QVERIFY(failed->isVisible());

        QCOMPARE(backend().releaseHeld(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(roles.controller()->initialised() && !roles.controller()->isLoading(), 10000);
        QCOMPARE(loadsOf("getAllRoles"), 0);
        QVERIFY(!roles.controller()->loadFailed());
    }

    // A profile opened while the server is down says the server could not be reached, or that it
    // answered with an error, not that the record may have been deleted; the way back stays.
    void aProfileSaysTheServerCouldNotBeReached_data() { formsAndKinds(); }
    void aProfileSaysTheServerCouldNotBeReached()
    {
        QFETCH(Platform, platform);
        QFETCH(QString, kind);
        QFETCH(Failure, failure);
        const Kind &k = kindNamed(kind);
        m_app = vlShowApp(platform);
        QVERIFY(vlSignInToDashboard(vl_demo::kCompany));
        QTRY_VERIFY_WITH_TIMEOUT(k.controller()->initialised() && !k.shownUuids().isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        const QString uuid = k.shownUuids().front();

        serverDown(failure);
        open(k.profileRoute, {{k.uuidParameter, uuid}});
        auto *load = nav().currentPage()->findChild<VLRecordLoadView *>(QStringLiteral("vlRecordLoad"));
        QVERIFY(load);
        QTRY_COMPARE_WITH_TIMEOUT(load->state(), VLRecordLoadView::State::Failed, 10000);
        QCOMPARE(load->findChild<QLabel *>(QStringLiteral("vlRecordLoadFailedMessage"))->text(),
                 failure == Failure::Drop ? VLSharedTexts::recordUnreachable() : VLSharedTexts::recordServerError());
        QVERIFY(load->backButton()->isVisible());
        shoot(kind + QStringLiteral("_profile"));

        // A record the server does not have still reads as possibly deleted.
        serverBack();
        open(k.profileRoute, {{k.uuidParameter, QStringLiteral("no_such_record")}});
        load = nav().currentPage()->findChild<VLRecordLoadView *>(QStringLiteral("vlRecordLoad"));
        QVERIFY(load);
        QTRY_COMPARE_WITH_TIMEOUT(load->state(), VLRecordLoadView::State::Failed, 10000);
        QCOMPARE(load->findChild<QLabel *>(QStringLiteral("vlRecordLoadFailedMessage"))->text(),
                 VLSharedTexts::loadFailed());
    }

    // Set Salary shows the users list: opened while that list is on its way for the first time, it
    // shows that it loads, as every list page does, also opened again from the menus meanwhile.
    // Once the list is in, the page shows it, and so does the page opened again afterwards; once
    // its load failed, the page says so and loads it again from its button, never left blank.
    void setSalaryShowsTheUsersListLoading_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<bool>("fails");
        QTest::newRow("desktop") << Platform::Linux << false;
        QTest::newRow("phone") << Platform::Android << false;
        QTest::newRow("desktop, load failed") << Platform::Linux << true;
        QTest::newRow("phone, load failed") << Platform::Android << true;
    }
    void setSalaryShowsTheUsersListLoading()
    {
        QFETCH(Platform, platform);
        QFETCH(bool, fails);
        const QString setSalary = QStringLiteral("/payroll/setsalary_management");
        const QString employees = QStringLiteral("/employees_management");
        m_app = vlShowApp(platform);
        auto *auth = find<VLAuthController>();
        QVERIFY(vlWaitFor(auth->getLogin(QString::fromLatin1(vl_demo::kCompany.email),
                                         QString::fromLatin1(vl_demo::kCompany.password))));
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        VLTestFault held{.hold = true, .operationName = QStringLiteral("getAllUsers")};
        if (fails)
            held.status = 500;
        backend().injectFault(QStringLiteral("graphql"), 1, held);
        // The list's own tries fail too, until its button is pressed.
        if (fails)
            backend().injectFault(QStringLiteral("graphql"), 1000,
                                  VLTestFault{.status = 500, .operationName = QStringLiteral("getAllUsers")});
        nav().offAllNamed(QStringLiteral("/dashboard"));
        QTRY_COMPARE_WITH_TIMEOUT(backend().heldCount(), 1, 10000);
        auto *users = find<VLUsersController>();
        QVERIFY(users->awaitsFirstList());

        // As the menus open a page: over the one shown, which is let go of.
        const auto openFromMenu = [this](const QString &route) -> QWidget * {
            nav().open(route, VLNavigator::Covered::Rebuilt);
            if (!QTest::qWaitFor([&] { return nav().currentRoute() == route && nav().currentPage(); }, 10000))
                return nullptr;
            return nav().currentPage();
        };
        const auto shown = [](QWidget *page, const char *name) {
            auto *widget = page ? page->findChild<QWidget *>(QLatin1String(name)) : nullptr;
            return widget && widget->isVisible();
        };
        const auto loading = [&](QWidget *page) {
            return shown(page, "vlListLoading") && !shown(page, "vlListLoadFailed") && !shownRows(page);
        };
        const auto failed = [&](QWidget *page) {
            return shown(page, "vlListLoadFailed") && !shown(page, "vlListLoading") && !shownRows(page);
        };
        const auto listed = [&](QWidget *page) {
            return shownRows(page) && !shown(page, "vlListLoading") && !shown(page, "vlListLoadFailed");
        };

        QWidget *page = openFromMenu(setSalary);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(loading(page), 10000);
        shoot(QStringLiteral("set_salary_loading"));
        QVERIFY(openFromMenu(employees));
        page = openFromMenu(setSalary);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(loading(page), 10000);
        QCOMPARE(backend().heldCount(), 1);

        QCOMPARE(backend().releaseHeld(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!users->isLoading(), 10000);
        if (fails) {
            QTRY_VERIFY_WITH_TIMEOUT(failed(page), 10000);
            QVERIFY(openFromMenu(employees));
            page = openFromMenu(setSalary);
            QVERIFY(page);
            QTRY_VERIFY_WITH_TIMEOUT(failed(page), 10000);
            shoot(QStringLiteral("set_salary_load_failed"));
            // Not while the list's own try runs.
            QTRY_VERIFY_WITH_TIMEOUT(failed(page), 10000);
            serverBack();
            QVERIFY(vlClick(page->findChild<VLListLoadFailedView *>()->loadAgainButton()));
        }
        QTRY_VERIFY_WITH_TIMEOUT(listed(page), 10000);
        QVERIFY(!users->awaitsFirstList());
        shoot(QStringLiteral("set_salary_loaded"));
        QVERIFY(openFromMenu(employees));
        page = openFromMenu(setSalary);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(listed(page), 10000);
    }

    // Closed signed in, the application lets go of its window and then of its lists while the
    // application object they use still exists, as it does once its event loop has ended.
    void closingSignedInLetsGoOfTheLists()
    {
        m_app = vlShowApp(Platform::Linux);
        QVERIFY(vlSignInToDashboard(vl_demo::kCompany));
        QList<QPointer<VLListControllerBase>> lists;
        for (const Kind &kind : kinds()) {
            QTRY_VERIFY_WITH_TIMEOUT(kind.controller()->initialised(), 10000);
            lists << kind.controller();
        }
        QTRY_VERIFY_WITH_TIMEOUT(vlDetachedRunning() == 0, 10000);
        const QPointer<MyApp> window = m_app.release();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->close();
        VLApp::end();
        QVERIFY(!window);
        for (const QPointer<VLListControllerBase> &list : lists)
            QVERIFY(!list);
    }
};

QTEST_MAIN(TestListFailures)
#include "tst_list_failures.moc"
