#include "TrackEventThrottle.h"

#include <chrono>
#include <utility>

namespace TorviKastelworksWidgets
{

std::int64_t TrackEventThrottle::steadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TrackEventThrottle::TrackEventThrottle(Clock clock) : m_clock(std::move(clock)) {}

bool TrackEventThrottle::pass()
{
    const std::int64_t now = m_clock();
    if (m_lastPosted && (now - *m_lastPosted) / 1000 <= 100)
        return false;
    m_lastPosted = now;
    return true;
}

void TrackEventThrottle::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

} // namespace TorviKastelworksWidgets
