// Adding lines to a first-generation construction-lines document, and the
// side test of a point against a closed chain of its lines.

#include "FirstGenerationInst.h"

#include <gtest/gtest.h>

namespace
{

using namespace ci::heat_conduction_2d::first_generation;
using Line = ConstructionLinesD::Line;

TEST(ConstructionLinesTest, AddLineSharesEndPoints)
{
    ConstructionLinesD document;
    // Id 4 names no line of the still empty document; it is a stale selection, there so that the
    // empty check at the end has something to prove.
    document.selectedLines = {4};
    ASSERT_EQ(document.addLine(0, 0, 1, 0), 1);
    // Set between the two calls, so the checks below pass only if the second addLine drops the
    // vertex selection and puts optimizationID back to -1.
    document.vertices[0].selected = true;
    document.optimizationID = 12;
    ASSERT_EQ(document.addLine(1, 0, 1, 1), 1);
    ASSERT_EQ(document.vertices.size(), 3u);
    ASSERT_EQ(document.lines.size(), 2u);
    EXPECT_EQ(document.vertices[1].lineIds, (std::vector<int>{0, 1}));
    EXPECT_EQ(document.lines[1].vertex1, 1);
    EXPECT_EQ(document.lines[1].vertex2, 2);
    EXPECT_DOUBLE_EQ(document.lines[1].length, 1.0);
    EXPECT_TRUE(document.selectedLines.empty());
    EXPECT_FALSE(document.vertices[0].selected);
    EXPECT_TRUE(document.modified);
    EXPECT_EQ(document.optimizationID, -1);
    EXPECT_EQ(document.vertices[2].referencePosition.y, 1.0);
}

TEST(ConstructionLinesTest, AddLineReusesAVertexWithinEpsilon)
{
    ConstructionLinesD document;
    ASSERT_EQ(document.addLine(0, 0, 1, 0), 1);
    // Used on both axes, the offset is about 0.57 epsilon as a distance, so the point is within
    // epsilon measured either way.
    const double near = 0.4 * ConstructionLinesD::vertexEpsilon;
    ASSERT_EQ(document.addLine(1 + near, near, 2, 0), 1);
    EXPECT_EQ(document.vertices.size(), 3u);
    EXPECT_EQ(document.lines[1].vertex1, 1);
    // The line starts at the stored vertex, not at the given point.
    EXPECT_EQ(document.lines[1].v1.x, 1.0);
    EXPECT_EQ(document.lines[1].v1.y, 0.0);
}

TEST(ConstructionLinesTest, AddLineRefusals)
{
    ConstructionLinesD document;
    // The explicit box is what puts x = 30 and x = -30 in the cases below outside the tree.
    ASSERT_EQ(document.initVertexTree(Point(0, 0), Point(10, 10)), 1);
    ASSERT_EQ(document.addLine(1, 1, 2, 2), 1);
    document.selectedLines = {0};
    struct Case
    {
        const char* what;
        double x1, y1, x2, y2;
        int status;
    };
    const Case cases[] = {
        {"a point to itself", 5, 5, 5, 5, 175},
        {"both ends on one vertex", 1, 1, 1 + 1e-7, 1, 175},
        {"second end outside the tree", 3, 3, 30, 3, 0},
        {"first end outside the tree", -30, 3, 3, 3, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(document.addLine(c.x1, c.y1, c.x2, c.y2), c.status) << c.what;
        // From (3, 3) to (30, 3) the first end is valid and new, so a count of 2 also shows that a
        // refused line leaves no vertex behind.
        EXPECT_EQ(document.vertices.size(), 2u) << c.what;
        EXPECT_EQ(document.lines.size(), 1u) << c.what;
        EXPECT_TRUE(document.selectedLines.empty()) << c.what;
    }
}

TEST(ConstructionLinesTest, VertexTreeCoversTheVerticesOfADocument)
{
    // Whatever a file holds, the rebuilt tree takes every vertex.
    ConstructionLinesD document;
    for (const Point p : {Point(-1e4, 3), Point(2e5, -7e3), Point(2e5, 1e5)})
    {
        ConstructionLinesD::Vertex v;
        v.position = p;
        // Pushed directly, not through addLine, so the tree has to learn of these vertices from
        // initVertexTree.
        document.vertices.push_back(v);
    }
    EXPECT_EQ(document.initVertexTree(), 1);
    std::vector<int> found;
    document.vertexTree.findElements(Point(-1e6, -1e6), Point(1e6, 1e6), found, document.vertices);
    EXPECT_EQ(found.size(), 3u);
    // A vertex that is not a number is refused, not stored.
    document.vertices[1].position.x = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(document.initVertexTree(), 175);
}

std::vector<Line> square(bool counterClockwise)
{
    std::vector<Point> corners = {Point(0, 0), Point(1, 0), Point(1, 1), Point(0, 1)};
    // Reversed, the corners run (0, 1), (1, 1), (1, 0), (0, 0), which is clockwise and turns the
    // normals inwards.
    if (!counterClockwise)
        std::reverse(corners.begin(), corners.end());
    std::vector<Line> lines(4);
    for (std::size_t i = 0; i < 4; ++i)
        lines[i].init(corners[i], corners[(i + 1) % 4]);
    return lines;
}

TEST(ConstructionLinesTest, ContainsOnTheUnitSquare)
{
    struct Case
    {
        bool counterClockwise;
        Point p;
        // True asks for the negative side of the normals, false for the positive one, so the same
        // flag means inside or outside depending on the direction of the chain.
        bool flag;
        bool expected;
    };
    // Counter-clockwise the normals point outwards: inside is the negative side.
    const Case cases[] = {
        {true, Point(0.5, 0.5), true, true},
        {true, Point(0.5, 0.5), false, false},
        {true, Point(2, 0.5), true, false},
        {true, Point(2, 0.5), false, true},
        {false, Point(0.5, 0.5), true, false},
        {false, Point(0.5, 0.5), false, true},
        {false, Point(2, 0.5), true, true},
        {false, Point(2, 0.5), false, false},
        // Nearest to a corner: convex corners need both sides.
        {true, Point(1.5, 1.5), true, false},
        {true, Point(0.9, 0.9), true, true},
    };
    // The last two points have no single nearest line: (1.5, 1.5) is nearest to the corner (1, 1),
    // and (0.9, 0.9) is 0.1 from both the top and the right line.
    for (const Case& c : cases)
    {
        const std::vector<Line> lines = square(c.counterClockwise);
        EXPECT_EQ(Line::contains(lines.begin(), lines.end(), c.p, 1e-6, c.flag), c.expected)
            << c.p.x << "," << c.p.y << " ccw " << c.counterClockwise << " flag " << c.flag;
    }
    const std::vector<Line> none;
    // With no lines there is no side to be on, so the answer is false even for a true flag.
    EXPECT_FALSE(Line::contains(none.begin(), none.end(), Point(0, 0), 1e-6, true));
}

} // namespace
