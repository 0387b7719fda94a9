/*
 * Checks how VLThemeController settles look and language from two sources, the settings store and
 * the device, and how a change reaches the store, the application palette and the translator.
 * Store, registry, translator and palette are process-wide, so init() and restart() bring them to
 * a known state before a test builds its controller. A scripted device and update service are
 * handed in through the constructor, and results are read back from the shared objects as well as
 * from the controller. The last test covers vlStepsApart on its own, without a controller.
 */
#include "core_tests.h"

#include "bindings/vl_home_binding.h"
#include "controllers/vl_theme_controller.h"
#include "language/vl_translator.h"
#include "platform/vl_async.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_registry.h"
#include "platform/vl_settings_store.h"
#include "repositories/cache_db/vl_cached_db_repository.h"
#include "repositories/others/vl_theme_repository.h"
#include "support/vl_wait.h"

#include <QApplication>
#include <QCoroTask>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

// Gives the fixed answers passed at construction, so a test's outcome does not depend on the
// desktop settings of the machine it runs on.
class ScriptedDevice : public VLDeviceSettingsInterface {
public:
    ScriptedDevice(bool dark, VLLocale locale) : m_dark(dark), m_locale(std::move(locale)) {}
    bool isDarkBrightness() const override { return m_dark; }
    VLLocale deviceLocale() const override { return m_locale; }

private:
    bool m_dark;
    VLLocale m_locale;
};

// The fields are public because the test keeps its own shared pointer and changes them while the
// controller holds the same object. The version 0.2 differs from the build's 0.1 set in init(),
// which shows which of the two the controller took.
class ScriptedUpdate : public VLUpdateDesktopRepositoryInterface {
public:
    double version = 0.2;
    bool fail = false;
    int checks = 0;

    QCoro::Task<double> checkLocalVersion() override { co_return version; }
    QCoro::Task<bool> checkForUpdate() override
    {
        // Counted before the failure branch, so a failing check counts as well.
        ++checks;
        // Thrown inside a coroutine, the exception is kept in the task and comes out where the
        // task is awaited, not at the call.
        if (fail)
            throw std::runtime_error("manifest answered 404");
        co_return true;
    }
};

std::shared_ptr<VLDeviceSettingsInterface> device(bool dark, const QString &language = QStringLiteral("en"),
                                                  const QString &country = QStringLiteral("US"))
{
    return std::make_shared<ScriptedDevice>(dark, VLLocale{language, country});
}

// Reads the store directly, so a test sees what was written rather than what the controller
// remembers.
QVariant stored(const QString &key)
{
    return VLSettingsStore::instance().read(key);
}

