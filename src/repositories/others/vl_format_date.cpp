#include "repositories/others/vl_format_date.h"

#include <QStringList>

namespace {

QString two(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QString yearOf(const VLTimestamp &t)
{
    const int y = t.year();
    return (y < 0 ? QStringLiteral("-") : QString()) + QString::number(y < 0 ? -y : y).rightJustified(4, QLatin1Char('0'));
}

} // namespace

QString VLFormatDate::formatDate(const std::optional<VLTimestamp> &date, bool toCSV)
{
    if (!date || date->isNull())
        return QStringLiteral("-");
    const QLatin1Char sep(toCSV ? '/' : '.');
    return two(date->day()) + sep + two(date->month()) + sep + yearOf(*date);
}

QString VLFormatDate::formatDateWithHours(const std::optional<VLTimestamp> &date)
{
    if (!date || date->isNull())
        return QStringLiteral("-");
    // The 24-hour clock: without an AM/PM mark a 12-hour 02:05:09 could be either time of day.
    return formatDate(date) + QLatin1Char(' ') + two(date->hour()) + QLatin1Char(':') + two(date->minute())
        + QLatin1Char(':') + two(date->second());
}

std::optional<VLTimestamp> VLFormatDate::formatDateFromCSV(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return std::nullopt;
    // day/month/year -> year-month-day, then the strict ISO read (local time, as no zone is given).
    const QString iso = parts.last() + QLatin1Char('-') + parts.at(1) + QLatin1Char('-') + parts.first();
    return VLTimestamp::parse(iso);
}
