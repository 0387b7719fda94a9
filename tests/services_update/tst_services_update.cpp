/*
 * Runs the desktop update check against a scripted backend: most tests publish a version.json, let
 * the repository check it for a chosen platform and look at which dialogs came up. The real update
 * dialog is replaced by ScriptedDialogs, which keeps what it is handed, while plain messages land
 * in the recorder installed before each test; the sum of both tells whether anything was shown.
 * Backend, recorder and platform override are shared by the whole process, so each test starts
 * from a reset. The last test leaves the backend aside and puts a shell script on PATH in place of
 * the platform's signature tool.
 */
#include "models/vl_model_error.h"
#include "platform/vl_build_settings.h"
#include "repositories/api/update_desktop/vl_code_signature_check.h"
#include "repositories/api/update_desktop/vl_update_desktop_error.h"
#include "repositories/api/update_desktop/vl_update_desktop_repository.h"
#include "support/vl_recording_user_messages.h"
#include "support/vl_temp_dir.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"

#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <memory>

#include <signal.h>

using nlohmann::ordered_json;
using Platform = VLPlatformIdentify::Platform;

namespace {

// The update dialog, scripted; the plain messages go to the recorder of VLUserMessages.
struct ScriptedDialogs : VLUpdateDesktopDialogInterface {
    // One entry per call, in call order, so tests can check both how often the dialog came up and
    // what it was given.
    QList<VLUpdateDesktopModel> updateDialogs;
    // Three answers are possible: true, false, and an empty optional for a dialog that was closed.
    std::optional<bool> updateResult = true;

    QCoro::Task<std::optional<bool>> showUpdateDialog(VLUpdateDesktopModel manifest) override
    {
        // Nothing is awaited here, so the manifest is recorded and the answer ready without a turn
        // of the event loop.
        updateDialogs << manifest;
        co_return std::optional<bool>(updateResult);
    }
};

// Builds a manifest the reader accepts. The versions are doubles, so 1.0 is dumped as "1.0" and
// not as the integer 1, which brokenManifests() expects to be refused.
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

// Takes raw bytes so that text which is no valid manifest can be published too.
void publish(const QByteArray &body)
{
    VLTestBackend::instance().putReleaseFile(QStringLiteral("version.json"), body);
}

void publish(const ordered_json &m)
{
    publish(QByteArray::fromStdString(m.dump()));
}

// Counts since the last backend reset: both rows of otherPlatformsShowNothing() expect 1, which
// holds because init() resets between rows.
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

    VLRecordingUserMessages *m_messages = nullptr;

    // Every dialog shown: update dialogs and messages.
    int dialogsShown(const ScriptedDialogs &dialogs) const
    {
        return int(dialogs.updateDialogs.size() + m_messages->entries().size());
    }

private slots:
    void initTestCase()
    {
        // Moves the standard paths to test locations, away from the user's own files, so it has to
        // come before anything asks for a path.
        QStandardPaths::setTestModeEnabled(true);
        VLTestBackend &backend = VLTestBackend::instance();
        QVERIFY2(backend.ensureStarted(), qPrintable(backend.errorString()));
        backend.install();
    }

    void init()
    {
        // Qt Test calls init() before each data row, not once per function, so no row sees the
        // manifest, faults or messages of another.
        VLTestBackend::instance().reset();
        m_messages = &VLRecordingUserMessages::install();
    }

    // Runs after a failed test as well, so an override cannot leak into the next one.
    void cleanup() { VLPlatformIdentify::setOverride(std::nullopt); }

    void localVersion()
    {
        VLUpdateDesktopReposity repository(std::make_shared<ScriptedDialogs>());
        // The other tests build their manifests around this 0.1: an equal version means up to
        // date, any other one is offered.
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
        // In each row the other platform's version asks for the opposite outcome. Here Windows has
        // 0.1 and macOS 0.2, so a check that read the macOS number would offer an update and fail
        // the row.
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

        // Exactly one dialog in either case, so an offer together with a message fails here; the
        // branches below tell which of the two it was.
        QCOMPARE(dialogsShown(*dialogs), 1);
        if (offered) {
            QCOMPARE(dialogs->updateDialogs.size(), 1);
            const VLUpdateDesktopModel &shown = dialogs->updateDialogs[0];
            QCOMPARE(shown.windows_version, windowsVersion);
            QCOMPARE(shown.macos_version, macosVersion);
            // The outer parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            QCOMPARE(shown.changes, (QStringList{"Faster lists", "New icons"}));
            QCOMPARE(shown.windows_path, QStringLiteral("https://downloads.velmora.test/Velmora-setup.exe"));
            QCOMPARE(shown.macos_path, QStringLiteral("https://downloads.velmora.test/Velmora.dmg"));
        } else {
            QCOMPARE(m_messages->messages(),
                     (QList<QPair<QString, QString>>{{"Updated App", "your app is on the latest version"}}));
        }
    }

