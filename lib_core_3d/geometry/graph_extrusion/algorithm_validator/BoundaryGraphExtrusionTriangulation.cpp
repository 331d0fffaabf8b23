// Caps and interfaces of the boundary mesh: the triangulator over node markers
// with the switches "zQp", so every corner maps back to a graph node.

#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"

#include "Graph2DBoundaryInst.h"
#include "geometry/graph2D/algorithm/Triangulation.h"

#include <list>
#include <utility>

namespace ci::geometry
{

namespace
{

using ArchIt = BoundaryGraph2D::arch_list_t::const_iterator;
using HoleList = std::list<std::pair<ArchIt, ArchIt>>;

// Both public triangulations go through here. The outline and each hole come as iterator pairs of
// one type, so a cycle's arch list and the graph's whole arch vector are handled by the same code.
template <class ArchRange>
bool triangulateChains(ArchRange first, ArchRange last,
                       const std::list<std::pair<ArchRange, ArchRange>>& holes, std::vector<int>& triangles,
                       bool counterClockwise, std::string* failure)
{
    // The triangulator's own point output is dropped: corners are node markers, so the callers
    // take the positions from the graph's nodes.
    std::vector<ci::math::vec2<double>> unused;
    // The orientation flag is expected in the opposite sense, hence the negation.
    return triangulate<BoundaryGraph2D>(first, last, holes, unused, triangles, !counterClockwise, true, false,
                                        "", failure);
}

// The order of getNodes() must be kept, since the triangle corners index into it.
void appendNodePositions(const BoundaryGraph2D& graph, std::vector<ci::math::vec2<double>>& points)
{
    points.reserve(points.size() + graph.getNodes().size());
    for (const auto* node : graph.getNodes())
        points.push_back(node->position);
}

} // namespace

bool BoundaryGraphExtrusionValidator::generateTriangulation(const boost::shared_ptr<const Graph2DBase>& graph,
                                                            std::vector<Vec2>& points,
                                                            std::vector<int>& triangles,
                                                            std::vector<void*>& owners, bool counterClockwise,
                                                            std::string* failure) const
{
    // A graph of another type makes this reference cast throw std::bad_cast; it is not reported
    // through failure.
    const auto& boundary = dynamic_cast<const BoundaryGraph2D&>(*graph);
    std::vector<int> regionTriangles;
    for (BoundaryGraph2D::Cycle* cycle : boundary.getCycles())
    {
        // A subcycle forms no region of its own here; it is only cut out as a hole of the cycle
        // that lists it.
        if (cycle->isSubcycle())
            continue;
        HoleList holes;
        for (const BoundaryGraph2D::Cycle* hole : cycle->getSubcycles())
            holes.emplace_back(hole->getArches().begin(), hole->getArches().end());
        // Must be empty for each cycle, because its size gives the number of owners added below.
        regionTriangles.clear();
        if (!triangulateChains(cycle->getArches().begin(), cycle->getArches().end(), holes, regionTriangles,
                               counterClockwise, failure))
            return false;
        triangles.insert(triangles.end(), regionTriangles.begin(), regionTriangles.end());
        // Keeps owners parallel to the triangles: 12 new indices are 4 triangles, so the cycle is
        // added 4 times.
        owners.insert(owners.end(), regionTriangles.size() / 3, static_cast<void*>(cycle));
    }
    // Appended once for all cycles, as they share the graph's nodes. Nothing shifts the indices by
    // what points already held, so validate passes an empty vector.
    appendNodePositions(boundary, points);
    return true;
}

bool BoundaryGraphExtrusionValidator::generateFullTriangulation(
    const boost::shared_ptr<const Graph2DBase>& graph, std::vector<Vec2>& points, std::vector<int>& triangles,
    bool counterClockwise, std::string* failure) const
{
    const auto& boundary = dynamic_cast<const BoundaryGraph2D&>(*graph);
    using VecIt = std::vector<BoundaryGraph2D::Arch*>::const_iterator;
    const auto& arches = boundary.getArches();
    // All arches go in together, without holes or owners; which area lies on either side of a
    // triangle is settled later by computeGraphsUsage.
    if (!triangulateChains<VecIt>(arches.begin(), arches.end(), {}, triangles, counterClockwise, failure))
        return false;
    appendNodePositions(boundary, points);
    return true;
}

} // namespace ci::geometry
