#include "LabelBoxLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace ci::geometry
{

namespace
{

// Pixel positions computed along different paths (x + width against the
// other box's edge) may differ in the last bits: that much is not overlap.
constexpr double tolerance = 1e-9;

bool usable(const LabelBox& box)
{
    return std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.width) &&
           std::isfinite(box.height) && box.width >= 0.0 && box.height >= 0.0;
}

bool hasArea(const LabelBox& box)
{
    return box.width > 0.0 && box.height > 0.0;
}

// The boxes taken so far, kept in the order of their left edges: with the
// widest width a search covers only the boxes that can reach a given one, so
// a layout of many labels does not test every pair.
class OccupiedBoxes
{
public:
    explicit OccupiedBoxes(const std::vector<LabelBox>& taken)
    {
        m_boxes.reserve(taken.size());
        for (const LabelBox& box : taken)
            if (finite(box))
                m_boxes.push_back(box);
        std::sort(m_boxes.begin(), m_boxes.end(),
                  [](const LabelBox& a, const LabelBox& b) { return a.x < b.x; });
        for (const LabelBox& box : m_boxes)
            m_widest = std::max(m_widest, box.width);
    }

    void add(const LabelBox& box)
    {
        // A box that is not finite conflicts with nothing.
        if (!finite(box))
            return;
        const auto at = std::upper_bound(m_boxes.begin(), m_boxes.end(), box.x,
                                         [](double x, const LabelBox& other) { return x < other.x; });
        m_boxes.insert(at, box);
        m_widest = std::max(m_widest, box.width);
    }

    // The boxes that come closer than `gap` to `reach`, in no set order.
    void near(const LabelBox& reach, double gap, EmptyLabelBoxes empty,
              std::vector<const LabelBox*>& out) const
    {
        out.clear();
        forEachWithin(reach, gap,
                      [&](const LabelBox& other)
                      {
                          if (labelBoxesConflict(reach, other, gap, empty))
                              out.push_back(&other);
                          return false;
                      });
    }

    // True when a box comes closer than `gap` to `box`.
    bool conflicts(const LabelBox& box, double gap, EmptyLabelBoxes empty) const
    {
        return forEachWithin(
            box, gap, [&](const LabelBox& other) { return labelBoxesConflict(box, other, gap, empty); });
    }

private:
    static bool finite(const LabelBox& box)
    {
        return std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.width) &&
               std::isfinite(box.height);
    }

    // Calls `visit` with every box whose left edge lets it reach within
    // `gap` of `reach`, until it answers true; gives whether it did.
    template <class Visit> bool forEachWithin(const LabelBox& reach, double gap, Visit visit) const
    {
        const double from = reach.x - m_widest - gap - tolerance;
        const double to = reach.x + std::max(reach.width, 0.0) + gap;
        auto it = std::lower_bound(m_boxes.begin(), m_boxes.end(), from,
                                   [](const LabelBox& other, double x) { return other.x < x; });
        for (; it != m_boxes.end() && it->x < to; ++it)
            if (visit(*it))
                return true;
        return false;
    }

    // The pointers `near` gives stay good until the next `add`.
    std::vector<LabelBox> m_boxes;
    double m_widest = 0.0;
};

bool fits(const LabelBox& box, const LabelBox& frame, const std::vector<const LabelBox*>& near, double gap,
          EmptyLabelBoxes empty)
{
    if (!labelBoxInside(box, frame))
        return false;
    return std::none_of(near.begin(), near.end(),
                        [&](const LabelBox* other) { return labelBoxesConflict(box, *other, gap, empty); });
}

// The frame a request's labels stay in: the layout's, cut to the label's own.
// Empty or unusable when the two do not share area.
LabelBox frameOf(const LabelRequest& request, const LabelBox& frame)
{
    if (!request.frame)
        return frame;
    const LabelBox& own = *request.frame;
    if (!usable(own))
        return {};
    const double left = std::max(frame.x, own.x);
    const double top = std::max(frame.y, own.y);
    return {left, top, std::min(frame.right(), own.right()) - left,
            std::min(frame.bottom(), own.bottom()) - top};
}

struct Slide
{
    double dx;
    double dy;
};

