/*
 * Runs the application window against a test backend and follows a user from the splash page
 * through the login form to the dashboard, then out again. The tests start the app at a route, act
 * on its widgets by object name and read the outcome from the navigator, the registered
 * controllers, the local stores and the backend's request log. Those are process-wide singletons,
 * so state carries over between tests unless it is reset: setup restores the demo data, settings
 * and platform, and teardown stops the app before lifting the overrides. Page changes and loads
 * finish in later event-loop turns, which is why many checks wait instead of comparing at once.
 */
#include "controllers/customers/vl_costumers_controller.h"
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_box_store.h"
#include "platform/vl_picture_revisions.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "platform/vl_sliced_delete.h"
#include "repositories/api/ftp_service/vl_ftp_service_repository.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository.h"
#include "screens/auth/vl_login_screen.h"
#include "screens/auth/vl_splash_screen.h"
#include "screens/home/dashboard/vl_dashboard_loads.h"
#include "support/vl_shown.h"
#include "support/vl_backend_rows.h"
#include "support/vl_click.h"
#include "support/vl_demo_accounts.h"
#include "support/vl_demo_run.h"
#include "support/vl_screenshot.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "theme/vl_platform_identify.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/images/vl_image.h"
#include "widgets/images/vl_network_image_cache.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/input_fields/vl_text_field_widget.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using nlohmann::ordered_json;

namespace {

// The online demo company, used by the tests that do not depend on offline mode.
const QString kDemoEmail = QString::fromLatin1(vl_demo::kCompany.email);
const QString kDemoPassword = QString::fromLatin1(vl_demo::kCompany.password);

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

// A list controller as the dashboard sees one: built at its first lookup, loads once.
struct FakeListController {
    // Static counters outlive the instances, so a test can still read them after the registry has
    // destroyed the controller. A controller built, dropped and built again gives built 2 and
    // alive 1.
    static inline int alive = 0;
    static inline int built = 0;
    static inline int loads = 0;
    FakeListController()
    {
        ++alive;
        ++built;
    }
    ~FakeListController() { --alive; }
    // Registered the way the home binding registers the list controllers, and loaded by the
    // dashboard as theirs are; the counts start again.
    static void install()
    {
        // Only the factory is handed over here; built stays 0 until something looks the type up.
        VLRegistry::instance().lazyPut<FakeListController>([] { return std::make_unique<FakeListController>(); });
        // Building and loading are separate callbacks: the first lookup creates the controller,
        // the second starts its load. That lets a test see built 1 while loads is still 0. The
        // coroutine lambda captures nothing, so it depends on no closure state that could be gone
        // when it resumes.
        VLDashboardLoads::setExtraLoads({VLDashboardLoad{
            QStringLiteral("fake"), [] { VLRegistry::instance().find<FakeListController>(); },
            []() -> QCoro::Task<> { co_await VLRegistry::instance().find<FakeListController>()->getData(); }}});
        // Zeroing assumes no instance is left from an earlier test; one destroyed later would take
        // alive down to -1. The registry reset before each test takes care of that.
        alive = built = loads = 0;
    }
    QCoro::Task<> getData()
    {
        // Counts calls, not completed work: the coroutine has nothing to wait for and ends in the
        // same call.
        ++loads;
        co_return;
    }
};

// Requests that ask the server something; the background last-login stamp of an earlier
// sign-in may still arrive and does not count.
// Requests other than the sign-in's: the background last-login stamp and the dashboard's list
// loads (which may still arrive from an earlier dashboard) do not count.
bool isBackgroundRequest(const nlohmann::ordered_json &request)
{
    // A request without a query text gives an empty string, matches none of the patterns below and
    // is therefore counted as a real request.
    const QString query = QString::fromStdString(request.value("query", ""));
    // The list loads; the clients' company query bears the name of the one-client query.
    return query.contains("update_auth") || query.contains("query getAll")
        || query.contains("client(where: {company_uuid");
}

int graphqlCount()
{
    // Counts over the whole log the backend holds, so a test interested in one action clears the
    // log just before it. A log with an update_auth text, a "query getAll" text and one other
    // query gives 0 + 0 + 1 = 1.
    int count = 0;
    for (const auto &request : backend().graphqlRequests())
        count += isBackgroundRequest(request) ? 0 : 1;
    return count;
}

} // namespace

