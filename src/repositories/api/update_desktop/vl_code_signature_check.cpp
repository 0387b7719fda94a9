#include "repositories/api/update_desktop/vl_code_signature_check.h"

#include "platform/vl_build_settings.h"
#include "platform/vl_delete_later.h"
#include "platform/vl_logging.h"

#include <QCoroTask>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>
#include <coroutine>

namespace {

// How long a stopped tool may take to go.
constexpr std::chrono::seconds kKillGrace(5);

// A fixed script: the path comes in through the environment, so no text of the manifest is
// ever parsed as PowerShell.
const char *const kAuthenticodeScript =
    "$s = Get-AuthenticodeSignature -LiteralPath $env:VELMORA_INSTALLER_PATH; "
    "if ($s.Status -ne 'Valid') { exit 3 }; "
    "Write-Output $s.SignerCertificate.Subject";

QString commonName(const QString &subject)
{
    for (const QString &part : subject.split(QLatin1Char(','))) {
        const QString p = part.trimmed();
        if (p.startsWith(QLatin1String("CN="), Qt::CaseInsensitive))
            return p.mid(3).trimmed();
    }
    return QString();
}

// Resumes the awaiting coroutine once: at the first emission of `signal` by `sender`, or when
// `timeout` has passed. Both sources are cut before it resumes, so neither reaches it again. (The
// library's prebuilt process waits with a time-out crash when the event loop turns after one of
// them has timed out, as it does while a stopped tool goes.)
template<typename Sender, typename Signal>
class VLSignalOrTimeout {
public:
    VLSignalOrTimeout(Sender *sender, Signal signal, std::chrono::milliseconds timeout)
        : m_sender(sender)
        , m_signal(signal)
        , m_timeout(timeout)
    {
    }
    VLSignalOrTimeout(const VLSignalOrTimeout &) = delete;
    VLSignalOrTimeout &operator=(const VLSignalOrTimeout &) = delete;
    ~VLSignalOrTimeout() { cut(); }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> awaiting)
    {
        m_awaiting = awaiting;
        m_timer = new QTimer;
        m_timer->setSingleShot(true);
        m_fromSignal = QObject::connect(m_sender, m_signal, m_timer, [this] { wake(); });
        m_fromTimer = QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { wake(); });
        m_timer->start(m_timeout);
    }
    void await_resume() const noexcept {}

private:
    void cut()
    {
        if (!m_timer)
            return;
        QObject::disconnect(m_fromSignal);
        QObject::disconnect(m_fromTimer);
        m_timer->stop();
        // The timer may be inside its own signal now.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    void wake()
    {
        cut();
        m_awaiting.resume();
    }

    Sender *m_sender;
    Signal m_signal;
    std::chrono::milliseconds m_timeout;
    std::coroutine_handle<> m_awaiting;
    QTimer *m_timer = nullptr;
    QMetaObject::Connection m_fromSignal;
    QMetaObject::Connection m_fromTimer;
};

// Starts `process`; true once it runs.
QCoro::Task<bool> started(QProcess *process, std::chrono::milliseconds timeout)
{
    process->start(QIODevice::ReadOnly);
    // Running or not running: either way the start is over.
    if (process->state() == QProcess::Starting) {
        VLSignalOrTimeout startOver(process, &QProcess::stateChanged, timeout);
        co_await startOver;
    }
    co_return process->state() == QProcess::Running;
}

// Awaits the end of `process` for at most `timeout`; true once it is not running.
QCoro::Task<bool> ended(QProcess *process, std::chrono::milliseconds timeout)
{
    if (process->state() != QProcess::NotRunning) {
        VLSignalOrTimeout end(process, &QProcess::finished, timeout);
        co_await end;
    }
    co_return process->state() == QProcess::NotRunning;
}

} // namespace

VLCodeSignatureCheck::VLCodeSignatureCheck(std::chrono::milliseconds toolTimeout)
    : m_toolTimeout(toolTimeout)
{
}

