// The result drawing into a framebuffer object through the real canvas camera,
// from a solved section and records built here: colours at known pixels, the
// label records the functions leave, and the GL state they must hand back.

#include "DrawingStateCheck.h"
#include "DrawingTestSupport.h"
#include "ResultDrawingSupport.h"
#include "ShaderTestSupport.h"

#include "Camera2DGUIManager.h"
#include "FrameLabels.h"
#include "GLShaders.h"
#include "RenderingBoundary.h"
#include "Graph2DElementsGUIManagerInst.h"
#include "RenderingResults.h"
#include "RenderingSectionElements.h"
#include "RenderingText.h"
#include "rendering/OGLText.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace result_drawing_test;
using rendering_test::expectStateKept;
using rendering_test::near;
using shader_test::rampBytes;
using shader_test::Rgba;
using Vec2 = ci::math::vec2<double>;
using ResultsBase = hc::SimulationResultGUIManagerBase<double>;

constexpr int side = 200;

const Rgba white{255, 255, 255, 255};
const Rgba black{0, 0, 0, 255};
const Rgba blue{0, 0, 255, 255};
const Rgba magenta{255, 0, 255, 255};
const Rgba green{0, 255, 0, 255};

using rendering_test::show;

Rgba bytes(const Colour& c)
{
    const auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.x), b(c.y), b(c.z), 255};
}

Rgba mix(const Rgba& a, const Rgba& b, double wa)
{
    Rgba r{};
    for (int i = 0; i < 3; ++i)
        r[i] = static_cast<int>(std::lround(wa * a[i] + (1.0 - wa) * b[i]));
    r[3] = 255;
    return r;
}

class ResultDrawingTest : public rendering_test::WorldDrawingSuite<ResultDrawingTest, side>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startDrawing(1.0));
        settings.constructionLinesColor = {1, 0, 1, 1};
        settings.triangulationColor = {0, 0, 0, 1};

        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glAlphaFunc(GL_ALWAYS, 0.0f);
        world.beginPlain();
    }
    void TearDown() override { world.endChecked(); }

    Rgba at(const Vec& p, int dx = 0, int dy = 0) const { return world.at(p, dx, dy); }
    void read() { world.read(); }

    // The world x at the centre of the pixel under p.
    double pixelCentreX(const Vec& p) const
    {
        Vec pixel;
        camera->worldToScreen(p, pixel);
        return p.x + (std::floor(pixel.x) + 0.5 - pixel.x) / camera->worldToScreen(1.0);
    }
    // The colour the default gradient shows for T = x^2 over [1, 17].
    Rgba field(const Vec& p) const
    {
        const double x = pixelCentreX(p);
        return rampBytes((x * x - 1.0) / 16.0);
    }

    void drawMap(const ci::ParameterMap& params, Veltrin::SubRenderMode mode = Veltrin::subRenderTemperature)
    {
        expectStateKept(
            [&]
            {
                Veltrin::renderTemperatureFlowIsotherms(settings, objects, text, params, {}, scene.editor,
                                                        Vec3(10, 10, 0), mode);
            });
        read();
    }

    // The boxes of the labels accepted in the frame, as (x, y, width,
    // height), left to right.
    std::vector<std::array<double, 4>> placed() const
    {
        std::vector<std::array<double, 4>> out;
        for (const Veltrin::LabelBox& box : text.placedLabels.boxes())
            out.push_back({box.x, box.y, box.width, box.height});
        std::sort(out.begin(), out.end());
        return out;
    }
    // Every two of the boxes share no area, and each lies inside the screen.
    void expectDisjointInside(const std::vector<std::array<double, 4>>& boxes) const
    {
        for (std::size_t i = 0; i < boxes.size(); ++i)
        {
            const auto& a = boxes[i];
            EXPECT_GE(a[0], 0.0) << i;
            EXPECT_GE(a[1], 0.0) << i;
            EXPECT_LE(a[0] + a[2], text.screenWidth) << i;
            EXPECT_LE(a[1] + a[3], text.screenHeight) << i;
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
            {
                const auto& b = boxes[j];
                const bool apart =
                    a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1];
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
    }
    Vec2 screen(const Vec3& p) const
    {
        Vec3 s;
        camera->worldToScreen(p, s);
        return {s.x, s.y};
    }
    boost::shared_ptr<ResultsBase> results() const
    {
        return boost::dynamic_pointer_cast<ResultsBase>(scene.editor);
    }

    ResultScene scene;
};

// ---------------------------------------------------------------- temperature map

TEST_F(ResultDrawingTest, TemperatureMapShowsTheQuadraticFieldPerPixel)
{
    const auto& data = scene.editor->getCurrentTemperatureData();
    ASSERT_FALSE(data.positions.empty());
    ASSERT_DOUBLE_EQ(data.gradientMin, 1.0);
    ASSERT_DOUBLE_EQ(data.gradientMax, 17.0);
    drawMap({});
    // Inside the elements of the first area, where colours blended between
    // the vertices would be far off the field.
    for (const Vec& p : {Vec(1.3, 5.1), Vec(2.1, 3.3), Vec(2.6, 6.1), Vec(3.2, 7.7), Vec(3.7, 2.2)})
        EXPECT_TRUE(near(at(p), field(p), 6)) << p.x << ": " << show(at(p)) << " vs " << show(field(p));
    // The area outlines over the map.
    EXPECT_TRUE(world.seen(Vec(4, 5), magenta)) << show(at(Vec(4, 5)));
    EXPECT_TRUE(near(at(Vec(0.5, 5)), white));
    EXPECT_DOUBLE_EQ(objects.interpolation.graphHeight, data.graphsHeight);
}

TEST_F(ResultDrawingTest, AlphaModeMoreKeepsTheHotterPart)
{
    settings.alphaMode = 2;
    settings.alphaValue = 0.5f;
    drawMap({});
    // t > 0.5 where x^2 > 9.
    EXPECT_TRUE(near(at(Vec(3.5, 5)), field(Vec(3.5, 5)), 6)) << show(at(Vec(3.5, 5)));
    EXPECT_TRUE(near(at(Vec(2.0, 5)), white)) << show(at(Vec(2.0, 5)));
}

TEST_F(ResultDrawingTest, EmptyColourRangeShowsTheFirstGradientColour)
{
    auto& data = *scene.records()->temperatureData;
    data.gradientMax = data.gradientMin;
    drawMap({});
    for (const Vec& p : {Vec(1.5, 5), Vec(5, 5), Vec(8.5, 3)})
        EXPECT_TRUE(near(at(p), rampBytes(0.0))) << show(at(p));
}

