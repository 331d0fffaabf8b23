// The optimisation of first-generation construction lines: its passes on
// small drawings, the driver's identities, and properties over random ones.

#include "FirstGenerationInst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <thread>
#include <utility>

namespace
{

using namespace ci::heat_conduction_2d::first_generation;
using Line = ConstructionLinesD::Line;
using Vertex = ConstructionLinesD::Vertex;
using Segment = std::pair<Point, Point>;

constexpr double eps = std::numeric_limits<double>::epsilon();

// Builds a document through addLine, which returns 1 on success. The check is an EXPECT because a
// fatal ASSERT can't be used in a function that returns a value.
ConstructionLinesD drawing(const std::vector<Segment>& segments, double tolerance = 0.01)
{
    ConstructionLinesD document;
    document.weldTolerance = tolerance;
    for (const Segment& s : segments)
        EXPECT_EQ(document.addLine(s.first.x, s.first.y, s.second.x, s.second.y), 1);
    return document;
}

// Sides run counter-clockwise, each starting where the one before ends: 0 bottom, 1 right, 2 top,
// 3 left. The tests below move single ends by these indices, so the order must stay.
std::vector<Segment> rectangle(double x0, double y0, double x1, double y1)
{
    return {{Point(x0, y0), Point(x1, y0)},
            {Point(x1, y0), Point(x1, y1)},
            {Point(x1, y1), Point(x0, y1)},
            {Point(x0, y1), Point(x0, y0)}};
}

// Every index within its list, every vertex's line list exactly the lines
// ending there, and every line's geometry at its vertices.
void expectConsistent(const std::vector<Vertex>& vertices, const std::vector<Line>& lines)
{
    // Multisets ignore the order of a vertex's line list but count repeats. A line with both ends
    // at one vertex must therefore be listed there twice.
    std::vector<std::multiset<int>> expected(vertices.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const Line& line = lines[i];
        // The range checks are fatal because the indices are used as subscripts right after. A
        // failure leaves only this helper; the calling test goes on.
        ASSERT_GE(line.vertex1, 0);
        ASSERT_LT(line.vertex1, static_cast<int>(vertices.size()));
        ASSERT_GE(line.vertex2, 0);
        ASSERT_LT(line.vertex2, static_cast<int>(vertices.size()));
        expected[static_cast<std::size_t>(line.vertex1)].insert(static_cast<int>(i));
        expected[static_cast<std::size_t>(line.vertex2)].insert(static_cast<int>(i));
        // Compared exactly: a line carries a copy of its vertex positions, and a pass that moves a
        // vertex has to write the same doubles into every line ending there.
        EXPECT_EQ(line.v1.x, vertices[static_cast<std::size_t>(line.vertex1)].position.x);
        EXPECT_EQ(line.v1.y, vertices[static_cast<std::size_t>(line.vertex1)].position.y);
        EXPECT_EQ(line.v2.x, vertices[static_cast<std::size_t>(line.vertex2)].position.x);
        EXPECT_EQ(line.v2.y, vertices[static_cast<std::size_t>(line.vertex2)].position.y);
    }
    for (std::size_t v = 0; v < vertices.size(); ++v)
        EXPECT_EQ(std::multiset<int>(vertices[v].lineIds.begin(), vertices[v].lineIds.end()), expected[v])
            << "vertex " << v;
}

// Adds up the stored lengths instead of measuring between the ends, so a pass that moves or splits
// a line without updating its length shows up in the sum.
double totalLength(const std::vector<Line>& lines)
{
    double sum = 0;
    for (const Line& line : lines)
        sum += line.length;
    return sum;
}

// Builds the search tree that the single passes take as an argument. Callers build it from the
// same list they hand to the pass. The box from -50 to 50 leaves ample room: the drawings used
// with it reach from -1 to just over 3.
VertexTree treeOver(const std::vector<Vertex>& vertices)
{
    VertexTree tree(Point(-50, -50), Point(50, 50), 1.0, eps);
    EXPECT_EQ(tree.init(vertices), 1);
    return tree;
}

// The counterpart for passes that search lines; the overload is picked by the element type of the
// list.
LineTree treeOver(const std::vector<Line>& lines)
{
    LineTree tree(Point(-50, -50), Point(50, 50), 1.0, eps);
    EXPECT_EQ(tree.init(lines), 1);
    return tree;
}

TEST(ConstructionLinesOptimizeTest, EmptyDocumentAndUpToDateTarget)
{
    ConstructionLinesD source;
    // The target starts with a full square, so finding it empty afterwards proves that it was
    // overwritten and not merely left alone.
    ConstructionLinesD target = drawing(rectangle(0, 0, 1, 1));
    bool regenerated = false;
    ASSERT_EQ(source.generateOptimizedForAreas(target, regenerated), 1);
    EXPECT_TRUE(regenerated);
    EXPECT_TRUE(target.lines.empty());
    EXPECT_TRUE(target.vertices.empty());
    // An identity of -1 marks a source that has not been optimised. A successful run gives the
    // source a new identity and the target the same one.
    EXPECT_NE(source.optimizationID, -1);
    EXPECT_EQ(target.optimizationID, source.optimizationID);
    EXPECT_TRUE(source.modified);
    EXPECT_TRUE(target.modified);

    const int id = source.optimizationID;
    // Source and target now carry equal identities, which is how the call recognises an up-to-date
    // target and skips the work.
    ASSERT_EQ(source.generateOptimizedForAreas(target, regenerated), 1);
    EXPECT_FALSE(regenerated);
    EXPECT_EQ(target.optimizationID, id);

    // A change to the source makes the next call rewrite the target.
    ASSERT_EQ(source.addLine(0, 0, 1, 0), 1);
    ASSERT_EQ(source.generateOptimizedForAreas(target, regenerated), 1);
    EXPECT_TRUE(regenerated);
    // The fresh identity has to differ from the old one; a reused number would make an outdated
    // target look current.
    EXPECT_NE(target.optimizationID, id);
}

TEST(ConstructionLinesOptimizeTest, IdentityCounterWraps)
{
    // The counter is static and shared by every document in the process, so it is set here before
    // absolute identities can be expected. The other tests in this file compare identities only
    // with each other or with -1, and so work from any counter value.
    ConstructionLinesD::m_iLastOptimizationID = ConstructionLinesD::optimizationIDWrap;
    ConstructionLinesD first;
    ConstructionLinesD firstTarget;
    bool regenerated = false;
    ASSERT_EQ(first.generateOptimizedForAreas(firstTarget, regenerated), 1);
    EXPECT_EQ(first.optimizationID, 1000001);
    EXPECT_EQ(firstTarget.optimizationID, 1000001);
    // After handing out 1000001 the counter is back at 0, so the next document gets 0 + 1 = 1 and
    // the identity 0 is skipped.
    EXPECT_EQ(ConstructionLinesD::m_iLastOptimizationID.load(), 0);
    ConstructionLinesD second;
    ConstructionLinesD secondTarget;
    ASSERT_EQ(second.generateOptimizedForAreas(secondTarget, regenerated), 1);
    EXPECT_EQ(secondTarget.optimizationID, 1);
}

TEST(ConstructionLinesOptimizeTest, RefusesAToleranceThatIsNotPositiveAndBrokenIndices)
{
    // The tolerance has to be both positive and finite. NaN and infinity are listed separately
    // because a plain test for "not above zero" would let infinity through.
    for (double tolerance : {0.0, -0.01, std::nan(""), std::numeric_limits<double>::infinity()})
    {
        ConstructionLinesD source = drawing(rectangle(0, 0, 1, 1), tolerance);
        ConstructionLinesD target;
        // Starts at true so that the later check proves the flag is written on the failing path
        // too.
        bool regenerated = true;
        EXPECT_EQ(source.generateOptimizedForAreas(target, regenerated), 175) << tolerance;
        EXPECT_FALSE(regenerated);
        // A refused run must not give the source an identity, or a later call could take it for
        // already optimised.
        EXPECT_EQ(source.optimizationID, -1);
    }
    ConstructionLinesD source = drawing(rectangle(0, 0, 1, 1));
    // Four lines have at most eight ends, so vertex 9 cannot exist. The call has to report this
    // instead of reading past the list.
    source.lines[2].vertex2 = 9;
    ConstructionLinesD target;
    bool regenerated = true;
    EXPECT_EQ(source.generateOptimizedForAreas(target, regenerated), 175);
    // Starts again from an intact drawing, so the second refusal comes from the negative entry in
    // a vertex's line list alone and not from the index broken above.
    source = drawing(rectangle(0, 0, 1, 1));
    source.vertices[1].lineIds.push_back(-3);
    EXPECT_EQ(source.generateOptimizedForAreas(target, regenerated), 175);
    EXPECT_FALSE(regenerated);
}

TEST(ConstructionLinesOptimizeTest, WeldVerticesKeepsTheEndOfTheLongerLines)
{
    const double tol = 0.01;
    // The gap is 0.009 on each axis, about 0.0127 along the diagonal. That is more than the
    // tolerance of 0.01, yet the ends are expected to join: the tolerance applies per axis, not to
    // the straight distance.
    const double d = 0.9 * tol;
    struct Case
    {
        const char* what;
        // Line A runs left from (1, 1) and line B runs up from the shifted point, so changing a
        // length moves only the far end and leaves the gap as it is. With lengths 2 and 1 the
        // joined vertex stays at A's end, (1, 1).
        double lengthA, lengthB;
        Point expected;
    };
    // Line A ends at (1, 1); line B starts 0.9 tol away on each axis.
    const Case cases[] = {
        {"A longer", 2.0, 1.0, Point(1, 1)},
        {"B longer", 1.0, 2.0, Point(1 + d, 1 + d)},
        // Equal totals: the first the tree returns, here the lower one.
        {"equal", 1.0, 1.0, Point(1, 1)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ConstructionLinesD document = drawing(
            {{Point(1 - c.lengthA, 1), Point(1, 1)}, {Point(1 + d, 1 + d), Point(1 + d, 1 + d + c.lengthB)}});
        std::vector<Vertex> vertices;
        std::vector<Line> lines;
        // The input lists come first, then the output lists, vertices before lines in both pairs.
        // The tree is built over the input vertices.
        ASSERT_EQ(ConstructionLinesD::weldVertices(document.vertices, document.lines, vertices, lines,
                                                   treeOver(document.vertices), tol),
                  1);
        // Four ends, two of which become one.
        ASSERT_EQ(vertices.size(), 3u);
        expectConsistent(vertices, lines);
        EXPECT_EQ(lines[0].vertex2, lines[1].vertex1);
        const Point& joined = vertices[static_cast<std::size_t>(lines[0].vertex2)].position;
        EXPECT_EQ(joined.x, c.expected.x);
        EXPECT_EQ(joined.y, c.expected.y);
        EXPECT_EQ(vertices[static_cast<std::size_t>(lines[0].vertex2)].lineIds, (std::vector<int>{0, 1}));
    }
}

TEST(ConstructionLinesOptimizeTest, WeldVerticesLeavesEndsApartByMoreThanTheTolerance)
{
    // The gap of 0.02 is twice the tolerance, so all four ends have to survive as separate
    // vertices.
    ConstructionLinesD document = drawing({{Point(0, 0), Point(1, 0)}, {Point(1.02, 0), Point(2, 0)}});
    std::vector<Vertex> vertices;
    std::vector<Line> lines;
    ASSERT_EQ(ConstructionLinesD::weldVertices(document.vertices, document.lines, vertices, lines,
                                               treeOver(document.vertices), 0.01),
              1);
    EXPECT_EQ(vertices.size(), 4u);
    expectConsistent(vertices, lines);
}

TEST(ConstructionLinesOptimizeTest, WeldLinesMergesOverlapsAndKeepsJunctions)
{
    const double tol = 0.01;
    {
        SCOPED_TRACE("overlap by half");
        // The lines cover 0 to 2 and 1 to 3. The result has to be their union, 0 to 3 with length
        // 3, and not the sum of the lengths, 4.
        ConstructionLinesD document = drawing({{Point(0, 0), Point(2, 0)}, {Point(1, 0), Point(3, 0)}});
        std::vector<Vertex> vertices;
        std::vector<Line> lines;
        LineTree tree = treeOver(document.lines);
        // In each block the flag starts at the opposite of the expected value, so a pass that
        // never wrote it would fail.
        bool unchanged = true;
        ASSERT_EQ(ConstructionLinesD::weldLines(document.vertices, document.lines, vertices, lines, tree, tol,
                                                unchanged),
                  1);
        EXPECT_FALSE(unchanged);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_DOUBLE_EQ(lines[0].v1.x, 0.0);
        EXPECT_DOUBLE_EQ(lines[0].v2.x, 3.0);
        EXPECT_DOUBLE_EQ(lines[0].length, 3.0);
        expectConsistent(vertices, lines);
    }
    {
        SCOPED_TRACE("collinear at a junction of three");
        // The two horizontal lines would merge into one from 0 to 2 if they met alone. The upright
        // line also ends at (1, 0), and merging would take away the vertex it hangs on.
        ConstructionLinesD document =
            drawing({{Point(0, 0), Point(1, 0)}, {Point(1, 0), Point(2, 0)}, {Point(1, 0), Point(1, 1)}});
        std::vector<Vertex> vertices;
        std::vector<Line> lines;
        LineTree tree = treeOver(document.lines);
        bool unchanged = false;
        ASSERT_EQ(ConstructionLinesD::weldLines(document.vertices, document.lines, vertices, lines, tree, tol,
                                                unchanged),
                  1);
        EXPECT_TRUE(unchanged);
        EXPECT_EQ(lines.size(), 3u);
    }
    {
        SCOPED_TRACE("parallel but apart");
        // The lines overlap between x = 1 and x = 2 but lie 0.05 apart, five times the tolerance,
        // so the distance across the lines has to stop the merge.
        ConstructionLinesD document = drawing({{Point(0, 0), Point(2, 0)}, {Point(1, 0.05), Point(3, 0.05)}});
        std::vector<Vertex> vertices;
        std::vector<Line> lines;
        LineTree tree = treeOver(document.lines);
        bool unchanged = false;
        ASSERT_EQ(ConstructionLinesD::weldLines(document.vertices, document.lines, vertices, lines, tree, tol,
                                                unchanged),
                  1);
        EXPECT_TRUE(unchanged);
    }
}

TEST(ConstructionLinesOptimizeTest, IntersectLinesSplitsCrossingsAndTouches)
{
    const double tol = 0.01;
    {
        SCOPED_TRACE("crossing");
        ConstructionLinesD document = drawing({{Point(-1, 0), Point(1, 0)}, {Point(0, -1), Point(0, 1)}});
        bool unchanged = true;
        // Copies are passed because this call overwrites its inputs; the tree is still built from
        // the untouched lines of the document.
        std::vector<Vertex> vertices = document.vertices;
        std::vector<Line> lines = document.lines;
        // In place: inputs and outputs are the same lists.
        ASSERT_EQ(ConstructionLinesD::intersectLines(vertices, lines, lines, vertices,
                                                     treeOver(document.lines), tol, unchanged),
                  1);
        EXPECT_FALSE(unchanged);
        ASSERT_EQ(lines.size(), 4u);
        // Splitting does not join the pieces: four pieces bring two vertices each. The crossing
        // point therefore exists four times, and merging those copies is the job of vertex
        // welding.
        EXPECT_EQ(vertices.size(), 8u);
        expectConsistent(vertices, lines);
        // Each line is 2 long, so cutting both must leave a total of 4.
        EXPECT_DOUBLE_EQ(totalLength(lines), 4.0);
        int atCentre = 0;
        // The condition adds 1 for a vertex at the origin and 0 otherwise.
        for (const Vertex& v : vertices)
            atCentre += std::abs(v.position.x) < 1e-12 && std::abs(v.position.y) < 1e-12;
        EXPECT_EQ(atCentre, 4);
    }
    {
        SCOPED_TRACE("an end touching within the tolerance splits only the other line");
        // The upright line starts 0.005 above the horizontal one, half the tolerance. That counts
        // as a touch, so the horizontal line is cut at x = 0.
        ConstructionLinesD document = drawing({{Point(-1, 0), Point(1, 0)}, {Point(0, 0.005), Point(0, 1)}});
        bool unchanged = true;
        std::vector<Vertex> vertices;
        std::vector<Line> lines;
        ASSERT_EQ(ConstructionLinesD::intersectLines(document.vertices, document.lines, lines, vertices,
                                                     treeOver(document.lines), tol, unchanged),
                  1);
        EXPECT_FALSE(unchanged);
        // Two pieces of the horizontal line, then the upright line in one piece. Its start keeps y
        // = 0.005, because this pass cuts lines but does not pull touching ends onto them.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_DOUBLE_EQ(lines[0].v2.x, 0.0);
        EXPECT_DOUBLE_EQ(lines[2].v1.y, 0.005);
    }
}

TEST(ConstructionLinesOptimizeTest, RegenerateRemovesDuplicatesZeroLengthAndDanglingTrees)
{
    // Two lines between the same vertices, in opposite directions: the later
    // one stays.
    ConstructionLinesD document = drawing(rectangle(0, 0, 1, 1));
    Line duplicate;
    duplicate.vertex1 = document.lines[0].vertex2;
    duplicate.vertex2 = document.lines[0].vertex1;
    duplicate.init(document.lines[0].v2, document.lines[0].v1);
    document.lines.push_back(duplicate);
    document.vertices[static_cast<std::size_t>(duplicate.vertex1)].lineIds.push_back(4);
    document.vertices[static_cast<std::size_t>(duplicate.vertex2)].lineIds.push_back(4);
    // A zero-length line at a vertex of its own.
    Line zero;
    // The size is read before the vertex is appended, so it is the index the new vertex will get.
    // Moving this below the push_back would point one past the end.
    zero.vertex1 = zero.vertex2 = static_cast<int>(document.vertices.size());
    zero.init(Point(5, 5), Point(5, 5));
    Vertex lonely;
    lonely.position = Point(5, 5);
    // The line is listed once for each of its ends, and both are at this vertex.
    lonely.lineIds = {5, 5};
    document.vertices.push_back(lonely);
    document.lines.push_back(zero);

    std::vector<Vertex> vertices;
    std::vector<Line> lines;
    ASSERT_EQ(ConstructionLinesD::regenerateLinesAndVertices(document.vertices, document.lines, vertices,
                                                             lines, true),
              1);
    // Of six lines, the earlier of the duplicate pair and the zero-length line go. The vertex at
    // (5, 5) then has no line left and goes too, which leaves four of each.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(vertices.size(), 4u);
    expectConsistent(vertices, lines);
    // The survivor of the pair runs from (1, 0) to (0, 0).
    EXPECT_EQ(lines.back().v1.x, 1.0);
    EXPECT_EQ(lines.back().v2.x, 0.0);
}

struct DrawingCase
{
    const char* what;
    std::vector<Segment> segments;
    std::size_t lines;
    // A negative length skips the length check. It is used where welding moves corners, so that
    // the total is no longer exactly 4.
    double length;
};

TEST(ConstructionLinesOptimizeTest, OptimisedDrawings)
{
    auto square = rectangle(0, 0, 1, 1);
    auto withSpur = square;
    withSpur.push_back({Point(1, 1), Point(2, 2)});
    auto withTree = square;
    // A trunk leaves the middle of the right side and forks at (2, 0.5). Removing free ends once
    // would take only the two branches; the trunk becomes a free end afterwards, so the removal
    // has to repeat. The cut in the right side remains, giving 5 lines with a total length of 4.
    withTree.push_back({Point(1, 0.5), Point(2, 0.5)});
    withTree.push_back({Point(2, 0.5), Point(2, 1)});
    withTree.push_back({Point(2, 0.5), Point(3, 0.5)});
    auto withCross = square;
    // Each cross line cuts two sides at their midpoints and the two cut each other in the centre:
    // 4 x 2 side pieces and 2 x 2 cross pieces make 12 lines, with length 4 + 2 = 6.
    withCross.push_back({Point(0.5, 0), Point(0.5, 1)});
    withCross.push_back({Point(0, 0.5), Point(1, 0.5)});
    auto gappy = rectangle(0, 0, 1, 1);
    // The corner gaps are 0.004 and 0.003 here, and 0.003 and 0.006 at the top right, all within
    // the tolerance of 0.01 on each axis.
    gappy[1].first = Point(1.004, -0.003);
    gappy[2].first = Point(0.997, 1.006);
    // Apart by 1.1 tolerances on one axis: only the re-weld of the first
    // iteration (1.25 tolerances) closes the square, so a loop that ended
    // after one iteration would lose it.
    auto reweld = rectangle(0, 0, 1, 1);
    // The right side and the start of the top move together, so the only gap is at the bottom
    // right corner: 0.011 against a first weld at 0.01 and a second at 0.0125.
    reweld[1] = {Point(1.011, 0), Point(1.011, 1)};
    reweld[2].first = Point(1.011, 1);
    auto withShort = square;
    // About 0.0032 long, so both ends fall within one tolerance of the corner and the line
    // collapses into it.
    withShort.push_back({Point(1, 1), Point(1.003, 1.001)});
    auto overlapping = square;
    // Lies wholly inside the bottom side and must be absorbed by it without leaving extra
    // vertices.
    overlapping.push_back({Point(0.25, 0), Point(0.75, 0)});
    overlapping.push_back({Point(0.5, 1), Point(1.5, 1)});
    const std::vector<DrawingCase> cases = {
        {"square", square, 4, 4.0},
        {"open polyline", {{Point(0, 0), Point(1, 0)}, {Point(1, 0), Point(1, 1)}}, 0, 0.0},
        {"square with a spur", withSpur, 4, 4.0},
        // The tree's root splits the right side, which stays.
        {"square with a dangling tree", withTree, 5, 4.0},
        {"square with a cross", withCross, 12, 6.0},
        {"ends within the tolerance", gappy, 4, -1},
        {"a line shorter than the tolerance", withShort, 4, 4.0},
        {"ends welded in the second iteration", reweld, 4, -1},
        // The piece past the corner dangles and goes.
        {"overlapping lines", overlapping, 4, 4.0},
        {"two squares sharing a side",
         []
         {
             // The side at x = 1 is drawn twice, upwards by the left square and downwards by the
             // right one. One copy has to go: 8 - 1 = 7 lines of length 1.
             auto both = rectangle(0, 0, 1, 1);
             auto right = rectangle(1, 0, 2, 1);
             both.insert(both.end(), right.begin(), right.end());
             return both;
         }(),
         7, 7.0},
    };
    for (const DrawingCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ConstructionLinesD source = drawing(c.segments);
        ConstructionLinesD target;
        bool regenerated = false;
        ASSERT_EQ(source.generateOptimizedForAreas(target, regenerated), 1);
        EXPECT_TRUE(regenerated);
        EXPECT_EQ(target.lines.size(), c.lines);
        if (c.length >= 0)
        {
            EXPECT_NEAR(totalLength(target.lines), c.length, 1e-9);
        }
        expectConsistent(target.vertices, target.lines);
        // Every vertex needs at least two lines, since one with a single line is a free end that
        // the optimisation should have removed.
        for (const Vertex& v : target.vertices)
            EXPECT_GE(v.lineIds.size(), 2u);
    }
}

// The standard fixes the numbers of mt19937 but not how the distributions turn them into doubles,
// so drawings may differ between standard libraries. Tests should therefore check properties or
// compare runs within one program, not stored results.
std::vector<Segment> randomSegments(std::mt19937& random, int count, double side, double maxLength)
{
    std::uniform_real_distribution<double> coordinate(0.0, side);
    std::uniform_real_distribution<double> offset(-maxLength, maxLength);
    std::vector<Segment> segments;
    while (static_cast<int>(segments.size()) < count)
    {
        const Point a(coordinate(random), coordinate(random));
        // Clamping keeps the second end inside the square, but can pull it onto or very near the
        // first. Segments of 0.001 or less are dropped and drawn again, so the loop still returns
        // exactly count segments.
        const Point b(std::clamp(a.x + offset(random), 0.0, side),
                      std::clamp(a.y + offset(random), 0.0, side));
        if (std::hypot(b.x - a.x, b.y - a.y) > 1e-3)
            segments.push_back({a, b});
    }
    return segments;
}

// What every optimised document must satisfy, whatever the drawing.
void expectSoundOptimisation(const ConstructionLinesD& target)
{
    expectConsistent(target.vertices, target.lines);
    // The smaller vertex index comes first in each pair, so lines joining 3 to 7 and 7 to 3 count
    // as duplicates.
    std::set<std::pair<int, int>> joins;
    for (const Line& line : target.lines)
    {
        EXPECT_NE(line.vertex1, line.vertex2);
        EXPECT_GT(line.length, 0.0);
        EXPECT_TRUE(
            joins.insert({std::min(line.vertex1, line.vertex2), std::max(line.vertex1, line.vertex2)}).second)
            << "duplicate line";
    }
    for (const Vertex& v : target.vertices)
        EXPECT_GE(v.lineIds.size(), 2u) << "free end";
    // No two lines cross in their interiors.
    const double margin = 1e-9;
    for (std::size_t i = 0; i < target.lines.size(); ++i)
        for (std::size_t j = i + 1; j < target.lines.size(); ++j)
        {
            const Line& p = target.lines[i];
            const Line& q = target.lines[j];
            Point point;
            double tp = 0;
            double tq = 0;
            if (Line::intersect(p, q, point, tp, tq, 0.0))
            {
                // The positions are distances along each line, hence the comparison with its
                // length. Both must be interior for a failure: two lines of length 2 meeting at 1
                // and 1 cross, while 0 and 1 is an end resting on the other line and passes.
                EXPECT_FALSE(margin < tp && tp < p.length - margin && margin < tq && tq < q.length - margin)
                    << "lines " << i << " and " << j << " cross";
            }
        }
}

TEST(ConstructionLinesOptimizeTest, RandomSegmentSetsGiveSoundLines)
{
    // A fixed seed makes a failing round repeatable with the same build.
    std::mt19937 random(126);
    std::size_t kept = 0;
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        ConstructionLinesD source = drawing(randomSegments(random, 60, 4.0, 3.0), 0.01);
        ConstructionLinesD target;
        bool regenerated = false;
        ASSERT_EQ(source.generateOptimizedForAreas(target, regenerated), 1);
        EXPECT_TRUE(regenerated);
        expectSoundOptimisation(target);
        kept += target.lines.size();
        // Nothing changed in between, so the repeated call must recognise its own result, also for
        // drawings with many cuts.
        ASSERT_EQ(source.generateOptimizedForAreas(target, regenerated), 1);
        EXPECT_FALSE(regenerated);
    }
    // Dense enough that crossings close loops, so the checks are not vacuous.
    EXPECT_GT(kept, 20u * 60u);
}

TEST(ConstructionLinesOptimizeTest, TwoThreadsGiveTheSequentialResults)
{
    std::mt19937 random(7);
    // Both drawings come from one generator in turn, so they differ, and results mixed up between
    // the threads would be noticed.
    const ConstructionLinesD first = drawing(randomSegments(random, 300, 20.0, 4.0));
    const ConstructionLinesD second = drawing(randomSegments(random, 300, 20.0, 4.0));
    // The source is taken by value, so every run starts from its own copy and the sequential and
    // parallel runs do not influence each other.
    const auto optimise = [](ConstructionLinesD source, ConstructionLinesD& target)
    {
        bool regenerated = false;
        for (int i = 0; i < 3; ++i)
        {
            // Clearing the identity forces a full run each time; otherwise the second and third
            // calls would find the target up to date and do nothing.
            source.optimizationID = -1;
            EXPECT_EQ(source.generateOptimizedForAreas(target, regenerated), 1);
        }
    };
    ConstructionLinesD firstAlone;
    ConstructionLinesD secondAlone;
    optimise(first, firstAlone);
    optimise(second, secondAlone);
    ConstructionLinesD firstParallel;
    ConstructionLinesD secondParallel;
    std::thread a([&] { optimise(first, firstParallel); });
    std::thread b([&] { optimise(second, secondParallel); });
    // Both threads write through references to locals of this test, so they have to be joined
    // before the results are read.
    a.join();
    b.join();
    const auto expectSame = [](const ConstructionLinesD& x, const ConstructionLinesD& y)
    {
        ASSERT_EQ(x.lines.size(), y.lines.size());
        ASSERT_EQ(x.vertices.size(), y.vertices.size());
        for (std::size_t i = 0; i < x.lines.size(); ++i)
        {
            // Compared exactly, without a tolerance: the same input has to give the same lines in
            // the same order, whatever runs beside it. The identities are left out because each
            // run draws new ones.
            EXPECT_EQ(x.lines[i].vertex1, y.lines[i].vertex1);
            EXPECT_EQ(x.lines[i].vertex2, y.lines[i].vertex2);
            EXPECT_EQ(x.lines[i].v1.x, y.lines[i].v1.x);
            EXPECT_EQ(x.lines[i].v2.y, y.lines[i].v2.y);
        }
    };
    expectSame(firstAlone, firstParallel);
    expectSame(secondAlone, secondParallel);
    // Both threads draw from the one shared counter, and no number may be handed out twice.
    EXPECT_NE(firstParallel.optimizationID, secondParallel.optimizationID);
}

} // namespace
