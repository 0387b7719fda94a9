#pragma once

#include <QString>

struct VLBuildSettings;

// Where and how the picture storage is reached. Copied whole at the start of every call, so a
// call never sees half of a change.
struct VLStorageSettings {
    QString host;
    int port = 22;
    QString username;
    QString password;  // never printed
    QString hostKey;   // "ssh-ed25519 AAAA... [comment]" or "SHA256:<base64>"
    QString baseUrl;   // ends with "/"

    static VLStorageSettings fromBuildSettings(const VLBuildSettings &settings);
};