bool cheaper(const Slide& a, const Slide& b)
{
    const double costA = std::abs(a.dx) + std::abs(a.dy);
    const double costB = std::abs(b.dx) + std::abs(b.dy);
    if (costA != costB)
        return costA < costB;
    if (std::abs(a.dx) != std::abs(b.dx))
        return std::abs(a.dx) < std::abs(b.dx);
    if (a.dy != b.dy)
        return a.dy < b.dy;
    return a.dx < b.dx;
}

// The offsets along one axis that bring [start, start + size) against an
// edge of the frame or of a box in the way, within `limit`.
void edgeOffsets(double start, double size, double frameStart, double frameEnd, double limit,
                 const std::vector<std::pair<double, double>>& spans, double gap, std::vector<double>& out)
{
    out.assign(1, 0.0);
    if (!(limit > 0.0))
        return;
    auto add = [&](double offset)
    {
        if (std::isfinite(offset) && std::abs(offset) <= limit + tolerance && offset != 0.0)
            out.push_back(offset);
    };
    add(frameStart - start);
    add(frameEnd - (start + size));
    for (const auto& [from, to] : spans)
    {
        add(to + gap - start);
        add(from - gap - (start + size));
    }
}

// Scratch storage of one layout, kept across its labels.
struct Scratch
{
    std::vector<const LabelBox*> near;
    std::vector<std::pair<double, double>> spansX;
    std::vector<std::pair<double, double>> spansY;
    std::vector<double> offsetsX;
    std::vector<double> offsetsY;
    std::vector<Slide> slides;
    std::vector<std::pair<double, double>> blocked;
    // Along a line: the boxes near each run of its segments, found once.
    std::vector<std::vector<const LabelBox*>> nearRun;
    std::vector<char> runFound;
};

// Segments of a line whose boxes in the way are looked up together.
constexpr std::size_t segmentsPerRun = 32;

// The candidate at the cheapest slide that fits, if any.
std::optional<LabelBox> slideFreely(LabelBox candidate, const LabelRequest& request, const LabelBox& own,
                                    const OccupiedBoxes& occupied, double gap, EmptyLabelBoxes empty,
                                    Scratch& scratch)
{
    const double slideX = std::isfinite(request.slideX) ? std::max(request.slideX, 0.0) : 0.0;
    const double slideY = std::isfinite(request.slideY) ? std::max(request.slideY, 0.0) : 0.0;
    if (request.moveRowIntoFrame && candidate.width <= own.width)
        candidate.x = std::clamp(candidate.x, own.x, own.right() - candidate.width);
    // A box that may not move: where it is, or nowhere.
    if (slideX == 0.0 && slideY == 0.0)
    {
        if (labelBoxInside(candidate, own) && !occupied.conflicts(candidate, gap, empty))
            return candidate;
        return std::nullopt;
    }
    // Only boxes a slide can reach can be in the way or give an edge to slide to.
    const LabelBox reach{candidate.x - slideX, candidate.y - slideY, candidate.width + 2.0 * slideX,
                         candidate.height + 2.0 * slideY};
    occupied.near(reach, gap, empty, scratch.near);
    scratch.spansX.clear();
    scratch.spansY.clear();
    for (const LabelBox* other : scratch.near)
    {
        scratch.spansX.emplace_back(other->x, other->right());
        scratch.spansY.emplace_back(other->y, other->bottom());
    }
    edgeOffsets(candidate.x, candidate.width, own.x, own.right(), slideX, scratch.spansX, gap,
                scratch.offsetsX);
    edgeOffsets(candidate.y, candidate.height, own.y, own.bottom(), slideY, scratch.spansY, gap,
                scratch.offsetsY);
    scratch.slides.clear();
    for (const double dx : scratch.offsetsX)
        for (const double dy : scratch.offsetsY)
            scratch.slides.push_back({dx, dy});
    std::sort(scratch.slides.begin(), scratch.slides.end(), cheaper);
    for (const Slide& slide : scratch.slides)
    {
        const LabelBox moved{candidate.x + slide.dx, candidate.y + slide.dy, candidate.width,
                             candidate.height};
        if (fits(moved, own, scratch.near, gap, empty))
            return moved;
    }
    return std::nullopt;
}

