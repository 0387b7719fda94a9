/*
 * Runs a Node process as the one backend of the whole test program and talks to it over local
 * HTTP. ensureStarted launches it, reads a JSON line from its stdout and keeps the ports and host
 * key found there, on which buildSettings and request depend. The test controls go through
 * control, which adds JSON and a status check to request, and request starts the process when
 * needed. ensureStarted reports failure by false and errorString, the calls built on it by an
 * exception. stop ends the process and drops its folder.
 */
#include "vl_test_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <stdexcept>

using nlohmann::ordered_json;

#ifndef VELMORA_BACKEND_DIR
#error "VELMORA_BACKEND_DIR must name the backend folder"
#endif

namespace {

// Applied twice: to the launch of node and then, counted afresh, to the wait for the ready line.
constexpr int kStartTimeoutMs = 60000;
// Limits connecting, each wait while sending, and the reading of the answer as a whole.
constexpr int kControlTimeoutMs = 30000;

QString randomText(int length)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString out;
    out.reserve(length);
    // 36 is the number of letters and digits above. bounded gives 0 to 35, so the array's closing
    // zero is not picked.
    for (int i = 0; i < length; ++i)
        out.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]));
    return out;
}

// qAddPostRoutine takes a plain function without arguments, hence this wrapper.
void stopAtExit()
{
    VLTestBackend::instance().stop();
}

// The noreturn mark lets a function with a return value, such as control, end in a call of this.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(("test backend: " + message).toStdString());
}

} // namespace

VLTestBackend &VLTestBackend::instance()
{
    static VLTestBackend backend;
    return backend;
}

VLTestBackend::VLTestBackend() = default;

VLTestBackend::~VLTestBackend()
{
    // Covers the case in which no exit routine was added because there was no application object
    // at the start.
    stop();
}

// Given both to the process and to buildSettings, so the two sides work with the same key.
QString VLTestBackend::cipherKeyText()
{
    return QStringLiteral("velmoratestcipherkey0123456789ab");
}

qint64 VLTestBackend::processId() const
{
    return m_process ? m_process->processId() : 0;
}

bool VLTestBackend::isRunning() const
{
    // The port belongs to the test because the process already runs for a while before its ready
    // line is read; until then it counts as not running.
    return m_process && m_process->state() == QProcess::Running && m_httpPort > 0;
}

QString VLTestBackend::errorString() const
{
    return m_error;
}

