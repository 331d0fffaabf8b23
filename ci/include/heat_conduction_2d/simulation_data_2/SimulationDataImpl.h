/*
 * Turns a boundary graph into a triangle mesh whose positions, nodes, segments, triangles and
 * regions refer to one another by index, and answers point and boundary queries on it. The graph
 * constructor triangulates the regions, links triangles with nodes and segments, splits nodes
 * where parts touch at a point only, and fills in material settings left unset. The quadtree, the
 * point-query records and the region set of each segment are derived from those lists, so a change
 * to the lists calls for rebuilding them. Point queries build a missing index first and cache
 * shrunk or grown corners as they go, while boundary queries combine a segment's own data with the
 * shared boundary solver.
 */
#pragma once

// Member definitions of SimulationData: building from the boundary graph, detaching of single
// connections, point queries and boundary queries. Included by the instantiation unit in lib_core
// (and by tests of the mesh itself).

#include "StringUtils.h"
#include "geometry/KDTreeImpl.h"
#include "geometry/graph2D/algorithm/Triangulation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/simulation_data_2/MeshingError.h"
#include "heat_conduction_2d/simulation_data_2/SimulationData.h"
#include "numeric/LargeArrays.h"
#include "numeric/Prefetch.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace ci::heat_conduction_2d
{

namespace simulation_data_detail
{
// Removes the first occurrence only and keeps the order of the rest; a value that is not in the
// list changes nothing.
inline void eraseFirst(std::vector<unsigned>& list, unsigned value)
{
    const auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end())
        list.erase(it);
}

// A linear search, since the lists are not kept sorted; meant for the short lists at a node,
// though checkConsistency also runs it over whole regions.
inline bool contains(const std::vector<unsigned>& list, unsigned value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace simulation_data_detail

// ---------------------------------------------------------------------------
// Construction and copying

template <class G> SimulationData<G>::SimulationData(bool buildQuadtree) : m_bBuildQuadtree(buildQuadtree) {}

// Builds the mesh in a fixed order: regions and segments first, then the node lists, neighbours
// and segment triangles that are looked up through them, then the split of single connections, and
// the point index and materials last. Each step reads what the earlier ones filled in. Node and
// region ids of the graph are used directly as indices, so they must run from 0 to below the
// number of nodes or regions.
template <class G>
SimulationData<G>::SimulationData(const boost::shared_ptr<G>& graph,
                                  const boost::shared_ptr<BoundarySolver>& solver,
                                  Material::FlowDirection flowDirection,
                                  Material::CavityHeatTransmission heatTransmission, bool buildQuadtree)
    : m_bBuildQuadtree(buildQuadtree), m_graph(graph)
{
    // Both values are members of the base class and so cannot stand in the initializer list. They
    // are set before the meshing because detachSingleConnections reads the heat transmission to
    // tell radiation-only cavities apart.
    boundarySolver = solver;
    cavityHeatTransmission = heatTransmission;
    // A null graph gives an empty mesh that still knows its solver and heat transmission.
    if (!graph)
        return;
    const G& g = *graph;

    const auto& graphNodes = g.getNodes();
    m_positions.resize(graphNodes.size());
    ci::numeric::reserveLarge(m_nodes, m_positions.size());
    m_nodes.resize(m_positions.size());
    for (const auto* node : graphNodes)
    {
        // The graph id becomes the mesh index, whatever the order of the graph's list, so triangle
        // corners and segment ends can use graph ids unchanged.
        const auto id = static_cast<std::size_t>(node->getID());
        m_positions[id] = node->position;
        // Every segment at a node comes from an arch at it: one allocation holds the node's list.
        const std::size_t arches = node->getInArches().size() + node->getOutArches().size();
        if (arches != 0)
            m_nodes[id].segment_indices.reserve(arches);
    }
    const auto& graphCycles = g.getCycles();
    // Each region copied once from its graph region, in id order (a material is costly to build and to
    // assign: curves, parameters, names).
    {
        // An id that no graph region uses keeps a null entry and gets a default region below, so
        // that m_cycles[i] is the region with id i even when the ids have gaps.
        std::vector<const graph_cycle_t*> byId(graphCycles.size(), nullptr);
        for (const auto* cycle : graphCycles)
            byId[static_cast<std::size_t>(cycle->getID())] = cycle;
        m_cycles.reserve(byId.size());
        for (const auto* cycle : byId)
        {
            // The cast copies the material part of the graph region only. Triangle, segment and
            // hole lists start empty and are filled by the steps that follow.
            if (cycle != nullptr)
                m_cycles.emplace_back(static_cast<const Material&>(*cycle));
            else
                m_cycles.emplace_back();
        }
    }
    ci::numeric::reserveLarge(m_segments, g.getArches().size());

    // The triangulator adds no points here: a region with n boundary nodes and h holes meshes into
    // n + 2h - 2 triangles. Reserving them spares the copies of a growing triangle list.
    std::size_t expectedTriangles = 0;
    // For example, a square with one square hole counts 4 + (4 + 2) = 10 corners and so 8
    // triangles, the same as n + 2h - 2 with n = 8 and h = 1.
    for (const auto* cycle : graphCycles)
        if (cycle->getParent() == nullptr && cycle->m_type != Material::Transparent &&
            cycle->m_type != Material::Adiabatic)
        {
            std::size_t corners = cycle->getArches().size();
            for (const auto* sub : cycle->getSubcycles())
                corners += sub->getArches().size() + 2;
            // The test keeps the unsigned subtraction from wrapping to a huge count when a region
            // has fewer than two corners.
            expectedTriangles += corners > 2 ? corners - 2 : 0;
        }
    ci::numeric::reserveLarge(m_triangles, expectedTriangles);

    // Cavities first, so that their triangles have the lowest ids.
    bool twoSegmentsJoinOnePair = false;
    // Id of the next triangle, carried on from region to region. It stays equal to the size of
    // m_triangles, which makes each triangle's id its index.
    unsigned counter = 0;
    std::vector<int> corners;
    for (const auto* cycle : graphCycles)
        if (cycle->m_type == Material::Cavity && cycle->getParent() == nullptr)
            addCycle(g, *cycle, counter, corners, twoSegmentsJoinOnePair);
    for (const auto* cycle : graphCycles)
        if (cycle->m_type != Material::Cavity && cycle->getParent() == nullptr)
            addCycle(g, *cycle, counter, corners, twoSegmentsJoinOnePair);
    // Needs all regions' triangles in place, and must come before the neighbour and segment
    // lookups, which search the triangle lists of the nodes.
    fillNodeTriangleLists();

    // Region segment lists in arch order. A meshed region's list, made in addCycleSegments, already
    // holds the segment of each of its arches; unless two segments join one pair of nodes, that is the
    // segment found here, and the list stands as it is.
    for (const auto* cycle : graphCycles)
    {
        SimulationDataCycle& meshCycle = m_cycles[static_cast<std::size_t>(cycle->getID())];
        if (!twoSegmentsJoinOnePair && isMeshedRegion(*cycle))
            continue;
        // A region that was not meshed may hold no list, or only the edges with a condition, so
        // its list is looked up afresh. Edges for which no segment was made are left out.
        meshCycle.segment_indices.clear();
        for (const auto* arch : cycle->getArches())
        {
            const unsigned s = findSegment(static_cast<unsigned>(arch->getNode1()->getID()),
                                           static_cast<unsigned>(arch->getNode2()->getID()));
            if (s != kNone)
                meshCycle.segment_indices.push_back(s);
        }
    }
    // Hole boundaries that carry a condition but border no meshed region inside.
    for (const auto* cycle : graphCycles)
        if (cycle->getParent() != nullptr)
            addCycleSegments(g, *cycle, m_cycles[static_cast<std::size_t>(cycle->getID())], true,
                             twoSegmentsJoinOnePair);

    // Neighbours and segment triangles have to be known before detachSingleConnections, which
    // walks around a node across neighbours and judges a segment by the number of its triangles.
    generateTrianglesNeighbours();
    computeTrianglesAreas();
    generateSegmentsTriangles();
    detachSingleConnections(g);
    // Built after the split, because the split renames triangle corners, and the index is laid out
    // from the final corners and positions.
    if (m_bBuildQuadtree)
        generateTriangleQuadtree();
    initSegmentsCycles();
    // Comes last so that the radiation-only flags in the point-query records are judged again with
    // the defaults filled in.
    bakeMaterials(flowDirection, heatTransmission);
}

// Copies a mesh but decides anew whether it has a point index at once: the assignment leaves
// m_bBuildQuadtree as it is, so the argument given here stands.
template <class G>
SimulationData<G>::SimulationData(const SimulationData& other, bool buildQuadtree)
    : m_bBuildQuadtree(buildQuadtree)
{
    *this = other;
}

// Copies the mesh but not its point index, which refers to triangles and positions by address and
// would otherwise lead into the other mesh. Whether an index is built here depends on this
// object's own flag, not on that of the source.
template <class G> SimulationData<G>& SimulationData<G>::operator=(const SimulationData& other)
{
    boundarySolver = other.boundarySolver;
    cavityHeatTransmission = other.cavityHeatTransmission;
    // The segments hold plain pointers to materials owned by the graph's arches. Sharing the graph
    // keeps those materials alive for the copied segments.
    m_graph = other.m_graph;
    m_materialHolder = other.m_materialHolder;
    if (this != &other)
    {
        m_positions = other.m_positions;
        m_cycles = other.m_cycles;
        m_triangles = other.m_triangles;
        m_segments = other.m_segments;
        m_nodes = other.m_nodes;
        m_radiantEnclosures = other.m_radiantEnclosures;
        m_segmentCycles = other.m_segmentCycles;
        m_meshQuality = other.m_meshQuality;
        // The copied triangles still point at the other mesh's positions: the index is rebuilt here.
        for (auto& triangle : m_triangles)
            triangle.setHitTestPositions(nullptr);
        // The tree holds addresses of the triangles that were here before the assignment. Dropping
        // it also makes ensureQuadtree build a new one at the first point query when none is built
        // below.
        m_quadtree.reset();
        m_pointQueryRecords.clear();
    }
    if (m_bBuildQuadtree)
        generateTriangleQuadtree();
    initSegmentsCycles();
    return *this;
}

template <class G> void SimulationData<G>::clear()
{
    m_positions.clear();
    m_cycles.clear();
    m_triangles.clear();
    m_segments.clear();
    m_nodes.clear();
    // The tree refers to the triangles just removed, so its elements have to go with them. The
    // tree object itself stays for later use.
    if (m_quadtree)
        m_quadtree->clear();
    m_pointQueryRecords.clear();
    m_meshQuality = MeshQuality();
}

// ---------------------------------------------------------------------------
// Building steps

template <class G> bool SimulationData<G>::isRadiativeOnly(const Material& material) const
{
    // Asks with the default transmission instead of the run's own: bakeMaterials has by then
    // written the run's setting into the cavities that left theirs unset. Before that step the
    // answer does not take the run's setting into account.
    return material.isRadiativeOnlyCavity(Material::HeatTransmissionDefault);
}

// Tells whether addCycle gives the region triangles and a segment for each of its arches. The
// constructor relies on this to keep such a region's segment list, so the test has to agree with
// the early returns of addCycle.
template <class G> bool SimulationData<G>::isMeshedRegion(const graph_cycle_t& cycle)
{
    return cycle.getParent() == nullptr && cycle.m_type != Material::Transparent &&
           cycle.m_type != Material::Adiabatic;
}

// Links a region with its holes, then meshes it or, for a transparent one, only makes the segments
// that carry a condition. The counter and the corner buffer belong to the caller and run through
// all regions, the first to number triangles without gaps and the second to spare an allocation
// per region.
template <class G>
void SimulationData<G>::addCycle(const G& graph, const graph_cycle_t& cycle, unsigned& counter,
                                 std::vector<int>& corners, bool& twoSegmentsJoinOnePair)
{
    const auto c = static_cast<unsigned>(cycle.getID());
    SimulationDataCycle& meshCycle = m_cycles[c];
    meshCycle.subcycles_indices.clear();
    for (const auto* sub : cycle.getSubcycles())
    {
        meshCycle.subcycles_indices.push_back(static_cast<unsigned>(sub->getID()));
        // The link is kept on both sides, and checkConsistency demands that a hole listed here
        // names this region as its parent.
        m_cycles[static_cast<std::size_t>(sub->getID())].parent_cycle = static_cast<std::int32_t>(c);
    }

    // A transparent region gets no triangles, but edges with a boundary condition must still exist
    // as segments for the boundary queries.
    if (cycle.m_type == Material::Transparent)
    {
        addCycleSegments(graph, cycle, m_cycles[c], true, twoSegmentsJoinOnePair);
        return;
    }
    if (cycle.m_type == Material::Adiabatic || cycle.getParent() != nullptr)
        return;

    // Each hole is passed as an iterator range into the arch list of its graph region; nothing is
    // copied, so the graph must stay unchanged while the triangulator runs.
    std::list<std::pair<arch_iterator, arch_iterator>> holes;
    for (const auto* sub : cycle.getSubcycles())
        holes.emplace_back(sub->getArches().begin(), sub->getArches().end());
    std::vector<vec2_t> unusedPositions;
    corners.clear();
    std::string failure;
    Triangle::TriangulateReport report;
    // On success, corners holds node ids, three per triangle. With no points added they are ids of
    // graph nodes and so valid indices into m_positions.
    if (!ci::geometry::triangulate<G>(cycle.getArches().begin(), cycle.getArches().end(), holes,
                                      unusedPositions, corners, false, true, false, "", &failure, &report))
    {
        // The region is named by id and by its name in UTF-8, so that the user can find it in the
        // drawing. As the exception leaves the constructor, no half-built mesh remains.
        std::string name;
        ci::stdStringToUTF8(cycle.m_strName, name);
        std::ostringstream message;
        message << "Region " << c << " (\"" << name << "\") could not be meshed: " << failure;
        throw MeshingError(message.str());
    }
    m_meshQuality.add(report, 0.0);

    m_cycles[c].triangle_indices.clear();
    m_cycles[c].triangle_indices.reserve(corners.size() / 3);
    // The bound i + 2 < size skips an incomplete triple at the end: 6 corners give i = 0 and 3,
    // and 7 corners give the same two.
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
    {
        triangle_t triangle;
        triangle.index_0 = static_cast<std::uint32_t>(corners[i]);
        triangle.index_1 = static_cast<std::uint32_t>(corners[i + 1]);
        triangle.index_2 = static_cast<std::uint32_t>(corners[i + 2]);
        // The id must equal the position the triangle takes in m_triangles, since node lists,
        // neighbours and segments name triangles by that index. At this stage each triangle is
        // also its own original.
        triangle.id = counter;
        triangle.original_triangle_id = counter;
        triangle.cycle_id = c;
        m_cycles[c].triangle_indices.push_back(counter);
        m_triangles.push_back(triangle);
        ++counter;
    }
    addCycleSegments(graph, cycle, m_cycles[c], false, twoSegmentsJoinOnePair);
}

// Gives the arches of a region their segments. An arch that runs against an existing segment joins
// it as its second side; otherwise a new segment is made. For example, region A's arch from node 3
// to 7 makes segment (3, 7), and region B's arch from 7 to 3 finds it at node 7 and adds its
// material and arch id. With boundaryOnly set, edges without a condition are passed over.
template <class G>
void SimulationData<G>::addCycleSegments(const G& graph, const graph_cycle_t& cycle,
                                         SimulationDataCycle& meshCycle, bool boundaryOnly,
                                         bool& twoSegmentsJoinOnePair)
{
    const auto& adjacency = graph.getArchAdjacencyMap();
    // The condition of an arch's edge: that of the first arch along it that carries one.
    const auto boundaryOf = [&adjacency](const auto* arch)
    {
        // Each entry of the map pairs a region with an arch. A boundaryID of -1 means no
        // condition, and so does an arch the map does not know.
        const auto found = adjacency.find(arch->getID());
        if (found != adjacency.end() && found->second != nullptr)
            for (const auto& entry : *found->second)
                if (entry.second != nullptr && entry.second->boundaryID != -1)
                    return static_cast<std::int32_t>(entry.second->boundaryID);
        return std::int32_t(-1);
    };
    for (const auto* arch : cycle.getArches())
    {
        const auto start = static_cast<unsigned>(arch->getNode1()->getID());
        const auto end = static_cast<unsigned>(arch->getNode2()->getID());
        const Material* material = arch->material.get();
        // The segment the region on the arch's other side made, running the other way; a segment
        // running this way already means a second segment between the two nodes.
        unsigned s = kNone;
        bool sameWay = false;
        // Only the segments at the start node are searched: both ends of a segment list it, so one
        // end is enough.
        for (const unsigned candidate : m_nodes[start].segment_indices)
        {
            const SimulationDataSegment& segment = m_segments[candidate];
            if (segment.index0 == end && segment.index1 == start)
            {
                s = candidate;
                break;
            }
            sameWay = sameWay || (segment.index0 == start && segment.index1 == end);
        }
        // The edge's condition is needed only to make its segment or to leave out an edge without one.
        std::int32_t boundary = -1;
        if (boundaryOnly || s == kNone)
        {
            boundary = boundaryOf(arch);
            if (boundaryOnly && boundary == -1)
                continue;
        }
        // Tells the constructor that looking up a segment by its two nodes is no longer unique.
        // Two arches that both run from 3 to 7 give two segments here, while findSegment returns
        // the first of them only.
        if (s == kNone && sameWay)
            twoSegmentsJoinOnePair = true;
        if (s != kNone)
        {
            // Materials and arch ids grow in step, so that entry i of both describes the same
            // side. The split of single connections moves a side's material and arch by one common
            // position.
            m_segments[s].materials.push_back(material);
            m_segments[s].arch_ids.push_back(static_cast<unsigned>(arch->getID()));
        }
        else
        {
            s = static_cast<unsigned>(m_segments.size());
            SimulationDataSegment segment;
            segment.index0 = start;
            segment.index1 = end;
            segment.boundary_id = boundary;
            // Most segments lie between two regions: room for both sides at once.
            segment.materials.reserve(2);
            segment.arch_ids.reserve(2);
            segment.materials.push_back(material);
            segment.arch_ids.push_back(static_cast<unsigned>(arch->getID()));
            m_segments.push_back(std::move(segment));
            // Entered at both ends at once, because the arches handled next look for their segment
            // in these lists.
            m_nodes[start].segment_indices.push_back(s);
            m_nodes[end].segment_indices.push_back(s);
        }
        meshCycle.segment_indices.push_back(s);
    }
}

template <class G> void SimulationData<G>::fillNodeTriangleLists()
{
    // Gathered first into one flat list grouped by node (a counting sort over the corners), then each
    // node's list is allocated once at its exact size and filled from contiguous memory. Filling the
    // node lists triangle by triangle instead jumps between the lists of all nodes at every corner.
    const std::size_t nodes = m_nodes.size();
    // Counts are stored one place further on, so that the running sum turns them into start
    // positions. Triangles (0, 1, 2) and (0, 2, 3) give the counts 2, 1, 2, 1 and the offsets 0,
    // 2, 3, 5, 6: node 2 owns the entries 3 and 4.
    std::vector<std::size_t> offsets(nodes + 1, 0);
    for (const auto& triangle : m_triangles)
        for (int k = 0; k < 3; ++k)
            ++offsets[triangle.corner(k) + 1];
    for (std::size_t n = 0; n < nodes; ++n)
        offsets[n + 1] += offsets[n];
    std::vector<unsigned> grouped(offsets[nodes]);
    {
        // The write positions move as entries are placed, so they are a copy; the offsets
        // themselves are needed again below. As triangles are visited in id order, each node's
        // list comes out ascending.
        std::vector<std::size_t> next(offsets.begin(), offsets.end() - 1);
        for (const auto& triangle : m_triangles)
            for (int k = 0; k < 3; ++k)
                grouped[next[triangle.corner(k)]++] = triangle.id;
    }
    for (std::size_t n = 0; n < nodes; ++n)
        if (offsets[n + 1] != offsets[n])
            m_nodes[n].triangle_indices.assign(grouped.begin() + static_cast<std::ptrdiff_t>(offsets[n]),
                                               grouped.begin() + static_cast<std::ptrdiff_t>(offsets[n + 1]));
}

// Finds the segment between two nodes in either direction, or kNone. Where several join the same
// pair, the first in the list of node a is returned.
template <class G> unsigned SimulationData<G>::findSegment(unsigned a, unsigned b) const
{
    for (const unsigned s : m_nodes[a].segment_indices)
    {
        const SimulationDataSegment& segment = m_segments[s];
        if ((segment.index0 == a && segment.index1 == b) || (segment.index0 == b && segment.index1 == a))
            return s;
    }
    return kNone;
}

// Finds, for each edge of a triangle, the other triangle that has both of the edge's nodes as
// corners. Neighbour k lies across the edge from corner k to corner k + 1, so neighbour 2 lies
// across the edge from corner 2 back to corner 0; isNodeSurrounded depends on this numbering. An
// edge with no other triangle gets -1. Region borders play no part, so neighbours may belong to
// different regions.
template <class G> void SimulationData<G>::generateTrianglesNeighbours()
{
    for (std::size_t i = 0; i < m_triangles.size(); ++i)
    {
        triangle_t& triangle = m_triangles[i];
        for (int k = 0; k < 3; ++k)
        {
            const auto& first = m_nodes[triangle.corner(k)].triangle_indices;
            const auto& second = m_nodes[triangle.corner((k + 1) % 3)].triangle_indices;
            std::int32_t neighbour = -1;
            for (const unsigned t : first)
                if (t != i && simulation_data_detail::contains(second, t))
                {
                    neighbour = static_cast<std::int32_t>(t);
                    break;
                }
            triangle.neighbour(k) = neighbour;
        }
    }
}

template <class G> void SimulationData<G>::computeTrianglesAreas()
{
    for (auto& t : m_triangles)
    {
        const vec2_t& p0 = m_positions[t.index_0];
        const vec2_t& p1 = m_positions[t.index_1];
        const vec2_t& p2 = m_positions[t.index_2];
        // Half the cross product of two sides; the absolute value makes the result independent of
        // the corner order. Corners (0, 0), (2, 0) and (0, 1) give |2 * 1 - 0 * 0| / 2 = 1.
        t.area = std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x)) / 2.0;
    }
}

