/*
 * Drives the desktop update dialog from its list of changes through the download, the authenticity
 * check and the start of the installer, and tests the file name, progress and signature rules on
 * their own. Downloads come from a local test backend and land in a temporary folder. Before each
 * test a fresh app with a single /home page is built and a check that answers yes is set;
 * afterwards these process-wide settings are undone. The dialog's value tells the outcome: true
 * for a started installer, false for cancel or a failed install step, and an invalid QVariant when
 * it is closed. A failed download gives no value, because the dialog stays open.
 */
#include "navigation/vl_my_app.h"
#include "navigation/vl_navigator.h"
#include "platform/vl_build_settings.h"
#include "platform/vl_registry.h"
#include "repositories/api/update_desktop/vl_code_signature_check.h"
#include "theme/vl_platform_identify.h"
#include "support/vl_click.h"
#include "support/vl_screenshot.h"
#include "support/vl_test_backend.h"
#include "support/vl_wait.h"
#include "widgets/buttons/vl_simple_square_button.h"
#include "widgets/dialogs/vl_close_dialog_widget.h"
#include "widgets/dialogs/vl_dialog.h"
#include "widgets/dialogs/vl_ok_dialog_widget.h"
#include "widgets/text/vl_auto_size_text.h"
#include "widgets/update/vl_update_dialog_widget.h"
#include "widgets/update/vl_update_progress_ring.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using Platform = VLPlatformIdentify::Platform;

namespace {

// Answers the authenticity question as the test says, and remembers what it was asked.
class ScriptedCheck : public VLInstallerAuthenticityInterface {
public:
    explicit ScriptedCheck(bool answer) : m_answer(answer) {}
    QCoro::Task<bool> isGenuine(QString path) override
    {
        // Recorded before the answer, so the list's size tells how often the dialog asked,
        // whatever the answer was.
        asked << path;
        co_return m_answer;
    }
    QStringList asked;

private:
    bool m_answer;
};

// Takes its time to answer yes, like a signature tool.
class SlowCheck : public VLInstallerAuthenticityInterface {
public:
    QCoro::Task<bool> isGenuine(QString) override
    {
        // Suspends without blocking the event loop, which leaves the test 300 ms to close the
        // dialog while the check is still pending.
        co_await QCoro::sleepFor(std::chrono::milliseconds(300));
        answered = true;
        co_return true;
    }
    // Turns true only after the sleep. A test can wait for it to know that the late answer has
    // been given.
    bool answered = false;
};

// The two platforms get different versions and files, so a mix-up shows. The last parts of both
// paths are the names installWith serves from the backend, so they must be changed together.
VLUpdateDesktopModel manifest(const QString &windowsPath = QStringLiteral("https://downloads.example/velmora/Velmora-Setup-0.2.exe"))
{
    VLUpdateDesktopModel m;
    m.windows_version = 0.2;
    m.macos_version = 0.25;
    // The last entry holds an ampersand and tags on purpose, for the test that the changes are
    // shown as plain text.
    m.changes = {QStringLiteral("Faster customer search"), QStringLiteral("Payroll: overtime editor"),
                 QStringLiteral("Fixes & small <b>things</b>")};
    m.windows_path = windowsPath;
    m.macos_path = QStringLiteral("https://downloads.example/velmora/Velmora-0.25.dmg");
    return m;
}

VLSimpleSquareButton *mainButton(QWidget *dialog)
{
    // The same button serves both states, first "Update Now!" and later "Install Now!", so tests
    // look it up again by its object name and press it twice.
    return dialog->findChild<VLSimpleSquareButton *>(QStringLiteral("vlUpdateMain"));
}

// The message dialog shown over the update dialog (or alone after it closed), if any.
VLOkDialogWidget *message()
{
    // The cast gives null both when nothing is open and when the top dialog is of another type, so
    // !message() also holds while only the update dialog is showing.
    return qobject_cast<VLOkDialogWidget *>(VLDialog::topContent());
}

} // namespace

