#pragma once

// Triangles of a region of a planar graph, through the triangulator: a closed chain of arches (a cycle's
// arch list) with any number of hole chains becomes a position list and an index list. Templates over
// the graph type G and a constant iterator over an arch list (elements are arch pointers).

#include "math/vec2.h"
#include "triangle/triangulate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ci::geometry
{

// Frees every array of `io` (allocated with new[]) and sets its pointer to null. The hole list only when
// `freeHoles`: the triangulator lends the input's hole list to the output record, so only one of the two
// may free it.
inline void deleteTriangleIO(Triangle::triangulateio& io, bool freeHoles)
{
    const auto release = [](auto*& array) {
        delete[] array;
        array = nullptr;
    };
    release(io.pointlist);
    release(io.pointattributelist);
    release(io.pointmarkerlist);
    release(io.trianglelist);
    release(io.triangleattributelist);
    release(io.trianglearealist);
    release(io.neighborlist);
    release(io.segmentlist);
    release(io.segmentmarkerlist);
    if (freeHoles)
        release(io.holelist);
    else
        io.holelist = nullptr;
    release(io.regionlist);
    release(io.edgelist);
    release(io.edgemarkerlist);
    release(io.normlist);
}

namespace triangulation_detail
{

template <class It> using ArchOf = std::remove_const_t<std::remove_pointer_t<typename std::iterator_traits<It>::value_type>>;

// An input or output record freed when it goes out of scope.
class OwnedTriangleIO
{
public:
    explicit OwnedTriangleIO(bool ownsHoles) : m_bOwnsHoles(ownsHoles)
    {
        m_io = Triangle::triangulateio{};
        m_io.numberofcorners = 3;
    }
    ~OwnedTriangleIO() { deleteTriangleIO(m_io, m_bOwnsHoles); }
    OwnedTriangleIO(const OwnedTriangleIO&) = delete;
    OwnedTriangleIO& operator=(const OwnedTriangleIO&) = delete;

    Triangle::triangulateio& io() { return m_io; }

private:
    Triangle::triangulateio m_io;
    bool m_bOwnsHoles;
};

// Twice the signed area of the closed chain [first, last), positive when it runs counter-clockwise, and
// whether that area is distinguishable from zero in floating point (a chain folded onto a line has none).
template <class It> bool chainHasArea(It first, It last, double& twiceArea)
{
    twiceArea = 0.0;
    double magnitude = 0.0;
    if (first == last)
        return false;
    const ci::math::vec2<double> origin = (*first)->getNode1()->position;
    for (It it = first; it != last; ++it)
    {
        const auto a = (*it)->getNode1()->position - origin;
        const auto b = (*it)->getNode2()->position - origin;
        twiceArea += a.cross(b);
        magnitude += std::abs(a.x * b.y) + std::abs(a.y * b.x);
    }
    // The rounding of the sum stays below a few ulps of the summed magnitudes.
    return std::abs(twiceArea) > 64.0 * std::numeric_limits<double>::epsilon() * magnitude;
}

// A point strictly inside the hole chain [first, last), whichever way the chain runs. First the middle of
// one of its arches moved `offset` towards the inside (the right of a clockwise chain, the left of a
// counter-clockwise one), trying the arches in order, then again with the offset halved (a hole far
// thinner than its neighbours' arches); failing that, the centroid of a triangle of the chain's own
// triangulation. False when no point of these lies inside, and for a chain without area.
template <class G, class It>
bool pointInsideHole(It first, It last, double offset, ci::math::vec2<double>& out)
{
    using Arch = ArchOf<It>;
    double twiceArea = 0.0;
    if (!chainHasArea(first, last, twiceArea))
        return false;
    // The containment test reads the chain's direction: inside is left of a counter-clockwise chain.
    const bool counterClockwise = twiceArea > 0.0;
    const double inward = counterClockwise ? -1.0 : 1.0;
    constexpr int halvings = 6;
    double h = offset;
    for (int attempt = 0; attempt <= halvings; ++attempt, h /= 2.0)
        for (It it = first; it != last; ++it)
        {
            const Arch& arch = **it;
            const auto middle = (arch.v1 + arch.v2) * 0.5;
            const double step = inward * h;
            const ci::math::vec2<double> candidate(middle.x + arch.dir.y * step,
                                                   middle.y - arch.dir.x * step);
            if (Arch::contains(first, last, candidate, 0.0, counterClockwise))
            {
                out = candidate;
                return true;
            }
        }

    // The chain alone: its triangles cover exactly its inside.
    std::unordered_map<const void*, int> pointOfNode;
    std::vector<double> points;
    std::vector<int> segments;
    const auto pointOf = [&](const auto* node) {
        const auto found = pointOfNode.emplace(node, static_cast<int>(points.size() / 2));
        if (found.second)
        {
            points.push_back(node->position.x);
            points.push_back(node->position.y);
        }
        return found.first->second;
    };
    for (It it = first; it != last; ++it)
    {
        segments.push_back(pointOf((*it)->getNode1()));
        segments.push_back(pointOf((*it)->getNode2()));
    }
    Triangle::triangulateio in{};
    in.numberofcorners = 3;
    in.numberofpoints = static_cast<int>(points.size() / 2);
    in.pointlist = points.data();
    in.numberofsegments = static_cast<int>(segments.size() / 2);
    in.segmentlist = segments.data();
    OwnedTriangleIO result(false);
    if (!Triangle::triangulate("zQp", &in, &result.io(), nullptr))
        return false;
    const Triangle::triangulateio& mesh = result.io();
    for (int t = 0; t < mesh.numberoftriangles; ++t)
    {
        ci::math::vec2<double> centroid(0.0, 0.0);
        for (int k = 0; k < 3; ++k)
        {
            const int p = mesh.trianglelist[3 * t + k];
            centroid.x += mesh.pointlist[2 * p] / 3.0;
            centroid.y += mesh.pointlist[2 * p + 1] / 3.0;
        }
        if (Arch::contains(first, last, centroid, 0.0, counterClockwise))
        {
            out = centroid;
            return true;
        }
    }
    return false;
}

} // namespace triangulation_detail

// Fills the input record `in` (zeroed by the caller) with the outer chain [first, last) and the hole
// chains: one point per distinct graph node in the order first met (outer chain, then each hole), with
// marker node id + 1; one segment per arch; and one point inside each hole (see pointInsideHole).
// Returns false when some hole has no inside point: that hole is not carved, and a region meshed from
// the record would cover it.
template <class G, class It>
bool fillTriangleInput(Triangle::triangulateio& in, It first, It last, const std::list<std::pair<It, It>>& holes)
{
    using Arch = triangulation_detail::ArchOf<It>;
    std::vector<std::pair<It, It>> chains{{first, last}};
    chains.insert(chains.end(), holes.begin(), holes.end());

    std::size_t arches = 0;
    for (const auto& chain : chains)
        arches += static_cast<std::size_t>(std::distance(chain.first, chain.second));
    if (arches > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
        throw std::length_error("The region has more arches than the triangulator can take.");

    std::unordered_map<int, int> pointOfNode; // graph node id -> point index
    std::vector<const typename G::Node*> nodes;
    std::unique_ptr<int[]> segments(new int[2 * arches]);
    double shortest = std::numeric_limits<double>::infinity();
    std::size_t s = 0;
    const auto pointOf = [&](const typename G::Node* node) {
        const auto found = pointOfNode.emplace(node->getID(), static_cast<int>(nodes.size()));
        if (found.second)
            nodes.push_back(node);
        return found.first->second;
    };
    for (const auto& chain : chains)
        for (It it = chain.first; it != chain.second; ++it)
        {
            const Arch& arch = **it;
            segments[2 * s] = pointOf(arch.getNode1());
            segments[2 * s + 1] = pointOf(arch.getNode2());
            shortest = std::min(shortest, static_cast<double>(arch.length));
            ++s;
        }

    std::unique_ptr<double[]> points(new double[2 * nodes.size()]);
    std::unique_ptr<int[]> markers(new int[nodes.size()]);
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        points[2 * i] = nodes[i]->position.x;
        points[2 * i + 1] = nodes[i]->position.y;
        markers[i] = nodes[i]->getID() + 1;
    }

    std::vector<double> holePoints;
    bool everyHoleCarved = true;
    for (const auto& hole : holes)
    {
        ci::math::vec2<double> inside;
        if (triangulation_detail::pointInsideHole<G>(hole.first, hole.second, shortest / 10.0, inside))
        {
            holePoints.push_back(inside.x);
            holePoints.push_back(inside.y);
        }
        else
        {
            everyHoleCarved = false;
        }
    }
    std::unique_ptr<double[]> holeList;
    if (!holePoints.empty())
    {
        holeList.reset(new double[holePoints.size()]);
        std::copy(holePoints.begin(), holePoints.end(), holeList.get());
    }

    in.numberofpoints = static_cast<int>(nodes.size());
    in.pointlist = points.release();
    in.pointmarkerlist = markers.release();
    in.numberofpointattributes = 0;
    in.numberofsegments = static_cast<int>(arches);
    in.segmentlist = segments.release();
    in.segmentmarkerlist = nullptr;
    in.numberofholes = static_cast<int>(holePoints.size() / 2);
    in.holelist = holeList.release();
    return everyHoleCarved;
}

// Triangulates the outer chain [first, last) with its holes and appends three corners per triangle to
// `indices`; `positions` is emptied first. Switches "zQpq" with `quality`, else "zQp", followed by
// `extraSwitches`.
// - With `useMarkers` every corner is a graph node id and `positions` stays empty. A triangulation that
//   added points (quality or extra switches) has corners that are no graph node: it is refused.
// - Without markers the corners index `positions`, which receives every output point.
// - With `reverse` the corners of each triangle are written clockwise instead of counter-clockwise.
// Returns false, with `indices` unchanged, when a hole has no point inside it (it would be meshed over)
// or the triangulator refused the input or the switches; `failure`, when given, then receives why.
// `report`, when given, receives the triangulator's report of a successful triangulation: the criteria
// it could not meet and the smallest angle reached.
template <class G, class It>
bool triangulate(It first, It last, const std::list<std::pair<It, It>>& holes,
                 std::vector<ci::math::vec2<double>>& positions, std::vector<int>& indices, bool reverse,
                 bool useMarkers, bool quality, const char* extraSwitches, std::string* failure = nullptr,
                 Triangle::TriangulateReport* report = nullptr)
{
    const auto fail = [failure](std::string why) {
        if (failure != nullptr)
            *failure = std::move(why);
        return false;
    };
    positions.clear();
    triangulation_detail::OwnedTriangleIO in(true);
    triangulation_detail::OwnedTriangleIO out(false);
    if (!fillTriangleInput<G>(in.io(), first, last, holes))
        return fail("A hole of the region has no point inside it that the triangulator could be given: "
                    "check that the hole's boundary is a simple closed chain of non-zero area.");

    const std::string switches = std::string(quality ? "zQpq" : "zQp") + (extraSwitches ? extraSwitches : "");
    Triangle::TriangulateReport made;
    if (!Triangle::triangulate(switches.c_str(), &in.io(), &out.io(), nullptr, made))
        return fail(made.error.empty() ? std::string("The triangulator refused the region.") : made.error);

    const Triangle::triangulateio& mesh = out.io();
    const int* corners = mesh.trianglelist;
    if (useMarkers)
        for (int i = 0; i < 3 * mesh.numberoftriangles; ++i)
            if (corners[i] >= in.io().numberofpoints)
                return fail("The triangulator added points to a region whose triangles must join its own "
                            "nodes only.");
    if (!useMarkers)
        for (int p = 0; p < mesh.numberofpoints; ++p)
            positions.emplace_back(mesh.pointlist[2 * p], mesh.pointlist[2 * p + 1]);

    indices.reserve(indices.size() + 3 * static_cast<std::size_t>(mesh.numberoftriangles));
    for (int t = 0; t < mesh.numberoftriangles; ++t)
        for (int k = 0; k < 3; ++k)
        {
            const int corner = corners[3 * t + (reverse ? 2 - k : k)];
            indices.push_back(useMarkers ? mesh.pointmarkerlist[corner] - 1 : corner);
        }
    if (report != nullptr)
        *report = std::move(made);
    return true;
}

} // namespace ci::geometry