TEST_F(ResultDrawingTest, AnimatedCameraRaisesTheSurfaceToTheAnimatedHeight)
{
    const double height = scene.editor->getCurrentTemperatureData().graphsHeight;
    settings.cameraAnimationRunning = true;
    objects.interpolation.graphHeight = 0.5 * height;
    drawMap({});
    EXPECT_DOUBLE_EQ(objects.interpolation.graphHeight, 0.5 * height) << "read, not written, while animating";
    EXPECT_TRUE(near(at(Vec(2.6, 6.1)), field(Vec(2.6, 6.1)), 6));
}

TEST_F(ResultDrawingTest, AreasUnderTheMap)
{
    settings.alphaMode = 2;
    settings.alphaValue = 0.5f;
    drawMap({{"show_areas", true}});
    // Where the alpha test cuts the map away the area shows.
    EXPECT_TRUE(near(at(Vec(2.0, 5)), bytes(areaGrey))) << show(at(Vec(2.0, 5)));
    EXPECT_TRUE(near(at(Vec(3.5, 5)), field(Vec(3.5, 5)), 6)) << show(at(Vec(3.5, 5)));
}

TEST_F(ResultDrawingTest, TransparencyBlendsOverTheAreasAndDrawsNothingOver)
{
    auto records = scene.records();
    records->minTemperaturePointList = {{Vec3(2.5, 5, 0), 6.25}};
    drawMap({{"transparency", true}, {"min_temperature_points", true}, {"condensation", true}});
    const Vec p(1.6, 4.2);
    // Half the map over the area (blend colour 0.5).
    EXPECT_TRUE(near(at(p), mix(field(p), bytes(areaGrey), 0.5), 6)) << show(at(p));
    // No marker, no outline over the map.
    EXPECT_FALSE(near(at(Vec(2.5, 5)), blue, 40)) << show(at(Vec(2.5, 5)));
    EXPECT_FALSE(near(at(Vec(2.5, 5)), black, 40)) << show(at(Vec(2.5, 5)));

    SCOPED_TRACE("without transparency the marker is drawn");
    world.clear();
    drawMap({{"min_temperature_points", true}});
    EXPECT_TRUE(near(at(Vec(2.5, 5)), blue, 10)) << show(at(Vec(2.5, 5)));
}

TEST_F(ResultDrawingTest, BoundaryReplacesTheAreaOutlines)
{
    drawMap({{"show_boundary", true}});
    // The section has no boundary conditions: no line where the outline was.
    EXPECT_FALSE(world.seen(Vec(4, 5), magenta)) << show(at(Vec(4, 5)));
    EXPECT_TRUE(near(at(Vec(3.5, 5)), field(Vec(3.5, 5)), 6));
}

// ---------------------------------------------------------------- flow, triangulation, error

TEST_F(ResultDrawingTest, FlowMapFromItsColours)
{
    fillTriangle(*scene.records()->flowData, {1, 1, 0}, {9, 1, 0}, {1, 9, 0}, {1, 0, 1, 1});
    drawMap({}, Veltrin::subRenderFlow);
    EXPECT_TRUE(near(at(Vec(3, 3)), magenta)) << show(at(Vec(3, 3)));
    EXPECT_TRUE(near(at(Vec(8, 8)), white)) << show(at(Vec(8, 8)));
}

// The triangles in line mode, and the generator's edge list when the record has one (here without
// the long edge): the lines in one colour or their own, opaque or half blended, nothing inside.
TEST_F(ResultDrawingTest, TriangulationUniformAndPerVertex)
{
    auto records = scene.records();
    const struct
    {
        const char* what;
        std::vector<unsigned int> edges;
        bool longEdge;
    } lists[] = {{"triangles in line mode", {}, true}, {"edge list", {0, 1, 0, 2}, false}};
    const struct
    {
        const char* what;
        bool uniform;
        Colour colour;
        Rgba expected;
    } cases[] = {
        {"uniform black", true, {0, 0, 0, 1}, black},
        {"uniform half blue", true, {0, 0, 1, 0.5f}, {128, 128, 255, 255}},
        {"per-vertex half red", false, {0, 0, 0, 1}, {255, 128, 128, 255}},
    };
    for (const auto& list : lists)
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << list.what << ", " << c.what);
            fillTriangle(*records->triangulationData, {1, 1, 0}, {9, 1, 0}, {1, 9, 0}, {1, 0, 0, 0.5f});
            records->triangulationData->indices2 = list.edges;
            world.clear();
            expectStateKept([&] { Veltrin::renderTriangulation(scene.editor, c.colour, c.uniform); });
            read();
            EXPECT_TRUE(world.seen(Vec(5, 1), c.expected, 4)) << show(at(Vec(5, 1)));
            EXPECT_TRUE(world.seen(Vec(1, 5), c.expected, 4)) << show(at(Vec(1, 5)));
            EXPECT_EQ(world.seen(Vec(5, 5), c.expected, 4), list.longEdge) << show(at(Vec(5, 5)));
            EXPECT_TRUE(near(at(Vec(3, 3)), white)) << "lines only: " << show(at(Vec(3, 3)));
        }
}

TEST_F(ResultDrawingTest, ErrorMapFromItsColours)
{
    fillTriangle(*scene.records()->errorData, {1, 1, 0}, {9, 1, 0}, {1, 9, 0}, {0, 1, 0, 1});
    expectStateKept([&] { Veltrin::renderError(scene.editor); });
    read();
    EXPECT_TRUE(near(at(Vec(3, 3)), green)) << show(at(Vec(3, 3)));
}

