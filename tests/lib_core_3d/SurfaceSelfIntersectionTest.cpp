// The surface test that keeps TetGen away from surfaces it cannot mesh:
// crossing, touching, folded, repeated and flat triangles are found, while
// triangles meeting only in shared corners and sides are not.

#include "heat_conduction_3d/SurfaceSelfIntersection.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

using ci::heat_conduction_3d::surfaceSelfIntersects;
using V3 = ci::math::vec3<double>;
using Triangles = std::vector<std::array<int, 3>>;

struct Surface
{
    std::vector<V3> positions;
    Triangles triangles;

    // A closed axis-aligned box of twelve triangles over eight new corners.
    Surface& box(const V3& lo, const V3& hi)
    {
        const int b = static_cast<int>(positions.size());
        for (int k = 0; k < 8; ++k)
            positions.emplace_back(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
        const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                 {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto& q : quads)
        {
            triangles.push_back({b + q[0], b + q[1], b + q[2]});
            triangles.push_back({b + q[0], b + q[2], b + q[3]});
        }
        return *this;
    }

    // A closed tetrahedron over four new corners.
    Surface& tetrahedron(const V3& a, const V3& b, const V3& c, const V3& d)
    {
        const int n = static_cast<int>(positions.size());
        positions.insert(positions.end(), {a, b, c, d});
        for (const auto& f : Triangles{{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {2, 0, 3}})
            triangles.push_back({n + f[0], n + f[1], n + f[2]});
        return *this;
    }
};

Surface unitBox()
{
    return Surface().box(V3(0, 0, 0), V3(1, 1, 1));
}

// The unit box with its bottom split at a new corner 8 on the side from
// corner 0 to corner 1, while the front face still runs along the whole
// side: corner 8 touches the front face's side without being one of its
// corners.
Surface tJunction()
{
    Surface s = unitBox();
    s.positions.emplace_back(0.5, 0, 0);
    // Bottom quad 0 2 3 1: (0, 2, 3) and (0, 3, 1) become (0, 2, 3), (0, 3, 8), (8, 3, 1).
    s.triangles[1] = {0, 3, 8};
    s.triangles.push_back({8, 3, 1});
    return s;
}

TEST(SurfaceSelfIntersectionTest, FindsSurfacesThatMeetThemselves)
{
    struct Case
    {
        std::string name;
        Surface surface;
        bool meets;
    };
    std::vector<Case> cases;
    cases.push_back({"closed box", unitBox(), false});
    cases.push_back({"two boxes apart", unitBox().box(V3(2, 0, 0), V3(3, 1, 1)), false});
    cases.push_back(
        {"a box inside a box, not touching", unitBox().box(V3(0.2, 0.2, 0.2), V3(0.8, 0.8, 0.8)), false});
    cases.push_back({"two boxes crossing", unitBox().box(V3(0.5, 0.5, 0.5), V3(1.5, 1.5, 1.5)), true});
    cases.push_back(
        {"a box touching a face with a face", unitBox().box(V3(1, 0.25, 0.25), V3(2, 0.75, 0.75)), true});
    cases.push_back(
        {"a tetrahedron touching a face with a corner",
         unitBox().tetrahedron(V3(1, 0.4, 0.4), V3(2, 0.2, 0.3), V3(2, 0.8, 0.3), V3(2, 0.5, 0.8)), true});
    cases.push_back(
        {"a tetrahedron touching a face with a side",
         unitBox().tetrahedron(V3(1, 0.2, 0.4), V3(1, 0.2, 0.6), V3(2, 0.2, 0.3), V3(2, 0.8, 0.5)), true});
    cases.push_back(
        {"a tetrahedron a hair away from a face",
         unitBox().tetrahedron(V3(1 + 1e-12, 0.4, 0.4), V3(2, 0.2, 0.3), V3(2, 0.8, 0.3), V3(2, 0.5, 0.8)),
         false});
    cases.push_back({"a corner on another triangle's side", tJunction(), true});
    {
        Surface pushed = unitBox();
        // The top corner (1, 1, 1) pushed through the bottom.
        pushed.positions[7] = V3(0.5, 0.5, -1.0);
        cases.push_back({"a corner pushed through the opposite face", pushed, true});
    }
    {
        Surface folded = unitBox();
        // The second bottom triangle turned over its diagonal onto the first.
        folded.positions.emplace_back(0.2, 0.6, 0);
        folded.triangles[1] = {0, 3, 8};
        cases.push_back({"a triangle folded onto its neighbour", folded, true});
    }
    {
        Surface repeated = unitBox();
        repeated.triangles.push_back(
            {repeated.triangles[4][2], repeated.triangles[4][0], repeated.triangles[4][1]});
        cases.push_back({"a triangle listed twice", repeated, true});
    }
    {
        Surface flat = unitBox();
        flat.positions.emplace_back(0.5, 0, 0);
        flat.triangles.push_back({0, 8, 1});
        cases.push_back({"a triangle without area", flat, true});
    }
    {
        Surface repeatedCorner = unitBox();
        repeatedCorner.triangles.push_back({0, 0, 7});
        cases.push_back({"a triangle over one corner twice", repeatedCorner, true});
    }
    for (const Case& c : cases)
        EXPECT_EQ(surfaceSelfIntersects(c.surface.positions, c.surface.triangles), c.meets) << c.name;
}

} // namespace