bool VLCodeSignatureCheck::windowsSignerMatches(const QString &subject, const QString &publisher)
{
    const QString wanted = publisher.trimmed();
    const QString got = subject.trimmed();
    if (wanted.isEmpty() || got.isEmpty())
        return false;
    return got == wanted || commonName(got) == wanted;
}

bool VLCodeSignatureCheck::macSignerMatches(const QString &codesignDetails, const QString &publisher)
{
    const QString wanted = publisher.trimmed();
    if (wanted.isEmpty())
        return false;
    for (const QString &line : codesignDetails.split(QLatin1Char('\n'))) {
        const QString l = line.trimmed();
        if (l == QLatin1String("Authority=") + wanted || l == QLatin1String("TeamIdentifier=") + wanted)
            return true;
    }
    return false;
}

QCoro::Task<VLCodeSignatureCheck::Run> VLCodeSignatureCheck::run(std::chrono::milliseconds timeout, QString program,
                                                                  QStringList arguments, QString pathVariable,
                                                                  QString path)
{
    Run result;
    // The coroutine resumes inside the process's own signals: it must not be destroyed there.
    VLLaterPtr<QProcess> process(new QProcess);
    if (!pathVariable.isEmpty()) {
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
    if (!co_await started(process.get(), std::chrono::seconds(10))) {
        qCWarning(lcUpdate).noquote() << "Cannot start" << program << "to check the installer";
        co_return result;
    }
    if (!co_await ended(process.get(), timeout)) {
        qCWarning(lcUpdate).noquote() << program << "did not finish checking the installer";
        process->kill();
        if (!co_await ended(process.get(), kKillGrace)) {
            // Still going: the process object goes once the tool has, so no destructor waits for it.
            QProcess *left = process.release();
            QObject::connect(left, &QProcess::finished, left, &QObject::deleteLater);
        }
        co_return result;
    }
    result.out = QString::fromUtf8(process->readAllStandardOutput());
    result.err = QString::fromUtf8(process->readAllStandardError());
    result.ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    co_return result;
}

QCoro::Task<bool> VLCodeSignatureCheck::isGenuine(QString path)
{
    // The check may be dropped while a tool runs: nothing of it is read after the first wait.
    const std::chrono::milliseconds timeout = m_toolTimeout;
    const QString publisher = VLBuildSettings::current().publisherIdentity.trimmed();
    if (publisher.isEmpty()) {
        qCWarning(lcUpdate) << "No publisher identity is configured: the installer is not started";
        co_return false;
    }
    switch (VLPlatformIdentify::current()) {
    case VLPlatformIdentify::Platform::Windows: {
        QStringList arguments;
        arguments << QStringLiteral("-NoProfile") << QStringLiteral("-NonInteractive") << QStringLiteral("-Command")
                  << QString::fromLatin1(kAuthenticodeScript);
        const Run r = co_await run(timeout, QStringLiteral("powershell.exe"), arguments,
                                   QStringLiteral("VELMORA_INSTALLER_PATH"), path);
        const bool genuine = r.ok && windowsSignerMatches(r.out, publisher);
        if (!genuine)
            qCWarning(lcUpdate) << "The installer's signature is not the publisher's";
        co_return genuine;
    }
    case VLPlatformIdentify::Platform::MacOS: {
        QStringList verifyArguments;
        verifyArguments << QStringLiteral("--verify") << QStringLiteral("--strict") << QStringLiteral("--") << path;
        const Run verify = co_await run(timeout, QStringLiteral("codesign"), verifyArguments);
        if (!verify.ok) {
            qCWarning(lcUpdate) << "The installer's signature does not verify";
            co_return false;
        }
        QStringList detailArguments;
        detailArguments << QStringLiteral("-dvv") << QStringLiteral("--") << path;
        const Run details = co_await run(timeout, QStringLiteral("codesign"), detailArguments);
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