TEST_F(ResultDrawingTest, FlowDirection)
{
    auto records = scene.records();
    auto& lines = *records->flowDirectionData;
    lines.clear();
    lines.positions = {{2, 5, 0}, {3.5f, 5, 0}};
    lines.colors.assign(2, Colour(0, 1, 0, 1));
    lines.dirty = false;
    fillTriangle(*records->triangulationData, {1, 1, 0}, {9, 1, 0}, {1, 9, 0}, {}, false);
    const auto draw = [&]
    {
        world.clear();
        expectStateKept([&] { Veltrin::renderFlowDirection(settings, objects, text, scene.editor); });
        read();
    };

    {
        SCOPED_TRACE("2D without the flow settings: nothing");
        scene.project.rendering->getParameterMap().erase("flow");
        draw();
        EXPECT_TRUE(near(at(Vec(3, 5)), white)) << show(at(Vec(3, 5)));
    }
    {
        SCOPED_TRACE("2D with them: the areas in the background colour, the lines over them");
        scene.project.settings("flow")["flow_dir_bk_color"] = Colour(0, 0, 1, 1);
        draw();
        EXPECT_TRUE(world.seen(Vec(3, 5), green)) << show(at(Vec(3, 5)));
        EXPECT_TRUE(near(at(Vec(7, 3)), blue)) << show(at(Vec(7, 3)));
        EXPECT_TRUE(world.seen(Vec(1, 5), magenta)) << "outline: " << show(at(Vec(1, 5)));
    }
    {
        SCOPED_TRACE("3D results: the lines over a faint subdivision");
        settings.results3D = true;
        draw();
        EXPECT_TRUE(world.seen(Vec(3, 5), green)) << show(at(Vec(3, 5)));
        EXPECT_TRUE(world.seen(Vec(5, 1), {230, 230, 230, 255}, 3)) << show(at(Vec(5, 1)));
        EXPECT_TRUE(near(at(Vec(2.5, 2.5)), white)) << show(at(Vec(2.5, 2.5)));
    }
}

// ---------------------------------------------------------------- isotherms

TEST_F(ResultDrawingTest, IsothermStylesAndWidths)
{
    // One horizontal black strip per style, without labels; the solid one
    // three times as wide.
    auto& data = *scene.records()->isothermsData;
    const double rows[3] = {2.5, 5.5, 8.5};
    std::vector<Isotherm> isotherms;
    for (int style = 0; style < 3; ++style)
        isotherms.push_back({{{line(Vec3(1.5, rows[style], 0), Vec3(8.5, rows[style], 0), 14)}},
                             style == 0 ? 3.0 : 1.0,
                             IsothermsData::Style(style)});
    fillIsotherms(data, isotherms);
    expectStateKept([&] { Veltrin::renderIsotherms(objects, text, data, false); });
    read();
    const auto coverage = [&](double y)
    {
        int on = 0;
        int all = 0;
        for (double x = 2.0; x < 8.0; x += 0.05, ++all)
            on += near(at(Vec(x, y)), black, 60) ? 1 : 0;
        return static_cast<double>(on) / all;
    };
    EXPECT_GT(coverage(2.5), 0.95) << "solid";
    EXPECT_NEAR(coverage(5.5), 0.5, 0.12) << "0xAAAA";
    EXPECT_NEAR(coverage(8.5), 0.75, 0.12) << "0xAFAF";
    EXPECT_TRUE(world.seen(Vec(5, 2.5 + 1.0 / 20), black, 60)) << "3 pixels wide";
    EXPECT_TRUE(near(at(Vec(5, 5.5), 0, 2), white)) << show(at(Vec(5, 5.5), 0, 2));
    EXPECT_TRUE(text.placedLabels.empty());
}

// The text centre of a placed isotherm label (its box less the margins of the
// background drawn behind it).
Vec2 textCentre(const Veltrin::LabelBox& box, const std::wstring& label, const Veltrin::TextData& text,
                bool boxed)
{
    float w = 0.0f;
    float h = 0.0f;
    Veltrin::getStringExtent(label, text, w, h);
    const Veltrin::LabelBox cover = Veltrin::writtenBox(Vec2(), w, h, text.textScale, boxed);
    return {box.x - cover.x + w / 2.0, box.y - cover.y + h / 2.0};
}

// Each value centred on its strip, moved in from the strip's ends by the
// label offset and half its box, so that it neither hangs past an end nor
// stands over another line.
TEST_F(ResultDrawingTest, IsothermLabelsStandOnTheirStripInsideItsEnds)
{
    auto& data = *scene.records()->isothermsData;
    const Vec3 a(1, 4, 0);
    const Vec3 b(9, 4, 0);
    fillIsotherms(data, {{{{line(a, b, 8), {0, 0, 0, 1}, {{20.0, a}, {20.0, b}}}}}});
    data.labels.distance = 5.0;
    text.isothermFormat = L"%.1f";
    expectStateKept([&] { Veltrin::renderIsotherms(objects, text, data, true); });

    const bool boxed = data.labels.background;
    float w = 0.0f;
    float h = 0.0f;
    Veltrin::getStringExtent(L"20.0 °C", text, w, h);
    const double half = Veltrin::writtenBox(Vec2(), w, h, 1.0, boxed).width / 2.0;
    const auto& boxes = text.placedLabels.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(text.placedLabels.texts(), (std::vector<std::wstring>{L"20.0 °C", L"20.0 °C"}));
    const Vec2 sa = screen(a);
    const Vec2 sb = screen(b);
    const Vec2 first = textCentre(boxes[0], L"20.0 °C", text, boxed);
    const Vec2 second = textCentre(boxes[1], L"20.0 °C", text, boxed);
    EXPECT_NEAR(first.x, sa.x + 5.0 + half, 1e-6);
    EXPECT_NEAR(second.x, sb.x - 5.0 - half, 1e-6);
    EXPECT_NEAR(first.y, sa.y, 1e-6) << "on the strip";
    EXPECT_NEAR(second.y, sb.y, 1e-6) << "on the strip";

    SCOPED_TRACE("another unit set: the converted value and unit");
    objects.unitsManager = boost::make_shared<ci::UnitsManager>();
    objects.unitsManager->setCurrentUnitsSet(L"US");
    text.placedLabels.clear();
    Veltrin::renderIsotherms(objects, text, data, true);
    ASSERT_EQ(text.placedLabels.size(), 2u);
    EXPECT_EQ(text.placedLabels.texts()[0], L"68.0 °F");
    const float wF = Veltrin::getStringExtentX(L"68.0 °F", text);
    EXPECT_EQ(text.placedLabels.boxes()[0].width, Veltrin::writtenBox(Vec2(), wF, h, 1.0, boxed).width);
}