    // The platform comes from VLPlatformIdentify unless one is given.
    void platformFromPlatformIdentify()
    {
        publish(manifest(0.2, 0.1));
        auto dialogs = std::make_shared<ScriptedDialogs>();
        VLUpdateDesktopReposity repository(dialogs);
        // Set after the repository was built and changed once more below, so the platform has to
        // be asked at each check. Windows at 0.2 gives the update dialog, macOS at 0.1 the
        // message.
        VLPlatformIdentify::setOverride(Platform::Windows);
        QVERIFY(vlWaitFor(repository.checkForUpdate()));
        VLPlatformIdentify::setOverride(Platform::MacOS);
        QVERIFY(vlWaitFor(repository.checkForUpdate()));
        QCOMPARE(dialogs->updateDialogs.size(), 1);
        QCOMPARE(m_messages->messages().size(), 1);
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
        // No manifest is published here: the two methods get their model directly, and 0.3 differs
        // from the local 0.1, so the dialog is asked.
        const VLUpdateDesktopModel published = VLUpdateDesktopModel::fromJson(manifest(0.3, 0.3));
        QCOMPARE(vlWaitFor(repository.updateWindows(published)), result);
        QCOMPARE(vlWaitFor(repository.updateMacOs(published)), result);
        const VLUpdateDesktopModel current = VLUpdateDesktopModel::fromJson(manifest(0.1, 0.1));
        // With 0.1 there is nothing to offer, and the result is true whatever the row's dialog
        // answer is, even for false or the empty optional.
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
        // Both versions differ from 0.1, so a platform wrongly treated as Windows or macOS would
        // show the update dialog.
        publish(manifest(0.2, 0.2));
        auto dialogs = std::make_shared<ScriptedDialogs>();
        VLUpdateDesktopReposity repository(dialogs, [platform] { return Platform(platform); });
        QVERIFY(vlWaitFor(repository.checkForUpdate()));
        QCOMPARE(dialogsShown(*dialogs), 0);
        // Proves that the silence follows a fetch and not an early return.
        QCOMPARE(manifestRequests(), 1);
    }

