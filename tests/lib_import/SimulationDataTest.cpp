// The first-generation simulation document: its reset, the drawing lists
// derived from the mesh, the frame U value and the joining of segments into
// strips.

#include "FirstGenerationInst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{

using namespace ci::heat_conduction_2d::first_generation;
using Triangle = SimulationDataD::Triangle;
using Box = SimulationDataD::BoxDimensions;

// Fills in the node numbers and nothing else, without checking them, so a test can build a
// triangle that points past the node list.
Triangle triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    Triangle t;
    t.nodes = {a, b, c};
    return t;
}

// Adds up the entries at this node and below it by recursion. An entry held by two nodes counts
// twice, so a total equal to the number of triangles also rules out double storage.
std::size_t storedCount(const SimulationDataD::TriangleTree& node)
{
    std::size_t count = node.elements.size();
    for (const SimulationDataD::TriangleTree* child : node.children)
        count += storedCount(*child);
    return count;
}

// A box whose first two corners lie width apart and last two thickness apart.
Box box(double width, double thickness)
{
    Box b;
    // The width is read between corners 0 and 1 and the thickness between corners 2 and 3, so the
    // corners need not go round a rectangle: box(0.1, 0.024) has (0, 0) twice.
    b.corners = {Point(0, 0), Point(width, 0), Point(0, 0), Point(0, thickness)};
    return b;
}

TEST(SimulationDataTest, FlowArrowIsCentredAndAsLongAsTheRootOfTheArea)
{
    SimulationDataD data;
    // The triangle has area 2 * 2 / 2 = 2 and centroid (2/3, 2/3), so its arrow is sqrt(2) long.
    data.nodes = {Point(0, 0), Point(2, 0), Point(0, 2)};
    data.triangles = {triangle(0, 1, 2), triangle(0, 1, 2)};
    // The first flow has length 3, which must not show in the arrow: the flow gives the direction
    // only.
    data.triangleFlows = {Point(3, 0), Point(0, 0)};
    EXPECT_EQ(data.generateRenderingData(), 1);
    EXPECT_EQ(data.triangleIndices, (std::vector<unsigned>{0, 1, 2, 0, 1, 2}));
    // Two points per triangle, start then end: entries 0 and 1 belong to the first triangle, 2 and
    // 3 to the second. The test stops here on a wrong size because the lines below index the list.
    ASSERT_EQ(data.flowArrows.size(), 4u);
    const double s = std::sqrt(2.0);
    EXPECT_NEAR(data.flowArrows[0].x, 2.0 / 3 - s / 2, 1e-12);
    EXPECT_NEAR(data.flowArrows[0].y, 2.0 / 3, 1e-12);
    EXPECT_NEAR(data.flowArrows[1].x, 2.0 / 3 + s / 2, 1e-12);
    EXPECT_NEAR(data.flowArrows[1].y, 2.0 / 3, 1e-12);
    // No flow: a zero-length arrow at the centroid.
    for (int i : {2, 3})
    {
        EXPECT_NEAR(data.flowArrows[i].x, 2.0 / 3, 1e-12);
        EXPECT_NEAR(data.flowArrows[i].y, 2.0 / 3, 1e-12);
    }
}

TEST(SimulationDataTest, DrawingListsStayWithinTheListsTheyIndex)
{
    SimulationDataD data;
    data.nodes = {Point(0, 0), Point(1, 0), Point(0, 1)};
    // A node past the list, and a triangle without a flow vector.
    data.triangles = {triangle(0, 1, 2), triangle(0, 7, 2), triangle(2, 1, 0)};
    data.triangleFlows = {Point(1, 0), Point(1, 0)};
    // The status tells of the triangle that does not fit, yet the lists are still filled from the
    // ones that do.
    EXPECT_EQ(data.generateRenderingData(), 175);
    EXPECT_EQ(data.triangleIndices, (std::vector<unsigned>{0, 1, 2, 2, 1, 0}));
    // Only the first triangle yields an arrow. The second is left out because of node 7, and the
    // third is indexed but has no flow vector.
    EXPECT_EQ(data.flowArrows.size(), 2u);
    for (const unsigned index : data.triangleIndices)
        EXPECT_LT(index, data.nodes.size());

    // Every triangle that fits is indexed once.
    data.triangles = {triangle(0, 1, 2), triangle(1, 2, 0)};
    EXPECT_EQ(data.generateRenderingData(), 1);
    // The tree is rebuilt on each call. Had the second run added to the first, the total would be
    // above 2.
    EXPECT_EQ(storedCount(data.triangleTree), 2u);
}

