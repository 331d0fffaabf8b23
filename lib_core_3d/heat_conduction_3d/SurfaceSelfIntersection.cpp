// The surface test on CGAL's box intersection and exact predicates: candidate
// pairs come from overlapping bounding boxes; the exact test then depends on
// how many corners the two triangles share.

#include "heat_conduction_3d/SurfaceSelfIntersection.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/box_intersection_d.h>
#include <CGAL/intersections.h>

#include <algorithm>
#include <cstddef>

namespace ci::heat_conduction_3d
{

namespace
{

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Point = Kernel::Point_3;
using Segment = Kernel::Segment_3;
using Triangle = Kernel::Triangle_3;
using Box = CGAL::Box_intersection_d::Box_with_info_d<double, 3, std::size_t,
                                                      CGAL::Box_intersection_d::ID_FROM_BOX_ADDRESS>;

// Holds references only, so both vectors must outlive it. Corners count as shared by node index,
// not by position: two nodes at the same place are different corners here.
class PairTest
{
public:
    PairTest(const std::vector<Point>& points, const std::vector<std::array<int, 3>>& triangles)
        : m_points(points), m_triangles(triangles)
    {
    }

    // Whether triangles a and b meet beyond what they share.
    bool meet(std::size_t a, std::size_t b) const
    {
        const auto& s = m_triangles[a];
        const auto& t = m_triangles[b];
        int shared = 0;
        int sharedInS = -1;
        int sharedInT = -1;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (s[static_cast<std::size_t>(i)] == t[static_cast<std::size_t>(j)])
                {
                    ++shared;
                    // The first match is kept; the positions are used only when it is the sole
                    // one.
                    sharedInS = sharedInS < 0 ? i : sharedInS;
                    sharedInT = sharedInT < 0 ? j : sharedInT;
                }
        // The same three nodes in whatever order or orientation: the triangle is listed twice.
        if (shared >= 3)
            return true;
        if (shared == 2)
            return foldedOnto(s, t);
        // The common corner alone would make a plain triangle test true every time. A ray from
        // that corner leaves a triangle through the opposite side, so a longer common stretch must
        // end on one of the two opposite sides, and testing those is enough.
        if (shared == 1)
            return CGAL::do_intersect(triangle(s), opposite(t, sharedInT)) ||
                   CGAL::do_intersect(triangle(t), opposite(s, sharedInS));
        return CGAL::do_intersect(triangle(s), triangle(t));
    }

private:
    const Point& point(int node) const { return m_points[static_cast<std::size_t>(node)]; }

    Triangle triangle(const std::array<int, 3>& t) const
    {
        return Triangle(point(t[0]), point(t[1]), point(t[2]));
    }

    // The side of t across from its corner k.
    Segment opposite(const std::array<int, 3>& t, int k) const
    {
        // The modulo wraps around the corners: k = 0 gives corners 1 and 2, k = 2 gives corners 0
        // and 1.
        return Segment(point(t[static_cast<std::size_t>((k + 1) % 3)]),
                       point(t[static_cast<std::size_t>((k + 2) % 3)]));
    }

    // Two triangles over one side meet elsewhere only when they lie in one
    // plane on the same side of it.
    bool foldedOnto(const std::array<int, 3>& s, const std::array<int, 3>& t) const
    {
        // Both searches rely on exactly two shared corners; with three, the index would run past
        // the end. For s = {4, 7, 9} and t = {7, 4, 12} both apexes are at 2, so p and q are nodes
        // 4 and 7, r is 9 and u is 12.
        int apexS = 0;
        while (std::find(t.begin(), t.end(), s[static_cast<std::size_t>(apexS)]) != t.end())
            ++apexS;
        int apexT = 0;
        while (std::find(s.begin(), s.end(), t[static_cast<std::size_t>(apexT)]) != s.end())
            ++apexT;
        const Point& p = point(s[static_cast<std::size_t>((apexS + 1) % 3)]);
        const Point& q = point(s[static_cast<std::size_t>((apexS + 2) % 3)]);
        const Point& r = point(s[static_cast<std::size_t>(apexS)]);
        const Point& u = point(t[static_cast<std::size_t>(apexT)]);
        // The order matters: coplanar_orientation requires coplanar points, and p, q, r not on one
        // line. POSITIVE means that r and u lie on the same side of the line pq.
        return CGAL::coplanar(p, q, r, u) && CGAL::coplanar_orientation(p, q, r, u) == CGAL::POSITIVE;
    }

    const std::vector<Point>& m_points;
    const std::vector<std::array<int, 3>>& m_triangles;
};

} // namespace

bool surfaceSelfIntersects(const std::vector<ci::math::vec3<double>>& positions,
                           const std::vector<std::array<int, 3>>& triangles)
{
    std::vector<Point> points;
    points.reserve(positions.size());
    for (const auto& p : positions)
        points.emplace_back(p.x, p.y, p.z);

    std::vector<Box> boxes;
    boxes.reserve(triangles.size());
    for (std::size_t t = 0; t < triangles.size(); ++t)
    {
        const Point& a = points[static_cast<std::size_t>(triangles[t][0])];
        const Point& b = points[static_cast<std::size_t>(triangles[t][1])];
        const Point& c = points[static_cast<std::size_t>(triangles[t][2])];
        // Also catches a triangle that repeats a corner. Returning here keeps such triangles out
        // of the pair tests, which need each triangle to span a plane.
        if (CGAL::collinear(a, b, c))
            return true;
        // The box carries its triangle's index, which the callback reads back through info().
        boxes.emplace_back(a.bbox() + b.bbox() + c.bbox(), t);
    }
    // Box ids come from box addresses, and the algorithm reorders the range it is given. Sorting
    // pointers leaves the boxes in place; `boxes` must not grow from here on.
    std::vector<const Box*> pointers;
    pointers.reserve(boxes.size());
    for (const Box& box : boxes)
        pointers.push_back(&box);

    const PairTest test(points, triangles);
    bool found = false;
    CGAL::box_self_intersection_d<CGAL::Sequential_tag>(pointers.begin(), pointers.end(),
                                                        [&](const Box* a, const Box* b)
                                                        {
                                                            // The callback cannot stop the search, so once a
                                                            // pair is found the remaining ones only skip the
                                                            // exact test.
                                                            if (!found && test.meet(a->info(), b->info()))
                                                                found = true;
                                                        });
    return found;
}

} // namespace ci::heat_conduction_3d
