// The canvas camera without a display: named views, zoom steps, fits, the
// blend of the view on screen, the standard orientations, the pixel and world
// conversions and snapping. Expected values are worked out by hand from the
// definitions: a viewport w x h, zoom z (one world unit spans z w pixels),
// centre (cx, cy), pixel rows from the top:
//   pixel to world: x = (px - w/2) / (z w) + cx, y = (h - 1 - py - h/2) / (z w) + cy
//   world to pixel: px = w/2 + (x - cx) z w,   py = h/2 - (y - cy) z w
// and rotations as row-vector matrices, p -> p R, with Rx(a) taking
// (x, y, z) to (x, y cos a - z sin a, y sin a + z cos a).

#include "Camera2DGUIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace camera_test
{

using Veltrin::Camera2DGUIManager;
using Veltrin::CameraView;
using Vec2 = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using Quat = ci::math::quat<double>;

// The constants the canvas creates its camera with.
constexpr double kDefaultZoom = 2.0;
constexpr double kZoomStep = 1.2;
constexpr double kMinZoom = 0.009999999776482582; // 0.01f
constexpr double kMaxZoom = 170.0;
constexpr double kRotationSpeed = 0.005;

const double kPi = std::acos(-1.0);

class CameraTest : public ::testing::Test
{
protected:
    CameraTest() { camera.setViewportSize({800, 600}); }

    // Shows the current view at once.
    void showCurrent(bool fitDepth = false)
    {
        camera.prepareFrame(1.0, Vec3(), sceneMin, sceneMax, fitDepth);
    }

    Camera2DGUIManager camera{kDefaultZoom, kZoomStep, kMinZoom, kMaxZoom, kRotationSpeed};
    Vec3 sceneMin{-1.0, -1.0, -1.0};
    Vec3 sceneMax{1.0, 1.0, 1.0};
};

void expectNear(const Vec3& actual, const Vec3& expected, double tolerance, const std::string& what = {})
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

CameraView view3D(const Quat& q, const Vec3& centre = {}, double zoom = 1.0)
{
    CameraView v;
    v.q = q;
    v.center = centre;
    v.zoom = zoom;
    v.is3D = true;
    return v;
}

// Half-angle quaternion of a turn by a about the unit axis (x, y, z).
Quat turn(double a, double x, double y, double z)
{
    const double s = std::sin(a / 2.0);
    return {std::cos(a / 2.0), s * x, s * y, s * z};
}

TEST_F(CameraTest, ConstructionMakesTheDefaultViewCurrentAndShowsTheZeroView)
{
    CameraView stored;
    ASSERT_TRUE(camera.getView(L"default", stored));
    EXPECT_EQ(stored.zoom, kDefaultZoom);
    EXPECT_EQ(stored.center, Vec3());
    EXPECT_EQ(stored.q, Quat());
    EXPECT_EQ(stored.rotationCenter, Vec3());
    EXPECT_FALSE(stored.is3D);
    EXPECT_EQ(stored.interpolationTime, 800.0);
    EXPECT_EQ(camera.getCurrentView()->zoom, kDefaultZoom);

    // Nothing shown yet: the previous and interpolated views have zoom 0, so
    // pixels convert to the origin and the visible rectangle is empty.
    EXPECT_EQ(camera.getPreviousView().zoom, 0.0);
    EXPECT_EQ(camera.getInterpolatedView().zoom, 0.0);
    EXPECT_FALSE(camera.isInterpolatedView3D());
    Vec2 world(7.0, 7.0);
    camera.screenToWorld(Vec2(10.0, 20.0), world, false, 1.0, false);
    EXPECT_EQ(world, Vec2(0.0, 0.0));
    EXPECT_EQ(camera.getVisibleRect().left, 0.0);
    EXPECT_EQ(camera.getVisibleRect().bottom, 0.0);
}

TEST_F(CameraTest, ClearResetsOnlyTheDefaultViewAndMakesItCurrent)
{
    camera.getCurrentView()->zoom = 9.0;
    camera.getCurrentView()->is3D = true;
    CameraView other;
    other.zoom = 4.0;
    camera.setView(L"other", other);
    camera.setCurrentView(L"other");
    showCurrent();

    camera.clear();
    EXPECT_EQ(camera.getCurrentView()->zoom, kDefaultZoom);
    EXPECT_FALSE(camera.getCurrentView()->is3D);
    CameraView stored;
    ASSERT_TRUE(camera.getView(L"other", stored));
    EXPECT_EQ(stored.zoom, 4.0);
    // What is on screen stays until the next frame.
    EXPECT_EQ(camera.getInterpolatedView().zoom, 4.0);
}

TEST_F(CameraTest, ZoomStepsStopAtTheLimits)
{
    struct Case
    {
        double start;
        bool in;
        double expected;
    };
    const Case cases[] = {
        {100.0, true, 120.0},        {160.0, true, 170.0},                           // 192 capped
        {170.0, true, 170.0},        {1.2, false, 1.0},    {0.011, false, kMinZoom}, // 0.00917 raised
        {kMinZoom, false, kMinZoom},
    };
    for (const Case& c : cases)
    {
        camera.getCurrentView()->zoom = c.start;
        c.in ? camera.zoomIn() : camera.zoomOut();
        EXPECT_NEAR(camera.getCurrentView()->zoom, c.expected, 1e-12) << c.start << (c.in ? " in" : " out");
    }
}

TEST_F(CameraTest, SetCurrentViewCreatesUnknownNamesAndKeepsKnownOnes)
{
    camera.getCurrentView()->center = Vec3(5.0, 6.0, 0.0);
    showCurrent();

    camera.setCurrentView(L"plan");
    CameraView created;
    ASSERT_TRUE(camera.getView(L"plan", created));
    EXPECT_EQ(created.center, Vec3());
    EXPECT_EQ(created.zoom, kDefaultZoom);
    EXPECT_FALSE(created.is3D);
    EXPECT_EQ(camera.getCurrentView()->zoom, kDefaultZoom);
    // The change starts from what was on screen and shows the target until
    // the next frame.
    EXPECT_EQ(camera.getPreviousView().center, Vec3(5.0, 6.0, 0.0));
    EXPECT_EQ(camera.getInterpolatedView().center, Vec3());

    CameraView saved = view3D(turn(0.3, 1.0, 0.0, 0.0), Vec3(1.0, 2.0, 3.0), 7.0);
    camera.setView(L"saved", saved);
    camera.setCurrentView(L"saved");
    EXPECT_EQ(camera.getCurrentView()->zoom, 7.0);
    EXPECT_EQ(camera.getCurrentView()->q, saved.q);
    EXPECT_TRUE(camera.isInterpolatedView3D());

    // Replacing the current view's entry changes the current view.
    saved.zoom = 3.0;
    camera.setView(L"saved", saved);
    EXPECT_EQ(camera.getCurrentView()->zoom, 3.0);
    // Writing the current view writes its entry.
    saved.zoom = 5.0;
    camera.setCurrentView(saved);
    CameraView stored;
    ASSERT_TRUE(camera.getView(L"saved", stored));
    EXPECT_EQ(stored.zoom, 5.0);

    CameraView untouched;
    untouched.zoom = 42.0;
    EXPECT_FALSE(camera.getView(L"missing", untouched));
    EXPECT_EQ(untouched.zoom, 42.0);
}

TEST_F(CameraTest, FlatFitsUseTheBoxOrTheDefaultZoom)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        Vec3 min;
        Vec3 max;
        Vec3 centre;
        double zoom;
    };
    const Case cases[] = {
        {"point", {3.0, 4.0, 0.0}, {3.0, 4.0, 0.0}, {3.0, 4.0, 0.0}, 2.0 * 0.95},
        // width 2: 1/2; height 1: 600 / (800 * 1) = 0.75
        {"2 x 1 box", {-1.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {0.0, 0.5, 0.0}, 0.5 * 0.95},
        // height 4 binds: 600 / 3200
        {"1 x 4 box", {0.0, 0.0, 0.0}, {1.0, 4.0, 0.0}, {0.5, 2.0, 0.0}, 0.1875 * 0.95},
        {"line along x", {0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}, {2.0, 0.0, 0.0}, 0.25 * 0.95},
        {"huge box", {0.0, 0.0, 0.0}, {1e6, 1e6, 0.0}, {5e5, 5e5, 0.0}, kMinZoom},
        {"tiny box", {0.0, 0.0, 0.0}, {1e-6, 1e-6, 0.0}, {5e-7, 5e-7, 0.0}, kMaxZoom},
        // The NaN width does not bind: the height 2 gives 600 / 1600.
        {"NaN midpoint", {nan, 0.0, 0.0}, {1.0, 2.0, 0.0}, {0.0, 0.0, 0.0}, 0.375 * 0.95},
    };
    for (const Case& c : cases)
    {
        camera.getCurrentView()->rotationCenter = Vec3(9.0, 9.0, 9.0);
        camera.zoomExtent(c.min, c.max, 0.95, 0.0);
        const CameraView& v = *camera.getCurrentView();
        expectNear(v.center, c.centre, 1e-12, c.what);
        EXPECT_NEAR(v.zoom, c.zoom, 1e-12) << c.what;
        EXPECT_EQ(v.rotationCenter, Vec3(9.0, 9.0, 9.0)) << c.what << ": a 2D fit keeps the rotation centre";
    }
}

