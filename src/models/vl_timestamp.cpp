#include "models/vl_timestamp.h"

#include "models/vl_clock.h"
#include "models/vl_local_time_offsets.h"

#include <QRegularExpression>
#include <QTime>

namespace {

// Beyond this the microsecond count since 1970 would not fit comfortably in 64 bits.
constexpr int kMinYear = -271820;
constexpr int kMaxYear = 275759;

constexpr qint64 kDayMs = 86400000;
constexpr qint64 kJulianDayOfEpoch = 2440588; // 1970-01-01

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// A local wall time counted as if it were UTC.
qint64 wallClockMs(const QDate &date, const QTime &time)
{
    return (date.toJulianDay() - kJulianDayOfEpoch) * kDayMs + time.msecsSinceStartOfDay();
}

// Qt's calendar has no year 0: ISO year 0 is Qt's year -1 (1 BC), ISO -1 is Qt's -2, and so on.
int toQtYear(int isoYear)
{
    return isoYear <= 0 ? isoYear - 1 : isoYear;
}

int toIsoYear(int qtYear)
{
    return qtYear < 0 ? qtYear + 1 : qtYear;
}

QString pad(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QString yearText(int year)
{
    const int magnitude = year < 0 ? -year : year;
    if (magnitude <= 9999)
        return (year < 0 ? QStringLiteral("-") : QString()) + pad(magnitude, 4);
    return (year < 0 ? QStringLiteral("-") : QStringLiteral("+")) + pad(magnitude, 6);
}

const QRegularExpression &isoPattern()
{
    // Only ASCII digits: [0-9] rather than \d, which could match other scripts' digits. The zone,
    // an upper-case "Z" or an offset, follows the time directly.
    static const QRegularExpression re(QStringLiteral(
        "^([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2})"
        "(?:[T ]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?"
        "(Z|([+-])([0-9]{2})(?::?([0-9]{2}))?)?)?$"));
    return re;
}

// The parts of a stamp in the form every writer uses: "2024-03-05T08:09:10", an optional "." and
// fraction, an optional final "Z". Lists hold thousands of stamps, and this is many times quicker
// than the general pattern, which reads every other form.
struct CommonForm {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
    bool utc = false;
};

bool readCommonForm(const QString &text, CommonForm &form)
{
    const qsizetype size = text.size();
    if (size < 19)
        return false;
    const QChar *c = text.constData();
    auto digits = [c](qsizetype at, int count, int &value) {
        value = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t d = c[i].unicode();
            if (d < u'0' || d > u'9')
                return false;
            value = value * 10 + (d - u'0');
        }
        return true;
    };
    if (c[4] != u'-' || c[7] != u'-' || c[10] != u'T' || c[13] != u':' || c[16] != u':' || !digits(0, 4, form.year)
        || !digits(5, 2, form.month) || !digits(8, 2, form.day) || !digits(11, 2, form.hour)
        || !digits(14, 2, form.minute) || !digits(17, 2, form.second))
        return false;
    qsizetype at = 19;
    form.microsecond = 0;
    if (at < size && c[at] == u'.') {
        const qsizetype first = ++at;
        int scale = 100000;
        for (; at < size && c[at] >= u'0' && c[at] <= u'9'; ++at) {
            // Kept to the microsecond; finer digits are dropped, as the general reading does.
            form.microsecond += (c[at].unicode() - u'0') * scale;
            scale /= 10;
        }
        if (at == first)
            return false;
    }
    form.utc = at < size && c[at] == u'Z';
    return at + (form.utc ? 1 : 0) == size;
}

} // namespace

std::optional<VLTimestamp> VLTimestamp::fromParts(int year, int month, int day, int hour, int minute, int second,
                                                  int microsecond, Zone zone)
{
    if (year < kMinYear || year > kMaxYear)
        return std::nullopt;
    if (!QDate::isValid(toQtYear(year), month, day))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || microsecond < 0
        || microsecond > 999999)
        return std::nullopt;

    const QDate date(toQtYear(year), month, day);
    const QTime time(hour, minute, second, microsecond / 1000);
    qint64 epochMs = 0;
    if (zone == Zone::Utc) {
        epochMs = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    } else if (const std::optional<qint64> cached = VLLocalTimeOffsets::utcOfLocal(wallClockMs(date, time))) {
        epochMs = *cached;
    } else {
        const QDateTime dateTime(date, time, Qt::LocalTime);
        if (dateTime.isValid()) {
            epochMs = dateTime.toMSecsSinceEpoch();
        } else {
            // A local time inside a daylight-saving gap (02:30 on the spring switch, or midnight
            // in zones that switch then) does not exist; Qt calls it invalid. It is still a valid
            // text, so it counts with the offset in force before the gap, i.e. it moves forward
            // by the gap, as other writers resolve it.
            const qint64 naive = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
            const int offsetBefore = QDateTime::fromMSecsSinceEpoch(naive - 86400000, Qt::LocalTime).offsetFromUtc();
            epochMs = naive - qint64(offsetBefore) * 1000;
        }
    }

    VLTimestamp t;
    t.m_valid = true;
    t.m_utc = zone == Zone::Utc;
    t.m_year = year;
    t.m_month = month;
    t.m_day = day;
    t.m_hour = hour;
    t.m_minute = minute;
    t.m_second = second;
    t.m_microsecond = microsecond;
    // A local time in a daylight-saving gap keeps its written parts, so it writes back as read.
    t.m_epochMicroseconds = epochMs * 1000 + microsecond % 1000;
    return t;
}

