/*
 * Answers "what time is it" from one shared state with three levels: a fixed time wins over a
 * replaced source, and the system clock is used when neither is set.
 */
#include "models/vl_clock.h"

#include <chrono>
#include <optional>

namespace {

struct ClockState {
    std::function<qint64()> source;
    std::optional<qint64> fixed;
};

// The function-local static is built on first use, so the clock also works during the start-up of
// other static objects.
ClockState &state()
{
    static ClockState s;
    return s;
}

} // namespace

qint64 VLClock::currentMicroseconds()
{
    ClockState &s = state();
    if (s.fixed)
        return *s.fixed;
    if (s.source)
        return s.source();
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void VLClock::setSource(std::function<qint64()> source)
{
    ClockState &s = state();
    // Without this reset the old fixed time would still win and hide the new source.
    s.fixed.reset();
    s.source = std::move(source);
}

void VLClock::setFixed(qint64 microsecondsSinceEpoch)
{
    ClockState &s = state();
    s.source = nullptr;
    s.fixed = microsecondsSinceEpoch;
}

// After setFixed(1000), advance(500) gives 1500. A replaced source is not moved either.
void VLClock::advance(qint64 microseconds)
{
    ClockState &s = state();
    if (s.fixed)
        *s.fixed += microseconds;
}

void VLClock::reset()
{
    ClockState &s = state();
    s.source = nullptr;
    s.fixed.reset();
}
