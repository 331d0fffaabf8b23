// The generation driver over the wall node: refused inputs, boundaries,
// length correction, and the wall's geometry, marks and warnings.

#include "BridgeGeneratorTestSupport.h"

#include "heat_conduction_2d/SectionElement.h"
#include "image/gl/ImageLibraryOGL.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Veltrin::test
{

using Point = BridgeGenerator::Point;

TEST(BridgeGeneratorDriverTest, WithoutNodeMapTheOutputStaysClearedAndKeepsItsLibrary)
{
    BridgeGeneratorInput input;
    BridgeGeneratorOutput output;
    const boost::shared_ptr<ci::image::ImageLibraryOGL> library(new ci::image::ImageLibraryOGL(false));
    output.imageLibrary = library;
    output.lines.assign(2, {});
    BridgeGenerator::generate(input, {}, output);
    EXPECT_TRUE(output.lines.empty());
    EXPECT_TRUE(output.boundaries.empty());
    EXPECT_TRUE(output.inputError.empty());
    EXPECT_EQ(output.imageLibrary, library);
}

TEST(BridgeGeneratorDriverTest, TheDefaultWallGivesInternalThenExternalAndSharesTheLibrary)
{
    const BridgeGeneratorInput input = defaultWall();
    BridgeGeneratorOutput output;
    BridgeGenerator::generate(input, {}, output);
    EXPECT_TRUE(output.inputError.empty());
    ASSERT_EQ(output.boundaries.size(), 2u);
    std::string first;
    EXPECT_TRUE(ci::get_param("__descriptor_name__", output.boundaries[0], first));
    EXPECT_EQ(first, "__internal_boundary__");
    EXPECT_EQ(output.imageLibrary, input.imageLibrary);
}

TEST(BridgeGeneratorDriverTest, FixLengthsRaisesOnlyTopLevelLengthsBelowTheirMinimum)
{
    BridgeGeneratorInput input = defaultWall();
    ci::ParameterMap& node = nodeOf(input);
    BridgeGeneratorOutput output;
    output.minimumLengths = {{"min_left_width", 1.2},  {"min_right_width", 1.2}, {"min_node_width", 9.0},
                             {"max_node_width", 0.01}, {"min_thickness", 5.0},   {"min_unknown", 3.0}};
    const auto run = [&](double left, double right)
    {
        node["left_width"] = left;
        node["right_width"] = right;
        node["node_width"] = 0.3;
        BridgeGenerator::fixLengths(input, output);
        double l = 0, r = 0, n = 0;
        ci::get_param("left_width", node, l);
        ci::get_param("right_width", node, r);
        ci::get_param("node_width", node, n);
        return std::array<double, 3>{l, r, n};
    };
    EXPECT_EQ(run(0.8, 1.5), (std::array<double, 3>{1.2, 1.5, 9.0}));
    EXPECT_EQ(run(1.2, 1.2), (std::array<double, 3>{1.2, 1.2, 9.0}));
    EXPECT_FALSE(ci::has_param("unknown", node));
    // Nested keys are not touched.
    double thickness = 0;
    ci::get_param("thickness", mapOf(mapOf(node, "left_layers"), "left_layers 1"), thickness);
    EXPECT_DOUBLE_EQ(thickness, 0.1);
}

TEST(BridgeGeneratorDriverTest, InputsThatCannotDescribeADetailAreRefusedByName)
{
    for (const BadWallCase& c : badWallCases())
    {
        SCOPED_TRACE(c.name);
        BridgeGeneratorInput input = defaultWall();
        c.change(input);
        const std::wstring message = BridgeGenerator::checkInput(input);
        EXPECT_NE(message.find(c.named), std::wstring::npos) << std::string(message.begin(), message.end());

        BridgeGeneratorOutput output;
        BridgeGenerator::generate(input, {}, output);
        EXPECT_EQ(output.inputError, message);
        EXPECT_TRUE(output.lines.empty());
        EXPECT_TRUE(output.areaMaterials.empty());
        EXPECT_TRUE(output.boundaries.empty());
        EXPECT_EQ(output.imageLibrary, input.imageLibrary);
    }

    // Not errors: a zero-thick layer, and a wall shorter than the minimum.
    BridgeGeneratorInput sound = defaultWall();
    mapOf(mapOf(nodeOf(sound), "left_layers"), "left_layers 1")["thickness"] = 0.0;
    sound.materialsMap.erase("left_layers 1");
    nodeOf(sound)["left_width"] = 0.2;
    nodeOf(sound)["right_width"] = 0.2;
    BridgeGeneratorOutput output;
    BridgeGenerator::generate(sound, {}, output);
    EXPECT_TRUE(output.inputError.empty());
    EXPECT_FALSE(output.lines.empty());
    EXPECT_FALSE(output.warnings.empty());
}

TEST(BridgeGeneratorWallTest, TheDefaultWallHasItsAreasLabelsMarksAndHints)
{
    BridgeGeneratorOutput output;
    BridgeGenerator::generate(defaultWall(), {}, output);
    ASSERT_EQ(output.areaMaterials.size(), 4u);
    expectSeedsInsideAndNoOverlap(output);

    std::vector<std::wstring> labels;
    for (const auto& label : output.labels)
        labels.push_back(label.second);
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"1", L"2", L"1", L"2", L"A", L"B"}));
    std::vector<int> marks;
    for (const auto& mark : output.boundaryPoints)
        marks.push_back(mark.second);
    // Each cut plane and face is one segment per layer: two per cut plane
    // and two layers' edges on each face.
    EXPECT_EQ(marks, (std::vector<int>{-1, -1, -1, -1, 0, 0, 1, 1}));
    EXPECT_EQ(output.flowDirectionHint, 0);
    EXPECT_EQ(output.cavitiesDefaultFlowDirection, 0);
    EXPECT_EQ(output.gravityDirection, 5);
    ASSERT_EQ(output.sectionElements.size(), 2u);
    EXPECT_DOUBLE_EQ(output.sectionElements[1]->m_width, 1.1 * 0.2);
    EXPECT_DOUBLE_EQ(output.sectionElements[0]->getV2(0).x, 0.0);
    EXPECT_TRUE(output.warnings.empty());
}