TEST(SimulationDataTest, FrameTransmittance)
{
    // Worked out by hand: 0.024 / 0.035 = 0.6857, plus the two arguments given to getUf makes
    // 0.8557, and 0.1 / 0.8557 = 0.1169.
    const double panelShare = 0.1 / (0.024 / 0.035 + 0.13 + 0.04);
    struct Case
    {
        const char* what;
        double l2d;
        std::vector<Box> frames;
        std::vector<Box> panels;
        double expected;
    };
    // The expected value is l2d less the panel's share, divided by the width of the first frame
    // box: 1.5 / 0.1 = 15 alone, (1.5 - 0.1169) / 0.1 = 13.83 with a panel. With l2d 0.05 the
    // difference is negative and the result is held at 0. A missing or zero-width frame also gives
    // 0 instead of a division by zero.
    const Case cases[] = {
        {"frame only", 1.5, {box(0.1, 0)}, {}, 15.0},
        {"a panel's share removed", 1.5, {box(0.1, 0)}, {box(0.1, 0.024)}, (1.5 - panelShare) / 0.1},
        {"negative result", 0.05, {box(0.1, 0)}, {box(0.1, 0.024)}, 0.0},
        {"no frame box", 1.5, {}, {box(0.1, 0.024)}, 0.0},
        {"frame of width 0", 1.5, {box(0, 0)}, {}, 0.0},
        {"only the first frame counts", 1.5, {box(0.1, 0), box(0.5, 0)}, {}, 15.0},
    };
    for (const Case& c : cases)
    {
        SimulationDataD data;
        data.l2d = c.l2d;
        data.frameBoxes = c.frames;
        data.panelBoxes = c.panels;
        EXPECT_NEAR(data.getUf(0.13, 0.04), c.expected, 1e-12) << c.what;
    }
    EXPECT_NEAR(panelShare, 0.1169, 1e-4);

    SimulationDataD data;
    data.l2d = 1.5;
    data.summaryValues = {1, 2, 3, 4};
    data.frameBoxes = {box(0.1, 0), box(0.05, 0)};
    data.panelBoxes = {box(0.02, 0.024), box(0.03, 0.024)};
    // The summary adds the widths of all boxes, 0.02 + 0.03 for the panels and 0.1 + 0.05 for the
    // frames, while its uf still equals getUf, which divides by the first frame alone.
    const SummaryData<double> summary = data.summary(0.13, 0.04);
    EXPECT_EQ(summary.summaryValues[3], 4.0);
    EXPECT_EQ(summary.l2d, 1.5);
    EXPECT_NEAR(summary.panelWidth, 0.05, 1e-12);
    EXPECT_NEAR(summary.frameWidth, 0.15, 1e-12);
    EXPECT_EQ(summary.uf, data.getUf(0.13, 0.04));
}

TEST(SimulationDataTest, ClearKeepsWhatItIsAskedToKeep)
{
    SimulationDataD data;
    // Differs from the 2 that fill sets and from 0, so a return to the default mode can be told
    // from a mode left alone or zeroed.
    data.defaultMode = 4;
    const auto fill = [](SimulationDataD& d)
    {
        d.nodes = {Point(0, 0)};
        d.triangles = {triangle(0, 0, 0)};
        d.textLabels.resize(1);
        d.boundaryStatsById[3] = {};
        d.frameBoxes = {box(0.1, 0)};
        d.panelBoxes = {box(0.1, 0.02)};
        d.sampledLabels.resize(1);
        d.summaryValues = {1, 2, 3, 4};
        d.l2d = 0.7;
        d.mode = 2;
        d.secondaryFlag = true;
        d.resultsOutdated = true;
        d.modified = true;
    };
    fill(data);
    // The mesh, its labels and the per-id statistics go in this call, as do the outdated and
    // modified marks. The boxes, sampled labels, summary values, l2d and mode must survive it.
    data.clear(false, true);
    EXPECT_TRUE(data.nodes.empty() && data.triangles.empty() && data.textLabels.empty() &&
                data.boundaryStatsById.empty());
    EXPECT_EQ(data.frameBoxes.size(), 1u);
    EXPECT_EQ(data.panelBoxes.size(), 1u);
    EXPECT_EQ(data.sampledLabels.size(), 1u);
    EXPECT_EQ(data.summaryValues[2], 3.0);
    EXPECT_EQ(data.l2d, 0.7);
    EXPECT_EQ(data.mode, 2);
    EXPECT_FALSE(data.resultsOutdated);
    EXPECT_FALSE(data.modified);
    EXPECT_EQ(data.boundaryStats.m1, std::numeric_limits<double>::max());
    EXPECT_EQ(data.boundaryStats.m2, std::numeric_limits<double>::lowest());
    EXPECT_EQ(data.boundaryStats.m5.y, -1000000.0);

    // Filled again because the first clear emptied part of the data, and checks on lists that were
    // already empty would prove nothing.
    fill(data);
    data.clear(true, false);
    EXPECT_TRUE(data.frameBoxes.empty() && data.panelBoxes.empty() && data.sampledLabels.empty());
    EXPECT_EQ(data.l2d, 0.0);
    EXPECT_EQ(data.mode, 4);
    EXPECT_FALSE(data.secondaryFlag);
    EXPECT_EQ(data.extraPoint.y, -1000000.0);
}

