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

    // The view-user rule in force (see setViewUserRule); without one a company account may and
    // every other account may not.
    static bool permissionViewUser();

    // Calls `changed` whenever the answers above may have changed, while `context` exists: when
    // the signed-in account changes, and when the rule's inputs change (rulesInputsChanged) in a
    // way that turns its answer.
    static void follow(QObject *context, std::function<void()> changed);

    // Replaces the view-user rule (empty restores the built-in one).
    static void setViewUserRule(std::function<bool()> rule);
    static bool hasViewUserRule();
    // Something the rule reads besides the account (the roles list) changed.
    static void rulesInputsChanged();
};