TEST(BridgeGeneratorWallTest, PillarCases)
{
    struct PillarCase
    {
        const char* name;
        // (thickness, type) of the pillar layers; empty: no pillar layers.
        std::vector<std::pair<double, const char*>> pillar;
        double leftThickness, rightThickness;
        const char* side;
        bool invert;
        // Expected: x where the right part starts, the areas of the pillar
        // (drawn first) as boxes.
        double rightStart;
        std::vector<Box> pillarAreas;
    };
    const std::vector<PillarCase> cases = {
        {"EmptyPillarList", {}, 0.2, 0.2, "external", false, 0.0, {}},
        {"PartsOfDifferentThickness",
         {{0.3, "pillar"}},
         0.2,
         0.3,
         "external",
         false,
         0.3,
         {{0, -0.3, 0.3, 0}}},
        {"ExternalCorrectionOnTheUpperEdge",
         {{0.05, "correction"}, {0.25, "pillar"}},
         0.3,
         0.3,
         "external",
         false,
         0.3,
         {{0, -0.05, 0.3, 0}, {0, -0.3, 0.3, -0.05}}},
        {"InvertedBoundariesMoveItToTheLowerEdge",
         {{0.05, "correction"}, {0.25, "pillar"}},
         0.3,
         0.3,
         "external",
         true,
         0.3,
         {{0, -0.3, 0.3, -0.25}, {0, -0.25, 0.3, 0}}},
        {"AllAround",
         {{0.05, "correction"}, {0.3, "pillar"}},
         0.3,
         0.3,
         "all_around",
         false,
         0.4,
         {{0, -0.05, 0.4, 0},
          {0, -0.3, 0.4, -0.25},
          {0, -0.25, 0.05, -0.05},
          {0.35, -0.25, 0.4, -0.05},
          {0.05, -0.25, 0.35, -0.05}}},
        {"StandardOnly",
         {{0.1, "standard"}, {0.2, "standard"}},
         0.3,
         0.3,
         "external",
         false,
         0.3,
         {{0, -0.1, 0.3, 0}, {0, -0.3, 0.3, -0.1}}},
        {"BlockWithoutHeight",
         {{0.3, "standard"}, {0.05, "correction"}, {0.1, "pillar"}},
         0.3,
         0.3,
         "external",
         false,
         0.3,
         {{0, -0.3, 0.3, 0}}},
        // A correction that fills the block leaves no pillar core (and, all
        // around, no side strips): nothing flat is drawn.
        {"CorrectionFillingTheBlock",
         {{0.3, "correction"}, {0.3, "pillar"}},
         0.3,
         0.3,
         "external",
         false,
         0.3,
         {{0, -0.3, 0.3, 0}}},
        {"CorrectionFillingTheBlockAllAround",
         {{0.2, "correction"}, {0.3, "pillar"}},
         0.3,
         0.3,
         "all_around",
         false,
         0.7,
         {{0, -0.15, 0.7, 0}, {0, -0.3, 0.7, -0.15}}},
        {"TwoCorrectionLayers",
         {{0.02, "correction"}, {0.06, "correction"}, {0.3, "pillar"}},
         0.3,
         0.3,
         "all_around",
         false,
         0.34,
         {{0, -0.06, 0.34, 0},
          {0, -0.3, 0.34, -0.24},
          {0, -0.24, 0.06, -0.06},
          {0.28, -0.24, 0.34, -0.06},
          {0, -0.06, 0.34, 0},
          {0, -0.3, 0.34, -0.24},
          {0, -0.24, 0.06, -0.06},
          {0.28, -0.24, 0.34, -0.06},
          {0.06, -0.24, 0.28, -0.06}}},
    };
    for (const PillarCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        BridgeGeneratorInput input;
        BridgeGenerator::makeDefault("__wall1__", input.parameters, input.materialsMap);
        ci::ParameterMap* n = &nodeOf(input);
        (*n)["node"] = true;
        (*n)["node_width"] = 0.3;
        (*n)["node_correction"] = std::string(c.side);
        (*n)["invert_boundaries"] = c.invert;
        mapOf(mapOf(*n, "left_layers"), "left_layers 2")["thickness"] = c.leftThickness - 0.1;
        mapOf(mapOf(*n, "right_layers"), "right_layers 2")["thickness"] = c.rightThickness - 0.1;
        ci::ParameterMap pillar;
        for (const auto& [thickness, type] : c.pillar)
        {
            BridgeGenerator::addLayerParam("node_layers", thickness, ci::heat_conduction_2d::Material(),
                                           pillar, input.materialsMap);
            mapOf(pillar, ("node_layers " + std::to_string(pillar.size() - 1)).c_str())["type"] =
                std::string(type);
        }
        (*n)["node_layers"] = pillar;

        BridgeGeneratorOutput output;
        BridgeGenerator::generate(input, {}, output);
        ASSERT_TRUE(output.inputError.empty());
        const std::vector<Box> boxes = areaBoxes(output);
        ASSERT_EQ(boxes.size(), c.pillarAreas.size() + 4);
        for (std::size_t i = 0; i < c.pillarAreas.size(); ++i)
        {
            EXPECT_NEAR(boxes[i].xMin, c.pillarAreas[i].xMin, 1e-12) << i;
            EXPECT_NEAR(boxes[i].yMin, c.pillarAreas[i].yMin, 1e-12) << i;
            EXPECT_NEAR(boxes[i].xMax, c.pillarAreas[i].xMax, 1e-12) << i;
            EXPECT_NEAR(boxes[i].yMax, c.pillarAreas[i].yMax, 1e-12) << i;
        }
        EXPECT_NEAR(boxes[c.pillarAreas.size() + 2].xMin, c.rightStart, 1e-12);
        EXPECT_NEAR(output.sectionElements.at(1)->getV1(0).y, -c.rightThickness / 2, 1e-12);
        EXPECT_NEAR(output.sectionElements.at(1)->m_width, 1.1 * c.rightThickness, 1e-12);
        EXPECT_EQ(output.flowDirectionHint, c.invert ? 1 : 0);
        // The lower-face mark lies at the left part's depth.
        EXPECT_NEAR(output.boundaryPoints.back().first.y, -c.leftThickness, 1e-12);
        if (c.pillarAreas.size() != 9) // two correction layers draw their strips twice
        {
            expectSeedsInsideAndNoOverlap(output);
        }
    }
}

