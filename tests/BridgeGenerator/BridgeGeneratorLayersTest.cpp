// The layer primitives: layer stacks with their splits, numbering and
// materials, the layer readers, boundary marks and section elements.

#include "BridgeGeneratorTestSupport.h"

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <set>

namespace Veltrin::test
{

// Helpers and cases of this file (named, so the case type can be a test parameter).
namespace layer_stack
{

using Point = BridgeGenerator::Point;
constexpr double absent = std::numeric_limits<double>::quiet_NaN();
constexpr double pi = 3.14159265358979323846;

struct LayerRow
{
    const char* key;
    double thickness; // `absent` stores no "thickness"
};

ci::ParameterMap layerList(const std::vector<LayerRow>& layers)
{
    ci::ParameterMap list;
    list["__descriptor_name__"] = std::string("__left_layers__");
    for (const LayerRow& row : layers)
    {
        ci::ParameterMap layer;
        if (!std::isnan(row.thickness))
            layer["thickness"] = row.thickness;
        list[row.key] = layer;
    }
    return list;
}

BridgeGenerator::MaterialsMap materialsFor(const std::vector<LayerRow>& layers,
                                           const std::set<std::string>& without)
{
    BridgeGenerator::MaterialsMap materials;
    for (const LayerRow& row : layers)
        if (!without.count(row.key))
            materials[row.key].m_strName = std::wstring(row.key, row.key + std::strlen(row.key));
    return materials;
}

// The bounding box of one recorded outline, after checking that its segments
// close up corner to corner.
Box outlineBox(const BridgeGeneratorOutput& output, const BridgeGeneratorOutput::AreaOutline& outline)
{
    EXPECT_EQ(outline.firstLine % 2, 0u);
    EXPECT_LE(outline.firstLine + 2 * outline.points, output.lines.size());
    Box box{1e300, 1e300, -1e300, -1e300};
    for (std::size_t k = 0; k < outline.points; ++k)
    {
        const Point& a = output.lines[outline.firstLine + 2 * k];
        const Point& b = output.lines[outline.firstLine + 2 * k + 1];
        const Point& next = output.lines[outline.firstLine + 2 * ((k + 1) % outline.points)];
        EXPECT_DOUBLE_EQ(b.x, next.x);
        EXPECT_DOUBLE_EQ(b.y, next.y);
        box = {std::min(box.xMin, a.x), std::min(box.yMin, a.y), std::max(box.xMax, a.x),
               std::max(box.yMax, a.y)};
    }
    return box;
}

struct StackCase
{
    const char* name;
    std::vector<LayerRow> layers;
    std::set<std::string> withoutMaterial;
    Point origin;
    double length;
    double angle;
    double deepSplit, deepStart, deepLength;
    double shallowSplit, shallowStart, shallowLength;
    // Expected: the total, the drawn pieces with a material (in drawing
    // order), the labels and the number of outline segments.
    double total;
    std::vector<Box> pieces;
    std::vector<std::wstring> labels;
    std::size_t segments;
};

// clang-format off
// name; layers; keys without material; origin, length, angle; deep split, start,
// length; shallow split, start, length; total; filled pieces; labels; segments.
const std::vector<StackCase> stackCases = {
    {"ZeroThickFirstLayerIsNumberedButNotDrawn", {{"l 1", 0.0}, {"l 2", 0.1}, {"l 3", 0.2}}, {},
     {0, 0}, 1.0, 0.0, 0, 0, 0, 0, 0, 0, 0.3, {{0, -0.1, 1, 0}, {0, -0.3, 1, -0.1}}, {L"2", L"3"}, 8},
    {"AbsentThicknessIsNotDrawn", {{"l 1", absent}, {"l 2", 0.1}, {"l 3", 0.2}}, {},
     {0, 0}, 1.0, 0.0, 0, 0, 0, 0, 0, 0, 0.3, {{0, -0.1, 1, 0}, {0, -0.3, 1, -0.1}}, {L"2", L"3"}, 8},
    {"NegativeThicknessIsNotDrawn", {{"l 1", -0.01}, {"l 2", 0.1}, {"l 3", 0.2}}, {},
     {0, 0}, 1.0, 0.0, 0, 0, 0, 0, 0, 0, 0.3, {{0, -0.1, 1, 0}, {0, -0.3, 1, -0.1}}, {L"2", L"3"}, 8},
    {"ShallowSplitCutsALayerIntoTwoPiecesWithOneLabel", {{"l 1", 0.1}, {"l 2", 0.2}}, {},
     {0, 0}, 1.0, 0.0, 0, 0, 0, 0.15, 0.5, 2.0,
     0.3, {{0.5, -0.1, 2.5, 0}, {0.5, -0.15, 2.5, -0.1}, {0, -0.3, 1, -0.15}}, {L"1", L"2"}, 12},
    {"ShallowPlainAndDeepPartsInOneStack", {{"l 1", 0.1}, {"l 2", 0.1}, {"l 3", 0.1}}, {},
     {0, 0}, 1.0, 0.0, 0.2, -0.5, 2.0, 0.1, 0.2, 0.8,
     0.3, {{0.2, -0.1, 1.0, 0}, {0, -0.2, 1, -0.1}, {-0.5, -0.3, 1.5, -0.2}}, {L"1", L"2", L"3"}, 12},
    {"LayerCutByTheShallowSplitIsNotCutAgain", {{"l 1", 0.3}}, {},
     {0, 0}, 1.0, 0.0, 0.2, 0.0, 3.0, 0.1, 0.0, 0.5, 0.3, {{0, -0.1, 0.5, 0}, {0, -0.3, 1, -0.1}}, {L"1"}, 8},
    {"ZeroLengthFirstPieceLeavesTheLayerWithoutLabel", {{"l 1", 0.2}}, {},
     {0, 0}, 1.0, 0.0, 0, 0, 0, 0.1, 0.0, 0.0, 0.2, {{0, -0.2, 1, -0.1}}, {}, 4},
    {"DeepSplitWithinTheMarginBeforeTheFarFaceDoesNotCut", {{"l 1", 1.0}}, {},
     {0, 0}, 1.0, 0.0, 0.9995, 5.0, 1.0, 0, 0, 0, 1.0, {{0, -1, 1, 0}}, {L"1"}, 4},
    {"DeepSplitWithinTheMarginBehindTheNearFaceSendsTheLayerDeep", {{"l 1", 1.0}}, {},
     {0, 0}, 1.0, 0.0, 0.0005, 5.0, 1.0, 0, 0, 0, 1.0, {{5, -1, 6, 0}}, {L"1"}, 4},
    {"ShallowSplitJustBehindTheNearFaceCutsAThinPiece", {{"l 1", 1.0}}, {},
     {0, 0}, 1.0, 0.0, 0, 0, 0, 0.0005, 5.0, 1.0, 1.0, {{5, -0.0005, 6, 0}, {0, -1, 1, -0.0005}}, {L"1"}, 8},
    {"ShallowSplitWithinTheMarginBeforeTheFarFaceKeepsTheLayerShallow", {{"l 1", 1.0}}, {},
     {0, 0}, 1.0, 0.0, 0, 0, 0, 0.9995, 5.0, 1.0, 1.0, {{5, -1, 6, 0}}, {L"1"}, 4},
    {"AtAnAngleTheSplitStartReplacesY", {{"l 1", 0.1}}, {},
     {1, 0}, 2.0, pi / 2, 0, 0, 0, 0.2, 0.5, 1.0, 0.1, {{1, 0.5, 1.1, 1.5}}, {L"1"}, 4},
    {"MissingMaterialGivesOutlineAndLabelOnly", {{"l 1", 0.1}, {"l 2", 0.1}}, {"l 1"},
     {0, 0}, 1.0, 0.0, 0, 0, 0, 0, 0, 0, 0.2, {{0, -0.2, 1, -0.1}}, {L"1", L"2"}, 8},
    {"EmptyListDrawsNothing", {}, {}, {0, 0}, 1.0, 0.0, 0, 0, 0, 0, 0, 0, 0.0, {}, {}, 0},
};
// clang-format on

void PrintTo(const StackCase& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace layer_stack

using namespace layer_stack;

class LayerStackTest : public ::testing::TestWithParam<StackCase>
{
};

TEST_P(LayerStackTest, DrawsNumbersAndFillsTheLayers)
{
    const StackCase& c = GetParam();
    BridgeGeneratorOutput output;
    const double total = BridgeGenerator::generateLayers(
        layerList(c.layers), c.origin, c.length, c.angle, materialsFor(c.layers, c.withoutMaterial), output,
        c.deepSplit, c.deepStart, c.deepLength, c.shallowSplit, c.shallowStart, c.shallowLength);

    EXPECT_NEAR(total, c.total, 1e-12);
    EXPECT_EQ(output.segmentCount(), c.segments);
    EXPECT_EQ(output.lines.size() % 2, 0u);
    std::vector<std::wstring> labels;
    for (const auto& label : output.labels)
        labels.push_back(label.second);
    EXPECT_EQ(labels, c.labels);

    ASSERT_EQ(output.areaMaterials.size(), c.pieces.size());
    ASSERT_EQ(output.areaOutlines.size(), c.pieces.size());
    for (std::size_t i = 0; i < c.pieces.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Box box = outlineBox(output, output.areaOutlines[i]);
        EXPECT_EQ(output.areaOutlines[i].points, 4u);
        EXPECT_NEAR(box.xMin, c.pieces[i].xMin, 1e-12);
        EXPECT_NEAR(box.yMin, c.pieces[i].yMin, 1e-12);
        EXPECT_NEAR(box.xMax, c.pieces[i].xMax, 1e-12);
        EXPECT_NEAR(box.yMax, c.pieces[i].yMax, 1e-12);
        const Point& seed = output.areaMaterials[i].first;
        EXPECT_GT(seed.x, box.xMin);
        EXPECT_LT(seed.x, box.xMax);
        EXPECT_GT(seed.y, box.yMin);
        EXPECT_LT(seed.y, box.yMax);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerStackTest, ::testing::ValuesIn(stackCases),
                         [](const ::testing::TestParamInfo<StackCase>& info) { return info.param.name; });

TEST(BridgeGeneratorLayersTest, LayerCommonPlacesLabelAndSeedAtTheGivenOrMeanPoint)
{
    const std::vector<Point> triangle = {{0, 0}, {3, 0}, {0, 3}};
    BridgeGenerator::MaterialsMap materials;
    materials["m"].m_strName = L"brick";
    BridgeGeneratorOutput output;
    output.lines.push_back({9, 9}); // an unpaired entry of an earlier writer
    output.lines.push_back({9, 8});

    BridgeGenerator::generateLayerCommon(4, triangle, materials, "m", output, nullptr);
    const Point given{0.5, 0.5};
    BridgeGenerator::generateLayerCommon(-1, triangle, materials, "m", output, &given);

    ASSERT_EQ(output.labels.size(), 1u);
    EXPECT_EQ(output.labels[0].second, L"5");
    EXPECT_DOUBLE_EQ(output.labels[0].first.x, 1.0);
    EXPECT_DOUBLE_EQ(output.labels[0].first.y, 1.0);
    ASSERT_EQ(output.areaMaterials.size(), 2u);
    EXPECT_EQ(output.areaMaterials[0].second.m_strName, L"brick");
    EXPECT_DOUBLE_EQ(output.areaMaterials[1].first.x, 0.5);
    ASSERT_EQ(output.areaOutlines.size(), 2u);
    EXPECT_EQ(output.areaOutlines[0].firstLine, 2u);
    EXPECT_EQ(output.areaOutlines[0].points, 3u);
    EXPECT_EQ(output.areaOutlines[1].firstLine, 8u);
    EXPECT_EQ(output.lines.size(), 14u);
}

// The corners of the outline that starts at lines[first].
void expectCorners(const BridgeGeneratorOutput& output, std::size_t first, const std::vector<Point>& expected)
{
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(output.lines.at(first + 2 * i).x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(output.lines.at(first + 2 * i).y, expected[i].y, 1e-12) << i;
    }
}

TEST(BridgeGeneratorLayersTest, SkewedLayersFollowTheirCutOrSlope)
{
    const std::vector<LayerRow> rows = {{"l 1", 0.1}, {"l 2", 0.0}, {"l 3", 0.2}};
    const auto materials = materialsFor(rows, {});

    // End cut at 45 degrees: the far end x = L - y.
    BridgeGeneratorOutput cut;
    EXPECT_NEAR(
        BridgeGenerator::generateSkewedLayers(layerList(rows), {0, 0}, 1.0, 0.0, pi / 4, materials, cut), 0.3,
        1e-12);
    ASSERT_EQ(cut.areaOutlines.size(), 2u);
    expectCorners(cut, 8, {{0, -0.1}, {0, -0.3}, {1.3, -0.3}, {1.1, -0.1}});
    EXPECT_EQ(cut.labels.back().second, L"3");

    // Inclined by 30 degrees: faces at y = x tan a - s / cos a, ends upright.
    BridgeGeneratorOutput inclined;
    const double a = pi / 6;
    EXPECT_NEAR(BridgeGenerator::generateSkewedLayers(layerList(rows), {1, 2}, 2.0, a, materials, inclined),
                0.3, 1e-12);
    const double c = std::cos(a);
    expectCorners(inclined, 8,
                  {{1, 2 - 0.1 / c},
                   {1, 2 - 0.3 / c},
                   {3, 2 + 2 * std::tan(a) - 0.3 / c},
                   {3, 2 + 2 * std::tan(a) - 0.1 / c}});
}

TEST(BridgeGeneratorLayersTest, OrderedLayersFollowTheirNumbersThenKeyOrder)
{
    struct OrderCase
    {
        std::vector<const char*> keys;
        std::vector<std::string> expected;
    };
    const std::vector<OrderCase> cases = {
        {{"x 1", "x 2", "x 3", "x 4", "x 5", "x 6", "x 7", "x 8", "x 9", "x 10"},
         {"x 1", "x 2", "x 3", "x 4", "x 5", "x 6", "x 7", "x 8", "x 9", "x 10"}},
        {{"x 10", "x 2", "x 1"}, {"x 1", "x 2", "x 10"}},
        {{"x 2", "y 1", "x 1"}, {"x 1", "y 1", "x 2"}},
    };
    for (const OrderCase& c : cases)
    {
        std::vector<LayerRow> rows;
        for (const char* key : c.keys)
            rows.push_back({key, 0.1});
        ci::ParameterMap list = layerList(rows);
        list["not a layer"] = 1.0;
        std::vector<ci::ParameterMap> ordered;
        std::vector<std::string> keys;
        BridgeGenerator::getOrderedLayers(list, ordered, keys);
        EXPECT_EQ(keys, c.expected);
        EXPECT_EQ(ordered.size(), c.expected.size());
    }
}

TEST(BridgeGeneratorLayersTest, ReadersTakeListsWidthsFlagsAndThicknesses)
{
    ci::ParameterMap node;
    node["left_layers"] =
        layerList({{"left_layers 1", 0.1}, {"left_layers 2", absent}, {"left_layers 3", 1e-20}});
    node["left_width"] = 2; // an int counts as a number
    node["right_width"] = std::string("wide");
    node["top_layers"] = 5.0; // not a list

    std::vector<double> widths{7.0};
    std::vector<ci::ParameterMap> layers;
    EXPECT_TRUE(
        BridgeGenerator::getWidthsAndLayers(node, {"left", "right", "top", "bottom"}, widths, layers));
    EXPECT_EQ(widths, (std::vector<double>{7.0, 2.0, 0.0, 0.0, 0.0}));
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0].size(), 4u);
    EXPECT_TRUE(layers[1].empty());
    EXPECT_TRUE(layers[2].empty());
    // Every layer counts, also one thinner than the drawing threshold.
    EXPECT_DOUBLE_EQ(BridgeGenerator::getLayersThickness(layers[0]), 0.1 + 1e-20);
    EXPECT_DOUBLE_EQ(BridgeGenerator::getLayersThickness(layers[1]), 0.0);

    EXPECT_FALSE(BridgeGenerator::getInvertBoundaries(node));
    node["invert_boundaries"] = 1;
    EXPECT_TRUE(BridgeGenerator::getInvertBoundaries(node));
    node["invert_boundaries"] = false;
    EXPECT_FALSE(BridgeGenerator::getInvertBoundaries(node));
}

TEST(BridgeGeneratorLayersTest, BoundaryPointsMarkEverySegmentOnTheLine)
{
    BridgeGeneratorOutput output;
    BridgeGenerator::generateLayers(layerList({{"l 1", 0.1}, {"l 2", 0.2}}), {0, 0}, 1.0, 0.0, {}, output, 0,
                                    0, 0, 0, 0, 0);
    output.lines.push_back({0, 5}); // a degenerate segment on x = 0 never matches
    output.lines.push_back({0, 5});
    output.lines.push_back({0, 7}); // unpaired

    BridgeGenerator::generateBoundaryPoints(true, 0.0, -1, output);
    BridgeGenerator::generateBoundaryPoints(false, 0.0, 0, output);
    BridgeGenerator::generateBoundaryPoints(false, -0.3 + 5e-5, 1, output);

    ASSERT_EQ(output.boundaryPoints.size(), 4u);
    EXPECT_EQ(output.boundaryPoints[0].second, -1);
    EXPECT_DOUBLE_EQ(output.boundaryPoints[0].first.y, -0.05);
    EXPECT_EQ(output.boundaryPoints[1].second, -1);
    EXPECT_DOUBLE_EQ(output.boundaryPoints[1].first.y, -0.2);
    EXPECT_EQ(output.boundaryPoints[2].second, 0);
    EXPECT_DOUBLE_EQ(output.boundaryPoints[2].first.x, 0.5);
    EXPECT_EQ(output.boundaryPoints[3].second, 1);
    EXPECT_DOUBLE_EQ(output.boundaryPoints[3].first.y, -0.3);
}

TEST(BridgeGeneratorLayersTest, SectionElementsOfOneAndTwoLengths)
{
    const auto single = BridgeGenerator::createSectionElement({0, 0}, {0, 1}, 0.33);
    EXPECT_DOUBLE_EQ(single->m_width, 0.33);
    EXPECT_DOUBLE_EQ(single->getV2(0).y, 1.0);
    bool singleDouble = false;
    ci::get_param("double_length", single->m_parameterMap, singleDouble);
    EXPECT_FALSE(singleDouble);
    EXPECT_EQ(single->m_parameterMap.size(), ci::heat_conduction_2d::SectionElement().m_parameterMap.size());

    const auto twin = BridgeGenerator::createSectionElement({0, 0}, {0, 1}, {1, 0}, {1, 1}, 0.2);
    bool doubleLength = false;
    double distance = 0.0;
    EXPECT_TRUE(ci::get_param("double_length", twin->m_parameterMap, doubleLength));
    EXPECT_TRUE(doubleLength);
    EXPECT_TRUE(ci::get_param("double_length_d", twin->m_parameterMap, distance));
    EXPECT_DOUBLE_EQ(distance, 0.05);
    EXPECT_DOUBLE_EQ(twin->m_width, 0.2);
}

} // namespace Veltrin::test
