#pragma once

#include <QtGlobal>

#include <functional>

// The source of "now" for every stamp the system makes. Sync decisions compare stamps, so
// tests replace the source with a fixed, hand-advanced time to make those decisions repeatable.
class VLClock {
public:
    // Microseconds since 1970-01-01T00:00:00Z.
    static qint64 currentMicroseconds();

    // Replaces the source (tests). An empty function restores the system clock.
    static void setSource(std::function<qint64()> source);
    // Freezes the clock at `microsecondsSinceEpoch` until advanced or reset (tests).
    static void setFixed(qint64 microsecondsSinceEpoch);
    // Moves a frozen clock forward (or back, for a negative amount). Has no effect on the
    // system clock.
    static void advance(qint64 microseconds);
    // Back to the system clock.
    static void reset();
};
