/*
 * Shows the app's window for one demo account per test and drives the frame around its pages: side
 * menu, top bar, bottom bar, dialogs and sign-out. signIn() builds the window for a platform,
 * which decides between desktop and phone form; the tests then click widgets found by object name
 * on the navigator's current page and read back the route stack, colours and geometry. Settings,
 * registry, boxes and backend outlive a test, so init() writes the settings before the window
 * exists and cleanup() takes the window down before the registry. Changing the page can destroy
 * its widgets, so they are looked up again afterwards.
 */
#include "controllers/vl_auth_controller.h"
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "language/vl_translator.h"
#include "models/vl_client_model.h"
#include "repositories/local_db/client/vl_client_local_db_repository.h"
#include "support/vl_box_rows.h"
#include "repositories/local_db/auth/vl_auth_local_db_repository.h"
#include "screens/home/others/vl_image_view_mobile.h"
#include "screens/home/settings/vl_settings_screen.h"
#include "support/vl_click.h"
#include "support/vl_demo_accounts.h"
#include "support/vl_demo_run.h"
#include "support/vl_screenshot.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "theme/vl_platform_identify.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_cancel_dialog_widget.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/dialogs/vl_pop_up_dialog_widget.h"
#include "widgets/icons/vl_icons_svg_widget.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "widgets/kit/vl_kit_theme.h"
#include "widgets/scaffold/vl_card_navigator_bar.h"
#include "widgets/scaffold/vl_child_card_navigator_bar.h"
#include "widgets/scaffold/vl_navigator_bar_mobile_widget.h"
#include "widgets/scaffold/vl_navigator_side_desktop_widget.h"
#include "widgets/scaffold/vl_scaffold_widget.h"
#include "widgets/scaffold/vl_shell_access.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/text/vl_elided_label.h"
#include "widgets/images/vl_image.h"

#include <QBuffer>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Platform = VLPlatformIdentify::Platform;

namespace {

VLTestBackend &backend()
{
    return VLTestBackend::instance();
}

using Account = VLDemoAccount;
using vl_demo::kCompany;
// A trainee: a role without the staff module, so without the view-user flag.
const Account &kUser = vl_demo::kMia;
// An administrator: a role with every user flag.
const Account &kAdministrator = vl_demo::kAnna;
// A client has the shortest menu and, on the settings page, no button but "Logout".
const Account &kClient = vl_demo::kNorthwind;

// Keeps the order of the entries, so a comparison with the result checks their order as well as
// their names.
QStringList titles(const QList<VLCardNavigatorBar *> &entries)
{
    QStringList out;
    for (auto *e : entries)
        out << e->title();
    return out;
}

QStringList titles(const QList<VLChildCardNavigatorBar *> &entries)
{
    QStringList out;
    for (auto *e : entries)
        out << e->title();
    return out;
}

// One flat colour, so a single pixel tells which picture was used; PNG loses nothing, so the
// colour can be compared exactly.
QString pngBase64(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

class TestShellFrame : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Empty between tests: signIn() fills it and cleanup() destroys the window again.
    std::unique_ptr<MyApp> m_app;

    VLNavigator &nav() { return VLNavigator::instance(); }

    // Starts the window on the login page, signs the account in and opens the dashboard.
    void signIn(const Account &account, Platform platform = Platform::Linux)
    {
        m_app = vlShowApp(platform);
        QVERIFY(vlSignInToDashboard(account));
    }

    // Searches the whole widget tree of the current page, but not the pages below it on the stack.
    // Without a name the first widget of the type is taken. The result is null when nothing
    // matches, which tests use to prove absence; a widget that is merely hidden is still found.
    template<typename T>
    T *onPage(const char *name = nullptr)
    {
        QWidget *page = nav().currentPage();
        return name ? page->findChild<T *>(QString::fromLatin1(name)) : page->findChild<T *>();
    }

    // Entries are named after their English title, for instance "vlMenu:Projects". An account
    // without that entry gives null, so callers must know that it exists before they use the
    // result.
    VLCardNavigatorBar *entry(const char *title)
    {
        return onPage<VLCardNavigatorBar>(qPrintable(QStringLiteral("vlMenu:") + title));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(vlPrepareDemoRun(m_dir.path()), qPrintable(backend().errorString()));
        // The demo data is loaded once for the whole run and not before each test, so a test that
        // changes the backend, as with injected faults, has to undo that itself.
        backend().reset(QStringLiteral("demo"));
    }

    void cleanupTestCase()
    {
        // Both stores are closed here, while the temporary directory of the run still exists; it
        // goes with the test object.
        VLBoxStore::instance().close();
        VLSettingsStore::instance().close();
    }

    void init()
    {
        // Must come before signIn() creates the window. An earlier test may have ended in German
        // or in the dark look, and both values are kept in the store.
        VLSettingsStore::instance().write(QStringLiteral("langCode"), QStringLiteral("en_US"));
        VLSettingsStore::instance().write(QStringLiteral("darkMode"), false);
        VLRegistry::instance().reset();
    }

    void cleanup()
    {
        // The window goes first, while the controllers its widgets use are still in the registry.
        m_app.reset();
        // Widgets released with deleteLater() wait for an event loop, which is not running between
        // tests. Sending the deletions here ends those widgets before the registry is emptied.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VLRegistry::instance().reset();
        VLDialog::resetArmedAnswers();
        // An empty rule takes back the one that sideMenuEntriesPerAccount() sets; left in place,
        // it would give later accounts the view-user flag.
        VLShellAccess::setViewUserRule({});
        VLPlatformIdentify::setOverride(std::nullopt);
    }

    void desktopFormHasTheSideMenuAndTopBar()
    {
        signIn(kCompany);
        auto *frame = onPage<VLScaffoldWidget>();
        QVERIFY(frame);
        QVERIFY(frame->isDesktopForm());
        QVERIFY(onPage<VLNavigatorSideDesktopWidget>());
        QVERIFY(!onPage<VLNavigatorBarMobileWidget>());
        QCOMPARE(onPage<QLabel>("vlScaffoldVersion")->text(), QStringLiteral("Version 0.1"));
        // The greeting ends in a space because the name is a label of its own, which can then be
        // cut without touching the greeting.
        QCOMPARE(onPage<QLabel>("vlScaffoldHello")->text(), QStringLiteral("Hello, "));
        QCOMPARE(onPage<QLabel>("vlScaffoldName")->text(), QStringLiteral("Velmora Demo Ltd."));
        for (const char *name : {"vlScaffoldThemeMode", "vlScaffoldLanguage", "vlScaffoldBell", "vlScaffoldChat",
                                 "vlScaffoldProfileMenu"})
            QVERIFY2(onPage<QWidget>(name), name);
        QCOMPARE(onPage<VLNavigatorSideDesktopWidget>()->width(), 240);
        // At least one decimal is kept, so 1.0 does not shrink to "1", and a second one is not
        // rounded away: 0.25 stays "0.25".
        QCOMPARE(VLScaffoldWidget::versionText(1.0), QStringLiteral("Version 1.0"));
        QCOMPARE(VLScaffoldWidget::versionText(0.25), QStringLiteral("Version 0.25"));
    }

    void theUpdateButtonOnlyOnWindowsAndMacOS_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("shown");
        QTest::newRow("linux") << int(Platform::Linux) << false;
        QTest::newRow("windows") << int(Platform::Windows) << true;
        QTest::newRow("macos") << int(Platform::MacOS) << true;
    }

