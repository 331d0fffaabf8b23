// The geometry of one level of the boundary mesh: its planes placed in space,
// the plane points matched to the level's arches, and the walls zipped between
// the points of each arch on the bottom and on the top plane.

#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"

#include "Graph2DBoundaryInst.h"
#include "MeshInst.h"
#include "StringUtils.h"
#include "Translation.h"
#include "geometry/graph_extrusion/GraphExtrusion.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

namespace ci::geometry
{

namespace
{

// Tolerances in metres.
constexpr double kBoxGrowth = 2e-5;
// Serves both as the largest distance from an arch's line and as the length by which each arch end
// is prolonged.
constexpr double kLineTolerance = 4e-5;
constexpr double kCentroidFactor = 0.3333333333333333;
// Parameter of a chain vertex that does not exist.
constexpr double kNoVertex = DBL_MAX;

using Arch = BoundaryGraph2D::Arch;
using Cycle = BoundaryGraph2D::Cycle;
using Vec2 = ci::math::vec2<double>;

// `index` is not checked and must lie within getGraphs(). The cast to a reference throws
// std::bad_cast if the graph is of another type.
const BoundaryGraph2D& levelGraph(const GraphExtrusion& extrusion, int index)
{
    return dynamic_cast<const BoundaryGraph2D&>(*extrusion.getGraphs()[static_cast<std::size_t>(index)]);
}

// Goes through the cycles in the graph's order and passes over subcycles, so an owner is always a
// top-level area. Null means that the point lies in no area.
const Cycle* firstAreaContaining(const BoundaryGraph2D& graph, const Vec2& point)
{
    for (const Cycle* cycle : graph.getCycles())
        if (!cycle->isSubcycle() && cycle->containsCheckSubcycles(point, 0.0))
            return cycle;
    return nullptr;
}

// The arch of `graph` that the plane edge a-b runs along, or null: both ends
// within the line tolerance of the arch's line and not beyond its slightly
// prolonged ends; the nearest (line distances plus overshoots) wins, the first
// on a tie.
const Arch* archUnderEdge(const BoundaryGraph2D& graph, const Vec2& a, const Vec2& b)
{
    // An edge parallel to an axis has a box of zero thickness; the growth on both sides makes it
    // 4e-5 thick.
    const Vec2 min(std::min(a.x, b.x) - kBoxGrowth, std::min(a.y, b.y) - kBoxGrowth);
    const Vec2 max(std::max(a.x, b.x) + kBoxGrowth, std::max(a.y, b.y) + kBoxGrowth);
    BoundaryGraph2D::arch_list_t candidates;
    graph.findArches(min, max, candidates, true);

    const Arch* kept = nullptr;
    double keptScore = 0.0;
    for (const Arch* arch : candidates)
    {
        const Vec2 s = arch->v1 - arch->dir * kLineTolerance;
        const Vec2 e = arch->v2 + arch->dir * kLineTolerance;
        // Both projections have the same sign only outside the span s-e. On an arch of length 2, a
        // point at 2.5 gives about 2.5 * 0.5 > 0 and is beyond; one at 1 gives about 1 * -1 and is
        // not.
        const auto beyond = [&](const Vec2& p)
        { return (p - s).dot(arch->dir) * (p - e).dot(arch->dir) > 0; };
        if (beyond(a) || beyond(b))
            continue;
        const auto lineDistance = [arch](const Vec2& p)
        { return std::abs(arch->a * p.x + arch->b * p.y + arch->c) / arch->sqrtA2B2; };
        const double da = lineDistance(a);
        const double db = lineDistance(b);
        if (da > kLineTolerance || db > kLineTolerance)
            continue;
        const auto overshoot = [arch](const Vec2& p)
        {
            // `dir` is taken as a unit vector, so t is in metres from v1. Points that passed the
            // test above overshoot by no more than about the line tolerance.
            const double t = (p - arch->v1).dot(arch->dir);
            return t < 0 ? -t : (t > arch->length ? t - arch->length : 0.0);
        };
        const double score = da + db + overshoot(a) + overshoot(b);
        if (kept == nullptr || score < keptScore)
        {
            kept = arch;
            keptScore = score;
        }
    }
    return kept;
}

// Creates the record on first use, keyed by the arch's id, and sets its arch, along whose
// direction generateLevel later orders the points.
BoundaryGraphExtrusionValidator::ArchRecord& recordOf(BoundaryGraphExtrusionValidator::ArchRecords& records,
                                                      const Arch* arch)
{
    BoundaryGraphExtrusionValidator::ArchRecord& record = records[arch->getID()];
    record.arch = arch;
    return record;
}

// The record the points of `kept` go to: that of the opposite arch of the same
// boundary when it was matched first, else its own.
BoundaryGraphExtrusionValidator::ArchRecord&
chooseRecord(const BoundaryGraph2D& graph, const Arch* kept,
             BoundaryGraphExtrusionValidator::ArchRecords& records)
{
    const auto& adjacency = graph.getArchAdjacencyMap();
    const auto listed = adjacency.find(kept->getID());
    if (listed == adjacency.end() || listed->second == nullptr)
    {
        BoundaryGraphExtrusionValidator::ArchRecord& record = recordOf(records, kept);
        // Without an adjacency entry the sides of the arch are unknown; generateLevel turns this
        // mark into a geometry error.
        record.unlisted = true;
        return record;
    }
    const BoundaryGraph2D::adjacency_list_t& list = *listed->second;
    if (list.size() == 2)
    {
        // Two listed sides may hold two arches for one boundary. Sharing the record of whichever
        // was matched first keeps their points together and gets the wall built once instead of
        // twice.
        const Arch* other = list.front().second == kept ? list.back().second : list.front().second;
        const auto found = records.find(other->getID());
        if (found != records.end())
            return found->second;
    }
    return recordOf(records, kept);
}

// Plane parameter along the arch -> plane point; an equal parameter keeps the
// larger index.
std::map<double, int> chainAlong(const Arch& arch, const std::set<int>& indices,
                                 const std::vector<Vec2>& positions)
{
    // The map sorts by distance from v1: points at 0, 1.5 and 0.7 are walked as 0, 0.7, 1.5,
    // whatever their indices.
    std::map<double, int> chain;
    for (const int v : indices)
        chain[(positions[static_cast<std::size_t>(v)] - arch.v1).dot(arch.dir)] = v;
    return chain;
}

} // namespace

// Gives each plane triangle the area below it (first) and above it (second). The centroid alone
// decides, so a triangle must not straddle a boundary of either graph.
void BoundaryGraphExtrusionValidator::computeGraphsUsage(const boost::shared_ptr<const Graph2DBase>& lower,
                                                         const boost::shared_ptr<const Graph2DBase>& upper,
                                                         const std::vector<Vec2>& positions,
                                                         const std::vector<int>& triangles,
                                                         PlaneUsage& usage) const
{
    // resize fills only the entries it adds, so `usage` should arrive empty: where a graph is
    // null, its half of an existing pair would keep the old value.
    usage.resize(triangles.size() / 3, {nullptr, nullptr});
    if (triangles.size() < 3)
        return;
    const auto* below = lower ? &dynamic_cast<const BoundaryGraph2D&>(*lower) : nullptr;
    const auto* above = upper ? &dynamic_cast<const BoundaryGraph2D&>(*upper) : nullptr;
    for (std::size_t j = 0; j < triangles.size() / 3; ++j)
    {
        const Vec2 c = (positions[static_cast<std::size_t>(triangles[3 * j])] +
                        positions[static_cast<std::size_t>(triangles[3 * j + 1])] +
                        positions[static_cast<std::size_t>(triangles[3 * j + 2])]) *
                       kCentroidFactor;
        if (below != nullptr)
            usage[j].first = const_cast<Cycle*>(firstAreaContaining(*below, c));
        if (above != nullptr)
            usage[j].second = const_cast<Cycle*>(firstAreaContaining(*above, c));
    }
}

// Does two jobs: places the plane in space with its triangles, and matches the plane's edges to
// the level's arches, filling `records` for the walls. The top plane of an inner level gets only
// the second.
void BoundaryGraphExtrusionValidator::generateLevelHorizontal(
    const boost::shared_ptr<const GraphExtrusion>& extrusion, int index, const std::vector<Vec2>& positions,
    const std::vector<int>& triangles, const PlaneUsage& usage, bool isBottom, ArchRecords& records,
    std::vector<Vec3>& outPositions, std::vector<int>& outTriangles, std::vector<void*>& outOwners) const
{
    if (positions.empty())
        return;
    const BoundaryGraph2D& graph = levelGraph(*extrusion, index);
    const std::size_t triangleCount = triangles.size() / 3;

    const bool last = index + 1 == static_cast<int>(extrusion->getGraphs().size());
    if (isBottom || last)
    {
        const int base = static_cast<int>(outPositions.size());
        // Each level has two matrices, bottom then top: the top of level 3 is entry 7. They are
        // stored by columns with the translation in 12 to 14; the plane's own z is 0, so entries 8
        // to 10 drop out.
        const auto& m =
            extrusion->getTransformations()[static_cast<std::size_t>(2 * index + (isBottom ? 0 : 1))];
        outPositions.reserve(outPositions.size() + positions.size());
        for (const Vec2& p : positions)
            outPositions.emplace_back(m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13],
                                      m[2] * p.x + m[6] * p.y + m[14]);
        for (std::size_t j = 0; j < triangleCount; ++j)
        {
            const int t0 = base + triangles[3 * j];
            const int t1 = base + triangles[3 * j + 1];
            const int t2 = base + triangles[3 * j + 2];
            // The area below keeps the given winding, the area above gets it reversed. A triangle
            // between two areas is thus emitted twice, facing opposite ways, with one owner each;
            // `outOwners` must grow by one per emitted triangle.
            if (usage[j].first != nullptr)
            {
                outTriangles.insert(outTriangles.end(), {t0, t1, t2});
                outOwners.push_back(usage[j].first);
            }
            if (usage[j].second != nullptr)
            {
                outTriangles.insert(outTriangles.end(), {t2, t1, t0});
                outOwners.push_back(usage[j].second);
            }
        }
    }

