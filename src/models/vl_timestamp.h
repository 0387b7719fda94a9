#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <compare>
#include <optional>

// A point in time as the records keep it: ISO-8601 text such as "2024-03-05T08:09:10.123456".
// Every stamp the system makes is local time without a zone; a value read with a zone ("Z" or
// an offset) is held in UTC and written back with a final "Z". Microseconds are kept, and two
// stamps compare as points in time, never as text (a UTC and a local stamp of the same instant
// are equal).
class VLTimestamp {
public:
    enum class Zone { Local, Utc };

    // A null stamp: no value. It orders before every real stamp and writes as an empty text.
    VLTimestamp() = default;

    // Strict read. Accepts a date of year (four to six digits, optional sign), month and day
    // (hyphens optional), optionally followed by "T" or a space and a time of hours, optional
    // minutes and optional seconds (colons optional) with an optional fraction ("." or ",";
    // digits beyond the microsecond are dropped), optionally followed by "Z" or an offset of
    // hours with optional minutes ("+01", "+01:00", "-0130"). Values out of range (month 13,
    // 30 February, hour 24, ...) and any other text give none.
    static std::optional<VLTimestamp> parse(const QString &text);

    // The current local time, without zone, from the replaceable clock (VLClock).
    static VLTimestamp now();

    static VLTimestamp fromMicrosecondsSinceEpoch(qint64 microseconds, Zone zone = Zone::Local);
    // Millisecond precision; a QDateTime with an offset or a time zone is held in UTC.
    static VLTimestamp fromDateTime(const QDateTime &dateTime);
    // Local midnight of `date`.
    static VLTimestamp fromDate(const QDate &date);

    bool isNull() const { return !m_valid; }
    bool isUtc() const { return m_utc; }

    // The parts in the stamp's own time (local or UTC). The year is the ISO year (0 is 1 BC).
    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }
    int second() const { return m_second; }
    int microsecond() const { return m_microsecond; } // 0..999999 within the second
    QDate date() const;

    qint64 toMicrosecondsSinceEpoch() const { return m_epochMicroseconds; }
    // Millisecond precision, in the stamp's own time spec.
    QDateTime toDateTime() const;
    VLTimestamp toLocalTime() const;
    VLTimestamp toUtc() const;

    // Point-in-time arithmetic; the result keeps the zone of this stamp.
    VLTimestamp addMicroseconds(qint64 microseconds) const;
    VLTimestamp addSecs(qint64 seconds) const { return addMicroseconds(seconds * 1000000); }
    // `other` minus this, in microseconds.
    qint64 microsecondsTo(const VLTimestamp &other) const;

    // "2024-03-05T08:09:10.123", with three more digits when the microseconds within the
    // millisecond are not zero, and a final "Z" for a UTC stamp. Empty for a null stamp.
    QString toString() const;

    friend bool operator==(const VLTimestamp &a, const VLTimestamp &b)
    {
        return a.m_valid == b.m_valid && (!a.m_valid || a.m_epochMicroseconds == b.m_epochMicroseconds);
    }
    friend std::strong_ordering operator<=>(const VLTimestamp &a, const VLTimestamp &b)
    {
        if (a.m_valid != b.m_valid)
            return a.m_valid ? std::strong_ordering::greater : std::strong_ordering::less;
        if (!a.m_valid)
            return std::strong_ordering::equal;
        return a.m_epochMicroseconds <=> b.m_epochMicroseconds;
    }

private:
    static std::optional<VLTimestamp> fromParts(int year, int month, int day, int hour, int minute, int second,
                                                int microsecond, Zone zone);

    bool m_valid = false;
    bool m_utc = false;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    int m_microsecond = 0;
    qint64 m_epochMicroseconds = 0;
};

Q_DECLARE_METATYPE(VLTimestamp)
