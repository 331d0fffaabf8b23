/*
 * Empties the simulation document, derives its drawing lists and works out the frame's U value.
 * generateRenderingData turns the nodes, triangles and flows into an index list, arrows and a
 * triangle tree, and has to run again after any of these change. While the tree fills, it reads
 * the nodes through a thread-local pointer that is null before and after. getUf and summary use
 * the dimension boxes and stored values, so they do not depend on the drawing lists.
 */
#pragma once

#include "heat_conduction_2d/simulation_data_def/SimulationData.h"

#include "geometry/quadtree_def/PointExtents.h"
#include "geometry/quadtree_def/QuadtreeImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ci::heat_conduction_2d::first_generation
{

namespace simulation_data_detail
{
// Below this squared length a difference counts as length 0.
constexpr double lengthEpsilon = 2.220446049250313e-16;
// The triangle tree: cells of at least its larger side over this, and its epsilon.
constexpr double treeDivisions = 64;
constexpr double treeEpsilon = 1e-6;

// Anything shorter than about 1.5e-8 gives exactly 0, so callers can compare with 0 before
// dividing: a gap of 1e-8 squares to 1e-16 and gives 0, one of 1e-7 squares to 1e-14 and is kept.
template <class T, class V> T distance(const V& a, const V& b)
{
    const T dx = b.x - a.x;
    const T dy = b.y - a.y;
    const T squared = dx * dx + dy * dy;
    return squared < T(lengthEpsilon) ? T(0) : std::sqrt(squared);
}

// A tree over the extents of the nodes (closed, so no margin is needed
// beyond keeping the box from being empty).
template <class T, class V, class E> ci::geometry::Quadtree<T, V, E> treeAround(const std::vector<V>& points)
{
    V lo{};
    V hi{};
    if (!ci::geometry::pointExtents(
            points.begin(), points.end(), [](const V& p) -> const V& { return p; }, lo, hi))
        return ci::geometry::Quadtree<T, V, E>(V{T(-1), T(-1)}, V{T(1), T(1)}, T(2) / T(treeDivisions),
                                               T(treeEpsilon));
    // The minimum of 0.001 gives a single node, or nodes on one line, a box with an area. Nodes
    // spanning 2 by 1 get a margin of 0.02, a box of 2.04 by 1.04 and cells of at least 2.04 / 64
    // = 0.031875.
    const T margin = std::max(T(1e-3), std::max(hi.x - lo.x, hi.y - lo.y) / 100);
    const V boxMin{lo.x - margin, lo.y - margin};
    const V boxMax{hi.x + margin, hi.y + margin};
    const T side = std::max(boxMax.x - boxMin.x, boxMax.y - boxMin.y);
    return ci::geometry::Quadtree<T, V, E>(boxMin, boxMax, side / T(treeDivisions), T(treeEpsilon));
}
} // namespace simulation_data_detail

template <class T, class V, class F, class C>
thread_local const SimulationData<T, V, F, C>* SimulationData<T, V, F, C>::Triangle::m_pVertices = nullptr;

template <class T, class V, class F, class C>
SimulationData<T, V, F, C>::SimulationData()
    : triangleTree(simulation_data_detail::treeAround<T, V, Triangle>(std::vector<V>()))
{
    // Sets start values that differ from the member initialisers, such as m1 and m2 of
    // boundaryStats.
    clear(true, false);
}

template <class T, class V, class F, class C>
void SimulationData<T, V, F, C>::clear(bool fullReset, bool keepDimensions)
{
    nodes.clear();
    legacyElements.clear();
    nodeValues.clear();
    lineStrips.clear();
    lineStripColors.clear();
    triangleFlows.clear();
    isotherms.clear();
    secondaryIsotherms.clear();
    textLabels.clear();
    secondaryTextLabels.clear();
    triangles.clear();
    triangleIndices.clear();
    flowArrows.clear();
    phiBoundaries.clear();
    indexListA.clear();
    qBoundaries.clear();
    hBoundaries.clear();
    indexListB.clear();
    indexListC.clear();
    boundaryStatsById.clear();
    boundaryStats = BoundaryStats();
    boundaryStats.m1 = std::numeric_limits<T>::max();
    boundaryStats.m2 = std::numeric_limits<T>::lowest();
    boundaryStats.m4 = V{T(0), T(-1000000)};
    boundaryStats.m5 = V{T(0), T(-1000000)};
    resultsOutdated = false;
    modified = false;
    if (!keepDimensions)
    {
        frameBoxes.clear();
        panelBoxes.clear();
        sampledLabels.clear();
    }
    if (fullReset)
    {
        summaryValues = {};
        extraValue = 0;
        l2d = 0;
        secondaryFlag = false;
        // defaultMode itself survives a full reset; without fullReset the current mode stays.
        mode = defaultMode;
        extraPoint = V{T(0), T(-1000000)};
    }
}

template <class T, class V, class F, class C> int SimulationData<T, V, F, C>::generateRenderingData()
{
    triangleIndices.clear();
    flowArrows.clear();
    triangleIndices.reserve(3 * triangles.size());
    flowArrows.reserve(2 * std::min(triangles.size(), triangleFlows.size()));
    for (std::size_t i = 0; i < triangles.size(); ++i)
    {
        const Triangle& triangle = triangles[i];
        // A skipped triangle leaves no gap, so index triples after it no longer line up with
        // positions in triangles.
        if (std::any_of(triangle.nodes.begin(), triangle.nodes.end(),
                        [this](std::uint32_t node) { return node >= nodes.size(); }))
            continue;
        for (const std::uint32_t node : triangle.nodes)
            triangleIndices.push_back(node);
        if (i >= triangleFlows.size())
            continue;
        const V& a = nodes[triangle.nodes[0]];
        const V& b = nodes[triangle.nodes[1]];
        const V& c = nodes[triangle.nodes[2]];
        V d = triangleFlows[i];
        const T length = simulation_data_detail::distance<T, V>(V{T(0), T(0)}, d);
        if (length != 0)
            d = V{d.x / length, d.y / length};
        const V g{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
        const T area = std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
        const T s = std::sqrt(area);
        // The arrow is centred on the centroid and as long as the square root of the area; the
        // flow gives its direction only. For corners (0,0), (2,0), (0,4) and flow (0,5), the area
        // is 4 and s is 2, so it runs from (2/3, 1/3) to (2/3, 7/3).
        const V start{g.x - s / 2 * d.x, g.y - s / 2 * d.y};
        flowArrows.push_back(start);
        flowArrows.push_back(V{start.x + s * d.x, start.y + s * d.y});
    }
    triangleTree = simulation_data_detail::treeAround<T, V, Triangle>(nodes);
    // quadtreeContains rejects every triangle while this pointer is null, so it must be set before
    // init.
    Triangle::m_pVertices = this;
    const int status = triangleTree.init(triangles);
    Triangle::m_pVertices = nullptr;
    return status;
}

template <class T, class V, class F, class C> T SimulationData<T, V, F, C>::getUf(T rs1, T rs2) const
{
    using simulation_data_detail::distance;
    T u = l2d;
    for (const BoxDimensions& panel : panelBoxes)
    {
        const T width = distance<T, V>(panel.corners[0], panel.corners[1]);
        const T thickness = distance<T, V>(panel.corners[2], panel.corners[3]);
        // A panel 0.19 wide and 0.028 thick at conductivity 0.035 has resistance 0.8; with rs1
        // 0.13 and rs2 0.07 that makes 1.0, so 0.19 is taken off. An l2d of 0.34 leaves 0.15, and
        // a frame 0.1 wide gets 1.5.
        u -= width / (thickness / panelConductivity + rs1 + rs2);
    }
    if (frameBoxes.empty())
        return 0;
    const T frameWidth = distance<T, V>(frameBoxes.front().corners[0], frameBoxes.front().corners[1]);
    if (frameWidth == 0)
        return 0;
    const T uf = u / frameWidth;
    // The comparison is also false for NaN, which therefore ends as 0.
    return uf > 0 ? uf : T(0);
}

template <class T, class V, class F, class C>
SummaryData<T> SimulationData<T, V, F, C>::summary(T rs1, T rs2) const
{
    using simulation_data_detail::distance;
    SummaryData<T> result;
    // The target array must have room for the four values.
    std::copy(summaryValues.begin(), summaryValues.end(), result.summaryValues);
    result.l2d = l2d;
    for (const BoxDimensions& panel : panelBoxes)
        result.panelWidth += distance<T, V>(panel.corners[0], panel.corners[1]);
    for (const BoxDimensions& frame : frameBoxes)
        result.frameWidth += distance<T, V>(frame.corners[0], frame.corners[1]);
    result.uf = getUf(rs1, rs2);
    return result;
}

} // namespace ci::heat_conduction_2d::first_generation
