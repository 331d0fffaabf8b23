// Exposed arches, guessed boundary ids and strips of one boundary id on
// small hand-built boundary graphs (lengths in millimetres).

#include "BoundaryIncreasedResistanceValidatorInst.h"
#include "ClosureTestGraphs.h"
#include "geometry/graph2D/algorithm/BoundaryStrips.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

namespace boundary_strips_test
{

using closure_test::addRegion;
using closure_test::Arch;
using closure_test::Cycle;
using closure_test::Graph;
using closure_test::Material;
using closure_test::Path;
using closure_test::pathOf;

TEST(BoundaryStripsTest, ExposureRule)
{
    Graph graph;
    Cycle* left = addRegion(graph, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Cycle* right = addRegion(graph, {{10, 0}, {20, 0}, {20, 10}, {10, 10}});
    Cycle* pane = addRegion(graph, {{20, 0}, {22, 0}, {22, 10}, {20, 10}}, Material::Transparent);
    Cycle* adiabatic = addRegion(graph, {{0, 10}, {10, 10}, {10, 12}, {0, 12}}, Material::Adiabatic);
    const Path l = pathOf(left), r = pathOf(right), g = pathOf(pane), a = pathOf(adiabatic);
    struct Case
    {
        const char* what;
        const Arch* arch;
        bool exposed;
    };
    const Case cases[] = {
        {"outline of one solid", l[0], true},
        {"between two solids", l[1], false},
        {"the same edge, the other solid's arch", r[3], false},
        {"solid's arch towards a pane", r[1], false},
        {"the pane's own arch towards the solid", g[3], true},
        {"the pane's free outline", g[1], false},
        {"solid beside an adiabatic region", l[2], false},
        {"the adiabatic region's own outline", a[1], false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ci::geometry::isExposedBoundaryArch(graph, c.arch), c.exposed) << c.what;
}

TEST(BoundaryStripsTest, GuessTakesTheSmallerNeighbouringIdOrNone)
{
    Graph graph;
    Cycle* block = addRegion(graph, {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}});
    Path p = pathOf(block);
    p[0]->boundaryID = 5; // bottom
    p[1]->boundaryID = 3; // right side
    ci::geometry::guessBoundary(graph, -1);
    EXPECT_EQ(p[2]->boundaryID, 3);
    EXPECT_EQ(p[3]->boundaryID, 3);
    EXPECT_EQ(p[4]->boundaryID, 3);

    Graph lonely;
    Cycle* alone = addRegion(lonely, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ci::geometry::guessBoundary(lonely, -1);
    for (const auto* arch : alone->getArches())
        EXPECT_EQ(arch->boundaryID, -1);
    ci::geometry::guessBoundary(lonely, 8);
    for (const auto* arch : alone->getArches())
        EXPECT_EQ(arch->boundaryID, 8);
}

TEST(BoundaryStripsTest, RingsGiveOneStripEachInGraphOrder)
{
    Graph graph;
    Cycle* first = addRegion(graph, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    Cycle* second = addRegion(graph, {{20, 0}, {30, 0}, {30, 10}, {20, 10}});
    for (const auto* cycle : {first, second})
        for (auto* arch : cycle->getArches())
            arch->boundaryID = 0;
    std::vector<std::list<Arch*>> strips;
    ci::geometry::getArchStrips(graph, 0, {1}, strips);
    ASSERT_EQ(strips.size(), 2u);
    const Path a = pathOf(first), b = pathOf(second);
    EXPECT_EQ(strips[0], (std::list<Arch*>{a[1], a[2], a[3], a[0]})) << "ends with the arch it started from";
    EXPECT_EQ(strips[1], (std::list<Arch*>{b[1], b[2], b[3], b[0]}));

    // With -1 in the id list strips only grow forwards.
    strips.clear();
    ci::geometry::getArchStrips(graph, 0, {-1}, strips);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0], (std::list<Arch*>{a[0], a[1], a[2], a[3]}));
    EXPECT_EQ(ci::geometry::getPreviousArch(graph, a[1], 0, {-1}), nullptr);
    EXPECT_EQ(ci::geometry::getPreviousArch(graph, a[1], 0, {}), a[0]);
}

} // namespace boundary_strips_test
