#include "models/vl_local_time_offsets.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr qint64 kOffsetsDayMs = 86400000;
// Two offsets of one zone never differ by a day or more (the largest jump on record is a day, in
// the Pacific), so a wall time two days inside a period cannot also occur in another period.
constexpr qint64 kMarginMs = 2 * kOffsetsDayMs;
// Years 1900 to 2200: outside, the answer is left to Qt.
constexpr qint64 kFirstMs = -2208988800000;
constexpr qint64 kLastMs = 7258118400000;
constexpr std::size_t kMaxPeriods = 512;

// The reference: what Qt's local time says.
qint64 qtOffsetMs(qint64 utcMs)
{
    return qint64(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc()) * 1000;
}

// UTC times [start, end) with one offset, verified against Qt's local time at both ends.
struct Period {
    qint64 start;
    qint64 end;
    qint64 offset;
};

class Cache {
public:
    const Period *periodAt(qint64 utcMs)
    {
        refreshIfStale();
        auto it = std::upper_bound(m_periods.begin(), m_periods.end(), utcMs,
                                   [](qint64 t, const Period &p) { return t < p.start; });
        if (it != m_periods.begin() && utcMs < std::prev(it)->end)
            return &*std::prev(it);
        return discover(utcMs);
    }

    const Period *periodOfLocal(qint64 localMs)
    {
        refreshIfStale();
        // Periods are disjoint and ordered, and so are their wall-time ranges.
        auto it = std::upper_bound(m_periods.begin(), m_periods.end(), localMs,
                                   [](qint64 t, const Period &p) { return t < p.start + p.offset; });
        if (it != m_periods.begin() && localMs < std::prev(it)->end + std::prev(it)->offset)
            return &*std::prev(it);
        return discover(localMs - qtOffsetMs(localMs));
    }

    void refreshIfStale()
    {
        if (m_holds > 0)
            return;
        const char *tz = std::getenv("TZ");
        const bool hasTz = tz != nullptr;
        const auto now = std::chrono::steady_clock::now();
        if (hasTz == m_hasTz && (!hasTz || m_tz == tz) && now - m_filledAt < std::chrono::minutes(1))
            return;
        m_periods.clear();
        m_hasTz = hasTz;
        m_tz = hasTz ? tz : "";
        m_filledAt = now;
    }

    const Period *discover(qint64 utcMs)
    {
        if (utcMs < kFirstMs || utcMs >= kLastMs)
            return nullptr;
        const QTimeZone zone = QTimeZone::systemTimeZone();
        if (!zone.isValid())
            return nullptr;
        // With no change on record on a side, the period runs to the end of the years covered.
        Period p{kFirstMs, kLastMs, qtOffsetMs(utcMs)};
        if (zone.hasTransitions()) {
            const QTimeZone::OffsetData before = zone.previousTransition(QDateTime::fromMSecsSinceEpoch(utcMs + 1, Qt::UTC));
            const QTimeZone::OffsetData after = zone.nextTransition(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC));
            if (before.atUtc.isValid())
                p.start = std::max(p.start, before.atUtc.toMSecsSinceEpoch());
            if (after.atUtc.isValid())
                p.end = std::min(p.end, after.atUtc.toMSecsSinceEpoch());
        }
        // The zone data and the C library read the same rules; a disagreement leaves it to Qt.
        if (p.start >= p.end || zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC)) * qint64(1000) != p.offset
            || qtOffsetMs(p.start) != p.offset || qtOffsetMs(p.end - 1) != p.offset)
            return nullptr;
        if (m_periods.size() >= kMaxPeriods)
            m_periods.clear();
        auto it = std::lower_bound(m_periods.begin(), m_periods.end(), p.start,
                                   [](const Period &q, qint64 t) { return q.start < t; });
        if (it != m_periods.end() && it->start == p.start)
            return &*it; // known already: a wall time in a gap looks for it again
        return &*m_periods.insert(it, p);
    }

    int m_holds = 0;

private:
    std::vector<Period> m_periods;
    bool m_hasTz = false;
    std::string m_tz;
    std::chrono::steady_clock::time_point m_filledAt;
};

thread_local Cache cache;

} // namespace

VLLocalTimeOffsets::Hold::Hold()
{
    cache.refreshIfStale();
    ++cache.m_holds;
}

VLLocalTimeOffsets::Hold::~Hold()
{
    --cache.m_holds;
}

std::optional<qint64> VLLocalTimeOffsets::offsetAtUtc(qint64 utcMs)
{
    const Period *p = cache.periodAt(utcMs);
    if (!p)
        return std::nullopt;
    return p->offset;
}

std::optional<qint64> VLLocalTimeOffsets::utcOfLocal(qint64 localMs)
{
    const Period *p = cache.periodOfLocal(localMs);
    if (!p)
        return std::nullopt;
    const qint64 utcMs = localMs - p->offset;
    if (utcMs < p->start + kMarginMs || utcMs >= p->end - kMarginMs)
        return std::nullopt;
    return utcMs;
}
