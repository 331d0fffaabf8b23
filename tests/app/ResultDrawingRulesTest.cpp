// The rules of the result drawing that need no GL: colour range, alpha test,
// view options, the subdivision's fade, label places and temperature texts.

#include "RenderingResults.h"
#include "RenderingResultsRules.h"

#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace
{

using Veltrin::AlphaCompare;
using Veltrin::ScreenPoint;

// The steps of the depth buffer that two single-precision drawings of one
// surface may differ by: 16 float steps of the farthest corner's view depth,
// over the window depth of the projection's range (|p10| / 2 a view unit).
TEST(ResultDrawingRulesTest, SameSurfaceDepthUnitsGrowWithDistanceOverDepthRange)
{
    using Vec3 = ci::math::vec3<double>;
    using Matrix = ci::math::matrix4x4<double>;
    const auto projection = [](double depthRange)
    {
        Matrix p;
        p[10] = -2.0 / depthRange;
        return p;
    };
    Matrix shifted;
    shifted[14] = -5.0;
    Matrix turned; // the view looks along world x: view depth is world x
    turned[0] = 0.0;
    turned[2] = 1.0;
    turned[8] = -1.0;
    turned[10] = 0.0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        Vec3 min, max;
        Matrix view, projection;
        double units;
    };
    const Case cases[] = {
        {"unit box, depth range 2", {0, 0, 0}, {1, 1, 1}, Matrix(), projection(2.0), 8.0},
        {"a thin depth range", {0, 0, 0}, {1, 1, 1}, Matrix(), projection(0.2), 80.0},
        {"far from the origin", {100, 100, 100}, {101, 101, 101}, Matrix(), projection(2.0), 808.0},
        {"the view's own shift", {0, 0, 0}, {1, 1, 1}, shifted, projection(2.0), 48.0},
        {"turned: depth along x", {0, 0, 0}, {3, 1, 1}, turned, projection(2.0), 24.0},
        {"a flat projection: at least 1", {0, 0, 0}, {1, 1, 1}, Matrix(), projection(40.0), 1.0},
        {"no more than 10,000", {0, 0, 0}, {1e6, 1e6, 1e6}, Matrix(), projection(2.0), 10000.0},
        {"not a number: 1", {0, 0, 0}, {1, 1, 1}, Matrix(), projection(nan), 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Veltrin::sameSurfaceDepthUnits(c.min, c.max, c.view, c.projection), c.units) << c.what;
}

// The same units give the same window depth in any buffer of 24 bits or
// more (a polygon offset's units would shrink 256 times in a 32-bit one),
// never less than 4 steps; a coarser buffer moves by its own steps.
TEST(ResultDrawingRulesTest, SameSurfaceDepthShiftIsInStepsOf24BitsOrOfACoarserBuffer)
{
    const double step24 = std::ldexp(1.0, -24);
    struct Case
    {
        double units;
        int bits;
        double shift;
    };
    const Case cases[] = {{1.0, 24, 4.0 * step24},        {26.5, 24, 26.5 * step24},
                          {26.5, 32, 26.5 * step24},      {26.5, 0, 26.5 * step24},
                          {6.0, 16, 6.0 / 65536.0},       {1.0, 16, 4.0 / 65536.0},
                          {10000.0, 24, 10000.0 * step24}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Veltrin::sameSurfaceDepthShift(c.units, c.bits), c.shift)
            << c.units << ", " << c.bits;
}

// Every point of an orthographic and of a perspective projection lands the
// shift farther in window depth ((ndc z + 1) / 2), its x and y unchanged.
TEST(ResultDrawingRulesTest, DepthShiftedProjectionMovesEveryPointByTheShiftInWindowDepth)
{
    using Matrix = ci::math::matrix4x4<double>;
    using Vec3 = ci::math::vec3<double>;
    Matrix orthographic;
    orthographic[0] = 2.0;
    orthographic[5] = 3.0;
    orthographic[10] = -1.5;
    orthographic[14] = 0.4;
    Matrix perspective; // near 1, far 10, looking along -z
    perspective[0] = 1.0;
    perspective[5] = 1.0;
    perspective[10] = -11.0 / 9.0;
    perspective[11] = -1.0;
    perspective[14] = -20.0 / 9.0;
    perspective[15] = 0.0;
    const auto window = [](const Matrix& m, const Vec3& p)
    {
        const double x = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
        const double z = p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14];
        const double w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
        return std::array<double, 2>{x / w, (z / w + 1.0) / 2.0};
    };
    for (const Matrix& projection : {orthographic, perspective})
        for (const double shift : {1e-6, -1e-6, 0.0})
        {
            const Matrix shifted = Veltrin::depthShiftedProjection(projection, shift);
            for (const Vec3& p : {Vec3(0.1, 0.2, -2.0), Vec3(-0.5, 0.3, -5.0), Vec3(0.0, 0.0, -9.5)})
            {
                const auto before = window(projection, p);
                const auto after = window(shifted, p);
                EXPECT_NEAR(after[1] - before[1], shift, 1e-15) << "shift " << shift << ", z " << p.z;
                EXPECT_DOUBLE_EQ(after[0], before[0]);
            }
        }
}

