// The L corner: the mitred walls in every orientation, the node zone with
// its bands, correction strips and pillar, the warnings, the psi sections,
// the inverted boundaries and a wall without layers.

#include "BridgeGeneratorTSupport.h"

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Veltrin::test
{

namespace
{

using Point = BridgeGenerator::Point;

BridgeGeneratorInput corner(bool onTop = false, bool onRight = false, double lh = 1.5, double lv = 1.5)
{
    BridgeGeneratorInput input = defaultInput("__l1__");
    ci::ParameterMap& node = nodeOf(input);
    node["horizontal_on_top"] = onTop;
    node["vertical_on_right"] = onRight;
    node["horizontal_width"] = lh;
    node["vertical_width"] = lv;
    setLayers(input, "horizontal_layers", {{0.1, "standard", false}, {0.2, "standard", false}});
    setLayers(input, "vertical_layers", {{0.3, "standard", false}});
    return input;
}

// The node zone's lists: horizontal 0.25 and 0.05, vertical 0.1 and 0.3, a
// correction of 0.05 and a pillar.
BridgeGeneratorInput withNode(bool onTop = false, bool onRight = false, bool inverted = false)
{
    BridgeGeneratorInput input = corner(onTop, onRight);
    ci::ParameterMap& node = nodeOf(input);
    node["node"] = true;
    node["invert_boundaries"] = inverted;
    setLayers(input, "horizontal_layers", {{0.25, "standard", false}, {0.05, "standard", false}});
    setLayers(input, "vertical_layers", {{0.1, "standard", false}, {0.3, "standard", false}});
    setLayers(input, "node_layers", {{0.05, "standard", false}, {0.0, "standard", false}});
    ci::ParameterMap& layers = mapOf(node, "node_layers");
    mapOf(layers, "node_layers 1")["type"] = std::string("correction");
    mapOf(layers, "node_layers 2")["type"] = std::string("pillar");
    mapOf(layers, "node_layers 2")["thickness"] = 0.1;
    return input;
}

// The geometry check of a corner whose node zone draws its correction and
// pillar as nested outlines from area `nested` on (the walls and bands before
// them tile): those are checked, with `node`, for a sound outline with the
// seed inside and outside every outline nested in it.
void expectSoundCorner(const BridgeGeneratorOutput& output, std::size_t nested, bool node = true)
{
    ASSERT_LE(nested, output.areaOutlines.size());
    BridgeGeneratorOutput outer = output;
    outer.areaOutlines.resize(nested);
    outer.areaMaterials.resize(nested);
    expectSeedsInsideAndNoOverlap(outer);
    for (std::size_t i = nested; node && i < output.areaOutlines.size(); ++i)
    {
        EXPECT_TRUE(convexOutline(areaOutline(output, i))) << "node area " << i;
        EXPECT_TRUE(insideConvex(areaOutline(output, i), output.areaMaterials[i].first)) << "node seed " << i;
        for (std::size_t j = i + 1; j < output.areaOutlines.size(); ++j)
            EXPECT_FALSE(insideConvex(areaOutline(output, j), output.areaMaterials[i].first, 0.0))
                << "node seed " << i << " inside area " << j;
    }
}

bool onLine(const Point& p, const Point& a, const Point& b)
{
    return std::fabs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) < 1e-9;
}

} // namespace

TEST(BridgeGeneratorLTest, TheMitredCornerInTheBasicOrientation)
{
    const BridgeGeneratorOutput output = generatedT(corner());
    expectSeedsInsideAndNoOverlap(output);
    EXPECT_TRUE(enclosedGaps(output, 0.005).empty());
    // Horizontal: 1.8 × 0.3 less the corner's half; vertical 0.3 × 1.8 less
    // the other half.
    EXPECT_NEAR(totalArea(output), 1.8 * 0.3 + 0.3 * 1.5, 1e-9);
    expectBoxes(output, {{0.2, -0.1, 1.8, 0.0}, {0.0, -0.3, 1.8, -0.1}, {0.0, -0.3, 0.3, 1.5}});
    EXPECT_EQ(output.flowDirectionHint, 2);
    EXPECT_EQ(output.cavitiesDefaultFlowDirection, 0);
    EXPECT_EQ(output.gravityDirection, 5);
    EXPECT_TRUE(output.warnings.empty());
}