TEST_F(CameraTest, SpatialFitsMeasureTheRotatedBox)
{
    // Front-like view: Rx(-90 degrees) takes (x, y, z) to (x, z, -y).
    CameraView front = view3D(turn(-kPi / 2.0, 1.0, 0.0, 0.0));
    front.rotationCenter = Vec3(100.0, 100.0, 100.0);
    camera.setCurrentView(front);
    const Vec3 min(0.0, 0.0, 0.0);
    const Vec3 max(4.0, 2.0, 1.0);

    // Rotated about the middle b = (2, 1, 0.5): b + (0, 0, 0.25) R = (2, 1.25, 0.5);
    // the rotated box measures 4 x 1 x 2, so the zoom is min(1/4, 600/800) 0.95.
    Vec3 rotationCentre;
    Vec3 centre;
    Vec3 size;
    double zoom = 0.0;
    camera.zoomExtent(min, max, 0.95, 0.25, rotationCentre, centre, size, zoom);
    expectNear(rotationCentre, Vec3(2.0, 1.0, 0.5), 1e-12, "rotation centre");
    expectNear(centre, Vec3(2.0, 1.25, 0.5), 1e-12, "centre");
    expectNear(size, Vec3(4.0, 1.0, 2.0), 1e-12, "size");
    EXPECT_NEAR(zoom, 0.25 * 0.95, 1e-12);
    EXPECT_EQ(camera.getCurrentView()->rotationCenter, Vec3(100.0, 100.0, 100.0)) << "outputs only";

    // A view with its own rotation centre rotates about that one:
    // (b + (0, 0, 0.25) - c) R + c with c = (0, 0, 0) is (2, 0.75, -1).
    camera.getCurrentView()->rotationCenter = Vec3();
    camera.m_ownRotationCentre = true;
    camera.zoomExtent(min, max, 0.95, 0.25, rotationCentre, centre, size, zoom);
    expectNear(centre, Vec3(2.0, 0.75, -1.0), 1e-12, "own rotation centre");

    // The four-argument fit makes the box middle the view's own rotation
    // centre first, so it rotates about the middle either way.
    camera.zoomExtent(min, max, 0.95, 0.25);
    expectNear(camera.getCurrentView()->rotationCenter, Vec3(2.0, 1.0, 0.5), 1e-12,
               "written rotation centre");
    expectNear(camera.getCurrentView()->center, Vec3(2.0, 1.25, 0.5), 1e-12, "written centre");
    EXPECT_NEAR(camera.getCurrentView()->zoom, 0.25 * 0.95, 1e-12);
}

