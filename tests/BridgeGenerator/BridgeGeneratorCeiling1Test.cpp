// The slab on an outer wall: the level and the pitched detail, the
// minimum-length warnings of slab and wall, the section elements, a sweep of
// pitches through the geometry check, and the pitches the input check refuses.

#include "BridgeGeneratorTSupport.h"

#include "heat_conduction_2d/SectionElement.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Veltrin::test
{

namespace
{

using Point = BridgeGenerator::Point;
constexpr double kPitchPi = 3.14159265358979323846;

BridgeGeneratorInput slabOnWall(double angle, double h1, double h2, double wV, double tH, double tV)
{
    BridgeGeneratorInput input = defaultInput("__ceiling1__");
    ci::ParameterMap& node = nodeOf(input);
    node["angle"] = angle;
    node["horizontal_width_1"] = h1;
    node["horizontal_width_2"] = h2;
    node["vertical_width"] = wV;
    setLayers(input, "horizontal_layers",
              {{tH / 3.0, "standard", false}, {2.0 * tH / 3.0, "standard", true}});
    setLayers(input, "vertical_layers", {{tV / 3.0, "standard", false}, {2.0 * tV / 3.0, "standard", true}});
    return input;
}

} // namespace

TEST(BridgeGeneratorCeiling1Test, ALevelSlabOnTheWall)
{
    const BridgeGeneratorOutput output = generatedT(slabOnWall(0.0, 0.5, 1.0, 1.0, 0.3, 0.3));
    expectSeedsInsideAndNoOverlap(output);
    EXPECT_TRUE(enclosedGaps(output, 0.005).empty());
    EXPECT_NEAR(totalArea(output), 1.5 * 0.3 + 0.3 * 1.0, 1e-9);
    expectBoxes(
        output,
        {{-0.5, -0.1, 1.0, 0.0}, {-0.5, -0.3, 1.0, -0.1}, {0.0, -1.3, 0.1, -0.3}, {0.1, -1.3, 0.3, -0.3}});
    const std::size_t n = output.labels.size();
    EXPECT_EQ(output.labels[n - 2].second, L"A");
    expectPoint(output.labels[n - 2].first, {0.54, -0.325}, "A");
    EXPECT_EQ(output.labels[n - 1].second, L"B");
    expectPoint(output.labels[n - 1].first, {-0.24, -0.325}, "B");
    ASSERT_EQ(output.dimensionLabels.size(), 3u);
    expectPoint(output.dimensionLabels[0].centre, {-0.25, 0.06}, "h1");
    expectPoint(output.dimensionLabels[1].centre, {0.5, -0.36}, "h2");
    expectPoint(output.dimensionLabels[2].centre, {-0.06, -0.8}, "wall");
    EXPECT_TRUE(output.warnings.empty());
    EXPECT_TRUE(output.minimumLengths.empty());
    EXPECT_EQ(output.flowDirectionHint, 2);
    EXPECT_EQ(output.cavitiesDefaultFlowDirection, 0);
    EXPECT_EQ(output.gravityDirection, 3);

    // The inner cut and the wall's lower cut adiabatic, the inner face
    // internal, the outer face external; in that order.
    std::vector<int> order;
    for (const auto& [p, index] : output.boundaryPoints)
        if (order.empty() || order.back() != index)
            order.push_back(index);
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 1}));
}

TEST(BridgeGeneratorCeiling1Test, APitchedSlabCutsTheWallAlongItsUnderside)
{
    const double a = 30.0 * kPitchPi / 180.0, C = std::cos(a), S = std::sin(a), Tn = std::tan(a);
    const double h1 = 0.5, h2 = 1.0, wV = 1.0, tH = 0.3, tV = 0.3;
    const BridgeGeneratorOutput output = generatedT(slabOnWall(30.0, h1, h2, wV, tH, tV));
    expectSeedsInsideAndNoOverlap(output);
    EXPECT_TRUE(enclosedGaps(output, 0.005).empty());
    ASSERT_EQ(output.areaOutlines.size(), 4u);

    // The upper face through (-C·h1, 0) rising by tan 30°: two corners of
    // the first layer lie on it, at the two ends.
    std::vector<double> onUpperFace;
    for (const Point& p : areaOutline(output, 0))
        if (std::fabs(p.y - (p.x + C * h1) * Tn) < 1e-12)
            onUpperFace.push_back(p.x);
    std::sort(onUpperFace.begin(), onUpperFace.end());
    ASSERT_EQ(onUpperFace.size(), 2u);
    EXPECT_NEAR(onUpperFace[0], -C * h1, 1e-12);
    EXPECT_NEAR(onUpperFace[1], C * h2, 1e-12);
    const std::vector<Box> boxes = areaBoxes(output);
    EXPECT_NEAR(boxes[0].xMin, -C * h1, 1e-12);
    EXPECT_NEAR(boxes[0].yMax, S * (h1 + h2), 1e-12);
    // The wall: outer face wV high, inner face longer by tV·tan 30°.
    const double y0 = S * h1 - wV - tH / C;
    EXPECT_NEAR(boxes[2].yMin, y0, 1e-12);
    double outerTop = -1e300, innerTop = -1e300;
    for (std::size_t i = 2; i < 4; ++i)
        for (const Point& p : areaOutline(output, i))
        {
            if (std::fabs(p.x) < 1e-12)
                outerTop = std::max(outerTop, p.y);
            if (std::fabs(p.x - tV) < 1e-12)
                innerTop = std::max(innerTop, p.y);
        }
    EXPECT_NEAR(outerTop - y0, wV, 1e-12);
    EXPECT_NEAR(innerTop - y0, wV + tV * Tn, 1e-12);
}

