#include "LabelBoxLayout.h"
#include "LabelPathSearch.h"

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

// The search of one label along its line: the box is the line's point plus a
// fixed offset; the point is kept inside the frame less the box, and out of
// every box in the way grown by the box and the gap.
class PathSearch
{
public:
    PathSearch(const LabelBox& candidate, const MeasuredPath& line, const LabelPoint& origin, const LabelBox& own,
               const OccupiedBoxes& occupied, double gap, EmptyLabelBoxes empty, Scratch& scratch)
        : m_line(line), m_occupied(occupied), m_gap(gap), m_empty(empty), m_scratch(scratch),
          m_offsetX(candidate.x - origin.x), m_offsetY(candidate.y - origin.y), m_w(candidate.width),
          m_h(candidate.height), m_insideX0(own.x - m_offsetX), m_insideX1(own.right() - m_w - m_offsetX),
          m_insideY0(own.y - m_offsetY), m_insideY1(own.bottom() - m_h - m_offsetY),
          m_fitsInFrame(m_insideX0 <= m_insideX1 + tolerance && m_insideY0 <= m_insideY1 + tolerance),
          // A box in the way keeps the point out of an open rectangle, the
          // full gap from it: the conflict test, which lets a box come a
          // little closer, then passes a box put at its edge however the last
          // bits round.
          m_g(std::max(gap, 0.0)), m_coversNothing(empty == EmptyLabelBoxes::coverNothing && !hasArea(candidate))
    {
        // A box as wide as the frame, but for the last bits, has one place.
        m_insideX0 = std::min(m_insideX0, m_insideX1);
        m_insideY0 = std::min(m_insideY0, m_insideY1);
        const std::size_t runs = (line.segments() + segmentsPerRun - 1) / segmentsPerRun;
        if (scratch.nearRun.size() < runs)
            scratch.nearRun.resize(runs);
        scratch.runFound.assign(runs, 0);
    }

    // False when the box cannot lie inside the frame anywhere.
    bool fitsInFrame() const { return m_fitsInFrame; }

    // Offers `nearest` the free lengths of segment k within `slide` of the start.
    void searchSegment(std::size_t k, double slide, label_path::NearestLength& nearest)
    {
        const Segment segment = segmentOf(k);
        double u0 = 0.0;
        double u1 = 0.0;
        if (!clipLine(segment.a, segment.dx, segment.dy, m_insideX0, m_insideX1, m_insideY0, m_insideY1, true, 0.0,
                      1.0, u0, u1))
            return;
        const double low = std::max(segment.from + u0 * segment.span, nearest.start() - slide);
        const double high = std::min(segment.from + u1 * segment.span, nearest.start() + slide);
        if (low > high)
            return;
        blockedLengths(segment, low, high);
        label_path::freeStretches(low, high, m_scratch.blocked, m_free);
        for (const label_path::Stretch& stretch : m_free)
            nearest.offer(stretch);
    }

    // The box at length s.
    LabelBox boxAt(double s) const
    {
        const LabelPoint at = m_line.pointAt(s);
        return {at.x + m_offsetX, at.y + m_offsetY, m_w, m_h};
    }

private:
    // Segment k of the line: its start, its direction and its lengths along the line.
    struct Segment
    {
        std::size_t k;
        LabelPoint a;
        LabelPoint b;
        double dx;
        double dy;
        double from;
        double span;
    };

    Segment segmentOf(std::size_t k) const
    {
        const LabelPoint& a = m_line.point(k);
        const LabelPoint& b = m_line.point(k + 1);
        const double from = m_line.from(k);
        return {k, a, b, b.x - a.x, b.y - a.y, from, m_line.to(k) - from};
    }

    // The boxes that the label may meet while its point runs along a run of
    // segments, looked up once a run.
    const std::vector<const LabelBox*>& nearRun(std::size_t run)
    {
        std::vector<const LabelBox*>& near = m_scratch.nearRun[run];
        if (!m_scratch.runFound[run])
        {
            const std::size_t first = run * segmentsPerRun;
            const std::size_t end = std::min(first + segmentsPerRun, m_line.segments()) + 1;
            double x0 = m_line.point(first).x;
            double x1 = x0;
            double y0 = m_line.point(first).y;
            double y1 = y0;
            for (std::size_t i = first + 1; i < end; ++i)
            {
                x0 = std::min(x0, m_line.point(i).x);
                x1 = std::max(x1, m_line.point(i).x);
                y0 = std::min(y0, m_line.point(i).y);
                y1 = std::max(y1, m_line.point(i).y);
            }
            m_occupied.near({x0 + m_offsetX, y0 + m_offsetY, x1 - x0 + m_w, y1 - y0 + m_h}, m_gap, m_empty, near);
            m_scratch.runFound[run] = 1;
        }
        return near;
    }

