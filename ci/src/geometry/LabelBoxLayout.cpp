#include "LabelBoxLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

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

bool fits(const LabelBox& box, const LabelBox& frame, const std::vector<const LabelBox*>& near, double gap,
          EmptyLabelBoxes empty)
{
    if (!labelBoxInside(box, frame))
        return false;
    return std::none_of(near.begin(), near.end(),
                        [&](const LabelBox* other) { return labelBoxesConflict(box, *other, gap, empty); });
}

bool hasArea(const LabelBox& box)
{
    return box.width > 0.0 && box.height > 0.0;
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

} // namespace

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

    std::vector<LabelBox> occupied(taken.begin(), taken.end());
    occupied.reserve(taken.size() + labels.size());
    std::vector<const LabelBox*> near;
    std::vector<std::pair<double, double>> spansX;
    std::vector<std::pair<double, double>> spansY;
    std::vector<double> offsetsX;
    std::vector<double> offsetsY;
    std::vector<Slide> slides;

    for (const std::size_t index : order)
    {
        const LabelRequest& request = labels[index];
        const LabelBox own = frameOf(request, frame);
        if (!usable(own) || !hasArea(own))
            continue;
        const double slideX = std::isfinite(request.slideX) ? std::max(request.slideX, 0.0) : 0.0;
        const double slideY = std::isfinite(request.slideY) ? std::max(request.slideY, 0.0) : 0.0;
        for (std::size_t c = 0; c < request.candidates.size() && !placements[index].placed(); ++c)
        {
            LabelBox candidate = request.candidates[c];
            if (!usable(candidate))
                continue;
            if (request.moveRowIntoFrame && candidate.width <= own.width)
                candidate.x = std::clamp(candidate.x, own.x, own.right() - candidate.width);
            // Only boxes a slide can reach can be in the way or give an edge to slide to.
            const LabelBox reach{candidate.x - slideX, candidate.y - slideY, candidate.width + 2.0 * slideX,
                                 candidate.height + 2.0 * slideY};
            near.clear();
            spansX.clear();
            spansY.clear();
            for (const LabelBox& other : occupied)
                if (labelBoxesConflict(reach, other, gap, empty))
                {
                    near.push_back(&other);
                    spansX.emplace_back(other.x, other.right());
                    spansY.emplace_back(other.y, other.bottom());
                }
            edgeOffsets(candidate.x, candidate.width, own.x, own.right(), slideX, spansX, gap, offsetsX);
            edgeOffsets(candidate.y, candidate.height, own.y, own.bottom(), slideY, spansY, gap, offsetsY);
            slides.clear();
            for (const double dx : offsetsX)
                for (const double dy : offsetsY)
                    slides.push_back({dx, dy});
            std::sort(slides.begin(), slides.end(), cheaper);
            for (const Slide& slide : slides)
            {
                const LabelBox moved{candidate.x + slide.dx, candidate.y + slide.dy, candidate.width,
                                     candidate.height};
                if (fits(moved, own, near, gap, empty))
                {
                    placements[index] = {static_cast<int>(c), moved};
                    occupied.push_back(moved);
                    break;
                }
            }
        }
    }
    return placements;
}

} // namespace ci::geometry