// The ψ sections over the heated envelope, against hand values (C = cos a,
// S = sin a, the slab's middle line tH/(2C) below its upper face
// y = (x + C·h1)·tan a). The slab's external length runs from the wall's
// outer face x = 0 to the inner cut x = C·h2 (h2), its internal one from the
// wall's inner face x = tV (h2 - tV/C); the projecting slab counts in
// neither. Its centre, where the U is cut, lies (h1 + h2)·(0.5 + 0.4·C) from
// the slab's outer end along the middle line, its band 1.1·tH across the
// slab. The wall's lengths are stored up its outer face from the lower cut
// y0 = S·h1 − wV − tH/C: the internal one as long as the inner face below the
// slab's underside, wV + tV·tan a, the external one up to the slab's upper
// face, wV + tH/C; its centre stays halfway up the outer face below the slab,
// y0 + wV/2 (the length offset −tV·tan a/2 from the internal length's
// middle), its band 1.1·tV across the wall centred on x = tV/2.
TEST(BridgeGeneratorCeiling1Test, SectionElementsOverTheHeatedEnvelope)
{
    struct Line
    {
        Point v1, v2;
        double length;
    };
    struct Detail
    {
        double angle, h1, h2, wV, tH, tV;
    };
    struct Case
    {
        const char* name;
        Detail d;
        Line slabExternal, slabInternal;
        Point slabCentre, slabV3, slabV4;
        double slabOffset;
        Line wallInternal, wallExternal;
        Point wallCentre, wallV3, wallV4;
        double wallOffset;
    };
    const std::vector<Case> cases = {
        // Level: the middle line y = -0.15; the centre 0.75 + 0.6 from x = -0.5; y0 = -1.3.
        {"Level",
         {0.0, 0.5, 1.0, 1.0, 0.3, 0.3},
         {{0.0, -0.15}, {1.0, -0.15}, 1.0},
         {{0.3, -0.15}, {1.0, -0.15}, 0.7},
         {0.85, -0.15},
         {0.85, 0.015},
         {0.85, -0.315},
         0.35,
         {{0.0, -1.3}, {0.0, -0.3}, 1.0},
         {{0.0, -1.3}, {0.0, 0.0}, 1.3},
         {0.0, -0.8},
         {-0.015, -0.8},
         {0.315, -0.8},
         0.0},
        // The defaults at 30°: C = 0.8660254, tH/C = 0.2309401, the middle line
        // 0.1154701 below the upper face; the centre 1.2696152 from the outer end
        // (-0.4330127, -0.1154701); y0 = 0.25 - 1 - 0.2309401 = -0.9809401; the
        // wall's inner face 1 + 0.2·0.5773503 = 1.1154701 high, its outer face up
        // to the upper face 1 + 0.2309401 = 1.2309401.
        {"Pitched",
         {30.0, 0.5, 1.0, 1.0, 0.2, 0.2},
         {{0.0, 0.1345299}, {0.8660254, 0.6345299}, 1.0},
         {{0.2, 0.25}, {0.8660254, 0.6345299}, 0.7690599},
         {0.6665063, 0.5193375},
         {0.6115063, 0.6146003},
         {0.7215063, 0.4240747},
         0.2696152,
         {{0.0, -0.9809401}, {0.0, 0.1345299}, 1.1154701},
         {{0.0, -0.9809401}, {0.0, 0.25}, 1.2309401},
         {0.0, -0.4809401},
         {-0.01, -0.4809401},
         {0.21, -0.4809401},
         -0.0577350},
        // At 60° the wall is 0.6 deep along the slab, more than half its inner
        // part: the internal length starts beyond the middle of the external
        // one. C = 0.5, tan a = 1.7320508; the middle line y = (x + 0.25)·1.7320508
        // - 0.3; the centre (1.5)(0.5 + 0.2) = 1.05 from (-0.25, -0.3);
        // y0 = 0.4330127 - 1 - 0.6 = -1.1669873; the wall's inner face
        // 1 + 0.3·1.7320508 = 1.5196152 high, its outer face 1 + 0.6 = 1.6.
        {"SteepWithAThickWall",
         {60.0, 0.5, 1.0, 1.0, 0.3, 0.3},
         {{0.0, 0.1330127}, {0.5, 0.9990381}, 1.0},
         {{0.3, 0.6526279}, {0.5, 0.9990381}, 0.4},
         {0.275, 0.6093267},
         {0.1321058, 0.6918267},
         {0.4178942, 0.5268267},
         0.05,
         {{0.0, -1.1669873}, {0.0, 0.3526279}, 1.5196152},
         {{0.0, -1.1669873}, {0.0, 0.4330127}, 1.6},
         {0.0, -0.6669873},
         {-0.015, -0.6669873},
         {0.315, -0.6669873},
         -0.2598076},
        // A slab 0.3 thick on a wall 0.2 thick at 30°: tH/C = 0.3464102, the
        // middle line 0.1732051 below the upper face; the slab's centre and
        // lengths lie as with the defaults, 0.0577350 lower; V3, V4 0.165 from
        // the centre across the slab. y0 = 0.25 - 1 - 0.3464102 = -1.0964102;
        // the wall's inner face 1 + 0.2·0.5773503 = 1.1154701 high (the slab's
        // thickness does not enter), its outer face up to the upper face
        // 1 + 0.3464102 = 1.3464102.
        {"ThickerSlab",
         {30.0, 0.5, 1.0, 1.0, 0.3, 0.2},
         {{0.0, 0.0767949}, {0.8660254, 0.5767949}, 1.0},
         {{0.2, 0.1922650}, {0.8660254, 0.5767949}, 0.7690599},
         {0.6665064, 0.4616025},
         {0.5840064, 0.6044967},
         {0.7490064, 0.3187083},
         0.2696152,
         {{0.0, -1.0964102}, {0.0, 0.0190599}, 1.1154701},
         {{0.0, -1.0964102}, {0.0, 0.25}, 1.3464102},
         {0.0, -0.5964102},
         {-0.01, -0.5964102},
         {0.21, -0.5964102},
         -0.0577350},
    };
    constexpr double hand = 1e-7;
    const auto expectNear = [&](const Point& p, const Point& expected, const char* what)
    {
        EXPECT_NEAR(p.x, expected.x, hand) << what;
        EXPECT_NEAR(p.y, expected.y, hand) << what;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BridgeGeneratorOutput output =
            generatedT(slabOnWall(c.d.angle, c.d.h1, c.d.h2, c.d.wV, c.d.tH, c.d.tV));
        ASSERT_EQ(output.sectionElements.size(), 2u);

        const auto& slab = *output.sectionElements[0];
        ASSERT_EQ(slab.getNumLengths(), 2);
        std::string lengths;
        EXPECT_TRUE(ci::get_param("psi_lengths", slab.m_parameterMap, lengths));
        EXPECT_EQ(lengths, "ext_int");
        expectNear(slab.m_v1[0], c.slabExternal.v1, "slab external start");
        expectNear(slab.m_v2[0], c.slabExternal.v2, "slab external end");
        EXPECT_NEAR(slab.getLength(0), c.slabExternal.length, hand);
        expectNear(slab.m_v1[1], c.slabInternal.v1, "slab internal start");
        expectNear(slab.m_v2[1], c.slabInternal.v2, "slab internal end");
        EXPECT_NEAR(slab.getLength(1), c.slabInternal.length, hand);
        EXPECT_NEAR(slab.m_lengthOffset, c.slabOffset, hand);
        EXPECT_NEAR(slab.m_widthOffset, 0.0, 1e-15);
        EXPECT_NEAR(slab.m_width, 1.1 * c.d.tH, 1e-12);
        Point centre, v3, v4;
        slab.getCenter(centre);
        slab.getV3(v3);
        slab.getV4(v4);
        expectNear(centre, c.slabCentre, "slab centre");
        expectNear(v3, c.slabV3, "slab V3");
        expectNear(v4, c.slabV4, "slab V4");

        const auto& wall = *output.sectionElements[1];
        ASSERT_EQ(wall.getNumLengths(), 2);
        EXPECT_EQ(wall.m_parameterMap.count("psi_lengths"), 0u) << "the first length counts as internal";
        expectNear(wall.m_v1[0], c.wallInternal.v1, "wall internal start");
        expectNear(wall.m_v2[0], c.wallInternal.v2, "wall internal end");
        EXPECT_NEAR(wall.getLength(0), c.wallInternal.length, hand);
        expectNear(wall.m_v1[1], c.wallExternal.v1, "wall external start");
        expectNear(wall.m_v2[1], c.wallExternal.v2, "wall external end");
        EXPECT_NEAR(wall.getLength(1), c.wallExternal.length, hand);
        EXPECT_NEAR(wall.m_lengthOffset, c.wallOffset, hand);
        EXPECT_NEAR(wall.m_widthOffset, -0.5 * c.d.tV, 1e-12);
        wall.getCenter(centre);
        wall.getV3(v3);
        wall.getV4(v4);
        expectNear(centre, c.wallCentre, "wall centre");
        expectNear(v3, c.wallV3, "wall V3");
        expectNear(v4, c.wallV4, "wall V4");
    }
}

