#pragma once

#include <QString>
#include <QStringList>

// The steps of start-up before the root view runs. Each throws with a message naming the
// file or folder that failed; nothing after a failed step is attempted.
class VLStartup {
public:
    static const QStringList &boxNames(); // "auth", "clients", "users", "roles", "customers"

    // Settings store, support directory, box store and the five boxes, in this order.
    static void prepare(const QString &supportDirectory, const QString &settingsFile);
    static QString defaultSupportDirectory();
    static QString defaultSettingsFile();
};
