/*
 * Runs one blocking libssh connection for file work. The constructor connects, checks the host
 * key, logs in and opens SFTP, in that order, and the folder and file methods then share the two
 * handles it stored. libssh keeps its last error text in the session, so a failure's reason has to
 * be read before the next call or close(). Failed operations throw VLStorageError, while
 * hostKeyMatches answers false. close() frees both handles, from the destructor and from failing
 * constructor steps.
 */
#include "repositories/api/ftp_service/vl_sftp_session.h"

#include <QStringList>

#include <libssh/libssh.h>
#include <libssh/sftp.h>

#include <fcntl.h>

namespace {

// Long enough for a slow storage, short enough that an unreachable one fails in time.
constexpr long kConnectTimeoutSeconds = 15;
// Writes go out in pieces every SFTP server accepts.
constexpr qsizetype kWriteChunk = 32 * 1024;

// The header holds both handles as void pointers and so needs no libssh include; these casts give
// them their types back.
ssh_session session(void *p) { return static_cast<ssh_session>(p); }
sftp_session sftp(void *p) { return static_cast<sftp_session>(p); }

// The host key algorithms to offer when the configured key is a full key line, so the server
// presents exactly that key and not another one it also holds.
QByteArray hostKeyAlgorithms(const QString &keyType)
{
    // An RSA key keeps the type name ssh-rsa under all three signature algorithms, so each of them
    // can bring the configured key.
    if (keyType == QLatin1String("ssh-rsa"))
        return QByteArrayLiteral("rsa-sha2-512,rsa-sha2-256,ssh-rsa");
    return keyType.toLatin1();
}

// Either fingerprint is filled, or type and base64 are, or all three stay empty when the text has
// neither form.
struct ConfiguredKey {
    QString type;
    QByteArray base64;
    QString fingerprint;
};

ConfiguredKey parseConfiguredKey(const QString &text)
{
    ConfiguredKey key;
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1String("SHA256:"))) {
        key.fingerprint = trimmed;
        return key;
    }
    // The first two words count and the comment is dropped: "ssh-ed25519 AAAA me" gives type
    // ssh-ed25519 and base64 AAAA. A single word leaves the key empty, which hostKeyMatches
    // refuses.
    const QStringList parts = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() >= 2) {
        key.type = parts.at(0);
        key.base64 = parts.at(1).toLatin1();
    }
    return key;
}

} // namespace

bool VLSftpSession::hostKeyMatches(void *serverKeyPtr, const QString &configured)
{
    ssh_key serverKey = static_cast<ssh_key>(serverKeyPtr);
    const ConfiguredKey key = parseConfiguredKey(configured);
    if (!key.fingerprint.isEmpty()) {
        unsigned char *hash = nullptr;
        size_t hashLength = 0;
        if (ssh_get_publickey_hash(serverKey, SSH_PUBLICKEY_HASH_SHA256, &hash, &hashLength) != SSH_OK)
            return false;
        char *printed = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, hashLength);
        ssh_clean_pubkey_hash(&hash);
        if (!printed)
            return false;
        // libssh prints the hash with its SHA256: prefix, so the configured text is compared
        // whole, prefix and letter case included.
        const bool same = key.fingerprint == QString::fromLatin1(printed);
        ssh_string_free_char(printed);
        return same;
    }
    if (key.type.isEmpty() || key.base64.isEmpty())
        return false;
    const enum ssh_keytypes_e type = ssh_key_type_from_name(key.type.toLatin1().constData());
    if (type == SSH_KEYTYPE_UNKNOWN)
        return false;
    ssh_key expected = nullptr;
    if (ssh_pki_import_pubkey_base64(key.base64.constData(), type, &expected) != SSH_OK)
        return false;
    const bool same = ssh_key_cmp(expected, serverKey, SSH_KEY_CMP_PUBLIC) == 0;
    ssh_key_free(expected);
    return same;
}

