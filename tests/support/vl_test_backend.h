#pragma once

#include "platform/vl_build_settings.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class QProcess;
class QTemporaryDir;

// What the next requests of one backend service get instead of their normal answer.
// Empty fields leave that part normal: a delay alone only delays the normal answer.
struct VLTestFault {
    std::optional<int> status{};      // HTTP status to answer with
    std::optional<QByteArray> body{}; // body to answer with (any text, also not JSON)
    int delayMs = 0;                  // wait this long first
    bool drop = false;                // destroy the connection instead of answering
    QByteArray contentType{};         // Content-Type of an injected body (default application/json)
    QByteArray location{};            // Location header of an injected answer (a redirect)
    bool dropAnswer = false;          // carry the request out, then destroy the connection unanswered
    bool hold = false;                // keep it unanswered until releaseHeld(), then the rest of the fault
    QString operationName{};          // GraphQL only: the requests of this operation alone (others pass it by)
};

// The local backend of backend/ (GraphQL, SFTP storage, web files, mail relay, release folder),
// started once per test process on free loopback ports and stopped when the process ends.
//
//   initTestCase(): QVERIFY2(VLTestBackend::instance().ensureStarted(), qPrintable(VLTestBackend::instance().errorString()));
//                   VLTestBackend::instance().install();
//   init():         VLTestBackend::instance().reset();
//
// Control calls are synchronous and do not run the event loop. A failed control call throws
// std::runtime_error, which Qt Test reports as a failure of the running test function.
class VLTestBackend {
public:
    static VLTestBackend &instance();

    // Starts the backend unless it runs; false (see errorString()) when it cannot be started.
    bool ensureStarted();
    bool isRunning() const;
    // The backend's process id while it runs, else 0.
    qint64 processId() const;
    QString errorString() const;

    // Settings pointing every service at this backend; install() makes them current.
    VLBuildSettings buildSettings() const;
    void install();

    // Tables back to a seed ("empty" or "demo"); empties the storage and release folders and
    // the request, mail and storage logs; drops armed faults.
    void reset(const QString &seed = QStringLiteral("empty"));
    // Adds (or replaces by uuid) rows: {"auth": [{...}], "user": [...], ...}.
    void loadFixture(const nlohmann::ordered_json &tables);
    // All rows of all tables: {"auth": [...], "company": [...], ...}.
    nlohmann::ordered_json tables();

    // Every request received at /v1/graphql since the last reset or clearLogs(), oldest first:
    // {"method", "headers" (lower-case names, never the admin secret), "headerNames" (as sent),
    //  "adminSecret" ("matched" | "wrong" | "missing"), "raw" (body text as received),
    //  "body" (parsed or null), "query", "variables", "fault" (true when a fault answered it)}.
    nlohmann::ordered_json graphqlRequests();
    // Mails accepted by the relay: {"path", "contentType", "raw", "fields": [[name, value], ...]
    // in the order sent, "form": {name: value}}.
    nlohmann::ordered_json mails();
    // Requests of the relay, files and release services: {"service", "method", "path", "headers"}.
    nlohmann::ordered_json otherRequests();
    // SFTP operations that changed the storage: {"op": "open"|"close"|"remove"|"mkdir", "path", "mode"?}.
    nlohmann::ordered_json storageLog();
    void clearLogs();

    // service: "graphql", "relay", "files" or "release"; applies to its next `count` requests.
    void injectFault(const QString &service, int count, const VLTestFault &fault);
    // Drops every armed fault of every service, leaving tables and logs as they are.
    void clearFaults();
    // Requests a hold fault keeps now (a request counts from its arrival), and lets them all go on;
    // a reset closes held requests unanswered.
    int heldCount();
    int releaseHeld();

    // Local folder of the SFTP root (also served at /files/), and of the release folder.
    QString storageRoot() const;
    QString releaseDir() const;
    void putReleaseFile(const QString &name, const QByteArray &bytes);

    QUrl httpUrl(const QString &path) const;   // e.g. httpUrl("/files/a.jpg")
    int httpPort() const { return m_httpPort; }
    int sftpPort() const { return m_sftpPort; }
    QString hostKey() const { return m_hostKey; }             // "ssh-ed25519 AAAA..."
    QString hostKeySha256() const { return m_hostKeySha256; } // "SHA256:..."
    QString adminSecret() const { return m_adminSecret; }
    QString sftpUser() const { return m_sftpUser; }
    QString sftpPassword() const { return m_sftpPassword; }

    // The fixed cipher key text of the tests (32 lower-case letters and digits).
    static QString cipherKeyText();

    // Stops the backend now (also done automatically when the application ends).
    void stop();

    // A plain request to the backend's HTTP port, without the event loop. Throws on transport failure.
    struct Response {
        int status = 0;
        QByteArray body;
    };
    Response request(const QByteArray &method, const QString &path, const QByteArray &body = QByteArray(),
                     const QByteArray &contentType = QByteArrayLiteral("application/json"));

    ~VLTestBackend();

private:
    VLTestBackend();
    nlohmann::ordered_json control(const QByteArray &method, const QString &path,
                                   const nlohmann::ordered_json &body = nullptr);
    void requireRunning();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_error;
    bool m_failed = false;
    int m_httpPort = 0;
    int m_sftpPort = 0;
    QString m_hostKey;
    QString m_hostKeySha256;
    QString m_adminSecret;
    QString m_sftpUser;
    QString m_sftpPassword;
};