    // A manifest that cannot be fetched or read fails the check without any dialog.
    void brokenManifests_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("drop");
        // Status 0 without a drop publishes nothing in the test below, so the empty body goes
        // unused.
        QTest::newRow("404, nothing published") << QByteArray() << 0 << false;
        // The body itself is good here and in the next row, so just the injected fault can make
        // the check fail.
        QTest::newRow("500") << QByteArray(manifest(0.2, 0.2).dump().c_str()) << 500 << false;
        QTest::newRow("dropped connection") << QByteArray(manifest(0.2, 0.2).dump().c_str()) << 0 << true;
        QTest::newRow("not JSON") << QByteArray("<html>moved</html>") << 200 << false;
        QTest::newRow("a JSON array") << QByteArray("[0.2]") << 200 << false;
        ordered_json noLinux = manifest(0.2, 0.2);
        // The check runs as Windows, yet the missing Linux path fails it: the manifest is read
        // whole, whatever the platform.
        noLinux.erase("linux_path");
        QTest::newRow("no linux_path") << QByteArray(noLinux.dump().c_str()) << 200 << false;
        // Written as text because manifest() cannot produce it: windows_version is the integer 1,
        // while macos_version beside it has its fraction.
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
            // A drop goes before the status: the dropped row carries status 0, which is no answer
            // to give.
            if (drop)
                fault.drop = true;
            else
                fault.status = status;
            VLTestBackend::instance().injectFault(QStringLiteral("release"), 8, fault);
        }
        auto dialogs = std::make_shared<ScriptedDialogs>();
        VLUpdateDesktopReposity repository(dialogs, [] { return Platform::Windows; });
        // An exception thrown inside the coroutine comes out of vlWaitFor(). It must derive from
        // std::runtime_error; nlohmann's own exceptions derive from std::exception alone, so a
        // parse error has to be converted before it gets here.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, vlWaitFor(repository.checkForUpdate()));
        QCOMPARE(dialogsShown(*dialogs), 0);
    }

    // The platform's signature tool decides, through its exit code and the signer it names. One
    // that hangs is stopped: the check fails closed and the tool is gone. Every wait on a tool is
    // awaited, so the event loop goes on meanwhile.
    void signatureToolDecides_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("genuine");
        const int windows = int(Platform::Windows);
        const int macos = int(Platform::MacOS);
        QTest::newRow("Windows: the publisher") << windows << "powershell.exe"
                                                << QByteArray("echo 'CN=Velmora Software Ltd, O=Velmora Software Ltd'")
                                                << true;
        QTest::newRow("Windows: another signer") << windows << "powershell.exe" << QByteArray("echo 'CN=Someone'")
                                                 << false;
        // exec lets sleep take over the shell's process, so the pid noted by the script is that of
        // the hanging program. Without it, stopping the shell could leave sleep running.
        QTest::newRow("Windows: tool hangs") << windows << "powershell.exe" << QByteArray("exec sleep 120") << false;
        // codesign reports its details on stderr, hence the redirection; the Windows rows name the
        // signer on stdout.
        QTest::newRow("macOS: the publisher") << macos << "codesign"
                                              << QByteArray("echo 'Authority=Velmora Software Ltd' >&2") << true;
        // The right signer with exit code 1: the name alone must not be enough.
        QTest::newRow("macOS: does not verify") << macos << "codesign"
                                                << QByteArray("echo 'Authority=Velmora Software Ltd' >&2; exit 1")
                                                << false;
        QTest::newRow("macOS: tool hangs") << macos << "codesign" << QByteArray("exec sleep 120") << false;
    }
    void signatureToolDecides()
    {
        QFETCH(int, platform);
        QFETCH(QString, tool);
        QFETCH(QByteArray, body);
        QFETCH(bool, genuine);
        VLTempDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("tool.pid"));
        // The file carries the tool's name so that a search through PATH finds it. $$ is the pid
        // of the shell running it, written before the row's own commands.
        const QString script = dir.writeFile(tool, "#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\n" + body + "\n");
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray searchPath = qgetenv("PATH");
        const VLBuildSettings saved = VLBuildSettings::current();
        // The check macros return from the function on failure, so the guard puts PATH and the
        // settings back on that way out too.
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", searchPath);
            VLBuildSettings::setCurrent(saved);
        });
        // The directory goes in front so that the script wins over an installed tool; the old PATH
        // stays behind it because the script still needs sleep.
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + searchPath);
        VLBuildSettings settings = saved;
        settings.publisherIdentity = QStringLiteral("Velmora Software Ltd");
        VLBuildSettings::setCurrent(settings);
        VLPlatformIdentify::setOverride(Platform(platform));

        int turns = 0;
        QTimer ticker;
        ticker.setInterval(10);
        connect(&ticker, &QTimer::timeout, this, [&turns] { ++turns; });
        ticker.start();
        // 1.5 seconds is far below the 120 of the sleep, and leaves room for about 150 ticks of 10
        // ms; the test asks for just one, so a slow machine passes.
        VLCodeSignatureCheck check(std::chrono::milliseconds(1500));
        // No setup.exe is written: the script ignores its arguments, so the verdict rests on its
        // output and exit code.
        QCOMPARE(vlWaitFor(check.isGenuine(dir.filePath(QStringLiteral("setup.exe")))), genuine);
        if (body.startsWith("exec sleep"))
            QVERIFY(turns > 0); // the loop went on while the check waited for the hanging tool

        // The (last) tool has ended and was collected.
        QFile written(pidFile);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const pid_t pid = pid_t(written.readAll().trimmed().toLongLong());
        // Needed before kill(): pid 0, which unreadable text would give, addresses the test's own
        // process group, and the call would succeed.
        QVERIFY(pid > 0);
        // Signal 0 delivers nothing and just asks whether the process exists. An ended process
        // that nobody has waited for still exists, so -1 shows that it was collected too.
        QCOMPARE(::kill(pid, 0), -1);
        // Tells "no such process" from a refusal, which would mean that a process with this pid is
        // still there.
        QCOMPARE(errno, ESRCH);
    }
};

QTEST_MAIN(TestServicesUpdate)
#include "tst_services_update.moc"