// The parameters [u0, u1] of the line a + u d that lie in the rectangle
// [x0, x1] x [y0, y1], within `from` to `to`: in the closed rectangle, or
// strictly inside the open one (a point on its edge is outside). False when
// there are none.
bool clipLine(const LabelPoint& a, double dx, double dy, double x0, double x1, double y0, double y1,
              bool closed, double from, double to, double& u0, double& u1)
{
    u0 = from;
    u1 = to;
    const auto axis = [&](double start, double d, double lo, double hi)
    {
        if (d == 0.0)
            return closed ? start >= lo && start <= hi : start > lo && start < hi;
        double t0 = (lo - start) / d;
        double t1 = (hi - start) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        u0 = std::max(u0, t0);
        u1 = std::min(u1, t1);
        return closed ? u0 <= u1 : u0 < u1;
    };
    return x0 <= x1 && y0 <= y1 && axis(a.x, dx, x0, x1) && axis(a.y, dy, y0, y1);
}

// A polyline measured by length from its first point.
class MeasuredPath
{
public:
    // False when a point is not finite.
    bool measure(const std::vector<LabelPoint>& points)
    {
        m_points = &points;
        m_lengths.assign(1, 0.0);
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y))
                return false;
            if (i > 0)
            {
                // Pixel distances: the plain root is exact enough, and much
                // quicker than hypot over a long line.
                const double dx = points[i].x - points[i - 1].x;
                const double dy = points[i].y - points[i - 1].y;
                m_lengths.push_back(m_lengths.back() + std::sqrt(dx * dx + dy * dy));
            }
        }
        return std::isfinite(m_lengths.back());
    }

    std::size_t segments() const { return m_points->size() - 1; }
    double length() const { return m_lengths.back(); }
    double from(std::size_t segment) const { return m_lengths[segment]; }
    double to(std::size_t segment) const { return m_lengths[segment + 1]; }
    const LabelPoint& point(std::size_t i) const { return (*m_points)[i]; }

    // The segment that holds the length s (the earlier one at a shared point).
    std::size_t segmentAt(double s) const
    {
        const auto it = std::lower_bound(m_lengths.begin() + 1, m_lengths.end(), s);
        const auto index = static_cast<std::size_t>(it - m_lengths.begin());
        return std::min(index, m_lengths.size() - 1) - 1;
    }

    LabelPoint pointAt(double s) const
    {
        const std::size_t k = segmentAt(s);
        const double span = to(k) - from(k);
        const double u = span > 0.0 ? std::clamp((s - from(k)) / span, 0.0, 1.0) : 0.0;
        const LabelPoint& a = point(k);
        const LabelPoint& b = point(k + 1);
        return {a.x + u * (b.x - a.x), a.y + u * (b.y - a.y)};
    }

private:
    const std::vector<LabelPoint>* m_points = nullptr;
    std::vector<double> m_lengths;
};

struct OnPath
{
    LabelBox box;
    double position = 0.0;
};

