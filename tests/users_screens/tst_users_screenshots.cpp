// Every user screen in both looks and both forms, written as pictures so a person can look at
// them:   QT_QPA_PLATFORM=offscreen ./tests/tst_users_screens   ->   <build>/screenshots/users_*.png
#include "users_screens_tests.h"

#include "controllers/roles/vl_roles_controller.h"
#include "controllers/users/vl_users_controller.h"
#include "controllers/vl_theme_controller.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_async.h"
#include "platform/vl_registry.h"
#include "screens/home/users/desktop_dialogs/vl_dialog_user_create.h"
#include "screens/home/users/desktop_dialogs/vl_dialog_user_export.h"
#include "screens/home/users/desktop_dialogs/vl_dialog_user_import.h"
#include "screens/home/users/vl_user_create_new_user_screen.h"
#include "screens/home/users/vl_user_export_screen.h"
#include "screens/home/users/vl_user_import_screen.h"
#include "screens/home/users/vl_user_profile_screen.h"
#include "screens/home/users/vl_user_screens.h"
#include "screens/home/users/vl_users_management_screen.h"
#include "screens/home/users/widgets/vl_user_editor_form.h"
#include "screens/home/users/widgets/vl_user_export_content.h"
#include "screens/home/users/widgets/vl_user_import_content.h"
#include "screens/shared/vl_record_load_view.h"
#include "support/vl_click.h"
#include "support/vl_screenshot.h"
#include "support/vl_wait.h"
#include "widgets/buttons/vl_icon_button.h"
#include "widgets/buttons/vl_radio_button.h"
#include "widgets/buttons/vl_tap_widget.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/grid_and_list/vl_virtual_item_view.h"
#include "widgets/input_fields/vl_dropdown_widget.h"
#include "navigation/vl_my_app.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace users_screens;

// Drives the app through its users screens and saves pictures on the way. A test row sets
// m_suffix, calls start() and clicks its way along, and leave() brings it back to the users list,
// from which the next screen is opened. The suffix has to differ between rows, since two rows with
// one suffix would write to the same file names.
class TestUsersScreenshots : public QObject {
    Q_OBJECT

    App m_app;
    QTemporaryDir m_files;
    // Ends each picture's name: "desktop_dark" with the screen "profile" gives
    // users_profile_desktop_dark.
    QString m_suffix;

