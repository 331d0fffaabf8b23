// The only translation unit that includes CGAL's triangulation and meshing headers: they cost half a
// minute and more than a gigabyte to compile, so everything else of the library stays outside.
#include "CgalTriangulator.h"

#include "TriangleLocator.h"
#include "TriangulateError.h"
#include "TriangulateSwitches.h"
#include "triangle/triangulateio.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Triangle
{
namespace detail
{
namespace
{

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_2;

struct CgalVertexInfo
{
    int index = -1;      // output point index; the lowest index of coincident input points
    int hint = -1;       // an input triangle at or near the vertex, where point location starts
    bool merged = false; // stands for several coincident input points
    int sides = -1;      // a point added on a detached edge: its entry in the builder's per-side copies
};

struct CgalFaceInfo
{
    int index = -1;  // output triangle index; a scratch mark while the domain is marked
    int origin = -1; // when refining, the input triangle last found to hold the face's centroid
};

using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<CgalVertexInfo, Kernel,
                                                               CGAL::Delaunay_mesh_vertex_base_2<Kernel>>;
using FaceBase =
    CGAL::Triangulation_face_base_with_info_2<CgalFaceInfo, Kernel, CGAL::Delaunay_mesh_face_base_2<Kernel>>;
using DataStructure = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using ConstrainedDelaunay =
    CGAL::Constrained_Delaunay_triangulation_2<Kernel, DataStructure, CGAL::Exact_predicates_tag>;
// The "plus" hierarchy remembers which pieces each input segment was split into.
using Mesh = CGAL::Constrained_triangulation_plus_2<ConstrainedDelaunay>;
using VertexHandle = Mesh::Vertex_handle;
using FaceHandle = Mesh::Face_handle;
using ConstraintId = Mesh::Constraint_id;

constexpr double kPi = 3.14159265358979323846;
// sin² of the smallest angle CGAL's Delaunay refinement is proven to reach (about 20.7 degrees): with
// this bound refinement ends in theory, but near input features far smaller than the sizes asked for
// (two segments almost touching) only after a number of points the feature, not the input, decides.
constexpr double kGuaranteedSquaredSine = 0.125;
// Every refinement pass is therefore stopped after this many insertions per point the input and the
// areas call for, plus a floor that leaves room for the grading near small input features a quality
// mesh needs. Above the proven angle a pass that runs out is followed by one at the proven angle, with a
// budget of its own.
constexpr double kBudgetPerExpectedPoint = 16.0;
constexpr double kBudgetFloor = 100000.0;
// Pieces of segments shorter than this fraction of the section's diagonal (0.1 mm in a 1 m section) are
// not split (see protectedLength).
constexpr double kSmallestFeatureOfSection = 1e-4;
// Asking for more triangles than this is a mistake in the areas, not a mesh anyone can hold in memory.
constexpr double kMostExpectedTriangles = 1e8;
// Memory ceiling: refinement leaves at least half of the machine's memory to the rest of the program; a
// vertex of the mesh costs about this much with its two faces and the mesher's queues.
constexpr double kBytesPerVertex = 400.0;
constexpr double kShareOfMemory = 0.5;

// How many vertices the mesh may grow to before refinement stops to spare the machine's memory.
double vertexCeiling()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return kMostExpectedTriangles;
    return kShareOfMemory * static_cast<double>(pages) * static_cast<double>(pageSize) / kBytesPerVertex;
}

double squaredSineOfDegrees(double degrees)
{
    const double s = std::sin(degrees * kPi / 180.0);
    return s * s;
}

double twiceSignedArea(const Point& a, const Point& b, const Point& c)
{
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

// sin² of the smallest angle of a triangle: the smallest angle lies between the two longest edges.
double squaredSineOfSmallestAngle(const Point& a, const Point& b, const Point& c, double twiceArea)
{
    double lengths[3] = {CGAL::to_double(CGAL::squared_distance(b, c)),
                         CGAL::to_double(CGAL::squared_distance(c, a)),
                         CGAL::to_double(CGAL::squared_distance(a, b))};
    std::sort(lengths, lengths + 3);
    const double productOfLongest = lengths[1] * lengths[2];
    return productOfLongest > 0.0 ? twiceArea * twiceArea / productOfLongest : 0.0;
}

Point centroid(const FaceHandle& face)
{
    const Point& a = face->vertex(0)->point();
    const Point& b = face->vertex(1)->point();
    const Point& c = face->vertex(2)->point();
    return Point((a.x() + b.x() + c.x()) / 3.0, (a.y() + b.y() + c.y()) / 3.0);
}

// The input triangle a face of the refined mesh came from: the one holding its centroid. The face
// remembers the answer; it is checked before use, as CGAL may reuse a face for other corners. A new
// search starts at an input triangle remembered by one of the face's vertices, and teaches the vertices
// that have none yet where they lie.
int locateOrigin(const FaceHandle& face, const TriangleLocator& locator)
{
    const Point c = centroid(face);
    int& remembered = face->info().origin;
    if (remembered >= 0 && locator.holds(remembered, c.x(), c.y()))
        return remembered;
    int hint = remembered;
    for (int k = 0; k < 3 && hint < 0; ++k)
        hint = face->vertex(k)->info().hint;
    remembered = locator.findNearest(c.x(), c.y(), hint);
    for (int k = 0; k < 3; ++k)
        if (face->vertex(k)->info().hint < 0)
            face->vertex(k)->info().hint = remembered;
    return remembered;
}

// The largest area allowed for a face: a global value and, when refining, the value listed for the input
// triangle the face lies in.
class FaceAreaLimit
{
public:
    FaceAreaLimit(double maximumArea, const TriangleLocator* locator, const double* perTriangle)
        : m_dMaximumArea(maximumArea > 0.0 ? maximumArea : std::numeric_limits<double>::infinity()),
          m_pLocator(locator), m_pPerTriangle(perTriangle)
    {
    }

    bool constrains() const { return std::isfinite(m_dMaximumArea) || m_pPerTriangle != nullptr; }

    // Infinity when the face is not constrained.
    double of(const FaceHandle& face) const
    {
        double limit = m_dMaximumArea;
        if (m_pPerTriangle != nullptr)
        {
            const int origin = locateOrigin(face, *m_pLocator);
            if (origin >= 0 && m_pPerTriangle[origin] > 0.0)
                limit = std::min(limit, m_pPerTriangle[origin]);
        }
        return limit;
    }

private:
    double m_dMaximumArea;
    const TriangleLocator* m_pLocator;
    const double* m_pPerTriangle;
};

// Where refinement may put points: the box of the input points, grown by a tenth of its diagonal on
// every side. A nearly flat face has its circumcentre far away; the mesher's encroachment test (a point
// inside the circle over a segment) does not stop a point that far, so such a face is left as it is
// rather than refined into a point outside the domain and triangles joining it.
struct Reach
{
    double minX = -std::numeric_limits<double>::infinity();
    double minY = -std::numeric_limits<double>::infinity();
    double maxX = std::numeric_limits<double>::infinity();
    double maxY = std::numeric_limits<double>::infinity();

    static Reach ofPoints(const double* xy, int count)
    {
        Reach r;
        if (count <= 0)
            return r;
        r.minX = r.maxX = xy[0];
        r.minY = r.maxY = xy[1];
        for (int i = 1; i < count; ++i)
        {
            r.minX = std::min(r.minX, xy[2 * i]);
            r.maxX = std::max(r.maxX, xy[2 * i]);
            r.minY = std::min(r.minY, xy[2 * i + 1]);
            r.maxY = std::max(r.maxY, xy[2 * i + 1]);
        }
        const double margin = 0.1 * std::hypot(r.maxX - r.minX, r.maxY - r.minY);
        r.minX -= margin;
        r.minY -= margin;
        r.maxX += margin;
        r.maxY += margin;
        return r;
    }

    bool holds(const Point& p) const
    {
        return p.x() >= minX && p.x() <= maxX && p.y() >= minY && p.y() <= maxY;
    }

    // Whether the circumcentre of a b c, where the mesher would refine the face, lies within reach.
    bool reachesCircumcentre(const Point& a, const Point& b, const Point& c) const
    {
        const Point centre = CGAL::circumcenter(a, b, c);
        return std::isfinite(centre.x()) && std::isfinite(centre.y()) && holds(centre);
    }
};

// Criteria of CGAL's Delaunay mesher: a face is bad when its smallest angle is below the bound, and must
// be split whatever its surroundings when it is larger than its allowed area. Faces too large are split
// newest first: refinement then works through one neighbourhood at a time instead of sweeping the whole
// mesh by size, which keeps memory access local and makes million-triangle meshes about twice as fast.
// The order changes which valid mesh comes out, not whether it meets the criteria.
class MeshCriteria
{
public:
    using Face_handle = FaceHandle;

    // Faces that are too large come first, newest first, then the worst shaped.
    struct Quality
    {
        double squaredSine = 0.0;     // sin² of the smallest angle
        double areaRatio = 0.0;       // area over allowed area
        unsigned long long order = 0; // when the face was found too large

        bool tooLarge() const { return areaRatio > 1.0; }

        bool operator<(const Quality& q) const
        {
            if (tooLarge())
                return q.tooLarge() ? order > q.order : true;
            if (q.tooLarge())
                return false;
            return squaredSine < q.squaredSine;
        }
    };

    // `counter` numbers the faces found too large; it must outlive the criteria.
    MeshCriteria(double squaredSineBound, const FaceAreaLimit* areaLimit, unsigned long long* counter,
                 const Reach* reach)
        : m_dSquaredSineBound(squaredSineBound), m_pAreaLimit(areaLimit), m_pCounter(counter), m_pReach(reach)
    {
    }

    class Is_bad
    {
    public:
        Is_bad(double squaredSineBound, const FaceAreaLimit* areaLimit, unsigned long long* counter,
               const Reach* reach)
            : m_dSquaredSineBound(squaredSineBound), m_pAreaLimit(areaLimit), m_pCounter(counter),
              m_pReach(reach)
        {
        }

        CGAL::Mesh_2::Face_badness operator()(const Quality& q) const
        {
            if (q.tooLarge())
                return CGAL::Mesh_2::IMPERATIVELY_BAD;
            return q.squaredSine < m_dSquaredSineBound ? CGAL::Mesh_2::BAD : CGAL::Mesh_2::NOT_BAD;
        }

        CGAL::Mesh_2::Face_badness operator()(const Face_handle& face, Quality& q) const
        {
            const Point& a = face->vertex(0)->point();
            const Point& b = face->vertex(1)->point();
            const Point& c = face->vertex(2)->point();
            const double twiceArea = twiceSignedArea(a, b, c);
            q = Quality();
            // A face that is not a proper counter-clockwise triangle (one reaching the infinite vertex,
            // whose point is a placeholder) has no circumcentre worth inserting: refining it would put
            // points at infinity or anywhere.
            if (!(twiceArea > 0.0) || !std::isfinite(twiceArea))
            {
                q.squaredSine = 1.0;
                return CGAL::Mesh_2::NOT_BAD;
            }
            if (m_pAreaLimit != nullptr && m_pAreaLimit->constrains())
            {
                const double limit = m_pAreaLimit->of(face);
                if (std::isfinite(limit))
                {
                    q.areaRatio = 0.5 * twiceArea / limit;
                    if (q.tooLarge())
                    {
                        if (!m_pReach->reachesCircumcentre(a, b, c))
                        {
                            q = Quality();
                            q.squaredSine = 1.0;
                            return CGAL::Mesh_2::NOT_BAD;
                        }
                        q.squaredSine = 1.0;
                        q.order = ++*m_pCounter;
                        return CGAL::Mesh_2::IMPERATIVELY_BAD;
                    }
                }
            }
            q.squaredSine = squaredSineOfSmallestAngle(a, b, c, twiceArea);
            if (q.squaredSine < m_dSquaredSineBound && !m_pReach->reachesCircumcentre(a, b, c))
                q.squaredSine = 1.0;
            return q.squaredSine < m_dSquaredSineBound ? CGAL::Mesh_2::BAD : CGAL::Mesh_2::NOT_BAD;
        }

    private:
        double m_dSquaredSineBound;
        const FaceAreaLimit* m_pAreaLimit;
        unsigned long long* m_pCounter;
        const Reach* m_pReach;
    };

    Is_bad is_bad_object() const { return Is_bad(m_dSquaredSineBound, m_pAreaLimit, m_pCounter, m_pReach); }

private:
    double m_dSquaredSineBound;
    const FaceAreaLimit* m_pAreaLimit;
    unsigned long long* m_pCounter;
    const Reach* m_pReach;
};

// The Gabriel test of CGAL's mesher (a constrained edge is encroached by a point inside the circle over
// it, and is then split at its midpoint), except that pieces shorter than a protected length are never
// split. Without it, two segments almost touching split each other down to their distance: 10^8 pieces
// for segments 1e-8 apart in a 1 m section.
struct ProtectingGabriel
{
    double protectedSquaredLength = 0.0;

    bool isProtected(const Point& a, const Point& b) const
    {
        return CGAL::to_double(CGAL::squared_distance(a, b)) < protectedSquaredLength;
    }

    // True when the edge is conforming: p lies outside the circle over it, or the edge is protected.
    bool operator()(const Mesh&, const VertexHandle& va, const VertexHandle& vb, const Point& p) const
    {
        const Point& a = va->point();
        const Point& b = vb->point();
        return isProtected(a, b) || CGAL::angle(a, p, b) == CGAL::ACUTE;
    }

    bool operator()(const Mesh& tr, const FaceHandle& fh, int i, const Point& p) const
    {
        return (*this)(tr, fh->vertex(Mesh::cw(i)), fh->vertex(Mesh::ccw(i)), p);
    }

    bool operator()(const Mesh& tr, const FaceHandle& fh, int i) const
    {
        const VertexHandle& va = fh->vertex(Mesh::cw(i));
        const VertexHandle& vb = fh->vertex(Mesh::ccw(i));
        const VertexHandle& vi = fh->vertex(i);
        const VertexHandle& mvi = tr.tds().mirror_vertex(fh, i);
        return (tr.is_infinite(vi) || (*this)(tr, va, vb, vi->point())) &&
               (tr.is_infinite(mvi) || (*this)(tr, va, vb, mvi->point()));
    }

    bool operator()(const Mesh& tr, const VertexHandle& va, const VertexHandle& vb) const
    {
        FaceHandle fh;
        int i = 0;
        tr.is_edge(va, vb, fh, i);
        return (*this)(tr, fh, i);
    }
};

using Clusters = CGAL::Mesh_2::Clusters<Mesh>;
using EdgesLevelBase = CGAL::Mesh_2::Refine_edges_base_with_clusters<Mesh, ProtectingGabriel>;

// The edge level of the mesher with protected pieces. A point that would fall inside the circle over a
// protected piece is not inserted: the face asking for it stays as it is (the report then says which
// criterion it misses). So is a point the face cannot safely take: one lying outside the region the
// insertion would clear, which only happens beyond a protected piece.
class ProtectingEdgesBase : public EdgesLevelBase
{
public:
    using Point = Kernel::Point_2;
    using Zone = CGAL::Triangulation_mesher_level_traits_2<Mesh>::Zone;

    ProtectingEdgesBase(Mesh& mesh, Clusters& clusters) : EdgesLevelBase(mesh, clusters) {}

    void protectPiecesShorterThan(double length) { this->is_locally_conform.protectedSquaredLength = length * length; }

    CGAL::Mesher_level_conflict_status test_point_conflict_from_superior_impl(const Point& p, Zone& zone)
    {
        bool nearProtected = false;
        for (const auto& edge : zone.boundary_edges)
        {
            const FaceHandle& fh = edge.first;
            const int i = edge.second;
            if (!fh->is_constrained(i))
                continue;
            const Point& a = fh->vertex(Mesh::cw(i))->point();
            const Point& b = fh->vertex(Mesh::ccw(i))->point();
            if (!this->is_locally_conform.isProtected(a, b))
                continue;
            if (CGAL::angle(a, p, b) != CGAL::ACUTE)
                return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
            nearProtected = true;
        }
        if (nearProtected)
        {
            // A point beyond a protected piece encroaches it; this guards against rounding in that test.
            const bool inside = zone.locate_type == Mesh::FACE ||
                                (zone.locate_type == Mesh::EDGE && !zone.fh->is_constrained(zone.i));
            if (!inside || !zone.fh->is_in_domain() ||
                std::find(zone.faces.begin(), zone.faces.end(), zone.fh) == zone.faces.end())
                return CGAL::CONFLICT_AND_ELEMENT_SHOULD_BE_DROPPED;
        }
        return EdgesLevelBase::test_point_conflict_from_superior_impl(p, zone);
    }
};

// CGAL's Delaunay mesher (edges before faces, clusters at small input angles) with protected pieces.
class Mesher
{
public:
    Mesher(Mesh& mesh, const MeshCriteria& criteria, double protectedLength)
        : m_criteria(criteria), m_clusters(mesh), m_edges(mesh, m_clusters, m_nullLevel),
          m_faces(mesh, m_criteria, m_edges), m_visitor(m_faces, m_edges, m_nullVisitor)
    {
        m_edges.protectPiecesShorterThan(protectedLength);
        m_clusters.create_clusters();
        m_edges.scan_triangulation();
        m_faces.scan_triangulation();
    }

    bool isDone() { return m_faces.is_algorithm_done(); }
    // Inserts at most one point.
    void step() { m_faces.try_to_insert_one_point(m_visitor); }
    void setCriteria(const MeshCriteria& criteria)
    {
        m_criteria = criteria;
        m_faces.scan_triangulation();
    }

private:
    using EdgesLevel = CGAL::Mesh_2::Refine_edges_with_clusters<Mesh, ProtectingGabriel, ProtectingEdgesBase>;
    using FacesLevel = CGAL::Mesh_2::Refine_faces<Mesh, MeshCriteria, EdgesLevel>;

    MeshCriteria m_criteria; // the faces level refers to it
    CGAL::Null_mesher_level m_nullLevel;
    CGAL::Null_mesh_visitor m_nullVisitor;
    Clusters m_clusters;
    EdgesLevel m_edges;
    FacesLevel m_faces;
    CGAL::Mesh_2::Refine_edges_visitor_from_faces<FacesLevel> m_visitor;
};

// Removes from the domain every face reachable from `start` without crossing a constrained edge.
void carveFrom(const FaceHandle& start, std::vector<FaceHandle>& stack)
{
    if (!start->is_in_domain())
        return;
    start->set_in_domain(false);
    stack.assign(1, start);
    while (!stack.empty())
    {
        const FaceHandle face = stack.back();
        stack.pop_back();
        for (int i = 0; i < 3; ++i)
        {
            const FaceHandle next = face->neighbor(i);
            if (!face->is_constrained(i) && next->is_in_domain())
            {
                next->set_in_domain(false);
                stack.push_back(next);
            }
        }
    }
}

// An edge the input gives as two (or more) segments between distinct coincident copies of its ends, one
// copy per side, as a mesh does where it detached the two sides. CGAL holds it as one constraint.
struct DetachedEdge
{
    std::vector<int> segments; // the input segments; the first sets the direction
    Point from;                // where the first segment starts
    Point to;                  // where it ends
    int sideSegment[2] = {-1, -1}; // the segment whose triangles lie on the left (0) and the right (1)
};

// The output indices of one point added on a detached edge, one per segment of the edge (in the order
// of DetachedEdge::segments), and the edge it lies on.
struct AddedPointSides
{
    int edge = -1;
    std::vector<int> indices;
};

// Turns one input record into a CGAL mesh, refines it as asked and writes it back out.
class CgalMeshBuilder
{
public:
    CgalMeshBuilder(const triangulateio& in, const TriangulateSwitches& switches) : m_in(in), m_switches(switches)
    {
        if (switches.refine)
            m_locator.emplace(in.pointlist, in.trianglelist, in.numberoftriangles);
    }

    MeshOutput build()
    {
        insertPoints();
        if (m_mesh.dimension() < 2)
            throw TriangulateError("The input points do not span an area (there are fewer than three, or all lie "
                                   "on one line): there is nothing to triangulate.");
        insertConstraints();
        if (m_switches.refine)
            markDomainFromInputTriangles();
        else
            markDomainFromOutsideAndHoles();
        refine();
        return writeOutput();
    }

private:
    void insertPoints();
    void insertConstraints();
    ConstraintId constrain(const VertexHandle& a, const VertexHandle& b);
    void markDomainFromOutsideAndHoles();
    void markDomainFromInputTriangles();
    void refine();
    // Runs the mesher until it is done (true) or has spent `budget` steps or reached `vertexCeiling`.
    bool refineWithin(Mesher& mesher, double budget, double vertexCeiling);
    double protectedLength() const;
    double expectedTriangles(const FaceAreaLimit& areaLimit) const;

    MeshOutput writeOutput();
    std::vector<VertexHandle> numberAddedVertices();
    void findDetachedEdges();
    int sideOfSegment(const DetachedEdge& edge, int segment) const;
    int copyAddedPointsPerSide(int next);
    void assignCopiesBySector();
    void writeSegments(MeshOutput& out);
    void writeTriangles(MeshOutput& out);
    int cornerIndex(const FaceHandle& face, int k, int origin);
    int copyNearestTo(const FaceHandle& face, const std::vector<int>& copies, int origin);

    const triangulateio& m_in;
    const TriangulateSwitches& m_switches;
    std::optional<TriangleLocator> m_locator; // only when refining
    Mesh m_mesh;
    std::vector<VertexHandle> m_vInputVertex;
    std::vector<ConstraintId> m_vSegmentConstraint;
    std::map<std::pair<int, int>, ConstraintId> m_constraints;
    std::unordered_map<int, std::vector<int>> m_copies;         // lowest index -> coincident input points
    std::unordered_map<int, std::vector<int>> m_copyTriangles;  // copy -> input triangles using it
    std::vector<DetachedEdge> m_vDetachedEdges;
    std::vector<AddedPointSides> m_vAddedPointSides;             // indexed by CgalVertexInfo::sides
    std::vector<int> m_vSegmentDetachedEdge;                     // per input segment, -1 when not detached
    std::map<std::pair<const void*, int>, int> m_cornerCopy;     // (face, corner) -> copy, by sector
    std::optional<FaceAreaLimit> m_areaLimit;     // only when refining
    double m_dRequestedSquaredSine = 0.0;          // sin² of the angle asked for, 0 without q
    bool m_bRefinementStopped = false;
};

void CgalMeshBuilder::insertPoints()
{
    const int count = m_in.numberofpoints;
    using Entry = std::pair<Point, int>;
    std::vector<Entry> order;
    order.reserve(count);
    for (int i = 0; i < count; ++i)
        order.emplace_back(Point(m_in.pointlist[2 * i], m_in.pointlist[2 * i + 1]), i);
    using SortTraits = CGAL::Spatial_sort_traits_adapter_2<Kernel, CGAL::First_of_pair_property_map<Entry>>;
    CGAL::spatial_sort(order.begin(), order.end(), SortTraits());

    m_vInputVertex.resize(count);
    FaceHandle near;
    for (const Entry& entry : order)
    {
        const VertexHandle v = m_mesh.insert(entry.first, near);
        near = v->face();
        CgalVertexInfo& info = v->info();
        if (info.index < 0)
            info.index = entry.second;
        else
        {
            // A coincident copy: CGAL keeps one vertex, the output keeps every copy at its own index.
            info.merged = true;
            info.index = std::min(info.index, entry.second);
        }
        m_vInputVertex[entry.second] = v;
    }
    for (int i = 0; i < count; ++i)
    {
        CgalVertexInfo& info = m_vInputVertex[i]->info();
        if (info.merged)
            m_copies[info.index].push_back(i);
        if (m_locator && info.hint < 0)
            info.hint = m_locator->triangleAt(i);
    }
    if (m_locator && !m_copies.empty())
        for (int t = 0; t < m_in.numberoftriangles; ++t)
            for (int k = 0; k < 3; ++k)
            {
                const int corner = m_in.trianglelist[3 * t + k];
                if (m_vInputVertex[corner]->info().merged)
                    m_copyTriangles[corner].push_back(t);
            }
}

ConstraintId CgalMeshBuilder::constrain(const VertexHandle& a, const VertexHandle& b)
{
    if (a == b)
        return ConstraintId(nullptr);
    const std::pair<int, int> key = std::minmax(a->info().index, b->info().index);
    const auto known = m_constraints.find(key);
    if (known != m_constraints.end())
        return known->second;
    const ConstraintId id = m_mesh.insert_constraint(a, b);
    m_constraints.emplace(key, id);
    return id;
}

void CgalMeshBuilder::insertConstraints()
{
    m_vSegmentConstraint.resize(m_in.numberofsegments);
    for (int s = 0; s < m_in.numberofsegments; ++s)
        m_vSegmentConstraint[s] =
            constrain(m_vInputVertex[m_in.segmentlist[2 * s]], m_vInputVertex[m_in.segmentlist[2 * s + 1]]);
    if (!m_locator)
        return;
    // The outline of the input triangles bounds the domain, segment or not; constraining it keeps every
    // face of the mesh wholly inside or wholly outside.
    for (int t = 0; t < m_in.numberoftriangles; ++t)
        for (int k = 0; k < 3; ++k)
            if (m_locator->neighbour(t, k) < 0)
            {
                const int* corners = m_locator->corners(t);
                constrain(m_vInputVertex[corners[(k + 1) % 3]], m_vInputVertex[corners[(k + 2) % 3]]);
            }
}

void CgalMeshBuilder::markDomainFromOutsideAndHoles()
{
    for (auto face = m_mesh.all_faces_begin(); face != m_mesh.all_faces_end(); ++face)
        face->set_in_domain(true);
    std::vector<FaceHandle> stack;
    carveFrom(m_mesh.infinite_face(), stack);
    for (int h = 0; h < m_in.numberofholes; ++h)
    {
        const FaceHandle face = m_mesh.locate(Point(m_in.holelist[2 * h], m_in.holelist[2 * h + 1]));
        if (face != FaceHandle() && !m_mesh.is_infinite(face))
            carveFrom(face, stack);
    }
}

void CgalMeshBuilder::markDomainFromInputTriangles()
{
    // Constrained edges cut the mesh into pieces that lie wholly inside or wholly outside the input
    // triangles; one well-shaped face tells for its whole piece.
    for (auto face = m_mesh.all_faces_begin(); face != m_mesh.all_faces_end(); ++face)
    {
        face->set_in_domain(false);
        face->info().index = -1;
    }
    std::vector<FaceHandle> stack;
    std::vector<FaceHandle> piece;
    for (auto seed = m_mesh.finite_faces_begin(); seed != m_mesh.finite_faces_end(); ++seed)
    {
        if (seed->info().index >= 0)
            continue;
        piece.clear();
        seed->info().index = 0;
        stack.assign(1, seed);
        FaceHandle largest = seed;
        double largestArea = -1.0;
        bool outside = false;
        while (!stack.empty())
        {
            const FaceHandle face = stack.back();
            stack.pop_back();
            piece.push_back(face);
            const double area = std::abs(twiceSignedArea(face->vertex(0)->point(), face->vertex(1)->point(),
                                                         face->vertex(2)->point()));
            if (area > largestArea)
            {
                largestArea = area;
                largest = face;
            }
            for (int i = 0; i < 3; ++i)
            {
                const FaceHandle next = face->neighbor(i);
                if (face->is_constrained(i))
                    continue;
                if (m_mesh.is_infinite(next))
                    outside = true;
                else if (next->info().index < 0)
                {
                    next->info().index = 0;
                    stack.push_back(next);
                }
            }
        }
        // A piece open to the outside of the convex hull lies outside the constrained outline. Deciding
        // it by a centroid would be wrong for a sliver between outline points that rounding moved off
        // their straight line: its centroid lies on the outline, within the locator's tolerance.
        const Point c = centroid(largest);
        if (!outside && m_locator->find(c.x(), c.y(), largest->vertex(0)->info().hint) >= 0)
            for (const FaceHandle& face : piece)
                face->set_in_domain(true);
    }
}

double CgalMeshBuilder::expectedTriangles(const FaceAreaLimit& areaLimit) const
{
    double expected = 0.0;
    if (m_locator)
    {
        for (int t = 0; t < m_in.numberoftriangles; ++t)
        {
            const int* c = m_locator->corners(t);
            const Point a(m_in.pointlist[2 * c[0]], m_in.pointlist[2 * c[0] + 1]);
            const Point b(m_in.pointlist[2 * c[1]], m_in.pointlist[2 * c[1] + 1]);
            const Point d(m_in.pointlist[2 * c[2]], m_in.pointlist[2 * c[2] + 1]);
            double limit = m_switches.maximumArea > 0.0 ? m_switches.maximumArea : 0.0;
            if (m_switches.perTriangleArea && m_in.trianglearealist[t] > 0.0)
                limit = limit > 0.0 ? std::min(limit, m_in.trianglearealist[t]) : m_in.trianglearealist[t];
            if (limit > 0.0)
                expected += 0.5 * std::abs(twiceSignedArea(a, b, d)) / limit;
        }
    }
    else if (areaLimit.constrains())
    {
        double area = 0.0;
        for (auto face = m_mesh.finite_faces_begin(); face != m_mesh.finite_faces_end(); ++face)
            if (face->is_in_domain())
                area += 0.5 * twiceSignedArea(face->vertex(0)->point(), face->vertex(1)->point(),
                                              face->vertex(2)->point());
        expected = area / m_switches.maximumArea;
    }
    return expected;
}

void CgalMeshBuilder::refine()
{
    if (!m_switches.refinesMesh())
        return;
    m_areaLimit.emplace(m_switches.maximumArea, m_locator ? &*m_locator : nullptr,
                        m_switches.perTriangleArea ? m_in.trianglearealist : nullptr);
    const double expected = expectedTriangles(*m_areaLimit);
    if (expected > kMostExpectedTriangles)
        throw TriangulateError("The requested triangle areas would need about " +
                               std::to_string(static_cast<long long>(expected)) +
                               " triangles, far more than can be held; ask for larger areas.");

    m_dRequestedSquaredSine = m_switches.quality ? squaredSineOfDegrees(m_switches.minimumAngle) : 0.0;
    const double budget =
        kBudgetPerExpectedPoint * (expected + m_in.numberofpoints + m_in.numberofsegments) + kBudgetFloor;
    const double ceiling = vertexCeiling();
    unsigned long long tooLarge = 0;
    const Reach reach = Reach::ofPoints(m_in.pointlist, m_in.numberofpoints);
    Mesher mesher(m_mesh, MeshCriteria(m_dRequestedSquaredSine, &*m_areaLimit, &tooLarge, &reach),
                  protectedLength());
    if (refineWithin(mesher, budget, ceiling) || m_dRequestedSquaredSine <= kGuaranteedSquaredSine)
        return;
    // The angle asked for could not be reached in time (it may cycle near small input angles): finish at
    // the proven one.
    mesher.setCriteria(MeshCriteria(kGuaranteedSquaredSine, &*m_areaLimit, &tooLarge, &reach));
    refineWithin(mesher, budget, ceiling);
}

// Pieces of segments shorter than this are not split: a small fraction of the section's size. Features
// smaller than that are drawing slips (segments that should meet, lines drawn twice); meshing them finely
// would let them, not the sizes asked for, decide the run time. Areas too small to be met above this
// length are beyond what can be held anyway (kMostExpectedTriangles).
double CgalMeshBuilder::protectedLength() const
{
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (int i = 0; i < m_in.numberofpoints; ++i)
    {
        minX = std::min(minX, m_in.pointlist[2 * i]);
        maxX = std::max(maxX, m_in.pointlist[2 * i]);
        minY = std::min(minY, m_in.pointlist[2 * i + 1]);
        maxY = std::max(maxY, m_in.pointlist[2 * i + 1]);
    }
    return kSmallestFeatureOfSection * std::hypot(maxX - minX, maxY - minY);
}

bool CgalMeshBuilder::refineWithin(Mesher& mesher, double budget, double vertexCeiling)
{
    double steps = 0.0;
    while (!mesher.isDone())
    {
        if (steps >= budget || static_cast<double>(m_mesh.number_of_vertices()) >= vertexCeiling)
        {
            m_bRefinementStopped = true;
            return false;
        }
        mesher.step();
        steps += 1.0;
    }
    m_bRefinementStopped = false;
    return true;
}

std::vector<VertexHandle> CgalMeshBuilder::numberAddedVertices()
{
    std::vector<VertexHandle> added;
    int next = m_in.numberofpoints;
    for (auto v = m_mesh.finite_vertices_begin(); v != m_mesh.finite_vertices_end(); ++v)
        if (v->info().index < 0)
        {
            if (next >= INT_MAX / 2)
                throw TriangulateError("The triangulation has more points than can be numbered.");
            v->info().index = next++;
            added.push_back(v);
        }
    return added;
}

MeshOutput CgalMeshBuilder::writeOutput()
{
    MeshOutput out;
    const std::vector<VertexHandle> added = numberAddedVertices();
    const int inputPoints = m_in.numberofpoints;
    int points = inputPoints + static_cast<int>(added.size());
    if (m_locator && !m_copies.empty())
    {
        findDetachedEdges();
        points = copyAddedPointsPerSide(points);
        assignCopiesBySector();
    }
    out.numberOfPoints = points;
    out.points = makeOutputArray<double>(2LL * out.numberOfPoints);
    out.pointMarkers = makeOutputArray<int>(out.numberOfPoints);
    std::copy(m_in.pointlist, m_in.pointlist + 2 * inputPoints, out.points.get());
    if (m_in.pointmarkerlist != nullptr)
        std::copy(m_in.pointmarkerlist, m_in.pointmarkerlist + inputPoints, out.pointMarkers.get());
    for (const VertexHandle& v : added)
    {
        const int sides = v->info().sides;
        const std::vector<int> single{v->info().index};
        for (const int index : sides >= 0 ? m_vAddedPointSides[sides].indices : single)
        {
            out.points[2 * index] = v->point().x();
            out.points[2 * index + 1] = v->point().y();
        }
    }
    writeSegments(out);
    writeTriangles(out);
    out.refinementStopped = m_bRefinementStopped;
    return out;
}

void CgalMeshBuilder::findDetachedEdges()
{
    // The segments of each constraint, constraints in the order of their first segment.
    std::unordered_map<const void*, std::size_t> groupOf;
    std::vector<std::vector<int>> groups;
    for (int s = 0; s < m_in.numberofsegments; ++s)
        if (m_vSegmentConstraint[s] != ConstraintId(nullptr))
        {
            const auto inserted = groupOf.emplace(m_vSegmentConstraint[s].vl_ptr(), groups.size());
            if (inserted.second)
                groups.emplace_back();
            groups[inserted.first->second].push_back(s);
        }
    m_vSegmentDetachedEdge.assign(m_in.numberofsegments, -1);
    for (const std::vector<int>& segments : groups)
    {
        std::vector<std::pair<int, int>> ends;
        for (const int s : segments)
            ends.push_back(std::minmax(m_in.segmentlist[2 * s], m_in.segmentlist[2 * s + 1]));
        std::sort(ends.begin(), ends.end());
        if (std::unique(ends.begin(), ends.end()) - ends.begin() < 2)
            continue; // one edge, perhaps listed twice: nothing to keep apart
        DetachedEdge edge;
        edge.segments = segments;
        const int first = segments.front();
        edge.from = m_vInputVertex[m_in.segmentlist[2 * first]]->point();
        edge.to = m_vInputVertex[m_in.segmentlist[2 * first + 1]]->point();
        for (const int s : segments)
        {
            const int side = sideOfSegment(edge, s);
            if (side >= 0 && edge.sideSegment[side] < 0)
                edge.sideSegment[side] = s;
        }
        // A copy bordering no triangle of its own takes the side no other copy has.
        for (const int s : segments)
            for (int side = 0; side < 2; ++side)
                if (edge.sideSegment[side] < 0 && edge.sideSegment[1 - side] != s && sideOfSegment(edge, s) < 0)
                    edge.sideSegment[side] = s;
        for (const int s : segments)
            m_vSegmentDetachedEdge[s] = static_cast<int>(m_vDetachedEdges.size());
        m_vDetachedEdges.push_back(std::move(edge));
    }
}

// The side of the detached edge on which the input triangle bordering `segment` (with the segment's own
// copies of its ends) lies: 0 left, 1 right, -1 when no triangle borders it.
int CgalMeshBuilder::sideOfSegment(const DetachedEdge& edge, int segment) const
{
    const int p = m_in.segmentlist[2 * segment];
    const int q = m_in.segmentlist[2 * segment + 1];
    const int merged = m_vInputVertex[p]->info().merged ? p : q;
    const auto found = m_copyTriangles.find(merged);
    if (found == m_copyTriangles.end())
        return -1;
    for (const int t : found->second)
    {
        const int* c = m_locator->corners(t);
        const bool hasP = c[0] == p || c[1] == p || c[2] == p;
        const bool hasQ = c[0] == q || c[1] == q || c[2] == q;
        if (!hasP || !hasQ)
            continue;
        const int r = c[0] != p && c[0] != q ? c[0] : (c[1] != p && c[1] != q ? c[1] : c[2]);
        const CGAL::Orientation o =
            CGAL::orientation(edge.from, edge.to, Point(m_in.pointlist[2 * r], m_in.pointlist[2 * r + 1]));
        if (o != CGAL::COLLINEAR)
            return o == CGAL::LEFT_TURN ? 0 : 1;
    }
    return -1;
}

// Gives every point refinement added inside a detached edge one output index per copy of the edge: the
// first copy keeps the point's own index, the others get new ones from `next` on. Returns the new point
// count.
int CgalMeshBuilder::copyAddedPointsPerSide(int next)
{
    for (std::size_t e = 0; e < m_vDetachedEdges.size(); ++e)
    {
        const DetachedEdge& edge = m_vDetachedEdges[e];
        for (const VertexHandle& v : m_mesh.vertices_in_constraint(m_vSegmentConstraint[edge.segments.front()]))
        {
            CgalVertexInfo& info = v->info();
            if (info.index < m_in.numberofpoints || info.sides >= 0)
                continue;
            AddedPointSides sides;
            sides.edge = static_cast<int>(e);
            sides.indices.push_back(info.index);
            for (std::size_t copy = 1; copy < edge.segments.size(); ++copy)
            {
                if (next >= INT_MAX / 2)
                    throw TriangulateError("The triangulation has more points than can be numbered.");
                sides.indices.push_back(next++);
            }
            info.sides = static_cast<int>(m_vAddedPointSides.size());
            m_vAddedPointSides.push_back(std::move(sides));
        }
    }
    return next;
}

// Around a vertex standing for coincident input points, the constrained edges cut the faces into
// sectors; each sector belongs to the copy the input triangles it lies in use. Deciding per sector
// rather than per face keeps every face of one side on one copy even where a face reaches into an input
// triangle that does not touch the vertex.
void CgalMeshBuilder::assignCopiesBySector()
{
    std::vector<FaceHandle> ring;
    std::vector<FaceHandle> sector;
    for (const auto& entry : m_copies)
    {
        const VertexHandle v = m_vInputVertex[entry.first];
        const std::vector<int>& copies = entry.second;
        ring.clear();
        auto circulator = m_mesh.incident_faces(v);
        const auto done = circulator;
        do
            ring.push_back(circulator);
        while (++circulator != done);

        const auto cutAfter = [&](std::size_t i) {
            const FaceHandle& f = ring[i];
            const FaceHandle& g = ring[(i + 1) % ring.size()];
            const int j = f->index(g);
            return f->is_constrained(j) || f->is_in_domain() != g->is_in_domain();
        };
        std::size_t start = 0;
        while (start < ring.size() && !cutAfter(start))
            ++start;
        start = start == ring.size() ? 0 : start + 1;
        for (std::size_t walked = 0; walked < ring.size();)
        {
            sector.clear();
            std::vector<int> votes(copies.size(), 0);
            for (;;)
            {
                const FaceHandle& face = ring[(start + walked) % ring.size()];
                if (face->is_in_domain() && !m_mesh.is_infinite(face))
                {
                    sector.push_back(face);
                    const int origin = locateOrigin(face, *m_locator);
                    const int* c = origin >= 0 ? m_locator->corners(origin) : nullptr;
                    for (std::size_t k = 0; c != nullptr && k < copies.size(); ++k)
                        votes[k] += (c[0] == copies[k] || c[1] == copies[k] || c[2] == copies[k]) ? 1 : 0;
                }
                const bool cut = cutAfter((start + walked) % ring.size());
                ++walked;
                if (cut || walked == ring.size())
                    break;
            }
            const auto best = std::max_element(votes.begin(), votes.end());
            if (sector.empty() || *best == 0)
                continue; // left to copyNearestTo, face by face
            const int copy = copies[static_cast<std::size_t>(best - votes.begin())];
            for (const FaceHandle& face : sector)
                m_cornerCopy[{&*face, face->index(v)}] = copy;
        }
    }
}

void CgalMeshBuilder::writeSegments(MeshOutput& out)
{
    std::vector<int> pieces;
    std::vector<int> markers;
    pieces.reserve(2 * m_in.numberofsegments);
    std::vector<VertexHandle> chain;
    for (int s = 0; s < m_in.numberofsegments; ++s)
    {
        const int first = m_in.segmentlist[2 * s];
        const int last = m_in.segmentlist[2 * s + 1];
        const int marker = m_in.segmentmarkerlist != nullptr ? m_in.segmentmarkerlist[s] : 0;
        chain.clear();
        if (m_vSegmentConstraint[s] != ConstraintId(nullptr))
        {
            const auto range = m_mesh.vertices_in_constraint(m_vSegmentConstraint[s]);
            chain.assign(range.begin(), range.end());
            if (chain.front() != m_vInputVertex[first])
                std::reverse(chain.begin(), chain.end());
        }
        if (chain.size() < 2)
        {
            // Both ends at one place: the segment stays as it was given.
            pieces.push_back(first);
            pieces.push_back(last);
            markers.push_back(marker);
            continue;
        }
        // On a detached edge each copy runs through its own copies of the added points.
        const int edge = m_vSegmentDetachedEdge.empty() ? -1 : m_vSegmentDetachedEdge[s];
        const std::size_t copy =
            edge < 0 ? 0
                     : static_cast<std::size_t>(std::find(m_vDetachedEdges[edge].segments.begin(),
                                                          m_vDetachedEdges[edge].segments.end(), s) -
                                                m_vDetachedEdges[edge].segments.begin());
        const auto indexOf = [&](const VertexHandle& v) {
            const int sides = v->info().sides;
            return edge >= 0 && sides >= 0 ? m_vAddedPointSides[sides].indices[copy] : v->info().index;
        };
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        {
            pieces.push_back(i == 0 ? first : indexOf(chain[i]));
            pieces.push_back(i + 2 == chain.size() ? last : indexOf(chain[i + 1]));
            markers.push_back(marker);
            if (i > 0 && chain[i]->info().index >= m_in.numberofpoints)
                out.pointMarkers[indexOf(chain[i])] = marker;
        }
    }
    if (markers.size() > static_cast<std::size_t>(INT_MAX / 2))
        throw TriangulateError("The triangulation has more segments than can be numbered.");
    out.numberOfSegments = static_cast<int>(markers.size());
    out.segments = makeOutputArray<int>(pieces.size());
    out.segmentMarkers = makeOutputArray<int>(markers.size());
    std::copy(pieces.begin(), pieces.end(), out.segments.get());
    std::copy(markers.begin(), markers.end(), out.segmentMarkers.get());
}

// The copy of a vertex standing for coincident input points that a face uses: the one its input triangle
// names, else one used by an input triangle of the same first attribute, else the one whose input
// triangles lie nearest.
int CgalMeshBuilder::copyNearestTo(const FaceHandle& face, const std::vector<int>& copies, int origin)
{
    const int* corners = m_locator->corners(origin);
    for (const int copy : copies)
        if (corners[0] == copy || corners[1] == copy || corners[2] == copy)
            return copy;
    const int attributes = m_in.numberoftriangleattributes;
    if (attributes > 0)
    {
        const double region = m_in.triangleattributelist[static_cast<std::size_t>(origin) * attributes];
        for (const int copy : copies)
            for (const int t : m_copyTriangles[copy])
                if (m_in.triangleattributelist[static_cast<std::size_t>(t) * attributes] == region)
                    return copy;
    }
    const Point c = centroid(face);
    int best = copies.front();
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const int copy : copies)
        for (const int t : m_copyTriangles[copy])
        {
            const int* d = m_locator->corners(t);
            double x = 0.0;
            double y = 0.0;
            for (int k = 0; k < 3; ++k)
            {
                x += m_in.pointlist[2 * d[k]] / 3.0;
                y += m_in.pointlist[2 * d[k] + 1] / 3.0;
            }
            const double distance = (x - c.x()) * (x - c.x()) + (y - c.y()) * (y - c.y());
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = copy;
            }
        }
    return best;
}

int CgalMeshBuilder::cornerIndex(const FaceHandle& face, int k, int origin)
{
    const CgalVertexInfo& info = face->vertex(k)->info();
    if (info.sides >= 0)
    {
        // A point added on a detached edge: the copy of the side the face lies on.
        const AddedPointSides& sides = m_vAddedPointSides[info.sides];
        const DetachedEdge& edge = m_vDetachedEdges[sides.edge];
        const int side = CGAL::orientation(edge.from, edge.to, centroid(face)) == CGAL::LEFT_TURN ? 0 : 1;
        const int segment = edge.sideSegment[side];
        const auto copy = std::find(edge.segments.begin(), edge.segments.end(), segment);
        return copy == edge.segments.end() ? sides.indices.front()
                                           : sides.indices[static_cast<std::size_t>(copy - edge.segments.begin())];
    }
    if (!info.merged || !m_locator || origin < 0)
        return info.index;
    const auto bySector = m_cornerCopy.find({&*face, k});
    if (bySector != m_cornerCopy.end())
        return bySector->second;
    return copyNearestTo(face, m_copies[info.index], origin);
}

void CgalMeshBuilder::writeTriangles(MeshOutput& out)
{
    long long count = 0;
    for (auto face = m_mesh.all_faces_begin(); face != m_mesh.all_faces_end(); ++face)
        face->info().index = -1;
    for (auto face = m_mesh.finite_faces_begin(); face != m_mesh.finite_faces_end(); ++face)
        if (face->is_in_domain())
        {
            if (count == INT_MAX / 3)
                throw TriangulateError("The triangulation has more triangles than can be numbered.");
            face->info().index = static_cast<int>(count++);
        }

    const int attributes = m_locator ? m_in.numberoftriangleattributes : 0;
    out.numberOfTriangles = static_cast<int>(count);
    out.numberOfTriangleAttributes = attributes;
    out.triangles = makeOutputArray<int>(3 * count);
    out.triangleAttributes = makeOutputArray<double>(count * attributes);
    if (m_switches.neighbours)
        out.neighbours = makeOutputArray<int>(3 * count);

    double smallestSquaredSine = count > 0 ? 1.0 : 0.0;
    for (auto face = m_mesh.finite_faces_begin(); face != m_mesh.finite_faces_end(); ++face)
    {
        const int t = face->info().index;
        if (t < 0)
            continue;
        const int origin = m_locator ? locateOrigin(face, *m_locator) : -1;
        for (int k = 0; k < 3; ++k)
            out.triangles[3 * t + k] = cornerIndex(face, k, origin);
        if (origin >= 0)
            std::copy_n(m_in.triangleattributelist + static_cast<std::size_t>(origin) * attributes, attributes,
                        out.triangleAttributes.get() + static_cast<std::size_t>(t) * attributes);
        const Point& a = face->vertex(0)->point();
        const Point& b = face->vertex(1)->point();
        const Point& c = face->vertex(2)->point();
        const double twiceArea = twiceSignedArea(a, b, c);
        smallestSquaredSine = std::min(smallestSquaredSine, squaredSineOfSmallestAngle(a, b, c, twiceArea));
        if (m_areaLimit && m_areaLimit->constrains())
        {
            // The same ratio the mesher judged the face by.
            const double limit = m_areaLimit->of(face);
            if (std::isfinite(limit))
                out.largestAreaRatio = std::max(out.largestAreaRatio, 0.5 * twiceArea / limit);
        }
    }
    out.minimumAngle = std::asin(std::sqrt(std::min(smallestSquaredSine, 1.0))) * 180.0 / kPi;
    out.angleRelaxed = m_switches.quality && count > 0 && smallestSquaredSine < m_dRequestedSquaredSine;

    if (!m_switches.neighbours)
        return;
    // Neighbour k lies across the edge opposite corner k, as CGAL numbers it too; faces that share the
    // edge in CGAL but use different copies of one of its ends are not neighbours in the output.
    for (auto face = m_mesh.finite_faces_begin(); face != m_mesh.finite_faces_end(); ++face)
    {
        const int t = face->info().index;
        if (t < 0)
            continue;
        for (int k = 0; k < 3; ++k)
        {
            const FaceHandle other = face->neighbor(k);
            const int u = m_mesh.is_infinite(other) ? -1 : other->info().index;
            int neighbour = -1;
            if (u >= 0)
            {
                const int* mine = &out.triangles[3 * t];
                const int* theirs = &out.triangles[3 * u];
                const auto has = [theirs](int p) { return theirs[0] == p || theirs[1] == p || theirs[2] == p; };
                if (has(mine[(k + 1) % 3]) && has(mine[(k + 2) % 3]))
                    neighbour = u;
            }
            out.neighbours[3 * t + k] = neighbour;
        }
    }
}

} // namespace

MeshOutput triangulateWithCgal(const triangulateio& in, const TriangulateSwitches& switches)
{
    CgalMeshBuilder builder(in, switches);
    return builder.build();
}

} // namespace detail
} // namespace Triangle
