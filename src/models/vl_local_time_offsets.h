#pragma once

#include <QtGlobal>

#include <optional>

// The local zone's offset from UTC, cached for the stretches of time between two changes of the
// zone's rules (a daylight-saving switch, a change of law). Qt's local time asks the C library,
// which checks the zone file on every call; a list of records holds thousands of stamps. Only
// times that are unambiguous and well away from any change are answered here: for the others
// (a daylight-saving gap or repeated hour, years the cache does not cover) the answer is none and
// the caller asks Qt, so every result is the one Qt would give. The cache is per thread, and is
// dropped when TZ changes and once a minute, so a new system zone is picked up.
class VLLocalTimeOffsets {
public:
    // The offset in milliseconds in force at the UTC instant `utcMs`.
    static std::optional<qint64> offsetAtUtc(qint64 utcMs);
    // The UTC instant of the local wall time `localMs` (the wall time counted as if it were UTC),
    // when that wall time occurs exactly once and at least two days from any change of offset.
    static std::optional<qint64> utcOfLocal(qint64 localMs);

    // While one lives on a thread, the zone is taken as it stood when the outermost one began:
    // reading one record's dozen stamps asks for TZ once, not once per stamp.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };
};