template <class G> void SimulationData<G>::generateSegmentsTriangles()
{
    // A triangle borders a segment when both of the segment's ends are its corners. Looked up from the
    // segments (far fewer than the triangle edges), among the triangles at the segment's first end;
    // each list comes out in ascending triangle order.
    for (auto& segment : m_segments)
    {
        segment.triangles.clear();
        const unsigned a = segment.index0;
        const unsigned b = segment.index1;
        // With both ends at one node, the test below would accept every triangle at that node,
        // though none has such an edge.
        if (a == b || a >= m_nodes.size())
            continue;
        for (const unsigned t : m_nodes[a].triangle_indices)
        {
            const triangle_t& triangle = m_triangles[t];
            if (triangle.index_0 != b && triangle.index_1 != b && triangle.index_2 != b)
                continue;
            if (segment.triangles.empty())
                segment.triangles.reserve(2); // a segment borders one or two triangles
            segment.triangles.push_back(t);
        }
        if (segment.triangles.size() > 1)
        {
            // The order matters to later steps: doubleSegment tells the two sides apart by
            // position, and the normal and emissivity of a segment are taken from the first
            // triangle.
            std::sort(segment.triangles.begin(), segment.triangles.end());
            segment.triangles.erase(std::unique(segment.triangles.begin(), segment.triangles.end()),
                                    segment.triangles.end());
        }
    }
}

