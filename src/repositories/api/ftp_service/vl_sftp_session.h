#pragma once

#include "repositories/api/ftp_service/vl_storage_settings.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

// An error of the storage connection. Its text names what failed, never the password.
class VLStorageError : public std::runtime_error {
public:
    explicit VLStorageError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// One blocking SSH/SFTP connection to the picture storage (libssh). It is made, used and
// destroyed on one worker thread; the UI thread only awaits the worker.
//
// The server is accepted only when it presents the configured host key; the key is checked
// before the password is sent. Paths are relative to the account's home folder.
class VLSftpSession {
public:
    // Connects, checks the host key, logs in with the password and opens SFTP. Throws
    // VLStorageError.
    explicit VLSftpSession(const VLStorageSettings &settings);
    ~VLSftpSession();

    VLSftpSession(const VLSftpSession &) = delete;
    VLSftpSession &operator=(const VLSftpSession &) = delete;

    // Creates every missing folder of `folder` ("a/b/c"), like mkdir -p.
    void makeFolders(const QString &folder);
    // Opens `path` with create, truncate and write and writes all bytes from offset 0.
    void writeFile(const QString &path, const QByteArray &bytes);
    // The bytes of the file `path`; none when there is no such file. Throws on any other failure.
    std::optional<QByteArray> readFile(const QString &path);
    // Removes the file `path`; throws when it does not exist or cannot be removed.
    void removeFile(const QString &path);

    // True when the key the server presented is the configured one. `configured` is an
    // OpenSSH public key line or a "SHA256:" fingerprint; an empty text matches nothing.
    static bool hostKeyMatches(void *serverKey, const QString &configured);

private:
    void close();
    QString sessionError() const;

    void *m_session = nullptr; // ssh_session
    void *m_sftp = nullptr;    // sftp_session
};