bool VLTestBackend::ensureStarted()
{
    if (isRunning())
        return true;
    // A failed start is not tried again. Later calls return at once with the first reason still in
    // m_error, instead of each waiting up to a minute.
    if (m_failed)
        return false;
    // stop leaves m_failed and m_error alone, so the reason outlives the clean-up. The text is put
    // together before the call, while the process it may quote still exists.
    auto failStart = [this](const QString &why) {
        m_failed = true;
        m_error = QStringLiteral("the local backend could not be started: ") + why;
        qWarning().noquote() << m_error;
        stop();
        return false;
    };

    // The checks on the setup come before a folder or process is made, so each missing piece gets
    // a message of its own.
    const QString backendDir = QStringLiteral(VELMORA_BACKEND_DIR);
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        return failStart(QStringLiteral("node was not found on PATH"));
    if (!QFileInfo::exists(backendDir + QStringLiteral("/src/main.js")))
        return failStart(QStringLiteral("%1/src/main.js is missing").arg(backendDir));
    if (!QFileInfo::exists(backendDir + QStringLiteral("/node_modules/graphql/package.json")))
        return failStart(QStringLiteral("its packages are not installed (run \"npm ci\" in %1)").arg(backendDir));

    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        return failStart(QStringLiteral("no temporary folder: ") + m_dir->errorString());

    // The secret and the password are new for each start, so settings taken from an earlier run no
    // longer match.
    m_adminSecret = randomText(32);
    m_sftpUser = QStringLiteral("velmora-test");
    m_sftpPassword = randomText(24);

    m_process = std::make_unique<QProcess>();
    m_process->setProgram(node);
    // Port 0 lets the system choose a free port, so test programs can run side by side. The
    // numbers chosen come back in the ready line.
    m_process->setArguments({
        QStringLiteral("src/main.js"),
        QStringLiteral("--data"), m_dir->path() + QStringLiteral("/data"),
        QStringLiteral("--http-port"), QStringLiteral("0"),
        QStringLiteral("--sftp-port"), QStringLiteral("0"),
        QStringLiteral("--sftp-user"), m_sftpUser,
        QStringLiteral("--seed"), QStringLiteral("empty"),
    });
    // Secrets go in the environment, which only this user can read; arguments are public.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_BACKEND_ADMIN_SECRET"), m_adminSecret);
    environment.insert(QStringLiteral("VELMORA_BACKEND_SFTP_PASSWORD"), m_sftpPassword);
    environment.insert(QStringLiteral("VELMORA_BACKEND_CIPHER_KEY"), cipherKeyText());
    m_process->setProcessEnvironment(environment);
    // The script is named by a relative path, src/main.js, so node has to start in this folder.
    m_process->setWorkingDirectory(backendDir);
    // Its diagnostics go straight to the test's output; stdout carries only the ready line.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start();
    if (!m_process->waitForStarted(kStartTimeoutMs))
        return failStart(QStringLiteral("node did not start: ") + m_process->errorString());

    QElapsedTimer timer;
    timer.start();
    // Waits for a whole line, since waitForReadyRead also returns for a part of one. The time left
    // comes from a single timer, so output arriving in small pieces does not extend the limit.
    while (!m_process->canReadLine()) {
        const int left = kStartTimeoutMs - int(timer.elapsed());
        if (left <= 0)
            return failStart(QStringLiteral("no ready line within %1 s").arg(kStartTimeoutMs / 1000));
        // A wait that fails while the process still runs is only a timeout, which the check above
        // handles on the next pass. An ended process is reported at once.
        if (!m_process->waitForReadyRead(left) && m_process->state() != QProcess::Running) {
            return failStart(QStringLiteral("it ended with exit code %1 before it was ready (its messages are above)")
                                 .arg(m_process->exitCode()));
        }
    }
    const QByteArray line = m_process->readLine().trimmed();
    ordered_json ready;
    try {
        ready = ordered_json::parse(line.toStdString());
    } catch (const std::exception &) {
        return failStart(QStringLiteral("its first line is not the ready line: ") + QString::fromUtf8(line.left(200)));
    }
    // is_object is asked first because value throws on JSON that is not an object.
    if (!ready.is_object() || ready.value("ready", false) != true)
        return failStart(QStringLiteral("unexpected ready line: ") + QString::fromUtf8(line.left(200)));
    // A missing field becomes 0 or an empty text, which the check below turns into a failed start.
    // hostKeySha256 is not part of that check.
    m_httpPort = ready.value("httpPort", 0);
    m_sftpPort = ready.value("sftpPort", 0);
    m_hostKey = QString::fromStdString(ready.value("hostKey", std::string()));
    m_hostKeySha256 = QString::fromStdString(ready.value("hostKeySha256", std::string()));
    if (m_httpPort <= 0 || m_sftpPort <= 0 || m_hostKey.isEmpty())
        return failStart(QStringLiteral("the ready line lacks ports or the host key"));

    // The routine runs while the application object is being destroyed, so the process is stopped
    // before that object is gone. The flag keeps a restart from adding it again; without an
    // application object, a later start tries once more.
    static bool routineAdded = false;
    if (!routineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(stopAtExit);
        routineAdded = true;
    }
    m_error.clear();
    return true;
}

void VLTestBackend::stop()
{
    if (m_process) {
        if (m_process->state() != QProcess::NotRunning) {
            // Closing its stdin ends it; SIGTERM and SIGKILL are the fall-backs.
            m_process->closeWriteChannel();
            // Each of the three steps gets five seconds, so stopping takes about 15 seconds at
            // worst.
            if (!m_process->waitForFinished(5000)) {
                m_process->terminate();
                if (!m_process->waitForFinished(5000)) {
                    m_process->kill();
                    m_process->waitForFinished(5000);
                }
            }
        }
        m_process.reset();
    }
    m_httpPort = 0;
    m_sftpPort = 0;
    // Comes after the process has been dealt with, because its data lies in this folder.
    m_dir.reset();
}

void VLTestBackend::requireRunning()
{
    if (!ensureStarted())
        fail(m_error);
}