    // The open stretches of the segment (as lengths along the line) where a
    // box in the way holds the point, sorted, into the scratch's `blocked`.
    void blockedLengths(const Segment& segment, double low, double high)
    {
        m_scratch.blocked.clear();
        if (m_coversNothing)
            return;
        const auto& [k, a, b, dx, dy, from, span] = segment;
        const LabelBox swept{std::min(a.x, b.x) + m_offsetX, std::min(a.y, b.y) + m_offsetY, std::abs(dx) + m_w,
                             std::abs(dy) + m_h};
        for (const LabelBox* other : nearRun(k / segmentsPerRun))
        {
            if ((m_empty == EmptyLabelBoxes::coverNothing && !hasArea(*other)) ||
                !labelBoxesConflict(swept, *other, m_gap, m_empty))
                continue;
            // Along the whole line through the segment, so that only the
            // rectangle's own edges end a blocked stretch.
            const double unbounded = std::numeric_limits<double>::infinity();
            double v0 = 0.0;
            double v1 = 0.0;
            if (!clipLine(a, dx, dy, other->x - m_g - m_w - m_offsetX, other->right() + m_g - m_offsetX,
                          other->y - m_g - m_h - m_offsetY, other->bottom() + m_g - m_offsetY, false, -unbounded,
                          unbounded, v0, v1))
                continue;
            if (span == 0.0)
                m_scratch.blocked.emplace_back(low - 1.0, high + 1.0);
            else
                m_scratch.blocked.emplace_back(from + v0 * span, from + v1 * span);
        }
        std::sort(m_scratch.blocked.begin(), m_scratch.blocked.end());
    }

    const MeasuredPath& m_line;
    const OccupiedBoxes& m_occupied;
    const double m_gap;
    const EmptyLabelBoxes m_empty;
    Scratch& m_scratch;
    const double m_offsetX;
    const double m_offsetY;
    const double m_w;
    const double m_h;
    // Where the point may go for the box to lie inside the frame.
    double m_insideX0;
    const double m_insideX1;
    double m_insideY0;
    const double m_insideY1;
    const bool m_fitsInFrame;
    const double m_g;
    const bool m_coversNothing;
    std::vector<label_path::Stretch> m_free;
};

// A line of one point: the candidate where it stands, if it fits.
std::optional<OnPath> stayAtPoint(const LabelBox& candidate, const LabelPath& path, const LabelBox& own,
                                  const OccupiedBoxes& occupied, double gap, EmptyLabelBoxes empty,
                                  Scratch& scratch)
{
    for (const LabelPoint& p : path.points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return std::nullopt;
    occupied.near(candidate, gap, empty, scratch.near);
    if (fits(candidate, own, scratch.near, gap, empty))
        return OnPath{candidate, 0.0};
    return std::nullopt;
}

// The candidate moved along the line to the length nearest the start at
// which it fits, if any: the free lengths of each segment, searched outwards
// from the start.
std::optional<OnPath> moveAlongPath(const LabelBox& candidate, const LabelPath& path, const LabelBox& own,
                                    const OccupiedBoxes& occupied, double gap, EmptyLabelBoxes empty,
                                    Scratch& scratch)
{
    if (path.points.size() < 2)
        return stayAtPoint(candidate, path, own, occupied, gap, empty, scratch);
    MeasuredPath line;
    if (!line.measure(path.points))
        return std::nullopt;
    const double start = std::isfinite(path.start) ? std::clamp(path.start, 0.0, line.length()) : 0.0;
    const double slide = std::isnan(path.slide) ? 0.0 : std::max(path.slide, 0.0);
    PathSearch search(candidate, line, line.pointAt(start), own, occupied, gap, empty, scratch);
    if (!search.fitsInFrame())
        return std::nullopt;
    label_path::NearestLength nearest(start);
    label_path::searchOutwards(line, slide, nearest, [&](std::size_t k) { search.searchSegment(k, slide, nearest); });
    if (!nearest.best())
        return std::nullopt;
    const LabelBox moved = search.boxAt(*nearest.best());
    occupied.near(moved, gap, empty, scratch.near);
    if (!fits(moved, own, scratch.near, gap, empty))
        return std::nullopt;
    return OnPath{moved, *nearest.best()};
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
