// Comparison, peeling and nesting of the closures of one path. The path is
// ten arches of 10 mm; closures are written as (start arch, position) ->
// (end arch, position) with a type and a path length, and named by a letter.

#include "Graph2DBoundaryInst.h"
#include "geometry/graph2D/algorithm/PathClosure.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace path_closure_peeling_test
{

using ci::geometry::CyclicHolesISOAlgorithm;
using Rule = CyclicHolesISOAlgorithm;
using Node = ci::geometry::BoundaryGraph2D::node_t;
using Closure = ci::geometry::PathClosure<Node>;

// The peeling functions are templates that need no more than a length from the arches of a path,
// so this stands in for a real arch. Ten of them make a closed path of 100 mm, and a place on it
// is arch * 10 mm + position.
struct FakeArch
{
    double length = 0.01;
};

// Positions and path lengths are in metres, and a position counts from the start of its arch,
// between 0 and 0.01. The path length is given freely and need not match the range, because the
// rules read it as a value of its own.
struct Spec
{
    char name;
    int startArch;
    double startPosition;
    int endArch;
    double endPosition;
    int type;
    double pathLength;
};

struct PeelCase
{
    const char* what;
    std::vector<Spec> closures;
    Rule rule;
    // Survivors in list order, a child written in brackets after its parent.
    const char* expected;
};

// Walks the closures depth first and appends to the text without clearing it. The letter travels
// in scanStart, so this relies on the peeling leaving that field alone. A closure a with child b,
// which has child c, is written as a(b(c)).
void write(const std::list<Closure>& closures, std::string& out)
{
    for (const Closure& c : closures)
    {
        out += static_cast<char>(c.scanStart);
        if (!c.children.empty())
        {
            out += '(';
            write(c.children, out);
            out += ')';
        }
    }
}

TEST(PathClosurePeelingTest, PeelsAndNestsAsTheTableSays)
{
    // Sized once and not changed afterwards, because the path keeps pointers into this vector.
    std::vector<FakeArch> arches(10);
    std::vector<FakeArch*> path;
    for (auto& arch : arches)
        path.push_back(&arch);

    // In the crossing cases a covers 10 to 40 mm and b 30 to 60 mm, so they share 10 mm and one
    // must go: by type first, then by path length, then by place. In the spanning case a covers 20
    // to 60 mm and b runs from 60 mm over the start of the path to 20 mm; together they close the
    // ring, and the shorter path (0.04) goes. For nested unventilated closures the path lengths
    // decide: 50 - 43 = 7 mm is too little for a child, 50 - 41 = 9 mm is enough.
    const PeelCase cases[] = {
        {"identical closures: the later goes", {{'a', 1, 0.002, 4, 0.003, 0, 0.03}, {'b', 1, 0.002, 4, 0.003, 0, 0.03}},
         Rule::ISO10077_2, "a"},
        {"crossing: the higher type goes", {{'a', 1, 0, 4, 0, 4, 0.03}, {'b', 3, 0, 6, 0, 0, 0.03}},
         Rule::ISO10077_2, "b"},
        {"crossing, equal types: the shorter path goes", {{'a', 1, 0, 4, 0, 0, 0.03}, {'b', 3, 0, 6, 0, 0, 0.05}},
         Rule::ISO10077_2, "b"},
        {"crossing, equal types and paths: the right-hand one goes",
         {{'a', 1, 0, 4, 0, 0, 0.03}, {'b', 3, 0, 6, 0, 0, 0.03}}, Rule::ISO10077_2, "a"},
        {"two closures spanning the whole path", {{'a', 2, 0, 5, 0.01, 0, 0.04}, {'b', 6, 0, 1, 0.01, 0, 0.06}},
         Rule::ISO10077_2, "b"},
        {"unventilated in unventilated, 7 mm more path: removed",
         {{'a', 1, 0.001, 6, 0.005, 0, 0.050}, {'b', 2, 0.001, 4, 0.001, 0, 0.043}}, Rule::ISO10077_2, "a"},
        {"unventilated in unventilated, 9 mm more path: a child",
         {{'a', 1, 0.001, 6, 0.005, 0, 0.050}, {'b', 2, 0.001, 4, 0.001, 0, 0.041}}, Rule::ISO10077_2, "a(b)"},
        {"nested unventilated under rule 2", {{'a', 1, 0.001, 6, 0.005, 0, 0.050}, {'b', 2, 0.001, 4, 0.001, 0, 0.02}},
         Rule::Simplified10077_2Rsb2012, "a"},
        {"nested unventilated under rule 7", {{'a', 1, 0.001, 6, 0.005, 9, 0.050}, {'b', 2, 0.001, 4, 0.001, 9, 0.02}},
         Rule::ISO15099, "a"},
        {"nested unventilated under rule 8", {{'a', 1, 0.001, 6, 0.005, 0, 0.050}, {'b', 2, 0.001, 4, 0.001, 0, 0.02}},
         Rule::Simplified10077_2, "a"},
        {"slightly ventilated in unventilated", {{'a', 1, 0.001, 6, 0.005, 0, 0.05}, {'b', 2, 0.001, 4, 0.001, 4, 0.02}},
         Rule::ISO10077_2, "a"},
        {"slightly ventilated in slightly ventilated",
         {{'a', 1, 0.001, 6, 0.005, 4, 0.05}, {'b', 2, 0.001, 4, 0.001, 4, 0.02}}, Rule::ISO10077_2, "a"},
        {"unventilated in slightly ventilated", {{'a', 1, 0.001, 6, 0.005, 4, 0.05}, {'b', 2, 0.001, 4, 0.001, 0, 0.02}},
         Rule::ISO10077_2, "a(b)"},
        {"opening in a cavity", {{'a', 1, 0.001, 6, 0.005, 0, 0.05}, {'b', 2, 0.001, 4, 0.001, 5, 0.02}},
         Rule::ISO10077_2Radiosity, "a"},
        {"opening in an opening stays, at the top level",
         {{'a', 1, 0.001, 6, 0.005, 8, 0.05}, {'b', 2, 0.001, 4, 0.001, 6, 0.02}}, Rule::ISO10077_2, "ab"},
        {"cavity in an opening stays, at the top level",
         {{'a', 1, 0.001, 6, 0.005, 8, 0.05}, {'b', 2, 0.001, 4, 0.001, 0, 0.02}}, Rule::ISO10077_2, "ab"},
        {"three levels",
         {{'a', 1, 0.0, 8, 0.005, 0, 0.08}, {'b', 2, 0.0, 7, 0.0, 0, 0.06}, {'c', 3, 0.0, 6, 0.0, 0, 0.04}},
         Rule::ISO10077_2, "a(b(c))"},
        {"apart closures both stay", {{'a', 1, 0, 2, 0, 0, 0.01}, {'b', 5, 0, 7, 0, 4, 0.02}}, Rule::ISO10077_2, "ab"},
        {"an empty list", {}, Rule::ISO10077_2, ""},
    };
    for (const PeelCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::list<Closure> closures;
        for (const Spec& s : c.closures)
        {
            Closure closure;
            closure.scanStart = s.name;
            closure.startArch = s.startArch;
            closure.startPosition = s.startPosition;
            closure.endArch = s.endArch;
            closure.endPosition = s.endPosition;
            closure.type = s.type;
            closure.pathLength = s.pathLength;
            closures.push_back(closure);
        }
        // Removal runs first, so nesting sees only what is left of the list. The table fixes the
        // result of both calls together, not which of them dropped a closure.
        ci::geometry::removeInvalidClosures(closures, path, c.rule, 0.0001, 0.002);
        ci::geometry::removeUnnecessaryClosures(closures, path, 0.0001);
        std::string text;
        write(closures, text);
        EXPECT_EQ(text, c.expected);
        // The survivors at the top level must come out without a leftover userData pointer.
        for (const Closure& closure : closures)
            EXPECT_EQ(closure.userData, nullptr);
    }
}

TEST(PathClosurePeelingTest, CompareOfWrappingRanges)
{
    std::vector<FakeArch> arches(10);
    std::vector<FakeArch*> path;
    for (auto& arch : arches)
        path.push_back(&arch);
    // The start arch is greater than the end arch, so both ranges run over the end of the path.
    // The outer one goes from 85 mm to 35 mm (50 mm long), the inner one from 95 mm to 15 mm (20
    // mm long), inside it on both sides of the seam.
    Closure outer;
    outer.startArch = 8;
    outer.endArch = 3;
    outer.startPosition = outer.endPosition = 0.005;
    Closure inner;
    inner.startArch = 9;
    inner.endArch = 1;
    inner.startPosition = inner.endPosition = 0.005;
    bool nested = false, dropL = false, dropR = false;
    // The order of the arguments matters: nested means that the first range lies inside the
    // second.
    Closure::compare(inner, outer, path, nested, dropL, dropR, 0.0001);
    EXPECT_TRUE(nested);
    EXPECT_FALSE(dropL || dropR);
    // The flags are reused on purpose. nested is still true from the call before, so compare() has
    // to write its outputs even when it finds nothing to report.
    Closure::compare(outer, inner, path, nested, dropL, dropR, 0.0001);
    EXPECT_FALSE(nested || dropL || dropR) << "the larger range contains the smaller: apart";
}

TEST(PathClosurePeelingTest, GenerateSimpleCopiesNodesAndTypesRecursively)
{
    ci::geometry::BoundaryGraph2D graph;
    std::vector<Node*> nodes;
    // The graph owns the nodes and gives out their ids. The result is compared with getID(), not
    // with the index k, so the numbering of the graph does not matter.
    for (int k = 0; k < 6; ++k)
        nodes.push_back(graph.addNode({0.001 * k, 0.0}, false, 0));
    Closure grandchild;
    grandchild.startNode = nodes[2];
    grandchild.endNode = nodes[3];
    grandchild.type = 0;
    Closure child;
    child.startNode = nodes[1];
    child.endNode = nodes[4];
    child.type = 4;
    // push_back copies, so a closure has to be complete before it goes into its parent. The
    // grandchild ends up twice, once below the child and once directly below the top:
    // top(child(grandchild), grandchild).
    child.children.push_back(grandchild);
    Closure top;
    top.startNode = nodes[0];
    top.endNode = nodes[5];
    top.type = 1;
    top.children.push_back(child);
    top.children.push_back(grandchild);

    ci::geometry::PathClosureSimple simple;
    // If the old content were kept, the size checked below would be 3 instead of 2.
    simple.closures.emplace_back(); // replaced, not appended to
    top.generateSimple(simple);
    EXPECT_EQ(simple.start_node, static_cast<std::uint32_t>(nodes[0]->getID()));
    EXPECT_EQ(simple.end_node, static_cast<std::uint32_t>(nodes[5]->getID()));
    EXPECT_EQ(simple.type, 1);
    ASSERT_EQ(simple.closures.size(), 2u);
    const auto& first = simple.closures.front();
    EXPECT_EQ(first.start_node, static_cast<std::uint32_t>(nodes[1]->getID()));
    EXPECT_EQ(first.type, 4);
    // Checks the second level, which shows that the copy goes down the tree and ends with an empty
    // list at the innermost closure.
    ASSERT_EQ(first.closures.size(), 1u);
    EXPECT_EQ(first.closures.front().end_node, static_cast<std::uint32_t>(nodes[3]->getID()));
    EXPECT_TRUE(first.closures.front().closures.empty());
    // The order of the children is kept: the child of type 4 comes first, the directly added
    // grandchild of type 0 last.
    EXPECT_EQ(simple.closures.back().type, 0);
}

} // namespace path_closure_peeling_test
