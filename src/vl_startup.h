#pragma once

#include "vl_startup_report.h"

#include <QString>
#include <QStringList>

// The steps of start-up before the root view runs. Each throws with a message naming the
// file or folder that failed; nothing after a failed step is attempted.
class VLStartup {
public:
    static const QStringList &boxNames(); // "auth", "clients", "users", "roles", "customers"

    // Settings store, support directory, box store and the five boxes, in this order. A box store
    // that is damaged (SQLite's quick check, or a file that is no database) is moved aside and a
    // fresh one is opened in its place: its records come back from the server, its stored
    // sign-in is gone. The report names the file that was moved aside.
    static VLStartupReport prepare(const QString &supportDirectory, const QString &settingsFile);
    static QString defaultSupportDirectory();
    static QString defaultSettingsFile();
};
