#pragma once

// The two steps of moving a label along a line of its own (an isotherm value
// along its isotherm): along each segment, the lengths at which the label's
// point is free (what the boxes in the way leave of the segment's stretch);
// and the search of the segments outwards from the start for the free length
// nearest it. Both are exact: free stretches are worked out as intervals, not
// by trying positions one by one.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace ci::geometry::label_path
{

// Lengths along the line, both ends included.
struct Stretch
{
    double from = 0.0;
    double to = 0.0;
};

// What is left of [low, high] once the open stretches `blocked` (sorted by
// their starts) are taken out: an open stretch leaves its ends free, so a box
// may stand right at the edge of another. Nothing when low > high; a stretch
// may be a single length.
inline void freeStretches(double low, double high, const std::vector<std::pair<double, double>>& blocked,
                          std::vector<Stretch>& free)
{
    free.clear();
    double start = low;
    for (const auto& [blockedFrom, blockedTo] : blocked)
    {
        if (blockedFrom >= start && start <= high)
            free.push_back({start, std::min(blockedFrom, high)});
        start = std::max(start, blockedTo);
    }
    if (start <= high)
        free.push_back({start, high});
}

// The length nearest `start` of those offered; of two as near, the lower.
class NearestLength
{
public:
    explicit NearestLength(double start) : m_start(start) {}

    void offer(double s)
    {
        if (!m_found || std::abs(s - m_start) < std::abs(m_best - m_start) ||
            (std::abs(s - m_start) == std::abs(m_best - m_start) && s < m_best))
        {
            m_best = s;
            m_found = true;
        }
    }
    // The stretch's length nearest the start.
    void offer(const Stretch& stretch) { offer(std::clamp(m_start, stretch.from, stretch.to)); }

    double start() const { return m_start; }
    std::optional<double> best() const { return m_found ? std::optional<double>(m_best) : std::nullopt; }

private:
    double m_start;
    double m_best = 0.0;
    bool m_found = false;
};

// How far segment k of `line` lies from the length `start`: 0 when it holds it.
template <class Line> double distanceToSegment(const Line& line, std::size_t k, double start)
{
    const double before = line.from(k) - start;
    return std::max({0.0, before, start - line.to(k)});
}

// Calls search(k) for the segments of `line` in the order of their distance
// from the nearest's start, both ways (the lower one first when two are as
// far), beginning with the one that holds it; stops at a segment farther than
// `slide`, or farther than the best length found so far. `Line` gives
// segments(), from(k), to(k) (the lengths where segment k begins and ends)
// and segmentAt(s).
template <class Line, class Search>
void searchOutwards(const Line& line, double slide, const NearestLength& nearest, Search&& search)
{
    const double start = nearest.start();
    std::size_t before = line.segmentAt(start);
    std::size_t after = before + 1;
    search(before);
    for (;;)
    {
        const bool down = before > 0;
        const bool up = after < line.segments();
        if (!down && !up)
            return;
        const bool takeDown =
            down && (!up || distanceToSegment(line, before - 1, start) <= distanceToSegment(line, after, start));
        const std::size_t k = takeDown ? before - 1 : after;
        const double distance = distanceToSegment(line, k, start);
        if (distance > slide || (nearest.best() && distance > std::abs(*nearest.best() - start)))
            return;
        search(k);
        if (takeDown)
            --before;
        else
            ++after;
    }
}

} // namespace ci::geometry::label_path
