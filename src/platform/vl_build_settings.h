#pragma once

#include <QString>

// Everything fixed when Velmora is built and deployed. Non-secret defaults come from CMake;
// secrets come only from the configuration file or the environment, never from the sources.
struct VLBuildSettings {
    QString graphqlEndpoint;
    QString hasuraSecret;
    int graphqlTimeoutMs = 30000;

    QString relayAddress;
    QString mailHost;
    QString mailUsername;
    QString mailPassword;

    QString storageHost;
    int storagePort = 22;
    QString storageUsername;
    QString storagePassword;
    QString storageHostKey;   // "ssh-ed25519 AAAA..." (OpenSSH public key line) or its SHA-256 fingerprint
    QString storageBaseUrl;   // ends with "/"

    QString cipherKeyText;

    QString manifestUrl;
    QString installerBaseUrl;
    QString localVersion;
    QString publisherIdentity; // who must have signed a downloaded installer

    // CMake defaults only.
    static VLBuildSettings defaults();
    // Defaults, then the configuration file (INI), then the environment (VELMORA_*).
    // Throws std::runtime_error naming the file when it exists but cannot be read.
    static VLBuildSettings load(const QString &configFile = QString());
    // The path used when load() is given none: $VELMORA_CONFIG or <config dir>/velmora/velmora.conf.
    static QString defaultConfigPath();

    // The settings of this process. Tests install their own.
    static const VLBuildSettings &current();
    static void setCurrent(const VLBuildSettings &settings);
};