    std::vector<MeshTriangle<void*>> planeTriangles(triangleCount);
    for (std::size_t j = 0; j < triangleCount; ++j)
    {
        planeTriangles[j].node_indices = {triangles[3 * j], triangles[3 * j + 1], triangles[3 * j + 2]};
        // Each triangle carries the area on the level's side of the plane: above its bottom plane,
        // below its top plane.
        planeTriangles[j].data = isBottom ? usage[j].second : usage[j].first;
    }
    std::vector<MeshEdge> edges;
    std::vector<MeshNode> nodes;
    initMeshTopology(planeTriangles, edges, nodes);
    for (const MeshEdge& edge : edges)
    {
        const Arch* kept = archUnderEdge(graph, positions[static_cast<std::size_t>(edge.node_1)],
                                         positions[static_cast<std::size_t>(edge.node_2)]);
        // An edge along no arch lies inside an area or belongs only to the neighbouring level's
        // graph, and carries no wall.
        if (kept == nullptr)
            continue;
        ArchRecord& record = chooseRecord(graph, kept, records);
        // The sets hold indices local to the plane, without the output base, and count a node
        // shared by neighbouring edges once.
        std::set<int>& side = isBottom ? record.bottom : record.top;
        side.insert(edge.node_1);
        side.insert(edge.node_2);
    }
}