// The candidate moved along the line to the length nearest the start at
// which it fits, if any. Along each segment the box's point is kept inside
// the frame less the box and out of every box in the way grown by the box
// and the gap: what is left are intervals of free lengths, exact, without
// trying positions one by one.
std::optional<OnPath> moveAlongPath(const LabelBox& candidate, const LabelPath& path, const LabelBox& own,
                                    const OccupiedBoxes& occupied, double gap, EmptyLabelBoxes empty,
                                    Scratch& scratch)
{
    if (path.points.size() < 2)
    {
        for (const LabelPoint& p : path.points)
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return std::nullopt;
        occupied.near(candidate, gap, empty, scratch.near);
        if (fits(candidate, own, scratch.near, gap, empty))
            return OnPath{candidate, 0.0};
        return std::nullopt;
    }
    MeasuredPath line;
    if (!line.measure(path.points))
        return std::nullopt;
    const double start = std::isfinite(path.start) ? std::clamp(path.start, 0.0, line.length()) : 0.0;
    const double slide = std::isnan(path.slide) ? 0.0 : std::max(path.slide, 0.0);
    const LabelPoint origin = line.pointAt(start);
    // The box is the line's point plus this offset.
    const double offsetX = candidate.x - origin.x;
    const double offsetY = candidate.y - origin.y;
    const double w = candidate.width;
    const double h = candidate.height;
    // Where the point may go for the box to lie inside the frame.
    double insideX0 = own.x - offsetX;
    double insideX1 = own.right() - w - offsetX;
    double insideY0 = own.y - offsetY;
    double insideY1 = own.bottom() - h - offsetY;
    if (insideX0 > insideX1 + tolerance || insideY0 > insideY1 + tolerance)
        return std::nullopt;
    // A box as wide as the frame, but for the last bits, has one place.
    insideX0 = std::min(insideX0, insideX1);
    insideY0 = std::min(insideY0, insideY1);
    // A box in the way keeps the point out of an open rectangle, the full
    // gap from it: the conflict test, which lets a box come a little closer,
    // then passes a box put at its edge however the last bits round.
    const double g = std::max(gap, 0.0);
    const bool coversNothing = empty == EmptyLabelBoxes::coverNothing && !hasArea(candidate);

    std::optional<double> best;
    const auto better = [&](double s)
    {
        if (!best || std::abs(s - start) < std::abs(*best - start) ||
            (std::abs(s - start) == std::abs(*best - start) && s < *best))
            best = s;
    };
    // How far segment k lies from the start along the line.
    const auto distanceTo = [&](std::size_t k)
    {
        const double before = line.from(k) - start;
        return std::max({0.0, before, start - line.to(k)});
    };

    // The boxes that the label may meet while its point runs along a run of segments.
    const std::size_t runs = (line.segments() + segmentsPerRun - 1) / segmentsPerRun;
    if (scratch.nearRun.size() < runs)
        scratch.nearRun.resize(runs);
    scratch.runFound.assign(runs, 0);
    const auto nearRun = [&](std::size_t run) -> const std::vector<const LabelBox*>&
    {
        std::vector<const LabelBox*>& near = scratch.nearRun[run];
        if (!scratch.runFound[run])
        {
            const std::size_t first = run * segmentsPerRun;
            const std::size_t end = std::min(first + segmentsPerRun, line.segments()) + 1;
            double x0 = line.point(first).x;
            double x1 = x0;
            double y0 = line.point(first).y;
            double y1 = y0;
            for (std::size_t i = first + 1; i < end; ++i)
            {
                x0 = std::min(x0, line.point(i).x);
                x1 = std::max(x1, line.point(i).x);
                y0 = std::min(y0, line.point(i).y);
                y1 = std::max(y1, line.point(i).y);
            }
            occupied.near({x0 + offsetX, y0 + offsetY, x1 - x0 + w, y1 - y0 + h}, gap, empty, near);
            scratch.runFound[run] = 1;
        }
        return near;
    };

    const auto searchSegment = [&](std::size_t k)
    {
        const LabelPoint& a = line.point(k);
        const LabelPoint& b = line.point(k + 1);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double from = line.from(k);
        const double span = line.to(k) - from;
        double u0 = 0.0;
        double u1 = 0.0;
        if (!clipLine(a, dx, dy, insideX0, insideX1, insideY0, insideY1, true, 0.0, 1.0, u0, u1))
            return;
        double low = std::max(from + u0 * span, start - slide);
        double high = std::min(from + u1 * span, start + slide);
        if (low > high)
            return;
        scratch.blocked.clear();
        if (!coversNothing)
        {
            const LabelBox swept{std::min(a.x, b.x) + offsetX, std::min(a.y, b.y) + offsetY, std::abs(dx) + w,
                                 std::abs(dy) + h};
            for (const LabelBox* other : nearRun(k / segmentsPerRun))
            {
                if ((empty == EmptyLabelBoxes::coverNothing && !hasArea(*other)) ||
                    !labelBoxesConflict(swept, *other, gap, empty))
                    continue;
                // Along the whole line through the segment, so that only
                // the rectangle's own edges end a blocked stretch.
                const double unbounded = std::numeric_limits<double>::infinity();
                double v0 = 0.0;
                double v1 = 0.0;
                if (!clipLine(a, dx, dy, other->x - g - w - offsetX, other->right() + g - offsetX,
                              other->y - g - h - offsetY, other->bottom() + g - offsetY, false, -unbounded,
                              unbounded, v0, v1))
                    continue;
                if (span == 0.0)
                    scratch.blocked.emplace_back(low - 1.0, high + 1.0);
                else
                    scratch.blocked.emplace_back(from + v0 * span, from + v1 * span);
            }
            std::sort(scratch.blocked.begin(), scratch.blocked.end());
        }
        // The free lengths between the blocked ones: an open interval
        // leaves its ends free.
        double free = low;
        for (const auto& [blockedFrom, blockedTo] : scratch.blocked)
        {
            if (blockedFrom >= free && free <= high)
                better(std::clamp(start, free, std::min(blockedFrom, high)));
            free = std::max(free, blockedTo);
        }
        if (free <= high)
            better(std::clamp(start, free, high));
    };

    // Segments in the order of their distance from the start, both ways.
    std::size_t before = line.segmentAt(start);
    std::size_t after = before + 1;
    bool more = true;
    searchSegment(before);
    while (more)
    {
        const bool down = before > 0;
        const bool up = after < line.segments();
        more = down || up;
        if (!more)
            break;
        const bool takeDown = down && (!up || distanceTo(before - 1) <= distanceTo(after));
        const std::size_t k = takeDown ? before - 1 : after;
        const double distance = distanceTo(k);
        if (distance > slide || (best && distance > std::abs(*best - start)))
            break;
        searchSegment(k);
        if (takeDown)
            --before;
        else
            ++after;
    }
    if (!best)
        return std::nullopt;
    const LabelPoint at = line.pointAt(*best);
    const LabelBox moved{at.x + offsetX, at.y + offsetY, w, h};
    occupied.near(moved, gap, empty, scratch.near);
    if (!fits(moved, own, scratch.near, gap, empty))
        return std::nullopt;
    return OnPath{moved, *best};
}

} // namespace

