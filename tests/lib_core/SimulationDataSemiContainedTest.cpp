// Triangles reaching into a box: the triangle's own test, and the triangle index's search against a
// pass over every triangle of a randomly refined mesh.

#include "SimulationAnalisysInst.h"
#include "SimulationMeshFixtures.h"
#include "geometry/KDTreeImpl.h"

#include <gtest/gtest.h>

#include <list>
#include <random>
#include <set>
#include <vector>

namespace simulation_data_semi_contained_test
{
using namespace simulation_mesh_fixtures;
using Triangle = Mesh::triangle_t;

// The expected values fix an asymmetric rule: a triangle vertex counts even on the box's border, a
// box corner counts strictly inside the triangle, and edges that merely cross do not count. A true
// overlap can therefore give false, as with the narrow box from (1.9, -1) to (2.1, 5).
TEST(SimulationDataTriangleTest, SemiContainedCases)
{
    // The triangle (0, 0), (4, 0), (0, 4).
    const std::vector<Vec> positions = {Vec(0, 0), Vec(4, 0), Vec(0, 4)};
    Triangle t;
    t.index_0 = 0;
    t.index_1 = 1;
    t.index_2 = 2;
    // The triangle holds indices, not coordinates, so the test needs this list, which must outlive
    // the triangle if its address is kept.
    t.setHitTestPositions(&positions);
    struct Case
    {
        const char* what;
        Vec min, max;
        bool expected;
    };
    const Case cases[] = {
        {"a vertex strictly inside the box", Vec(-1, -1), Vec(1, 1), true},
        {"a vertex on the box's border", Vec(4, -1), Vec(5, 1), true},
        {"a vertex on a box corner", Vec(4, 0), Vec(5, 1), true},
        {"the box strictly inside the triangle", Vec(0.5, 0.5), Vec(1, 1), true},
        {"two box corners inside, no vertex in the box", Vec(-2, 1), Vec(0.5, 2), true},
        {"one box corner inside, the others out", Vec(1.5, 1.5), Vec(3, 3), true},
        {"a box corner on the hypotenuse, none inside", Vec(2, 2), Vec(3, 3), false},
        {"a box corner on a leg, none inside", Vec(-1, 1), Vec(0, 2), false},
        {"crossing the box, no vertex and no corner inside", Vec(1.9, -1), Vec(2.1, 5), false},
        {"far away", Vec(5, 5), Vec(6, 6), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.semiContained(c.min, c.max), c.expected) << c.what;
    // Orientation does not matter.
    Triangle clockwise = t;
    // Swapping two corners turns the cross product of the edges from +16 to -16, so an inside test
    // that relied on one sign would fail here. The positions are not set again: the copy has to
    // bring them along.
    clockwise.index_1 = 2;
    clockwise.index_2 = 1;
    for (const Case& c : cases)
        EXPECT_EQ(clockwise.semiContained(c.min, c.max), c.expected) << c.what << " (clockwise)";
    // Without positions nothing is reported.
    EXPECT_FALSE(Triangle().semiContained(Vec(-10, -10), Vec(10, 10)));
}

TEST(SimulationDataTriangleTest, IndexSearchFindsWhatAPassOverEveryTriangleFinds)
{
    auto graph = newGraph();
    region(*graph, rect(0, 0, 3, 1), material(Material::Standard, L"a"));
    region(*graph, rect(0, 1, 1.5, 2.5), material(Material::Standard, L"b"));
    Mesh mesh = build(graph);
    std::mt19937 random(20261219u);
    std::uniform_real_distribution<double> areaOf(0.0005, 0.02);
    hc::SimulationAnalysis2D analysis;
    for (int round = 0; round < 2; ++round)
    {
        // Sized anew in each round, since refinement takes one area per current triangle and the
        // first round changes their number.
        std::vector<double> areas(mesh.getTriangles().size());
        for (double& a : areas)
            a = areaOf(random);
        mesh.refine(areas, analysis, 0);
    }
    // The section covers 3 + 2.25 = 5.25, so limits of at most 0.02 ensure some 263 triangles.
    // Asking for more keeps the search from passing on a trivially small tree.
    ASSERT_GT(mesh.getTriangles().size(), 500u);
    // Built after the last refinement, so that the tree describes the final triangles.
    mesh.generateTriangleQuadtree();
    const auto tree = mesh.getTriangleQuadtree();
    ASSERT_TRUE(tree && tree->getRoot() != nullptr);

    // The ranges reach half a unit beyond the section, so some boxes lie partly or wholly outside
    // it.
    std::uniform_real_distribution<double> x(-0.5, 3.5), y(-0.5, 3.0), size(0.0, 0.6);
    for (int box = 0; box < 300; ++box)
    {
        const Vec min(x(random), y(random));
        // Some boxes are flat or a single point.
        const Vec max =
            box % 10 == 0 ? min : Vec(min.x + size(random), min.y + (box % 7 == 0 ? 0.0 : size(random)));
        std::list<Triangle*> found;
        tree->findSemiContainedElements(tree->getRoot(), min, max, found);
        std::set<unsigned> indexed;
        // Collecting ids in a set leaves out the order of the hits and any repeats: the comparison
        // is about which triangles are found.
        for (const Triangle* t : found)
            indexed.insert(t->id);
        std::set<unsigned> all;
        for (const Triangle& t : mesh.getTriangles())
            if (t.semiContained(min, max))
                all.insert(t.id);
        EXPECT_EQ(indexed, all) << "box " << box;
    }
}

} // namespace simulation_data_semi_contained_test