// Qt Test runs the private slots as tests and leaves the plain private helpers alone. initTestCase
// and cleanupTestCase run once; init and cleanup run around each test function, and around each
// row where a function has a matching _data slot.
class TestShellLogin : public QObject {
    Q_OBJECT

private:
    // Holds the run's files and deletes the folder when the test object is destroyed, so the
    // stores are closed before that, in cleanupTestCase.
    QTemporaryDir m_dir;
    std::unique_ptr<MyApp> m_app;

    VLNavigator &nav() { return VLNavigator::instance(); }

    void startApp(const QString &route)
    {
        // The new window is constructed before the old one is released by the assignment. A
        // restart inside a test therefore calls stopApp() first, or two windows would share the
        // navigator and the registry for a moment.
        m_app = std::make_unique<MyApp>();
        // A desktop size for the start; tests of the phone layout resize the window afterwards.
        m_app->resize(1280, 800);
        m_app->show();
        m_app->start(route);
    }

    void stopApp()
    {
        // The order matters: the window goes first, then the objects waiting in deleteLater(), and
        // the controllers in the registry last, so no widget outlives a controller it may still
        // use. Resetting an empty pointer does nothing, so this also works when no app was
        // started.
        m_app.reset();
        // A null receiver means the deferred deletions of all objects. They are delivered here
        // because no event loop is sure to run between two tests.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VLRegistry::instance().reset();
    }

    // Null when another kind of page is current, which lets tests wait for the login page with
    // QTRY_VERIFY(loginPage()).
    VLLoginScreen *loginPage() { return qobject_cast<VLLoginScreen *>(nav().currentPage()); }

    // The login page shown now: a page left before (the first login page, once the dashboard came)
    // may still wait for its deletion, hidden, until the page that replaced it has painted.
    QWidget *shownLogin()
    {
        // Searching from the current page matters because findChild() returns the first match by
        // name: from the window it could find the field of a hidden login page that still waits
        // for deletion.
        QWidget *page = loginPage();
        return page ? page : m_app.get();
    }

    void typeIn(const char *field, const QString &text)
    {
        // The field must exist under this object name, since the lookup result is used at once.
        auto *edit = shownLogin()->findChild<VLTextFieldWidget *>(QString::fromLatin1(field))->lineEdit();
        edit->clear();
        // Key events need a visible widget, and the page may have been created only a moment ago.
        // On failure the macro returns from this helper alone: the test is marked as failed, but
        // the calling function runs on.
        QVERIFY(vlWaitForShown(edit));
        QTest::keyClicks(edit, text);
    }

    // Reports whether the click could be made, not whether the sign-in worked.
    bool pressLogin() { return vlClick(shownLogin(), QStringLiteral("vlLoginButton")); }

    // Chooses an entry as a person does: the list reports the activation.
    static void pick(VLDropDownWidget *list, int index)
    {
        // The index is set before the signal so that a slot reading the list's current value
        // already finds the new entry.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    bool signInThroughTheForm(const QString &email, const QString &password)
    {
        // Returns as soon as the button is pressed. The answer comes later, so callers wait for
        // the dashboard or for the error dialog.
        typeIn("vlLoginEmail", email);
        typeIn("vlLoginPassword", password);
        return pressLogin();
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs
        // without its backend and stores.
        QVERIFY(m_dir.isValid());
        QVERIFY2(vlPrepareDemoRun(m_dir.path()), qPrintable(backend().errorString()));
        // No splash pause by default; the one test that looks at the splash page sets its own
        // delay.
        VLSplashScreen::setDelay(std::chrono::milliseconds(0));
    }

    void cleanupTestCase()
    {
        // Both stores are closed while the temporary folder still exists.
        VLBoxStore::instance().close();
        VLSettingsStore::instance().close();
    }

    void init()
    {
        // The baseline for each test: fresh demo data, no stored sign-in, English, the light look
        // and the Linux platform. The language matters because tests compare visible texts, and
        // the fixed platform keeps the layout independent of the machine the tests run on.
        vlResetDemoData();
        VLSettingsStore::instance().remove(VLAuthLocalDBRepository::settingsKey);
        VLSettingsStore::instance().write(QStringLiteral("langCode"), QStringLiteral("en_US"));
        VLSettingsStore::instance().write(QStringLiteral("darkMode"), false);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform::Linux);
        // Leaves no controller from before these settings, so the next start builds its
        // controllers against the new values.
        VLRegistry::instance().reset();
    }

