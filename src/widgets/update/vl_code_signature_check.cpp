/*
 * Decides whether an installer carries the configured publisher's signature by running the
 * platform's own tool and reading its answer. isGenuine() picks the tool, run() starts it as a
 * child process and returns its output and success, and the matcher methods compare the signer
 * named there with the publisher. The answer is true only when the tool succeeds and the signer
 * matches; a tool that is absent, fails or runs too long, an empty publisher or another platform
 * gives false.
 */
#include "widgets/update/vl_code_signature_check.h"

#include "platform/vl_build_settings.h"
#include "platform/vl_logging.h"

#include <QCoroProcess>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <memory>

namespace {

constexpr int kToolTimeoutMs = 60000;

// A fixed script: the path comes in through the environment, so no text of the manifest is
// ever parsed as PowerShell.
const char *const kAuthenticodeScript =
    "$s = Get-AuthenticodeSignature -LiteralPath $env:VELMORA_INSTALLER_PATH; "
    "if ($s.Status -ne 'Valid') { exit 3 }; "
    "Write-Output $s.SignerCertificate.Subject";

// Returns the first comma-separated part that begins with "CN=", without that prefix. With no such
// part the result is empty, which matches nothing because windowsSignerMatches() has already
// refused an empty publisher.
QString commonName(const QString &subject)
{
    for (const QString &part : subject.split(QLatin1Char(','))) {
        const QString p = part.trimmed();
        if (p.startsWith(QLatin1String("CN="), Qt::CaseInsensitive))
            return p.mid(3).trimmed();
    }
    return QString();
}

} // namespace

bool VLCodeSignatureCheck::windowsSignerMatches(const QString &subject, const QString &publisher)
{
    const QString wanted = publisher.trimmed();
    const QString got = subject.trimmed();
    if (wanted.isEmpty() || got.isEmpty())
        return false;
    // The publisher may be configured as the whole subject or as its CN part alone: "CN=Example
    // Publisher, C=US" matches either itself or "Example Publisher". Case counts in both
    // comparisons.
    return got == wanted || commonName(got) == wanted;
}

bool VLCodeSignatureCheck::macSignerMatches(const QString &codesignDetails, const QString &publisher)
{
    const QString wanted = publisher.trimmed();
    if (wanted.isEmpty())
        return false;
    // A line has to equal the label plus the publisher in full, so a publisher of "ABCDE" does not
    // match "TeamIdentifier=ABCDE12345".
    for (const QString &line : codesignDetails.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l == QLatin1String("Authority=") + wanted || l == QLatin1String("TeamIdentifier=") + wanted)
            return true;
    }
    return false;
}

QCoro::Task<VLCodeSignatureCheck::Run> VLCodeSignatureCheck::run(QString program, QStringList arguments,
                                                                  QString pathVariable, QString path)
{
    // Every early return below hands this back unfilled, so a freshly made Run has to mean
    // failure.
    Run result;
    auto process = std::make_unique<QProcess>();
    if (!pathVariable.isEmpty()) {
        // setProcessEnvironment() replaces the whole environment, so the variable is added to a
        // copy of the system's; the tool would otherwise lose PATH and the rest.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(pathVariable, path);
        process->setProcessEnvironment(env);
    }
    // A tool that is not installed fails at once, without waiting for a start that never comes.
    const QString tool = QStandardPaths::findExecutable(program);
    if (tool.isEmpty()) {
        qCWarning(lcUpdate).noquote() << "No" << program << "to check the installer";
        co_return result;
    }
    process->setProgram(tool);
    process->setArguments(arguments);
    const bool started = co_await qCoro(process.get()).start(QIODevice::ReadOnly, std::chrono::seconds(10));
    if (!started) {
        qCWarning(lcUpdate).noquote() << "Cannot start" << program << "to check the installer";
        co_return result;
    }
    bool finished = process->state() == QProcess::NotRunning;
    if (!finished)
        finished = co_await qCoro(process.get()).waitForFinished(std::chrono::milliseconds(kToolTimeoutMs));
    // A tool that ended before the wait began counts as finished as well.
    finished = finished || process->state() == QProcess::NotRunning;
    if (!finished) {
        // Ends the tool and waits up to one second, blocking, so that it is gone before the
        // QProcess is destroyed.
        process->kill();
        process->waitForFinished(1000);
        qCWarning(lcUpdate).noquote() << program << "did not finish checking the installer";
        co_return result;
    }
    result.out = QString::fromUtf8(process->readAllStandardOutput());
    result.err = QString::fromUtf8(process->readAllStandardError());
    // The exit code means something only after a normal exit, so a crash is ruled out as well.
    result.ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    co_return result;
}

QCoro::Task<bool> VLCodeSignatureCheck::isGenuine(QString path)
{
    const QString publisher = VLBuildSettings::current().publisherIdentity.trimmed();
    if (publisher.isEmpty()) {
        qCWarning(lcUpdate) << "No publisher identity is configured: the installer is not started";
        co_return false;
    }
    switch (VLPlatformIdentify::current()) {
    case VLPlatformIdentify::Platform::Windows: {
        QStringList arguments;
        // No profile script can add to the output that is compared, and no prompt can hold the
        // check up.
        arguments << QStringLiteral("-NoProfile") << QStringLiteral("-NonInteractive") << QStringLiteral("-Command")
                  << QString::fromLatin1(kAuthenticodeScript);
        // The variable name has to be the one kAuthenticodeScript reads. A status other than Valid
        // makes the script exit with 3, which arrives here as r.ok false.
        const Run r = co_await run(QStringLiteral("powershell.exe"), arguments,
                                   QStringLiteral("VELMORA_INSTALLER_PATH"), path);
        const bool genuine = r.ok && windowsSignerMatches(r.out, publisher);
        if (!genuine)
            qCWarning(lcUpdate) << "The installer's signature is not the publisher's";
        co_return genuine;
    }
    case VLPlatformIdentify::Platform::MacOS: {
        QStringList verifyArguments;
        verifyArguments << QStringLiteral("--verify") << QStringLiteral("--strict") << QStringLiteral("--") << path;
        // Verification comes first because the later -dvv call only displays the signature. The
        // "--" ends the options, so a path that begins with a dash is still taken as a file.
        const Run verify = co_await run(QStringLiteral("codesign"), verifyArguments);
        if (!verify.ok) {
            qCWarning(lcUpdate) << "The installer's signature does not verify";
            co_return false;
        }
        QStringList detailArguments;
        detailArguments << QStringLiteral("-dvv") << QStringLiteral("--") << path;
        const Run details = co_await run(QStringLiteral("codesign"), detailArguments);
        // codesign writes its details to the error stream.
        const bool genuine = details.ok && macSignerMatches(details.err + QLatin1Char('\n') + details.out, publisher);
        if (!genuine)
            qCWarning(lcUpdate) << "The installer is not signed by the publisher";
        co_return genuine;
    }
    default:
        qCWarning(lcUpdate) << "No signature check on this platform: the installer is not started";
        co_return false;
    }
}