TEST_F(CameraTest, ReportFitCentresThePageWithoutFactorOrLimits)
{
    camera.getCurrentView()->center = Vec3(1.0, 1.0, 5.0);
    camera.getCurrentView()->is3D = true;
    const Quat q = turn(0.4, 0.0, 0.0, 1.0);
    camera.getCurrentView()->q = q;
    // An A4 page in millimetres: 1/210 = 0.00476 against 600 / (800 * 297) = 0.00253,
    // below the minimum zoom and kept.
    camera.zoomExtentReport(Vec2(0.0, 0.0), Vec2(210.0, 297.0));
    const CameraView& v = *camera.getCurrentView();
    EXPECT_EQ(v.center, Vec3(105.0, 148.5, 5.0));
    EXPECT_NEAR(v.zoom, 600.0 / (800.0 * 297.0), 1e-15);
    EXPECT_EQ(v.q, q);

    camera.zoomExtentReport(Vec2(2.0, 3.0), Vec2(2.0, 3.0));
    EXPECT_EQ(camera.getCurrentView()->zoom, kDefaultZoom) << "a page without extent";
}

class CameraBlendTest : public CameraTest
{
protected:
    CameraBlendTest()
    {
        CameraView from;
        from.zoom = 1.0;
        CameraView to;
        to.center = Vec3(10.0, 20.0, 0.0);
        to.zoom = 3.0;
        to.rotationCenter = Vec3(4.0, 0.0, 0.0);
        camera.setView(L"from", from);
        camera.setView(L"to", to);
        camera.setCurrentView(L"from");
        showCurrent();
        camera.setCurrentView(L"to");
    }
};