// A strip that leaves the window has its value moved along it into the
// window, still on the strip; a strip wholly outside has none.
TEST_F(ResultDrawingTest, IsothermLabelsMoveAlongTheirStripIntoTheWindowOrAreDropped)
{
    auto& data = *scene.records()->isothermsData;
    const Vec3 off(-4, 6, 0);
    const Vec3 in(5, 6, 0);
    const Vec3 gone(-8, 3, 0);
    fillIsotherms(data, {{{{line(off, in, 9), {0, 0, 0, 1}, {{20.0, off}}},
                           {line(gone, Vec3(-6, 3, 0), 2), {0, 0, 0, 1}, {{10.0, gone}}}}}});
    expectStateKept([&] { Veltrin::renderIsotherms(objects, text, data, true); });
    const auto& boxes = text.placedLabels.boxes();
    ASSERT_EQ(boxes.size(), 1u) << "the strip outside the window has no label";
    EXPECT_NEAR(boxes[0].x, 0.0, 1e-6) << "moved in just far enough";
    EXPECT_NEAR(textCentre(boxes[0], text.placedLabels.texts()[0], text, data.labels.background).y,
                screen(in).y, 1e-6);
}

// Five strips 2 pixels apart, each with a value at its start: the values
// share the strips' length, each on its own strip, none over another; the
// ones with no place left on their strip are left out.
TEST_F(ResultDrawingTest, IsothermLabelsNeverOverlapAndKeepToTheirOwnStrip)
{
    auto& data = *scene.records()->isothermsData;
    std::vector<Strip> strips;
    std::vector<std::wstring> values;
    for (int i = 0; i < 5; ++i)
    {
        const Vec3 start(2, 5 + 0.1 * i, 0);
        strips.push_back({line(start, Vec3(8, 5 + 0.1 * i, 0), 6), {0, 0, 0, 1}, {{20.0 + i, start}}});
        values.push_back(std::to_wstring(20 + i) + L".0 °C");
    }
    text.isothermFormat = L"%.1f";
    fillIsotherms(data, {{strips}});
    Veltrin::renderIsotherms(objects, text, data, true);
    const auto labels = placed();
    ASSERT_GE(labels.size(), 2u);
    EXPECT_LT(labels.size(), strips.size()) << "some had no free place";
    expectDisjointInside(labels);
    for (std::size_t n = 0; n < text.placedLabels.size(); ++n)
    {
        const std::wstring& value = text.placedLabels.texts()[n];
        const auto i =
            static_cast<std::size_t>(std::find(values.begin(), values.end(), value) - values.begin());
        ASSERT_LT(i, values.size());
        const Vec2 centre = textCentre(text.placedLabels.boxes()[n], value, text, data.labels.background);
        EXPECT_NEAR(centre.y, screen(strips[i].points.front()).y, 0.5)
            << "value " << i << " on its own strip";
    }
}

// A picture for a report draws its texts larger (the picture's pixels per
// screen pixel): labels of isotherms that end close together near the
// picture's bottom edge keep apart, and none is cut by an edge.
TEST_F(ResultDrawingTest, IsothermLabelBoxesInAPictureAreDisjointAndInsideIt)
{
    auto& data = *scene.records()->isothermsData;
    std::vector<Isotherm> isotherms;
    // Six isotherms a little apart, from the lower half of the window down
    // past its bottom edge, so that their end labels crowd along that edge.
    for (int i = 0; i < 6; ++i)
    {
        const Vec3 start(1.0 + 1.6 * i, 3.0 - 0.4 * i, 0);
        const Vec3 end(1.0 + 1.6 * i, -1.0, 0);
        isotherms.push_back({{{line(start, end, 8), {0, 0, 0, 1}, {{-2.3 + i, start}, {-2.3 + i, end}}}}});
    }
    fillIsotherms(data, isotherms);
    for (const bool background : {false, true})
        for (const double scale : {1.0, 1.5})
        {
            SCOPED_TRACE(std::to_string(scale) + (background ? " with boxes" : ""));
            data.labels.background = background;
            text.textScale = scale;
            text.placedLabels.clear();
            Veltrin::renderIsotherms(objects, text, data, true);
            const auto labels = placed();
            ASSERT_GE(labels.size(), 2u);
            expectDisjointInside(labels);
        }
    text.textScale = 1.0;
}

TEST_F(ResultDrawingTest, IsothermViewWithAndWithoutTheTemperatureMap)
{
    fillIsotherms(*scene.records()->isothermsData,
                  {{{{line(Vec3(1.5, 7, 0), Vec3(8.5, 7, 0), 7), {0, 0, 0, 1}, {}}}}});
    const auto view = camera->getViewMatrix();
    drawMap({{"show_temperature", false}}, Veltrin::subRenderIsotherms);
    EXPECT_TRUE(camera->getViewMatrix() == view) << "the camera's view is given back";
    EXPECT_TRUE(near(at(Vec(2.5, 3)), white)) << show(at(Vec(2.5, 3)));
    EXPECT_TRUE(world.seen(Vec(2.5, 7), black, 60)) << show(at(Vec(2.5, 7)));
    EXPECT_TRUE(world.seen(Vec(4, 3), magenta)) << "outlines stay";

    world.clear();
    drawMap({}, Veltrin::subRenderIsotherms);
    EXPECT_TRUE(near(at(Vec(2.6, 3.1)), field(Vec(2.6, 3.1)), 6)) << "with the map";
    EXPECT_TRUE(world.seen(Vec(2.5, 7), black, 60)) << show(at(Vec(2.5, 7)));
}

TEST_F(ResultDrawingTest, AreasAndIsotherms)
{
    fillIsotherms(*scene.records()->isothermsData,
                  {{{{line(Vec3(1.5, 7, 0), Vec3(8.5, 7, 0), 7), {0, 0, 0, 1}, {{20.0, Vec3(1.5, 7, 0)}}}}}});
    expectStateKept(
        [&] {
            Veltrin::renderAreasAndIsotherms(settings, objects, text, {}, scene.editor, {}, {},
                                             Vec3(10, 10, 0));
        });
    read();
    // The areas at half over white, the map at 70 % over them.
    const Vec p(2.6, 3.1);
    const Rgba areas = mix(bytes(areaGrey), white, 0.5);
    EXPECT_TRUE(near(at(p), mix(field(p), areas, 0.7), 6))
        << show(at(p)) << " vs " << show(mix(field(p), areas, 0.7));
    EXPECT_TRUE(world.seen(Vec(2.5, 7), black, 60));
    EXPECT_TRUE(text.placedLabels.empty()) << "no isotherm labels in this view";
}

// ---------------------------------------------------------------- areas, names, labels