double labelPathLength(const std::vector<LabelPoint>& points)
{
    MeasuredPath line;
    if (points.size() < 2 || !line.measure(points))
        return 0.0;
    return line.length();
}

LabelPoint labelPathPoint(const std::vector<LabelPoint>& points, double length)
{
    if (points.empty())
        return {};
    MeasuredPath line;
    if (points.size() < 2 || !line.measure(points))
        return points.front();
    return line.pointAt(std::isfinite(length) ? std::clamp(length, 0.0, line.length()) : 0.0);
}

bool labelBoxesConflict(const LabelBox& a, const LabelBox& b, double gap, EmptyLabelBoxes empty)
{
    if (empty == EmptyLabelBoxes::coverNothing && (!hasArea(a) || !hasArea(b)))
        return false;
    const double g = std::max(gap, 0.0) - tolerance;
    return a.x < b.right() + g && b.x < a.right() + g && a.y < b.bottom() + g && b.y < a.bottom() + g;
}

bool labelBoxInside(const LabelBox& box, const LabelBox& frame)
{
    return box.x >= frame.x - tolerance && box.y >= frame.y - tolerance &&
           box.right() <= frame.right() + tolerance && box.bottom() <= frame.bottom() + tolerance;
}

double LabelPlacement::shiftX(const LabelRequest& request) const
{
    return placed() ? box.x - request.candidates[static_cast<std::size_t>(candidate)].x : 0.0;
}

double LabelPlacement::shiftY(const LabelRequest& request) const
{
    return placed() ? box.y - request.candidates[static_cast<std::size_t>(candidate)].y : 0.0;
}

std::vector<LabelPlacement> layoutLabels(const LabelBox& frame, const std::vector<LabelRequest>& labels,
                                         const std::vector<LabelBox>& taken, double gap,
                                         EmptyLabelBoxes empty)
{
    std::vector<LabelPlacement> placements(labels.size());
    if (!usable(frame) || !hasArea(frame))
        return placements;
    gap = std::isfinite(gap) ? std::max(gap, 0.0) : 0.0;

    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].priority > labels[b].priority; });

    OccupiedBoxes occupied(taken);
    Scratch scratch;
    for (const std::size_t index : order)
    {
        const LabelRequest& request = labels[index];
        const LabelBox own = frameOf(request, frame);
        if (!usable(own) || !hasArea(own))
            continue;
        for (std::size_t c = 0; c < request.candidates.size(); ++c)
        {
            const LabelBox& candidate = request.candidates[c];
            if (!usable(candidate))
                continue;
            LabelPlacement& placement = placements[index];
            if (request.path)
            {
                if (const auto on =
                        moveAlongPath(candidate, *request.path, own, occupied, gap, empty, scratch))
                    placement = {static_cast<int>(c), on->box, on->position};
            }
            else if (const auto moved = slideFreely(candidate, request, own, occupied, gap, empty, scratch))
                placement = {static_cast<int>(c), *moved};
            if (placement.placed())
            {
                occupied.add(placement.box);
                break;
            }
        }
    }
    return placements;
}

} // namespace ci::geometry
