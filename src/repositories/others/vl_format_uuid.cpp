#include "repositories/others/vl_format_uuid.h"

#include <cmath>

namespace {

qint64 ceilDiv(quint32 h, double divisor)
{
    return qint64(std::ceil(double(h) / divisor));
}

} // namespace

quint32 VLFormatUUID::displayHash(const QString &id)
{
    const qsizetype cut = id.lastIndexOf(QLatin1Char('_'));
    const QStringView tail = cut < 0 ? QStringView(id) : QStringView(id).mid(cut + 1);

    // Unsigned 32-bit arithmetic that wraps, as every installation computes it. Ids hold only
    // characters below 256; anything else hashes by its UTF-16 code unit, which is deterministic.
    quint32 h = 0;
    for (const QChar c : tail) {
        h += c.unicode();
        h += h << 10;
        h ^= h >> 6;
    }
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    h &= (quint32(1) << 30) - 1;
    return h == 0 ? 1 : h;
}

QString VLFormatUUID::formatCustomerUUID(const QString &id)
{
    return QStringLiteral("#CUST") + QString::number(ceilDiv(displayHash(id), 10000.0));
}

QString VLFormatUUID::formatEmployeeUUID(const std::optional<QString> &id)
{
    if (!id)
        return QStringLiteral("-");
    return QStringLiteral("#EMP") + QString::number(ceilDiv(displayHash(*id), 100000.0));
}