TEST_F(CameraBlendTest, FramesBlendWithTheSmoothStep)
{
    struct Case
    {
        double t;
        double s; // 3 t^2 - 2 t^3
    };
    for (const Case& c : {Case{0.0, 0.0}, Case{0.25, 0.15625}, Case{0.5, 0.5}, Case{0.75, 0.84375}})
    {
        camera.prepareFrame(c.t, Vec3(), sceneMin, sceneMax, false);
        const CameraView& v = camera.getInterpolatedView();
        expectNear(v.center, Vec3(10.0, 20.0, 0.0) * c.s, 1e-12, "t = " + std::to_string(c.t));
        EXPECT_NEAR(v.zoom, 1.0 + 2.0 * c.s, 1e-12) << c.t;
        expectNear(v.rotationCenter, Vec3(4.0, 0.0, 0.0) * c.s, 1e-12);
        // The matrices follow the view on screen: the middle of the viewport
        // shows the blended centre.
        // (400, 299) is the pixel of the centre: (400 - 400) / (z w), (599 - 299 - 300) / (z w).
        Vec2 world;
        camera.screenToWorld(Vec2(400.0, 299.0), world, false, 1.0, false);
        EXPECT_NEAR(world.x, 10.0 * c.s, 1e-9) << c.t;
        EXPECT_NEAR(world.y, 20.0 * c.s, 1e-9) << c.t;
    }

    camera.prepareFrame(1.0, Vec3(), sceneMin, sceneMax, false);
    const CameraView& v = camera.getInterpolatedView();
    EXPECT_EQ(v.center, camera.getCurrentView()->center);
    EXPECT_EQ(v.zoom, camera.getCurrentView()->zoom);
    EXPECT_EQ(v.q, camera.getCurrentView()->q);
    EXPECT_EQ(v.rotationCenter, camera.getCurrentView()->rotationCenter);
}

TEST_F(CameraBlendTest, AFractionThatIsNotANumberShowsTheTarget)
{
    for (const double t : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()})
    {
        camera.prepareFrame(t, Vec3(), sceneMin, sceneMax, false);
        EXPECT_EQ(camera.getInterpolatedView().center, Vec3(10.0, 20.0, 0.0)) << t;
        EXPECT_EQ(camera.getInterpolatedView().zoom, 3.0) << t;
    }
    // The next change of view starts from a finite view.
    camera.setCurrentView(L"from");
    EXPECT_EQ(camera.getPreviousView().zoom, 3.0);
    EXPECT_EQ(camera.getPreviousView().center, Vec3(10.0, 20.0, 0.0));
}