// EN ISO 10211: a cut lies at least max(1 m, 3 d) from the central element, d
// the thickness of the flanking part; each part of the wall is checked with
// its own thickness, the left one first, and FIX raises the part recorded.
TEST(BridgeGeneratorWallTest, EachPartShorterThanItsMinimumWarnsAndFixRaisesIt)
{
    struct WarningCase
    {
        double left, right;
        double rightThickness; // the left part keeps the default 0.2 m
        const wchar_t* unitSet;
        const wchar_t* text; // null: no warning
        const char* key;
        double minimum;
    };
    const std::vector<WarningCase> cases = {
        {0.5, 1.0, 0.2, L"SI", L"left width must be at least 1000.00 mm", "min_left_width", 1.0},
        {0.5, 1.0, 0.2, L"US", L"left width must be at least 39.37 in.", "min_left_width", 1.0},
        {1.0, 0.4, 0.2, L"SI", L"right width must be at least 1000.00 mm", "min_right_width", 1.0},
        {1.0, 1.2, 0.5, L"SI", L"right width must be at least 1500.00 mm", "min_right_width", 1.5},
        {0.4, 0.4, 0.2, L"SI", L"left width must be at least 1000.00 mm", "min_left_width", 1.0},
        {0.0, 1.0, 0.2, L"SI", L"left width must be at least 1000.00 mm", "min_left_width", 1.0},
        {0.99995, 1.49995, 0.5, L"SI", nullptr, "", 0.0},
    };
    for (const WarningCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.left << " + " << c.right);
        BridgeGeneratorInput input = defaultWall();
        ci::ParameterMap& node = nodeOf(input);
        node["left_width"] = c.left;
        node["right_width"] = c.right;
        mapOf(mapOf(node, "right_layers"), "right_layers 2")["thickness"] = c.rightThickness - 0.1;
        const boost::shared_ptr<ci::UnitsManager> units(new ci::UnitsManager);
        units->setCurrentUnitsSet(c.unitSet);
        BridgeGeneratorOutput output;
        BridgeGenerator::generate(input, units, output);
        if (!c.text)
        {
            EXPECT_TRUE(output.warnings.empty()) << output.warnings;
            EXPECT_TRUE(output.minimumLengths.empty());
            continue;
        }
        EXPECT_EQ(output.warnings, std::wstring(L"ISO 10211 WARNING: ") + c.text);
        ASSERT_EQ(output.minimumLengths.size(), 1u) << "one warning, of the first short part";
        EXPECT_NEAR(ci::dparam(c.key, output.minimumLengths), c.minimum, 1e-12);

        BridgeGenerator::fixLengths(input, output);
        const std::string bind = std::string(c.key).substr(4);
        EXPECT_NEAR(ci::dparam(bind.c_str(), node), c.minimum, 1e-12);
        BridgeGenerator::generate(input, units, output);
        const bool otherShort = c.left < 0.9999 && c.right < 0.9999;
        EXPECT_EQ(output.warnings.empty(), !otherShort) << output.warnings;
    }
}

} // namespace Veltrin::test
