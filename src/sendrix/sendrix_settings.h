#pragma once

#include <QString>

struct VLBuildSettings;

// The relay account and the outgoing mail server's data. One value object per Sendrix, taken
// whole from the build settings, so no other instance can change it while a mail is under way.
struct SendrixSettings {
    QString relayAddress;  // where the form is posted
    QString host;          // outgoing mail server
    QString username;      // sending account, an e-mail address
    QString password;      // never printed
    int port = 587;
    bool authentication = true;
    QString secure = QStringLiteral("tls");
    QString name = QStringLiteral("Velmora"); // sender's display name

    static SendrixSettings fromBuildSettings(const VLBuildSettings &settings);
};