TEST_F(CameraTest, RotationsBlendAlongTheShorterArc)
{
    // 10 degrees about z, stored with the opposite sign: the same rotation.
    const Quat target = turn(10.0 * kPi / 180.0, 0.0, 0.0, 1.0) * -1.0;
    camera.setView(L"a", view3D(Quat()));
    camera.setView(L"b", view3D(target));
    camera.setCurrentView(L"a");
    showCurrent();
    camera.setCurrentView(L"b");
    camera.prepareFrame(0.5, Vec3(), sceneMin, sceneMax, false);

    // Halfway is 5 degrees about z, not 175 about the other way round.
    const Quat half = turn(5.0 * kPi / 180.0, 0.0, 0.0, 1.0);
    const Quat q = camera.getInterpolatedView().q;
    EXPECT_NEAR(std::abs(q.dot(half)), 1.0, 1e-12);
}

// The standard views: the world direction the camera looks along, the world
// direction that points up on screen and the one that points right.
TEST_F(CameraTest, StandardViewsLookAlongTheirAxes)
{
    struct Case
    {
        int value;
        Vec3 look;
        Vec3 up;
        Vec3 right;
    };
    const Case cases[] = {
        {Camera2DGUIManager::Left, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {Camera2DGUIManager::Right, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {Camera2DGUIManager::Front, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {Camera2DGUIManager::Back, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
        {Camera2DGUIManager::Top, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {Camera2DGUIManager::Bottom, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {6, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {-1, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
        {1000, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const std::string what = "standard view " + std::to_string(c.value);
        camera.setCurrentView(view3D(turn(0.7, 0.6, 0.0, 0.8), Vec3(), 0.01));
        camera.setStandardView(static_cast<Camera2DGUIManager::StandardView>(c.value));
        EXPECT_EQ(camera.getCurrentView()->zoom, 0.01) << what;
        showCurrent();

        Vec3 direction;
        camera.getCameraDirection(direction);
        // The single-precision quarter turn is off by 4.4e-8 rad.
        expectNear(direction, c.look, 1e-7, what + " direction");

        Vec3 origin;
        Vec3 up;
        Vec3 right;
        Vec3 ahead;
        camera.worldToScreen(Vec3(), origin);
        camera.worldToScreen(c.up, up);
        camera.worldToScreen(c.right, right);
        camera.worldToScreen(c.look * 0.5, ahead);
        // One world unit spans 0.01 * 800 = 8 pixels.
        EXPECT_NEAR(up.x - origin.x, 0.0, 1e-5) << what;
        EXPECT_NEAR(up.y - origin.y, -8.0, 1e-5) << what;
        EXPECT_NEAR(right.x - origin.x, 8.0, 1e-5) << what;
        EXPECT_NEAR(right.y - origin.y, 0.0, 1e-5) << what;
        EXPECT_GT(ahead.z, origin.z) << what << ": farther along the view is deeper";
    }

    // The top view and every value outside the table are exactly unrotated.
    for (const int value : {4, 6, -3})
    {
        camera.setStandardView(static_cast<Camera2DGUIManager::StandardView>(value));
        EXPECT_EQ(camera.getCurrentView()->q, Quat()) << value;
    }
}

TEST_F(CameraTest, ViewMatrixRotatesAboutTheCentreThenPansAndZooms)
{
    // 90 degrees about z takes x to y. With rotation centre (1, 1, 0), centre
    // (0.5, 0, 0) and zoom 2: (3, 1, 5) -> (2, 0, 5) R + (1, 1, 0) = (1, 3, 5),
    // minus the centre (0.5, 3, 5), scaled (1, 6, 5).
    camera.setCurrentView(view3D(turn(kPi / 2.0, 0.0, 0.0, 1.0), Vec3(0.5, 0.0, 7.0), 2.0));
    camera.prepareFrame(1.0, Vec3(1.0, 1.0, 0.0), sceneMin, sceneMax, false);
    const Camera2DGUIManager::matrix4x4 v = camera.getViewMatrix();
    const Vec3 p(3.0, 1.0, 5.0);
    const Vec3 mapped(p.x * v[0] + p.y * v[4] + p.z * v[8] + v[12],
                      p.x * v[1] + p.y * v[5] + p.z * v[9] + v[13],
                      p.x * v[2] + p.y * v[6] + p.z * v[10] + v[14]);
    expectNear(mapped, Vec3(1.0, 6.0, 5.0), 1e-12);

    // With its own rotation centre the view ignores the argument.
    camera.getCurrentView()->rotationCenter = Vec3(1.0, 1.0, 0.0);
    camera.m_ownRotationCentre = true;
    camera.prepareFrame(1.0, Vec3(50.0, -50.0, 0.0), sceneMin, sceneMax, false);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(camera.getViewMatrix()[i], v[i], 1e-12) << i;

    // A 2D view ignores its rotation.
    camera.getCurrentView()->is3D = false;
    showCurrent();
    EXPECT_EQ(camera.getRotationMatrix(), Camera2DGUIManager::matrix4x4());
}

TEST_F(CameraTest, PixelsAndWorldPointsConvertWithTheRowOffset)
{
    // Centre (3, -2), zoom 0.01 in 800 x 600: 8 pixels per world unit.
    camera.getCurrentView()->center = Vec3(3.0, -2.0, 0.0);
    camera.getCurrentView()->zoom = 0.01;
    showCurrent();

    struct Case
    {
        Vec2 pixel;
        Vec2 world;
    };
    const Case cases[] = {
        {{0.0, 0.0}, {-47.0, 35.375}},     // (-400) / 8 + 3, (599 - 300) / 8 - 2
        {{400.0, 300.0}, {3.0, -2.125}},   // the middle is one row below the centre
        {{800.0, 600.0}, {53.0, -39.625}}, // 400 / 8 + 3, (-301) / 8 - 2
        {{401.0, 299.0}, {3.125, -2.0}},
    };
    for (const Case& c : cases)
    {
        Vec2 world;
        camera.screenToWorld(c.pixel, world, false, 1.0, false);
        EXPECT_NEAR(world.x, c.world.x, 1e-12) << c.pixel.x << ", " << c.pixel.y;
        EXPECT_NEAR(world.y, c.world.y, 1e-12) << c.pixel.x << ", " << c.pixel.y;
    }

    const auto& rect = camera.getVisibleRect();
    EXPECT_EQ(rect.left, -47.0);
    EXPECT_EQ(rect.top, 35.375);
    EXPECT_EQ(rect.right, 53.0);
    EXPECT_EQ(rect.bottom, -39.625);

    // World to pixel and back lands one pixel row (1/8) lower.
    Vec2 pixel;
    camera.worldToScreen(Vec2(10.0, 5.0), pixel);
    EXPECT_NEAR(pixel.x, 400.0 + 7.0 * 8.0, 1e-12);
    EXPECT_NEAR(pixel.y, 300.0 - 7.0 * 8.0, 1e-12);
    Vec2 back;
    camera.screenToWorld(pixel, back, false, 1.0, false);
    EXPECT_NEAR(back.x, 10.0, 1e-12);
    EXPECT_NEAR(back.y, 5.0 - 0.125, 1e-12);

    EXPECT_EQ(camera.screenToWorld(80.0), 10.0);
    EXPECT_EQ(camera.worldToScreen(10.0), 80.0);

    // The 3D conversion of a 2D view goes through the view-projection matrix:
    // the same columns, half a pixel apart in rows from the 2D formula's
    // pixel centres, at depth 0 for z = 0.
    Vec3 pixel3;
    camera.worldToScreen(Vec3(10.0, 5.0, 0.0), pixel3);
    EXPECT_NEAR(pixel3.x, 456.0, 1e-9);
    EXPECT_NEAR(pixel3.y, 244.0, 1e-9);
    EXPECT_NEAR(pixel3.z, 0.0, 1e-12);
    Vec3 unprojected;
    camera.unproject(Vec2(456.0, 244.0), 0.5f, unprojected);
    EXPECT_NEAR(unprojected.x, 10.0 + 0.5 / 8.0, 1e-9);
    EXPECT_NEAR(unprojected.y, 5.0 - 0.5 / 8.0, 1e-9);

    camera.getCurrentView()->zoom = 0.0;
    showCurrent();
    Vec2 none(1.0, 1.0);
    camera.screenToWorld(Vec2(10.0, 10.0), none, false, 1.0, false);
    EXPECT_EQ(none, Vec2(0.0, 0.0));
    EXPECT_EQ(camera.getVisibleRect().right, 0.0);
}

// The rectangle of the current view, where a change of view ends, not the one
// on screen: centre (3, -2), zoom 0.01 in 800 x 600 show x from -47 to 53 and
// y from -39.625 to 35.375 (as above); its edges count as inside.
TEST_F(CameraTest, ABoxIsShownOnlyWhollyInsideTheCurrentView)
{
    camera.getCurrentView()->center = Vec3(3.0, -2.0, 0.0);
    camera.getCurrentView()->zoom = 0.01;
    showCurrent();
    const struct
    {
        const char* name;
        Vec2 min, max;
        bool shown;
    } cases[] = {
        {"inside", {0.0, 0.0}, {10.0, 10.0}, true},
        {"the view itself", {-47.0, -39.625}, {53.0, 35.375}, true},
        {"past the right edge", {50.0, 0.0}, {53.5, 1.0}, false},
        {"below the bottom edge", {0.0, -40.0}, {1.0, 0.0}, false},
        {"around the view", {-100.0, -100.0}, {100.0, 100.0}, false},
        {"far away", {5000.0, 5000.0}, {5000.3, 5001.0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(camera.showsBox2D(c.min, c.max), c.shown) << c.name;

    // Moved on before a frame shows it: the view it moves to decides.
    camera.getCurrentView()->center = Vec3(5000.0, 5000.0, 0.0);
    EXPECT_TRUE(camera.showsBox2D({5000.0, 5000.0}, {5000.3, 5001.0}));
    EXPECT_FALSE(camera.showsBox2D({0.0, 0.0}, {10.0, 10.0}));

    camera.getCurrentView()->zoom = 0.0;
    EXPECT_FALSE(camera.showsBox2D({5000.0, 5000.0}, {5000.3, 5001.0}));
    camera.getCurrentView()->zoom = 0.01;
    camera.getCurrentView()->is3D = true;
    EXPECT_FALSE(camera.showsBox2D({5000.0, 5000.0}, {5000.3, 5001.0}));
}

TEST_F(CameraTest, PickedPointsSnapToTheGridOrElseToTheAxes)
{
    // Centre 0, zoom 0.01: x = (px - 400) / 8, y = (299 - py) / 8.
    camera.getCurrentView()->zoom = 0.01;
    showCurrent();
    struct Case
    {
        Vec2 pixel;
        bool grid;
        bool axes;
        Vec2 expected;
    };
    const Case cases[] = {
        {{401.0, 279.0}, false, false, {0.125, 2.5}},
        {{401.0, 279.0}, true, false, {0.0, 2.5}}, // x within 0.3 of 0
        {{406.0, 279.0}, true, false, {1.0, 2.5}}, // 0.75: the next line up
        {{404.0, 279.0}, true, false, {0.5, 2.5}}, // 0.5: neither line
        {{401.0, 279.0}, false, true, {0.0, 2.5}}, // axes only
        {{404.0, 297.0}, false, true, {0.5, 0.0}}, // 0.25: within 0.3 steps of the axis
    };
    for (const Case& c : cases)
    {
        Vec2 world;
        camera.screenToWorld(c.pixel, world, c.grid, 1.0, c.axes);
        EXPECT_EQ(world, c.expected) << c.pixel.x << ", " << c.pixel.y << " grid " << c.grid << " axes "
                                     << c.axes;
    }
}

TEST(CameraSnapTest, GridSnapIsStrictAndAxesSnapInclusive)
{
    struct GridCase
    {
        double x, y, step, origin;
        bool snapped;
        double ex, ey;
    };
    const GridCase grid[] = {
        {0.3, 5.5, 1.0, 0.0, false, 0.3, 5.5}, // exactly 0.3 steps from 0: stays
        {0.7, 5.5, 1.0, 0.0, false, 0.7, 5.5}, // 0.3 steps from 1 (as near as doubles get): stays
        {0.29, 5.5, 1.0, 0.0, true, 0.0, 5.5},  {0.71, 5.5, 1.0, 0.0, true, 1.0, 5.5},
        {-0.25, 3.8, 1.0, 0.0, true, 0.0, 4.0}, // both
        {1.0, 0.5, 2.0, 0.5, true, 0.5, 0.5},   // lines at 0.5 + 2k
        {2.0, 0.5, 2.0, 0.5, true, 2.5, 0.5},   {1.5, 1.5, 2.0, 0.5, false, 1.5, 1.5},
    };
    for (const GridCase& c : grid)
    {
        double x = c.x;
        double y = c.y;
        EXPECT_EQ(Camera2DGUIManager::gridSnap(x, y, c.step, c.step, c.origin, c.origin), c.snapped) << c.x;
        EXPECT_EQ(x, c.ex) << c.x;
        EXPECT_EQ(y, c.ey) << c.y;
    }

    Camera2DGUIManager camera(kDefaultZoom, kZoomStep, kMinZoom, kMaxZoom, kRotationSpeed);
    double x = 0.25;
    double y = -0.25;
    double z = 0.2500001;
    EXPECT_TRUE(camera.axesSnap(x, y, z, 0.25));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 0.2500001);
    x = 1.0;
    y = -1.0;
    EXPECT_FALSE(camera.axesSnap(x, y, z, 0.25));
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, -1.0);
}

// A fitted projection maps the rotated scene box (plus 10 % on either side)
// onto normalised depths -1 (near, the largest view depth) to +1.
TEST_F(CameraTest, FittedDepthCoversTheRotatedScene)
{
    camera.setCurrentView(view3D(Quat()));
    sceneMin = Vec3(0.0, 0.0, -2.0);
    sceneMax = Vec3(1.0, 1.0, 3.0);
    showCurrent(true);
    // zmin -2, zmax 3, margin 0.5: near 3.5, far -2.5.
    const auto& p = camera.getProjectionMatrix();
    EXPECT_NEAR(p[10], 2.0 / (-2.5 - 3.5), 1e-15);
    EXPECT_NEAR(p[14], 1.0 / 6.0, 1e-15);
    EXPECT_EQ(p[0], 2.0);
    EXPECT_NEAR(p[5], 2.0 / 0.75, 1e-15);
    // The screen projection never fits depth.
    EXPECT_EQ(camera.getScreenProjectionMatrix()[10], -0.05);

    // Without fitting, or in a 2D view: depths +20 to -20.
    showCurrent(false);
    EXPECT_EQ(camera.getProjectionMatrix()[10], -0.05);
    EXPECT_EQ(camera.getProjectionMatrix()[14], 0.0);
    camera.getCurrentView()->is3D = false;
    showCurrent(true);
    EXPECT_EQ(camera.getProjectionMatrix()[10], -0.05);
}

TEST_F(CameraTest, FlatScenesGetAFiniteDepthRangeAroundThem)
{
    struct Case
    {
        const char* what;
        Vec3 min;
        Vec3 max;
    };
    const Case cases[] = {
        {"flat section from the top", {0.0, 0.0, 0.0}, {10.0, 5.0, 0.0}},
        {"flat section off the origin", {-3.0, 2.0, 7.5}, {1.0, 4.0, 7.5}},
        {"point", {2.0, 2.0, 2.0}, {2.0, 2.0, 2.0}},
    };
    for (const Case& c : cases)
    {
        camera.setCurrentView(view3D(Quat()));
        sceneMin = c.min;
        sceneMax = c.max;
        showCurrent(true);
        const auto& p = camera.getProjectionMatrix();
        EXPECT_TRUE(std::isfinite(p[10]) && std::isfinite(p[14])) << c.what;
        EXPECT_LT(p[10], 0.0) << c.what;
        // The scene's depth lands strictly inside the depth range.
        const double depth = c.min.z * p[10] + p[14];
        EXPECT_GT(depth, -1.0) << c.what;
        EXPECT_LT(depth, 1.0) << c.what;
        EXPECT_NEAR(depth, 0.0, 1e-9) << c.what << ": in the middle";
    }
}

} // namespace camera_test
