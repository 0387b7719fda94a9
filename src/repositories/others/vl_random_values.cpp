#include "repositories/others/vl_random_values.h"

#include <QRandomGenerator>

int VLRandomValues::getRandomCode()
{
    // The upper bound is exclusive. The system generator, since the code seeds a password.
    return int(QRandomGenerator::system()->bounded(1000, 9999));
}

QString VLRandomValues::getRandomPassword()
{
    return QStringLiteral("VEL_") + QString::number(getRandomCode()) + QStringLiteral("_mora");
}
