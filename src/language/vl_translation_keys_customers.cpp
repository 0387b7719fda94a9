/*
 * Returns an empty list, so this area supplies no keys.
 */
#include "language/vl_translation_areas.h"

QStringList vlCustomerKeys()
{
    return {
    };
}
