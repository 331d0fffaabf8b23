/*
 * Turns curves, polylines and hatch paths into straight pieces and keeps them as drawn segments or
 * as hatch fills. A curve first gets its chord count, then its points, and each chord is counted
 * against the shared work limit before it is stored. Polyline edges with a bulge are rebuilt as a
 * centre and two angles and go through the arc code. Hatch paths become closed polygons in drawing
 * units, are sorted against the boundaries already kept for the same hatch, and wait in
 * m_hatchFills until their seeds and layers are copied out. Scale, steps and weld tolerance are
 * read during each call, so they must be set before the first entity arrives.
 */
#pragma once

#include "geometry/graph2D/DXFImportOutputPolicy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace ci::geometry::importDXF_detail
{

// The ceiling of a chord count as a 32-bit int; false when it does not fit
// (infinite and not-a-number included), which makes the curve give nothing.
inline bool chordCount(double value, int& count)
{
    const double c = std::ceil(value);
    // The test is written as a negated "in range" because every comparison with not-a-number is
    // false; the cast below would be undefined for such a value.
    if (!(c >= static_cast<double>(INT_MIN) && c <= static_cast<double>(INT_MAX)))
        return false;
    count = static_cast<int>(c);
    return true;
}

// The smaller of the two counts, capped; false when either does not fit.
inline bool chords(double lengthCount, double angleCount, int& n)
{
    int byLength = 0;
    int byAngle = 0;
    if (!chordCount(lengthCount, byLength) || !chordCount(angleCount, byAngle))
        return false;
    // Zero and negative counts pass through here, so the callers check n themselves. With scale 1
    // and the default steps, a full circle of radius 1 has 3142 chords by length and 126 by angle
    // and gets 126; at radius 0.01 the length gives 32 and wins.
    n = std::min({byLength, byAngle, kMaxChordsPerCurve});
    return true;
}

template <class Graph> void dxfImportOutputPolicy<Graph>::countWork(std::size_t items)
{
    // Segments and hatch edges share this sum. Exactly kMaxSegments items are still accepted, the
    // next one throws.
    m_work += items;
    if (m_work > kMaxSegments)
        throw ImportLimitError("the drawing gives more than " + std::to_string(kMaxSegments) +
                               " segments and hatch edges");
}

template <class Graph> void dxfImportOutputPolicy<Graph>::addSegment(const vec2_t& from, const vec2_t& to)
{
    countWork(1);
    m_segments.emplace_back(from, to);
}

template <class Graph>
void dxfImportOutputPolicy<Graph>::arc(const vec3_t& centre, double radius, double start, double end,
                                       const vec3_t& /*extrusion*/, double /*thickness*/,
                                       bool counterClockwise, std::vector<vec3_t>& points) const
{
    const double a0 = start / 180.0 * kSinglePi;
    double a1 = end / 180.0 * kSinglePi;
    // An arc may run through zero degrees: 350 to 10 becomes 350 to 370, a sweep of 20 degrees.
    // One turn is added at most.
    if (a1 < a0)
        a1 += kSingleTwoPi;
    const double sweep = a1 - a0;
    int n = 0;
    if (!chords(std::abs(sweep / kSingleTwoPi) * radius * kSingleTwoPi * m_dScaleFactor / m_dLengthStep,
                sweep / m_dAngleStep, n) ||
        n < 0)
        return;
    const double step = sweep / n;
    // A clockwise arc negates the sine, so its angles are measured clockwise too: 0 to 90 runs
    // from the right of the centre to the point below it.
    const double side = counterClockwise ? 1.0 : -1.0;
    points.reserve(points.size() + static_cast<std::size_t>(n) + 1);
    for (int k = 0; k <= n; ++k)
    {
        const double theta = a0 + k * step;
        points.emplace_back(centre.x + radius * std::cos(theta), centre.y + side * radius * std::sin(theta),
                            centre.z);
    }
}

template <class Graph>
void dxfImportOutputPolicy<Graph>::arc(const vec3_t& centre, double radius, double start, double end,
                                       const vec3_t& extrusion, double thickness, bool counterClockwise)
{
    std::vector<vec3_t> points;
    arc(centre, radius, start, end, extrusion, thickness, counterClockwise, points);
    // A negative extrusion z mirrors the drawing in x. The sign is applied to the finished points,
    // so the centre is mirrored along with the curve.
    const double sx = extrusion.z < 0 ? -m_dScaleFactor : m_dScaleFactor;
    for (std::size_t k = 1; k < points.size(); ++k)
        addSegment(vec2_t(sx * points[k - 1].x, m_dScaleFactor * points[k - 1].y),
                   vec2_t(sx * points[k].x, m_dScaleFactor * points[k].y));
}

template <class Graph>
void dxfImportOutputPolicy<Graph>::circle(const vec3_t& centre, double radius, const vec3_t& extrusion,
                                          double /*thickness*/)
{
    int n = 0;
    if (!chords(m_dScaleFactor * kSingleTwoPi * radius / m_dLengthStep, kSingleTwoPi / m_dAngleStep, n) ||
        n < 1)
        return;
    // A z of exactly zero mirrors here as well, while arc and polyline need a negative one.
    const double sx = extrusion.z <= 0 ? -m_dScaleFactor : m_dScaleFactor;
    const double step = kSingleTwoPi / n;
    const auto point = [&](int k)
    {
        const double theta = k * step;
        return vec2_t(sx * (centre.x + radius * std::cos(theta)),
                      m_dScaleFactor * (centre.y + radius * std::sin(theta)));
    };
    for (int k = 0; k < n; ++k)
        addSegment(point(k), point(k + 1));
}

template <class Graph>
void dxfImportOutputPolicy<Graph>::ellipse(const vec3_t& centre, const vec3_t& majorAxis, double ratio,
                                           double start, double end, const vec3_t& extrusion,
                                           double /*thickness*/)
{
    const double squared = majorAxis.dot(majorAxis);
    // A vanishing axis gets length 0 and skips the division; the length count is then 0 and the
    // method returns without a segment.
    const double length = squared < kZeroThreshold ? 0.0 : std::sqrt(squared);
    const vec3_t u = length != 0 ? majorAxis / length : vec3_t{};
    if (end < start)
        end += kSingleTwoPi;
    const double sweep = end - start;
    int half = 0;
    // The length count is rounded up for half the chords and then doubled, in 64 bits so that the
    // doubling cannot overflow. The angle count shrinks with the axis ratio. A full ellipse with
    // axis length 1, ratio 0.5, scale 1 and the default steps gives 1000 by length and 63 by
    // angle, so 63 chords.
    int byAngle = 0;
    if (!chordCount(std::abs(sweep / kSingleTwoPi) * length * m_dScaleFactor / m_dLengthStep, half) ||
        !chordCount(sweep / m_dAngleStep * ratio, byAngle))
        return;
    const long long byLength = 2LL * half;
    if (byLength > INT_MAX || byLength < INT_MIN)
        return;
    const int n = std::min({static_cast<int>(byLength), byAngle, kMaxChordsPerCurve});
    if (n < 1)
        return;
    const double minor = length * ratio;
    const double e = extrusion.z;
    // The minor direction is the major one turned a quarter to the left for z = 1 and to the right
    // for z = -1. The extrusion thus reverses the direction of travel, and the centre stays where
    // it is.
    const vec2_t v(-e * u.y, e * u.x);
    const double step = sweep / n;
    const auto point = [&](int k)
    {
        const double t = start + k * step;
        const double c = length * std::cos(t);
        const double s = minor * std::sin(t);
        return vec2_t(m_dScaleFactor * (centre.x + c * u.x + s * v.x),
                      m_dScaleFactor * (centre.y + c * u.y + s * v.y));
    };
    for (int k = 0; k < n; ++k)
        addSegment(point(k), point(k + 1));
}

template <class Graph>
void dxfImportOutputPolicy<Graph>::polyline(const std::vector<vec2_t>& vertices,
                                            const std::vector<double>& bulges, const vec3_t& extrusion,
                                            double thickness, std::uint16_t flags, std::uint16_t pathFlags,
                                            const std::string& layer, int hatchIndex)
{
    // Hatch paths leave the method here and add no drawn segment. Bit 1 marks an outer boundary;
    // paths without it are dropped, as are those with fewer than two vertices.
    if (pathFlags != 0)
    {
        if ((pathFlags & 1) != 0 && vertices.size() >= 2)
            addHatchBoundary(vertices, layer, hatchIndex);
        return;
    }
    if (vertices.empty())
        return;
    const double sx = extrusion.z < 0 ? -m_dScaleFactor : m_dScaleFactor;
    // Four vertices give three edges when open and four when closed, the last one wrapping round
    // to vertex 0. The empty list has to be gone by now, or size() - 1 would wrap.
    const std::size_t edges = vertices.size() - 1 + ((flags & 1) != 0 ? 1 : 0);
    for (std::size_t k = 0; k < edges; ++k)
    {
        const vec2_t& a = vertices[k];
        const vec2_t& b = vertices[(k + 1) % vertices.size()];
        const double bulge = k < bulges.size() ? bulges[k] : 0.0;
        if (std::abs(bulge) < kZeroThreshold)
        {
            addSegment(vec2_t(sx * a.x, m_dScaleFactor * a.y), vec2_t(sx * b.x, m_dScaleFactor * b.y));
            continue;
        }
        const vec2_t ab = b - a;
        const double chord = std::sqrt(ab.x * ab.x + ab.y * ab.y);
        const vec2_t d = chord != 0 ? ab / chord : ab;
        const double halfChord = chord / 2;
        // The bulge is the tangent of a quarter of the arc's angle, which fixes the radius. For a
        // bulge of 0.5 from (0, 0) to (4, 0) the half chord is 2, the radius 1.25 * 2 / 1 = 2.5
        // and the centre's distance from the chord h = 1.5.
        const double radius = (bulge * bulge + 1) * halfChord / (2 * std::abs(bulge));
        const double h2 = radius * radius - halfChord * halfChord;
        const double h = h2 > kZeroThreshold ? std::sqrt(h2) : 0.0;
        const double sign = bulge > 0 ? 1.0 : -1.0;
        // The centre lies left of the direction a to b for a positive bulge up to 1 and changes
        // sides beyond it, where the arc exceeds a half circle. The example above has its centre
        // at (2, 1.5).
        const double side = std::abs(bulge) > 1 ? sign : -sign;
        const vec2_t m = (a + b) * 0.5 + vec2_t(d.y, -d.x) * (side * h);
        const double alphaA = std::atan2(a.y - m.y, a.x - m.x);
        const double alphaB = std::atan2(b.y - m.y, b.x - m.x);
        // The arc is always drawn counterclockwise, so a negative bulge swaps the ends and its
        // segments run from b to a.
        const double from = bulge > 0 ? alphaA : alphaB;
        double to = bulge > 0 ? alphaB : alphaA;
        if (to < from)
            to += kSingleTwoPi;
        arc(vec3_t(m.x, m.y, 0), radius, from * kDegreesPerRadian, to * kDegreesPerRadian, extrusion,
            thickness, true);
    }
}

template <class Graph>
void dxfImportOutputPolicy<Graph>::addHatchBoundary(const std::vector<vec2_t>& vertices,
                                                    const std::string& layer, int hatchIndex)
{
    countWork(vertices.size());
    HatchFill fill;
    fill.layer = layer;
    fill.boundary.reserve(vertices.size());
    for (std::size_t k = 0; k < vertices.size(); ++k)
        fill.boundary.emplace_back(vertices[k], vertices[(k + 1) % vertices.size()]);

    // Starts with edge 0 and leaves out the closing edge. Of equally long edges the first is
    // taken.
    std::size_t longest = 0;
    for (std::size_t k = 1; k + 1 < fill.boundary.size(); ++k)
        if (fill.boundary[k].length > fill.boundary[longest].length)
            longest = k;
    // Twice the signed area by the shoelace sum, of which only the sign is used: the unit square
    // (0, 0), (1, 0), (1, 1), (0, 1) sums to 2 and is counterclockwise.
    double area = 0;
    for (const segment_t& s : fill.boundary)
        area += s.v1.x * s.v2.y - s.v1.y * s.v2.x;
    fill.counterClockwise = area / 2 > 0;
    const segment_t& edge = fill.boundary[longest];
    // The interior lies left of a counterclockwise edge and right of a clockwise one, so the
    // normal points inward. Moving the edge's middle along it takes the seed and the probe off the
    // boundary line.
    const vec2_t normal =
        fill.counterClockwise ? vec2_t(-edge.dir.y, edge.dir.x) : vec2_t(edge.dir.y, -edge.dir.x);
    const vec2_t middle = (edge.v1 + edge.v2) * 0.5;
    fill.seed = middle * m_dScaleFactor + normal * m_dWeldTolerance;
    fill.probe = middle + normal * m_dWeldTolerance;

    // Each hatch keeps the boundaries that lie in no other of its boundaries.
    std::vector<HatchFill>& kept = m_hatchFills[hatchIndex];
    // The count runs over all hatches of the import and is raised before each test by the number
    // of edges to compare.
    const auto inside = [this](const HatchFill& boundary, const vec2_t& point)
    {
        m_containmentWork += boundary.boundary.size();
        if (m_containmentWork > kMaxContainmentWork)
            throw ImportLimitError("the hatches' boundaries are too many to sort out their islands");
        return segment_t::contains(boundary.boundary.begin(), boundary.boundary.end(), point,
                                   m_dWeldTolerance, boundary.counterClockwise);
    };
    // An island read after its outer boundary is dropped here; one read before it is removed below
    // when the outer boundary arrives. The new boundary is tested first, so a dropped one removes
    // nothing.
    for (const HatchFill& other : kept)
        if (inside(other, fill.probe))
            return;
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [&](const HatchFill& other) { return inside(fill, other.probe); }),
               kept.end());
    kept.push_back(std::move(fill));
}

template <class Graph>
std::vector<typename dxfImportOutputPolicy<Graph>::fill_t> dxfImportOutputPolicy<Graph>::fills() const
{
    std::vector<fill_t> result;
    for (const auto& hatch : m_hatchFills)
        for (const HatchFill& fill : hatch.second)
            result.emplace_back(fill.seed, fill.layer);
    return result;
}

} // namespace ci::geometry::importDXF_detail
