#pragma once

// SimulationData::refine: the mesh handed back to the triangulator in refinement mode, and every member
// rebuilt from its output. Included by the instantiation unit in lib_core (and by tests of the mesh).

#include "geometry/graph2D/algorithm/Triangulation.h"
#include "heat_conduction_2d/primitive_analysis_def/RecordStorage.h"
#include "heat_conduction_2d/simulation_analysis_def/SimulationAnalysis.h"
#include "heat_conduction_2d/simulation_data_2/MeshingError.h"
#include "heat_conduction_2d/simulation_data_2/SimulationData.h"
#include "triangle/triangulate.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ci::heat_conduction_2d
{

namespace simulation_data_refine_detail
{

// Conforming Delaunay, zero-based, quiet, segments kept, refine the given triangles with their own
// area limits, no angle below 25°, neighbour lists.
inline constexpr const char* kRefineSwitches = "DzQpraq25n";
// The minimum angle of kRefineSwitches (its q), which the mesh's quality record is measured against.
inline constexpr double kRefineMinimumAngle = 25.0;

// The input and output records of one refinement, freed however the refinement ends. The output
// borrows the input's hole list.
class RefinementRecords
{
public:
    RefinementRecords()
    {
        in = Triangle::triangulateio{};
        out = Triangle::triangulateio{};
        in.numberofcorners = 3;
    }
    ~RefinementRecords()
    {
        ci::geometry::deleteTriangleIO(out, false);
        ci::geometry::deleteTriangleIO(in, true);
    }
    RefinementRecords(const RefinementRecords&) = delete;
    RefinementRecords& operator=(const RefinementRecords&) = delete;

    Triangle::triangulateio in;
    Triangle::triangulateio out;
};

// A triangle attribute the triangulator copied from an input triangle, back to the whole number it was.
inline bool wholeNumber(double value, std::size_t limit, std::uint32_t& out)
{
    if (!(value > -0.5) || !(value < static_cast<double>(limit) - 0.5))
        return false;
    out = static_cast<std::uint32_t>(std::llround(value));
    return true;
}

// Room for `count` elements, its pages mapped at once.
template <class T> void reserveMapped(std::vector<T>& v, std::size_t count)
{
    v.reserve(count);
    prefaultPages(v.data(), count * sizeof(T));
}

// The triangulator's neighbour lists, in the mesh's own convention: the triangulator lists neighbour k
// opposite corner k, the mesh lists it across the edge from corner k to corner k + 1, which lies
// opposite corner k + 2. Both name as neighbour only a triangle that has both corners of the edge, as
// the mesh's own search does. False, with the triangles untouched, when the output has no neighbour
// lists or one names a triangle that does not exist.
template <class Triangle2D>
bool takeNeighbours(const Triangle::triangulateio& out, std::vector<Triangle2D>& triangles)
{
    if (out.neighborlist == nullptr)
        return false;
    const std::size_t count = triangles.size();
    for (std::size_t i = 0; i < 3 * count; ++i)
        if (out.neighborlist[i] < -1 ||
            (out.neighborlist[i] >= 0 && static_cast<std::size_t>(out.neighborlist[i]) >= count))
            return false;
    for (std::size_t e = 0; e < count; ++e)
        for (int k = 0; k < 3; ++k)
            triangles[e].neighbour(k) = out.neighborlist[3 * e + static_cast<std::size_t>((k + 2) % 3)];
    return true;
}

[[noreturn]] inline void refinementOutputBroken(const char* what)
{
    throw MeshingError(std::string("Mesh refinement produced an unusable mesh (") + what +
                             "); the mesh was left as it was.");
}

// The lists of the refined mesh the steps below fill, before the mesh takes them over.
template <class Triangle2D> struct RefinedLists
{
    std::vector<ci::math::vec2<double>>& positions;
    std::vector<SimulationDataNode>& nodes;
    std::vector<SimulationDataSegment>& segments;
    std::vector<Triangle2D>& triangles;
    std::vector<SimulationDataCycle>& cycles;
};

// The mesh handed to the triangulator: its points, its segments (marker: segment + 1) and its
// triangles with their region, own id and required area.
template <class Triangle2D>
void fillRefinementInput(const std::vector<ci::math::vec2<double>>& positions,
                         const std::vector<SimulationDataSegment>& segments,
                         const std::vector<Triangle2D>& triangles, const std::vector<double>& requiredAreas,
                         Triangle::triangulateio& in)
{
    const std::size_t oldSegments = segments.size();
    const std::size_t oldTriangles = triangles.size();
    in.numberofpoints = static_cast<int>(positions.size());
    in.pointlist = new double[2 * positions.size()];
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        in.pointlist[2 * i] = positions[i].x;
        in.pointlist[2 * i + 1] = positions[i].y;
    }
    in.numberofsegments = static_cast<int>(oldSegments);
    in.segmentlist = new int[2 * std::max<std::size_t>(oldSegments, 1)];
    in.segmentmarkerlist = new int[std::max<std::size_t>(oldSegments, 1)];
    for (std::size_t s = 0; s < oldSegments; ++s)
    {
        in.segmentlist[2 * s] = static_cast<int>(segments[s].index0);
        in.segmentlist[2 * s + 1] = static_cast<int>(segments[s].index1);
        in.segmentmarkerlist[s] = static_cast<int>(s) + 1;
    }
    in.numberoftriangles = static_cast<int>(oldTriangles);
    in.numberoftriangleattributes = 2;
    in.trianglelist = new int[3 * oldTriangles];
    in.triangleattributelist = new double[2 * oldTriangles];
    in.trianglearealist = new double[oldTriangles];
    for (std::size_t t = 0; t < oldTriangles; ++t)
    {
        for (int k = 0; k < 3; ++k)
            in.trianglelist[3 * t + static_cast<std::size_t>(k)] = static_cast<int>(triangles[t].corner(k));
        // Region and own id come back on every triangle cut from this one.
        in.triangleattributelist[2 * t] = static_cast<double>(triangles[t].cycle_id);
        in.triangleattributelist[2 * t + 1] = static_cast<double>(t);
    }
    std::copy(requiredAreas.begin(), requiredAreas.end(), in.trianglearealist);
}

// The regions listing each old segment, once per listing; the regions' triangle and segment lists
// are emptied for the refined mesh to fill.
inline std::vector<std::vector<unsigned>> takeSegmentRegions(std::vector<SimulationDataCycle>& cycles,
                                                             std::size_t oldSegments)
{
    std::vector<std::vector<unsigned>> segmentCycles(oldSegments);
    for (std::size_t c = 0; c < cycles.size(); ++c)
    {
        for (const unsigned s : cycles[c].segment_indices)
            segmentCycles[s].push_back(static_cast<unsigned>(c));
        cycles[c].triangle_indices.clear();
        cycles[c].segment_indices.clear();
    }
    return segmentCycles;
}

// The refined mesh's nodes and points. The refined mesh is several times the old one: its storage
// is mapped in one request each rather than a page at a time.
template <class Triangle2D>
void takePoints(const Triangle::triangulateio& out, std::size_t points, std::size_t triangleCount,
                RefinedLists<Triangle2D>& next)
{
    reserveMapped(next.nodes, points);
    reserveMapped(next.positions, points);
    reserveMapped(next.triangles, triangleCount);
    next.nodes.resize(points);
    next.positions.resize(points);
    for (std::size_t i = 0; i < points; ++i)
        next.positions[i] = ci::math::vec2<double>(out.pointlist[2 * i], out.pointlist[2 * i + 1]);
}

// The segment pieces, each running the way its parent ran, listed at its nodes and in its parent's
// regions. Returns each old segment's pieces with their lengths.
template <class Triangle2D>
std::vector<std::vector<std::pair<int, double>>>
takeSegmentPieces(const Triangle::triangulateio& out, const std::vector<ci::math::vec2<double>>& oldPositions,
                  const std::vector<SimulationDataSegment>& oldSegments,
                  const std::vector<std::vector<unsigned>>& segmentCycles, RefinedLists<Triangle2D>& next)
{
    const auto points = next.positions.size();
    const auto segmentCount = static_cast<std::size_t>(out.numberofsegments);
    next.segments.resize(segmentCount);
    std::vector<std::vector<std::pair<int, double>>> subdivisions(oldSegments.size());
    for (std::size_t i = 0; i < segmentCount; ++i)
    {
        const int marker = out.segmentmarkerlist != nullptr ? out.segmentmarkerlist[i] : 0;
        const int a = out.segmentlist[2 * i];
        const int b = out.segmentlist[2 * i + 1];
        if (marker < 1 || static_cast<std::size_t>(marker) > oldSegments.size() || a < 0 || b < 0 ||
            static_cast<std::size_t>(a) >= points || static_cast<std::size_t>(b) >= points)
            refinementOutputBroken("a segment piece without its segment");
        const auto old = static_cast<std::size_t>(marker - 1);
        const SimulationDataSegment& parent = oldSegments[old];
        SimulationDataSegment& piece = next.segments[i];
        piece = parent;
        piece.coupled_segments.clear();
        piece.index0 = static_cast<std::uint32_t>(a);
        piece.index1 = static_cast<std::uint32_t>(b);
        const ci::math::vec2<double> d = next.positions[piece.index1] - next.positions[piece.index0];
        const ci::math::vec2<double> parentDirection =
            oldPositions[parent.index1] - oldPositions[parent.index0];
        if (d.dot(parentDirection) < 0)
            std::swap(piece.index0, piece.index1);
        const double length = std::sqrt(d.dot(d));
        const auto id = static_cast<unsigned>(i);
        next.nodes[piece.index0].segment_indices.push_back(id);
        next.nodes[piece.index1].segment_indices.push_back(id);
        subdivisions[old].emplace_back(static_cast<int>(i), length);
        for (const unsigned c : segmentCycles[old])
            next.cycles[c].segment_indices.push_back(id);
    }
    return subdivisions;
}

// Every piece of a segment is coupled with every piece of the segments it was coupled with.
inline void coupleSegmentPieces(const std::vector<SimulationDataSegment>& oldSegments,
                                const std::vector<std::vector<std::pair<int, double>>>& subdivisions,
                                std::vector<SimulationDataSegment>& segments)
{
    const std::size_t count = oldSegments.size();
    std::vector<bool> visited(count, false);
    for (std::size_t s = 0; s < count; ++s)
    {
        if (visited[s])
            continue;
        visited[s] = true;
        for (const unsigned other : oldSegments[s].coupled_segments)
        {
            if (other >= count || visited[other])
                continue;
            visited[other] = true;
            for (const auto& [mine, unusedLength] : subdivisions[s])
                for (const auto& [theirs, unusedOtherLength] : subdivisions[other])
                {
                    segments[static_cast<std::size_t>(mine)].coupled_segments.push_back(
                        static_cast<unsigned>(theirs));
                    segments[static_cast<std::size_t>(theirs)].coupled_segments.push_back(
                        static_cast<unsigned>(mine));
                }
        }
    }
}

// The triangles with the region and the parent of the input triangle they lie in, listed in their
// regions.
template <class Triangle2D>
void takeTriangles(const Triangle::triangulateio& out, std::size_t oldTriangles,
                   RefinedLists<Triangle2D>& next)
{
    const auto points = next.positions.size();
    const auto triangleCount = static_cast<std::size_t>(out.numberoftriangles);
    next.triangles.resize(triangleCount);
    for (std::size_t e = 0; e < triangleCount; ++e)
    {
        Triangle2D& triangle = next.triangles[e];
        for (int k = 0; k < 3; ++k)
        {
            const int corner = out.trianglelist[3 * e + static_cast<std::size_t>(k)];
            if (corner < 0 || static_cast<std::size_t>(corner) >= points)
                refinementOutputBroken("a triangle corner that does not exist");
            triangle.corner(k) = static_cast<std::uint32_t>(corner);
        }
        triangle.id = static_cast<std::uint32_t>(e);
        if (!wholeNumber(out.triangleattributelist[2 * e], next.cycles.size(), triangle.cycle_id) ||
            !wholeNumber(out.triangleattributelist[2 * e + 1], oldTriangles, triangle.original_triangle_id))
            refinementOutputBroken("a triangle without its region");
        next.cycles[triangle.cycle_id].triangle_indices.push_back(static_cast<unsigned>(e));
    }
}

} // namespace simulation_data_refine_detail