// Inverts the regions' segment lists into one set of regions per segment. It starts from empty
// sets, so it must run again whenever a segment is added or moves to another region. The sets
// absorb a segment listed twice and keep the region ids ascending.
template <class G> void SimulationData<G>::initSegmentsCycles()
{
    m_segmentCycles.assign(m_segments.size(), std::set<unsigned>());
    for (std::size_t c = 0; c < m_cycles.size(); ++c)
        for (const unsigned s : m_cycles[c].segment_indices)
            if (s < m_segmentCycles.size())
                m_segmentCycles[s].insert(static_cast<unsigned>(c));
}

// Writes the run's defaults into the regions that leave a setting open: the flow direction in a
// region of whatever type, the heat transmission in cavities only. Settings of a region's own are
// kept. Later questions can then go to the region's material alone.
template <class G>
void SimulationData<G>::bakeMaterials(Material::FlowDirection flowDirection,
                                      Material::CavityHeatTransmission heatTransmission)
{
    for (auto& cycle : m_cycles)
    {
        if (cycle.m_flowDirection == Material::FlowNone)
            cycle.m_flowDirection = flowDirection;
        if (cycle.m_type == Material::Cavity &&
            cycle.m_cavityHeatTransmission == Material::HeatTransmissionDefault)
            cycle.m_cavityHeatTransmission = heatTransmission;
    }
    refreshPointQueryFlags(-1);
}

