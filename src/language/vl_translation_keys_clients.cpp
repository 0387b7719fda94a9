/*
 * Supplies the texts of the client screens as a new list on each call, grouped by the place that
 * shows them.
 */
#include "language/vl_translation_areas.h"

QStringList vlClientKeys()
{
    // Each entry must equal, letter for letter, the text its screen passes to the translator;
    // "Upload Photo" and "Change photo" differ in their capitals and have to stay that way on both
    // sides. "@name" and "@client" are placeholders, filled after the lookup from parameters
    // called "name" and "client".
    return {
        // Clients list and table.
        QStringLiteral("Manage Clients"),
        QStringLiteral("Name"),
        QStringLiteral("Total Estimate"),
        QStringLiteral("This Month Total Estimate"),
        QStringLiteral("Last Login"),
        QStringLiteral("Total"),
        QStringLiteral("Action"),
        // Card menus and the delete confirmation.
        QStringLiteral("Edit Client"),
        QStringLiteral("Delete Client"),
        QStringLiteral("Are you sure you want to delete @name from the client list?"),
        QStringLiteral("Delete"),
        QStringLiteral("Cancel"),
        // Client editor.
        QStringLiteral("Create Client"),
        QStringLiteral("Edit @client"),
        QStringLiteral("Full Name"),
        QStringLiteral("E-Mail"),
        QStringLiteral("Add E-Mail"),
        QStringLiteral("Password"),
        QStringLiteral("Upload Photo"),
        QStringLiteral("Change photo"),
        QStringLiteral("Delete Photo"),
        QStringLiteral("Create"),
        QStringLiteral("Save"),
        // Client profile.
        QStringLiteral("Deals"),
        QStringLiteral("Projects"),
        // The account type the welcome and deletion mails name.
        QStringLiteral("Client"),
    };
}
