#include "language/vl_translation_areas.h"

QStringList vlRoleKeys()
{
    return {
        // The permission cards: the module switch, the note for a module the role lacks, and the
        // captions of the boxes.
        QStringLiteral("Activate all Modules"),
        QStringLiteral("This role has no permissions in this module."),
        QStringLiteral("View"),
        QStringLiteral("Show"),
        QStringLiteral("Create"),
        QStringLiteral("Edit"),
        QStringLiteral("Manage"),
        QStringLiteral("Delete"),
        QStringLiteral("Move"),
        QStringLiteral("Add"),
        QStringLiteral("Send"),
        QStringLiteral("Duplicate"),
        QStringLiteral("Create Payment"),
        QStringLiteral("Delete Payment"),
        QStringLiteral("Income"),
        QStringLiteral("Expense"),
        QStringLiteral("Income VS Expense"),
        QStringLiteral("Loss & Profit"),
        QStringLiteral("Tax"),
        QStringLiteral("Invoice"),
        QStringLiteral("Bill"),
        QStringLiteral("Balance Sheet"),
        QStringLiteral("Ledger"),
        QStringLiteral("Trial Balance"),
    };
}