// Replaces only the material part of a region; its triangles and segments stay. The material is
// stored as given, without the defaults that bakeMaterials fills in, so the caller has to pass one
// with its settings made. The region's flags are refreshed because getTriangleID prefers solids to
// radiation-only cavities.
template <class G> void SimulationData<G>::updateCycleMaterial(int cycle, const Material& material)
{
    m_cycles[static_cast<std::size_t>(cycle)].material() = material;
    refreshPointQueryFlags(cycle);
}

// ---------------------------------------------------------------------------
// Detaching single connections
//
// Where two parts of the domain meet at one node only (two regions touching at a corner, or a solid
// touching a radiation-only cavity at a point), a conforming mesh would let heat pass through that
// node. Such a node is split into one copy per fan of triangles around it, and every segment at it
// that separates two fans is doubled, the two copies coupled.

namespace simulation_data_detail
{
// The split of the nodes where parts of a mesh meet at the node only. Works on the mesh's lists in
// place; regions are told apart by the graph (which arch lies in which region, which region is a
// radiation-only cavity).
template <class G, class Triangle2D> class SingleConnectionSplit
{
public:
    // The radiation-only regions are judged from the graph with the run's transmission passed in,
    // because the split runs before bakeMaterials has filled that setting into the mesh's own
    // regions.
    SingleConnectionSplit(const G& graph, Material::CavityHeatTransmission transmission,
                          std::vector<ci::math::vec2<double>>& positions,
                          std::vector<SimulationDataNode>& nodes,
                          std::vector<SimulationDataSegment>& segments, std::vector<Triangle2D>& triangles,
                          std::vector<SimulationDataCycle>& cycles)
        : m_adjacency(graph.getArchAdjacencyMap()),
          m_radiativeCycle(radiativeOnlyRegions(graph, transmission)), m_positions(positions), m_nodes(nodes),
          m_segments(segments), m_triangles(triangles), m_cycles(cycles)
    {
    }

    // The nodes with more than three segments at the edge of a fan: one triangle, or a radiation-only
    // cavity on one of its sides. Judged once per segment, then counted per node from compact flags.
    std::vector<unsigned> candidateNodes() const
    {
        std::vector<char> fanEdge(m_segments.size(), 0);
        for (std::size_t s = 0; s < m_segments.size(); ++s)
        {
            const auto& triangles = m_segments[s].triangles;
            // A segment with one triangle lies at the edge of the mesh. One with two is a fan's
            // edge only if a radiation-only cavity takes part, since other neighbours conduct heat
            // across it. Segments without triangles do not count.
            fanEdge[s] = triangles.size() == 1 ||
                         (triangles.size() == 2 && (radiative(triangles[0]) || radiative(triangles[1])));
        }
        std::vector<unsigned> candidates;
        for (std::size_t n = 0; n < m_nodes.size(); ++n)
        {
            int score = 0;
            for (const unsigned s : m_nodes[n].segment_indices)
                score += fanEdge[s];
            // An outline or a cavity wall that simply passes through a node gives two such
            // segments, which needs no split. Two regions that touch at a corner bring two each,
            // and the resulting four make the node a candidate.
            if (score > 3)
                candidates.push_back(static_cast<unsigned>(n));
        }
        return candidates;
    }

    // Splits node n into one node per fan of its triangles, the segments between fans doubled.
    void split(unsigned n)
    {
        std::unordered_map<unsigned, int> fanOf;
        std::vector<std::vector<unsigned>> fans;
        collectFans(n, fanOf, fans);
        // Must precede the detaching: after it, no segment at n has triangles in two different
        // fans, so each fan can take its segments along whole.
        doubleSeparatingSegments(n, fanOf);
        std::vector<SimulationDataNode> created;
        // Fan 0 keeps node n, and each further fan gets a new one. The new nodes are held back
        // until all fans are done, so their ids count the waiting ones too: with 100 nodes and
        // three fans they are 100 and 101. A node with a single fan stays as it is.
        for (std::size_t g = 1; g < fans.size(); ++g)
            created.push_back(detachFan(n, fans[g], static_cast<unsigned>(m_nodes.size() + created.size())));
        for (auto& node : created)
        {
            m_nodes.push_back(std::move(node));
            // The copies lie at the same place as node n and differ only in what is connected to
            // them. Adding both entries together keeps m_positions and m_nodes the same length.
            m_positions.push_back(m_positions[n]);
        }
    }

private:
    // Asked for every segment at every node: looked up once per region.
    static std::vector<char> radiativeOnlyRegions(const G& graph,
                                                  Material::CavityHeatTransmission transmission)
    {
        const auto& graphCycles = graph.getCycles();
        std::vector<char> radiativeCycle(graphCycles.size(), 0);
        for (std::size_t c = 0; c < graphCycles.size(); ++c)
            radiativeCycle[c] =
                graphCycles[c] != nullptr && graphCycles[c]->isRadiativeOnlyCavity(transmission);
        return radiativeCycle;
    }

    bool radiative(unsigned t) const
    {
        // A region id beyond the graph's regions counts as not radiation-only.
        const auto c = m_triangles[t].cycle_id;
        return c < m_radiativeCycle.size() && m_radiativeCycle[c] != 0;
    }

    // The region an arch belongs to, -1 when the graph does not know the arch.
    int archCycle(unsigned arch) const
    {
        // The map is keyed by arch id but lists the arches along the edge, from both sides, so the
        // entry with this very id has to be picked to get the right region.
        const auto found = m_adjacency.find(static_cast<int>(arch));
        if (found != m_adjacency.end() && found->second != nullptr)
            for (const auto& entry : *found->second)
                if (entry.first != nullptr && entry.second != nullptr &&
                    entry.second->getID() == static_cast<int>(arch))
                    return entry.first->getID();
        return -1;
    }

    // The fans around node n, in the order of its triangle list: triangles at n joined across edges,
    // all radiation-only or all not.
    void collectFans(unsigned n, std::unordered_map<unsigned, int>& fanOf,
                     std::vector<std::vector<unsigned>>& fans) const
    {
        for (const unsigned start : m_nodes[n].triangle_indices)
        {
            if (fanOf.count(start) != 0)
                continue;
            const int fan = static_cast<int>(fans.size());
            fans.emplace_back();
            // The kind of the first triangle decides for the whole fan, so a cavity and the solid
            // beside it end up in different fans even though they share an edge.
            const bool kind = radiative(start);
            std::vector<unsigned> stack{start};
            // Marked when put on the stack, not when taken off, so that a triangle reachable from
            // two sides is entered once.
            fanOf[start] = fan;
            while (!stack.empty())
            {
                const unsigned t = stack.back();
                stack.pop_back();
                fans[static_cast<std::size_t>(fan)].push_back(t);
                for (int k = 0; k < 3; ++k)
                {
                    const std::int32_t neighbour = m_triangles[t].neighbour(k);
                    if (neighbour < 0)
                        continue;
                    const auto u = static_cast<unsigned>(neighbour);
                    const Triangle2D& other = m_triangles[u];
                    // The corner test keeps the walk around node n: a neighbour across the edge
                    // opposite n does not touch the node and is no part of the fan.
                    if (fanOf.count(u) != 0 ||
                        (other.index_0 != n && other.index_1 != n && other.index_2 != n) ||
                        radiative(u) != kind)
                        continue;
                    fanOf[u] = fan;
                    stack.push_back(u);
                }
            }
        }
    }

    void doubleSeparatingSegments(unsigned n, const std::unordered_map<unsigned, int>& fanOf)
    {
        // A copy of the list, because doubleSegment appends to the node's own list during the
        // loop. The segments added that way are not visited, nor do they need to be, having one
        // triangle each.
        const std::vector<unsigned> atNode = m_nodes[n].segment_indices;
        for (const unsigned s : atNode)
        {
            // An edge of the mesh already belongs to one fan only. The same holds for a segment
            // doubled earlier at its other end, which has one triangle per copy, so it is not
            // doubled twice.
            if (m_segments[s].triangles.size() != 2)
                continue;
            const auto first = fanOf.find(m_segments[s].triangles[0]);
            const auto second = fanOf.find(m_segments[s].triangles[1]);
            if (first == fanOf.end() || second == fanOf.end() || first->second == second->second)
                continue;
            doubleSegment(s);
        }
    }

    // Appends a copy of segment s, coupled with it, that takes over one of its two sides.
    void doubleSegment(unsigned s)
    {
        // The copy's index, fixed before it is appended. The copy keeps the ends, the boundary
        // condition and the radiation data of the original; its side lists are emptied and receive
        // only what is moved over.
        const auto copyId = static_cast<unsigned>(m_segments.size());
        SimulationDataSegment copy = m_segments[s];
        copy.materials.clear();
        copy.triangles.clear();
        copy.arch_ids.clear();
        copy.coupled_segments.push_back(s);
        SimulationDataSegment& original = m_segments[s];
        original.coupled_segments.push_back(copyId);
        // The copy takes the radiation-only cavity's side where exactly one side is one, else the
        // second triangle's side; the material and arch of that side's region go with it.
        std::size_t side = 1;
        if (radiative(original.triangles[0]) && !radiative(original.triangles[1]))
            side = 0;
        const unsigned moved = original.triangles[side];
        copy.triangles.push_back(moved);
        original.triangles.erase(original.triangles.begin() + static_cast<std::ptrdiff_t>(side));
        // The sides in the material and arch lists follow the order in which regions were added,
        // which can differ from the triangle order. The entry is therefore looked up through the
        // region of the moved triangle, and the triangle's position serves only when no arch
        // matches.
        std::size_t entry = side;
        for (std::size_t i = 0; i < original.arch_ids.size(); ++i)
            if (archCycle(original.arch_ids[i]) == static_cast<int>(m_triangles[moved].cycle_id))
            {
                entry = i;
                break;
            }
        // Moved only when another entry remains, so the original does not lose its last material.
        // A copy left without one takes its emissivity from the region of its triangle.
        if (original.materials.size() > 1 && entry < original.materials.size())
        {
            copy.materials.push_back(original.materials[entry]);
            original.materials.erase(original.materials.begin() + static_cast<std::ptrdiff_t>(entry));
        }
        if (original.arch_ids.size() > 1 && entry < original.arch_ids.size())
        {
            copy.arch_ids.push_back(original.arch_ids[entry]);
            original.arch_ids.erase(original.arch_ids.begin() + static_cast<std::ptrdiff_t>(entry));
        }
        // The region on the moved side must list the copy in place of the original, as the region
        // sets are rebuilt from these lists.
        auto& cycleSegments = m_cycles[m_triangles[moved].cycle_id].segment_indices;
        eraseFirst(cycleSegments, s);
        cycleSegments.push_back(copyId);
        // Both ends list the copy, also the one that is not being split now. Should that end be
        // split later, its fans find both halves there.
        m_nodes[original.index0].segment_indices.push_back(copyId);
        m_nodes[original.index1].segment_indices.push_back(copyId);
        // Appended last, because growing the vector may move its elements and leave the reference
        // to the original dangling.
        m_segments.push_back(std::move(copy));
    }

    // The new node p of one fan at node n: the fan's triangles and the segments beside them move to it.
    SimulationDataNode detachFan(unsigned n, const std::vector<unsigned>& fan, unsigned p)
    {
        // Moves a fan's triangles and segments from node n to p by renaming n to p in their
        // corners and ends. The node is returned and not stored: until split appends it, p is an
        // index past the end of m_nodes.
        SimulationDataNode node;
        for (const unsigned t : fan)
        {
            eraseFirst(m_nodes[n].triangle_indices, t);
            node.triangle_indices.push_back(t);
            for (int k = 0; k < 3; ++k)
                if (m_triangles[t].corner(k) == n)
                    m_triangles[t].corner(k) = p;
        }
        // Works on a copy, as entries are erased from the node's own list inside the loop.
        const std::vector<unsigned> stillAtNode = m_nodes[n].segment_indices;
        for (const unsigned s : stillAtNode)
        {
            SimulationDataSegment& segment = m_segments[s];
            const bool inFan = std::any_of(segment.triangles.begin(), segment.triangles.end(),
                                           [&](unsigned t) { return contains(fan, t); });
            // Segments of other fans stay at n, and so do those that border no triangle.
            if (!inFan)
                continue;
            eraseFirst(m_nodes[n].segment_indices, s);
            node.segment_indices.push_back(s);
            if (segment.index0 == n)
                segment.index0 = p;
            if (segment.index1 == n)
                segment.index1 = p;
        }
        return node;
    }

    // The members below refer to the graph's map and the mesh's own lists, so the object must not
    // outlive either; it is made for one pass in detachSingleConnections.
    const typename G::arch_adjacency_map_t& m_adjacency;
    const std::vector<char> m_radiativeCycle;
    std::vector<ci::math::vec2<double>>& m_positions;
    std::vector<SimulationDataNode>& m_nodes;
    std::vector<SimulationDataSegment>& m_segments;
    std::vector<Triangle2D>& m_triangles;
    std::vector<SimulationDataCycle>& m_cycles;
};
} // namespace simulation_data_detail

