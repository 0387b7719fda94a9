#include "language/vl_translation_areas.h"

QStringList vlRoleKeys()
{
    return {
        // Role list, search and tiles.
        QStringLiteral("Manage Roles"),
        QStringLiteral("@value Permissions"),
        QStringLiteral("Search Role or Permission"),
        QStringLiteral("Role"),
        QStringLiteral("Accountant"),
        // Role details: card titles and their chips.
        QStringLiteral("User"),
        QStringLiteral("Client"),
        QStringLiteral("Customer"),
        QStringLiteral("Create User"),
        QStringLiteral("Edit User"),
        QStringLiteral("Manage User"),
        QStringLiteral("Delete User"),
        QStringLiteral("View User"),
        QStringLiteral("Create Role"),
        QStringLiteral("Edit Role"),
        QStringLiteral("Manage Role"),
        QStringLiteral("Delete Role"),
        QStringLiteral("Create Client"),
        QStringLiteral("Edit Client"),
        QStringLiteral("Manage Client"),
        QStringLiteral("Delete Client"),
        QStringLiteral("Create Customer"),
        QStringLiteral("Edit Customer"),
        QStringLiteral("Manage Customer"),
        QStringLiteral("Show Customer"),
        QStringLiteral("Delete Customer"),
        // Role editor and the delete confirmation.
        QStringLiteral("Edit Role - @value"),
        QStringLiteral("Create New Role"),
        QStringLiteral("Name"),
        QStringLiteral("Enter Role Name"),
        QStringLiteral("Staff"),
        QStringLiteral("Save"),
        QStringLiteral("Create"),
        QStringLiteral("Are you sure you want to delete the role @name? Users with this role will have default "
                       "permissions until they are relocated."),
    };
}