// In each orientation the walls meet on the mitre through the outer and the
// inner corner, and every vertex off their faces lies on it.
TEST(BridgeGeneratorLTest, TheMitrePassesThroughBothCornersInEveryOrientation)
{
    const double Dh = 0.3, Dv = 0.3, Lh = 1.5, Lv = 1.5;
    struct Case
    {
        bool onTop, onRight;
        Point outer, inner;
        double firstHorizontalTop; // the y of the first horizontal layer's face
        double firstVerticalLeft;  // the x of the first vertical layer's face
    };
    const std::vector<Case> cases = {
        {false, false, {0.0, -Dh}, {Dv, 0.0}, 0.0, 0.0},
        {false, true, {Lh + Dv, -Dh}, {Lh, 0.0}, 0.0, Lh},
        {true, false, {0.0, Lv}, {Dv, Lv - Dh}, Lv, 0.0},
        {true, true, {Lh + Dv, Lv}, {Lh, Lv - Dh}, Lv, Lh},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.onTop) + std::to_string(c.onRight));
        const BridgeGeneratorOutput output = generatedT(corner(c.onTop, c.onRight));
        expectSeedsInsideAndNoOverlap(output);
        EXPECT_TRUE(enclosedGaps(output, 0.005).empty());
        EXPECT_NEAR(totalArea(output), 1.8 * 0.3 + 0.3 * 1.5, 1e-9);
        // Layers are not mirrored: the first horizontal layer at the upper
        // face, the first vertical one at the left face.
        const std::vector<Box> boxes = areaBoxes(output);
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_NEAR(boxes[0].yMax, c.firstHorizontalTop, 1e-12);
        EXPECT_NEAR(boxes[2].xMin, c.firstVerticalLeft, 1e-12);
        // Each piece's vertices lie on the wall's faces, its cut or the mitre.
        std::size_t onMitre = 0;
        for (std::size_t i = 0; i < output.areaOutlines.size(); ++i)
            for (const Point& p : areaOutline(output, i))
                onMitre += onLine(p, c.outer, c.inner) ? 1 : 0;
        EXPECT_EQ(onMitre, 2u * 2u + 2u); // two per horizontal layer, two for the vertical one
        // Letters and cuts stay where the orientation puts them.
        ASSERT_EQ(output.dimensionLabels.size(), 2u);
    }
}

TEST(BridgeGeneratorLTest, TheNodeZoneWithItsBandsCorrectionAndPillar)
{
    const BridgeGeneratorOutput output = generatedT(withNode());
    // Walls: two horizontal layers, two vertical; then the two bands, the
    // correction and the pillar.
    ASSERT_EQ(output.areaOutlines.size(), 8u);
    const auto outline = [&](std::size_t i) { return areaOutline(output, i); };
    const std::vector<Point> horizontalBand = outline(4);
    const std::vector<Point> expectedHorizontal = {{0.1, -0.25}, {0.0, -0.3}, {0.4, -0.3}, {0.4, -0.25}};
    const std::vector<Point> expectedVertical = {{0.0, 0.0}, {0.0, -0.3}, {0.1, -0.25}, {0.1, 0.0}};
    for (std::size_t k = 0; k < 4; ++k)
    {
        expectPoint(horizontalBand[k], expectedHorizontal[k], "horizontal band");
        expectPoint(outline(5)[k], expectedVertical[k], "vertical band");
    }
    const std::vector<Box> boxes = areaBoxes(output);
    EXPECT_NEAR(boxes[6].xMin, 0.1, 1e-12);
    EXPECT_NEAR(boxes[6].yMin, -0.25, 1e-12);
    EXPECT_NEAR(boxes[6].xMax, 0.4, 1e-12);
    EXPECT_NEAR(boxes[6].yMax, 0.0, 1e-12);
    expectPoint(output.areaMaterials[6].first, {0.125, -0.225}, "correction seed");
    EXPECT_NEAR(boxes[7].xMin, 0.15, 1e-12);
    EXPECT_NEAR(boxes[7].yMin, -0.2, 1e-12);
    expectPoint(output.areaMaterials[7].first, {0.275, -0.1}, "pillar seed");
    // The bands carry no number; the node's layers their list positions.
    const auto labelAt = [&](const Point& p)
    {
        for (const auto& [where, text] : output.labels)
            if (std::fabs(where.x - p.x) < 1e-12 && std::fabs(where.y - p.y) < 1e-12)
                return text;
        return std::wstring();
    };
    EXPECT_EQ(labelAt({0.125, -0.225}), L"1");
    EXPECT_EQ(labelAt({0.275, -0.1}), L"2");
    EXPECT_EQ(output.labels.size(), 4u + 2u + 2u);

    // Walls and bands tile without overlap; the nested node outlines leave
    // the correction's strip round B, whose seed lies in it.
    BridgeGeneratorOutput outer = output;
    outer.areaOutlines.resize(6);
    outer.areaMaterials.resize(6);
    expectSeedsInsideAndNoOverlap(outer);
    EXPECT_TRUE(insideConvex(outline(6), output.areaMaterials[6].first));
    EXPECT_FALSE(insideConvex(outline(7), output.areaMaterials[6].first, 0.0));
    EXPECT_NEAR(totalArea(outer) + std::fabs(signedArea(outline(6))) / 2.0, 0.4 * 1.8 + 0.3 * 1.5, 1e-9);
}