std::optional<VLTimestamp> VLTimestamp::parse(const QString &text)
{
    if (CommonForm form; readCommonForm(text, form))
        return fromParts(form.year, form.month, form.day, form.hour, form.minute, form.second, form.microsecond,
                         form.utc ? Zone::Utc : Zone::Local);

    const QRegularExpressionMatch m = isoPattern().match(text);
    if (!m.hasMatch())
        return std::nullopt;

    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    const int hour = m.hasCaptured(4) ? m.captured(4).toInt() : 0;
    const int minute = m.hasCaptured(5) ? m.captured(5).toInt() : 0;
    const int second = m.hasCaptured(6) ? m.captured(6).toInt() : 0;
    int microsecond = 0;
    if (m.hasCaptured(7)) {
        // Kept to the microsecond; finer digits are dropped, not rounded (rounding could carry
        // into the next second).
        const QString fraction = m.captured(7).left(6).leftJustified(6, QLatin1Char('0'));
        microsecond = fraction.toInt();
    }

    const bool hasZone = m.hasCaptured(8);
    auto local = fromParts(year, month, day, hour, minute, second, microsecond, hasZone ? Zone::Utc : Zone::Local);
    if (!local || !hasZone)
        return local;

    // "Z" or an offset: the value is held in UTC.
    if (!m.hasCaptured(9))
        return local;
    const int offsetHours = m.captured(10).toInt();
    const int offsetMinutes = m.hasCaptured(11) ? m.captured(11).toInt() : 0;
    if (offsetHours > 23 || offsetMinutes > 59)
        return std::nullopt;
    const qint64 offsetSeconds = (offsetHours * 60 + offsetMinutes) * 60 * (m.captured(9) == QLatin1String("-") ? -1 : 1);
    // 10:00+01:00 is 09:00 UTC.
    return local->addSecs(-offsetSeconds);
}

VLTimestamp VLTimestamp::now()
{
    return fromMicrosecondsSinceEpoch(VLClock::currentMicroseconds(), Zone::Local);
}

VLTimestamp VLTimestamp::fromMicrosecondsSinceEpoch(qint64 microseconds, Zone zone)
{
    const qint64 ms = floorDiv(microseconds, 1000);
    const int subMillisecond = int(microseconds - ms * 1000);
    QDate d;
    QTime tm;
    if (const std::optional<qint64> offset = zone == Zone::Local ? VLLocalTimeOffsets::offsetAtUtc(ms) : std::nullopt) {
        const qint64 wall = ms + *offset;
        const qint64 days = floorDiv(wall, kDayMs);
        d = QDate::fromJulianDay(days + kJulianDayOfEpoch);
        tm = QTime::fromMSecsSinceStartOfDay(int(wall - days * kDayMs));
    } else {
        const QDateTime dt = QDateTime::fromMSecsSinceEpoch(ms, zone == Zone::Utc ? Qt::UTC : Qt::LocalTime);
        if (!dt.isValid())
            return VLTimestamp();
        d = dt.date();
        tm = dt.time();
    }

    VLTimestamp t;
    t.m_valid = true;
    t.m_utc = zone == Zone::Utc;
    t.m_year = toIsoYear(d.year());
    t.m_month = d.month();
    t.m_day = d.day();
    t.m_hour = tm.hour();
    t.m_minute = tm.minute();
    t.m_second = tm.second();
    t.m_microsecond = tm.msec() * 1000 + subMillisecond;
    t.m_epochMicroseconds = microseconds;
    return t;
}

VLTimestamp VLTimestamp::fromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return VLTimestamp();
    const Zone zone = dateTime.timeSpec() == Qt::LocalTime ? Zone::Local : Zone::Utc;
    return fromMicrosecondsSinceEpoch(dateTime.toMSecsSinceEpoch() * 1000, zone);
}

VLTimestamp VLTimestamp::fromDate(const QDate &date)
{
    if (!date.isValid())
        return VLTimestamp();
    return fromParts(toIsoYear(date.year()), date.month(), date.day(), 0, 0, 0, 0, Zone::Local).value_or(VLTimestamp());
}

QDate VLTimestamp::date() const
{
    return m_valid ? QDate(toQtYear(m_year), m_month, m_day) : QDate();
}

QDateTime VLTimestamp::toDateTime() const
{
    if (!m_valid)
        return QDateTime();
    return QDateTime(date(), QTime(m_hour, m_minute, m_second, m_microsecond / 1000), m_utc ? Qt::UTC : Qt::LocalTime);
}

VLTimestamp VLTimestamp::toLocalTime() const
{
    if (!m_valid || !m_utc)
        return *this;
    return fromMicrosecondsSinceEpoch(m_epochMicroseconds, Zone::Local);
}

VLTimestamp VLTimestamp::toUtc() const
{
    if (!m_valid || m_utc)
        return *this;
    return fromMicrosecondsSinceEpoch(m_epochMicroseconds, Zone::Utc);
}

VLTimestamp VLTimestamp::addMicroseconds(qint64 microseconds) const
{
    if (!m_valid)
        return *this;
    return fromMicrosecondsSinceEpoch(m_epochMicroseconds + microseconds, m_utc ? Zone::Utc : Zone::Local);
}

qint64 VLTimestamp::microsecondsTo(const VLTimestamp &other) const
{
    return other.m_epochMicroseconds - m_epochMicroseconds;
}

QString VLTimestamp::toString() const
{
    if (!m_valid)
        return QString();
    QString text = yearText(m_year) + QLatin1Char('-') + pad(m_month, 2) + QLatin1Char('-') + pad(m_day, 2)
        + QLatin1Char('T') + pad(m_hour, 2) + QLatin1Char(':') + pad(m_minute, 2) + QLatin1Char(':')
        + pad(m_second, 2) + QLatin1Char('.') + pad(m_microsecond / 1000, 3);
    if (m_microsecond % 1000 != 0)
        text += pad(m_microsecond % 1000, 3);
    if (m_utc)
        text += QLatin1Char('Z');
    return text;
}