VLBuildSettings VLTestBackend::buildSettings() const
{
    // Settings not named below keep their defaults. The result is a snapshot of the present run:
    // ports and secrets change with a restart, so it has to be taken while the backend runs, as
    // install does.
    VLBuildSettings s = VLBuildSettings::defaults();
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(m_httpPort);
    s.graphqlEndpoint = base + QStringLiteral("/v1/graphql");
    s.hasuraSecret = m_adminSecret;
    s.graphqlTimeoutMs = 15000;
    s.relayAddress = base + QStringLiteral("/relay/send");
    // Names under .test are reserved and do not exist in the public DNS, so these settings lead to
    // no real mail server.
    s.mailHost = QStringLiteral("smtp.velmora.test");
    s.mailUsername = QStringLiteral("mailer@velmora.test");
    s.mailPassword = QStringLiteral("mailpass1234");
    s.storageHost = QStringLiteral("127.0.0.1");
    s.storagePort = m_sftpPort;
    s.storageUsername = m_sftpUser;
    s.storagePassword = m_sftpPassword;
    s.storageHostKey = m_hostKey;
    s.storageBaseUrl = base + QStringLiteral("/files/");
    s.cipherKeyText = cipherKeyText();
    s.manifestUrl = base + QStringLiteral("/release/version.json");
    s.installerBaseUrl = base + QStringLiteral("/release/");
    return s;
}

void VLTestBackend::install()
{
    requireRunning();
    VLBuildSettings::setCurrent(buildSettings());
}

QString VLTestBackend::storageRoot() const
{
    // Empty after stop, because the folder goes with m_dir.
    return m_dir ? m_dir->path() + QStringLiteral("/data/storage") : QString();
}

QString VLTestBackend::releaseDir() const
{
    return m_dir ? m_dir->path() + QStringLiteral("/data/release") : QString();
}

QUrl VLTestBackend::httpUrl(const QString &path) const
{
    // files/a.txt and /files/a.txt give the same address.
    const QString p = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_httpPort).arg(p));
}

VLTestBackend::Response VLTestBackend::request(const QByteArray &method, const QString &path, const QByteArray &body,
                                               const QByteArray &contentType)
{
    requireRunning();
    // The waits on this socket block the thread without running its event loop, so other work
    // queued on this thread does not move on during a request.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(m_httpPort));
    if (!socket.waitForConnected(kControlTimeoutMs))
        fail(QStringLiteral("cannot connect: ") + socket.errorString());

    // Encoded because the parts of this line are separated by spaces, and a space in the path
    // would split it wrongly.
    QByteArray head = method + ' ' + QUrl(path).toEncoded() + " HTTP/1.1\r\n";
    head += "Host: 127.0.0.1:" + QByteArray::number(m_httpPort) + "\r\n";
    // The server closes the connection after its answer, and that close marks the end of the body;
    // the answer's own length header is not read.
    head += "Connection: close\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (!body.isEmpty())
        head += "Content-Type: " + contentType + "\r\n";
    head += "\r\n";
    socket.write(head + body);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kControlTimeoutMs))
            fail(QStringLiteral("cannot send %1 %2: %3").arg(QString::fromLatin1(method), path, socket.errorString()));
    }

    QByteArray data;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        data += socket.readAll();
        if (socket.state() != QAbstractSocket::ConnectedState)
            break;
        // Measured from the start of reading, so an answer that trickles in cannot extend the
        // limit.
        const int left = kControlTimeoutMs - int(timer.elapsed());
        if (left <= 0)
            fail(QStringLiteral("no answer to %1 %2").arg(QString::fromLatin1(method), path));
        // A close or a timeout does not leave the loop here: the next pass sees the closed state
        // or finds no time left. Other errors do, and the check below judges what has arrived.
        if (!socket.waitForReadyRead(left) && socket.error() != QAbstractSocket::RemoteHostClosedError
            && socket.error() != QAbstractSocket::SocketTimeoutError)
            break;
    }
    // Picks up bytes that came in together with the close.
    data += socket.readAll();

    const qsizetype split = data.indexOf("\r\n\r\n");
    if (split < 0 || !data.startsWith("HTTP/1."))
        fail(QStringLiteral("no valid answer to %1 %2").arg(QString::fromLatin1(method), path));
    Response response;
    // HTTP/1.1 200 OK splits into three parts, of which the second is the status. A line without
    // one gives 0, which fails the checks for 200.
    const QList<QByteArray> statusLine = data.left(data.indexOf("\r\n")).split(' ');
    response.status = statusLine.size() > 1 ? statusLine.at(1).toInt() : 0;
    // The 4 skips the two line ends that separate headers and body.
    response.body = data.mid(split + 4);
    return response;
}

