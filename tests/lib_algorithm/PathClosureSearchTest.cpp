// The closure search on hand-built boundary paths. Expected closures follow
// from the geometry: a groove's mouth is the segment between the tops of its
// two walls, its width the gap the cavity rules compare with 2 mm and 10 mm.

#include "ClosureTestGraphs.h"
#include "PathClosureSearchInst.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <list>
#include <string>
#include <vector>

namespace path_closure_search_test
{

using closure_test::addGroovedBlock;
using closure_test::addRegion;
using closure_test::Cycle;
using closure_test::Graph;
using closure_test::Material;
using closure_test::materialOfType;
using closure_test::Path;
using closure_test::pathOf;
using closure_test::Vec;
using ci::geometry::BoundaryPathClosure;
using ci::geometry::CyclicHolesISOAlgorithm;
using Rule = CyclicHolesISOAlgorithm;

// The search limit of 300 mm is far above the widest groove drawn here (40 mm), so the rules
// decide about a closure and not this limit. Lengths are compared to within 0.1 mm.
constexpr double kMaxLength = 0.3;
constexpr double kTolerance = 0.0001;

// Fixes the limits that the tests share. The hole flag must fit the path: true for the outline of
// a void, false for the outside of a block. Searches use one worker unless a test asks for more.
std::list<BoundaryPathClosure> search(const Graph& graph, const Path& path, bool hole, Rule rule, int workers = 1)
{
    std::list<BoundaryPathClosure> closures;
    ci::geometry::getPathClosures(graph, path, hole, closures, kMaxLength, rule, kTolerance, workers);
    return closures;
}

TEST(PathClosureSearchTest, PathOfOneArchGivesNothing)
{
    Graph graph;
    const Cycle* block = addGroovedBlock(graph, 1.5, 4);
    // A single arch has no second arch to close against. The empty path in the last check must be
    // accepted as well.
    const Path one{pathOf(block).front()};
    EXPECT_TRUE(search(graph, one, false, Rule::ISO10077_2).empty());
    EXPECT_TRUE(search(graph, Path{}, false, Rule::ISO10077_2).empty());
}

// Width and depth are in millimetres. The shape test compares them, so a groove meant to be judged
// by its width must be deeper than it is wide.
struct GrooveCase
{
    double width;
    double depth;
    Rule rule;
    int type; // -1: no closure
};

TEST(PathClosureSearchTest, RectangularGrooveTypesByRuleAndWidth)
{
    // The widths fall on the three sides of the limits: 1.5 is below 2 mm, 5 lies between 2 and 10
    // mm, and 12 is above 10 mm. Under ISO10077_2 that gives type 0, type 4 and no closure. The
    // unventilated rules and ISO 6946 drop the middle band too. Rule None has no upper width here:
    // even 12 mm gives a closure, of type 1.
    const GrooveCase cases[] = {
        {1.5, 4, Rule::ISO10077_2, 0},
        {1.5, 1, Rule::ISO10077_2, -1}, // shallower than wide: fails the shape test
        {1.5, 4, Rule::ISO10077_2Radiosity, 1},
        {1.5, 4, Rule::ISO6946, 3},
        {1.5, 4, Rule::ISO15099, 9},
        {5, 8, Rule::ISO10077_2, 4},
        {5, 8, Rule::ISO10077_2Rsb2012, 4},
        {5, 8, Rule::ISO10077_2Radiosity, 5},
        {5, 8, Rule::ISO10077_2Unventilated, -1},
        {5, 8, Rule::ISO10077_2RadiosityUnventilated, -1},
        {5, 8, Rule::ISO6946, -1},
        {5, 8, Rule::ISO15099, 10},
        {12, 15, Rule::ISO10077_2, -1},
        {12, 15, Rule::ISO10077_2Radiosity, -1},
        {12, 15, Rule::ISO10077_2Unventilated, -1},
        {12, 15, Rule::ISO6946, -1},
        {12, 15, Rule::ISO15099, -1},
        {12, 15, Rule::Simplified10077_2, -1},
        {12, 15, Rule::None, 1},
    };
    for (const GrooveCase& c : cases)
    {
        SCOPED_TRACE("width " + std::to_string(c.width) + " mm, depth " + std::to_string(c.depth) + " mm, rule " +
                     std::to_string(static_cast<int>(c.rule)));
        Graph graph;
        const Cycle* block = addGroovedBlock(graph, c.width, c.depth);
        const auto closures = search(graph, pathOf(block), false, c.rule);
        if (c.type < 0)
        {
            EXPECT_TRUE(closures.empty());
            continue;
        }
        // The mouth can be reached from either wall, yet it must be reported once.
        ASSERT_EQ(closures.size(), 1u);
        const auto& closure = closures.front();
        EXPECT_EQ(closure.type, c.type);
        // From the top of the right wall (arch 3) to the top of the left wall (arch 5).
        EXPECT_EQ(closure.startArch, 3);
        EXPECT_EQ(closure.endArch, 5);
        EXPECT_EQ(closure.scanKind, 4);
        // The path goes down the right wall and up the left one. The mouth therefore begins at the
        // very start of arch 3 and ends at the far end of arch 5, a full groove depth along it.
        EXPECT_DOUBLE_EQ(closure.startPosition, 0.0);
        EXPECT_NEAR(closure.endPosition, c.depth / 1000.0, 1e-12);
        EXPECT_NEAR(closure.length, c.width / 1000.0, 1e-12);
        // Nothing stands in the mouth, so the effective length equals the geometric one; the glass
        // pane test below is where they part.
        EXPECT_NEAR(closure.effectiveLength, c.width / 1000.0, 1e-12);
        // Measured along the boundary: down one wall, over the floor and up the other. For 1.5 x 4
        // mm that is 4 + 1.5 + 4 = 9.5 mm.
        EXPECT_NEAR(closure.pathLength, (2 * c.depth + c.width) / 1000.0, 1e-12);
        EXPECT_TRUE(closure.children.empty());
        // The search describes a closure by arch and position and leaves the node pointers empty.
        EXPECT_EQ(closure.startNode, nullptr);
    }
}

TEST(PathClosureSearchTest, ClosureThroughOpaqueRegionIsRejected)
{
    Graph graph;
    // This groove gives type 4 in the table above. Its mouth runs at y = 20 from x = 26 to 21 mm,
    // and the added block, from x = 22 to 24 and y = 19 to 21, stands right across it.
    const Cycle* block = addGroovedBlock(graph, 5, 8);
    addRegion(graph, {{22, 19}, {24, 19}, {24, 21}, {22, 21}});
    EXPECT_TRUE(search(graph, pathOf(block), false, Rule::ISO10077_2).empty());
}

TEST(PathClosureSearchTest, GlassPaneAwayFromThePathIsLeftOutOfTheGap)
{
    Graph graph;
    const Cycle* block = addGroovedBlock(graph, 3.5, 8); // mouth from x = 26 to 22.5 mm
    // The pane is 2 mm thick along the mouth and touches neither wall, leaving 0.5 mm on the left
    // and 1 mm on the right. Type follows the effective length, 3.5 - 2 = 1.5 mm. The full 3.5 mm
    // would lie in the band between 2 and 10 mm.
    addRegion(graph, {{23, 19}, {25, 19}, {25, 21}, {23, 21}}, Material::Transparent);
    const auto closures = search(graph, pathOf(block), false, Rule::ISO10077_2);
    ASSERT_EQ(closures.size(), 1u);
    EXPECT_NEAR(closures.front().length, 0.0035, 1e-12);
    EXPECT_NEAR(closures.front().effectiveLength, 0.0015, 1e-12);
    EXPECT_EQ(closures.front().type, 0) << "1.5 mm of gap left: unventilated";
}

// A block with a void of two chambers joined at the tips of two teeth; the
// hole path runs clockwise around the void.
Cycle* addVoidWithNeck(Graph& graph, double neck, bool smallRightChamber)
{
    Cycle* outer = addRegion(graph, {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    // The tips of the teeth lie at x = 20, half a neck above and below the middle line y = 10. A
    // neck of 1.5 puts them at 10.75 and 9.25.
    const double top = 10 + neck / 2;
    const double bottom = 10 - neck / 2;
    // The small right chamber is 0.5 mm deep behind the tips and as high as the neck, so with a
    // neck of 1.5 its mouth is wider than the chamber is deep. The large one reaches to x = 35.
    Cycle* hole = smallRightChamber
                      ? addRegion(graph, {{5, 5}, {5, 15}, {19, 15}, {20, top}, {20.5, top}, {20.5, bottom},
                                          {20, bottom}, {19, 5}})
                      : addRegion(graph, {{5, 5}, {5, 15}, {19, 15}, {20, top}, {21, 15}, {35, 15}, {35, 5},
                                          {21, 5}, {20, bottom}, {19, 5}});
    // Makes the second cycle a hole of the block, which the search with hole = true relies on.
    graph.addSubcycles(outer, {hole});
    return hole;
}

TEST(PathClosureSearchTest, HoleNeckSplitsTheVoidOnlyWhenNarrowAndBothPocketsPass)
{
    {
        Graph graph;
        // Both chambers are far deeper than the 1.5 mm neck is wide, so the neck can be closed
        // from either side.
        const Cycle* hole = addVoidWithNeck(graph, 1.5, false);
        const auto closures = search(graph, pathOf(hole), true, Rule::ISO10077_2);
        ASSERT_EQ(closures.size(), 1u) << "the two closures of the neck span the whole path: one stays";
        EXPECT_EQ(closures.front().type, 0);
        EXPECT_NEAR(closures.front().length, 0.0015, 1e-12);
    }
    {
        Graph graph;
        // In an open groove a 5 mm mouth gives type 4 under this same rule. In a void it gives
        // nothing, so the void stays in one piece.
        const Cycle* hole = addVoidWithNeck(graph, 5, false);
        EXPECT_TRUE(search(graph, pathOf(hole), true, Rule::ISO10077_2).empty());
    }
    {
        Graph graph;
        // The neck is as narrow as in the first part and the left chamber is unchanged. One
        // failing pocket is enough to reject the neck.
        const Cycle* hole = addVoidWithNeck(graph, 1.5, true);
        EXPECT_TRUE(search(graph, pathOf(hole), true, Rule::ISO10077_2).empty())
            << "the small chamber fails the shape test";
    }
}

struct RsbCase
{
    double width;
    Rule rule;
    int type;
};

TEST(PathClosureSearchTest, RsbClosuresAreTypedByRuleAndLength)
{
    // At 1.5 mm the type is the same as for an ordinary groove. At 20 mm, where an ordinary groove
    // gets nothing under ISO10077_2, the r.s.b. closure is kept: as type 6, or as type 4 under the
    // two Rsb2012 rules. At 40 mm that difference is gone and both give type 8.
    const RsbCase cases[] = {
        {1.5, Rule::ISO10077_2, 0},         {1.5, Rule::ISO10077_2Radiosity, 1},
        {1.5, Rule::ISO10077_2Rsb2012, 0},  {20, Rule::ISO10077_2, 6},
        {20, Rule::Simplified10077_2, 6},   {20, Rule::ISO10077_2Radiosity, 6},
        {20, Rule::ISO10077_2Rsb2012, 4},   {20, Rule::Simplified10077_2Rsb2012, 4},
        {40, Rule::ISO10077_2, 8},          {40, Rule::ISO10077_2Rsb2012, 8},
    };
    for (const RsbCase& c : cases)
    {
        SCOPED_TRACE("width " + std::to_string(c.width) + " mm, rule " + std::to_string(static_cast<int>(c.rule)));
        Graph graph;
        // Shallow: an r.s.b. closure is accepted without the shape test.
        const Cycle* block = addGroovedBlock(graph, c.width, 1, 45);
        Path path = pathOf(block);
        const auto rsb = boost::make_shared<Material>(materialOfType(Material::RsbSegment10077));
        // Arches 3 and 5 are the two walls of the groove. The closure runs between them, so both
        // of its ends have to carry the r.s.b. material.
        path[3]->material = rsb;
        path[5]->material = rsb;
        const auto closures = search(graph, path, false, c.rule);
        ASSERT_FALSE(closures.empty());
        bool found = false;
        // The shallow block may give further closures, so the one between the walls is looked up
        // by its arches instead of expecting a single result.
        for (const auto& closure : closures)
            if (closure.startArch == 3 && closure.endArch == 5)
            {
                found = true;
                EXPECT_EQ(closure.type, c.type);
                EXPECT_DOUBLE_EQ(closure.pathLength, 0.0) << "r.s.b. closures skip the path length";
            }
        EXPECT_TRUE(found);
    }
}

// A frame-like outline: a comb of grooves of several widths whose straight
// runs are split into many short arches, so that many candidates share a
// start position.
Cycle* addComb(Graph& graph, int grooves, int piecesPerRun)
{
    std::list<Vec> points;
    const auto mm = [](double x, double y) { return Vec(x / 1000.0, y / 1000.0); };
    // Adds the start of each piece but not the end of the run, which is the first point of the
    // next run. That keeps corners from being added twice.
    const auto run = [&](double x0, double y0, double x1, double y1)
    {
        for (int k = 0; k < piecesPerRun; ++k)
        {
            const double t = static_cast<double>(k) / piecesPerRun;
            points.push_back(mm(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t));
        }
    };
    const double pitch = 10;
    const double right = grooves * pitch + 5;
    run(0, 0, right, 0);
    run(right, 0, right, 30);
    double x = right;
    for (int g = 0; g < grooves; ++g)
    {
        // Widths repeat as 1.5, 4 and 8 mm, one below the 2 mm limit and two in the band up to 10
        // mm. With a depth of 30 - 18 = 12 mm each groove is deeper than wide and passes the shape
        // test.
        const double width = g % 3 == 0 ? 1.5 : (g % 3 == 1 ? 4.0 : 8.0);
        const double x1 = x - (pitch - width) / 2;
        // The grooves are laid from right to left. With 9 grooves the top starts at x = 95, and
        // the first one, 1.5 wide, spans 90.75 to 89.25. The next begins (10 - 4) / 2 = 3 mm
        // further on, at 86.25.
        const double x0 = x1 - width;
        run(x, 30, x1, 30);
        run(x1, 30, x1, 18);
        run(x1, 18, x0, 18);
        run(x0, 18, x0, 30);
        x = x0;
    }
    run(x, 30, 0, 30);
    // Stops short of (0, 0), the point the outline began with.
    run(0, 30, 0, 0);
    Cycle* cycle = graph.addCycle(points, nullptr);
    graph.updateCycle(cycle, Material());
    return cycle;
}

// Turns the tree into one string, each closure followed by its children with a greater depth, so
// order and nesting count in the comparison. std::to_string prints six decimals, so positions in
// metres are compared to a micrometre.
void flatten(const std::list<BoundaryPathClosure>& closures, int depth, std::string& out)
{
    for (const auto& c : closures)
    {
        out += std::to_string(depth) + ":" + std::to_string(c.startArch) + "," + std::to_string(c.endArch) + "," +
               std::to_string(c.startPosition) + "," + std::to_string(c.endPosition) + "," +
               std::to_string(c.type) + "," + std::to_string(c.scanKind) + ";";
        flatten(c.children, depth + 1, out);
    }
}

TEST(PathClosureSearchTest, NineteenArchesRunOnOneWorkerAndTheResultNeverDependsOnWorkers)
{
    Graph graph;
    // 40 runs of 3 pieces make 120 points, well above the 20 arches from which more than one
    // worker is used.
    const Cycle* comb = addComb(graph, 9, 3);
    const Path path = pathOf(comb);
    ASSERT_GT(path.size(), 100u);
    std::string reference;
    flatten(search(graph, path, false, Rule::ISO10077_2, 1), 0, reference);
    // Without this check the comparisons below would also hold for a search that finds nothing.
    ASSERT_FALSE(reference.empty());
    for (int workers : {1, 2, 4, 8})
        for (int run = 0; run < 20; ++run)
        {
            std::string text;
            flatten(search(graph, path, false, Rule::ISO10077_2, workers), 0, text);
            ASSERT_EQ(text, reference) << workers << " workers, run " << run;
        }

    // Below 20 arches the answer is one worker whatever is asked for. From 20 on the request is
    // met, and a request of 0 means the default, which is at least one.
    EXPECT_EQ(ci::geometry::closureSearchWorkers(19, 8), 1);
    EXPECT_EQ(ci::geometry::closureSearchWorkers(19, 0), 1);
    EXPECT_EQ(ci::geometry::closureSearchWorkers(20, 8), 8);
    EXPECT_EQ(ci::geometry::closureSearchWorkers(20, 0), ci::geometry::defaultClosureSearchWorkers());
    EXPECT_GE(ci::geometry::defaultClosureSearchWorkers(), 1);

    // Below 20 arches the search stays on the calling thread: equal results.
    Graph small;
    const Cycle* block = addGroovedBlock(small, 1.5, 4);
    Path nineteen = pathOf(block);
    // The path has eight arches, under the limit of 20, so the request for 8 workers below comes
    // down to one.
    ASSERT_EQ(nineteen.size(), 8u);
    std::string one;
    std::string many;
    flatten(search(small, nineteen, false, Rule::ISO10077_2, 1), 0, one);
    flatten(search(small, nineteen, false, Rule::ISO10077_2, 8), 0, many);
    EXPECT_EQ(one, many);
}

} // namespace path_closure_search_test