    void shoot(const QString &screen)
    {
        // Whatever was shown or laid out last settles first: layouts post their own follow-ups.
        for (int round = 0; round < 5; ++round) {
            // Posted events go first; processEvents() then also handles timers and window events,
            // which may post new layout requests for the next round.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QString name = QStringLiteral("users_%1_%2").arg(screen, m_suffix);
        QVERIFY2(!VLScreenshot::save(m_app.window(), name).isEmpty(), qPrintable(name));
    }

    // The window with the open list of the drop-down `find` gives over it (a window of its own),
    // as a person sees them together. A list rebuilt meanwhile (its rows following the shown
    // roles) is opened again.
    void shootOpenList(const std::function<VLDropDownWidget *()> &find, const QString &screen)
    {
        QVERIFY(vlWaitForDialogsOpened());
        // Both pointers turn null when their widget is destroyed, so a list rebuilt while it is
        // open shows as a null and not as a dangling pointer.
        QPointer<VLDropDownWidget> field;
        QPointer<QWidget> menu;
        // Both pointers start as null, so the first round is always entered. A further one follows
        // only if the field or its list has gone or is hidden again, and after three the check
        // below fails the test.
        for (int opening = 0; opening < 3 && !(field && menu && menu->isVisible()); ++opening) {
            // A widget given to deleteLater() stays among its parent's children until this event
            // arrives, so without it find() could return a field that is about to go.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            field = find();
            QVERIFY(field);
            field->showPopup();
            menu = field->view()->window();
            (void)QTest::qWaitFor([&] { return !menu || menu->isVisible(); });
            // Lets a rebuild that is already queued run now, so the loop condition notices it
            // before the picture is taken.
            QCoreApplication::processEvents();
        }
        QVERIFY2(field && menu && menu->isVisible(), "the list did not stay open");
        QPixmap picture = m_app.window()->grab();
        {
            // The block ends the painter before the picture is saved.
            QPainter painter(&picture);
            // The difference of the two global corners is the list's place in the picture: a
            // window at (100, 50) and a list at (340, 290) give (240, 240). What reaches past the
            // window's edge is cut off, because the picture keeps the window's size.
            painter.drawPixmap(menu->mapToGlobal(QPoint(0, 0)) - m_app.window()->mapToGlobal(QPoint(0, 0)), menu->grab());
        }
        field->hidePopup();
        const QString path = QDir(VLScreenshot::directory())
                                 .filePath(QStringLiteral("users_%1_%2.png").arg(screen, m_suffix));
        QVERIFY2(QDir().mkpath(VLScreenshot::directory()) && picture.save(path, "PNG"), qPrintable(path));
    }

    // Closes the dialog on top (desktop) or goes back from the page (phones and tablets).
    void leave()
    {
        if (auto *dialog = qobject_cast<VLFormDialog *>(m_app.dialog())) {
            QVERIFY(vlClick(dialog->closeButton()->button()));
            QTRY_COMPARE(m_app.openDialogs(), 0);
        } else {
            m_app.nav().back();
        }
        // The callers click the list's buttons on page() right after this, so it waits until the
        // list is the current page again.
        QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()));
    }

    // Gives the dialog if the top one is of that type, else the current page if it is, else null.
    // The null lets QTRY_VERIFY poll it while the screen is still opening, and the common QWidget
    // return lets findChild() reach the content in either form.
    template<typename Dialog, typename Page>
    QWidget *opened()
    {
        if (auto *dialog = qobject_cast<Dialog *>(m_app.dialog()))
            return dialog;
        return qobject_cast<Page *>(m_app.page());
    }