// The palette standard Qt controls draw with. It is separate from the controller's own colours, so
// the tests compare both.
QColor applicationWindowColour()
{
    return QApplication::palette().color(QPalette::Window);
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT

private:
    // Holds settings.ini. It survives restart(), which is how one controller's choices reach the
    // next, and init() replaces it so that no test sees another's settings.
    std::unique_ptr<QTemporaryDir> m_dir;

    // A new process start: the settings file is read again, nothing registered, no locale.
    void restart()
    {
        // Registered objects are let go while the store is still open; closing it first would
        // leave them alive with a closed store.
        VLRegistry::instance().reset();
        VLSettingsStore::instance().close();
        VLSettingsStore::instance().init(m_dir->filePath(QStringLiteral("settings.ini")));
        // The translator keeps its locale between controllers. Left in place, it would hide
        // whether a new controller really applied the stored language.
        VLTranslator::setLocale(std::nullopt);
        // The application palette also outlives a controller, so a dark look from an earlier test
        // would otherwise carry over.
        VLThemeController::applyApplicationTheme(false);
        // Constructing a VLThemeController without this entry throws std::logic_error, as
        // needsTheCacheRegisteredFirst() shows.
        VLRegistry::instance().put(std::make_unique<VLCachedDB>());
    }

private slots:
    // Qt Test runs this before each test function, and for data-driven ones before each row, so
    // every row of the language table counts as a first start.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        VLBuildSettings settings = VLBuildSettings::defaults();
        settings.localVersion = QStringLiteral("0.1");
        VLBuildSettings::setCurrent(settings);
        restart();
    }

    void cleanup()
    {
        VLRegistry::instance().reset();
        VLSettingsStore::instance().close();
        VLTranslator::setLocale(std::nullopt);
        // Goes last: the directory deletes its contents, so the settings file in it has to be
        // closed by then.
        m_dir.reset();
    }

    // A row gives the device's language and country, then the code to be stored and the text
    // "Save" must turn into. The country does not decide: de with AT, DE or nothing ends at de_DE.
    // A language without a table, such as fr, ends at en_US.
    void firstStartTakesTheDeviceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("langCode");
        QTest::addColumn<QString>("save");

        QTest::newRow("de_AT") << "de" << "AT" << "de_DE" << "_DE_Save";
        QTest::newRow("de_DE") << "de" << "DE" << "de_DE" << "_DE_Save";
        QTest::newRow("de, no country") << "de" << "" << "de_DE" << "_DE_Save";
        QTest::newRow("en_GB") << "en" << "GB" << "en_US" << "Save";
        QTest::newRow("en, no country") << "en" << "" << "en_US" << "Save";
        QTest::newRow("fr_FR, no table") << "fr" << "FR" << "en_US" << "Save";
        QTest::newRow("C locale") << "C" << "" << "en_US" << "Save";
    }

    void firstStartTakesTheDeviceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, country);
        QFETCH(QString, langCode);
        QFETCH(QString, save);
        // Construction alone must resolve the language, store it and set the translator; the
        // checks follow with no wait in between.
        VLThemeController controller(nullptr, device(false, language, country));
        QCOMPARE(stored(QStringLiteral("langCode")).toString(), langCode);
        QCOMPARE(controller.language(), langCode);
        QCOMPARE(VLTranslator::get(QStringLiteral("Save")), save);
    }

    void firstStartOnADarkDevice()
    {
        VLThemeController controller(nullptr, device(true));
        QCOMPARE(stored(QStringLiteral("darkMode")).toBool(), true);
        // With nothing stored, the look comes from the device and is marked so. toggleThemeMode()
        // later turns this flag to false.
        QCOMPARE(stored(QStringLiteral("isDevice")).toBool(), true);
        QVERIFY(controller.isDark());
        QVERIFY(VLThemeController::applicationThemeIsDark());
        // Text in the palette colour black is white on the dark surface, also in standard controls.
        QCOMPARE(controller.black(), QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(controller.backgroud(), QColor(0x33, 0x33, 0x33));
        QCOMPARE(applicationWindowColour(), QColor(0x33, 0x33, 0x33));
        QCOMPARE(QApplication::palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xFF));
        // Fusion draws from the palette, whereas native platform styles may ignore parts of it.
        // The name is lowered so that its spelling does not matter.
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    }

    void storedChoiceWinsOverTheDevice()
    {
        // These writes must come before the controller is built, since it takes its starting state
        // from the store in the constructor.
        VLSettingsStore::instance().write(QStringLiteral("darkMode"), false);
        VLSettingsStore::instance().write(QStringLiteral("isDevice"), false);
        VLSettingsStore::instance().write(QStringLiteral("langCode"), QStringLiteral("de_DE"));
        // The device disagrees with both stored choices, dark against light and en against de_DE,
        // so a controller that asked the device would fail here.
        VLThemeController controller(nullptr, device(true, QStringLiteral("en"), QStringLiteral("US")));
        QVERIFY(!controller.isDark());
        QCOMPARE(stored(QStringLiteral("isDevice")).toBool(), false);
        QCOMPARE(controller.language(), QStringLiteral("de_DE"));
        QCOMPARE(VLTranslator::get(QStringLiteral("Save")), QStringLiteral("_DE_Save"));
    }

    void unreadableFlagFallsBackToTheDevice()
    {
        VLSettingsStore::instance().write(QStringLiteral("darkMode"), QStringLiteral("banana"));
        // No table exists for this code, so it must not survive: the device's de with AT resolves
        // to de_DE, which then replaces xx_YY in the store.
        VLSettingsStore::instance().write(QStringLiteral("langCode"), QStringLiteral("xx_YY"));
        VLThemeController controller(nullptr, device(true, QStringLiteral("de"), QStringLiteral("AT")));
        QVERIFY(controller.isDark());
        QCOMPARE(stored(QStringLiteral("darkMode")).toBool(), true);
        QCOMPARE(controller.language(), QStringLiteral("de_DE"));
        QCOMPARE(stored(QStringLiteral("langCode")).toString(), QStringLiteral("de_DE"));
    }

    void togglingTwiceRestoresTheLook()
    {
        VLThemeController controller(nullptr, device(false));
        QVERIFY(!controller.isDark());
        const QColor lightSurface = controller.backgroud();
        // Created after the controller, so the spy counts the toggles and nothing emitted during
        // construction.
        QSignalSpy spy(&controller, &VLThemeController::isDarkChanged);

        // Both flags are compared below without a retry, so they have to be in the store by the
        // time this task ends.
        vlWaitFor(controller.toggleThemeMode());
        QVERIFY(controller.isDark());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(controller.backgroud(), QColor(0x33, 0x33, 0x33));
        // Standard controls follow at once, not at the next navigation.
        QCOMPARE(applicationWindowColour(), QColor(0x33, 0x33, 0x33));
        QCOMPARE(stored(QStringLiteral("darkMode")).toBool(), true);
        QCOMPARE(stored(QStringLiteral("isDevice")).toBool(), false);

        vlWaitFor(controller.toggleThemeMode());
        QVERIFY(!controller.isDark());
        QCOMPARE(spy.count(), 2);
        QCOMPARE(controller.backgroud(), lightSurface);
        QCOMPARE(applicationWindowColour(), QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(stored(QStringLiteral("darkMode")).toBool(), false);
        // The second toggle brings back the light look but not the device flag: it remains a
        // choice of the user. That is why the dark device below has no say.
        QCOMPARE(stored(QStringLiteral("isDevice")).toBool(), false);

        // After a restart the stored choice holds, even on a dark device.
        restart();
        VLThemeController next(nullptr, device(true));
        QVERIFY(!next.isDark());
    }

    void chosenLanguageShowsAtOnceAndAfterARestart()
    {
        VLThemeController controller(nullptr, device(false));
        QSignalSpy spy(&controller, &VLThemeController::languageChanged);
        vlWaitFor(controller.setLocale(QStringLiteral("de_DE")));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(controller.language(), QStringLiteral("de_DE"));
        QCOMPARE(VLTranslator::get(QStringLiteral("Save")), QStringLiteral("_DE_Save"));
        // Retried while the event loop runs, which allows the stored code to arrive after the
        // setLocale() task has ended.
        QTRY_COMPARE(stored(QStringLiteral("langCode")).toString(), QStringLiteral("de_DE"));

        restart();
        // Plain "Save" proves that restart() cleared the locale, so the German text further down
        // can only come from the stored code.
        QCOMPARE(VLTranslator::get(QStringLiteral("Save")), QStringLiteral("Save"));
        VLThemeController next(nullptr, device(false));
        QCOMPARE(next.language(), QStringLiteral("de_DE"));
        QCOMPARE(VLTranslator::get(QStringLiteral("Save")), QStringLiteral("_DE_Save"));
    }

    void paletteFollowsTheLook()
    {
        VLThemeController controller(nullptr, device(false));
        QCOMPARE(controller.black(), QColor(0, 0, 0));
        QCOMPARE(controller.backgroud(), QColor(0xFF, 0xFF, 0xFF));
        // Taken in the light look to be compared after the toggle, which shows that these colours
        // stay put while black and backgroud swap.
        const QColor yellowLight = controller.yellow();
        const QColor greenLight = controller.lightGreen();
        vlWaitFor(controller.toggleThemeMode());
        QCOMPARE(controller.black(), QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(controller.backgroud(), QColor(0x33, 0x33, 0x33));
        // Only black and backgroud differ between the looks.
        QCOMPARE(controller.yellow(), yellowLight);
        QCOMPARE(controller.yellow(), QColor(0xEF, 0xCB, 0x17));
        QCOMPARE(controller.lightGreen(), greenLight);
        QCOMPARE(controller.red(), QColor(0xFF, 0x65, 0x65));
        QCOMPARE(controller.blue(), QColor(0x00, 0x92, 0xB1));
        QCOMPARE(controller.grey(), QColor(0xCE, 0xD4, 0xDA));
        QCOMPARE(controller.midGrey(), QColor(0x6C, 0x75, 0x7D));
        QCOMPARE(controller.lightGrey(), QColor(0xE8, 0xEB, 0xF1));
        QCOMPARE(controller.darkGreen(), QColor(0x11, 0x35, 0x1A));
    }

    void versionAndUpdateCheck()
    {
        // Without an update service: the build's version from the start.
        {
            // The inner block ends this controller before the second one is built. With no service
            // to ask, checkForUpdates() still completes and answers true.
            VLThemeController controller(nullptr, device(false));
            QCOMPARE(controller.localVersion(), 0.1);
            QCOMPARE(vlWaitFor(controller.checkForUpdates()), true);
        }
        auto update = std::make_shared<ScriptedUpdate>();
        VLThemeController controller(update, device(false));
        // 0.2 comes from the scripted service and not from the build's 0.1, so a service, when
        // given, takes precedence. It is expected straight after construction.
        QCOMPARE(controller.localVersion(), 0.2);
        QCOMPARE(vlWaitFor(controller.checkForUpdates()), true);
        // Exactly one, from the call above: building the controller did not start a check by
        // itself.
        QCOMPARE(update->checks, 1);
        // A failing check reaches the button that started it.
        update->fail = true;
        // Stays empty if nothing is thrown, so the comparison at the end also fails when the error
        // is swallowed on its way.
        QString failure;
        try {
            vlWaitFor(controller.checkForUpdates());
        } catch (const std::runtime_error &e) {
            failure = QString::fromUtf8(e.what());
        }
        QCOMPARE(failure, QStringLiteral("manifest answered 404"));
    }

    void needsTheCacheRegisteredFirst()
    {
        // Undoes the registration made by restart(), leaving the constructor without the
        // VLCachedDB it asks for.
        VLRegistry::instance().reset();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, VLThemeController(nullptr, device(false)));
    }

    void bindingKeepsOneControllerAndItsLook()
    {
        // Emptied so that dependencies() has to register what the controller needs, the cache
        // included.
        VLRegistry::instance().reset();
        // No scripted device can be passed through the binding. Storing both choices first keeps
        // the starting look and language independent of the machine.
        VLSettingsStore::instance().write(QStringLiteral("darkMode"), false);
        VLSettingsStore::instance().write(QStringLiteral("langCode"), QStringLiteral("en_US"));
        VLHomeBinding::dependencies();
        // The registry keeps ownership. The bare pointer serves to compare identity after the
        // later calls to dependencies().
        VLThemeController *first = VLRegistry::instance().find<VLThemeController>();
        QVERIFY(!first->isDark());

        // The dark flag toggled on the page changes the palette at once ...
        vlWaitFor(first->toggleThemeMode());
        vlWaitFor(first->setLocale(QStringLiteral("de_DE")));
        QCOMPARE(first->backgroud(), QColor(0x33, 0x33, 0x33));
        // ... and navigating ten times keeps the same controller, its look and its language.
        for (int i = 0; i < 10; ++i)
            VLHomeBinding::dependencies();
        // Comparing addresses shows that no second controller took over, which equal colours alone
        // would not prove.
        QCOMPARE(VLRegistry::instance().find<VLThemeController>(), first);
        QVERIFY(first->isDark());
        QCOMPARE(applicationWindowColour(), QColor(0x33, 0x33, 0x33));
        QCOMPARE(VLTranslator::get(QStringLiteral("Save")), QStringLiteral("_DE_Save"));
    }

    // The fonts and icons read ahead are read in steps, in order, one per turn: a click or paint
    // queued meanwhile runs between two of them, and none runs once their owner is gone.
    void stepsRunApartAndEndWithTheirOwner()
    {
        auto owner = std::make_unique<QObject>();
        QObject watcher;
        QStringList seen;
        // Four steps are asked for but three run, because step 2 destroys the owner. The list ends
        // with six entries: 0, 1, the queued call, 2, and the two later steps.
        vlStepsApart(owner.get(), 4, [&](int step) {
            seen << QString::number(step);
            if (step == 1)
                QMetaObject::invokeMethod(qApp, [&] { seen << QStringLiteral("queued"); }, Qt::QueuedConnection);
            // The owner dies inside its own callback, so vlStepsApart must not rely on it once the
            // callback returns.
            if (step == 2) {
                owner.reset();
                // Its second step comes after the time the owner's last step would have had.
                vlStepsApart(&watcher, 2, [&](int later) { seen << QStringLiteral("later %1").arg(later); });
            }
        });
        // The steps arrive through the event loop, so the list fills up while this waits. The
        // order is compared only once all six are there.
        QTRY_COMPARE(seen.size(), 6);
        QCOMPARE(seen, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("queued"), QStringLiteral("2"),
                                    QStringLiteral("later 0"), QStringLiteral("later 1")}));
    }
};

// Needs a QApplication to exist already, since the tests use its palette, style and event loop.
// The result is Qt Test's count of failures, 0 when all pass.
int runThemeTests(int argc, char **argv)
{
    TestTheme test;
    return QTest::qExec(&test, argc, argv);
}

#include "theme_test.moc"