// A slab whose inner cut lies within the wall's depth has no internal length;
// its external length and its centre stay.
TEST(BridgeGeneratorCeiling1Test, NoInternalSlabLengthWhenTheInnerCutLiesWithinTheWall)
{
    // At 80° the inner cut x = C·h2 = 0.1736482 lies inside the 0.3 m wall.
    const BridgeGeneratorOutput output = generatedT(slabOnWall(80.0, 0.5, 1.0, 1.0, 0.3, 0.3));
    ASSERT_EQ(output.sectionElements.size(), 2u);
    const auto& slab = *output.sectionElements[0];
    EXPECT_NEAR(slab.getLength(0), 1.0, 1e-12);
    EXPECT_NEAR(slab.getLength(1), 0.0, 1e-12);
    EXPECT_NEAR(slab.m_v1[1].x, 0.1736482, 1e-7);
    Point centre;
    slab.getCenter(centre);
    // (h1 + h2)·(0.5 + 0.4·C) = 0.8541889 along (C, S) from (-0.0868241, -0.8638156).
    EXPECT_NEAR(centre.x, 0.0615043, 1e-7);
    EXPECT_NEAR(centre.y, -0.0226037, 1e-7);
}

TEST(BridgeGeneratorCeiling1Test, MinimumLengthsSlabFirst)
{
    struct Case
    {
        const char* name;
        double h1, h2, wV, tV;
        std::vector<std::pair<const char*, double>> minimums;
        const wchar_t* warning;
    };
    const std::vector<Case> cases = {
        // Scaled in the ratio of h1 to h2 up to 1.0; the short wall unchecked.
        {"ShortSlab",
         0.3,
         0.6,
         0.5,
         0.3,
         {{"min_horizontal_width_1", 1.0 / 3.0}, {"min_horizontal_width_2", 2.0 / 3.0}},
         L"ISO 10211 WARNING: horizontal width must be at least 1000.00 mm"},
        {"NoSlabLength",
         0.0,
         0.0,
         1.0,
         0.3,
         {{"min_horizontal_width_1", 0.5}, {"min_horizontal_width_2", 0.5}},
         L"ISO 10211 WARNING: horizontal width must be at least 1000.00 mm"},
        {"ShortWall",
         0.5,
         1.0,
         0.8,
         0.4,
         {{"min_vertical_width", 1.2}},
         L"ISO 10211 WARNING: vertical width must be at least 1200.00 mm"},
        {"WithinTolerance", 0.5, 0.4999, 1.0, 0.3, {}, L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BridgeGeneratorOutput output = generatedT(slabOnWall(0.0, c.h1, c.h2, c.wV, 0.3, c.tV));
        EXPECT_EQ(output.warnings, c.warning);
        ASSERT_EQ(output.minimumLengths.size(), c.minimums.size());
        for (const auto& [key, value] : c.minimums)
            EXPECT_NEAR(ci::dparam(key, output.minimumLengths), value, 1e-12) << key;
    }
}

TEST(BridgeGeneratorCeiling1Test, EveryPitchGivesSoundOutlines)
{
    for (int angle = 0; angle <= 85; angle += 5)
    {
        SCOPED_TRACE(angle);
        const BridgeGeneratorOutput output = generatedT(slabOnWall(angle, 0.5, 1.0, 1.0, 0.3, 0.3));
        expectSeedsInsideAndNoOverlap(output);
        EXPECT_TRUE(enclosedGaps(output, 0.005).empty());
        EXPECT_EQ(output.areaMaterials.size(), 4u);
    }
}

TEST(BridgeGeneratorCeiling1Test, PitchesOutsideZeroToBelowNinetyAreRefused)
{
    expectPitchesRefused("__ceiling1__");
}

} // namespace Veltrin::test
