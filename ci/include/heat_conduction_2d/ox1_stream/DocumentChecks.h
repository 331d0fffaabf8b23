/*
 * Tests documents without changing them: each documentValid overload returns false at a stored
 * index outside its list or at a coordinate that is NaN or infinite. The overloads for lines,
 * areas and simulation data share the small helpers for points, indices, lines and labels. Index
 * checks come before any step that follows the index, and empty lists pass.
 */
#pragma once

// What a first-generation document read from outside must satisfy before any
// of its indices is followed: every stored index within the list it names and
// every stored position finite.

#include "heat_conduction_2d/areas_def/Areas.h"
#include "heat_conduction_2d/construction_lines_def/ConstructionLines.h"
#include "heat_conduction_2d/simulation_data_def/SimulationData.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace ci::heat_conduction_2d::first_generation::ox1_stream
{

template <class V> bool finitePoint(const V& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// With size 4, index 3 passes while 4 and -1 fail. The sign is tested first, because the cast
// would turn a negative index into a huge unsigned one.
template <class I> bool indexIn(I index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}
// Chosen over the template for unsigned 32-bit indices, which need no sign test.
inline bool indexIn(std::uint32_t index, std::size_t size)
{
    return index < size;
}

// Looks at the two end points only; other values held by the line are not examined.
template <class Line> bool finiteLine(const Line& line)
{
    return finitePoint(line.v1) && finitePoint(line.v2);
}

template <class Labels> bool finiteLabels(const Labels& labels)
{
    for (const auto& label : labels)
        if (!finitePoint(label.position))
            return false;
    return true;
}

// The index check goes first and covers both directions, from lines to vertices and from vertices
// to lines.
template <class T, class V, class F, class C> bool documentValid(const ConstructionLines<T, V, F, C>& lines)
{
    if (!lines.indicesValid())
        return false;
    for (const auto& vertex : lines.vertices)
        if (!finitePoint(vertex.position) || !finitePoint(vertex.referencePosition))
            return false;
    for (const auto& line : lines.lines)
        if (!finiteLine(line))
            return false;
    return true;
}

template <class T, class V, class F, class C> bool documentValid(const Areas<T, V, F, C>& areas)
{
    // Looping over pointers applies one test to both lists without copying them.
    for (const auto* vertices : {&areas.vertices, &areas.borderVertices})
        for (const auto& vertex : *vertices)
            if (!finitePoint(vertex.position) || !finitePoint(vertex.referencePosition))
                return false;
    for (const auto* areaList : {&areas.areas, &areas.areas2})
        for (const auto& area : *areaList)
            for (const auto& triangle : area.triangles)
                for (const int id : triangle.vertexIds)
                    if (!indexIn(id, areas.vertices.size()))
                        return false;
    for (const auto& border : areas.borders)
    {
        // The ends of border lines index borderVertices, not the vertices used by the triangles.
        for (const auto& line : border.lines)
            if (!indexIn(line.vertex1, areas.borderVertices.size()) ||
                !indexIn(line.vertex2, areas.borderVertices.size()) || !finiteLine(line))
                return false;
        for (const auto& loop : border.loops)
            for (const auto& line : loop)
                if (!finiteLine(line))
                    return false;
        if (!finitePoint(border.boundsMin) || !finitePoint(border.boundsMax))
            return false;
    }
    // The lineIds of a border vertex lead to entries of borderLineIds, and each entry then names a
    // border and a line within it. Both steps are checked, here and in the next loop.
    for (const auto& vertex : areas.borderVertices)
        for (const int id : vertex.lineIds)
            if (!indexIn(id, areas.borderLineIds.size()))
                return false;
    // The order matters: borderIndex must have passed before it is used to reach that border's
    // lines.
    for (const auto& id : areas.borderLineIds)
        if (!indexIn(id.borderIndex, areas.borders.size()) ||
            !indexIn(id.lineIndex, areas.borders[static_cast<std::size_t>(id.borderIndex)].lines.size()))
            return false;
    for (const auto& group : areas.ambientLines)
        for (const auto& line : group)
            if (!finitePoint(line.start) || !finitePoint(line.end))
                return false;
    return finitePoint(areas.flowDirection) && finiteLabels(areas.textLabels);
}

// segmentNodes: the node pairs of an old strip list, not yet joined.
template <class T, class V, class F, class C>
bool documentValid(const SimulationData<T, V, F, C>& simulation, const std::vector<int>& segmentNodes)
{
    const std::size_t nodeCount = simulation.nodes.size();
    // Generic, so that it takes any container of node indices; the index type then selects the
    // matching indexIn overload.
    const auto nodesIn = [nodeCount](const auto& nodes)
    {
        for (const auto node : nodes)
            if (!indexIn(node, nodeCount))
                return false;
        return true;
    };
    for (const auto& node : simulation.nodes)
        if (!finitePoint(node))
            return false;
    // From here the result is gathered in valid. After the first failure the && skips the
    // remaining node checks, though the loops still run to their end.
    bool valid = nodesIn(segmentNodes);
    for (const auto& element : simulation.legacyElements)
        valid = valid && nodesIn(element);
    for (const auto& triangle : simulation.triangles)
        valid = valid && nodesIn(triangle.nodes);
    for (const auto& boundary : simulation.phiBoundaries)
        valid = valid && indexIn(boundary.node, nodeCount);
    for (const auto& boundary : simulation.qBoundaries)
        valid = valid && nodesIn(boundary.nodes);
    for (const auto& boundary : simulation.hBoundaries)
        valid = valid && nodesIn(boundary.nodes);
    for (const auto& strip : simulation.lineStrips)
        valid = valid && nodesIn(strip);
    // A bad node index ends the check before the drawing data, which holds only points to be
    // tested for finiteness.
    if (!valid)
        return false;
    for (const auto* isotherms : {&simulation.isotherms, &simulation.secondaryIsotherms})
        for (const auto& isotherm : *isotherms)
            for (const auto& p : isotherm.points)
                if (!finitePoint(p))
                    return false;
    for (const auto* boxes : {&simulation.frameBoxes, &simulation.panelBoxes})
        for (const auto& box : *boxes)
            for (const auto& corner : box.corners)
                if (!finitePoint(corner))
                    return false;
    return finiteLabels(simulation.textLabels) && finiteLabels(simulation.secondaryTextLabels);
}

} // namespace ci::heat_conduction_2d::first_generation::ox1_stream