TEST(SimulationDataTest, SegmentsJoinIntoStrips)
{
    struct Case
    {
        const char* what;
        std::vector<int> segments;
        std::size_t nodeCount;
        std::vector<std::vector<int>> strips;
    };
    // Segments are a flat list of node pairs. In the first case 0-1, 2-1 and 2-3 become one strip
    // although the middle pair is stored the other way round. A closed loop repeats its first node
    // at the end, a third segment at a node starts a strip of its own, and pairs with a node
    // outside the list, such as 1-9 or -1-0, are dropped.
    const Case cases[] = {
        {"a chain", {0, 1, 2, 1, 2, 3}, 4, {{0, 1, 2, 3}}},
        {"walked backwards", {1, 0, 1, 2}, 3, {{2, 1, 0}}},
        {"three at one node", {0, 1, 1, 2, 1, 3}, 4, {{0, 1, 2}, {1, 3}}},
        {"a closed triangle", {0, 1, 1, 2, 2, 0}, 3, {{0, 1, 2, 0}}},
        {"one segment", {3, 1}, 4, {{3, 1}}},
        {"too few entries", {0}, 4, {}},
        {"a node past the list", {0, 1, 1, 9, -1, 0}, 4, {{0, 1}}},
    };
    for (const Case& c : cases)
    {
        // The strip already present must stay in front: results are appended, not put in place of
        // the old ones.
        std::vector<std::vector<int>> strips = {{42}};
        // All points are equal here, so the joining can only go by node number, and the list
        // serves to bound the indices.
        ConstructionLinesD::generateLineStrips(c.segments, std::vector<Point>(c.nodeCount), strips);
        std::vector<std::vector<int>> expected = {{42}};
        expected.insert(expected.end(), c.strips.begin(), c.strips.end());
        EXPECT_EQ(strips, expected) << c.what;
    }
}

TEST(SimulationDataTest, RenderingDataOnTwoThreadsMatchesOneAfterTheOther)
{
    // Builds n by n cells of two triangles each; n = 40 gives 41 * 41 = 1681 nodes and 3200
    // triangles. The offset moves the second mesh far from the first, so data crossing between the
    // two would show in the arrows.
    const auto makeMesh = [](int n, double offset)
    {
        SimulationDataD data;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                data.nodes.push_back(Point(offset + i, offset + j * 0.5));
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
            {
                // Nodes are numbered row by row, n + 1 to a row: with n = 40, at(1, 1) is 42.
                const auto at = [n](int x, int y) { return static_cast<std::uint32_t>(y * (n + 1) + x); };
                data.triangles.push_back(triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1)));
                data.triangles.push_back(triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1)));
                data.triangleFlows.push_back(Point(i, j + 1));
                // This flow is zero in cell (0, 0), so the zero-length arrow is covered as well.
                data.triangleFlows.push_back(Point(-j, i));
            }
        return data;
    };
    SimulationDataD first = makeMesh(40, 0);
    SimulationDataD second = makeMesh(30, 1000);
    ASSERT_EQ(first.generateRenderingData(), 1);
    ASSERT_EQ(second.generateRenderingData(), 1);
    const std::vector<Point> firstArrows = first.flowArrows;
    const std::vector<Point> secondArrows = second.flowArrows;

    SimulationDataD firstAgain = makeMesh(40, 0);
    SimulationDataD secondAgain = makeMesh(30, 1000);
    int status1 = 0;
    int status2 = 0;
    for (int round = 0; round < 5; ++round)
    {
        // Each thread works on its own document and writes its own status. The statuses are read
        // only after both joins, which make the writes visible here.
        std::thread a([&] { status1 = firstAgain.generateRenderingData(); });
        std::thread b([&] { status2 = secondAgain.generateRenderingData(); });
        a.join();
        b.join();
        EXPECT_EQ(status1, 1);
        EXPECT_EQ(status2, 1);
    }
    EXPECT_EQ(firstAgain.triangleIndices, first.triangleIndices);
    EXPECT_EQ(secondAgain.triangleIndices, second.triangleIndices);
    ASSERT_EQ(firstAgain.flowArrows.size(), firstArrows.size());
    ASSERT_EQ(secondAgain.flowArrows.size(), secondArrows.size());
    // Compared exactly, without a tolerance: the same mesh must give the same numbers whatever the
    // other thread does.
    for (std::size_t i = 0; i < firstArrows.size(); ++i)
        EXPECT_TRUE(firstAgain.flowArrows[i].x == firstArrows[i].x &&
                    firstAgain.flowArrows[i].y == firstArrows[i].y);
    for (std::size_t i = 0; i < secondArrows.size(); ++i)
        EXPECT_TRUE(secondAgain.flowArrows[i].x == secondArrows[i].x &&
                    secondAgain.flowArrows[i].y == secondArrows[i].y);
}

} // namespace