template <class G>
void SimulationData<G>::refine(const std::vector<double>& requiredAreas,
                               SimulationAnalysisBase<double>& analysis,
                               int /*maxElements: the required areas already respect the cap*/)
{
    namespace detail = simulation_data_refine_detail;
    if (m_nodes.empty() || m_triangles.empty())
        return;
    for (const SimulationDataCycle& cycle : m_cycles)
        if (isRadiativeOnly(cycle.material()))
            return;
    if (requiredAreas.size() != m_triangles.size())
        throw std::invalid_argument(
            "Mesh refinement needs one required area per triangle: " + std::to_string(requiredAreas.size()) +
            " areas for " + std::to_string(m_triangles.size()) + " triangles.");
    auto* analysis2D = dynamic_cast<SimulationAnalysis<G>*>(&analysis);
    if (analysis2D == nullptr)
        throw std::invalid_argument("Mesh refinement needs the 2D analysis of the step.");

    const std::size_t oldTriangles = m_triangles.size();
    detail::RefinementRecords records;
    detail::fillRefinementInput(m_positions, m_segments, m_triangles, requiredAreas, records.in);
    Triangle::TriangulateReport report;
    if (!Triangle::triangulate(detail::kRefineSwitches, &records.in, &records.out, nullptr, report))
        throw MeshingError(report.error);
    const Triangle::triangulateio& out = records.out;
    const auto points = static_cast<std::size_t>(out.numberofpoints);
    if (points < m_positions.size() || out.numberoftriangleattributes != 2)
        detail::refinementOutputBroken("points or triangle attributes missing");

    // The refined mesh is built aside and taken over only when complete.
    SimulationData next(false);
    next.boundarySolver = boundarySolver;
    next.cavityHeatTransmission = cavityHeatTransmission;
    next.m_graph = m_graph;
    next.m_materialHolder = m_materialHolder;
    next.m_radiantEnclosures = m_radiantEnclosures;
    next.m_cycles = m_cycles;
    detail::RefinedLists<triangle_t> lists{next.m_positions, next.m_nodes, next.m_segments, next.m_triangles,
                                           next.m_cycles};
    const auto segmentCycles = detail::takeSegmentRegions(next.m_cycles, m_segments.size());
    detail::takePoints(out, points, static_cast<std::size_t>(out.numberoftriangles), lists);
    const auto subdivisions = detail::takeSegmentPieces(out, m_positions, m_segments, segmentCycles, lists);
    detail::coupleSegmentPieces(m_segments, subdivisions, next.m_segments);
    detail::takeTriangles(out, oldTriangles, lists);
    next.fillNodeTriangleLists();
    if (!detail::takeNeighbours(out, next.m_triangles))
        next.generateTrianglesNeighbours();
    next.computeTrianglesAreas();
    next.generateSegmentsTriangles();
    if (m_graph)
        next.detachSingleConnections(*m_graph);
    next.initSegmentsCycles();

    analysis2D->subdivideSegmentAnalysis(subdivisions);

    m_positions.swap(next.m_positions);
    m_cycles.swap(next.m_cycles);
    m_triangles.swap(next.m_triangles);
    m_segments.swap(next.m_segments);
    m_nodes.swap(next.m_nodes);
    m_segmentCycles.swap(next.m_segmentCycles);
    m_meshQuality = MeshQuality();
    m_meshQuality.add(report, detail::kRefineMinimumAngle);
    // The old point index knows the old triangles only; without the flag the next query builds one.
    m_quadtree.reset();
    if (m_bBuildQuadtree)
        generateTriangleQuadtree();
}

} // namespace ci::heat_conduction_2d