// Emits the planes first, which fills `records`, then zips one wall per record. A false return
// means at least one arch failed; the others are still built, so the output is then incomplete.
bool BoundaryGraphExtrusionValidator::generateLevel(
    const boost::shared_ptr<const GraphExtrusion>& extrusion, int index,
    const std::vector<Vec2>& bottomPositions, const std::vector<int>& bottomTriangles,
    const PlaneUsage& bottomUsage, const std::vector<Vec2>& topPositions,
    const std::vector<int>& topTriangles, const PlaneUsage& topUsage, std::vector<Vec3>& outPositions,
    std::vector<int>& outTriangles, std::vector<void*>& outOwners) const
{
    const BoundaryGraph2D& graph = levelGraph(*extrusion, index);
    ArchRecords records;
    // Chains hold plane-local indices, so the start of each plane in the output is noted before it
    // is appended. Walls add no positions, hence for an inner level topBase stays the place where
    // the next level must put the same points in the same order.
    const int bottomBase = static_cast<int>(outPositions.size());
    generateLevelHorizontal(extrusion, index, bottomPositions, bottomTriangles, bottomUsage, true, records,
                            outPositions, outTriangles, outOwners);
    // The top plane of an inner level is emitted by the next level, from here.
    const int topBase = static_cast<int>(outPositions.size());
    generateLevelHorizontal(extrusion, index, topPositions, topTriangles, topUsage, false, records,
                            outPositions, outTriangles, outOwners);

    bool result = true;
    for (const auto& entry : records)
    {
        const ArchRecord& record = entry.second;
        const Arch& arch = *static_cast<const Arch*>(record.arch);
        // Must come before the adjacency lookup below, which throws for an id that is not listed.
        // A wall also needs at least two points on each plane.
        if (record.unlisted || record.bottom.size() < 2 || record.top.size() < 2)
        {
            setGeometryError(index, arch.v1, arch.v2);
            result = false;
            continue;
        }
        const BoundaryGraph2D::adjacency_list_t& sides = *graph.getArchAdjacencyMap().at(arch.getID());
        // With the same cycle on both sides the arch separates nothing, so no wall is built.
        if (sides.size() == 2 && sides.front().first == sides.back().first)
            continue;

        // Both chains run along the same arch direction, so their parameters can be compared. The
        // size check above guarantees that neither is empty.
        const std::map<double, int> bottom = chainAlong(arch, record.bottom, bottomPositions);
        const std::map<double, int> top = chainAlong(arch, record.top, topPositions);
        auto b = bottom.begin();
        auto u = top.begin();
        double tB = 0.0;
        double tU = 0.0;
        // Each turn advances one chain by one vertex and closes one triangle. Bottom 0, 1, 2 and
        // top 0, 2: bottom moves to 1 (2 < 1 fails), top to 2 (1 < 2), bottom to 2, giving three
        // triangles.
        for (;;)
        {
            const double nB = std::next(b) == bottom.end() ? kNoVertex : std::next(b)->first;
            const double nU = std::next(u) == top.end() ? kNoVertex : std::next(u)->first;
            if (nB == kNoVertex && nU == kNoVertex)
                break;
            // The first two corners are the current top and bottom vertices; the third is the
            // vertex reached by the advance, so consecutive triangles share an edge.
            int corners[3] = {u->second + topBase, b->second + bottomBase, 0};
            // Each chain's next parameter is weighed against the other chain's
            // current one; a tie advances the bottom chain.
            const bool advanceTop =
                nB == kNoVertex || (nU != kNoVertex && std::abs(nU - tB) < std::abs(nB - tU));
            if (advanceTop)
            {
                ++u;
                corners[2] = u->second + topBase;
                tU = nU;
            }
            else
            {
                ++b;
                corners[2] = b->second + bottomBase;
                tB = nB;
            }
            // Each adjacent area gets its own copy of the triangle. The side listed with this very
            // arch takes the corners as they are, the opposite one reversed, so the two copies
            // face opposite ways.
            for (const auto& side : sides)
            {
                if (side.second == &arch)
                    outTriangles.insert(outTriangles.end(), {corners[0], corners[1], corners[2]});
                else
                    outTriangles.insert(outTriangles.end(), {corners[2], corners[1], corners[0]});
                // A subcycle hands its wall to its parent, so the walls around a hole get the same
                // owner pointer as the plane triangles, which firstAreaContaining never gives to a
                // subcycle.
                Cycle* owner = side.first->getParent() != nullptr ? side.first->getParent() : side.first;
                outOwners.push_back(owner);
            }
        }
    }
    return result;
}

// Shows the level counted from 1, so index 0 reads as level 1, and the arch's two ends in plane
// coordinates to a tenth of a millimetre.
void BoundaryGraphExtrusionValidator::setGeometryError(int index, const Vec2& start, const Vec2& end) const
{
    std::wstring text = Translation::getTranslation("Error in 3D structure at level");
    text += (boost::wformat(L" %i ") % (index + 1)).str();
    text += Translation::getTranslation("around positions:");
    text += (boost::wformat(L"\nx = %.4fm y = %.4fm") % start.x % start.y).str();
    text += (boost::wformat(L"\nx = %.4fm y = %.4fm\n") % end.x % end.y).str();
    text += Translation::getTranslation("Please fix geometry in order to continue.");
    stdStringToUTF8(text, errorMessage);
}

} // namespace ci::geometry
