#include "language/vl_translation_areas.h"

QStringList vlClientKeys()
{
    return {
    };
}