ordered_json VLTestBackend::control(const QByteArray &method, const QString &path, const ordered_json &body)
{
    // A JSON null sends no body at all, while an empty object goes out as {}.
    const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
    const Response r = request(method, path, payload);
    // Only 200 passes; other success codes such as 204 count as failures too.
    if (r.status != 200)
        fail(QStringLiteral("%1 %2 answered %3: %4")
                 .arg(QString::fromLatin1(method), path).arg(r.status).arg(QString::fromUtf8(r.body.left(500))));
    try {
        return ordered_json::parse(r.body.toStdString());
    } catch (const std::exception &e) {
        fail(QStringLiteral("%1 %2 answered with no JSON: %3").arg(QString::fromLatin1(method), path, QString::fromUtf8(e.what())));
    }
}

void VLTestBackend::reset(const QString &seed)
{
    control("POST", QStringLiteral("/__dev/reset"), ordered_json{{"seed", seed.toStdString()}});
}

void VLTestBackend::loadFixture(const ordered_json &tables)
{
    // The double braces make nlohmann build an object with the key tables, not an array.
    control("POST", QStringLiteral("/__dev/fixture"), ordered_json{{"tables", tables}});
}

ordered_json VLTestBackend::tables()
{
    return control("GET", QStringLiteral("/__dev/tables"));
}

ordered_json VLTestBackend::graphqlRequests()
{
    // The list is wrapped in an object, so only the value under its key is handed back, whereas
    // tables returns its answer whole.
    return control("GET", QStringLiteral("/__dev/graphql-requests"))["requests"];
}

ordered_json VLTestBackend::mails()
{
    return control("GET", QStringLiteral("/__dev/mails"))["mails"];
}

ordered_json VLTestBackend::otherRequests()
{
    return control("GET", QStringLiteral("/__dev/requests"))["requests"];
}

ordered_json VLTestBackend::storageLog()
{
    return control("GET", QStringLiteral("/__dev/storage-log"))["operations"];
}

void VLTestBackend::clearLogs()
{
    control("POST", QStringLiteral("/__dev/clear"), ordered_json::object());
}

void VLTestBackend::injectFault(const QString &service, int count, const VLTestFault &fault)
{
    // Only what was set is sent. Status and body are optional values, so an empty body can be
    // asked for, while an empty content type, location or operation name counts as not given.
    ordered_json spec = {{"service", service.toStdString()}, {"count", count}};
    if (fault.status)
        spec["status"] = *fault.status;
    if (fault.body)
        spec["body"] = fault.body->toStdString();
    if (!fault.contentType.isEmpty())
        spec["contentType"] = fault.contentType.toStdString();
    if (!fault.location.isEmpty())
        spec["location"] = fault.location.toStdString();
    if (fault.delayMs > 0)
        spec["delayMs"] = fault.delayMs;
    if (fault.drop)
        spec["drop"] = true;
    if (fault.dropAnswer)
        spec["dropAnswer"] = true;
    if (fault.hold)
        spec["hold"] = true;
    if (!fault.operationName.isEmpty())
        spec["operationName"] = fault.operationName.toStdString();
    control("POST", QStringLiteral("/__dev/fault"), spec);
}

void VLTestBackend::clearFaults()
{
    control("POST", QStringLiteral("/__dev/faults/clear"));
}

int VLTestBackend::heldCount()
{
    // Asked anew on each call; no count is kept on this side.
    return control("GET", QStringLiteral("/__dev/held"))["held"].get<int>();
}

int VLTestBackend::releaseHeld()
{
    return control("POST", QStringLiteral("/__dev/release"))["released"].get<int>();
}

void VLTestBackend::putReleaseFile(const QString &name, const QByteArray &bytes)
{
    // The name is encoded whole, slashes included, so it stays one path segment: a b/c becomes
    // a%20b%2Fc. request is used directly because the body is raw bytes, not JSON, so the status
    // is checked here again.
    const Response r = request("PUT", QStringLiteral("/__dev/release/") + QString::fromLatin1(QUrl::toPercentEncoding(name)),
                               bytes, QByteArrayLiteral("application/octet-stream"));
    if (r.status != 200)
        fail(QStringLiteral("cannot put release file %1: %2").arg(name, QString::fromUtf8(r.body.left(300))));
}