    void cleanup()
    {
        // Runs after a failed test too, wherever it stopped. The app goes first, so no living page
        // sees the platform override or the extra loads change under it.
        stopApp();
        VLDialog::resetArmedAnswers();
        // The registry was just reset, so a fake load left in place would look up a type no longer
        // registered when the next dashboard starts.
        VLDashboardLoads::setExtraLoads({});
        VLSplashScreen::setDelay(std::chrono::milliseconds(0));
        VLPlatformIdentify::setOverride(std::nullopt);
    }

    void withoutAStoredSignInTheSplashGoesToLogin()
    {
        // Keeps the splash page up long enough for the two checks after the start; without a pause
        // it could be replaced before they run.
        VLSplashScreen::setDelay(std::chrono::milliseconds(150));
        startApp(QStringLiteral("/splash"));
        QCOMPARE(nav().stackNames(), QStringList{"/splash"});
        QVERIFY(m_app->findChild<QWidget *>(QStringLiteral("VLLoadWidget")));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/login"});
        // With nothing stored there is no sign-in to confirm, so the way to the login page needs
        // no answer from the server.
        QCOMPARE(graphqlCount(), 0);
    }

    // Both demo companies: the first works online, the second has offline mode on.
    void aCorrectDemoSignInReachesTheDashboardAndIsStored_data()
    {
        // Column names and types must match the QFETCH lines of the test, and the values of a row
        // follow the column order.
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("company");
        QTest::addColumn<bool>("offline");
        QTest::newRow("online company") << kDemoEmail << kDemoPassword << "Velmora Demo Ltd." << false;
        QTest::newRow("offline company") << QString::fromLatin1(vl_demo::kOfflineCompany.email)
                                         << QString::fromLatin1(vl_demo::kOfflineCompany.password)
                                         << "Velmora Offline GmbH" << true;
    }
    void aCorrectDemoSignInReachesTheDashboardAndIsStored()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, company);
        QFETCH(bool, offline);
        startApp(QStringLiteral("/splash"));
        QTRY_VERIFY(loginPage());
        QVERIFY(signInThroughTheForm(email, password));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});
        // The flag comes from the company that signed in, so it also shows that its data reached
        // the controller by the time the dashboard is up.
        QCOMPARE(VLRegistry::instance().find<VLAuthController>()->offlineMode(), offline);
        // The dashboard is the only page: back does not return to the login page.
        nav().back();
        QCOMPARE(nav().stackNames(), QStringList{"/dashboard"});
        auto *title = m_app->findChild<QLabel *>(QStringLiteral("vlDashboardTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Dashboard"));
        // The name arrives after the page, so it is waited for; the macro looks the label up again
        // at each try.
        QTRY_COMPARE(m_app->findChild<QLabel *>(QStringLiteral("vlScaffoldName"))->text(), company);
        QVERIFY(VLSettingsStore::instance().contains(VLAuthLocalDBRepository::settingsKey));

        // A restart with the stored sign-in goes straight to the dashboard.
        stopApp();
        // Cleared after the first app has stopped, so the requests of the typed sign-in do not
        // reach the loop below.
        backend().clearLogs();
        startApp(QStringLiteral("/splash"));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});
        // No sign-in request: only the last-login stamp and the list loads may reach the server.
        for (const auto &request : backend().graphqlRequests())
            QVERIFY(isBackgroundRequest(request));
    }

    void anUnreadableStoredSignInGoesToLogin()
    {
        // The setting holds the name of an entry in the "auth" box. That entry exists, but its
        // uuid is a number and its type is null, so the lookup succeeds and it is reading the
        // record that fails. The start must carry on to the login page all the same.
        VLSettingsStore::instance().write(VLAuthLocalDBRepository::settingsKey, QStringLiteral("auth_broken"));
        VLBoxStore::instance().box(QStringLiteral("auth")).put(QStringLiteral("auth_broken"),
                                                               ordered_json{{"uuid", 42}, {"type", nullptr}});
        startApp(QStringLiteral("/splash"));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/login"});
    }

    void anEmptyFormShowsRequiredFieldTwiceAndSendsNothing()
    {
        startApp(QStringLiteral("/login"));
        // Cleared after the start, so the count at the end covers just what the button press
        // sends.
        backend().clearLogs();
        QVERIFY(pressLogin());
        auto *email = m_app->findChild<VLTextFieldWidget *>(QStringLiteral("vlLoginEmail"));
        auto *password = m_app->findChild<VLTextFieldWidget *>(QStringLiteral("vlLoginPassword"));
        // Only the first field is waited for: both are marked in the same check of the form, so
        // the second text must be there already.
        QTRY_COMPARE(email->errorText(), QStringLiteral("Required field"));
        QCOMPARE(password->errorText(), QStringLiteral("Required field"));
        // Proves that nothing is sent: a moment in which a request would reach the server.
        QTest::qWait(100);
        QCOMPARE(graphqlCount(), 0);
        QCOMPARE(nav().stackNames(), QStringList{"/login"});
    }

    void aWrongPasswordShowsItsDialogAndKeepsTheFields()
    {
        startApp(QStringLiteral("/login"));
        QVERIFY(signInThroughTheForm(kDemoEmail, QStringLiteral("wrong-pass")));
        // The dialog opens once the server has answered, hence the wait; the cast also rejects a
        // dialog of another kind.
        QTRY_VERIFY(qobject_cast<VLOkDialogWidget *>(VLDialog::topContent()));
        auto *dialog = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QCOMPARE(dialog->title(), QStringLiteral("Authenticate Error"));
        QCOMPARE(dialog->message(), QStringLiteral("Your password is incorrect"));
        QCOMPARE(nav().currentRoute(), QStringLiteral("/login"));
        QCOMPARE(m_app->findChild<VLTextFieldWidget *>(QStringLiteral("vlLoginEmail"))->text(), kDemoEmail);
        QCOMPARE(m_app->findChild<VLTextFieldWidget *>(QStringLiteral("vlLoginPassword"))->text(),
                 QStringLiteral("wrong-pass"));
        // A refused sign-in must leave nothing stored, or the next start would try to go past the
        // login page.
        QVERIFY(!VLSettingsStore::instance().contains(VLAuthLocalDBRepository::settingsKey));
        // Its "Ok" closes it; the login page stays.
        QVERIFY(vlClick(dialog->okButton()));
        // Asked through VLDialog and not through the dialog pointer, which may be gone after the
        // click.
        QTRY_VERIFY(!VLDialog::isOpen());
        QCOMPARE(nav().stackNames(), QStringList{"/login"});
    }

    void choosingGermanRelabelsThePageAndIsStored()
    {
        startApp(QStringLiteral("/login"));
        auto *language = m_app->findChild<VLDropDownWidget *>(QStringLiteral("vlLoginLanguage"));
        QVERIFY(language);
        // value() is the stored code of the entry, while shownText() is its translated name; the
        // code stays the same in both languages.
        QTRY_COMPARE(language->value().toString(), QStringLiteral("en_US"));
        pick(language, 1); // "German"
        auto *label = m_app->findChild<QLabel *>(QStringLiteral("vlLoginEmailLabel"));
        // The German texts carry the mark "_DE_" in this run. The same label is read again after
        // the switch back, so the page has to change its texts in place and not be rebuilt.
        QTRY_COMPARE(label->text(), QStringLiteral("_DE_E-Mail"));
        QCOMPARE(language->shownText(), QStringLiteral("_DE_German"));
        // Waited for because the setting may be written after the page has changed its texts.
        QTRY_COMPARE(VLSettingsStore::instance().read(QStringLiteral("langCode")).toString(), QStringLiteral("de_DE"));
        // Back to English for the tests that follow.
        pick(language, 0);
        QTRY_COMPARE(label->text(), QStringLiteral("E-Mail"));
    }

    // The language box names the chosen language whole, in German (the longer entry) too, on the
    // desktop page at common widths and on the phone's, and stays within the page beside the
    // theme switch.
    void theLanguageBoxShowsItsEntryWhole_data()
    {
        // The enum travels as an int, so it needs no metatype declaration; the test converts it
        // back.
        QTest::addColumn<int>("platform");
        QTest::addColumn<QSize>("window");
        QTest::newRow("desktop 1024") << int(VLPlatformIdentify::Platform::Linux) << QSize(1024, 768);
        QTest::newRow("desktop 960") << int(VLPlatformIdentify::Platform::Linux) << QSize(960, 500);
        QTest::newRow("phone") << int(VLPlatformIdentify::Platform::Android) << QSize(412, 860);
    }
    void theLanguageBoxShowsItsEntryWhole()
    {
        QFETCH(int, platform);
        QFETCH(QSize, window);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        startApp(QStringLiteral("/login"));
        m_app->resize(window);
        // The window system may apply a new size later, so positions are read only once the size
        // has arrived. A page whose minimum size exceeds the row's window fails here.
        QTRY_COMPARE(m_app->size(), window);
        QTRY_VERIFY(loginPage() && loginPage()->isVisible());
        auto *language = m_app->findChild<VLDropDownWidget *>(QStringLiteral("vlLoginLanguage"));
        auto *mode = m_app->findChild<QWidget *>(QStringLiteral("vlLoginThemeMode"));
        QVERIFY(language && mode);
        // German comes first because the app starts in English: that way both steps are real
        // changes, and the last one leaves English behind.
        for (const int entry : {1, 0}) {
            pick(language, entry);
            QTRY_COMPARE(VLRegistry::instance().find<VLThemeController>()->language(),
                         entry == 1 ? QStringLiteral("de_DE") : QStringLiteral("en_US"));
            // Lets the pending layout and paint work run before text and positions are read.
            QCoreApplication::processEvents();
            const QString whole = entry == 1 ? QStringLiteral("_DE_German") : QStringLiteral("English");
            QCOMPARE(language->shownText(), whole);
            QCOMPARE(language->drawnText(), whole);
            // Both rectangles are mapped to the window, since the two widgets may have different
            // parents and their own positions could not be compared.
            const QRect box(language->mapTo(m_app.get(), QPoint(0, 0)), language->size());
            const QRect beside(mode->mapTo(m_app.get(), QPoint(0, 0)), mode->size());
            QVERIFY2(m_app->rect().contains(box) && !box.intersects(beside),
                     qPrintable(QDebug::toString(QList<QRect>{box, beside})));
        }
    }

    void listControllersAreRebuiltAfterSignOutAndSignIn()
    {
        // Must come before the start, so that the dashboard finds the extra load when it is built.
        FakeListController::install();

        startApp(QStringLiteral("/login"));
        QVERIFY(signInThroughTheForm(kDemoEmail, kDemoPassword));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});
        // Compared at once, while the loads are waited for: the dashboard looks its controllers up
        // while being built and starts the loads in a later turn.
        QCOMPARE(FakeListController::built, 1);
        QTRY_COMPARE(FakeListController::loads, 1);
        // Kept to compare identity later: theme and auth must be the same objects after the
        // sign-out, whereas the list controller is destroyed then, so its pointer is not used past
        // that point.
        auto *theme = VLRegistry::instance().find<VLThemeController>();
        auto *auth = VLRegistry::instance().find<VLAuthController>();
        auto *list = VLRegistry::instance().find<FakeListController>();

        // Pages above the dashboard keep the controller.
        auto settings = nav().toNamed(QStringLiteral("/settings"));
        auto again = nav().toNamed(QStringLiteral("/dashboard"));
        QCOMPARE(VLRegistry::instance().find<FakeListController>(), list);
        QCOMPARE(FakeListController::built, 1);
        // Every dashboard start asks its controllers to load; each decides whether it does.
        QTRY_COMPARE(FakeListController::loads, 2);
        // Two steps back remove the second dashboard and the settings page, leaving the first
        // dashboard.
        nav().back();
        nav().back();

        // Toggle the look: it must survive the sign-out.
        vlWaitFor(theme->toggleThemeMode());
        const bool dark = theme->isDark();

        vlWaitFor(auth->logOut(), "the sign-out");
        QTRY_COMPARE(nav().stackNames(), QStringList{"/login"});
        // Checked before the next sign-in, so a controller that lived on cannot be hidden by a
        // newly built one.
        QCOMPARE(FakeListController::alive, 0);

        QVERIFY(signInThroughTheForm(kDemoEmail, kDemoPassword));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});
        QCOMPARE(FakeListController::built, 2);
        QCOMPARE(FakeListController::alive, 1);
        // One load from the first dashboard, one from the dashboard opened above the settings page
        // and one after the second sign-in make 3.
        QTRY_COMPARE(FakeListController::loads, 3);
        QCOMPARE(VLRegistry::instance().find<VLThemeController>(), theme);
        QCOMPARE(VLRegistry::instance().find<VLAuthController>(), auth);
        QCOMPARE(theme->isDark(), dark);
        QVERIFY(auth->authModel().has_value());
        // Turns the look back for whatever runs next.
        vlWaitFor(theme->toggleThemeMode());
    }

    // A dashboard left in the turn it was built (the sign-out's way to the login page, before the
    // loads began) starts none: they would make its controllers anew under the login page.
    void aDashboardLeftBeforeItsLoadsBeganStartsNone()
    {
        FakeListController::install();

        startApp(QStringLiteral("/login"));
        // Goes to the dashboard without a sign-in. No event loop runs between this call and the
        // next page change, so the controller is built but its load cannot have begun.
        nav().offAllNamed(QStringLiteral("/dashboard"));
        QCOMPARE(FakeListController::built, 1);
        nav().offAllNamed(QStringLiteral("/login"));
        QCOMPARE(FakeListController::alive, 0);
        // While deletions are pending, this wait runs the event loop, and those are the turns in
        // which a load not called off would show itself.
        QTRY_VERIFY(!VLSlicedDelete::pending());
        QCOMPARE(FakeListController::loads, 0);
        // Still 1: a late load would have looked the controller up again and raised this to 2.
        QCOMPARE(FakeListController::built, 1);
        QCOMPARE(FakeListController::alive, 0);
    }

    // The offline company's records fill the boxes; after its sign-out they are empty, and the
    // other company signed in right after sees none of them.
    void aSignOutLeavesNoRecordForTheNextCompany()
    {
        startApp(QStringLiteral("/login"));
        QVERIFY(signInThroughTheForm(QString::fromLatin1(vl_demo::kOfflineCompany.email),
                                     QString::fromLatin1(vl_demo::kOfflineCompany.password)));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});
        auto *auth = VLRegistry::instance().find<VLAuthController>();
        // Copied before the sign-out, which ends the model it is read from.
        const QString leaving = auth->authModel()->company_uuid;
        VLBoxStore &store = VLBoxStore::instance();
        auto *customers = VLRegistry::instance().find<VLCustomersController>();
        // Waits until the server has answered, the sync is over and local records exist. Otherwise
        // the boxes might be empty before the sign-out and the check afterwards would prove
        // nothing.
        QTRY_VERIFY(customers->serverLoaded() && !customers->isSyncing() && !customers->localCustomers().empty());
        QVERIFY(store.box(QStringLiteral("customers")).count() > 0);

        vlWaitFor(auth->logOut(), "the sign-out");
        QCOMPARE(nav().stackNames(), QStringList{"/login"});
        // Goes by the store's own list of boxes, so a box added later is covered without a change
        // here.
        for (const QString &name : store.openOrder())
            QCOMPARE(store.box(name).count(), 0);

        QVERIFY(signInThroughTheForm(kDemoEmail, kDemoPassword));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});
        const QString next = auth->authModel()->company_uuid;
        QVERIFY(next != leaving);
        // Looked up again: the sign-out destroyed the earlier controller, while the auth
        // controller stays and its pointer remains valid.
        customers = VLRegistry::instance().find<VLCustomersController>();
        // The list must not be empty, or the loop below would pass without comparing anything.
        QTRY_VERIFY(customers->serverLoaded() && !customers->customers().empty());
        for (const VLCustomerModel &customer : customers->customers())
            QCOMPARE(customer.company_uuid, next);
        // The online company keeps no customers locally, so anything found here would belong to
        // the company before it.
        QVERIFY(customers->localCustomers().empty());
        QCOMPARE(store.box(QStringLiteral("customers")).count(), 0);
    }

    // The pictures the pages showed for the company signed out are not kept for the next one,
    // nor the count of the pictures written anew.
    void aSignOutLetsGoOfThePicturesLoaded()
    {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(QDir().mkpath(backend().storageRoot()));
        // Written into the backend's storage folder, from which it serves the pictures under
        // /files/.
        QVERIFY(picture.save(backend().storageRoot() + QStringLiteral("/signed-out.png")));
        QVERIFY(picture.save(backend().storageRoot() + QStringLiteral("/on-its-way.png")));
        // The text of the address is the cache key, so load() and cached() must be given the same
        // string.
        const QString address = backend().httpUrl(QStringLiteral("/files/signed-out.png")).toString();
        const QString late = backend().httpUrl(QStringLiteral("/files/on-its-way.png")).toString();
        VLNetworkImageCache &pictures = VLNetworkImageCache::instance();

        startApp(QStringLiteral("/login"));
        QVERIFY(signInThroughTheForm(kDemoEmail, kDemoPassword));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});
        QVERIFY(!vlWaitFor(pictures.load(address)).isNull());
        QVERIFY(!pictures.cached(address).isNull());
        // Writing a picture raises the revision of its address, which gives the sign-out a count
        // above 0 to clear.
        const std::optional<VLFTPResultModel> written = vlWaitFor(VLFTPServiceRepository().uploadArchive(
            vl_backend_rows::pictureBytes(), QStringLiteral("written.jpg"), QStringLiteral("storage/signed-out")));
        QVERIFY(written);
        QVERIFY(VLPictureRevisions::instance().revision(written->url) > 0);
        // A picture still on its way at the sign-out is handed over when it comes, but not kept.
        backend().injectFault(QStringLiteral("files"), 1, VLTestFault{.hold = true});
        // Started after the fault is set, so its request is held back; the wait that follows
        // proves it has reached the server before the sign-out.
        QCoro::Task<QImage> onItsWay = pictures.load(late);
        QTRY_COMPARE(backend().heldCount(), 1);

        vlWaitFor(VLRegistry::instance().find<VLAuthController>()->logOut(), "the sign-out");
        QCOMPARE(nav().stackNames(), QStringList{"/login"});
        QVERIFY(pictures.cached(address).isNull());
        QCOMPARE(VLPictureRevisions::instance().revision(written->url), quint64(0));
        // Still 1 held request: unlike the list loads, a picture's request is not closed by the
        // sign-out.
        QCOMPARE(backend().releaseHeld(), 1);
        // A task can be moved but not copied, so it is handed over to the wait.
        QVERIFY(!vlWaitFor(std::move(onItsWay)).isNull());
        QVERIFY(pictures.cached(late).isNull());
    }

    void aSignOutEndsTheListLoadsOnTheirWay_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::newRow("offline company") << QString::fromLatin1(vl_demo::kOfflineCompany.email)
                                         << QString::fromLatin1(vl_demo::kOfflineCompany.password);
        // In this row the same company signs out and in again; in the other row the next company
        // is a different one.
        QTest::newRow("online company") << kDemoEmail << kDemoPassword;
    }

    // Signed out while the customers' first load is on its way: the load is ended, its request
    // closed (the server holds it no more, so its answer never reaches the lists signed out), the
    // login page shows, and the company signing in next sees its own customers.
    void aSignOutEndsTheListLoadsOnTheirWay()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        // Set before the sign-in because the dashboard sends this request by itself. The operation
        // name limits the hold to the customers' list, so the sign-in and the other lists go
        // through.
        backend().injectFault(QStringLiteral("graphql"), 1,
                              VLTestFault{.hold = true, .operationName = QStringLiteral("getAllCustomers")});
        startApp(QStringLiteral("/login"));
        QVERIFY(signInThroughTheForm(email, password));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});
        QTRY_COMPARE(backend().heldCount(), 1);
        // A QPointer turns null when its object is destroyed, so the end of the controller can be
        // tested without touching freed memory.
        const QPointer<VLCustomersController> leaving = VLRegistry::instance().find<VLCustomersController>();
        QVERIFY(leaving->isLoading());

        vlWaitFor(VLRegistry::instance().find<VLAuthController>()->logOut(), "the sign-out");
        QCOMPARE(nav().stackNames(), QStringList{"/login"});
        QVERIFY(!leaving);
        // Waited for, since the server notices the closed connection a little later. The release
        // that follows then finds nothing to answer.
        QTRY_COMPARE(backend().heldCount(), 0);
        QCOMPARE(backend().releaseHeld(), 0);

        QVERIFY(signInThroughTheForm(kDemoEmail, kDemoPassword));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});
        const QString company = VLRegistry::instance().find<VLAuthController>()->authModel()->company_uuid;
        auto *customers = VLRegistry::instance().find<VLCustomersController>();
        QTRY_VERIFY(customers->serverLoaded() && !customers->isLoading());
        // The expected number is counted from the backend's own rows, so the test holds when the
        // demo data grows or shrinks.
        const ordered_json rows = backend().tables()["customer"];
        const auto own = std::count_if(rows.begin(), rows.end(), [&](const ordered_json &row) {
            return QString::fromStdString(row.value("company_uuid", "")) == company;
        });
        // Guards the checks below: with 0 rows, an empty list would pass both of them.
        QVERIFY(own > 0);
        // QCOMPARE wants the same type on both sides, hence the two casts.
        QCOMPARE(qsizetype(customers->customers().size()), qsizetype(own));
        for (const VLCustomerModel &customer : customers->customers())
            QCOMPARE(customer.company_uuid, company);
    }

    void loginFormKeepsItsGaps_data()
    {
        QTest::addColumn<int>("platform");
        QTest::newRow("desktop") << int(VLPlatformIdentify::Platform::Linux);
        QTest::newRow("phone") << int(VLPlatformIdentify::Platform::Android);
    }

    // Each label sits on its field, 20 between the e-mail field and the "Password" label and 20
    // above the "Login" button; on desktop the logo takes the header bar's height.
    void loginFormKeepsItsGaps()
    {
        QFETCH(int, platform);
        // Set before the start, so the page is built for this platform from the beginning.
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        startApp(QStringLiteral("/login"));
        const bool phone = platform == int(VLPlatformIdentify::Platform::Android);
        if (phone)
            m_app->resize(412, 860);
        QTRY_VERIFY(loginPage() && loginPage()->isVisible());
        QCoreApplication::processEvents();
        // Gives a widget's rectangle in window coordinates, so widgets under different parents can
        // be compared; a name not found gives an empty rectangle.
        const auto rectOf = [this](const char *name) {
            auto *widget = m_app->findChild<QWidget *>(QString::fromLatin1(name));
            return widget ? QRect(widget->mapTo(m_app.get(), QPoint(0, 0)), widget->size()) : QRect();
        };
        const QRect emailLabel = rectOf("vlLoginEmailLabel");
        const QRect email = rectOf("vlLoginEmail");
        const QRect passwordLabel = rectOf("vlLoginPasswordLabel");
        const QRect password = rectOf("vlLoginPassword");
        const QRect button = rectOf("vlLoginButton");
        // QRect::bottom() is the last row inside the rectangle, so the first free row is one
        // further. A label at top 100 with height 24 has bottom 123, and a field starting at 124
        // gives a gap of 0.
        QCOMPARE(email.top() - (emailLabel.bottom() + 1), 0);
        QCOMPARE(passwordLabel.top() - (email.bottom() + 1), 20);
        QCOMPARE(password.top() - (passwordLabel.bottom() + 1), 0);
        QCOMPARE(button.top() - (password.bottom() + 1), 20);
        if (!phone) {
            auto *logo = m_app->findChild<VLImage *>(QStringLiteral("vlLoginLogo"));
            QVERIFY(logo);
            QCOMPARE(logo->drawnRect().height(), 80);
        }
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("dark");
        QTest::newRow("desktop light") << int(VLPlatformIdentify::Platform::Linux) << false;
        QTest::newRow("desktop dark") << int(VLPlatformIdentify::Platform::Linux) << true;
        QTest::newRow("phone light") << int(VLPlatformIdentify::Platform::Android) << false;
        QTest::newRow("phone dark") << int(VLPlatformIdentify::Platform::Android) << true;
    }

    void screenshots()
    {
        QFETCH(int, platform);
        QFETCH(bool, dark);
        VLPlatformIdentify::setOverride(VLPlatformIdentify::Platform(platform));
        // Written before the start, because the theme is taken from the settings; it replaces the
        // light look written by init().
        VLSettingsStore::instance().write(QStringLiteral("darkMode"), dark);
        const bool phone = platform == int(VLPlatformIdentify::Platform::Android);
        startApp(QStringLiteral("/login"));
        if (phone)
            m_app->resize(412, 860);
        auto *theme = VLRegistry::instance().find<VLThemeController>();
        QTRY_COMPARE(theme->isDark(), dark);
        // Gives for example "login_phone_dark"; the later pictures swap "login" for their own
        // page, so the names of the four rows do not collide.
        const QString name = QStringLiteral("login_%1_%2").arg(phone ? "phone" : "desktop", dark ? "dark" : "light");
        QCoreApplication::processEvents(); // lays the page out before each picture
        QVERIFY(!VLScreenshot::save(m_app.get(), name).isEmpty());

        QVERIFY(signInThroughTheForm(kDemoEmail, kDemoPassword));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});
        // The desktop frame names the company once the sign-in's company has loaded.
        QTRY_VERIFY(phone
                    || m_app->findChild<QLabel *>(QStringLiteral("vlScaffoldName"))->text()
                           == QStringLiteral("Velmora Demo Ltd."));
        QCoreApplication::processEvents();
        // replace() changes the string it is called on, so it works on a copy and leaves the name
        // for the settings picture.
        QVERIFY(!VLScreenshot::save(m_app.get(), QString(name).replace("login", "dashboard")).isEmpty());

        auto settings = nav().toNamed(QStringLiteral("/settings"));
        QTRY_COMPARE(nav().currentRoute(), QStringLiteral("/settings"));
        QCoreApplication::processEvents();
        QVERIFY(!VLScreenshot::save(m_app.get(), QString(name).replace("login", "settings")).isEmpty());
        VLSettingsStore::instance().write(QStringLiteral("darkMode"), false);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestShellLogin)
#include "tst_shell_login.moc"