TEST_F(ResultDrawingTest, AreaNumbersByCyclePosition)
{
    const auto& cycles = scene.editor->getCurrentCyclicRenderingDataManager().getCyclesData();
    ASSERT_EQ(cycles.size(), 3u);
    const auto third = std::find_if(cycles.begin(), cycles.end(),
                                    [](const auto& c) { return c.cycle && c.cycle->m_color == areaBrown; });
    ASSERT_NE(third, cycles.end());
    const int thirdIndex = static_cast<int>(third - cycles.begin());
    const Vec3 thirdLabel = third->center;

    ci::ParameterMap& look = scene.project.settings("areas");
    look["labels_background"] = true;
    look["labels_color"] = Colour(0, 0, 0, 1);
    look["labels_bk_color"] = Colour(1, 1, 1, 1);
    const auto draw = [&](bool cavities)
    {
        look["show_cavities"] = cavities;
        text.placedLabels.clear();
        world.clear();
        expectStateKept(
            [&] { Veltrin::renderSimulationAreas(settings, objects, text, scene.editor, {}, {}, false); });
        read();
        return placed();
    };
    // The pixels of the label box at the third area's label point.
    const auto block = [&]
    {
        const Vec2 s = screen(thirdLabel);
        float w = 0.0f;
        float h = 0.0f;
        Veltrin::getStringExtent(L"3", text, w, h);
        std::vector<Rgba> pixels;
        for (int y = 0; y < static_cast<int>(h); ++y)
            for (int x = 0; x < static_cast<int>(w); ++x)
                pixels.push_back(
                    world.pixel(static_cast<int>(s.x) + x, side - 1 - (static_cast<int>(s.y - 8) + y)));
        return pixels;
    };

    const auto all = draw(true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(near(at(Vec(2.5, 2)), bytes(areaGrey))) << show(at(Vec(2.5, 2)));
    EXPECT_TRUE(near(at(Vec(5, 2)), bytes(cavityGreen))) << show(at(Vec(5, 2)));
    const auto shown = block();

    const auto hidden = draw(false);
    ASSERT_EQ(hidden.size(), 2u) << "the cavity has no number";
    EXPECT_TRUE(near(at(Vec(5, 2)), white)) << "nor an area: " << show(at(Vec(5, 2)));
    EXPECT_EQ(block(), shown) << "the third area keeps its number";

    // The same label drawn alone with its number, and with the next lower one.
    const auto alone = [&](int index)
    {
        text.placedLabels.clear();
        world.clear();
        Veltrin::renderSimulationAreaLabels(objects, text, {{thirdLabel, index}}, {0, 0, 0, 1}, {1, 1, 1, 1},
                                            true);
        read();
        return block();
    };
    EXPECT_EQ(alone(thirdIndex), shown);
    EXPECT_NE(alone(thirdIndex - 1), shown);

    text.placedLabels.clear();
    Veltrin::renderSimulationAreas(settings, objects, text, scene.editor, {}, {}, true);
    EXPECT_TRUE(text.placedLabels.empty()) << "no labels asked";
}

TEST_F(ResultDrawingTest, NoResultAreasWithoutCyclesAndAreasEditor)
{
    ResultScene noGraph(L"", false);
    expectStateKept(
        [&] { Veltrin::renderSimulationAreas(settings, objects, text, noGraph.editor, {}, {}, false); });
    read();
    EXPECT_TRUE(near(at(Vec(2.5, 2)), white)) << show(at(Vec(2.5, 2)));
    EXPECT_TRUE(text.placedLabels.empty());
}

TEST_F(ResultDrawingTest, SimulationNameAtTheTopRight)
{
    expectStateKept([&] { Veltrin::renderSimulationName(text, scene.editor); });
    read();
    const float w = Veltrin::getStringExtentX(L"Winter", text);
    ASSERT_GT(w, 10.0f);
    // The black box reaches into the corner; left of it the canvas is empty.
    EXPECT_TRUE(near(world.pixel(side - 7, side - 5), black, 20)) << show(world.pixel(side - 7, side - 5));
    EXPECT_TRUE(near(world.pixel(side - static_cast<int>(w) - 20, side - 5), white));

    ResultScene unnamed(L"");
    world.clear();
    Veltrin::renderSimulationName(text, unnamed.editor);
    read();
    EXPECT_TRUE(near(world.pixel(side - 7, side - 5), white));
}

TEST_F(ResultDrawingTest, SimulationBoundaryAndOperationLabels)
{
    for (const bool inside : {true, false})
    {
        settings.mouseInside = inside;
        world.clear();
        expectStateKept([&]
                        { Veltrin::renderSimulationBoundary(settings, objects, text, {}, scene.editor); });
        read();
        EXPECT_TRUE(world.seen(Vec(4, 5), magenta)) << "the boundary graph's outline";
    }
}

// ---------------------------------------------------------------- condensation, minimum temperatures

TEST_F(ResultDrawingTest, CondensationStripsOverEverything)
{
    auto records = scene.records();
    auto& strips = *records->condensationData;
    strips.clear();
    strips.stripPositions = {{{2, 2, 0}, {8, 2, 0}}};
    strips.stripIndices = {{0, 1}};
    strips.stripColors = {{Colour(0, 1, 0, 1), Colour(0, 1, 0, 1)}};
    strips.dirty = false;
    fillIsotherms(*records->condensationIsothermsData,
                  {{{{line(Vec3(1.5, 8, 0), Vec3(8.5, 8, 0), 7), {0, 0, 1, 1}, {}}}}});
    fillIsotherms(*records->isothermsData, {});

    // A quad in front of the strips, with the depth test on.
    glEnable(GL_DEPTH_TEST);
    glColor4f(1, 0, 0, 1);
    glBegin(GL_QUADS);
    glVertex3d(1, 1, 5);
    glVertex3d(9, 1, 5);
    glVertex3d(9, 3, 5);
    glVertex3d(1, 3, 5);
    glEnd();
    const auto view = camera->getViewMatrix();
    expectStateKept(
        [&] { Veltrin::renderCondensation(settings, objects, text, scene.editor, Vec3(10, 10, 0), false); });
    glDisable(GL_DEPTH_TEST);
    read();
    EXPECT_TRUE(camera->getViewMatrix() == view) << "the camera's view is given back";
    EXPECT_TRUE(near(at(Vec(5, 2)), green)) << show(at(Vec(5, 2)));
    // 6 pixels wide at text scale 1.
    EXPECT_TRUE(near(at(Vec(5, 2), 0, 2), green)) << show(at(Vec(5, 2), 0, 2));
    EXPECT_TRUE(near(at(Vec(5, 2), 0, 5), {255, 0, 0, 255})) << show(at(Vec(5, 2), 0, 5));
    EXPECT_TRUE(world.seen(Vec(5, 8), blue)) << "the condensation isotherm";
}

TEST_F(ResultDrawingTest, MinimumTemperatureMarkersAndValues)
{
    auto records = scene.records();
    records->temperatureData->labels.background = true;
    records->temperatureData->labels.backgroundColor = {1, 1, 0, 1};
    const Vec3 p(5, 5, 0);
    // `count` values at one point, the highest first.
    const auto draw = [&](int count)
    {
        records->minTemperaturePointList.clear();
        for (int i = count; i >= 1; --i)
            records->minTemperaturePointList.emplace_back(p, static_cast<double>(i));
        world.clear();
        expectStateKept([&] { Veltrin::renderMinTemperaturePoints(objects, text, results()); });
        read();
    };
    const Rgba yellow{255, 255, 0, 255};
    const auto pixel = [&](double x, double y)
    { return world.pixel(static_cast<int>(x), side - 1 - static_cast<int>(y)); };
    const double gap = Veltrin::labelGap(text);
    // Every two values at least the gap apart, each inside the window and
    // drawn on its yellow box where it was recorded.
    const auto expectApartAndDrawn = [&]
    {
        const auto boxes = text.placedLabels.boxes();
        for (std::size_t i = 0; i < boxes.size(); ++i)
        {
            EXPECT_TRUE(ci::geometry::labelBoxInside(boxes[i], {0, 0, double(side), double(side)})) << i;
            EXPECT_TRUE(near(pixel(boxes[i].x + 1, boxes[i].y + boxes[i].height / 2), yellow, 10))
                << i << ": " << show(pixel(boxes[i].x + 1, boxes[i].y + boxes[i].height / 2));
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(ci::geometry::labelBoxesConflict(boxes[i], boxes[j], gap)) << i << " and " << j;
        }
    };

    text.placedLabels.clear();
    draw(5);
    // Markers: blue at the point, a black ring around it.
    EXPECT_TRUE(near(at(Vec(5, 5)), blue, 10)) << show(at(Vec(5, 5)));
    EXPECT_TRUE(near(at(Vec(5, 5), -2, 0), black, 10)) << show(at(Vec(5, 5), -2, 0));
    // Recorded among the frame's labels, so that later labels keep off them.
    ASSERT_EQ(text.placedLabels.size(), 5u);
    expectApartAndDrawn();
    // The lowest value, given last, keeps the place at the point: its box
    // starts 2 pixels left of the point, level with it.
    float w = 0.0f;
    float h = 0.0f;
    Veltrin::getStringExtent(L"1.00 °C", text, w, h);
    const Vec2 s = screen(p);
    const Veltrin::LabelBox atPoint = Veltrin::writtenBox(s, w, h, text.textScale, true);
    const auto boxes = text.placedLabels.boxes();
    EXPECT_TRUE(std::find(boxes.begin(), boxes.end(), atPoint) != boxes.end());

    SCOPED_TRACE("values over a label placed before them in the frame move off it");
    text.placedLabels.clear();
    text.placedLabels.add(atPoint);
    draw(1);
    ASSERT_EQ(text.placedLabels.size(), 2u);
    EXPECT_FALSE(
        ci::geometry::labelBoxesConflict(text.placedLabels.boxes()[0], text.placedLabels.boxes()[1], gap));

    SCOPED_TRACE("more values than room: those written stay apart, every marker is drawn");
    text.placedLabels.clear();
    draw(30);
    EXPECT_LT(text.placedLabels.size(), 30u);
    expectApartAndDrawn();
    EXPECT_TRUE(near(at(Vec(5, 5)), blue, 10)) << show(at(Vec(5, 5)));
}

// The drawing steps of one frame hand labels that compete for the place at
// one point, in the reverse of the stated order: the minimum keeps its place
// at the point, the isotherm's value moves along its strip off it, and the
// area number, which has that one place only, is left out. Each alone would
// take the place.
TEST_F(ResultDrawingTest, OneFramesLabelsTakeTheirPlacesByKind)
{
    auto records = scene.records();
    records->temperatureData->labels.background = true;
    const Vec3 p(5, 5, 0);
    records->minTemperaturePointList = {{p, 1.0}};
    auto& data = *records->isothermsData;
    fillIsotherms(data, {{{{line(Vec3(1, 5, 0), Vec3(9, 5, 0), 8), {0, 0, 0, 1}, {{20.0, p}}}}}});
    data.labels.distance = 0.0;
    text.isothermFormat = L"%.1f";
    const std::vector<Veltrin::AreaNumber> numbers = {{p, 0}};
    const auto areaNumbers = [&]
    { Veltrin::renderSimulationAreaLabels(objects, text, numbers, {0, 0, 0, 1}, {1, 1, 1, 1}, false); };

    float w = 0.0f;
    float h = 0.0f;
    Veltrin::getStringExtent(L"1.00 °C", text, w, h);
    const Veltrin::LabelBox atPoint = Veltrin::writtenBox(screen(p), w, h, text.textScale, true);
    const double gap = Veltrin::labelGap(text);
    const auto alone = [&](const std::function<void()>& step)
    {
        text.placedLabels.clear();
        step();
        EXPECT_EQ(text.placedLabels.size(), 1u);
        return text.placedLabels.empty() ? Veltrin::LabelBox{} : text.placedLabels.boxes()[0];
    };
    const Veltrin::LabelBox isothermAlone = alone([&] { Veltrin::renderIsotherms(objects, text, data, true); });
    const Veltrin::LabelBox numberAlone = alone(areaNumbers);
    ASSERT_TRUE(ci::geometry::labelBoxesConflict(isothermAlone, atPoint, gap)) << "they compete";
    ASSERT_TRUE(ci::geometry::labelBoxesConflict(numberAlone, atPoint, gap)) << "they compete";

    text.placedLabels.clear();
    expectStateKept(
        [&]
        {
            Veltrin::LabelPass frame(text);
            areaNumbers();
            Veltrin::renderIsotherms(objects, text, data, true);
            Veltrin::renderMinTemperaturePoints(objects, text, results());
            EXPECT_TRUE(text.placedLabels.empty()) << "nothing placed before the pass ends";
        });
    const auto& boxes = text.placedLabels.boxes();
    const auto& texts = text.placedLabels.texts();
    ASSERT_EQ(boxes.size(), 2u) << "the isotherm's value and the minimum";
    EXPECT_EQ(texts[0], L"20.0 °C");
    EXPECT_EQ(boxes[1], atPoint) << "the minimum at its point";
    EXPECT_FALSE(ci::geometry::labelBoxesConflict(boxes[0], atPoint, gap));
    EXPECT_NEAR(boxes[0].y, isothermAlone.y, 1e-9) << "moved along its level strip";
    EXPECT_NE(boxes[0].x, isothermAlone.x);
}

// The 2D results in the camera's 3D view (seen from the top): the raised map
// with the areas mirrored under it, the subdivision over it, the strips on
// the mirrored areas and the areas under a 70 % map, each keeping the state
// (the front faces the mirror turns included).
TEST_F(ResultDrawingTest, InterpolatedThreeDView)
{
    world.end();
    camera->setStandardView(Veltrin::Camera2DGUIManager::Top);
    camera->getCurrentView()->is3D = true;
    world.begin();
    ASSERT_TRUE(camera->isInterpolatedView3D());
    auto records = scene.records();
    auto& strips = *records->condensationData;
    strips.clear();
    strips.stripPositions = {{{2, 2, 0}, {8, 2, 0}, {8, 2, 0.5f}, {2, 2, 0.5f}}};
    strips.stripIndices = {{0, 1}};
    strips.stripColors = {std::vector<Colour>(4, Colour(0, 1, 0, 1))};
    strips.dirty = false;
    fillIsotherms(*records->condensationIsothermsData, {});
    fillIsotherms(*records->isothermsData,
                  {{{{line(Vec3(1.5, 7, 0), Vec3(8.5, 7, 0), 7), {0, 0, 0, 1}, {}}}}});

    drawMap({{"condensation", true}});
    EXPECT_FALSE(near(at(Vec(2.6, 6.1)), white)) << "the raised map: " << show(at(Vec(2.6, 6.1)));
    world.clear();
    drawMap({}, Veltrin::subRenderIsotherms);
    expectStateKept(
        [&]
        {
            Veltrin::renderCondensation(settings, objects, text, scene.editor, Vec3(10, 10, 2), true);
            Veltrin::renderAreasAndIsotherms(settings, objects, text, {}, scene.editor, {}, {},
                                             Vec3(10, 10, 2));
        });
}

// ---------------------------------------------------------------- section elements

TEST_F(ResultDrawingTest, SectionElementsOverTheResultsWithTheirLengthsAndU)
{
    // One element of the first elements group across the section at y = 5, from x = 2 to 8, and
    // the run's results of that group; a second group without results.
    const auto editorWithElement = [](double y)
    {
        auto lines = boost::make_shared<ci::geometry::LinesGraph2D>(Vec(16, 16), true, true);
        auto elements = boost::make_shared<ci::geometry::ElementsGraph2D>(Vec(64, 64), true);
        auto editor = boost::make_shared<ci::geometry::ElementsGUIManager>(nullptr, lines, elements, 10);
        auto element = boost::make_shared<hc::SectionElement>();
        element->m_v1 = {Vec(2, y), Vec(2, y)};
        element->m_v2 = {Vec(8, y), Vec(8, y)};
        element->m_width = 2.0;
        editor->getSectionElements().push_back(element);
        return editor;
    };
    const auto first = editorWithElement(5.0);
    const auto second = editorWithElement(3.0);
    const ci::ParameterMap groupResults{{"element_0", ci::ParameterMap{{"length", 6.0}, {"u", 0.25}}}};
    ResultScene withElements(L"Winter", true, {{"elements_1", groupResults}});
    settings.elementsColor = {0, 0, 1, 1};
    settings.sectionElementsFontId = 0;

    struct Case
    {
        const char* what;
        ci::ParameterMap parameters;
        bool drawn;
    };
    const Case cases[] = {
        {"shown by default", {}, true},
        {"shown", {{"show_section_elements", true}}, true},
        {"hidden by the view's settings", {{"show_section_elements", false}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        world.clear();
        text.labelScreenInfos.clear();
        text.placedLabels.clear();
        expectStateKept(
            [&]
            {
                Veltrin::renderSectionElementsSimulation(settings, objects, text, c.parameters, nullptr,
                                                         {first, second}, withElements.editor);
            });
        read();
        // The band of the length in the elements' colour (between the handles at 2, 3.5, 5 and 8);
        // name, U and length texts, all of element 0 of the group with results. The group without
        // results draws nothing.
        for (const double x : {4.25, 6.5})
        {
            EXPECT_EQ(world.seen(Vec(x, 5), blue), c.drawn) << x << ": " << show(at(Vec(x, 5)));
            EXPECT_FALSE(world.seen(Vec(x, 3), blue)) << x;
        }
        int texts = 0;
        for (const auto& info : text.labelScreenInfos)
            texts += info.labelId == 0 ? 1 : 0;
        EXPECT_EQ(texts, c.drawn ? 3 : 0);
    }

    // A results editor without elements results, or none at all, draws no element.
    for (const Veltrin::EditorPtr& results : {Veltrin::EditorPtr(scene.editor), Veltrin::EditorPtr()})
    {
        world.clear();
        text.labelScreenInfos.clear();
        Veltrin::renderSectionElementsSimulation(settings, objects, text, {}, nullptr, {first}, results);
        read();
        EXPECT_FALSE(world.seen(Vec(4.25, 5), blue));
        EXPECT_TRUE(text.labelScreenInfos.empty());
    }
}

// A double section element standing up the window, as the generated T and L
// carry them: its name, U and two lengths would cover each other at the places
// they are first given; drawn, every text stands apart from the others and
// inside the window, and none is left out.
TEST_F(ResultDrawingTest, SectionElementTextsStandApart)
{
    auto lines = boost::make_shared<ci::geometry::LinesGraph2D>(Vec(16, 16), true, true);
    auto elements = boost::make_shared<ci::geometry::ElementsGraph2D>(Vec(64, 64), true);
    auto editor = boost::make_shared<ci::geometry::ElementsGUIManager>(nullptr, lines, elements, 10);
    auto element = boost::make_shared<hc::SectionElement>();
    ci::ParameterMap options = element->m_parameterMap;
    options["name"] = std::wstring(L"Section element");
    options["double_length"] = true;
    options["double_length_d"] = 1.0;
    element->setParameterMap(options);
    element->m_v1 = {Vec(5, 1), Vec(5, 1)};
    element->m_v2 = {Vec(5, 9), Vec(5, 9)};
    element->m_width = 2.0;
    editor->getSectionElements().push_back(element);
    ASSERT_EQ(element->getNumLengths(), 2);
    const ci::ParameterMap results{{"element_0", ci::ParameterMap{{"length_0", 8.0}, {"u", 1.7479}}}};

    // Where the texts were first given (top-left corners of their boxes).
    Vec centre;
    element->getCenter(centre);
    const Vec2 c = screen(Vec3(centre.x, centre.y, 0));
    const Vec2 m =
        screen(Vec3((element->getV1(0).x + centre.x) / 2, (element->getV1(0).y + centre.y) / 2, 0));
    float w = 0.0f;
    float h = 0.0f;
    std::vector<Veltrin::LabelBox> first;
    Veltrin::getStringExtent(L"Section element", text, w, h);
    first.push_back(Veltrin::writtenBox({c.x + 15, c.y + std::floor(h)}, w, h, 1.0, true));
    const double nameHeight = h;
    Veltrin::getStringExtent(L"U: 1.7479 W/m²K", text, w, h);
    first.push_back(Veltrin::writtenBox({c.x + 15, c.y + 4 + 2 * std::floor(nameHeight)}, w, h, 1.0, true));
    double y = m.y;
    for (const wchar_t* length : {L"Li:8.00 mm", L"Le:8.00 mm"})
    {
        Veltrin::getStringExtent(length, text, w, h);
        y -= std::floor(1.3 * h);
        first.push_back(Veltrin::writtenBox({m.x + 15, y}, w, h, 1.0, true));
    }
    bool covered = false;
    for (std::size_t i = 0; i < first.size(); ++i)
        for (std::size_t j = i + 1; j < first.size(); ++j)
            covered = covered || ci::geometry::labelBoxesConflict(first[i], first[j], 0.0);
    ASSERT_TRUE(covered) << "the element's texts no longer cover each other where first given";

    text.labelScreenInfos.clear();
    text.placedLabels.clear();
    expectStateKept(
        [&]
        {
            Veltrin::renderSectionElements(settings, objects, text, editor, results, false, {1, 1, 1, 1},
                                           {0, 0, 0, 1}, true);
        });
    ASSERT_EQ(text.labelScreenInfos.size(), 4u) << "name, U, Li and Le";
    const auto boxes = text.placedLabels.boxes();
    ASSERT_EQ(boxes.size(), 4u);
    const double gap = Veltrin::labelGap(text);
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        EXPECT_TRUE(ci::geometry::labelBoxInside(boxes[i], {0, 0, double(side), double(side)})) << i;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(ci::geometry::labelBoxesConflict(boxes[i], boxes[j], gap)) << i << " and " << j;
    }
    // Each text is written inside a box of its own.
    for (const auto& info : text.labelScreenInfos)
    {
        const Veltrin::LabelBox written{double(info.x), double(info.y), double(info.width),
                                        double(info.height)};
        EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(),
                                [&](const Veltrin::LabelBox& box)
                                { return ci::geometry::labelBoxInside(written, box); }),
                  1)
            << info.x << ", " << info.y;
    }
}

