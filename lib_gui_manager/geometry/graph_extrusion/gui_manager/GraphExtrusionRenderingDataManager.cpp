/*
 * Turns a stack of section graphs into drawable data per level, and into two octrees, one of
 * vertices and one of triangle sides, that position searches run on. A stale generate() places the
 * graphs, builds the levels while gathering extents, vertices and sides, and fills the trees last,
 * because their root cell is sized from the finished extents. The tree records live in object
 * pools, which release() replaces together with the trees. clear() empties everything and marks it
 * stale; of the queries here getExtents() triggers the rebuild, while the counts and both searches
 * read whatever was built last.
 */
#include "GraphExtrusionRenderingDataManager.h"

#include "CyclicRenderingDataManagerInst.h"
#include "Graph2DTransformInst.h"
#include "Vec3KDTreeInst.h"
#include "geometry/KDTreeImpl.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionPlacement.h"
#include "geometry/graph_extrusion/algorithm_validator/BoundaryGraphExtrusionValidator.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/pool/object_pool.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

namespace ci::geometry
{

template class KDTree<GraphExtrusionRenderingDataSegment3D, ci::math::vec3<double>, 3>;
template class GECyclicRenderingDataManager<AreasGraph2D>;
template class GECyclicRenderingDataManager<BoundaryGraph2D>;

namespace
{

using vec3 = ci::math::vec3<double>;

// The pools start with blocks of this many records and double the next block
// each time one fills, so that a large model needs few blocks.
constexpr std::size_t kPoolBlock = 32;
// Cells of the octrees: eight children, split above this many elements.
constexpr int kOctreeChildren = 8;
constexpr int kOctreeLeafCapacity = 16;

// A length from its square; squares below DBL_EPSILON count as 0.
double lengthOf(double square)
{
    // The cut-off applies to the square, so lengths below about 1.5e-8 become 0: a length of 1e-8
    // has the square 1e-16, which is under DBL_EPSILON (about 2.2e-16).
    return square < DBL_EPSILON ? 0.0 : std::sqrt(square);
}

double squared(const vec3& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

double dot(const vec3& a, const vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

vec3 cross(const vec3& a, const vec3& b)
{
    return vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The unit direction of b - a, left unscaled when its length is exactly 0.
vec3 direction(const vec3& a, const vec3& b)
{
    vec3 u = b - a;
    // Takes the plain root instead of lengthOf(), so that a very short side still gets a unit
    // direction; only identical end points leave the zero vector, which findSegment() relies on.
    const double length = std::sqrt(squared(u));
    if (length != 0.0)
        u = u / length;
    return u;
}

// Multiplies by the upper 3x3 part of a column-major matrix: elements 0 to 2 are the image of the
// x axis, 4 to 6 of y and 8 to 10 of z. The translation in elements 12 to 14 is left out, as
// directions need; applyPoint() adds it for positions.
vec3 applyLinear(const ci::math::matrix4x4<double>& m, const vec3& v)
{
    return vec3(m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z);
}

vec3 applyPoint(const ci::math::matrix4x4<double>& m, const vec3& v)
{
    return applyLinear(m, v) + vec3(m[12], m[13], m[14]);
}

// Compares each axis on its own, so the accepted region is a cube with half side `tolerance`, not
// a ball. With tolerance 1 an offset of (0.9, 0.9, 0.9) passes although its distance is about
// 1.56.
bool inCube(const vec3& p, const vec3& q, double tolerance)
{
    return std::abs(q.x - p.x) <= tolerance && std::abs(q.y - p.y) <= tolerance &&
           std::abs(q.z - p.z) <= tolerance;
}

// The in-plane placement of a section graph of the variant's type; a graph
// of the other type (or none) is passed on as it is, and its level is then
// drawn as nothing.
template <class G>
boost::shared_ptr<Graph2DBase> placeSectionGraph(const boost::shared_ptr<const Graph2DBase>& graph,
                                                 const ci::math::matrix4x4<double>& matrix)
{
    if (!dynamic_cast<const G*>(graph.get()))
        return boost::const_pointer_cast<Graph2DBase>(graph);
    return transformGraph<G>(graph, matrix);
}

} // namespace

// ---------------------------------------------------------------------------
// Segments

double GraphExtrusionRenderingDataSegment3D::lineDistance(const vec3_t& p) const
{
    // The cross product's length is the area of the parallelogram over a-b, so dividing by the
    // base gives the height of p above the infinite line. For a = (0,0,0), b = (4,0,0), p =
    // (1,3,0) the area is 12 and the distance 12 / 4 = 3. Whether p lies beside the segment at all
    // is for hitTest() to decide.
    const double area = lengthOf(squared(cross(p - a, p - b)));
    const double length = lengthOf(squared(b - a));
    return std::abs(area / length);
}

bool GraphExtrusionRenderingDataSegment3D::hitTest(const vec3_t& p, double tolerance) const
{
    // A cheap rejection by the segment's bounding box, widened by the tolerance on each axis; the
    // widening also gives a side parallel to an axis a box with some thickness.
    const auto outside = [tolerance](double c, double ea, double eb)
    { return c < std::min(ea, eb) - tolerance || c > std::max(ea, eb) + tolerance; };
    if (outside(p.x, a.x, b.x) || outside(p.y, a.y, b.y) || outside(p.z, a.z, b.z))
        return false;
    const vec3_t u = direction(a, b);
    // The two projections have opposite signs when the foot of p lies between a and b, so a
    // positive product means p is past an end. The tolerance does not extend the ends: for a =
    // (0,0,0), b = (4,0,0), p = (4.1,0,0) and tolerance 0.2 the box test passes, but 4.1 * 0.1 =
    // 0.41 rejects p.
    if (dot(u, p - a) * dot(u, p - b) > DBL_EPSILON)
        return false;
    const double distance = lineDistance(p);
    // A zero-length segment gives 0 / 0: a hit anywhere in its box.
    return std::isnan(distance) || distance <= tolerance;
}

// True when both end points, and hence the whole side, lie in the box. Borders count as inside, so
// a side lying on the face shared by two boxes is contained in both.
bool kdtreeContained(const GraphExtrusionRenderingDataSegment3D& s, const ci::math::vec3<double>& min,
                     const ci::math::vec3<double>& max)
{
    const auto inside = [&](const vec3& p)
    { return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z; };
    return inside(s.a) && inside(s.b);
}

// True when at least one end point lies in the box. A side that crosses the box with both ends
// outside gives false.
bool kdtreeSemiContained(const GraphExtrusionRenderingDataSegment3D& s, const ci::math::vec3<double>& min,
                         const ci::math::vec3<double>& max)
{
    const auto inside = [&](const vec3& p)
    { return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z; };
    return inside(s.a) || inside(s.b);
}

// The start point stands for the whole side. The reference points into the record itself, so it is
// valid only as long as the record is.
const ci::math::vec3<double>& kdtreePoint(const GraphExtrusionRenderingDataSegment3D& s)
{
    return s.a;
}

void kdtreeBounds(const GraphExtrusionRenderingDataSegment3D& s, ci::math::vec3<double>& min,
                  ci::math::vec3<double>& max)
{
    // The ends come in either order, so the corners are sorted axis by axis; a side parallel to an
    // axis gives a box of zero thickness in the other two directions.
    min = vec3(std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y), std::min(s.a.z, s.b.z));
    max = vec3(std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y), std::max(s.a.z, s.b.z));
}

// ---------------------------------------------------------------------------
// Level data

template <class G>
GECyclicRenderingDataManager<G>::GECyclicRenderingDataManager(const boost::shared_ptr<G>& graph,
                                                              const matrix_t& first, const matrix_t& second)
    : CyclicRenderingDataManager<G>(graph), m_first(first), m_second(second)
{
}

// Picks the matrix of the level's lower or upper end. The height is ignored because the two
// matrices already carry the full placement of both ends.
template <class G>
void GECyclicRenderingDataManager<G>::transformPosition(bool bottom, double /*height*/,
                                                        vec3_t& position) const
{
    position = applyPoint(bottom ? m_first : m_second, position);
}

template <class G> void GECyclicRenderingDataManager<G>::transformNormal(bool bottom, vec3_t& normal) const
{
    // Only the linear part is applied, since a normal must turn with the level but not shift with
    // it. The result is not rescaled to unit length here.
    normal = applyLinear(bottom ? m_first : m_second, normal);
}

template <class G> bool GECyclicRenderingDataManager<G>::smoothNormals() const
{
    return false;
}

// ---------------------------------------------------------------------------
// The stack's data

GraphExtrusionRenderingDataManager::GraphExtrusionRenderingDataManager(
    const get_graphs_t& getGraphs, const boost::shared_ptr<GraphExtrusionInput>& input, bool boundaryGraphs)
    : m_getGraphs(getGraphs), m_input(input), m_extrusion(boost::make_shared<GraphExtrusion>()),
      m_bBoundaryGraphs(boundaryGraphs)
{
    // Creates empty trees and pools at once, so that the counts and searches can dereference them
    // before anything has been generated.
    release();
}

GraphExtrusionRenderingDataManager::~GraphExtrusionRenderingDataManager() = default;

// Const because generate() calls it on cached state. It does not touch the dirty flag, so a caller
// that wants a rebuild must go through clear().
void GraphExtrusionRenderingDataManager::release() const
{
    m_levels.clear();
    // The trees go before the pools whose records they point at; a new pool
    // frees all records of the old one at once.
    m_pointTree = boost::make_shared<point_tree_t>(kOctreeChildren, kOctreeLeafCapacity, 0, vec3(1, 1, 1));
    m_segmentTree =
        boost::make_shared<segment_tree_t>(kOctreeChildren, kOctreeLeafCapacity, 0, vec3(1, 1, 1));
    m_pointPool = boost::make_shared<point_pool_t>(kPoolBlock);
    m_segmentPool = boost::make_shared<segment_pool_t>(kPoolBlock);
}

void GraphExtrusionRenderingDataManager::clear()
{
    release();
    m_bDirty = true;
}

bool GraphExtrusionRenderingDataManager::isRenderingDataVisible(int section) const
{
    // Visible is the default, so a manager without an input shows its sections.
    bool visible = true;
    if (m_input)
        ci::get_param("visible", m_input->getGraphParams(section), visible);
    return visible;
}

void GraphExtrusionRenderingDataManager::getExtents(vec3_t& min, vec3_t& max) const
{
    // Brings the data up to date first, so this const call may rebuild the levels and replace the
    // trees and pools, which ends the life of records obtained earlier.
    generate();
    min = m_extentsMin;
    max = m_extentsMax;
}

std::size_t GraphExtrusionRenderingDataManager::getPointCount() const
{
    return m_pointTree->size();
}

std::size_t GraphExtrusionRenderingDataManager::getSegmentCount() const
{
    return m_segmentTree->size();
}

void GraphExtrusionRenderingDataManager::generate() const
{
    if (!m_bDirty)
        return;
    release();
    // Cleared before the work starts, so a generation that fails or finds nothing is not repeated
    // on each request; the next attempt comes after clear().
    m_bDirty = false;

    graphs_t graphs;
    m_getGraphs(graphs);
    const GraphExtrusionTransform transform =
        m_bBoundaryGraphs ? GraphExtrusionTransform(&placeSectionGraph<BoundaryGraph2D>)
                          : GraphExtrusionTransform(&placeSectionGraph<AreasGraph2D>);
    if (!m_input || !generateGraphExtrusion(graphs, m_input, m_extrusion, transform))
        return;

    // The extents start inverted, so that the first vertex sets both corners. If the extrusion
    // succeeds but no level yields a vertex, they stay inverted, with min above max.
    const double big = std::numeric_limits<double>::max();
    m_extentsMin = vec3(big, big, big);
    m_extentsMax = vec3(-big, -big, -big);
    const auto& levelGraphs = m_extrusion->getGraphs();
    if (levelGraphs.empty() || m_extrusion->getTransformations().empty())
        return;
    std::vector<vec3_t> points;
    std::vector<std::pair<vec3_t, vec3_t>> sides;
    for (std::size_t i = 0; i < levelGraphs.size(); ++i)
    {
        if (m_bBoundaryGraphs)
            generateGraphLevel<BoundaryGraph2D>(*m_extrusion, static_cast<int>(i), points, sides);
        else
            generateGraphLevel<AreasGraph2D>(*m_extrusion, static_cast<int>(i), points, sides);
    }
    buildOctrees(points, sides);
}

template <class G>
void GraphExtrusionRenderingDataManager::generateGraphLevel(
    const GraphExtrusion& extrusion, int level, std::vector<vec3_t>& points,
    std::vector<std::pair<vec3_t, vec3_t>>& sides) const
{
    // Every section keeps its entry, with or without data.
    m_levels.emplace_back();
    const auto& matrices = extrusion.getTransformations();
    const auto index = static_cast<std::size_t>(level);
    const auto graph = boost::dynamic_pointer_cast<G>(extrusion.getGraphs()[index]);
    // Each level owns two consecutive matrices, its lower and its upper end: level 1 uses 2 and 3.
    // With four matrices level 2 would need number 5, so it keeps an empty entry and the indices
    // of the others still match their sections.
    if (!graph || graph->empty() || 2 * index + 1 >= matrices.size())
        return;
    const auto data = boost::make_shared<GECyclicRenderingDataManager<G>>(graph, matrices[2 * index],
                                                                          matrices[2 * index + 1]);
    for (const auto& cycle : data->getCyclesData())
    {
        for (const vec3_t& v : cycle.positions)
        {
            m_extentsMin = vec3(std::min(m_extentsMin.x, v.x), std::min(m_extentsMin.y, v.y),
                                std::min(m_extentsMin.z, v.z));
            m_extentsMax = vec3(std::max(m_extentsMax.x, v.x), std::max(m_extentsMax.y, v.y),
                                std::max(m_extentsMax.z, v.z));
            // Vertices are not merged: a corner that occurs in several cycles is recorded once for
            // each, which findVertex() tolerates because equal distances keep the first record
            // met.
            points.push_back(v);
        }
        const auto& indices = cycle.indices;
        const auto count = static_cast<int>(cycle.positions.size());
        // Three indices form one triangle. Writing the bound as t + 2 < size avoids the unsigned
        // wrap that size - 2 would have on an empty list, and drops an incomplete last triple.
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
        {
            const int a = indices[t];
            const int b = indices[t + 1];
            const int d = indices[t + 2];
            // One index out of range drops the whole triangle, so none of its sides reaches the
            // tree.
            if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count)
                continue;
            const vec3_t& pa = cycle.positions[static_cast<std::size_t>(a)];
            const vec3_t& pb = cycle.positions[static_cast<std::size_t>(b)];
            const vec3_t& pd = cycle.positions[static_cast<std::size_t>(d)];
            // All three sides are stored, including those inside a face. A quad split as 0,1,2 and
            // 0,2,3 gives six sides, with the diagonal in twice, once in each direction, so
            // snapping can land on it too.
            sides.emplace_back(pa, pb);
            sides.emplace_back(pb, pd);
            sides.emplace_back(pd, pa);
        }
    }
    // Decided at compile time, because `data` has a different type for each G and the assignment
    // to the other member must not be compiled.
    if constexpr (std::is_same_v<G, AreasGraph2D>)
        m_levels.back().areas = data;
    else
        m_levels.back().boundary = data;
}

void GraphExtrusionRenderingDataManager::buildOctrees(
    const std::vector<vec3_t>& points, const std::vector<std::pair<vec3_t, vec3_t>>& sides) const
{
    // Sides are built from vertices, so without points there are none either, and the empty trees
    // from release() stay in place.
    if (points.empty())
        return;
    // A root cell that holds the whole model from the first record on, so
    // that no record is refused for lack of room however far from the origin
    // the stack is placed.
    double reach = 0.0;
    for (const double c :
         {m_extentsMin.x, m_extentsMin.y, m_extentsMin.z, m_extentsMax.x, m_extentsMax.y, m_extentsMax.z})
        reach = std::max(reach, std::abs(c));
    // Derived from the largest absolute coordinate, not from the model's size: extents from -1 to
    // 3 give a reach of 3 and a side of 12. The lower limit keeps the cell from having zero size
    // when all vertices lie at the origin.
    const double side = std::max(4.0 * reach, 1e-3);
    m_pointTree =
        boost::make_shared<point_tree_t>(kOctreeChildren, kOctreeLeafCapacity, 0, vec3(side, side, side));
    m_segmentTree =
        boost::make_shared<segment_tree_t>(kOctreeChildren, kOctreeLeafCapacity, 0, vec3(side, side, side));

    // This list only hands the pointers over; the records belong to the pool and stay valid until
    // the next release().
    std::vector<point_t*> pointRecords;
    pointRecords.reserve(points.size());
    for (const vec3_t& v : points)
    {
        point_t* record = m_pointPool->construct();
        record->position = v;
        pointRecords.push_back(record);
    }
    m_pointTree->reserve(pointRecords.size());
    m_pointTree->addElements(pointRecords.data(), pointRecords.data() + pointRecords.size(), 1);

    std::vector<segment_t*> segmentRecords;
    segmentRecords.reserve(sides.size());
    for (const auto& side : sides)
        segmentRecords.push_back(m_segmentPool->construct(side.first, side.second));
    m_segmentTree->reserve(segmentRecords.size());
    m_segmentTree->addElements(segmentRecords.data(), segmentRecords.data() + segmentRecords.size(), 1);
}

// Finds the recorded vertex nearest to p within the tolerance cube. It does not generate, so
// between clear() and the next generation it finds nothing; `result` is written only on success.
bool GraphExtrusionRenderingDataManager::findVertex(const vec3_t& p, double tolerance, vec3_t& result) const
{
    if (!m_pointTree->getRoot())
        return false;
    const point_t* best = nullptr;
    double bestDistance = 0.0;
    point_t* unused = nullptr;
    // The hit test records the nearest and never stops the walk.
    m_pointTree->findHit(
        m_pointTree->getRoot(), p, tolerance,
        [&](const point_t& record)
        {
            if (!inCube(p, record.position, tolerance))
                return false;
            const double distance = lengthOf(squared(record.position - p));
            if (!best || distance < bestDistance)
            {
                best = &record;
                bestDistance = distance;
            }
            return false;
        },
        &unused);
    if (!best)
        return false;
    result = best->position;
    return true;
}

// Finds the nearest side that passes hitTest() and returns the point on it closest to p, not one
// of its ends. Like findVertex() it searches the data built last and leaves `result` alone when
// nothing is hit.
bool GraphExtrusionRenderingDataManager::findSegment(const vec3_t& p, double tolerance, vec3_t& result) const
{
    if (!m_segmentTree->getRoot())
        return false;
    // Sides straddling cell borders stay in large cells, which the cell walk
    // would test for every query: the finer hit index spares that. It is
    // built by the first query after a generation, not by the generation,
    // which the canvas runs far more often than the user snaps.
    if (!m_segmentTree->hasHitIndex())
        m_segmentTree->buildHitIndex();
    const segment_t* best = nullptr;
    double bestDistance = 0.0;
    segment_t* unused = nullptr;
    m_segmentTree->findHit(
        m_segmentTree->getRoot(), p, tolerance,
        [&](const segment_t& segment)
        {
            if (!segment.hitTest(p, tolerance))
                return false;
            const double distance = segment.lineDistance(p);
            // A zero-length side (NaN) is found, but any proper side wins.
            if (!best || distance < bestDistance || (std::isnan(bestDistance) && !std::isnan(distance)))
            {
                best = &segment;
                bestDistance = distance;
            }
            return false;
        },
        &unused);
    if (!best)
        return false;
    // Projects p onto the side: for a = (0,0,0), b = (4,0,0) and p = (1,0.2,0) the direction is
    // (1,0,0), the dot product 1 and the result (1,0,0). A zero-length side has a zero direction,
    // so the result is its point a.
    const vec3_t u = direction(best->a, best->b);
    result = best->a + u * dot(p - best->a, u);
    return true;
}

} // namespace ci::geometry
