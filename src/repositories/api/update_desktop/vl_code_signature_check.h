#pragma once

#include "theme/vl_platform_identify.h"
#include "repositories/api/update_desktop/vl_installer_authenticity_interface.h"

#include <QStringList>

#include <chrono>

// The platform's code-signature verification, against the publisher identity of the build
// settings: on Windows the Authenticode signature must be valid and its signer's common name
// (or whole subject) must be the publisher; on macOS `codesign` must verify the file and name the
// publisher as an authority or team. Anything else fails closed: no publisher configured, no tool,
// a tool that fails or times out, another platform. Every wait on a tool is awaited; the UI thread
// never blocks on one.
class VLCodeSignatureCheck : public VLInstallerAuthenticityInterface {
public:
    // `toolTimeout`: how long one tool may take before it is stopped and the check fails.
    explicit VLCodeSignatureCheck(std::chrono::milliseconds toolTimeout = std::chrono::minutes(1));

    QCoro::Task<bool> isGenuine(QString path) override;

    // The decisions on the tools' outputs, kept apart so they can be checked on any machine.
    static bool windowsSignerMatches(const QString &subject, const QString &publisher);
    static bool macSignerMatches(const QString &codesignDetails, const QString &publisher);

private:
    struct Run {
        bool ok = false;
        QString out;
        QString err;
    };
    // Starts a tool with separate arguments (no shell) and awaits it; the installer's path
    // travels as an argument or in the environment, never inside a command text.
    static QCoro::Task<Run> run(std::chrono::milliseconds timeout, QString program, QStringList arguments,
                                QString pathVariable = {}, QString path = {});

    std::chrono::milliseconds m_toolTimeout;
};
