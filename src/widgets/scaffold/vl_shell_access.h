#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>

// What the shell's menus ask about the signed-in account: its type and whether it may view users
// (the permission that guards the user and payroll entries).
class VLShellAccess {
public:
    // "company", "user", "client", or "" before the first sign-in.
    static QString accountType();
    static bool isClient() { return accountType() == QLatin1String("client"); }

    // A company account may; a user account as its role's staff module says (through the users
    // controller once it exists, refused until then); any other account may not.
    static bool permissionViewUser();

    // Calls `changed` whenever the answers above may have changed, while `context` exists.
    static void follow(QObject *context, std::function<void()> changed);

    // Tests and later subsystems: replaces the view-user rule (empty restores the built-in one).
    static void setViewUserRule(std::function<bool()> rule);
};
