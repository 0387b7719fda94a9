#include "language/vl_translation_areas.h"

QStringList vlUserKeys()
{
    return {
        QStringLiteral("Are you sure you want to delete @name from the user list?"),
        // The users list: its header, the table's column titles and the card menu.
        QStringLiteral("Manage Users"),
        QStringLiteral("Role"),
        QStringLiteral("Name"),
        QStringLiteral("E-Mail"),
        QStringLiteral("Last Login"),
        QStringLiteral("Action"),
        QStringLiteral("Edit User"),
        QStringLiteral("Delete User"),
        // The profile's lines.
        QStringLiteral("Birthday"),
        // The create and edit form.
        QStringLiteral("Create User"),
        QStringLiteral("Edit @user"),
        QStringLiteral("Full Name"),
        QStringLiteral("Add E-Mail"),
        QStringLiteral("Password"),
        QStringLiteral("Create"),
        QStringLiteral("Save"),
    };
}