VLSftpSession::VLSftpSession(const VLStorageSettings &settings)
{
    ssh_session s = ssh_new();
    if (!s)
        throw VLStorageError(QStringLiteral("the SSH client could not be created"));
    // Stored at once, since sessionError() and close() work on the member and not on s.
    m_session = s;

    const QByteArray host = settings.host.toUtf8();
    const QByteArray user = settings.username.toUtf8();
    // ssh_options_set reads its values through untyped pointers, so port must stay an int and
    // timeout a long.
    const int port = settings.port;
    const long timeout = kConnectTimeoutSeconds;
    const bool processConfig = false; // the user's ~/.ssh/config has no say here
    ssh_options_set(s, SSH_OPTIONS_HOST, host.constData());
    ssh_options_set(s, SSH_OPTIONS_PORT, &port);
    ssh_options_set(s, SSH_OPTIONS_USER, user.constData());
    ssh_options_set(s, SSH_OPTIONS_TIMEOUT, &timeout);
    ssh_options_set(s, SSH_OPTIONS_PROCESS_CONFIG, &processConfig);
    const ConfiguredKey configured = parseConfiguredKey(settings.hostKey);
    // A fingerprint names no key type, so libssh's default list of algorithms is offered then.
    if (!configured.type.isEmpty()) {
        const QByteArray algorithms = hostKeyAlgorithms(configured.type);
        ssh_options_set(s, SSH_OPTIONS_HOSTKEYS, algorithms.constData());
    }

    if (ssh_connect(s) != SSH_OK) {
        // The text is copied out first because close() frees the session that holds it. close() is
        // called by hand since the destructor does not run for an object whose constructor throws.
        const QString reason = sessionError();
        close();
        throw VLStorageError(QStringLiteral("could not connect to the storage: ") + reason);
    }

    // The server must prove it is the configured storage before it gets the password.
    ssh_key serverKey = nullptr;
    if (ssh_get_server_publickey(s, &serverKey) != SSH_OK || !serverKey) {
        close();
        throw VLStorageError(QStringLiteral("the storage presented no host key"));
    }
    const bool trusted = hostKeyMatches(serverKey, settings.hostKey);
    ssh_key_free(serverKey);
    if (!trusted) {
        close();
        throw VLStorageError(QStringLiteral("the storage presented a host key other than the configured one"));
    }

    const QByteArray password = settings.password.toUtf8();
    // The null user name makes libssh take the one from the options. A partial success, where the
    // server wants a further method, counts as refused too.
    if (ssh_userauth_password(s, nullptr, password.constData()) != SSH_AUTH_SUCCESS) {
        close();
        throw VLStorageError(QStringLiteral("the storage refused the log-in"));
    }

    sftp_session f = sftp_new(s);
    if (!f) {
        const QString reason = sessionError();
        close();
        throw VLStorageError(QStringLiteral("could not open SFTP: ") + reason);
    }
    // Stored before sftp_init, so that close() also frees it when that step fails.
    m_sftp = f;
    if (sftp_init(f) != SSH_OK) {
        const QString reason = sessionError();
        close();
        throw VLStorageError(QStringLiteral("could not open SFTP: ") + reason);
    }
}

VLSftpSession::~VLSftpSession()
{
    close();
}

void VLSftpSession::close()
{
    // SFTP goes first because its channel belongs to the SSH session. The cleared pointers make a
    // second call do nothing.
    if (m_sftp) {
        sftp_free(sftp(m_sftp));
        m_sftp = nullptr;
    }
    if (m_session) {
        if (ssh_is_connected(session(m_session)))
            ssh_disconnect(session(m_session));
        ssh_free(session(m_session));
        m_session = nullptr;
    }
}

QString VLSftpSession::sessionError() const
{
    return m_session ? QString::fromUtf8(ssh_get_error(m_session)) : QString();
}

