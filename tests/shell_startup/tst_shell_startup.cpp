// What the shell shows of start-up: a damaged local store that start-up set aside is told in a
// dialog once the splash has made way for the first page.
#include "language/vl_startup_texts.h"
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_box_store.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "screens/auth/vl_splash_screen.h"
#include "support/vl_click.h"
#include "theme/vl_platform_identify.h"
#include "vl_app.h"
#include "vl_startup.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/text/vl_auto_size_text.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Each test lays out a support folder, runs the start-up on it, hands the report to VLApp::run and
// then watches the navigator's stack of names. init and cleanup give each test, and each data row,
// its own folder and an empty registry.
class TestShellStartup : public QObject {
    Q_OBJECT

private:
    // Replaced in init, which deletes the previous test's folder; cleanup has closed the stores in
    // it by then.
    std::unique_ptr<QTemporaryDir> m_dir;
    // A QPointer turns null if the app is destroyed elsewhere, so the delete in cleanup cannot hit
    // it twice.
    QPointer<MyApp> m_app;

    // Empty bytes mean that no store file is written, so the start-up finds a fresh folder. Other
    // bytes must be on disk before prepare() runs.
    VLStartupReport startUp(const QByteArray &storeBytes)
    {
        const QString support = m_dir->filePath("support");
        QDir().mkpath(support);
        if (!storeBytes.isEmpty()) {
            QFile store(support + "/velmora_boxes.sqlite");
            if (store.open(QIODevice::WriteOnly))
                store.write(storeBytes);
        }
        return VLStartup::prepare(support, m_dir->filePath("settings.ini"));
    }

    VLNavigator &nav() { return VLNavigator::instance(); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        VLSplashScreen::setDelay(std::chrono::milliseconds(0));
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        VLRegistry::instance().reset();
    }

    void cleanup()
    {
        // The app goes first, then the objects it left for deferred deletion, and only then the
        // registry and stores they may use.
        delete m_app.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VLRegistry::instance().reset();
        VLBoxStore::instance().close();
        VLSettingsStore::instance().close();
        VLSplashScreen::setDelay(std::chrono::milliseconds(0));
        VLPlatformIdentify::setOverride(std::nullopt);
    }

    // The message fits the dialog on both forms, the phone's being the smaller.
    void aSetAsideStoreIsToldOverTheLoginPage_data()
    {
        QTest::addColumn<VLPlatformIdentify::Platform>("platform");
        QTest::newRow("desktop") << VLPlatformIdentify::Platform::Linux;
        QTest::newRow("phone") << VLPlatformIdentify::Platform::Android;
    }
    void aSetAsideStoreIsToldOverTheLoginPage()
    {
        QFETCH(VLPlatformIdentify::Platform, platform);
        VLPlatformIdentify::setOverride(platform);
        // An SQLite file begins with a fixed text header. A block of 4096 equal bytes has none, so
        // it cannot be opened as a database.
        const VLStartupReport report = startUp(QByteArray(4096, '\x5a'));
        QVERIFY(!report.setAsideStore.isEmpty());
        const QString name = QFileInfo(report.setAsideStore).fileName();

        // Long enough for the splash to be still on the stack when it is checked right after
        // run().
        VLSplashScreen::setDelay(std::chrono::milliseconds(50));
        m_app = VLApp::run(report);
        // Nothing over the splash: its move to the login page would take the dialog down.
        QCOMPARE(nav().stackNames(), QStringList{"/splash"});
        QTRY_COMPARE(nav().stackNames(), (QStringList{"/login", "dialog"}));
        auto *dialog = qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), VLStartupTexts::storeSetAsideTitle());
        // The message has to name the file itself, so only the last part of the reported path is
        // looked for.
        QVERIFY2(dialog->message().contains(name), qPrintable(dialog->message()));
        QVERIFY(dialog->message().contains("sign in again"));
        QVERIFY(!dialog->messageText()->isElided());

        QVERIFY(vlClick(dialog->okButton()));
        QTRY_COMPARE(nav().stackNames(), QStringList{"/login"});
    }

    void aSoundStoreShowsNothing()
    {
        const VLStartupReport report = startUp(QByteArray());
        QVERIFY(report.setAsideStore.isEmpty());
        m_app = VLApp::run(report);
        QTRY_COMPARE(nav().stackNames(), QStringList{"/login"});
        // Gives a dialog that was queued behind the move to the login page one more chance to
        // appear before the stack is checked again.
        QCoreApplication::processEvents();
        QCOMPARE(nav().stackNames(), QStringList{"/login"});
    }
};

QTEST_MAIN(TestShellStartup)
#include "tst_shell_startup.moc"