// Each length is written with the side ψ measures it on, as the element's
// output pairs them: a double element's length 0 is internal unless its
// "psi_lengths" says "ext_int", a single one marked "ext" is external, and a
// single one of no stated side keeps "L1:".
TEST_F(ResultDrawingTest, SectionElementLengthsAreWrittenWithTheirSide)
{
    struct Case
    {
        const char* marker;
        bool doubleLength;
        std::vector<std::wstring> lengths;
    };
    const std::vector<Case> cases{
        {"", true, {L"Li:8.00 mm", L"Le:6.00 mm"}},
        {"ext_int", true, {L"Le:8.00 mm", L"Li:6.00 mm"}},
        {"ext", false, {L"Le:8.00 mm"}},
        {"", false, {L"L1:8.00 mm"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.marker << "\" " << (c.doubleLength ? "double" : "single"));
        auto lines = boost::make_shared<ci::geometry::LinesGraph2D>(Vec(16, 16), true, true);
        auto elements = boost::make_shared<ci::geometry::ElementsGraph2D>(Vec(64, 64), true);
        auto editor = boost::make_shared<ci::geometry::ElementsGUIManager>(nullptr, lines, elements, 10);
        auto element = boost::make_shared<hc::SectionElement>();
        ci::ParameterMap options = element->m_parameterMap;
        options["double_length"] = c.doubleLength;
        options["double_length_d"] = 1.0;
        options["psi_lengths"] = std::string(c.marker);
        element->setParameterMap(options);
        element->m_v1 = {Vec(2, 1), Vec(2, 2)};
        element->m_v2 = {Vec(2, 9), Vec(2, 8)};
        element->m_width = 2.0;
        editor->getSectionElements().push_back(element);

        text.labelScreenInfos.clear();
        text.placedLabels.clear();
        Veltrin::renderSectionElements(settings, objects, text, editor, {}, false, {1, 1, 1, 1}, {0, 0, 0, 1},
                                       true);
        std::vector<std::wstring> lengths;
        for (const std::wstring& written : text.placedLabels.texts())
            if (written != L"Section element") // the default name
                lengths.push_back(written);
        EXPECT_EQ(lengths, c.lengths);
    }
}

TEST_F(ResultDrawingTest, MissingEditorsDrawNothing)
{
    const Veltrin::EditorPtr none;
    expectStateKept(
        [&]
        {
            Veltrin::renderTemperatureFlowIsotherms(settings, objects, text, {}, none, none, Vec3(),
                                                    Veltrin::subRenderTemperature);
            Veltrin::renderAreasAndIsotherms(settings, objects, text, {}, none, none, none, Vec3());
            Veltrin::renderTriangulation(none, {0, 0, 0, 1}, true);
            Veltrin::renderError(none);
            Veltrin::renderFlowDirection(settings, objects, text, none);
            Veltrin::renderSimulationAreas(settings, objects, text, none, none, none, false);
            Veltrin::renderCondensation(settings, objects, text, none, Vec3(), true);
            Veltrin::renderMinTemperaturePoints(objects, text, {});
            Veltrin::renderSimulationBoundary(settings, objects, text, none, none);
            Veltrin::renderSimulationName(text, none);
            Veltrin::renderBoundary(settings, objects, text, none, none);
        });
    read();
    EXPECT_TRUE(near(at(Vec(5, 5)), white));
}

} // namespace
