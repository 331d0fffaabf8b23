#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace TorviKastelworksWidgets
{

// Limits the track events of a slider drag to one per 100 ms: an event may go
// when none went yet or 101 whole milliseconds or more have passed since the
// last one that went.
class TrackEventThrottle
{
public:
    // Microseconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;

    static std::int64_t steadyMicroseconds();

    explicit TrackEventThrottle(Clock clock = &TrackEventThrottle::steadyMicroseconds);

    // Whether an event may go now; when it may, now counts as its time.
    bool pass();
    // The clock read from now on (tests set their own).
    void setClock(Clock clock);

private:
    Clock m_clock;
    std::optional<std::int64_t> m_lastPosted;
};

} // namespace TorviKastelworksWidgets
