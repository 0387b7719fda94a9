#include "models/vl_model_error.h"
#include "platform/vl_build_settings.h"
#include "repositories/api/update_desktop/vl_update_desktop_error.h"
#include "repositories/api/update_desktop/vl_update_desktop_repository.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QStandardPaths>
#include <QtTest>

#include <memory>

using nlohmann::ordered_json;
using Platform = VLPlatformIdentify::Platform;

namespace {

struct ScriptedDialogs : VLUpdateDesktopDialogInterface {
    QList<QPair<QString, QString>> okDialogs;
    QList<VLUpdateDesktopModel> updateDialogs;
    std::optional<bool> updateResult = true;

    QCoro::Task<> showOkDialog(QString title, QString message) override
    {
        okDialogs << qMakePair(title, message);
        co_return;
    }
    QCoro::Task<std::optional<bool>> showUpdateDialog(VLUpdateDesktopModel manifest) override
    {
        updateDialogs << manifest;
        co_return std::optional<bool>(updateResult);
    }
    int total() const { return int(okDialogs.size() + updateDialogs.size()); }
};

ordered_json manifest(double windowsVersion, double macosVersion)
{
    ordered_json m = ordered_json::object();
    m["name"] = "Velmora";
    m["changes"] = ordered_json::array({"Faster lists", "New icons"});
    m["windows_version"] = windowsVersion;
    m["windows_path"] = "https://downloads.velmora.test/Velmora-setup.exe";
    m["macos_version"] = macosVersion;
    m["macos_path"] = "https://downloads.velmora.test/Velmora.dmg";
    m["linux_path"] = "https://downloads.velmora.test/velmora.AppImage";
    return m;
}

void publish(const QByteArray &body)
{
    VLTestBackend::instance().putReleaseFile(QStringLiteral("version.json"), body);
}

void publish(const ordered_json &m)
{
    publish(QByteArray::fromStdString(m.dump()));
}

int manifestRequests()
{
    int count = 0;
    for (const ordered_json &request : VLTestBackend::instance().otherRequests())
        if (request["service"] == "release" && request["path"] == "/release/version.json")
            ++count;
    return count;
}

} // namespace

