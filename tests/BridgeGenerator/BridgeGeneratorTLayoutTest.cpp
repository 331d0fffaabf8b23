// The T node's layout: the worked examples piece by piece, the finishing and
// structural depths of a list, the layout's edge cases, and a sweep over its
// options checked as a tiling.

#include "BridgeGeneratorTSupport.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>
#include <string>

namespace Veltrin::test
{

namespace
{

constexpr double plaster = 0.015;

void wallsOfThreeLayers(BridgeGeneratorInput& input)
{
    for (const char* bind : {"top_layers", "bottom_layers"})
        setLayers(input, bind,
                  {{plaster, "plaster", false}, {0.27, "standard", false}, {plaster, "plaster", false}});
}

// Sound pieces that leave no hole between them and fill `area`.
void expectTiling(const BridgeGeneratorOutput& output, double area)
{
    expectSeedsInsideAndNoOverlap(output);
    EXPECT_TRUE(enclosedGaps(output, 0.0025).empty());
    EXPECT_NEAR(totalArea(output), area, 1e-9);
}

struct WorkedExample
{
    const char* name;
    std::function<BridgeGeneratorInput()> input;
    double area;
    std::vector<Box> pieces; // in drawing order: node, horizontal, top, bottom, completion
};

} // namespace

TEST(BridgeGeneratorTLayoutTest, WorkedExamplesPieceByPiece)
{
    const auto withoutNode = [](const char* composition)
    {
        BridgeGeneratorInput input = tNode(composition, false, false);
        wallsOfThreeLayers(input);
        setLayers(input, "horizontal_layers",
                  {{0.05, "insole", false}, {0.235, "standard", false}, {plaster, "plaster", false}});
        return input;
    };
    const std::vector<WorkedExample> examples = {
        // x0 = Dt - Pt2 = 0.285: the top wall runs down to the ceiling finish.
        {"Top",
         [&] { return withoutNode("top"); },
         0.45 + 0.54 + 0.45,
         {{0.285, -0.05, 1.8, 0.0},
          {0.285, -0.285, 1.8, -0.05},
          {0.3, -0.3, 1.8, -0.285},
          {0.0, -0.285, 0.015, 1.5},
          {0.015, -0.285, 0.285, 1.5},
          {0.285, 0.0, 0.3, 1.5},
          {0.0, -1.8, 0.015, -0.285},
          {0.015, -1.8, 0.285, -0.285},
          {0.285, -1.8, 0.3, -0.285}}},
        // x0 = xi - Pb2 = 0.285: the bottom wall runs up to y = 0, its inner
        // plaster to the ceiling finish.
        {"Bottom",
         [&] { return withoutNode("bottom"); },
         0.45 + 0.54 + 0.45,
         {{0.285, -0.05, 1.8, 0.0},
          {0.285, -0.285, 1.8, -0.05},
          {0.3, -0.3, 1.8, -0.285},
          {0.0, 0.0, 0.015, 1.5},
          {0.015, 0.0, 0.285, 1.5},
          {0.285, 0.0, 0.3, 1.5},
          {0.0, -1.8, 0.015, 0.0},
          {0.015, -1.8, 0.285, 0.0},
          {0.285, -1.8, 0.3, -0.285}}},
        // S = 0.05, Ln = -0.2, yN = -0.25, Tn* = 0.3, Hu = 0.015, x0 = 0.3,
        // yE = -1.765; the completion fills above the node.
        {"NodeBottomAligned",
         []
         {
             BridgeGeneratorInput input = tNode("bottom", true, true);
             wallsOfThreeLayers(input);
             setLayers(input, "horizontal_layers",
                       {{0.05, "insole", false}, {0.20, "standard", true}, {plaster, "plaster", false}});
             setLayers(input, "node_layers", {{plaster, "plaster", false}, {0.285, "standard", false}});
             return input;
         },
         0.45 + 1.8 * 0.265 + 0.45,
         {{0.0, -0.25, 0.015, -0.05},
          {0.015, -0.25, 0.3, -0.05},
          {0.3, -0.05, 1.8, 0.0},
          {0.3, -0.25, 1.8, -0.05},
          {0.3, -0.265, 1.8, -0.25},
          {0.0, 0.0, 0.015, 1.5},
          {0.015, 0.0, 0.285, 1.5},
          {0.285, 0.0, 0.3, 1.5},
          {0.0, -1.765, 0.015, -0.25},
          {0.015, -1.765, 0.285, -0.25},
          {0.285, -1.765, 0.3, -0.25},
          {0.0, -0.05, 0.015, 0.0},
          {0.015, -0.05, 0.285, 0.0},
          {0.285, -0.05, 0.3, 0.0}}},
    };
    for (const WorkedExample& example : examples)
    {
        SCOPED_TRACE(example.name);
        const BridgeGeneratorOutput output = generatedT(example.input());
        expectBoxes(output, example.pieces);
        expectTiling(output, example.area);
        // The horizontal element ends at X = 1.8, the bottom wall at yE.
        ASSERT_EQ(output.dimensionLabels.size(), 3u);
        EXPECT_NEAR(output.dimensionLabels[0].centre.x, 0.3 + 0.75, 1e-12);
    }
}

TEST(BridgeGeneratorTLayoutTest, FinishingAndStructuralDepthsOfAList)
{
    struct Case
    {
        const char* name;
        std::vector<TLayerRow> layers;
        double leading, trailing, first, last, behind;
    };
    const std::vector<Case> cases = {
        {"FinishingAtBothEnds",
         {{0.01, "plaster", false},
          {0.02, "insole", false},
          {0.2, "standard", true},
          {0.015, "plaster", false}},
         0.03,
         0.015,
         0.03,
         0.23,
         0.015},
        {"OnlyFinishing", {{0.01, "plaster", false}, {0.05, "insole", false}}, 0.06, 0.06, 0.0, 0.06, 0.0},
        {"NoStructuralLayer", {{0.1, "standard", false}, {0.2, "pillar", false}}, 0.0, 0.0, 0.0, 0.3, 0.0},
        {"ZeroStructuralAtDepthZero",
         {{0.0, "standard", true}, {0.2, "standard", false}},
         0.0,
         0.0,
         0.0,
         0.2,
         0.0},
        {"TwoStructuralBands",
         {{0.05, "standard", false},
          {0.1, "standard", true},
          {0.05, "standard", false},
          {0.1, "pillar", true},
          {0.02, "plaster", false}},
         0.0,
         0.02,
         0.05,
         0.3,
         0.02},
        {"Empty", {}, 0.0, 0.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<ci::ParameterMap> layers;
        for (const TLayerRow& row : c.layers)
            layers.push_back({{"thickness", row.thickness},
                              {"family", std::string(row.family)},
                              {"structural", row.structural}});
        double leading = -1.0, trailing = -1.0, first = -1.0, last = -1.0, behind = -1.0;
        BridgeGenerator::getLayersPlasterInfo(layers, leading, trailing);
        BridgeGenerator::getLayersStructuralInfo(layers, first, last, &behind);
        EXPECT_NEAR(leading, c.leading, 1e-15);
        EXPECT_NEAR(trailing, c.trailing, 1e-15);
        EXPECT_NEAR(first, c.first, 1e-15);
        EXPECT_NEAR(last, c.last, 1e-15);
        EXPECT_NEAR(behind, c.behind, 1e-15);
        BridgeGenerator::getLayersStructuralInfo(layers, first, last, nullptr); // no behind asked
    }
}

namespace
{

// The third worked example's lists: node, structural band 0.05 to 0.25.
BridgeGeneratorInput nodeExample(const char* composition, bool aligned)
{
    BridgeGeneratorInput input = tNode(composition, aligned, true);
    wallsOfThreeLayers(input);
    setLayers(input, "horizontal_layers",
              {{0.05, "insole", false}, {0.20, "standard", true}, {plaster, "plaster", false}});
    setLayers(input, "node_layers", {{plaster, "plaster", false}, {0.285, "standard", false}});
    return input;
}

std::string boxesText(const BridgeGeneratorOutput& output)
{
    std::ostringstream text;
    for (const Box& b : areaBoxes(output))
        text << b.xMin << ' ' << b.yMin << ' ' << b.xMax << ' ' << b.yMax << '\n';
    return text.str();
}

} // namespace

TEST(BridgeGeneratorTLayoutTest, ANodeWithoutThicknessIsOffEverywhere)
{
    BridgeGeneratorInput switchedOff = nodeExample("bottom", true);
    nodeOf(switchedOff)["node"] = false;
    const std::string off = boxesText(generatedT(switchedOff));
    BridgeGeneratorInput noLayers = nodeExample("bottom", true);
    setLayers(noLayers, "node_layers", {});
    BridgeGeneratorInput thin = nodeExample("bottom", true);
    setLayers(thin, "node_layers", {{1e-17, "standard", false}, {1e-17, "standard", false}});
    EXPECT_EQ(boxesText(generatedT(noLayers)), off);
    EXPECT_EQ(boxesText(generatedT(thin)), off);
}

TEST(BridgeGeneratorTLayoutTest, NodeOverABandWithoutThicknessIsNotDrawnButWidensTheDetail)
{
    BridgeGeneratorInput input = nodeExample("bottom", true);
    setLayers(input, "node_layers", {{plaster, "plaster", false}, {0.385, "standard", false}}); // Dn = 0.4
    setLayers(input, "horizontal_layers",
              {{0.05, "insole", false}, {0.0, "standard", true}, {0.2, "standard", false}});
    const BridgeGeneratorOutput output = generatedT(input);
    expectSeedsInsideAndNoOverlap(output);
    const std::vector<Box> boxes = areaBoxes(output);
    // No node piece: the horizontal element comes first and starts at x0 = Dn,
    // and ends at X = Lh + Dn.
    ASSERT_FALSE(boxes.empty());
    EXPECT_NEAR(boxes[0].xMin, 0.4, 1e-12);
    EXPECT_NEAR(boxes[0].xMax, 1.9, 1e-12);
    EXPECT_NEAR(boxes[0].yMax, 0.0, 1e-12);
    // The letters stand by Dw = Dn.
    EXPECT_NEAR(output.labels[output.labels.size() - 3].first.x, -0.16, 1e-12);
}

TEST(BridgeGeneratorTLayoutTest, NodeHeightFollowsTheBandAndTheLowering)
{
    struct Case
    {
        const char* name;
        std::vector<TLayerRow> horizontal;
        double lowering;
        double nodeBottom, nodeTop;
    };
    const std::vector<Case> cases = {
        {"Band",
         {{0.05, "insole", false}, {0.20, "standard", true}, {plaster, "plaster", false}},
         0.0,
         -0.25,
         -0.05},
        {"Lowered",
         {{0.05, "insole", false}, {0.20, "standard", true}, {plaster, "plaster", false}},
         0.01,
         -0.26,
         -0.05},
        // No structural layer: the band is the whole element.
        {"NoStructural",
         {{0.05, "insole", false}, {0.20, "standard", false}, {plaster, "plaster", false}},
         0.01,
         -0.275,
         0.0},
        // A lowering of -(Sh2 - Sh1) turns the strip upwards, Dh long.
        {"RaisedByTheBand",
         {{0.05, "insole", false}, {0.20, "standard", true}, {plaster, "plaster", false}},
         -((0.05 + 0.20) - 0.05),
         -0.05,
         0.215},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BridgeGeneratorInput input = nodeExample("bottom", true);
        setLayers(input, "horizontal_layers", {c.horizontal[0], c.horizontal[1], c.horizontal[2]});
        nodeOf(input)["node_lowering"] = c.lowering;
        ASSERT_TRUE(BridgeGenerator::checkInput(input).empty());
        const BridgeGeneratorOutput output = generatedT(input);
        const std::vector<Box> boxes = areaBoxes(output);
        ASSERT_GE(boxes.size(), 2u);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_NEAR(boxes[i].yMin, c.nodeBottom, 1e-12);
            EXPECT_NEAR(boxes[i].yMax, c.nodeTop, 1e-12);
        }
        EXPECT_NEAR(boxes[1].xMax, 0.3, 1e-12);
        // Lowered into or through the element's underside the node still
        // tiles with its neighbours; raised by the band it is drawn upwards
        // into the top wall, as the layout gives it.
        if (c.lowering >= 0.0)
        {
            expectSeedsInsideAndNoOverlap(output);
            EXPECT_TRUE(enclosedGaps(output, 0.0025).empty());
        }
    }
}

TEST(BridgeGeneratorTLayoutTest, ThickerBottomWallUnalignedStandsOutside)
{
    // Db = 0.4 > Dt = 0.3, filled by the horizontal element: xb = -0.1 and
    // x0 = Dt - Db = -0.1.
    BridgeGeneratorInput input = tNode("horizontal", false, false);
    setLayers(input, "top_layers", {{0.3, "standard", false}});
    setLayers(input, "bottom_layers", {{0.4, "standard", false}});
    setLayers(input, "horizontal_layers", {{0.2, "standard", true}});
    const BridgeGeneratorOutput output = generatedT(input);
    const std::vector<Box> boxes = areaBoxes(output);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NEAR(boxes[0].xMin, -0.1, 1e-12); // horizontal element from x0
    EXPECT_NEAR(boxes[0].xMax, 1.9, 1e-12);  // to X = Lh + Db
    EXPECT_NEAR(boxes[2].xMin, -0.1, 1e-12); // bottom wall's outer face at xb
    EXPECT_NEAR(boxes[2].xMax, 0.3, 1e-12);
    ASSERT_EQ(output.dimensionLabels.size(), 3u);
    EXPECT_NEAR(output.dimensionLabels[2].centre.x, -0.1 - 0.08, 1e-12);
    expectTiling(output, 0.45 + 2.0 * 0.2 + 0.6);
}

TEST(BridgeGeneratorTLayoutTest, AnEmptyTopListDrawsNoTopWall)
{
    BridgeGeneratorInput input = tNode("bottom", true, false);
    setLayers(input, "top_layers", {});
    setLayers(input, "bottom_layers", {{0.3, "standard", false}});
    setLayers(input, "horizontal_layers", {{0.2, "standard", true}});
    const BridgeGeneratorOutput output = generatedT(input);
    for (const Box& b : areaBoxes(output))
        EXPECT_LE(b.yMax, 1e-12);
    expectTiling(output, 1.5 * 0.2 + 0.3 * 1.7);
}

TEST(BridgeGeneratorTLayoutTest, AnAlignedWallOfAnotherCompositionWithoutBalconyIsNotDrawn)
{
    BridgeGeneratorInput input = tNode("unknown", true, false);
    wallsOfThreeLayers(input);
    const BridgeGeneratorOutput output = generatedT(input);
    for (const Box& b : areaBoxes(output))
        EXPECT_GE(b.yMin, -0.2 - 1e-12);
}

namespace
{

// The ground every part stands on, from the sweep's dimensions: the top
// wall, the horizontal element from the outer face that lies further in, the
// bottom wall, the node and the balcony. No point of it may be left bare.
std::vector<Box> nominalGround(const SweepCase& c)
{
    const double top = c.thickerTop ? 0.36 : 0.26;
    const double bottom = c.thickerTop ? 0.26 : 0.36;
    const double xb = c.aligned ? 0.0 : top - bottom;
    const double dw = std::max({top, bottom, c.node ? c.nodeThickness : 0.0});
    // An aligned bottom wall of another composition is drawn only under a
    // balcony; its ground up to the node, or to the ceiling finish, stays
    // bare.
    if (c.aligned && !c.balcony && std::string(c.composition) == "other")
    {
        std::vector<Box> ground = {
            {0.0, 0.0, top, 1.5}, {0.0, c.node ? std::max(-0.32, -0.25 - c.lowering) : -0.32, 1.5 + dw, 0.0}};
        if (c.node)
            ground.push_back({0.0, -0.25 - c.lowering, c.nodeThickness, -0.05});
        return ground;
    }
    std::vector<Box> ground = {
        {0.0, 0.0, top, 1.5}, {std::max(0.0, xb), -0.34, 1.5 + dw, 0.0}, {xb, -1.84, xb + bottom, -0.34}};
    if (c.node)
        ground.push_back({0.0, -0.25 - c.lowering, c.nodeThickness, -0.05});
    if (c.balcony)
    {
        const double upper = c.node ? -0.01 : 0.0; // band tops level
        ground.push_back({-1.0, upper - 0.2, 0.0, upper});
    }
    return ground;
}

std::vector<BridgeGenerator::Point> bareGround(const BridgeGeneratorOutput& output, const SweepCase& c)
{
    std::vector<BridgeGenerator::Point> bare;
    const double step = 0.005;
    std::vector<std::vector<BridgeGenerator::Point>> outlines;
    for (std::size_t i = 0; i < output.areaOutlines.size(); ++i)
        outlines.push_back(areaOutline(output, i));
    const std::vector<Box> boxes = areaBoxes(output);
    for (const Box& box : nominalGround(c))
        for (double x = box.xMin + 0.41 * step; x < box.xMax; x += step)
            for (double y = box.yMin + 0.37 * step; y < box.yMax; y += step)
            {
                bool covered = false;
                for (std::size_t i = 0; i < outlines.size() && !covered; ++i)
                    covered = x > boxes[i].xMin && x < boxes[i].xMax && y > boxes[i].yMin &&
                              y < boxes[i].yMax && insideConvex(outlines[i], {x, y}, 0.0);
                if (!covered)
                    bare.push_back({x, y});
            }
    return bare;
}

} // namespace

// Every combination of composition, alignment, node (as thick as the thicker
// wall, or thinner than the structure of both), lowering (for a node also
// into and below the ceiling finish), balcony and which wall is thicker: every piece sound with its seed
// inside, no two pieces overlapping, no hole between them and none of the detail's ground left bare.
TEST(BridgeGeneratorTLayoutTest, SweepOfTheOptions)
{
    for (const SweepCase& c : sweepCases())
    {
        SCOPED_TRACE(c.name());
        const BridgeGeneratorOutput output = generatedT(c.input());
        std::vector<std::vector<BridgeGenerator::Point>> outlines;
        for (std::size_t i = 0; i < output.areaOutlines.size(); ++i)
        {
            outlines.push_back(areaOutline(output, i));
            EXPECT_TRUE(convexOutline(outlines.back())) << "area " << i;
            EXPECT_TRUE(insideConvex(outlines.back(), output.areaMaterials[i].first)) << "seed " << i;
        }
        int overlaps = 0;
        for (std::size_t i = 0; i < outlines.size(); ++i)
            for (std::size_t j = i + 1; j < outlines.size(); ++j)
                overlaps += convexOverlap(outlines[i], outlines[j]) ? 1 : 0;
        EXPECT_EQ(overlaps, 0);
        EXPECT_TRUE(enclosedGaps(output, 0.005).empty());
        const std::vector<BridgeGenerator::Point> bare = bareGround(output, c);
        EXPECT_TRUE(bare.empty()) << bare.size() << " bare samples, first at (" << bare.front().x << ", "
                                  << bare.front().y << ")";
    }
}

} // namespace Veltrin::test