    void theUpdateButtonOnlyOnWindowsAndMacOS()
    {
        QFETCH(int, platform);
        QFETCH(bool, shown);
        signIn(kCompany, Platform(platform));
        // Asks whether the button exists, not whether it is visible: on Linux it must not be on
        // the page even as a hidden widget.
        QCOMPARE(onPage<QWidget>("vlScaffoldUpdate") != nullptr, shown);
    }

    void theUpdateButtonOpensTheUpdateDialog()
    {
        // Both versions are 2.0 against the local 0.1, so an update is on offer. They are written
        // with a fraction because the manifest reader refuses whole numbers.
        backend().putReleaseFile("version.json",
                                 "{\"name\":\"Velmora\",\"changes\":[\"Faster search\"],\"windows_version\":2.0,"
                                 "\"windows_path\":\"https://x/Velmora-2.0.exe\",\"macos_version\":2.0,"
                                 "\"macos_path\":\"https://x/Velmora-2.0.dmg\",\"linux_path\":\"https://x/velmora.deb\"}");
        signIn(kCompany, Platform::Windows);
        auto *update = onPage<QAbstractButton>("vlScaffoldUpdate");
        QTRY_VERIFY(update->isVisible());
        QVERIFY(vlClick(update));
        // The dialog comes up after the manifest was fetched. Until then topContent() can be null,
        // so it is tested before its name is read.
        QTRY_VERIFY(VLDialog::topContent() && VLDialog::topContent()->objectName() == "VLUpdateDesktopDialogWidget");
        // The button stays busy for as long as the dialog is open, not just during the fetch.
        QVERIFY(update->property("isBusy").toBool());
        QCOMPARE(VLDialog::topContent()->findChild<VLAutoSizeText *>("vlUpdateHeading")->text(),
                 QStringLiteral("What's New in 2.0 version:"));
        QVERIFY(vlClick(VLDialog::topContent(), "vlUpdateCancel"));
        QTRY_VERIFY(!VLDialog::isOpen());
        // Busy ends when the check that awaited the dialog has finished, which can be a little
        // after the dialog closed; hence a second wait.
        QTRY_VERIFY(!update->property("isBusy").toBool());
    }

