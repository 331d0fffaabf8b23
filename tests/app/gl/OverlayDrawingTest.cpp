// The overlays over the model: ruler, snap marker, grid unit and 3D axis
// letters, drawn into a framebuffer object through the real camera.

#include "DrawingStateCheck.h"
#include "DrawingTestSupport.h"
#include "ShaderTestSupport.h"

#include "Camera2DGUIManager.h"
#include "RenderingOverlays.h"
#include "font/OgfTestFont.h"
#include "rendering/OGLText.h"
#include "support/ScratchFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using rendering_test::expectStateKept;
using shader_test::OffscreenTarget;
using shader_test::Rgba;
using Vec = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;

// The render target, the font setup and the pixel count in drawnPixels all use this edge length,
// so they have to change together.
constexpr int side = 200;

TEST(RulerTextTest, NumberAndUnitWithoutBlank)
{
    struct Case
    {
        double length;
        const wchar_t* format;
        const wchar_t* expected;
    };
    // Zero is still written out as a length, and the last row's format has no floating-point
    // conversion, yet two decimals are expected.
    const Case cases[] = {{125.0, L"%.2f", L"125.00mm"}, {0.0, L"%.2f", L"0.00mm"}, {1.5, L"%s", L"1.50mm"}};
    for (const Case& c : cases)
        EXPECT_EQ(Veltrin::rulerText(c.length, {}, L"mm", c.format), c.expected);
}

// GoogleTest builds a new fixture for each test, so settings changed in one test don't reach the
// next. SetUp and TearDown bracket the body with beginPlain and endChecked.
class OverlayDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here leaves SetUp at once, and GoogleTest then skips the test body.
        ASSERT_TRUE(world.complete());
        const auto font = rendering_test::oneGlyphFont();
        ASSERT_TRUE(font);
        rendering_test::useFont(text, font, 1.0, side);

        camera = world.camera();
        // The overlays draw through the same camera the tests hold, which is how a test switches
        // the current view to 3D.
        objects.camera = camera;
        // Each role gets its own colour, so a probed pixel tells what was drawn there: blue text,
        // black contrast, green grid, white background.
        objects.interpolation.textColor = {0, 0, 1, 1};
        settings.contrastColor = {0, 0, 0, 1};
        settings.inactiveGridColor = {0, 1, 0, 1};
        settings.backgroundColor = {1, 1, 1, 1};
        settings.pointSize = 4.0;
        settings.snapActive = true;
        settings.mouseInside = true;

        world.beginPlain();
    }
    void TearDown() override { world.endChecked(); }

    Rgba at(const Vec& p) const { return world.at(p); }
    bool seen(const Vec& p, const Rgba& color) const { return world.seen(p, color); }
    // Reads the target back itself, then counts every pixel that isn't opaque white. Anything
    // drawn in the background colour is not counted.
    int drawnPixels()
    {
        world.read();
        int count = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                count += world.pixel(x, y) != Rgba{255, 255, 255, 255};
        return count;
    }

    rendering_test::WorldTarget world{side};
    Veltrin::RenderingSettings settings;
    Veltrin::RenderingObjects objects;
    Veltrin::TextData text;
    boost::shared_ptr<Veltrin::Camera2DGUIManager> camera;
};

TEST_F(OverlayDrawingTest, SnapMarkerOnlyWhileSnappingInside)
{
    struct Case
    {
        bool active, inside, gridPoint;
        Rgba centre;
    };
    // The centre is black with or without a grid point; turning off either flag leaves it white.
    const Case cases[] = {{true, true, false, {0, 0, 0, 255}},
                          {true, true, true, {0, 0, 0, 255}},
                          {false, true, true, {255, 255, 255, 255}},
                          {true, false, true, {255, 255, 255, 255}}};
    for (const Case& c : cases)
    {
        settings.snapActive = c.active;
        settings.mouseInside = c.inside;
        // Without this, the marker from the first two rows would still be there when the last two
        // expect a white centre.
        world.clear();
        expectStateKept([&] { Veltrin::renderSnap(settings, objects, Vec3(5, 5, 0), c.gridPoint, true); });
        world.read();
        EXPECT_EQ(at(Vec(5, 5)), c.centre) << c.active << c.inside;
        // The grid point's wider ring shows around the contrast point.
        const Rgba ring = world.at(Vec(5, 5), 5, 5);
        // Comparing two booleans checks both directions: the second row must show green here, and
        // the other three must not.
        EXPECT_EQ(ring == Rgba({0, 255, 0, 255}), c.active && c.inside && c.gridPoint)
            << c.active << c.inside;
    }
}

// The ruler runs from (2, 2) to (8, 2), so its length is 6 and (3, 2) lies on the line.
TEST_F(OverlayDrawingTest, RulerWithTickAndBoxedLength)
{
    text.labelScreenInfos.clear();
    expectStateKept(
        [&]
        { Veltrin::renderRuler(settings, objects, text, {}, Vec3(8, 2, 0), Vec3(2, 2, 0), Vec3(8, 2, 0)); });
    world.read();
    EXPECT_EQ(at(Vec(3, 2)), Rgba({0, 0, 0, 255}));
    // The tick: 5 % of the length (0.3) either side of the end, across it.
    EXPECT_TRUE(seen(Vec(8, 2.2), Rgba({0, 0, 0, 255})));
    // 0.6 from the end is twice the tick's reach of 0.3, so a tick drawn too long fails here.
    EXPECT_FALSE(seen(Vec(8, 2.6), Rgba({0, 0, 0, 255})));
    // The hole at the snapped point.
    EXPECT_EQ(at(Vec(8, 2)), Rgba({255, 255, 255, 255}));
}

TEST_F(OverlayDrawingTest, GridUnitHiddenOnlyFullyIn3D)
{
    struct Case
    {
        bool visible, current3D;
        double interpolation;
        bool drawn;
    };
    // An interpolation of 0.999 must still draw, so the unit may vanish only once the change to 3D
    // is complete.
    const Case cases[] = {{false, false, 0.0, false},
                          {true, false, 0.0, true},
                          {true, true, 1.0, false},
                          {true, true, 0.999, true}};
    settings.gridSize = 10.0;
    settings.gridZoomMultiplier = 1.0;
    for (const Case& c : cases)
    {
        settings.gridVisible = c.visible;
        settings.viewInterpolation = c.interpolation;
        camera->getCurrentView()->is3D = c.current3D;
        world.clear();
        expectStateKept([&] { Veltrin::renderUnit(settings, objects, text); });
        // Counting over the whole target keeps the check independent of where the unit is placed.
        EXPECT_EQ(drawnPixels() > 0, c.drawn) << c.visible << c.current3D << c.interpolation;
    }
    // The last row leaves the view in 3D, so it is set back before TearDown runs.
    camera->getCurrentView()->is3D = false;
}

TEST_F(OverlayDrawingTest, AxisLettersKeepTheState)
{
    expectStateKept([&] { Veltrin::render3DAxis(settings, objects, text); });
}

} // namespace