private slots:
    void cleanup()
    {
        m_app.stop();
    }

    void everyScreen_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<bool>("dark");
        QTest::newRow("desktop light") << Platform::Linux << false;
        QTest::newRow("desktop dark") << Platform::Linux << true;
        QTest::newRow("phone light") << Platform::Android << false;
        QTest::newRow("phone dark") << Platform::Android << true;
    }

    // Walks through the screens in one run of the app. The parts after the list begin and end on
    // it, so a part can be moved or dropped as long as it returns there.
    void everyScreen()
    {
        QFETCH(Platform, platform);
        QFETCH(bool, dark);
        const bool desktop = platform == Platform::Linux;
        m_suffix = QStringLiteral("%1_%2").arg(desktop ? "desktop" : "phone", dark ? "dark" : "light");
        m_app.start(kCompany, platform);
        // start() stores darkMode as false, so one toggle is enough for the dark look.
        if (dark)
            vlWaitFor(VLRegistry::instance().find<VLThemeController>()->toggleThemeMode());
        // The picker exists only after start(), and its answer has to be ready before the upload
        // box is clicked further down.
        QVERIFY(m_app.picker()->chooseFileWith(m_files.filePath(QStringLiteral("users.csv")),
                                               "name;email;date_of_birth;created_in;last_login_in\r\n"
                                               "Lena Vogt;lena.vogt@velmora.test;01/02/1990;03/03/2024;-\r\n"
                                               "Paul Roth;paul.roth@velmora.test;12/12/1985;03/03/2024;-\r\n"));

        // The list: the grid, then the table or the card list.
        m_app.openUsers();
        QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()));
        auto *list = qobject_cast<VLUsersManagementScreen *>(m_app.page());
        QTRY_VERIFY(list->listBody());
        shoot(QStringLiteral("list_grid"));
        QVERIFY(vlClick(list->switchButton()));
        shoot(desktop ? QStringLiteral("list_table") : QStringLiteral("list_cards"));
        QVERIFY(vlClick(list->switchButton()));

        // The profile.
        VLUserScreens::openProfile(m_app.userUuidWithEmail(QStringLiteral("jonas.keller@velmora.test")));
        QTRY_VERIFY(qobject_cast<VLUserProfileScreen *>(m_app.page()));
        // The profile page can be current before its record is there, and a picture taken then
        // would show the loading state. Waits up to ten seconds instead of the usual five.
        QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<VLUserProfileScreen *>(m_app.page())->loadView()->state(),
                                  VLRecordLoadView::State::Loaded, 10000);
        shoot(QStringLiteral("profile"));
        m_app.nav().back();
        QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()));

        // The form, creating and editing.
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersAddButton")));
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's argument in two.
        QTRY_VERIFY((opened<VLDialogUserCreate, VLUserCreateNewUserScreen>()));
        shoot(QStringLiteral("create"));
        leave();
        VLUserScreens::editUser(m_app.userUuidWithEmail(QStringLiteral("jonas.keller@velmora.test")));
        QTRY_VERIFY((opened<VLDialogUserCreate, VLUserCreateNewUserScreen>()));
        auto *form = opened<VLDialogUserCreate, VLUserCreateNewUserScreen>()->findChild<VLUserEditorForm *>();
        // Loading can end before the role field has its value, so both are checked; otherwise the
        // picture could show the hint in place of the user's role.
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading() && !form->roleField()->showsHint(), 10000);
        shoot(QStringLiteral("edit"));
        leave();

        // The import, before and after the file.
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersImportButton")));
        QTRY_VERIFY((opened<VLDialogUserImport, VLUserImportScreen>()));
        auto *import = opened<VLDialogUserImport, VLUserImportScreen>()->findChild<VLUserImportContent *>();
        shoot(QStringLiteral("import"));
        QVERIFY(vlClick(import->uploadBox()));
        QTRY_VERIFY_WITH_TIMEOUT(import->showsCandidates(), 10000);
        QTRY_VERIFY(import->findChild<VLDropDownWidget *>(QStringLiteral("vlUserImportRole")));
        QVERIFY(choose(import->findChild<VLDropDownWidget *>(QStringLiteral("vlUserImportRole")),
                       QStringLiteral("Team Lead")));
        shoot(QStringLiteral("import_candidates"));
        leave();
        // The controller holds the imported users, not the screen, so they are emptied here for
        // what follows.
        m_app.users()->setImportedUsers({});

        // The export with one user chosen.
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersExportButton")));
        QTRY_VERIFY((opened<VLDialogUserExport, VLUserExportScreen>()));
        auto *exporting = opened<VLDialogUserExport, VLUserExportScreen>()->findChild<VLUserExportContent *>();
        // The tick clicked next sits in a row, so findChild() would find none before the rows are
        // built. Three is the number of users this account is expected to list.
        QTRY_VERIFY(exporting->rows()->builtItemCount() == 3);
        QVERIFY(vlClick(exporting->findChild<VLRadioButton *>(QStringLiteral("vlUserExportTick"))->box()));
        shoot(QStringLiteral("export"));
        leave();
    }

    // The rows an import did not take, in both forms at the desktop's least width: each reason on
    // its lines, each row by its number in the file (an empty line counted) and its name, no text
    // cut, nothing beyond the dialog's or page's sides.
    void importReport_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::newRow("desktop") << Platform::Linux;
        QTest::newRow("phone") << Platform::Android;
    }

    void importReport()
    {
        QFETCH(Platform, platform);
        m_suffix = platform == Platform::Linux ? QStringLiteral("desktop_960") : QStringLiteral("phone_960");
        m_app.start(kCompany, platform);
        m_app.window()->resize(960, 800);
        QVERIFY(m_app.picker()->chooseFileWith(m_files.filePath(QStringLiteral("report.csv")),
                                               "name;email;date_of_birth;created_in;last_login_in\r\n"
                                               "Lena Vogt;lena.vogt@velmora.test;01/02/1990;03/03/2024;-\r\n"
                                               "\r\n"
                                               "Eva Maier;;01/01/1990;03/03/2024;-\r\n"
                                               "Short Row;short.row@velmora.test;01/02/1990\r\n"
                                               "Bad Day;bad.day@velmora.test;1990-01-01;03/03/2024;-\r\n"
                                               "\"Open Quote;open.quote@velmora.test;01/01/1990;03/03/2024;-\r\n"
                                               "Lena Again;lena.vogt@velmora.test;02/02/1990;03/03/2024;-\r\n"
                                               "Anna Berger;anna.berger@velmora.test;14/05/1988;05/03/2024;-\r\n"
                                               "Short Row;short.row@velmora.test\r\n"));
        m_app.openUsers();
        QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()));
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersImportButton")));
        QTRY_VERIFY((opened<VLDialogUserImport, VLUserImportScreen>()));
        QWidget *shown = opened<VLDialogUserImport, VLUserImportScreen>();
        auto *import = shown->findChild<VLUserImportContent *>();
        QVERIFY(vlClick(import->uploadBox()));
        QTRY_VERIFY_WITH_TIMEOUT(import->showsCandidates() && import->report()->isVisible(), 10000);
        QTRY_VERIFY(import->findChild<VLDropDownWidget *>(QStringLiteral("vlUserImportRole")));
        shoot(QStringLiteral("import_report"));
        // Five line breaks make six lines. The two Short Row entries share one line behind their
        // reason, and the no-break spaces inside "Row 5 (Short Row)" let a line wrap only between
        // entries.
        QCOMPARE(import->report()->text().count(QLatin1Char('\n')), 5);
        // Each named row stays on one line.
        QVERIFY2(import->report()->text().contains(
                     QStringLiteral(": Row\u00A05\u00A0(Short\u00A0Row), Row\u00A010\u00A0(Short\u00A0Row)\n")),
                 qPrintable(import->report()->text()));
        // Cut texts are looked for inside the import content; the side check takes the whole
        // dialog or page, so what surrounds the content counts too.
        QCOMPARE(VLScreenshot::clippedTexts(import), QStringList());
        QCOMPARE(VLScreenshot::widgetsBeyondSides(shown), QStringList());
    }

    // The import and the export opened at one size of the window and shown at another, and the
    // role's open list of the create form and of the import with a role's name longer than any
    // dialog: at the desktop's least and a common size, and on a phone turned, in both looks.
    void resizedAndOpenLists_data()
    {
        QTest::addColumn<Platform>("platform");
        QTest::addColumn<QSize>("opened");
        QTest::addColumn<QSize>("shown");
        // Makes six rows: per look, the desktop shrinks from 1280x800 to 960x500 and grows the
        // other way, and the phone turns from 412x860 to 860x412.
        for (const bool dark : {false, true}) {
            const char *look = dark ? "dark" : "light";
            QTest::addRow("desktop 960x500 %s", look) << Platform::Linux << QSize(1280, 800) << QSize(960, 500);
            QTest::addRow("desktop 1280x800 %s", look) << Platform::Linux << QSize(960, 500) << QSize(1280, 800);
            QTest::addRow("phone %s", look) << Platform::Android << QSize(412, 860) << QSize(860, 412);
        }
    }
    void resizedAndOpenLists()
    {
        QFETCH(Platform, platform);
        // This local hides the member template of the same name, so the calls below are written
        // this->opened.
        QFETCH(QSize, opened);
        QFETCH(QSize, shown);
        // The look is no column but is read from the end of the row's name, so a renamed dark row
        // has to keep ending in "dark".
        const bool dark = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("dark"));
        // The three shown sizes differ, so the name needs no platform: "860x412_dark" is the
        // phone.
        m_suffix = QStringLiteral("%1x%2_%3").arg(shown.width()).arg(shown.height()).arg(dark ? "dark" : "light");
        m_app.start(kCompany, platform);
        if (dark)
            vlWaitFor(VLRegistry::instance().find<VLThemeController>()->toggleThemeMode());
        // Works on a copy of the shown role, so only the name changes. start() resets the demo
        // data, so the next row finds "Team Lead" again.
        VLRoleModel role = *m_app.roles()->findShown(m_app.roleUuidNamed(QStringLiteral("Team Lead")));
        role.name = kLongRoleName;
        QCOMPARE(vlWaitFor(m_app.roles()->editCustomer(role)), VLWriteOutcome::Done);
        QVERIFY(m_app.picker()->chooseFileWith(m_files.filePath(QStringLiteral("users.csv")),
                                               "name;email;date_of_birth;created_in;last_login_in\r\n"
                                               "Lena Vogt;lena.vogt@velmora.test;01/02/1990;03/03/2024;-\r\n"
                                               "Paul Roth;paul.roth@velmora.test;12/12/1985;03/03/2024;-\r\n"));
        const auto resize = [this](const QSize &size) {
            m_app.window()->resize(size);
            return QTest::qWaitFor([&] { return m_app.window()->size() == size; });
        };
        QVERIFY(resize(opened));
        m_app.openUsers();
        QTRY_VERIFY(qobject_cast<VLUsersManagementScreen *>(m_app.page()));

        // The import with a long role chosen, then the window resized.
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersImportButton")));
        QTRY_VERIFY((this->opened<VLDialogUserImport, VLUserImportScreen>()));
        auto *import = this->opened<VLDialogUserImport, VLUserImportScreen>()->findChild<VLUserImportContent *>();
        QVERIFY(vlClick(import->uploadBox()));
        QTRY_VERIFY_WITH_TIMEOUT(import->showsCandidates(), 10000);
        QTRY_VERIFY(import->findChild<VLDropDownWidget *>(QStringLiteral("vlUserImportRole")));
        QVERIFY(choose(import->findChild<VLDropDownWidget *>(QStringLiteral("vlUserImportRole")), kLongRoleName));
        QVERIFY(resize(shown));
        shoot(QStringLiteral("import_resized"));
        // Hands over a lookup and not a pointer, because a rebuilt field has to be found again.
        shootOpenList([import] { return import->findChild<VLDropDownWidget *>(QStringLiteral("vlUserImportRole")); },
                      QStringLiteral("import_role_list"));
        leave();
        m_app.users()->setImportedUsers({});

        // The export, opened at the first size and shown at the second.
        QVERIFY(resize(opened));
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersExportButton")));
        QTRY_VERIFY((this->opened<VLDialogUserExport, VLUserExportScreen>()));
        auto *exporting = this->opened<VLDialogUserExport, VLUserExportScreen>()->findChild<VLUserExportContent *>();
        QTRY_VERIFY(exporting->rows()->builtItemCount() == 3);
        // The resize has to meet a dialog that has finished opening at the first size.
        QVERIFY(vlWaitForDialogsOpened());
        QVERIFY(resize(shown));
        shoot(QStringLiteral("export_resized"));
        leave();

        // The create form's role list.
        QVERIFY(vlClick(m_app.page(), QStringLiteral("vlUsersAddButton")));
        QTRY_VERIFY((this->opened<VLDialogUserCreate, VLUserCreateNewUserScreen>()));
        auto *form = this->opened<VLDialogUserCreate, VLUserCreateNewUserScreen>()->findChild<VLUserEditorForm *>();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading() && form->roleField()->findText(kLongRoleName) >= 0, 10000);
        shootOpenList([form] { return form->roleField(); }, QStringLiteral("create_role_list"));
        leave();
    }
};

// The initialiser runs before main(), which then finds the class in vlUsersScreensTestClasses();
// the value is only there to make the call happen.
static const bool registeredTestUsersScreenshots = vlAddUsersScreensTests<TestUsersScreenshots>();

#include "tst_users_screenshots.moc"