// Splits the nodes at which parts of the mesh meet at a point only. Nodes and segments are
// appended, while the number of triangles stays the same. The triangles' neighbour entries are not
// touched, so triangles on the two sides of a doubled segment still name each other.
template <class G> void SimulationData<G>::detachSingleConnections(const G& graph)
{
    simulation_data_detail::SingleConnectionSplit<G, triangle_t> split(
        graph, cavityHeatTransmission, m_positions, m_nodes, m_segments, m_triangles, m_cycles);
    // The candidates are chosen once, before the first split. Their ids stay valid because a split
    // appends nodes and does not renumber the existing ones.
    for (const unsigned n : split.candidateNodes())
        split.split(n);
    // Doubled segments have new indices and have changed places in the regions' lists, so the
    // region sets are made again.
    initSegmentsCycles();
}

// ---------------------------------------------------------------------------
// Topology queries

template <class G> bool SimulationData<G>::isNodeSurrounded(unsigned node) const
{
    for (const unsigned t : m_nodes[node].triangle_indices)
    {
        const triangle_t& triangle = m_triangles[t];
        // Two edges of a triangle meet at corner k: edge k, to the next corner, and edge k + 2,
        // from the previous one. For k = 0 these are 0 and 2. If one of them has no neighbour, the
        // node lies on the edge of the mesh. A node without triangles counts as surrounded.
        for (int k = 0; k < 3; ++k)
            if (triangle.corner(k) == node &&
                (triangle.neighbour(k) == -1 || triangle.neighbour((k + 2) % 3) == -1))
                return false;
    }
    return true;
}