    void phoneFormHasTheBottomBarAndABackButtonOnlyAbovePages()
    {
        signIn(kCompany, Platform::Android);
        auto *frame = onPage<VLScaffoldWidget>();
        QVERIFY(!frame->isDesktopForm());
        QVERIFY(!onPage<VLNavigatorSideDesktopWidget>());
        auto *bar = onPage<VLNavigatorBarMobileWidget>();
        QVERIFY(bar);
        // The dashboard is item 2 of the bottom bar. The colours below follow from that: the
        // current item is light green, another one black.
        QCOMPARE(bar->currentIndex(), 2);
        QCOMPARE(bar->colorOf(2), VLKitTheme::palette().lightGreen);
        QCOMPARE(bar->colorOf(0), VLKitTheme::palette().black);
        // Profile menu and update button belong to the desktop's top bar, so they must be missing
        // here and not just hidden.
        QVERIFY(!onPage<QWidget>("vlScaffoldProfileMenu"));
        QVERIFY(!onPage<QWidget>("vlScaffoldUpdate"));
        // The first page has no back button.
        QTRY_VERIFY(onPage<QWidget>("vlScaffoldBack")->isHidden());

        // "Chat" opens on top, with a back button; its own item goes back.
        QVERIFY(vlClick(bar->item(3)));
        // The stack is listed from bottom to top, so the page shown is the last name.
        QTRY_COMPARE(nav().stackNames(), (QStringList{"/dashboard", "/chat"}));
        QTRY_VERIFY(onPage<QWidget>("vlScaffoldBack")->isVisible());
        // The bar is looked up again because each page has one of its own; the pointer taken above
        // belongs to the dashboard's.
        QCOMPARE(onPage<VLNavigatorBarMobileWidget>()->currentIndex(), 3);
        // Tapping the item of the page already shown leaves that page instead of putting a second
        // copy on the stack.
        QVERIFY(vlClick(onPage<VLNavigatorBarMobileWidget>()->item(3)));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});

        // The app bar's back button pops the page.
        QVERIFY(vlClick(onPage<VLNavigatorBarMobileWidget>()->item(4)));
        QTRY_COMPARE(nav().currentRoute(), QStringLiteral("/settings"));
        QVERIFY(vlClick(onPage<QWidget>("vlScaffoldBack")));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});
    }

    // The top bar's greeting gives way to the controls beside it: in a narrow window the name is
    // cut with "…" and ends before the theme switch, which shows whole.
    void theGreetingGivesWayToTheControls_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cut");
        QTest::newRow("1280") << 1280 << false;
        QTest::newRow("700") << 700 << true;
    }
    void theGreetingGivesWayToTheControls()
    {
        QFETCH(int, width);
        QFETCH(bool, cut);
        signIn(kCompany);
        m_app->resize(width, 500);
        auto *label = onPage<QLabel>("vlScaffoldName");
        auto *mode = onPage<QWidget>("vlScaffoldThemeMode");
        QTRY_COMPARE(m_app->width(), width);
        // Runs the layout work still queued after the resize; the geometry read below could
        // otherwise be the old one.
        QCoreApplication::processEvents();
        // A control squeezed by its neighbours would be narrower than its size hint.
        QCOMPARE(mode->width(), mode->sizeHint().width());
        // The two widgets can have different parents, so both edges are mapped to the window
        // before they are compared: the label's right end must not pass the switch's left end.
        QVERIFY(label->mapTo(m_app.get(), QPoint(label->width(), 0)).x() <= mode->mapTo(m_app.get(), QPoint(0, 0)).x());
        // text() keeps the full name even when it is cut; shownText() of the elided label is what
        // fits into its width.
        auto *name = qobject_cast<VLElidedLabel *>(label);
        QVERIFY(name);
        QCOMPARE(name->shownText().endsWith(QChar(0x2026)), cut);
        // The two comparisons check both ways: at 1280 the shown name equals the full one, at 700
        // it ends in "…" and differs.
        QCOMPARE(name->shownText() == name->text(), !cut);
        VLScreenshot::save(m_app.get(), QStringLiteral("frame_greeting_%1").arg(width));
    }

    // The top bar's language box names the chosen language whole, in German (the longer entry)
    // too, and the bar still holds its controls side by side within the window, at the desktop's
    // least width and at a common one.
    void theLanguageBoxShowsItsEntryWhole_data()
    {
        QTest::addColumn<int>("width");
        // The index in the language box: 0 is English, 1 is German.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("whole");
        QTest::newRow("960, German") << 960 << 1 << QStringLiteral("_DE_German");
        QTest::newRow("1280, German") << 1280 << 1 << QStringLiteral("_DE_German");
        QTest::newRow("960, English") << 960 << 0 << QStringLiteral("English");
    }
    void theLanguageBoxShowsItsEntryWhole()
    {
        QFETCH(int, width);
        QFETCH(int, entry);
        QFETCH(QString, whole);
        signIn(kCompany);
        m_app->resize(width, 500);
        QTRY_COMPARE(m_app->width(), width);
        auto *language = onPage<VLDropDownWidget>("vlScaffoldLanguage");
        // A Qt combo box reports a user's pick through activated(), which setCurrentIndex() does
        // not emit, so the test sends the signal itself.
        language->setCurrentIndex(entry);
        emit language->activated(entry);
        // Waits for the controller to take the language over, because texts and widths change
        // after that.
        QTRY_COMPARE(VLRegistry::instance().find<VLThemeController>()->language(),
                     entry == 1 ? QStringLiteral("de_DE") : QStringLiteral("en_US"));
        QCoreApplication::processEvents();
        QCOMPARE(language->shownText(), whole);
        // The whole entry is asked for twice, as the text to show and as the text drawn, so one
        // cut while painting is noticed as well.
        QCOMPARE(language->drawnText(), whole);
        // Side by side, in this order, within the window, the greeting's name before them all.
        QList<QRect> places;
        for (const char *name : {"vlScaffoldName", "vlScaffoldThemeMode", "vlScaffoldLanguage", "vlScaffoldBell",
                                 "vlScaffoldChat", "vlScaffoldProfileMenu"}) {
            auto *widget = onPage<QWidget>(name);
            QVERIFY2(widget && widget->isVisible(), name);
            places << QRect(widget->mapTo(m_app.get(), QPoint(0, 0)), widget->size());
        }
        // QRect::right() is the last pixel inside, so neighbours may touch but not overlap: a
        // widget at 0 with width 10 has right() 9, and the next one may start at 10.
        for (qsizetype i = 1; i < places.size(); ++i)
            QVERIFY2(places[i - 1].right() < places[i].left(), qPrintable(QDebug::toString(places)));
        // Each control starts behind the one before it, so the last one inside the window means
        // that none runs out on the right.
        QVERIFY2(m_app->rect().contains(places.last()), qPrintable(QDebug::toString(places)));
        // A scroll range of 0 means that the page is no wider than the view; the controls could
        // otherwise fit just by being scrolled to.
        QCOMPARE(onPage<QScrollArea>("vlScaffoldScroll")->horizontalScrollBar()->maximum(), 0);
        VLScreenshot::save(m_app.get(), QStringLiteral("frame_language_%1_%2").arg(width).arg(entry));
    }

    // A branch of the side menu opened and closed again makes the frame taller than the window
    // and back; the top bar and the page stay where they are instead of giving the scroll bar
    // their width and taking it back.
    void aMenuBranchMovesNothingSideways()
    {
        signIn(kCompany);
        // High enough for the closed menu, too low for it with a branch open.
        m_app->resize(1280, 760);
        QTRY_COMPARE(m_app->size(), QSize(1280, 760));
        auto *frame = onPage<QScrollArea>("vlScaffoldScroll");
        QVERIFY(frame);
        // Range 0 shows that the closed menu fits the height. Without that start, the opened
        // branch would prove nothing about an appearing scroll bar.
        QTRY_COMPARE(frame->verticalScrollBar()->maximum(), 0);
        auto *users = entry("User Management");
        QVERIFY(vlClick(users->tapArea()));
        QTRY_VERIFY_WITH_TIMEOUT(frame->verticalScrollBar()->maximum() > 0, 5000);

        // Looks the widget up anew on each call and gives its place in window coordinates, or an
        // invalid rectangle when it is missing.
        const auto place = [this](const char *name) {
            QWidget *widget = onPage<QWidget>(name);
            return widget ? QRect(widget->mapTo(m_app.get(), QPoint(0, 0)), widget->size()) : QRect();
        };
        const QList<const char *> watched{"vlScaffoldThemeMode", "vlScaffoldProfileMenu"};
        QList<QRect> open;
        for (const char *name : watched) {
            // Two invalid rectangles are equal, so without this check a widget missing both times
            // would pass as one that did not move.
            QVERIFY2(place(name).isValid(), name);
            open << place(name);
        }
        // Measured with the branch open and compared once it is closed: if the scroll bar took its
        // room from the page, the two widths would differ.
        const int surfaceWidth = frame->widget()->width();

        QVERIFY(vlClick(users->tapArea()));
        QTRY_COMPARE_WITH_TIMEOUT(frame->verticalScrollBar()->maximum(), 0, 5000);
        QTRY_COMPARE(frame->widget()->width(), surfaceWidth);
        for (qsizetype i = 0; i < watched.size(); ++i)
            QTRY_COMPARE(place(watched[i]), open[i]);
    }

    // The phone and tablet app bar always shows its theme switch whole; the logo takes the room
    // that is left, in the middle of the bar.
    void theAppBarShowsItsThemeSwitch_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("phone 412") << QSize(412, 860);
        QTest::newRow("tablet portrait") << QSize(1024, 1366);
        QTest::newRow("tablet landscape") << QSize(1366, 1024);
    }
    void theAppBarShowsItsThemeSwitch()
    {
        QFETCH(QSize, window);
        // The tablet sizes run as Android too: the platform, not the window's width, gives the
        // form with the app bar.
        signIn(kCompany, Platform::Android);
        m_app->resize(window);
        QTRY_COMPARE(m_app->size(), window);
        auto *bar = onPage<QWidget>("vlScaffoldAppBar");
        auto *mode = onPage<QWidget>("vlScaffoldThemeMode");
        auto *logo = onPage<VLImage>("vlScaffoldLogo");
        // Stops here when a widget is missing, before the loop uses the pointers.
        QVERIFY(bar && mode && logo);
        // In both looks: the switch names the other look, a text of another width.
        auto *theme = VLRegistry::instance().find<VLThemeController>();
        // init() wrote the light look, so the first round measures light and its click turns dark
        // (look 0, isDark() true); the second measures dark and turns light again.
        for (int look = 0; look < 2; ++look) {
            QCoreApplication::processEvents();
            QVERIFY(mode->isVisible());
            QCOMPARE(mode->width(), mode->sizeHint().width());
            // Switch and logo are both mapped to the bar, so their rectangles can be compared
            // directly.
            const QRect switchPlace(mode->mapTo(bar, QPoint(0, 0)), mode->size());
            QVERIFY(bar->rect().contains(switchPlace));
            // The picture need not fill its widget, so the part really drawn is taken and moved
            // from the logo's coordinates to the bar's.
            const QRect drawn = logo->drawnRect().translated(logo->mapTo(bar, QPoint(0, 0)));
            // An empty rectangle intersects nothing, so a logo that was not drawn at all would
            // otherwise pass the next check.
            QVERIFY(!drawn.isEmpty());
            QVERIFY2(!drawn.intersects(switchPlace), qPrintable(QStringLiteral("logo %1-%2, switch from %3")
                                                                   .arg(drawn.left()).arg(drawn.right()).arg(switchPlace.left())));
            // One pixel of tolerance, because QRect::center() rounds: a bar 412 wide covers 0 to
            // 411 and has its centre at 205.
            QVERIFY(qAbs(drawn.center().x() - bar->rect().center().x()) <= 1);
            VLScreenshot::save(m_app.get(), QStringLiteral("frame_app_bar_%1x%2_%3")
                                                .arg(window.width()).arg(window.height())
                                                .arg(theme->isDark() ? "dark" : "light"));
            QVERIFY(vlClick(mode));
            QTRY_COMPARE(theme->isDark(), look == 0);
        }
    }

    void usersItemNeedsTheViewPermission_data()
    {
        // Rows carry a number for the account: 0 is the company, 1 the trainee, 2 the client. The
        // other tests per account use the same numbers.
        QTest::addColumn<int>("account");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("company") << 0 << true;
        QTest::newRow("user without the view flag") << 1 << false;
        QTest::newRow("client") << 2 << false;
    }

    void usersItemNeedsTheViewPermission()
    {
        QFETCH(int, account);
        QFETCH(bool, allowed);
        signIn(account == 0 ? kCompany : account == 1 ? kUser : kClient, Platform::Android);
        QVERIFY(vlClick(onPage<VLNavigatorBarMobileWidget>()->item(0)));
        if (allowed) {
            QTRY_COMPARE(nav().currentRoute(), QStringLiteral("/users_management"));
            return;
        }
        // qobject_cast gives null for no dialog as well as for one of another type, so a single
        // wait covers both.
        QTRY_VERIFY(qobject_cast<VLOkDialogWidget *>(VLDialog::topContent()));
        QCOMPARE(qobject_cast<VLOkDialogWidget *>(VLDialog::topContent())->title(), QStringLiteral("Oops"));
        // The refusal must not have opened the page behind the message.
        QCOMPARE(nav().currentRoute(), QStringLiteral("/dashboard"));
    }

    void sideMenuEntriesPerAccount_data()
    {
        QTest::addColumn<int>("account");
        QTest::addColumn<bool>("viewUsers");
        QTest::addColumn<QStringList>("top");
        QTest::addColumn<QStringList>("userManagement");
        QTest::addColumn<QStringList>("employees");
        const QStringList all{"Dashboard", "Projects", "Products & Services", "User Management", "Employees",
                              "Ads Tools", "Finance", "Support", "Zoom Meeting", "Chat", "Settings"};
        // The company sees "User" and "PayRoll" although no rule is set for it: the flag matters
        // for user accounts.
        QTest::newRow("company") << 0 << false << all << QStringList{"Customer", "User", "Role", "Client"}
                                 << QStringList{"Employees", "PayRoll"};
        // Without the flag two entries are missing, "User" in one branch and "PayRoll" in the
        // other; the next row is the same account with the flag granted.
        QTest::newRow("user without the view flag") << 1 << false << all << QStringList{"Customer", "Role", "Client"}
                                                   << QStringList{"Employees"};
        QTest::newRow("user with the view flag") << 1 << true << all
                                                << QStringList{"Customer", "User", "Role", "Client"}
                                                << QStringList{"Employees", "PayRoll"};
        // The empty lists mean "not compared": a client's menu has neither branch, so entry()
        // would give null for them.
        QTest::newRow("client") << 2 << false
                                << QStringList{"Dashboard", "Projects", "Support", "Zoom Meeting", "Chat", "Settings"}
                                << QStringList() << QStringList();
    }

    void sideMenuEntriesPerAccount()
    {
        QFETCH(int, account);
        QFETCH(bool, viewUsers);
        QFETCH(QStringList, top);
        QFETCH(QStringList, userManagement);
        QFETCH(QStringList, employees);
        // Set before signIn(), which builds the menu whose entries depend on the rule.
        if (viewUsers)
            VLShellAccess::setViewUserRule([] { return true; });
        signIn(account == 0 ? kCompany : account == 1 ? kUser : kClient);
        auto *menu = onPage<VLNavigatorSideDesktopWidget>();
        QCOMPARE(titles(menu->entries()), top);
        if (!userManagement.isEmpty())
            QCOMPARE(titles(entry("User Management")->children()), userManagement);
        if (!employees.isEmpty())
            QCOMPARE(titles(entry("Employees")->children()), employees);
        if (account == 2) {
            // A client reaches no page through the menu but the dashboard.
            for (auto *e : menu->entries())
                QCOMPARE(e->route().has_value(), e->title() == QLatin1String("Dashboard"));
        }
    }

    // A user account's user and payroll entries follow its role: they appear once the roles have
    // loaded, on the side menu and on the settings page.
    void userEntriesAppearOnceTheRolesLoad()
    {
        signIn(kAdministrator);
        // Read straight after the sign-in, without waiting: the roles have not arrived, so "User"
        // must still be missing. The next line waits for it to appear.
        QCOMPARE(titles(entry("User Management")->children()), (QStringList{"Customer", "Role", "Client"}));
        QTRY_COMPARE(titles(entry("User Management")->children()), (QStringList{"Customer", "User", "Role", "Client"}));
        // Compared without a wait, since "PayRoll" depends on the same roles that have just
        // brought "User".
        QCOMPARE(titles(entry("Employees")->children()), (QStringList{"Employees", "PayRoll"}));
        // The page is current as soon as toNamed() returns; the next line takes it without
        // waiting.
        auto settings = nav().toNamed(QStringLiteral("/settings"));
        auto *page = qobject_cast<VLSettingsScreen *>(nav().currentPage());
        QVERIFY(page);
        QVERIFY(page->shownButtons().contains(QStringLiteral("Payroll - Set Salary")));
    }

    void theSetSalaryPageLightsItsBranch()
    {
        signIn(kCompany);
        // Opens a page three levels down in the menu: "Employees", then "PayRoll", then "Set
        // Salary". What follows checks how each level marks the way to it.
        auto page = nav().toNamed(QStringLiteral("/payroll/setsalary_management"));
        const VLKitPalette palette = VLKitTheme::palette();
        auto *employees = entry("Employees");
        // The top entry counts as selected although the page shown is not its own but one below
        // it.
        QVERIFY(employees->isSelected());
        QCOMPARE(employees->rowColor(), palette.lightGreen);
        QVERIFY(employees->chevronPointsDown());
        QVERIFY(employees->childrenShown());
        auto *home = employees->children()[0];
        auto *payroll = employees->children()[1];
        // The entry beside the open branch stays grey: being under a lit parent does not light it.
        QCOMPARE(home->ringColor(), palette.lightGrey);
        QVERIFY(payroll->isOpen());
        QCOMPARE(payroll->chevronColor(), palette.lightGreen);
        // The middle level is marked by its chevron alone; the light green ring is kept for the
        // entry of the page itself, checked below.
        QCOMPARE(payroll->ringColor(), palette.lightGrey);
        QCOMPARE(payroll->children()[0]->title(), QStringLiteral("Set Salary"));
        QCOMPARE(payroll->children()[0]->ringColor(), palette.lightGreen);
        QCOMPARE(payroll->children()[1]->ringColor(), palette.lightGrey);
        // Other branches start closed.
        QVERIFY(!entry("User Management")->childrenShown());
        // The dashboard is still on the stack under this page, but its entry has the plain
        // background: the page shown decides, not the stack.
        QCOMPARE(entry("Dashboard")->rowColor(), palette.backgroud);
    }

    void sideMenuTaps()
    {
        signIn(kCompany);
        // The entry of the page shown opens nothing new.
        QVERIFY(vlClick(entry("Dashboard")->tapArea()));
        // Proves that nothing opens: a moment for anything the tap queued.
        QTest::qWait(20);
        QCOMPARE(nav().stackNames(), QStringList{"/dashboard"});
        // A branch without a route only opens and closes.
        auto *users = entry("User Management");
        QVERIFY(!users->childrenShown());
        QVERIFY(vlClick(users->tapArea()));
        // Read without waiting: the branch counts as open as soon as the click returns.
        QVERIFY(users->childrenShown());
        QCOMPARE(nav().depth(), 1);
        // A leaf opens its route on top.
        QVERIFY(vlClick(users->children()[2]->tapArea()));
        // Child 2 is "Role" in the company's list of "Customer", "User", "Role" and "Client".
        QTRY_COMPARE(nav().stackNames(), (QStringList{"/dashboard", "/roles"}));
        // "Employees" opens its page and its children.
        QVERIFY(vlClick(entry("Employees")->tapArea()));
        QTRY_COMPARE(nav().currentRoute(), QStringLiteral("/employees_management"));
        // Entries without a route open nothing.
        const int depth = nav().depth();
        // "Chat" and "Settings" are among them: these side menu entries have no route, while the
        // items of the same pages in the phone's bottom bar do.
        for (const char *title : {"Projects", "Ads Tools", "Finance", "Support", "Zoom Meeting", "Chat", "Settings"})
            QVERIFY(vlClick(entry(title)->tapArea()));
        // Proves that nothing opens, as above.
        QTest::qWait(20);
        QCOMPARE(nav().depth(), depth);
        // "Products & Services" opens the dashboard.
        QVERIFY(vlClick(entry("Products & Services")->tapArea()));
        // The route is compared and not the stack, which still holds the pages opened above.
        QTRY_COMPARE(nav().currentRoute(), QStringLiteral("/dashboard"));
    }

    // A page left through the side menu or the bottom bar lets go of everything it holds (its
    // widgets, its models, its hold on the lists); its place on the stack stays, with the
    // controllers it looked up, and going back builds it anew.
    void aPageLeftThroughTheMenusLetsGoOfWhatItHolds_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::newRow("desktop side menu") << Platform::Linux;
        QTest::newRow("phone bottom bar") << Platform::Android;
    }
    void aPageLeftThroughTheMenusLetsGoOfWhatItHolds()
    {
        QFETCH(Platform, platform);
        const bool desktop = platform == Platform::Linux;
        signIn(kCompany, platform);
        // QPointer turns null when the widget is destroyed, so the test can watch the page go
        // without holding it.
        const QPointer<QWidget> dashboard = nav().currentPage();
        // Copied now, because the page is gone by the time the name is compared.
        const QString dashboardClass = dashboard->metaObject()->className();
        // Opens one of two other pages from the page shown. On the desktop the number is a child
        // of "User Management": 2 is "Role", 1 is "User". On the phone 2 stands for item 4, the
        // settings, and 1 for item 3, the chat.
        const std::function<void(int)> open = [&](int which) {
            if (desktop) {
                auto *users = entry("User Management");
                // A tap on an open branch would close it, so it is tapped only when its children
                // are not shown.
                if (!users->childrenShown())
                    QVERIFY(vlClick(users->tapArea()));
                QVERIFY(vlClick(users->children()[which]->tapArea()));
            } else {
                QVERIFY(vlClick(onPage<VLNavigatorBarMobileWidget>()->item(which == 2 ? 4 : 3)));
            }
        };
        open(2);
        const QString first = nav().currentRoute();
        // The depth counts places on the stack, not living pages: it is 2 here, although the next
        // line waits for the dashboard's widget to be destroyed.
        QTRY_COMPARE(nav().depth(), 2);
        QTRY_VERIFY(!dashboard);
        const QPointer<QWidget> second = nav().currentPage();
        open(1);
        QTRY_COMPARE(nav().depth(), 3);
        // The page in the middle goes the same way, so of the three places on the stack just the
        // top one still holds its page.
        QTRY_VERIFY(!second);
        QVERIFY(nav().currentPage()->isVisible());

        // Back down the stack: each page is built anew, shown, and reads its own route.
        nav().back();
        QTRY_COMPARE(nav().currentRoute(), first);
        QVERIFY(nav().currentPage());
        QTRY_VERIFY(nav().currentPage()->isVisible());
        nav().back();
        QTRY_COMPARE(nav().stackNames(), QStringList{"/dashboard"});
        // The first object is known to be destroyed, so the same class name here means a new page
        // of the same kind.
        QCOMPARE(nav().currentPage()->metaObject()->className(), dashboardClass);
        QTRY_VERIFY(nav().currentPage()->isVisible());
        QVERIFY(onPage<VLScaffoldWidget>());
    }

    void settingsShortcutsPerAccount_data()
    {
        QTest::addColumn<int>("account");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("company") << 0
                                 << QStringList{"Costumers", "Role", "Client", "Employees", "Payroll - Set Salary", "Logout"};
        // Without the flag the payroll shortcut is missing, as "PayRoll" is in the side menu.
        QTest::newRow("user without the view flag") << 1 << QStringList{"Costumers", "Role", "Client", "Employees", "Logout"};
        QTest::newRow("client") << 2 << QStringList{"Logout"};
    }

    void settingsShortcutsPerAccount()
    {
        QFETCH(int, account);
        QFETCH(QStringList, buttons);
        signIn(account == 0 ? kCompany : account == 1 ? kUser : kClient, Platform::Android);
        auto settings = nav().toNamed(QStringLiteral("/settings"));
        auto *page = qobject_cast<VLSettingsScreen *>(nav().currentPage());
        QVERIFY(page);
        // Order counts as well as presence; "Logout" comes last for each account.
        QCOMPARE(page->shownButtons(), buttons);
        // On a phone the wide buttons take the whole width of the column (less its margins).
        auto *column = page->findChild<QWidget *>(QStringLiteral("vlSettingsColumn"));
        QTRY_COMPARE(page->findChild<QWidget *>(QStringLiteral("vlSettingsLogout"))->width(), column->width() - 20);
        // A client has no such shortcut, so the way out to a page and back is tried for the
        // company alone.
        if (account == 0) {
            QVERIFY(vlClick(page, QStringLiteral("vlSettingsRoles")));
            QTRY_COMPARE(nav().currentRoute(), QStringLiteral("/roles"));
            nav().back();
        }
        // "Logout" empties the boxes and leaves the login page alone on the stack.
        QVERIFY(vlClick(nav().currentPage(), QStringLiteral("vlSettingsLogout")));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/login"});
        // The auth box holds the session: one row while signed in, none after the sign-out.
        QCOMPARE(VLBoxStore::instance().box(QStringLiteral("auth")).count(), 0);
    }

    void profileMenuLogsOut()
    {
        signIn(kCompany);
        auto *menu = onPage<VLPopUpDialogWidget>("vlScaffoldProfileMenu");
        // A tap on the picture opens the menu (the picture itself lets the tap through).
        QVERIFY(menu->anchor()->testAttribute(Qt::WA_TransparentForMouseEvents));
        // A menu without a width offers no point to click, so the first layout is waited for.
        QTRY_VERIFY(menu->width() > 0);
        QVERIFY(vlClick(menu));
        QTRY_VERIFY(menu->isMenuShown());
        QCOMPARE(menu->items().size(), 2);
        QCOMPARE(menu->items()[0].text, QStringLiteral("Profile"));
        // A company account has no own profile: nothing happens.
        menu->items()[0].action();
        // Proves that nothing opens: a moment for anything the action queued.
        QTest::qWait(20);
        QVERIFY(!VLDialog::isOpen());
        QCOMPARE(menu->items()[1].text, QStringLiteral("LogOut"));
        // Called directly, not clicked. With nothing unsent the login page follows at once; the
        // question before it is tested in aSignOutWithUnsentChangesAsksFirst().
        menu->items()[1].action();
        QTRY_COMPARE(nav().stackNames(), QStringList{"/login"});
    }

    void aSignOutWithUnsentChangesAsksFirst_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("confirm");
        QTest::newRow("desktop, profile menu, English") << int(Platform::Linux) << "en_US" << "LogOut";
        QTest::newRow("phone, settings page, German") << int(Platform::Android) << "de_DE" << "_DE_LogOut";
    }

    // A change the server does not hold yet (a client written on this device, its push failing):
    // the sign-out says so first, in either form of the window. Cancel keeps the session and the
    // change; the sign-out then empties the boxes and shows the login page alone.
    void aSignOutWithUnsentChangesAsksFirst()
    {
        QFETCH(int, platform);
        QFETCH(QString, language);
        QFETCH(QString, confirm);
        // Overwrites the language from init() and has to come before signIn(), which shows the
        // window.
        VLSettingsStore::instance().write(QStringLiteral("langCode"), language);
        signIn(kCompany, Platform(platform));
        // Starts after the sign-in, which needs the server. From here on the connection is
        // dropped, so the client added below cannot be pushed and stays pending.
        backend().injectFault(QStringLiteral("graphql"), 1000, VLTestFault{.drop = true});
        VLClientModel unsent;
        unsent.uuid = QStringLiteral("cli_unsent");
        unsent.auth_uuid = QStringLiteral("auth_unsent");
        // The row belongs to the company signed in, taken from its session instead of a fixed id.
        unsent.company_uuid = VLRegistry::instance().find<VLAuthController>()->authModel()->company_uuid;
        unsent.name = QStringLiteral("Unsent Client");
        unsent.email = QStringLiteral("unsent@velmora.test");
        unsent.created_in = VLTimestamp::now();
        unsent.synchronized_in = unsent.created_in;
        unsent.image_synchronized_in = unsent.created_in;
        // Puts the row straight into the box, marked as an insert still to be sent; this is the
        // one change the question counts.
        vl_box_rows::putInBox<VLClientLocalDBRepository>(std::vector{unsent}, VLPendingMark::Insert);
        // Declared out here so that the task lives until the test ends and not just inside the
        // branch that opens the settings page.
        std::optional<QCoro::Task<QVariant>> settings;
        if (Platform(platform) == Platform::Android)
            settings.emplace(nav().toNamed(QStringLiteral("/settings")));
        // The dashboard alone on the desktop, dashboard and settings on the phone; Cancel must
        // lead back to exactly this.
        const QStringList stack = nav().stackNames();
        // Used twice, so it finds its widgets anew each time and waits until they can take a
        // click.
        auto tapSignOut = [&] {
            if (Platform(platform) == Platform::Android) {
                QTRY_VERIFY(qobject_cast<VLSettingsScreen *>(nav().currentPage()));
                auto *button = nav().currentPage()->findChild<VLSimpleSquareButton *>(QStringLiteral("vlSettingsLogout"));
                // On the second call the button may still be busy with the sign-out that was just
                // cancelled.
                QTRY_VERIFY(button && button->isVisible() && button->width() > 0 && !button->isBusy());
                QVERIFY(vlClick(button));
                return;
            }
            auto *menu = onPage<VLPopUpDialogWidget>("vlScaffoldProfileMenu");
            QTRY_VERIFY(menu->width() > 0);
            QVERIFY(vlClick(menu));
            QTRY_VERIFY(menu->isMenuShown());
            // Item 1 is "LogOut", behind "Profile" at 0. Here the item is really clicked, unlike
            // in profileMenuLogsOut().
            QVERIFY(vlClick(menu->menuBox(), QStringLiteral("vlPopupMenuItem_1")));
        };
        // Null while no dialog is open or another kind is on top; being a function, it is asked
        // again on each try of a wait.
        auto asked = [] { return qobject_cast<VLOkCancelDialogWidget *>(VLDialog::topContent()); };

        tapSignOut();
        QTRY_VERIFY(asked() && asked()->isVisible());
        QCOMPARE(asked()->shownTitle(), QStringLiteral("Sign out?"));
        // A single change is named in the singular. Title and message are compared in English in
        // both rows, while the confirm text below is translated first.
        QCOMPARE(asked()->shownMessage(), QStringLiteral("1 change has not reached the server yet. Signing out discards it."));
        QCOMPARE(VLTranslator::get(asked()->confirmText()), confirm);
        // The row's name holds spaces, which become underscores in the file name.
        VLScreenshot::save(m_app.get(), QStringLiteral("frame_sign_out_asks_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(vlClick(asked(), QStringLiteral("vlDialogCancelButton")));
        QTRY_VERIFY(!VLDialog::isOpen());
        QCOMPARE(nav().stackNames(), stack);
        // The session row is still in its box: Cancel has signed nothing out.
        QCOMPARE(VLBoxStore::instance().box(QStringLiteral("auth")).count(), 1);
        // The client is still marked for sending, so the cancelled sign-out dropped nothing.
        QCOMPARE(vl_box_rows::pendingInserts<VLClientLocalDBRepository>(), QStringList{unsent.uuid});

        tapSignOut();
        QTRY_VERIFY(asked() && asked()->isVisible());
        QVERIFY(vlClick(asked(), QStringLiteral("vlDialogConfirmButton")));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/login"});
        // Goes through each box that is open, not just the session and the clients, and names the
        // one that still holds rows.
        for (const QString &name : VLBoxStore::instance().openOrder())
            QVERIFY2(VLBoxStore::instance().box(name).count() == 0, qPrintable(name + " is not emptied"));
        // init() does not reset the backend, so without this line the dropped connections would
        // reach the next test.
        backend().clearFaults();
    }

    void themeAndLanguageReachTheWholeFrameAtOnce()
    {
        signIn(kCompany);
        // The pointer is kept over the change of look: the entry has to be recoloured in place,
        // not replaced by a new one.
        auto *projects = entry("Projects");
        QCOMPARE(projects->titleColor(), QColor("#000000"));
        QVERIFY(vlClick(onPage<QWidget>("vlScaffoldThemeMode")));
        QTRY_VERIFY(VLRegistry::instance().find<VLThemeController>()->isDark());
        QCOMPARE(projects->titleColor(), QColor("#FFFFFF"));
        // The application's palette changes too, so widgets that take their colours from it follow
        // the look.
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor("#333333"));
        // The top bar's icons are drawn in the foreground colour too.
        for (const char *icon : {"vlScaffoldBell", "vlScaffoldChat"})
            QCOMPARE(onPage<VLIconSVGWidget>(icon)->color(), std::optional<QColor>(QColor("#FFFFFF")));
        QVERIFY(vlClick(onPage<QWidget>("vlScaffoldThemeMode")));
        QTRY_VERIFY(!VLRegistry::instance().find<VLThemeController>()->isDark());

        auto *language = onPage<VLDropDownWidget>("vlScaffoldLanguage");
        language->setCurrentIndex(1);
        emit language->activated(1);
        // "_DE_Hello" is nine characters long; what follows it in the German text is left open.
        QTRY_COMPARE(onPage<QLabel>("vlScaffoldHello")->text().left(9), QStringLiteral("_DE_Hello"));
        // This title belongs to the page and not to the frame, so the language has to reach both
        // without the page being opened again.
        QTRY_COMPARE(onPage<QLabel>("vlDashboardTitle")->text(), QStringLiteral("_DE_Dashboard"));
        language->setCurrentIndex(0);
        emit language->activated(0);
        QTRY_COMPARE(onPage<QLabel>("vlScaffoldHello")->text(), QStringLiteral("Hello, "));
    }

    void imageViewerPicksThePictureInOrder()
    {
        signIn(kCompany, Platform::Android);
        // Both pictures have the same size, so the colour alone shows which one was taken.
        const QString red = pngBase64(QSize(40, 30), Qt::red);
        const QString blue = pngBase64(QSize(40, 30), Qt::blue);
        // All three sources are given and the bytes win. The address leads to no picture, so a
        // viewer that chose it could not show the blue one.
        auto a = nav().toNamed(QStringLiteral("/image_view"),
                               {{"url", "http://127.0.0.1:1/none.png"}, {"local", red}, {"bytes", blue}});
        auto *view = qobject_cast<VLImageViewMobile *>(nav().currentPage());
        QCOMPARE(view->source(), VLImageViewMobile::Source::bytes);
        QCOMPARE(view->picture().pixelColor(5, 5), QColor(Qt::blue));
        nav().back();
        // The text "null" counts as a missing value, so the choice falls to the local picture even
        // though an address is named.
        auto b = nav().toNamed(QStringLiteral("/image_view"), {{"url", "null"}, {"local", red}});
        view = qobject_cast<VLImageViewMobile *>(nav().currentPage());
        QCOMPARE(view->source(), VLImageViewMobile::Source::local);
        QCOMPARE(view->picture().pixelColor(5, 5), QColor(Qt::red));
        nav().back();
        auto c = nav().toNamed(QStringLiteral("/image_view"), {{"url", "null"}, {"local", "null"}, {"bytes", "null"}});
        view = qobject_cast<VLImageViewMobile *>(nav().currentPage());
        // With all three set to "null" there is no source, and the picture stays null instead of
        // becoming a placeholder.
        QCOMPARE(view->source(), VLImageViewMobile::Source::none);
        QVERIFY(view->picture().isNull());
        nav().back();
        auto d = nav().toNamed(QStringLiteral("/image_view"), {{"local", "***not base64***"}});
        view = qobject_cast<VLImageViewMobile *>(nav().currentPage());
        // Text that is no picture gives a null image; the page still opens.
        QVERIFY(view->picture().isNull());
    }

    void screenshots()
    {
        signIn(kCompany);
        auto page = nav().toNamed(QStringLiteral("/payroll/setsalary_management"));
        QTRY_COMPARE(nav().currentRoute(), QStringLiteral("/payroll/setsalary_management"));
        QCoreApplication::processEvents(); // lays the page out before the picture
        // An empty result means that no picture was saved. Other tests ignore it; here the picture
        // is the purpose.
        QVERIFY(!VLScreenshot::save(m_app.get(), "frame_desktop_setsalary").isEmpty());
    }
};

QTEST_MAIN(TestShellFrame)
#include "tst_shell_frame.moc"