class TestShellUpdate : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MyApp> m_app;
    // Takes the place of the user's documents folder, so a test can list exactly what a download
    // left behind.
    std::unique_ptr<QTemporaryDir> m_documents;
    // Shared with the dialog class, which gets it through a static setter. The test keeps its own
    // pointer to read what was asked.
    std::shared_ptr<ScriptedCheck> m_check;

    // The task goes into the caller's optional because it must outlive this call; the test later
    // moves it out to wait for the dialog's value. Returns null if the update dialog did not end
    // up on top.
    VLUpdateDesktopDialogWidget *openDialog(const VLUpdateDesktopModel &m, std::optional<QCoro::Task<QVariant>> &result)
    {
        result.emplace(VLDialog::showDialog(new VLUpdateDesktopDialogWidget(m)));
        return qobject_cast<VLUpdateDesktopDialogWidget *>(VLDialog::topContent());
    }

    QStringList documents() const
    {
        // Hidden files are listed too, so a leftover temporary file with a leading dot would not
        // go unnoticed.
        return QDir(m_documents->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // A failure in initTestCase makes Qt Test skip all the tests, so none of them runs without
        // its backend.
        QVERIFY2(VLTestBackend::instance().ensureStarted(), qPrintable(VLTestBackend::instance().errorString()));
        VLTestBackend::instance().install();
    }

    void init()
    {
        VLTestBackend::instance().reset();
        VLRegistry::instance().reset();
        // Makes the dialog choose the Windows path and version on whatever system the tests run;
        // tests for other platforms override it again.
        VLPlatformIdentify::setOverride(Platform::Windows);
        m_documents = std::make_unique<QTemporaryDir>();
        VLUpdateDesktopDialogWidget::setDocumentsDirectory(m_documents->path());
        m_check = std::make_shared<ScriptedCheck>(true);
        VLUpdateDesktopDialogWidget::setAuthenticityCheck(m_check);
        m_app = std::make_unique<MyApp>();
        // Replaces the routes before start(), so the app opens an empty page with no binding and
        // no transition, and only the dialogs can change the stack.
        VLNavigator::instance().setRoutes({VLRouteEntry{QStringLiteral("/home"), QStringLiteral("Home"),
                                                        [] { return new QWidget; }, nullptr, VLRouteTransition::None}});
        m_app->resize(900, 700);
        m_app->show();
        m_app->start(QStringLiteral("/home"));
    }

    void cleanup()
    {
        // The app goes first and its deferred deletions follow, so no dialog is left when the
        // check, the folder setting and the registry are taken away.
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VLDialog::resetArmedAnswers();
        VLUpdateDesktopDialogWidget::setAuthenticityCheck(nullptr);
        VLUpdateDesktopDialogWidget::setDocumentsDirectory(QString());
        VLPlatformIdentify::setOverride(std::nullopt);
        VLRegistry::instance().reset();
        // Deletes the folder from disk, so it comes after everything that could still write into
        // it.
        m_documents.reset();
    }

    void installerFileNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name"); // empty: refused
        QTest::newRow("address") << "https://downloads.example/velmora/Velmora-Setup-0.2.exe" << "Velmora-Setup-0.2.exe";
        QTest::newRow("bare name") << "Velmora.dmg" << "Velmora.dmg";
        QTest::newRow("ends in slash") << "https://downloads.example/velmora/" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("dot") << "https://x/." << "";
        QTest::newRow("dot dot") << "https://x/.." << "";
        QTest::newRow("dots") << "https://x/...." << "";
        // The part after the last slash still holds backslashes, which Windows reads as
        // separators: joined to the folder it would climb out of it.
        QTest::newRow("backslash") << "https://x/..\\..\\evil.exe" << "";
        // On Windows a drive letter with a colon makes the name relative to that drive and not to
        // the documents folder.
        QTest::newRow("drive colon") << "https://x/C:evil.exe" << "";
        QTest::newRow("control character") << QStringLiteral("https://x/a\nb.exe") << "";
        // Only names made up of nothing but dots are refused. This one is an ordinary file name,
        // since its dots are followed by other characters.
        QTest::newRow("leading dots kept") << "https://x/..setup.exe" << "..setup.exe";
        QTest::newRow("spaces kept") << "https://x/Velmora Setup.exe" << "Velmora Setup.exe";
    }

    void installerFileNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        // A refusal is an empty optional and not an empty string, so the empty name column is
        // turned into a test for no value.
        const std::optional<QString> got = VLUpdateDesktopDialogWidget::installerFileName(path);
        if (name.isEmpty())
            QVERIFY2(!got, qPrintable(got.value_or(QString())));
        else
            QCOMPARE(got, std::optional<QString>(name));
    }

    void headingShowsThePlatformsVersion_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<double>("windows");
        QTest::addColumn<double>("macos");
        QTest::addColumn<QString>("heading");
        // Together the rows fix the number format: a whole version keeps one decimal, 2 becoming
        // "2.0", while 0.25 keeps both of its decimals.
        QTest::newRow("windows whole") << int(Platform::Windows) << 2.0 << 0.25 << "What's New in 2.0 version:";
        QTest::newRow("macos quarter") << int(Platform::MacOS) << 2.0 << 0.25 << "What's New in 0.25 version:";
        QTest::newRow("windows tenth") << int(Platform::Windows) << 0.1 << 1.0 << "What's New in 0.1 version:";
        QTest::newRow("macos whole") << int(Platform::MacOS) << 0.1 << 1.0 << "What's New in 1.0 version:";
        // Linux has no version of its own in the manifest, so the heading shows a dash and neither
        // of the two numbers.
        QTest::newRow("linux") << int(Platform::Linux) << 2.0 << 0.25 << "What's New in - version:";
    }

    void headingShowsThePlatformsVersion()
    {
        QFETCH(int, platform);
        QFETCH(double, windows);
        QFETCH(double, macos);
        QFETCH(QString, heading);
        VLPlatformIdentify::setOverride(Platform(platform));
        VLUpdateDesktopModel m = manifest();
        m.windows_version = windows;
        m.macos_version = macos;
        // Built after the override and the two versions are set. Both the accessor and the visible
        // label are compared, so they cannot drift apart.
        VLUpdateDesktopDialogWidget dialog(m);
        QCOMPARE(dialog.headingText(), heading);
        QCOMPARE(dialog.findChild<VLAutoSizeText *>("vlUpdateHeading")->text(), heading);
    }

    void startStateListsTheChangesUntranslated()
    {
        VLUpdateDesktopDialogWidget dialog(manifest());
        QCOMPARE(dialog.size(), QSize(275, 265));
        const QList<QLabel *> rows = dialog.findChildren<QLabel *>("vlUpdateChange");
        // One row for each entry of the manifest's changes.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[2]->text(), QStringLiteral("Fixes & small <b>things</b>"));
        // A QLabel left to detect the format would take the tags for rich text and show bold type;
        // plain text keeps them as written.
        QCOMPARE(rows[2]->textFormat(), Qt::PlainText);
        QCOMPARE(mainButton(&dialog)->label(), QStringLiteral("Update Now!"));
        QVERIFY(!dialog.isDownloading());
        // No path exists before a download has finished, and the other tests wait for it as the
        // sign of completion.
        QVERIFY(!dialog.downloadedFilePath());

        // An empty list still shows the title and both buttons.
        VLUpdateDesktopModel none = manifest();
        none.changes.clear();
        VLUpdateDesktopDialogWidget empty(none);
        QVERIFY(empty.findChildren<QLabel *>("vlUpdateChange").isEmpty());
        QVERIFY(mainButton(&empty));
        QVERIFY(empty.findChild<VLSimpleSquareButton *>("vlUpdateCancel"));
    }

    void progressRingShowsTheWholePercentage_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");   // empty: spinning, no number
        QTest::addColumn<double>("fraction"); // ignored while spinning
        QTest::newRow("half") << qint64(512) << qint64(1024) << "50%" << 0.5;
        // The number is rounded down: 996 of 1000 is 99.6 percent and shows "99%", so "100%"
        // cannot appear before the last byte. The ring itself keeps the exact 0.996.
        QTest::newRow("99.6 percent") << qint64(996) << qint64(1000) << "99%" << 0.996;
        QTest::newRow("done") << qint64(1000) << qint64(1000) << "100%" << 1.0;
        QTest::newRow("nothing yet") << qint64(0) << qint64(1000) << "0%" << 0.0;
        // 1500 of 1000 would be 150 percent; both the number and the ring are capped at the full
        // circle.
        QTest::newRow("more than announced") << qint64(1500) << qint64(1000) << "100%" << 1.0;
        // A total of 0 or -1 gives nothing to divide by, so the ring spins without a number.
        QTest::newRow("no total") << qint64(4096) << qint64(0) << "" << 0.0;
        QTest::newRow("unknown total") << qint64(4096) << qint64(-1) << "" << 0.0;
    }

    void progressRingShowsTheWholePercentage()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(QString, text);
        QFETCH(double, fraction);
        VLUpdateDesktopDialogWidget dialog(manifest());
        // Feeds the figures straight into the dialog, so no transfer and no backend is involved.
        dialog.reportProgress(received, total);
        auto *ring = dialog.findChild<VLUpdateProgressRing *>();
        QCOMPARE(ring->centreText(), text);
        if (text.isEmpty()) {
            QVERIFY(ring->isSpinning());
            QVERIFY(!dialog.progressKnown());
        } else {
            // The fraction is there to read only when the total is known, hence the separate
            // branch. The tolerance allows for floating-point division.
            QVERIFY(qAbs(*ring->fraction() - fraction) < 1e-9);
        }
    }

    void downloadsIntoTheDocumentsFolder()
    {
        // That is 307,200 equal bytes and then "end", 307,203 in all; the tail makes a file that
        // was cut short differ from what was served.
        const QByteArray installer = QByteArray(300 * 1024, 'v') + "end";
        VLTestBackend::instance().putReleaseFile("Velmora-Setup-0.2.exe", installer);
        std::optional<QCoro::Task<QVariant>> result;
        auto *dialog = openDialog(manifest(), result);
        QVERIFY(dialog);
        QVERIFY(vlClick(mainButton(dialog)));
        QTRY_VERIFY(dialog->downloadedFilePath().has_value());
        const QString target = QDir(m_documents->path()).filePath("Velmora-Setup-0.2.exe");
        QCOMPARE(*dialog->downloadedFilePath(), target);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), installer);
        // Counted in percent from 0 to 100, unlike the ring's fraction from 0 to 1.
        QCOMPARE(dialog->downloadProgress(), 100.0);
        QVERIFY(!dialog->isDownloading());
        QCOMPARE(mainButton(dialog)->label(), QStringLiteral("Install Now!"));
        // The whole listing is compared, which also proves that the transfer's temporary file is
        // gone.
        QCOMPARE(documents(), QStringList{"Velmora-Setup-0.2.exe"});
        // The GET went to the installers' base address followed by the file name.
        bool asked = false;
        for (const auto &request : VLTestBackend::instance().otherRequests())
            asked = asked || request.value("path", "") == "/release/Velmora-Setup-0.2.exe";
        QVERIFY(asked);
    }

    // The rows fail at two stages. The first two send a request and get an error from the server;
    // the last two have no usable file name, so they must fail before any request is made. The
    // user sees the same message in each case.
    void aFailedDownloadShowsItsMessageAndOffersItAgain_data()
    {
        QTest::addColumn<QString>("windowsPath");
        QTest::addColumn<int>("status"); // 0: the file exists and is served
        QTest::newRow("missing on the server") << "https://x/Velmora-Missing.exe" << 0;
        QTest::newRow("server error") << "https://x/Velmora-Setup-0.2.exe" << 500;
        QTest::newRow("path ends in slash") << "https://x/velmora/" << 0;
        QTest::newRow("only dots") << "https://x/.." << 0;
    }

    void aFailedDownloadShowsItsMessageAndOffersItAgain()
    {
        QFETCH(QString, windowsPath);
        QFETCH(int, status);
        VLTestBackend::instance().putReleaseFile("Velmora-Setup-0.2.exe", "bytes");
        // Empties the request log so that the count of zero further down speaks of this dialog
        // alone.
        VLTestBackend::instance().clearLogs();
        if (status)
            VLTestBackend::instance().injectFault("release", 1, VLTestFault{status, QByteArray("oops"), 0, false, "text/plain"});
        std::optional<QCoro::Task<QVariant>> result;
        auto *dialog = openDialog(manifest(windowsPath), result);
        QVERIFY(vlClick(mainButton(dialog)));
        QTRY_VERIFY(message() != nullptr);
        QCOMPARE(message()->title(), QStringLiteral("Download Error"));
        QCOMPARE(message()->message(), QStringLiteral("We were unable to download the update. Try again later."));
        QVERIFY(!dialog->isDownloading());
        QVERIFY(!dialog->downloadedFilePath());
        // Back to the first label, so pressing the button starts the download anew and not an
        // installation.
        QCOMPARE(mainButton(dialog)->label(), QStringLiteral("Update Now!"));
        // A failed transfer must leave neither the target nor a partial file.
        QCOMPARE(documents(), QStringList());
        if (windowsPath.endsWith('/') || windowsPath.endsWith(".."))
            QCOMPARE(VLTestBackend::instance().otherRequests().size(), size_t(0));
        // The message closes; the update dialog stays open.
        VLNavigator::instance().back();
        // With the message gone the update dialog is on top again, and its task is still
        // unfinished, so it has not closed with a value.
        QTRY_COMPARE(VLDialog::topContent(), static_cast<QWidget *>(dialog));
        QVERIFY(!result->isReady());
    }

    void cancelAndCloseGiveFalseAndNone()
    {
        std::optional<QCoro::Task<QVariant>> cancelled;
        auto *dialog = openDialog(manifest(), cancelled);
        QVERIFY(vlClick(dialog, "vlUpdateCancel"));
        const QVariant no = vlWaitFor(std::move(*cancelled), "the dialog's value");
        // Validity is tested on its own because an invalid QVariant also converts to false.
        // Without this, cancelling could not be told from closing.
        QVERIFY(no.isValid());
        QCOMPARE(no.toBool(), false);

        std::optional<QCoro::Task<QVariant>> closed;
        dialog = openDialog(manifest(), closed);
        // The close widget has no main button of its own name here, so the clickable part is found
        // by type inside it.
        QVERIFY(vlClick(dialog->findChild<VLCloseDialogWidget *>()->findChild<QAbstractButton *>()));
        QVERIFY(!vlWaitFor(std::move(*closed), "the dialog's value").isValid());
    }

    // Downloads, then presses "Install Now!" with the given check answer and platform.
    QVariant installWith(bool genuine, Platform platform, const QByteArray &installerBytes, bool executable)
    {
        // Qt Test does not run this slot as a test, because it takes arguments and returns a
        // value. The platform and the check have to be set before the dialog is opened and used.
        VLPlatformIdentify::setOverride(platform);
        m_check = std::make_shared<ScriptedCheck>(genuine);
        VLUpdateDesktopDialogWidget::setAuthenticityCheck(m_check);
        // Has to equal the last part of the manifest's path for that platform, or the backend will
        // not find the file.
        const QString name = platform == Platform::MacOS ? "Velmora-0.25.dmg" : "Velmora-Setup-0.2.exe";
        VLTestBackend::instance().putReleaseFile(name, installerBytes);
        std::optional<QCoro::Task<QVariant>> result;
        auto *dialog = openDialog(manifest(), result);
        // QVERIFY cannot be used in a function that returns a value. A text is returned instead,
        // which fails the caller's comparison with true or false and shows the reason.
        if (!vlClick(mainButton(dialog)))
            return QStringLiteral("\"Update Now!\" could not be pressed");
        if (!QTest::qWaitFor([&] { return dialog->downloadedFilePath().has_value(); }, 10000))
            return QStringLiteral("download did not finish");
        // The executable bit decides whether a Unix-like system can start the file. Leaving it off
        // is how a test makes the start fail.
        if (executable) {
            QFile::setPermissions(*dialog->downloadedFilePath(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        if (!vlClick(mainButton(dialog)))
            return QStringLiteral("\"Install Now!\" could not be pressed");
        // The task is moved out and waited for once; after this the optional holds only a
        // moved-from task.
        return vlWaitFor(std::move(*result), "the dialog's value");
    }

    void aGenuineInstallerStartsWithItsArguments()
    {
        const QString marker = QDir(m_documents->path()).filePath("started.txt");
        // The "installer" is a shell script that writes its arguments into a marker file, so the
        // test sees both that it ran and what it was given.
        const QByteArray script = "#!/bin/sh\necho \"$@\" > '" + marker.toUtf8() + "'\n";
        const QVariant result = installWith(true, Platform::Windows, script, true);
        QCOMPARE(result, QVariant(true));
        QCOMPARE(m_check->asked.size(), 1);
        // Gives an empty string while the marker is missing. The script runs as a process of its
        // own, so the text is polled for and not read just once.
        const auto written = [&marker] {
            QFile file(marker);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
        };
        QTRY_COMPARE(written(), QStringLiteral("-t -l 1000"));
        QVERIFY(!message());
    }

    void aFailedInstallStepClosesWithFalseAndUpdateError_data()
    {
        QTest::addColumn<bool>("genuine");
        QTest::addColumn<int>("platform");
        QTest::addColumn<bool>("executable");
        // The file could run here, so a missing marker shows that the refused check alone kept it
        // from starting.
        QTest::newRow("check fails") << false << int(Platform::Windows) << true;
        QTest::newRow("installer cannot start") << true << int(Platform::Windows) << false;
        // Mounting needs the hdiutil tool of macOS; where it is missing, this step fails after the
        // check has said yes.
        QTest::newRow("disk image cannot be mounted") << true << int(Platform::MacOS) << false;
    }

    void aFailedInstallStepClosesWithFalseAndUpdateError()
    {
        QFETCH(bool, genuine);
        QFETCH(int, platform);
        QFETCH(bool, executable);
        if (Platform(platform) == Platform::MacOS && !QStandardPaths::findExecutable("hdiutil").isEmpty())
            QSKIP("hdiutil exists here: the disk image would really be mounted");
        const QString marker = QDir(m_documents->path()).filePath("started.txt");
        const QByteArray script = "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n";
        const QVariant result = installWith(genuine, Platform(platform), script, executable);
        QCOMPARE(result, QVariant(false));
        // The dialog's value arrives first and the message after it, so the message has to be
        // waited for.
        QTRY_VERIFY(message() != nullptr);
        QCOMPARE(message()->title(), QStringLiteral("Update error"));
        QCOMPARE(message()->message(), QStringLiteral("Unable to update the app. Try again later."));
        // Proves that no installer runs: a moment in which a started one would touch the marker.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(marker));
    }

    void closingDuringADownloadStopsItAndLeavesNoFile()
    {
        VLTestBackend::instance().putReleaseFile("Velmora-Setup-0.2.exe", QByteArray(64 * 1024, 'x'));
        // The server holds its answer back; the dialog closes meanwhile.
        const int answerDelayMs = 500;
        // Both optional fields are left empty and only the delay is set, so the file would be
        // served normally, just 500 ms late.
        VLTestBackend::instance().injectFault("release", 1, VLTestFault{std::nullopt, std::nullopt, answerDelayMs, false, {}});
        std::optional<QCoro::Task<QVariant>> result;
        // Guarded, because the dialog is destroyed during the test and the pointer turning null is
        // the proof of it.
        QPointer<VLUpdateDesktopDialogWidget> dialog = openDialog(manifest(), result);
        QElapsedTimer sinceRequest;
        sinceRequest.start();
        QVERIFY(vlClick(mainButton(dialog)));
        QTRY_VERIFY(dialog->isDownloading());
        QVERIFY(mainButton(dialog)->isBusy());
        // The transfer writes into a temporary file beside the target, never the target itself.
        QVERIFY(!documents().contains("Velmora-Setup-0.2.exe"));

        QVERIFY(vlClick(dialog->findChild<VLCloseDialogWidget *>()->findChild<QAbstractButton *>()));
        QVERIFY(!vlWaitFor(std::move(*result), "the dialog's value").isValid());
        QTRY_VERIFY(dialog.isNull());
        // Proves that nothing arrives, no message and no file: waits until past the moment the
        // server would have answered.
        QTest::qWait(qMax(0, answerDelayMs + 200 - int(sinceRequest.elapsed())));
        QCOMPARE(documents(), QStringList());
        QVERIFY(!message());
        QCOMPARE(VLNavigator::instance().stackNames(), QStringList{"/home"});
    }

    void closingDuringTheCheckStartsNothing()
    {
        auto check = std::make_shared<SlowCheck>();
        VLUpdateDesktopDialogWidget::setAuthenticityCheck(check);
        const QString marker = QDir(m_documents->path()).filePath("started.txt");
        VLTestBackend::instance().putReleaseFile("Velmora-Setup-0.2.exe", "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
        // Puts a second page under the dialog. If the late answer closed something once more, this
        // page would be popped and the depth would fall from 2 to 1.
        auto below = VLNavigator::instance().toNamed(QStringLiteral("/home"), {{"page", "below"}});
        std::optional<QCoro::Task<QVariant>> result;
        auto *dialog = openDialog(manifest(), result);
        QVERIFY(vlClick(mainButton(dialog)));
        QTRY_VERIFY(dialog->downloadedFilePath().has_value());
        QFile::setPermissions(*dialog->downloadedFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(vlClick(mainButton(dialog)));
        // Comes right after the install button, so the dialog closes while the check is still in
        // its 300 ms sleep.
        QVERIFY(vlClick(dialog->findChild<VLCloseDialogWidget *>()->findChild<QAbstractButton *>()));
        QVERIFY(!vlWaitFor(std::move(*result), "the dialog's value").isValid());
        // The check finishes even though its dialog has gone. The test must reach this moment,
        // since only then could an installer be started by mistake.
        QTRY_VERIFY(check->answered);
        // Proves that no installer runs after the late answer: a moment in which a started one
        // would touch the marker.
        QTest::qWait(100);
        // The installer never ran, and the page below the dialog is still there.
        QVERIFY(!QFile::exists(marker));
        // The starting /home page and the one opened above it; the dialog itself no longer counts.
        QCOMPARE(VLNavigator::instance().depth(), 2);
        QVERIFY(!message());
    }

    void theRealCheckFailsClosed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("setup.exe");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Just the two letters a Windows program begins with, so there is a real file to ask about
        // but no signature in it.
        file.write("MZ");
        file.close();
        VLCodeSignatureCheck check;
        // Linux has no signature tool; Windows without a publisher never verifies.
        VLPlatformIdentify::setOverride(Platform::Linux);
        QVERIFY(!vlWaitFor(check.isGenuine(path)));
        VLBuildSettings settings = VLBuildSettings::current();
        // The build settings are shared by the whole process, so a copy is kept and put back at
        // the end.
        const VLBuildSettings saved = settings;
        settings.publisherIdentity.clear();
        VLBuildSettings::setCurrent(settings);
        VLPlatformIdentify::setOverride(Platform::Windows);
        QVERIFY(!vlWaitFor(check.isGenuine(path)));
        // With a publisher but no PowerShell on this machine the start fails: still false.
        settings.publisherIdentity = "Velmora Software Ltd";
        VLBuildSettings::setCurrent(settings);
        QVERIFY(!vlWaitFor(check.isGenuine(path)));
        VLBuildSettings::setCurrent(saved);
    }

    void signerNamesMustMatchThePublisher_data()
    {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("matches");
        QTest::newRow("win common name") << true << "CN=Velmora Software Ltd, O=Velmora Software Ltd, C=DE" << true;
        // The signer's name begins with the publisher's but goes on, so the names must match as a
        // whole and not by prefix.
        QTest::newRow("win other signer") << true << "CN=Velmora Software Ltd Evil, O=X" << false;
        QTest::newRow("win empty") << true << "" << false;
        // The publisher may stand in any one Authority line; the second line, naming another
        // authority, does not spoil the match.
        QTest::newRow("mac authority") << false
                                       << "Executable=/x\nAuthority=Velmora Software Ltd\nAuthority=Apple Root CA\n" << true;
        // The team identifier is accepted as well, without an Authority line.
        QTest::newRow("mac team") << false << "TeamIdentifier=Velmora Software Ltd\n" << true;
        QTest::newRow("mac other") << false << "Authority=Someone Else\nTeamIdentifier=ABCDE12345\n" << false;
        QTest::newRow("mac prefix only") << false << "Authority=Velmora Software Ltd (fake)\n" << false;
    }

    void signerNamesMustMatchThePublisher()
    {
        QFETCH(bool, windows);
        QFETCH(QString, details);
        QFETCH(bool, matches);
        const QString publisher = "Velmora Software Ltd";
        if (windows)
            QCOMPARE(VLCodeSignatureCheck::windowsSignerMatches(details, publisher), matches);
        else
            QCOMPARE(VLCodeSignatureCheck::macSignerMatches(details, publisher), matches);
        // Run for each row: an empty publisher matches no signer, not even in the row where the
        // details are empty too and the two strings would be equal.
        QVERIFY(!VLCodeSignatureCheck::windowsSignerMatches(details, QString()));
        QVERIFY(!VLCodeSignatureCheck::macSignerMatches(details, QString()));
    }

    void screenshots()
    {
        std::optional<QCoro::Task<QVariant>> result;
        auto *dialog = openDialog(manifest(), result);
        QVERIFY(!VLScreenshot::save(m_app.get(), "update_dialog_changes").isEmpty());
        // 498 of 1000 is 49.8 percent, which the ring rounds down to "49%".
        dialog->reportProgress(498, 1000);
        // No download is running here, so the test itself shows the ring and hides the list's
        // parent to get the look of a transfer under way.
        dialog->findChild<VLUpdateProgressRing *>()->show();
        dialog->findChild<QWidget *>("vlUpdateChanges")->parentWidget()->hide();
        QVERIFY(!VLScreenshot::save(m_app.get(), "update_dialog_progress").isEmpty());
    }
};

QTEST_MAIN(TestShellUpdate)
#include "tst_shell_update.moc"
