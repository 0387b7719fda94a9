/*
 * Supplies the confirmation question for deleting a user; "@name" is filled after lookup.
 */
#include "language/vl_translation_areas.h"

QStringList vlUserKeys()
{
    return {
        QStringLiteral("Are you sure you want to delete @name from the user list?"),
    };
}