void VLSftpSession::makeFolders(const QString &folder)
{
    QString prefix;
    // Empty parts are skipped, so "/a//b/" visits a and then a/b, and the path stays relative to
    // the home folder.
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        prefix = prefix.isEmpty() ? part : prefix + QLatin1Char('/') + part;
        const QByteArray path = prefix.toUtf8();
        if (sftp_attributes attrs = sftp_stat(sftp(m_sftp), path.constData())) {
            const bool isFolder = attrs->type == SSH_FILEXFER_TYPE_DIRECTORY;
            sftp_attributes_free(attrs);
            if (!isFolder)
                throw VLStorageError(QStringLiteral("%1 on the storage is not a folder").arg(prefix));
            continue;
        }
        if (sftp_mkdir(sftp(m_sftp), path.constData(), 0755) == SSH_OK)
            continue;
        // Another upload may have made it in the meantime.
        if (sftp_attributes attrs = sftp_stat(sftp(m_sftp), path.constData())) {
            const bool isFolder = attrs->type == SSH_FILEXFER_TYPE_DIRECTORY;
            sftp_attributes_free(attrs);
            if (isFolder)
                continue;
        }
        throw VLStorageError(QStringLiteral("could not create the folder %1 on the storage: %2")
                                 .arg(prefix, sessionError()));
    }
}

void VLSftpSession::writeFile(const QString &path, const QByteArray &bytes)
{
    // Opening already truncates the file, so old content that may be needed must be read
    // beforehand. An empty array skips the loop and leaves an empty file.
    const QByteArray name = path.toUtf8();
    sftp_file file = sftp_open(sftp(m_sftp), name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!file)
        throw VLStorageError(QStringLiteral("could not open %1 on the storage: %2").arg(path, sessionError()));
    qsizetype offset = 0;
    while (offset < bytes.size()) {
        // 70000 bytes go out as 32768, 32768 and 4464. The offset moves by what was really
        // written, so a short write is carried on from where it stopped.
        const qsizetype chunk = qMin(kWriteChunk, bytes.size() - offset);
        const ssize_t written = sftp_write(file, bytes.constData() + offset, size_t(chunk));
        if (written <= 0) {
            const QString reason = sessionError();
            sftp_close(file);
            throw VLStorageError(QStringLiteral("could not write %1 on the storage: %2").arg(path, reason));
        }
        offset += written;
    }
    // The server can still report a failed write at this point, so the file counts as written only
    // when the close succeeds.
    if (sftp_close(file) != SSH_OK)
        throw VLStorageError(QStringLiteral("could not close %1 on the storage: %2").arg(path, sessionError()));
}

std::optional<QByteArray> VLSftpSession::readFile(const QString &path)
{
    const QByteArray name = path.toUtf8();
    sftp_file file = sftp_open(sftp(m_sftp), name.constData(), O_RDONLY, 0);
    if (!file) {
        // Only this code means there is no file. An existing empty file comes back as an empty
        // array, so a caller can tell the two apart.
        if (sftp_get_error(sftp(m_sftp)) == SSH_FX_NO_SUCH_FILE)
            return std::nullopt;
        throw VLStorageError(QStringLiteral("could not open %1 on the storage: %2").arg(path, sessionError()));
    }
    QByteArray bytes;
    QByteArray chunk(kWriteChunk, Qt::Uninitialized);
    for (;;) {
        // A read may bring fewer bytes than asked for, so only 0 ends the loop, and just the bytes
        // received are taken from the buffer.
        const ssize_t read = sftp_read(file, chunk.data(), size_t(chunk.size()));
        if (read < 0) {
            const QString reason = sessionError();
            sftp_close(file);
            throw VLStorageError(QStringLiteral("could not read %1 on the storage: %2").arg(path, reason));
        }
        if (read == 0)
            break;
        bytes.append(chunk.constData(), qsizetype(read));
    }
    sftp_close(file);
    return bytes;
}

void VLSftpSession::removeFile(const QString &path)
{
    const QByteArray name = path.toUtf8();
    if (sftp_unlink(sftp(m_sftp), name.constData()) != SSH_OK)
        throw VLStorageError(QStringLiteral("could not remove %1 on the storage").arg(path));
}