// Appends the regions of a segment, a hole being replaced by the region around it. The list is
// neither cleared first nor freed of duplicates: with regions 2 and 5, where 5 is a hole in 2, it
// gains 2 twice. An unknown segment adds nothing.
template <class G>
void SimulationData<G>::getSegmentCycleIDs(unsigned segment, std::vector<unsigned>& out) const
{
    if (segment >= m_segmentCycles.size())
        return;
    for (const unsigned c : m_segmentCycles[segment])
    {
        const std::int32_t parent = m_cycles[c].parent_cycle;
        out.push_back(parent >= 0 ? static_cast<unsigned>(parent) : c);
    }
}

// Finds which segments stand for the given one in the simulation. A segment without a partner, or
// one in no region, stands for itself and is both appended and returned. For a doubled segment the
// answer depends on which half is asked for.
template <class G>
unsigned SimulationData<G>::getUsedSimulationSegmentID(unsigned segment, std::vector<unsigned>& out) const
{
    const SimulationDataSegment& s = m_segments[segment];
    static const std::set<unsigned> none;
    const std::set<unsigned>& cycles = segment < m_segmentCycles.size() ? m_segmentCycles[segment] : none;
    if (cycles.empty())
    {
        out.push_back(segment);
        return segment;
    }
    // The half on the side of a radiation-only cavity is represented by its partners: they replace
    // the contents of out, and kNone tells the caller that the segment itself is not used.
    if (s.arch_ids.size() == 1 && !s.coupled_segments.empty())
        for (const unsigned c : cycles)
            if (isRadiativeOnly(m_cycles[c]))
            {
                out = s.coupled_segments;
                return kNone;
            }
    // The other half of a doubled segment is returned, but out is left unchanged.
    if (!s.coupled_segments.empty())
        return segment;
    out.push_back(segment);
    return segment;
}

// ---------------------------------------------------------------------------
// Point index and point queries