// A point on the surface counts where a triangle at it faces the viewer:
// seen through the view counter-clockwise and more than edge-on. The faces
// of a unit cube's corner at the origin, wound outwards; the view looks
// along -z (the x = 0 and y = 0 faces edge-on) or is turned to look along +x
// (the x = 0 face towards the viewer).
TEST(ResultDrawingRulesTest, OnFacingTriangleTakesThePointsOfFacesTurnedToTheViewer)
{
    using Matrix = ci::math::matrix4x4<double>;
    using Vec3 = ci::math::vec3<double>;
    using Vec3f = ci::math::vec3<float>;
    // z = 1 face (normal +z), x = 0 face (normal -x), z = 0 face (normal -z).
    const std::vector<Vec3f> positions = {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 0}, {0, 0, 1},
                                          {0, 1, 0}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const std::vector<unsigned int> indices = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const Matrix alongMinusZ; // identity: view z is world z, the viewer at +z
    Matrix alongPlusX;        // world -x becomes view +z
    alongPlusX[0] = 0.0;
    alongPlusX[2] = -1.0;
    alongPlusX[8] = 1.0;
    alongPlusX[10] = 0.0;
    Matrix zoomed = alongMinusZ; // a zoom of x and y keeps what faces the viewer
    zoomed[0] = 250.0;
    zoomed[5] = 250.0;
    Matrix nearlyEdgeOn = alongPlusX; // turned 4e-8 rad, as a standard view may be, towards the top
    nearlyEdgeOn[0] = 4e-8;
    struct Case
    {
        const char* what;
        Vec3 point;
        const Matrix& view;
        bool facing;
    };
    const Case cases[] = {
        {"top face seen from above", {0.2, 0.2, 1.0}, alongMinusZ, true},
        {"top face zoomed", {0.2, 0.2, 1.0}, zoomed, true},
        {"bottom face seen from above (its back)", {0.2, 0.0, 0.0}, alongMinusZ, false},
        {"side face seen from above (edge-on)", {0.0, 0.3, 0.5}, alongMinusZ, false},
        {"side face seen from -x", {0.0, 0.3, 0.5}, alongPlusX, true},
        {"top face seen from -x (edge-on)", {0.2, 0.2, 1.0}, alongPlusX, false},
        {"the corner of the top and side faces from -x", {0.0, 0.0, 1.0}, alongPlusX, true},
        {"the corner of the top and side faces from above", {0.0, 0.0, 1.0}, alongMinusZ, true},
        {"off the surface by more than the tolerance", {0.2, 0.2, 1.001}, alongMinusZ, false},
        {"off the surface within the tolerance", {0.2, 0.2, 1.00001}, alongMinusZ, true},
        {"beside the triangle", {0.9, 0.9, 1.0}, alongMinusZ, false},
        {"top face, the view 4e-8 rad off edge-on", {0.2, 0.2, 1.0}, nearlyEdgeOn, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Veltrin::onFacingTriangle(c.point, positions, indices, c.view, 1e-4), c.facing) << c.what;
    // Indices past the positions are skipped.
    EXPECT_FALSE(Veltrin::onFacingTriangle({0.2, 0.2, 1.0}, positions, {0, 1, 99}, alongMinusZ, 1e-4));
}

TEST(ResultDrawingRulesTest, ColorRangeScaleIsTheInverseRangeOrTheRangeItself)
{
    const double eps = std::numeric_limits<double>::epsilon();
    const struct
    {
        double lo;
        double hi;
        double scale;
    } cases[] = {
        {-10.0, 20.0, 1.0 / 30.0},
        {5.0, 5.0, 0.0}, // an empty range shows the first colour
        {0.0, eps, eps}, // at the epsilon: the range itself
        {0.0, 4.0 * eps, 0.25 / eps},
        {20.0, -10.0, -30.0}, // reversed: no inverse of a negative width
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Veltrin::colorRangeScale(c.lo, c.hi), c.scale) << c.lo << " .. " << c.hi;
}

TEST(ResultDrawingRulesTest, AlphaTestPerModeAndValue)
{
    const struct
    {
        int mode;
        float value;
        bool enabled;
        AlphaCompare compare;
    } cases[] = {
        {0, 0.5f, true, AlphaCompare::less},     {0, 1.0f, false, AlphaCompare::less},
        {0, 1.5f, false, AlphaCompare::less},    {1, 0.0f, true, AlphaCompare::equal},
        {1, 1.0f, true, AlphaCompare::equal},    {2, 0.5f, true, AlphaCompare::greater},
        {2, 0.0f, false, AlphaCompare::greater}, {2, -0.1f, false, AlphaCompare::greater},
        {3, 0.5f, false, AlphaCompare::less},
    };
    for (const auto& c : cases)
    {
        const Veltrin::AlphaTest test = Veltrin::alphaTestFor(c.mode, c.value);
        EXPECT_EQ(test.enabled, c.enabled) << c.mode << " at " << c.value;
        if (test.enabled)
        {
            EXPECT_EQ(test.compare, c.compare) << c.mode;
            EXPECT_EQ(test.reference, c.value);
        }
    }
}

TEST(ResultDrawingRulesTest, ViewOptionsDefaultsAndKeys)
{
    const auto defaults = Veltrin::ResultViewOptions::read({}, false);
    EXPECT_TRUE(defaults.showTriangulation3D);
    EXPECT_TRUE(defaults.showCavities);
    EXPECT_TRUE(defaults.showTemperature);
    EXPECT_FALSE(defaults.transparency || defaults.minTemperaturePoints || defaults.condensation ||
                 defaults.showAreas || defaults.showBoundary);
    EXPECT_FALSE(Veltrin::ResultViewOptions::read({}, true).showTriangulation3D);

    const ci::ParameterMap params{{"show_triangulation_in_3d", true},
                                  {"show_cavities", false},
                                  {"transparency", true},
                                  {"min_temperature_points", true},
                                  {"condensation", true},
                                  {"show_temperature", false},
                                  {"show_areas", true},
                                  {"show_boundary", true}};
    const auto set = Veltrin::ResultViewOptions::read(params, true);
    EXPECT_TRUE(set.showTriangulation3D);
    EXPECT_FALSE(set.showCavities || set.showTemperature);
    EXPECT_TRUE(set.transparency && set.minTemperaturePoints && set.condensation && set.showAreas &&
                set.showBoundary);
}

TEST(ResultDrawingRulesTest, TriangulationFadesWithTheMoveBetween2DAnd3D)
{
    EXPECT_FLOAT_EQ(Veltrin::triangulationAlpha(0.8f, true, false, 0.25), 0.2f); // towards 3D
    EXPECT_FLOAT_EQ(Veltrin::triangulationAlpha(0.8f, false, true, 0.25), 0.6f); // towards 2D
    EXPECT_FLOAT_EQ(Veltrin::triangulationAlpha(0.8f, true, true, 0.25), 0.8f);
    EXPECT_FLOAT_EQ(Veltrin::triangulationAlpha(0.8f, false, false, 0.25), 0.8f);
}

TEST(ResultDrawingRulesTest, ScreenDirectionIsUnitOrZero)
{
    const ScreenPoint d = Veltrin::screenDirection({1, 1}, {4, 5});
    EXPECT_DOUBLE_EQ(d.x, 0.6);
    EXPECT_DOUBLE_EQ(d.y, 0.8);
    const ScreenPoint none = Veltrin::screenDirection({2, 2}, {2, 2});
    EXPECT_EQ(none.x, 0.0);
    EXPECT_EQ(none.y, 0.0);
}

// An isotherm value stands centred on its own strip: at a strip end moved in
// by the offset plus half its box along the strip there, so that it does not
// hang past the end; a strip too short for that has it in the middle; an
// anchor inside the strip keeps its length. From there it may move along the
// whole strip and nowhere else.
TEST(ResultDrawingRulesTest, IsothermValueStandsOnItsStripInsideItsEnds)
{
    using ci::geometry::LabelPoint;
    const auto strip = [](LabelPoint from, LabelPoint to, int steps)
    {
        std::vector<LabelPoint> points;
        for (int i = 0; i <= steps; ++i)
            points.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        return points;
    };
    // A text of 40 x 14 with its box behind it at text scale 1 (writtenBox).
    const double w = 40.0;
    const double h = 14.0;
    const ci::geometry::LabelBox cover{-2.0, 0.0, 46.0, 16.0};
    const std::vector<LabelPoint> down = strip({100, 50}, {100, 250}, 20);
    const std::vector<LabelPoint> right = strip({100, 50}, {300, 50}, 20);
    const std::vector<LabelPoint> slanted = strip({0, 0}, {120, 160}, 8); // direction (0.6, 0.8)
    std::vector<LabelPoint> closed = strip({50, 50}, {150, 50}, 10);
    for (const LabelPoint& p : strip({150, 50}, {50, 50}, 10))
        closed.push_back(p);
    struct Case
    {
        const char* what;
        const std::vector<LabelPoint>* line;
        ScreenPoint anchor;
        bool atLast;
        double start;
    };
    const Case cases[] = {
        {"first point of a downward strip: 5 + 16 / 2 in", &down, {100, 50}, false, 13.0},
        {"last point of it", &down, {100, 250}, true, 187.0},
        {"within half a pixel of the first point", &down, {100.3, 50.2}, false, 13.0},
        {"first point of a strip to the right: 5 + 46 / 2 in", &right, {100, 50}, false, 28.0},
        {"a slanted strip: 5 + (0.6 x 46 + 0.8 x 16) / 2 in", &slanted, {0, 0}, false, 25.2},
        {"a point inside the strip keeps its length", &down, {103, 120}, false, 70.0},
        {"a closed strip, its first label", &closed, {50, 50}, false, 28.0},
        {"a closed strip, its last label", &closed, {50, 50}, true, 172.0},
    };
    for (const Case& c : cases)
    {
        const auto request = Veltrin::isothermLabelRequest(*c.line, c.anchor, c.atLast, w, h, cover, 5.0, 3);
        EXPECT_EQ(request.priority, 3) << c.what;
        ASSERT_EQ(request.candidates.size(), 1u) << c.what;
        ASSERT_TRUE(request.path) << c.what;
        EXPECT_NEAR(request.path->start, c.start, 1e-9) << c.what;
        EXPECT_EQ(request.path->points.size(), c.line->size()) << c.what;
        EXPECT_TRUE(std::isinf(request.path->slide)) << c.what;
        // The text's centre is the strip's point at the start.
        const auto& box = request.candidates[0];
        const LabelPoint at = ci::geometry::labelPathPoint(*c.line, c.start);
        EXPECT_NEAR(box.x - cover.x + w / 2, at.x, 1e-9) << c.what;
        EXPECT_NEAR(box.y - cover.y + h / 2, at.y, 1e-9) << c.what;
        EXPECT_EQ(box.width, cover.width) << c.what;
        EXPECT_EQ(box.height, cover.height) << c.what;
    }

    // A strip shorter than the label's way in: the middle.
    const auto shortStrip =
        Veltrin::isothermLabelRequest(strip({0, 0}, {0, 20}, 2), {0, 20}, true, w, h, cover, 5.0, 0);
    ASSERT_TRUE(shortStrip.path);
    EXPECT_DOUBLE_EQ(shortStrip.path->start, 10.0);
    // Nothing to stand on.
    EXPECT_TRUE(Veltrin::isothermLabelRequest({}, {0, 0}, false, w, h, cover, 5.0, 0).candidates.empty());
}

TEST(ResultDrawingRulesTest, MinimumTemperatureValueTriesFivePlacesInOrder)
{
    // w 20, h 10, text scale 2: m = 10.
    const auto anchors = Veltrin::minTemperatureAnchors({100, 100}, 20.0, 10.0, 2.0);
    const ScreenPoint expected[5] = {{100, 100}, {100, 110}, {80, 110}, {100, 80}, {80, 80}};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_DOUBLE_EQ(anchors[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(anchors[i].y, expected[i].y) << i;
    }
}

TEST(ResultDrawingRulesTest, TemperatureTextInTheCurrentUnit)
{
    Veltrin::RenderingObjects objects;
    Veltrin::TextData text;
    std::wstring out;
    Veltrin::formatTemperature(objects, text, 20.0, out);
    EXPECT_EQ(out, L"20.00 °C");

    objects.unitsManager = boost::make_shared<ci::UnitsManager>();
    text.temperatureFormat = L"%.1f";
    Veltrin::formatTemperature(objects, text, 20.0, out);
    EXPECT_EQ(out, L"20.0 °C");
    objects.unitsManager->setCurrentUnitsSet(L"US");
    Veltrin::formatTemperature(objects, text, 20.0, out);
    EXPECT_EQ(out, L"68.0 °F");

    // A format from the settings that is no number format falls back.
    text.temperatureFormat = L"%s";
    Veltrin::formatTemperature(objects, text, 20.0, out);
    EXPECT_EQ(out, L"68.00 °F");
}

} // namespace

namespace
{

// What a 3D result frame draws, by mode, see-through settings, the view's
// keys and the camera.
TEST(ResultDrawingRulesTest, ThreeDimensionalFramePlan)
{
    using Veltrin::Results3DFrame;
    using Veltrin::ResultViewOptions;
    struct Case
    {
        const char* name;
        int mode;
        ci::ParameterMap params;
        bool stipple;
        bool force;
        bool view3D;
        int cameraOperation;
        bool animating;
        // temperature, isotherms, flow, triangulation, markers, labels, stippled, blended
        std::array<bool, 8> drawn;
    };
    const ci::ParameterMap markers{{"min_temperature_points", true}};
    const ci::ParameterMap seeThrough{{"min_temperature_points", true}, {"transparency", true}};
    const ci::ParameterMap triangulation{{"show_triangulation_in_3d", true}};
    const Case cases[] = {
        {"temperature", 0, {}, true, false, true, 0, false, {1, 0, 0, 1, 0, 0, 0, 0}},
        {"temperature in a 2D view", 0, {}, true, false, false, 0, false, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"temperature with markers", 0, markers, true, false, true, 0, false, {1, 0, 0, 1, 1, 0, 0, 0}},
        {"isotherms: no edges by default", 1, {}, true, false, true, 0, false, {1, 1, 0, 0, 0, 1, 0, 0}},
        {"isotherms with the edges asked", 1, triangulation, true, false, true, 0, false,
         {1, 1, 0, 1, 0, 1, 0, 0}},
        {"isotherms with markers", 1, markers, true, false, true, 0, false, {1, 1, 0, 0, 1, 1, 0, 0}},
        {"isotherms while turning", 1, {}, true, false, true, 2, false, {1, 1, 0, 0, 0, 0, 0, 0}},
        {"isotherms while panning", 1, {}, true, false, true, 1, false, {1, 1, 0, 0, 0, 0, 0, 0}},
        {"isotherms while zooming", 1, {}, true, false, true, 3, false, {1, 1, 0, 0, 0, 1, 0, 0}},
        {"isotherms during an animation", 1, {}, true, false, true, 0, true, {1, 1, 0, 0, 0, 0, 0, 0}},
        {"flow: no markers", 2, markers, true, false, true, 0, false, {0, 0, 1, 1, 0, 0, 0, 0}},
        {"areas only", 3, markers, true, false, true, 0, false, {0, 0, 0, 1, 0, 0, 0, 0}},
        {"see-through by stipple", 0, seeThrough, true, false, true, 0, false, {1, 0, 0, 1, 0, 0, 1, 0}},
        {"see-through by blending", 0, seeThrough, false, false, true, 0, false, {1, 0, 0, 1, 0, 0, 0, 1}},
        {"forced see-through", 1, markers, false, true, true, 0, false, {1, 1, 0, 0, 0, 1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        const ResultViewOptions options = ResultViewOptions::read(c.params, c.mode == 1);
        const Results3DFrame f = Results3DFrame::plan(c.mode, options, c.stipple, c.force, true, c.view3D,
                                                      c.cameraOperation, c.animating);
        const std::array<bool, 8> drawn{f.temperatureMap, f.isotherms,  f.flowMap, f.triangulation,
                                        f.minTemperaturePoints, f.labels, f.stipple, f.blend};
        EXPECT_EQ(drawn, c.drawn) << c.name;
        EXPECT_EQ(f.transparency, f.stipple || f.blend) << c.name;
    }
    // Without the caller's leave the isotherm view places no labels.
    EXPECT_FALSE(Results3DFrame::plan(1, ResultViewOptions{}, true, false, false, true, 0, false).labels);
}

} // namespace