class TestServicesUpdate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        VLTestBackend &backend = VLTestBackend::instance();
        QVERIFY2(backend.ensureStarted(), qPrintable(backend.errorString()));
        backend.install();
    }

    void init() { VLTestBackend::instance().reset(); }

    void cleanup() { VLPlatformIdentify::setOverride(std::nullopt); }

    void localVersion()
    {
        VLUpdateDesktopReposity repository(std::make_shared<ScriptedDialogs>());
        QCOMPARE(vlWaitFor(repository.checkLocalVersion()), 0.1);
    }

    // Only exact equality with the local version 0.1 counts as up to date; a lower version is
    // offered like a higher one. Each platform looks at its own version only.
    void versionDecidesTheDialog_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<double>("windowsVersion");
        QTest::addColumn<double>("macosVersion");
        QTest::addColumn<bool>("offered");
        const int windows = int(Platform::Windows);
        const int macos = int(Platform::MacOS);
        QTest::newRow("Windows 0.1") << windows << 0.1 << 0.2 << false;
        QTest::newRow("Windows 0.2") << windows << 0.2 << 0.1 << true;
        QTest::newRow("Windows 0.05") << windows << 0.05 << 0.1 << true;
        QTest::newRow("macOS 0.1") << macos << 0.2 << 0.1 << false;
        QTest::newRow("macOS 0.2") << macos << 0.1 << 0.2 << true;
        QTest::newRow("macOS 0.05") << macos << 0.1 << 0.05 << true;
    }
    void versionDecidesTheDialog()
    {
        QFETCH(int, platform);
        QFETCH(double, windowsVersion);
        QFETCH(double, macosVersion);
        QFETCH(bool, offered);
        publish(manifest(windowsVersion, macosVersion));
        auto dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->updateResult = false; // the dialog's answer is not passed on
        VLUpdateDesktopReposity repository(dialogs, [platform] { return Platform(platform); });

        QVERIFY(vlWaitFor(repository.checkForUpdate()));

        QCOMPARE(dialogs->total(), 1);
        if (offered) {
            QCOMPARE(dialogs->updateDialogs.size(), 1);
            const VLUpdateDesktopModel &shown = dialogs->updateDialogs[0];
            QCOMPARE(shown.windows_version, windowsVersion);
            QCOMPARE(shown.macos_version, macosVersion);
            QCOMPARE(shown.changes, (QStringList{"Faster lists", "New icons"}));
            QCOMPARE(shown.windows_path, QStringLiteral("https://downloads.velmora.test/Velmora-setup.exe"));
            QCOMPARE(shown.macos_path, QStringLiteral("https://downloads.velmora.test/Velmora.dmg"));
        } else {
            QCOMPARE(dialogs->okDialogs,
                     (QList<QPair<QString, QString>>{{"Updated App", "your app is on the latest version"}}));
        }
    }

    // The platform comes from VLPlatformIdentify unless one is given.
    void platformFromPlatformIdentify()
    {
        publish(manifest(0.2, 0.1));
        auto dialogs = std::make_shared<ScriptedDialogs>();
        VLUpdateDesktopReposity repository(dialogs);
        VLPlatformIdentify::setOverride(Platform::Windows);
        QVERIFY(vlWaitFor(repository.checkForUpdate()));
        VLPlatformIdentify::setOverride(Platform::MacOS);
        QVERIFY(vlWaitFor(repository.checkForUpdate()));
        QCOMPARE(dialogs->updateDialogs.size(), 1);
        QCOMPARE(dialogs->okDialogs.size(), 1);
    }

    // updateWindows and updateMacOs give the dialog's own result.
    void dialogResults_data()
    {
        QTest::addColumn<std::optional<bool>>("result");
        QTest::newRow("installer started") << std::optional<bool>(true);
        QTest::newRow("cancelled") << std::optional<bool>(false);
        QTest::newRow("closed") << std::optional<bool>();
    }
    void dialogResults()
    {
        QFETCH(std::optional<bool>, result);
        auto dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->updateResult = result;
        VLUpdateDesktopReposity repository(dialogs);
        const VLUpdateDesktopModel published = VLUpdateDesktopModel::fromJson(manifest(0.3, 0.3));
        QCOMPARE(vlWaitFor(repository.updateWindows(published)), result);
        QCOMPARE(vlWaitFor(repository.updateMacOs(published)), result);
        const VLUpdateDesktopModel current = VLUpdateDesktopModel::fromJson(manifest(0.1, 0.1));
        QCOMPARE(vlWaitFor(repository.updateWindows(current)), std::optional<bool>(true));
    }

    // Elsewhere the manifest is fetched and nothing is shown.
    void otherPlatformsShowNothing_data()
    {
        QTest::addColumn<int>("platform");
        QTest::newRow("Linux") << int(Platform::Linux);
        QTest::newRow("Android") << int(Platform::Android);
    }
    void otherPlatformsShowNothing()
    {
        QFETCH(int, platform);
        publish(manifest(0.2, 0.2));
        auto dialogs = std::make_shared<ScriptedDialogs>();
        VLUpdateDesktopReposity repository(dialogs, [platform] { return Platform(platform); });
        QVERIFY(vlWaitFor(repository.checkForUpdate()));
        QCOMPARE(dialogs->total(), 0);
        QCOMPARE(manifestRequests(), 1);
    }

    // A manifest that cannot be fetched or read fails the check without any dialog.
    void brokenManifests_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        QTest::newRow("404, nothing published") << QByteArray() << 0 << false;
        QTest::newRow("500") << QByteArray(manifest(0.2, 0.2).dump().c_str()) << 500 << false;
        QTest::newRow("dropped connection") << QByteArray(manifest(0.2, 0.2).dump().c_str()) << 0 << true;
        QTest::newRow("not JSON") << QByteArray("<html>moved</html>") << 200 << false;
        QTest::newRow("a JSON array") << QByteArray("[0.2]") << 200 << false;
        ordered_json noLinux = manifest(0.2, 0.2);
        noLinux.erase("linux_path");
        QTest::newRow("no linux_path") << QByteArray(noLinux.dump().c_str()) << 200 << false;
        QTest::newRow("whole-number version")
            << QByteArray("{\"name\":\"Velmora\",\"changes\":[],\"windows_version\":1,\"windows_path\":\"a\","
                          "\"macos_version\":1.0,\"macos_path\":\"b\",\"linux_path\":\"c\"}")
            << 200 << false;
    }
    void brokenManifests()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(bool, drop);
        if (status == 200)
            publish(body);
        if (status >= 400 || drop) {
            publish(body);
            VLTestFault fault;
            if (drop)
                fault.drop = true;
            else
                fault.status = status;
            VLTestBackend::instance().injectFault(QStringLiteral("release"), 8, fault);
        }
        auto dialogs = std::make_shared<ScriptedDialogs>();
        VLUpdateDesktopReposity repository(dialogs, [] { return Platform::Windows; });
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, vlWaitFor(repository.checkForUpdate()));
        QCOMPARE(dialogs->total(), 0);
    }
};

QTEST_MAIN(TestServicesUpdate)
#include "tst_services_update.moc"