TEST(BridgeGeneratorLTest, TheNodeZoneStartsOnTheExternalSide)
{
    struct Case
    {
        const char* name;
        bool onRight, inverted;
        Point start; // where the correction strip's seed sits next to
    };
    // Convex external side: from B; concave: from the inner corner I. On the
    // right the vertical wall's outer layer is its last (0.3).
    const std::vector<Case> cases = {
        {"Convex", false, false, {0.1, -0.25}},
        {"Inverted", false, true, {0.4, 0.0}},
        {"OnRight", true, false, {1.5, 0.0}},
        {"OnRightInverted", true, true, {1.5 + 0.4 - 0.3, -0.25}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BridgeGeneratorOutput output = generatedT(withNode(false, c.onRight, c.inverted));
        ASSERT_EQ(output.areaMaterials.size(), 8u);
        expectSoundCorner(output, 6);
        const Point seed = output.areaMaterials[6].first;
        EXPECT_NEAR(std::fabs(seed.x - c.start.x), 0.025, 1e-12);
        EXPECT_NEAR(std::fabs(seed.y - c.start.y), 0.025, 1e-12);
        EXPECT_EQ(output.flowDirectionHint, c.inverted ? 3 : 2);
    }
}

TEST(BridgeGeneratorLTest, CorrectionsThickerThanTheZoneOrEmptyAndTwoPillars)
{
    struct Case
    {
        const char* name;
        double correction;
        bool secondPillar;
        Box pillar;
        Point correctionSeed;
    };
    const std::vector<Case> cases = {
        // Stops at the far corner: the pillar has no width along either axis.
        {"Thicker", 0.5, false, {0.4, 0.0, 0.4, 0.0}, {0.25, -0.125}},
        // Repeats the zone and seeds on its corner.
        {"Zero", 0.0, false, {0.1, -0.25, 0.4, 0.0}, {0.1, -0.25}},
        {"TwoPillars", 0.05, true, {0.15, -0.2, 0.4, 0.0}, {0.125, -0.225}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BridgeGeneratorInput input = withNode();
        ci::ParameterMap& layers = mapOf(nodeOf(input), "node_layers");
        mapOf(layers, "node_layers 1")["thickness"] = c.correction;
        if (c.secondPillar)
        {
            ci::ParameterMap pillar = mapOf(layers, "node_layers 2");
            layers["node_layers 3"] = pillar;
            input.materialsMap["node_layers 3"] = input.materialsMap["node_layers 2"];
        }
        const BridgeGeneratorOutput output = generatedT(input);
        ASSERT_EQ(output.areaMaterials.size(), 8u);
        // The walls and bands tile; the node's outlines are sound where the
        // correction leaves the pillar an inside and its own strip.
        expectSoundCorner(output, 6, c.correction > 0.0 && c.correction < 0.3);
        const Box pillar = areaBoxes(output)[7];
        EXPECT_NEAR(pillar.xMin, c.pillar.xMin, 1e-12);
        EXPECT_NEAR(pillar.yMin, c.pillar.yMin, 1e-12);
        EXPECT_NEAR(pillar.xMax, c.pillar.xMax, 1e-12);
        EXPECT_NEAR(pillar.yMax, c.pillar.yMax, 1e-12);
        expectPoint(output.areaMaterials[6].first, c.correctionSeed, "correction seed");
    }

    // A "standard" node layer keeps its number but is not drawn; without any
    // node layer the corner is mitred.
    BridgeGeneratorInput standard = withNode();
    mapOf(mapOf(nodeOf(standard), "node_layers"), "node_layers 1")["type"] = std::string("standard");
    const BridgeGeneratorOutput output = generatedT(standard);
    ASSERT_EQ(output.areaMaterials.size(), 7u);
    EXPECT_EQ(output.labels[4].second, L"2"); // after the walls' four
    BridgeGeneratorInput empty = withNode();
    setLayers(empty, "node_layers", {});
    BridgeGeneratorInput mitred = withNode();
    nodeOf(mitred)["node"] = false;
    EXPECT_EQ(areaBoxes(generatedT(empty)).size(), areaBoxes(generatedT(mitred)).size());
    EXPECT_EQ(generatedT(empty).lines, generatedT(mitred).lines);
}

TEST(BridgeGeneratorLTest, MinimumLengthsHorizontalFirst)
{
    struct Case
    {
        const char* name;
        double horizontal, lh, lv;
        const char* key;
        double minimum;
    };
    const std::vector<Case> cases = {
        {"Short", 0.2, 0.9, 1.5, "min_horizontal_width", 1.0},
        {"WithinTolerance", 0.2, 0.9999, 1.5, nullptr, 0.0},
        {"Thick", 0.5, 0.9, 1.5, "min_horizontal_width", 1.5},
        {"BothShort", 0.2, 0.5, 0.5, "min_horizontal_width", 1.0},
        {"Vertical", 0.2, 1.5, 0.5, "min_vertical_width", 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BridgeGeneratorInput input = corner(false, false, c.lh, c.lv);
        setLayers(input, "horizontal_layers", {{c.horizontal, "standard", false}});
        const BridgeGeneratorOutput output = generatedT(input);
        expectSeedsInsideAndNoOverlap(output);
        ASSERT_EQ(output.minimumLengths.size(), c.key ? 1u : 0u);
        if (!c.key)
        {
            EXPECT_TRUE(output.warnings.empty());
            continue;
        }
        EXPECT_DOUBLE_EQ(ci::dparam(c.key, output.minimumLengths), c.minimum);
        const std::wstring part = std::string(c.key) == "min_vertical_width" ? L"vertical" : L"horizontal";
        EXPECT_EQ(output.warnings.find(L"ISO 10211 WARNING: " + part + L" width must be at least"), 0u);
    }
}

TEST(BridgeGeneratorLTest, PsiSectionsLettersAndMarksSwapWhenInverted)
{
    // Dh = Dv = 0.3, Lh = Lv = 1.5.
    for (const bool inverted : {false, true})
    {
        SCOPED_TRACE(inverted);
        BridgeGeneratorInput input = corner();
        nodeOf(input)["invert_boundaries"] = inverted;
        setLayers(input, "horizontal_layers", {{0.3, "standard", false}});
        nodeOf(input)["psi_type"] = std::string("ext");
        const BridgeGeneratorOutput ext = generatedT(input);
        nodeOf(input)["psi_type"] = std::string("int");
        const BridgeGeneratorOutput in = generatedT(input);
        nodeOf(input)["psi_type"] = std::string("int_ext");
        const BridgeGeneratorOutput both = generatedT(input);
        expectSeedsInsideAndNoOverlap(both);

        // The external side is convex without inversion: the external
        // lines run through the corner square.
        const Point verticalLong[2] = {{0.15, -0.3}, {0.15, 1.5}};
        const Point verticalShort[2] = {{0.15, 0.0}, {0.15, 1.5}};
        const Point horizontalLong[2] = {{0.0, -0.15}, {1.8, -0.15}};
        const Point horizontalShort[2] = {{0.3, -0.15}, {1.8, -0.15}};
        const Point* extLines[2] = {inverted ? verticalShort : verticalLong,
                                    inverted ? horizontalShort : horizontalLong};
        const Point* inLines[2] = {inverted ? verticalLong : verticalShort,
                                   inverted ? horizontalLong : horizontalShort};
        ASSERT_EQ(ext.sectionElements.size(), 2u);
        ASSERT_EQ(in.sectionElements.size(), 2u);
        ASSERT_EQ(both.sectionElements.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k)
        {
            SCOPED_TRACE(k);
            expectPoint(ext.sectionElements[k]->getV1(0), extLines[k][0], "ext start");
            expectPoint(ext.sectionElements[k]->getV2(0), extLines[k][1], "ext end");
            expectPoint(in.sectionElements[k]->getV1(0), inLines[k][0], "int start");
            expectPoint(in.sectionElements[k]->getV2(0), inLines[k][1], "int end");
            // Double: length 0 the internal line.
            expectPoint(both.sectionElements[k]->getV1(0), inLines[k][0], "double start");
            EXPECT_NEAR(both.sectionElements[k]->m_width, 0.33, 1e-12);
        }

        const std::size_t n = in.labels.size();
        EXPECT_EQ(in.labels[n - 2].second, inverted ? L"B" : L"A");
        EXPECT_EQ(in.labels[n - 1].second, inverted ? L"A" : L"B");
        expectPoint(in.labels[n - 2].first, {1.5 + 1.4 * 0.3, 0.75}, "right letter");
        expectPoint(in.labels[n - 1].first, {-0.12, 1.125}, "left letter");
        // The cut ends adiabatic, the right face internal, the left external.
        for (const auto& [p, index] : in.boundaryPoints)
        {
            int expected = -2; // a mark off the four lines
            if (std::fabs(p.y - 1.5) < 1e-9 || std::fabs(p.x - 1.8) < 1e-9)
                expected = -1;
            else if (std::fabs(p.x - 0.3) < 1e-9)
                expected = inverted ? 1 : 0;
            else if (std::fabs(p.x) < 1e-9)
                expected = inverted ? 0 : 1;
            EXPECT_EQ(index, expected) << p.x << ", " << p.y;
        }
        ASSERT_EQ(in.dimensionLabels.size(), 2u);
        expectPoint(in.dimensionLabels[0].centre, {0.3 + 0.75, 0.06}, "horizontal dimension");
        expectPoint(in.dimensionLabels[1].centre, {-0.06, 0.75}, "vertical dimension");
    }
}

TEST(BridgeGeneratorLTest, AWallWithoutLayersSquaresTheOtherEnd)
{
    BridgeGeneratorInput input = corner();
    setLayers(input, "vertical_layers", {});
    const BridgeGeneratorOutput output = generatedT(input);
    const std::vector<Box> boxes = areaBoxes(output);
    ASSERT_EQ(boxes.size(), 2u);
    for (const Box& b : boxes)
    {
        EXPECT_NEAR(b.xMin, 0.0, 1e-12);
        EXPECT_NEAR(b.xMax, 1.5, 1e-12);
    }
    expectSeedsInsideAndNoOverlap(output);
    EXPECT_NEAR(totalArea(output), 1.5 * 0.3, 1e-12);
}

TEST(BridgeGeneratorLTest, ANegativeWidthIsRefused)
{
    BridgeGeneratorInput input = corner();
    nodeOf(input)["vertical_width"] = -1.0;
    BridgeGeneratorOutput output;
    BridgeGenerator::generate(input, {}, output);
    EXPECT_NE(output.inputError.find(L"Vertical width (vertical_width)"), std::wstring::npos);
    EXPECT_TRUE(output.lines.empty());
}

} // namespace Veltrin::test