template <class G> void SimulationData<G>::generateTriangleQuadtree()
{
    // NaN equals no number, itself included, so the first hit test of each triangle finds its
    // record out of date and computes the corners.
    PointQueryRecord unset{};
    unset.tolerance = std::numeric_limits<double>::quiet_NaN();
    m_pointQueryRecords.assign(m_triangles.size(), unset);
    for (std::size_t t = 0; t < m_triangles.size(); ++t)
        m_pointQueryRecords[t].id = m_triangles[t].id;
    // Possible only now, as the flags are left alone while the number of records differs from the
    // number of triangles.
    refreshPointQueryFlags(-1);
    vec2_t lo(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
    vec2_t hi(-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity());
    for (const vec2_t& p : m_positions)
    {
        lo.x = std::min(lo.x, p.x);
        lo.y = std::min(lo.y, p.y);
        hi.x = std::max(hi.x, p.x);
        hi.y = std::max(hi.y, p.y);
    }
    if (m_quadtree)
        m_quadtree->clear();
    if (m_positions.empty())
    {
        // Even an empty mesh gets a tree, so that ensureQuadtree finds one and does not build
        // again at each query.
        m_quadtree.reset(new quadtree_t(4, 6, 0, vec2_t(0.0, 0.0)));
        return;
    }
    // A mesh flat along one axis still needs a root of some size along it.
    vec2_t size((hi.x - lo.x) * 4.0, (hi.y - lo.y) * 4.0);
    // A mesh 2 wide and 0 high has the size (8, 0), and the fallback of 8 makes it (8, 8). If all
    // nodes lie at one point, both sizes become 1.
    const double fallback = std::max({size.x, size.y, 1.0});
    if (!(size.x > 0.0))
        size.x = fallback;
    if (!(size.y > 0.0))
        size.y = fallback;
    // The root starts around the origin: for a detail drawn far from it, the root must reach the
    // detail at once, as it may double only a few times.
    size.x = std::max(size.x, 2.0 * std::max(std::abs(lo.x), std::abs(hi.x)));
    // The factor 2 covers both sides of the origin. A detail from y = 100 to 101 gets 4 from its
    // own extent and is raised to 202, which reaches 101 in either direction.
    size.y = std::max(size.y, 2.0 * std::max(std::abs(lo.y), std::abs(hi.y)));
    m_quadtree.reset(new quadtree_t(4, 6, 0, size));
    m_quadtree->reserve(m_triangles.size());
    // The tree keeps addresses of the elements of m_triangles, and the triangles that of
    // m_positions. Adding or removing triangles can therefore invalidate the index, which must
    // then be rebuilt before the next query.
    for (auto& triangle : m_triangles)
    {
        triangle.setHitTestPositions(&m_positions);
        m_quadtree->addElement(&triangle);
    }
    m_quadtree->buildHitIndex();
}

// Brings the radiation-only flags in line with the regions' materials, for one region or, with a
// negative number, for all. Without records that match the triangles it does nothing; building the
// index sets the flags later.
template <class G> void SimulationData<G>::refreshPointQueryFlags(int cycle)
{
    if (m_pointQueryRecords.size() != m_triangles.size())
        return;
    if (cycle < 0)
    {
        for (std::size_t t = 0; t < m_triangles.size(); ++t)
        {
            const std::uint32_t c = m_triangles[t].cycle_id;
            m_pointQueryRecords[t].radiativeOnly = c < m_cycles.size() && isRadiativeOnly(m_cycles[c]);
        }
        return;
    }
    // Judged once for the region, then written to the records of its triangles, so a change of
    // material does not walk the whole mesh.
    const bool radiativeOnly = isRadiativeOnly(m_cycles[static_cast<std::size_t>(cycle)]);
    for (const unsigned t : m_cycles[static_cast<std::size_t>(cycle)].triangle_indices)
        if (t < m_pointQueryRecords.size())
            m_pointQueryRecords[t].radiativeOnly = radiativeOnly;
}

// Tests a point against a triangle whose corners are adjusted for the tolerance and cached in its
// record. The triangle must be an element of m_triangles, because its address gives the record's
// index. Since a query writes the cache, simultaneous queries on one mesh need a lock outside.
template <class G>
bool SimulationData<G>::hitsTriangle(const triangle_t& t, const vec2_t& p, double tolerance)
{
    // The index holds the addresses of this mesh's triangles: the record is found without reading the
    // triangle.
    PointQueryRecord& record = m_pointQueryRecords[static_cast<std::size_t>(&t - m_triangles.data())];
    // Tolerances up to the machine epsilon all count as 0 and share one cached set of corners.
    const double key = tolerance > std::numeric_limits<double>::epsilon() ? tolerance : 0.0;
    // Corners are computed again only when the tolerance differs from that of the last test. The
    // key does not notice moved nodes: after a change of positions the records have to be reset by
    // rebuilding the index.
    if (!(record.tolerance == key))
    {
        hitTestCorners(m_positions[t.index_0], m_positions[t.index_1], m_positions[t.index_2], key,
                       record.corners);
        record.tolerance = key;
    }
    return simulation_data_records_detail::strictlyInside(p, record.corners);
}

template <class G> void SimulationData<G>::prefetchPointQueryRecord(const triangle_t& t) const
{
    ci::numeric::prefetch(&m_pointQueryRecords[static_cast<std::size_t>(&t - m_triangles.data())]);
}

// Builds the index when there is none or when the number of triangles has changed. Changes that
// keep the number, such as moved nodes, are not detected here.
template <class G> void SimulationData<G>::ensureQuadtree()
{
    if (!m_quadtree || m_pointQueryRecords.size() != m_triangles.size())
        generateTriangleQuadtree();
}

template <class G> unsigned SimulationData<G>::getTriangleID(const vec2_t& p, double tolerance)
{
    ensureQuadtree();
    if (m_quadtree->getRoot() == nullptr)
        return kNone;
    // The first solid hit in the tree's visiting order; failing that, the last hit (all of them lie in
    // radiation-only cavities). The search stops at the first solid hit and remembers the cavity hits
    // it passes on the way.
    // Ids are read from the point-query records, which the hit test has just read.
    unsigned lastCavityHit = kNone;
    unsigned solid = kNone;
    triangle_t* found = nullptr;
    // The callback steers the search: true ends it, false lets it go on. A cavity hit is noted and
    // answered with false, so a solid that also contains the point within the tolerance can still
    // win.
    m_quadtree->findHit(
        m_quadtree->getRoot(), p, tolerance,
        [&](triangle_t& t)
        {
            if (!hitsTriangle(t, p, tolerance))
                return false;
            const PointQueryRecord& record =
                m_pointQueryRecords[static_cast<std::size_t>(&t - m_triangles.data())];
            if (!record.radiativeOnly)
            {
                solid = record.id;
                return true;
            }
            lastCavityHit = record.id;
            return false;
        },
        [this](const triangle_t& t) { prefetchPointQueryRecord(t); }, &found);
    // The result comes from the two noted ids, not from the search's own outcome, because a point
    // that lies in cavities only ends without an accepted triangle. With no hit at all this is
    // kNone.
    return solid != kNone ? solid : lastCavityHit;
}

namespace simulation_data_detail
{
// Whether the foot of p lies on the segment q0 q1 (lengthened by the tolerance at both ends when it
// exceeds the machine epsilon), and the distance from p to the segment's line.
inline bool footOnSegment(const ci::math::vec2<double>& p, ci::math::vec2<double> q0,
                          ci::math::vec2<double> q1, double tolerance, double& distance)
{
    ci::math::vec2<double> d = q1 - q0;
    const double length = std::sqrt(d.dot(d));
    if (length != 0.0)
        d = d / length;
    if (tolerance > DBL_EPSILON)
    {
        q0 = q0 - d * tolerance;
        q1 = q1 + d * tolerance;
    }
    // Positions along the segment, measured from its two ends. If both have the same sign, the
    // foot lies beyond an end. For the segment from (0, 0) to (10, 0), the point (4, 3) gives 4
    // and -6 and is accepted, while (12, 1) gives 12 and 2 and is refused; a tolerance of 2 moves
    // the end to 12 and accepts it.
    const double u0 = d.dot(p - q0);
    const double u1 = d.dot(p - q1);
    if ((u0 > 0 && u1 > 0) || (u0 < 0 && u1 < 0))
        return false;
    // The direction has length 1, so the cross product is the distance itself. Lengthening the
    // segment moves q0 along the line and does not change it. When the function returns false, the
    // distance is not set.
    distance = std::abs(d.cross(p - q0));
    return true;
}
} // namespace simulation_data_detail

// Returns the segment nearest to a point among those that meet a corner of the triangle hit. There
// is no upper limit on the distance: the tolerance only widens the triangles and lengthens the
// segments. Outside the mesh, or if no foot lies on such a segment, the result is kNone.
template <class G> unsigned SimulationData<G>::getSegmentID(const vec2_t& p, double tolerance)
{
    ensureQuadtree();
    if (m_quadtree->getRoot() == nullptr)
        return kNone;
    triangle_t* found = nullptr;
    // The first triangle hit is accepted, in a solid or a cavity alike; getTriangleID's preference
    // for solids does not apply here.
    if (m_quadtree->findHit(
            m_quadtree->getRoot(), p, tolerance, [&](triangle_t& t) { return hitsTriangle(t, p, tolerance); },
            [this](const triangle_t& t) { prefetchPointQueryRecord(t); }, &found) != quadtree_t::kSuccess)
        return kNone;
    unsigned best = kNone;
    double bestDistance = 0.0;
    for (int k = 0; k < 3; ++k)
        for (const unsigned s : m_nodes[found->corner(k)].segment_indices)
        {
            const SimulationDataSegment& segment = m_segments[s];
            double distance = 0.0;
            if (!simulation_data_detail::footOnSegment(p, m_positions[segment.index0],
                                                       m_positions[segment.index1], tolerance, distance))
                continue;
            // On equal distances the first segment found stays, so meeting the same segment again
            // at another corner changes nothing.
            if (best == kNone || distance < bestDistance)
            {
                best = s;
                bestDistance = distance;
            }
        }
    return best;
}

// Collects, in the triangle hit by the point, the segments at its corners on which the foot of the
// point lies. The distance is not tested. The list is appended to, and a segment that is an edge
// of the triangle is met at both of its ends and so appears twice.
template <class G>
void SimulationData<G>::getSegmentIDs(const vec2_t& p, double tolerance, std::vector<int>& out)
{
    ensureQuadtree();
    if (m_quadtree->getRoot() == nullptr)
        return;
    triangle_t* found = nullptr;
    if (m_quadtree->findHit(
            m_quadtree->getRoot(), p, tolerance, [&](triangle_t& t) { return hitsTriangle(t, p, tolerance); },
            [this](const triangle_t& t) { prefetchPointQueryRecord(t); }, &found) != quadtree_t::kSuccess)
        return;
    for (int k = 0; k < 3; ++k)
        for (const unsigned s : m_nodes[found->corner(k)].segment_indices)
        {
            double distance = 0.0;
            if (simulation_data_detail::footOnSegment(p, m_positions[m_segments[s].index0],
                                                      m_positions[m_segments[s].index1], tolerance, distance))
                out.push_back(static_cast<int>(s));
        }
}

// ---------------------------------------------------------------------------
// Boundary queries

template <class G>
bool SimulationData<G>::isSegmentDirectionCoherent(const SimulationDataSegment& segment,
                                                   const triangle_t& triangle) const
{
    // True if the segment runs along the triangle's corner order. The step from the last corner to
    // the first counts too, through the remainder by 3.
    for (int k = 0; k < 3; ++k)
        if (triangle.corner(k) == segment.index0 && triangle.corner((k + 1) % 3) == segment.index1)
            return true;
    return false;
}

// Gives the unit normal that points away from the segment's first triangle, provided the
// triangle's corners run counter-clockwise. A segment along (1, 0) in corner order then has the
// triangle above it and gets (0, -1); running against the order, it gets (0, 1). A segment of
// length 0 yields a zero vector.
template <class G>
void SimulationData<G>::getSegmentNormal(const SimulationDataSegment& segment, vec2_t& out) const
{
    vec2_t d = m_positions[segment.index1] - m_positions[segment.index0];
    const double length = std::sqrt(d.dot(d));
    if (length != 0.0)
        d = d / length;
    // A segment that borders no triangle (the exposed edge of a transparent region) takes the normal
    // on the right of its direction.
    if (segment.triangles.empty() ||
        isSegmentDirectionCoherent(segment, m_triangles[segment.triangles.front()]))
        out = vec2_t(d.y, -d.x);
    else
        out = vec2_t(-d.y, d.x);
}

// Takes the emissivity from the closest source that has one: the first material set on the
// segment, then the region of its first triangle, then a region that lists it, and 0.9 as the last
// resort.
template <class G> double SimulationData<G>::getSegmentEmissivity(const SimulationDataSegment& segment) const
{
    for (const Material* material : segment.materials)
        if (material != nullptr)
            return material->m_dEmissivity;
    if (!segment.triangles.empty())
        return m_cycles[m_triangles[segment.triangles.front()].cycle_id].m_dEmissivity;
    // No triangle: the first region that lists the segment.
    const SimulationDataSegment* first = m_segments.data();
    // The segment may be a copy held outside the mesh. Comparing unrelated pointers with < is
    // unspecified, whereas std::less gives a total order, so it can tell whether the address lies
    // within m_segments before an index is derived from it.
    const std::less<const SimulationDataSegment*> before;
    if (m_segments.empty() || before(&segment, first) || !before(&segment, first + m_segments.size()))
        return 0.9;
    const auto id = static_cast<std::size_t>(&segment - first);
    if (id < m_segmentCycles.size() && !m_segmentCycles[id].empty())
        return m_cycles[*m_segmentCycles[id].begin()].m_dEmissivity;
    // Serves when the region sets are not filled for this segment: the regions' own lists are
    // searched instead, at the cost of a walk over all of them.
    for (const auto& cycle : m_cycles)
        if (simulation_data_detail::contains(cycle.segment_indices, static_cast<unsigned>(id)))
            return cycle.m_dEmissivity;
    return 0.9;
}

// Returns the surface resistance of a segment's condition, or 0 without a condition or a solver.
// Normal and emissivity are worked out only if the solver says that the condition depends on the
// surface temperature.
template <class G>
double SimulationData<G>::getBoundaryResistance(const SimulationDataSegment& segment,
                                                double surfaceTemperature, const vec2_t& point) const
{
    if (segment.boundary_id == -1 || !boundarySolver)
        return 0.0;
    if (!boundarySolver->surfaceResistanceNeedsTemperature(segment.boundary_id))
        return boundarySolver->getSurfaceResistance(segment.boundary_id);
    // The solver works with points in space, so the point and the normal of the plane mesh are
    // passed with z = 0.
    vec2_t n;
    getSegmentNormal(segment, n);
    return boundarySolver->getSurfaceResistance(
        segment.boundary_id, BoundarySolver::Point3(point.x, point.y, 0.0),
        BoundarySolver::Point3(n.x, n.y, 0.0), getSegmentEmissivity(segment), surfaceTemperature);
}

// Takes the same two ways as getBoundaryResistance, but asks the solver for its separate Glaser
// resistances, which have their own test for whether the temperature matters.
template <class G>
double SimulationData<G>::getGlaserBoundaryResistance(const SimulationDataSegment& segment,
                                                      double surfaceTemperature, const vec2_t& point) const
{
    if (!boundarySolver)
        return 0.0;
    if (!boundarySolver->surfaceGlaserResistanceNeedsTemperature(segment.boundary_id))
        return boundarySolver->getGlaserSurfaceResistance(segment.boundary_id);
    vec2_t n;
    getSegmentNormal(segment, n);
    return boundarySolver->getGlaserSurfaceResistance(
        segment.boundary_id, BoundarySolver::Point3(point.x, point.y, 0.0),
        BoundarySolver::Point3(n.x, n.y, 0.0), getSegmentEmissivity(segment), surfaceTemperature);
}

template <class G> double SimulationData<G>::getBoundaryFlow(const SimulationDataSegment& segment) const
{
    if (!boundarySolver)
        return 0.0;
    const double flow = boundarySolver->getProperty(segment.boundary_id, BoundarySolver::FlowRate);
    const std::string& type = boundarySolver->getFlowRateType(segment.boundary_id);
    // For these two radiation types only the absorbed share of the flow enters the segment: a flow
    // of 500 with an absorption of 0.8 gives 400. Other types pass the flow on unchanged.
    if (type == "detailed_radiation" || type == "blackbody_radiation")
        return flow * segment.rad_absorption;
    return flow;
}

template <class G>
double SimulationData<G>::getSegmentRadiativeFlow(const SimulationDataSegment& segment) const
{
    return segment.rad_flow * segment.rad_absorption;
}

// ---------------------------------------------------------------------------
// Invariants

template <class G> std::string SimulationData<G>::checkConsistency() const
{
    // The checks stop at the first broken rule and return its description; an empty text means
    // that none was found. Indices are tested for range before they are used, so even a damaged
    // mesh can be examined.
    std::ostringstream problem;
    const std::size_t nodes = m_nodes.size();
    const std::size_t triangles = m_triangles.size();
    const std::size_t segments = m_segments.size();
    const std::size_t cycles = m_cycles.size();
    if (m_positions.size() != nodes)
        return "positions and nodes differ in number";
    // Counts how often regions list each triangle. The count must end at exactly 1, which catches
    // both triangles that no region lists and those listed twice.
    std::vector<int> triangleOwners(triangles, 0);
    for (std::size_t c = 0; c < cycles; ++c)
    {
        const SimulationDataCycle& cycle = m_cycles[c];
        for (const unsigned t : cycle.triangle_indices)
        {
            if (t >= triangles)
                return "a region lists a triangle that does not exist";
            if (m_triangles[t].cycle_id != c)
                return "a region lists a triangle of another region";
            ++triangleOwners[t];
        }
        for (const unsigned s : cycle.segment_indices)
            if (s >= segments)
                return "a region lists a segment that does not exist";
        for (const unsigned sub : cycle.subcycles_indices)
            if (sub >= cycles || m_cycles[sub].parent_cycle != static_cast<std::int32_t>(c))
                return "a region lists a hole that is not its own";
        if (cycle.parent_cycle < -1 ||
            (cycle.parent_cycle >= 0 && static_cast<std::size_t>(cycle.parent_cycle) >= cycles))
            return "a region's parent does not exist";
    }
    for (std::size_t t = 0; t < triangles; ++t)
    {
        const triangle_t& triangle = m_triangles[t];
        if (triangle.id != t)
            return "a triangle's id is not its index";
        if (triangle.cycle_id >= cycles)
            return "a triangle's region does not exist";
        if (triangleOwners[t] != 1)
            return "a triangle is not listed by exactly one region";
        for (int k = 0; k < 3; ++k)
        {
            if (triangle.corner(k) >= nodes)
                return "a triangle's corner does not exist";
            if (!simulation_data_detail::contains(m_nodes[triangle.corner(k)].triangle_indices,
                                                  static_cast<unsigned>(t)))
                return "a triangle is missing from the list of its corner";
            // Only the range is tested, with -1 for an edge without neighbour. Whether two
            // neighbours name each other is not part of the check.
            const std::int32_t neighbour = triangle.neighbour(k);
            if (neighbour < -1 || (neighbour >= 0 && static_cast<std::size_t>(neighbour) >= triangles))
                return "a triangle's neighbour does not exist";
        }
    }
    for (std::size_t s = 0; s < segments; ++s)
    {
        const SimulationDataSegment& segment = m_segments[s];
        if (segment.index0 >= nodes || segment.index1 >= nodes)
            return "a segment's end does not exist";
        if (!simulation_data_detail::contains(m_nodes[segment.index0].segment_indices,
                                              static_cast<unsigned>(s)) ||
            !simulation_data_detail::contains(m_nodes[segment.index1].segment_indices,
                                              static_cast<unsigned>(s)))
            return "a segment is missing from the list of its end";
        for (const unsigned t : segment.triangles)
            if (t >= triangles)
                return "a segment's triangle does not exist";
        for (const unsigned c : segment.coupled_segments)
            if (c >= segments)
                return "a segment is coupled with a segment that does not exist";
        if (segment.rad_enclosure_id < -1 ||
            (segment.rad_enclosure_id >= 0 &&
             static_cast<std::size_t>(segment.rad_enclosure_id) >= m_radiantEnclosures.size()))
            return "a segment's radiant enclosure does not exist";
    }
    for (std::size_t n = 0; n < nodes; ++n)
    {
        for (const unsigned t : m_nodes[n].triangle_indices)
            if (t >= triangles ||
                (m_triangles[t].index_0 != n && m_triangles[t].index_1 != n && m_triangles[t].index_2 != n))
                return "a node lists a triangle that does not have it as a corner";
        for (const unsigned s : m_nodes[n].segment_indices)
            if (s >= segments || (m_segments[s].index0 != n && m_segments[s].index1 != n))
                return "a node lists a segment that does not end at it";
    }
    // Has to hold before the last loop, which indexes the region sets by segment number.
    if (m_segmentCycles.size() != segments)
        return "the segment region sets do not match the segments";
    // This loop and the next compare the sets and the regions' lists in both directions, so an
    // entry left over in either one is found. A failure usually means that initSegmentsCycles did
    // not run after a change of the segments.
    for (std::size_t s = 0; s < segments; ++s)
        for (const unsigned c : m_segmentCycles[s])
            if (c >= cycles ||
                !simulation_data_detail::contains(m_cycles[c].segment_indices, static_cast<unsigned>(s)))
                return "a segment region set lists a region that does not list the segment";
    for (std::size_t c = 0; c < cycles; ++c)
        for (const unsigned s : m_cycles[c].segment_indices)
            if (m_segmentCycles[s].count(static_cast<unsigned>(c)) == 0)
                return "a region's segment is missing from the segment's region set";
    return problem.str();
}

} // namespace ci::heat_conduction_2d
