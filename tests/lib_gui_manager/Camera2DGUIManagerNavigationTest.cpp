// Mouse navigation of the canvas camera and its state stack, without a
// display: the motion is fed with the depth block a read would have given
// (all 1 over background). The camera has the canvas's constants (zoom step
// 1.2, so one wheel notch is 1 + 0.3 * 0.2 = 1.06; 0.005 radians per pixel).
// Expected values come from the definitions, worked by hand:
//   pixel to world: x = (px - w/2) / (z w) + cx, y = (h - 1 - py - h/2) / (z w) + cy
// and row-vector rotations p -> p R, Rz turning x towards y, Rx y towards z,
// Ry z towards x.

#include "Camera2DGUIManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace camera_navigation_test
{

using Veltrin::Camera2DGUIManager;
using Veltrin::CameraView;
using Matrix = ci::math::matrix4x4<double>;
using Quat = ci::math::quat<double>;
using Vec2 = ci::math::vec2<double>;
using Vec2i = ci::math::vec2<int>;
using Vec3 = ci::math::vec3<double>;

constexpr double kDefaultZoom = 2.0;
constexpr double kZoomStep = 1.2;
// This is the exact value of the float 0.01f as a double. The camera is constructed with this same
// constant, so the limit checks can compare the clamped zoom with EXPECT_EQ instead of a
// tolerance.
constexpr double kMinZoom = 0.009999999776482582; // 0.01f
constexpr double kMaxZoom = 170.0;
constexpr double kRotationSpeed = 0.005;
// Width and height differ because one zoom serves both axes and is scaled by the width: at zoom
// 0.5 a world unit spans 0.5 * 800 = 400 pixels in x and in y. Mixing up the two sizes changes the
// expected numbers below.
constexpr int kW = 800;
constexpr int kH = 600;

constexpr std::array<float, 4> kBackground = {1.0f, 1.0f, 1.0f, 1.0f};

// Builds a unit quaternion from the half angle, in the order w, x, y, z: turn(0.7, 1, 0, 0) is
// (cos 0.35, sin 0.35, 0, 0). The axis must have length 1, since it is not normalised here.
Quat turn(double a, double x, double y, double z)
{
    const double s = std::sin(a / 2.0);
    return {std::cos(a / 2.0), s * x, s * y, s * z};
}

// Where the rotation of a view takes a world direction (p -> p R).
Vec3 rotated(const CameraView& view, const Vec3& p)
{
    Matrix m;
    view.getRotation(m);
    // The matrix is stored row by row, so (1, 0, 0) yields m[0], m[1], m[2]. The translation in
    // m[12] to m[14] is left out because a direction has no position.
    return {p.x * m[0] + p.y * m[4] + p.z * m[8], p.x * m[1] + p.y * m[5] + p.z * m[9],
            p.x * m[2] + p.y * m[6] + p.z * m[10]};
}

// The tolerance applies to each component separately, not to the distance between the points.
void expectNear(const Vec3& actual, const Vec3& expected, double tolerance, const std::string& what = {})
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Compares exactly, without a tolerance, so a view that should be untouched fails even if it was
// merely recomputed with a rounding difference. A field added to CameraView needs a line here to
// be covered by the tests.
void expectSameView(const CameraView& a, const CameraView& b, const std::string& what)
{
    EXPECT_EQ(a.center, b.center) << what;
    EXPECT_EQ(a.zoom, b.zoom) << what;
    EXPECT_EQ(a.q, b.q) << what;
    EXPECT_EQ(a.rotationCenter, b.rotationCenter) << what;
    EXPECT_EQ(a.is3D, b.is3D) << what;
    EXPECT_EQ(a.interpolationTime, b.interpolationTime) << what;
}

class CameraNavigationTest : public ::testing::Test
{
protected:
    // The camera member is already built by its initialiser when this body runs. The size must be
    // set before any conversion, as the pixel formulas use it.
    CameraNavigationTest() { camera.setViewportSize({kW, kH}); }

    // Makes the current view the given one and shows it.
    void show(const CameraView& view)
    {
        // Writing the current view does not change the picture by itself. The frame that follows
        // ends the transition, so that worldAt() and the drags start from this view.
        camera.setCurrentView(view);
        frame();
    }

    // Fraction 1 shows the target at once with no blend. The first Vec3() is the rotation centre
    // for views without their own, the next two are the scene box, and false keeps the fixed depth
    // scale of -0.05 that the picking numbers rely on.
    void frame() { camera.prepareFrame(1.0, Vec3(), Vec3(-1.0, -1.0, -1.0), Vec3(1.0, 1.0, 1.0), false); }

    // Returns whether a drag used the motion. The cursor is recorded even when the result is
    // false, which the tests use to place it before a press.
    bool move(int x, int y, bool use3D = false, const std::array<float, 4>& depths = kBackground)
    {
        return camera.processMouseMotion(Vec2i(x, y), depths, use3D);
    }

    Vec2 worldAt(double px, double py) const
    {
        // Both snapping flags are off, since a snapped result would hide small errors. The
        // conversion uses the picture of the last frame, so call frame() after a change of view
        // and before this.
        Vec2 world;
        camera.screenToWorld(Vec2(px, py), world, false, 1.0, false);
        return world;
    }

    static CameraView flat(const Vec3& centre, double zoom)
    {
        // Leaves is3D at its default, so the result is a 2D view unless the caller sets the flag
        // afterwards, as the pan test does.
        CameraView v;
        v.center = centre;
        v.zoom = zoom;
        return v;
    }

    static CameraView spatial(const Quat& q, const Vec3& centre = {}, double zoom = 0.5)
    {
        CameraView v = flat(centre, zoom);
        v.q = q;
        v.is3D = true;
        return v;
    }

    Camera2DGUIManager camera{kDefaultZoom, kZoomStep, kMinZoom, kMaxZoom, kRotationSpeed};
};

// Each row sets up a camera, presses one button and checks the mode, then tries a second press and
// the releases. In the table, Ctrl or Shift turns a right press into a rotation in 3D views alone.
// A left press needs a held key: A or Q rotate in 3D, W pans in both, and with A and W together
// rotation wins in 3D and the pan in 2D.
TEST_F(CameraNavigationTest, PressesStartWhatTheButtonKeysAndViewAsk)
{
    enum Button
    {
        Left,
        Right
    };
    struct Case
    {
        const char* name;
        Button button;
        bool view3D;
        bool control;
        bool shift;
        // Each character is a key held down at the press, so "AW" means that both are held.
        const char* keys;
        bool taken;
        Camera2DGUIManager::OperationMode mode;
    };
    const Case cases[] = {
        {"right, 2D", Right, false, false, false, "", true, Camera2DGUIManager::OperationPan},
        {"right with Ctrl, 2D", Right, false, true, false, "", true, Camera2DGUIManager::OperationPan},
        {"right with Shift, 2D", Right, false, false, true, "", true, Camera2DGUIManager::OperationPan},
        {"right, 3D", Right, true, false, false, "", true, Camera2DGUIManager::OperationPan},
        {"right with Ctrl, 3D", Right, true, true, false, "", true, Camera2DGUIManager::OperationRotate},
        {"right with Shift, 3D", Right, true, false, true, "", true, Camera2DGUIManager::OperationRotate},
        {"left, 2D", Left, false, false, false, "", false, Camera2DGUIManager::OperationNone},
        {"left, 3D", Left, true, false, false, "", false, Camera2DGUIManager::OperationNone},
        {"left with Ctrl, 3D", Left, true, true, false, "", false, Camera2DGUIManager::OperationNone},
        {"left with A, 2D", Left, false, false, false, "A", false, Camera2DGUIManager::OperationNone},
        {"left with Q, 2D", Left, false, false, false, "Q", false, Camera2DGUIManager::OperationNone},
        {"left with A, 3D", Left, true, false, false, "A", true, Camera2DGUIManager::OperationRotate},
        {"left with Q, 3D", Left, true, false, false, "Q", true, Camera2DGUIManager::OperationRotate},
        {"left with W, 2D", Left, false, false, false, "W", true, Camera2DGUIManager::OperationPan},
        {"left with W, 3D", Left, true, false, false, "W", true, Camera2DGUIManager::OperationPan},
        {"left with A and W, 2D", Left, false, false, false, "AW", true, Camera2DGUIManager::OperationPan},
        {"left with A and W, 3D", Left, true, false, false, "AW", true, Camera2DGUIManager::OperationRotate},
        {"left with another key, 3D", Left, true, false, false, "E", false,
         Camera2DGUIManager::OperationNone},
    };
    for (const Case& c : cases)
    {
        // A new camera for each row, because held keys and modifiers stay set in the camera and
        // would leak into the next row.
        Camera2DGUIManager cam{kDefaultZoom, kZoomStep, kMinZoom, kMaxZoom, kRotationSpeed};
        cam.setViewportSize({kW, kH});
        CameraView view;
        view.zoom = 0.5;
        view.is3D = c.view3D;
        cam.setCurrentView(view);
        // Before its first frame a camera shows a view of zoom 0, so the picture has to be brought
        // up to the view before the cursor is placed.
        cam.prepareFrame(1.0, Vec3(), Vec3(), Vec3(), false);
        cam.processMouseMotion(Vec2i(310, 220), kBackground, false);
        cam.setControlKeyPressed(c.control);
        cam.setShiftKeyPressed(c.shift);
        for (const char* k = c.keys; *k; ++k)
            cam.setKeyPressed(static_cast<unsigned char>(*k), true);
        // Taken as a copy: getCurrentView() points at the live view, which would otherwise be
        // compared with itself.
        const CameraView before = *cam.getCurrentView();

        const bool taken = c.button == Left ? cam.OnMouseLeftDown() : cam.OnMouseRightDown();
        EXPECT_EQ(taken, c.taken) << c.name;
        EXPECT_EQ(cam.getOperationMode(), c.mode) << c.name;
        expectSameView(*cam.getCurrentView(), before,
                       std::string(c.name) + ": a press does not move the view");
        // A refused press started no drag, so the release checks below do not apply to it.
        if (!taken)
            continue;

        // A second press of either button while the drag runs is not taken;
        // the release of the other button ends it as well.
        EXPECT_FALSE(cam.OnMouseLeftDown()) << c.name;
        EXPECT_FALSE(cam.OnMouseRightDown()) << c.name;
        EXPECT_TRUE(c.button == Left ? cam.OnMouseRightUp() : cam.OnMouseLeftUp()) << c.name;
        EXPECT_EQ(cam.getOperationMode(), Camera2DGUIManager::OperationNone) << c.name;
        EXPECT_FALSE(cam.OnMouseRightUp()) << c.name << ": nothing left to release";
        EXPECT_FALSE(cam.OnMouseLeftUp()) << c.name << ": nothing left to release";
    }
}

// At zoom 0.37 a world unit spans 296 pixels. The first step, 10 pixels right and 10 up, must
// therefore move the centre by -10 / 296 = -0.0338 in both x and y to hold the grabbed point.
TEST_F(CameraNavigationTest, PanKeepsTheWorldPointUnderTheCursor)
{
    for (const bool view3D : {false, true})
    {
        CameraView view = flat(Vec3(0.3, -0.2, 0.7), 0.37);
        view.is3D = view3D;
        show(view);
        move(300, 200);
        const Vec2 grabbed = worldAt(300, 200);
        ASSERT_TRUE(camera.OnMouseRightDown());
        // The path leaves the viewport at (-40, 650) and then returns to an earlier pixel, so
        // clamping the cursor or adding up rounding errors would show.
        for (const Vec2i& p : {Vec2i(310, 190), Vec2i(371, 143), Vec2i(-40, 650), Vec2i(371, 143)})
        {
            EXPECT_TRUE(move(p.x, p.y));
            // The motion changes the current view, while worldAt() reads the picture, so a frame
            // is needed between the two.
            frame();
            const Vec2 under = worldAt(p.x, p.y);
            EXPECT_NEAR(under.x, grabbed.x, 1e-12) << p.x << ", " << p.y;
            EXPECT_NEAR(under.y, grabbed.y, 1e-12) << p.x << ", " << p.y;
        }
        EXPECT_EQ(camera.getCurrentView()->zoom, 0.37);
        EXPECT_EQ(camera.getCurrentView()->center.z, 0.7) << "the pan stays in the view plane";
        EXPECT_TRUE(camera.OnMouseRightUp());
        EXPECT_FALSE(move(500, 500)) << "motion after the release moves nothing";
        frame();
        // The last drag position still shows the grabbed point, so the motion to (500, 500) did
        // not move the view.
        EXPECT_NEAR(worldAt(371, 143).x, grabbed.x, 1e-12);
    }
}

// 100 pixels at 0.005 radians each turn by 0.5, hence c5 and s5; c7 and s7 belong to the starting
// tilt of 0.7. For the tilted Shift case the tilt takes (0, 0, 1) to (0, -s7, c7), and turning z
// towards x by 0.5 then gives (s5 c7, -s7, c5 c7), about (0.367, -0.644, 0.671).
TEST_F(CameraNavigationTest, RotationTurnsByTheRotationSpeedPerPixelAndWrapsAtAFullTurn)
{
    const double c5 = std::cos(0.5);
    const double s5 = std::sin(0.5);
    const double c7 = std::cos(0.7);
    const double s7 = std::sin(0.7);
    struct Case
    {
        const char* name;
        Quat start;
        bool shift;
        Vec2i travel;
        Vec3 direction;
        Vec3 expected;
    };
    const Case cases[] = {
        // Ctrl: about world z, then about the screen's horizontal axis.
        {"Ctrl, 100 px right", Quat(), false, {100, 0}, Vec3(1, 0, 0), Vec3(c5, s5, 0)},
        {"Ctrl, 100 px down", Quat(), false, {0, 100}, Vec3(0, 1, 0), Vec3(0, c5, s5)},
        // From a tilted start, turning about world z leaves world z's image alone...
        {"Ctrl, tilted, 100 px right", turn(0.7, 1, 0, 0), false, {100, 0}, Vec3(0, 0, 1), Vec3(0, -s7, c7)},
        // ... while Shift turns about the screen's vertical axis after the tilt.
        {"Shift, tilted, 100 px right",
         turn(0.7, 1, 0, 0),
         true,
         {100, 0},
         Vec3(0, 0, 1),
         Vec3(s5 * c7, -s7, c5 * c7)},
        {"Shift, 100 px right", Quat(), true, {100, 0}, Vec3(0, 0, 1), Vec3(s5, 0, c5)},
    };
    for (const Case& c : cases)
    {
        Camera2DGUIManager cam{kDefaultZoom, kZoomStep, kMinZoom, kMaxZoom, kRotationSpeed};
        cam.setViewportSize({kW, kH});
        cam.setCurrentView(spatial(c.start));
        cam.prepareFrame(1.0, Vec3(), Vec3(), Vec3(), false);
        // Sets the pixel from which the travel is measured; the press itself carries no position.
        cam.processMouseMotion(Vec2i(400, 300), kBackground, true);
        // Both modifiers start a rotation on the right button, but they choose different axes for
        // horizontal travel, so each case sets exactly one of them.
        if (c.shift)
            cam.setShiftKeyPressed(true);
        else
            cam.setControlKeyPressed(true);
        ASSERT_TRUE(cam.OnMouseRightDown()) << c.name;
        ASSERT_EQ(cam.getOperationMode(), Camera2DGUIManager::OperationRotate) << c.name;
        EXPECT_TRUE(cam.processMouseMotion(Vec2i(400 + c.travel.x, 300 + c.travel.y), kBackground, true));
        // Reads the current view, which the motion updates directly, so no frame is needed here.
        expectNear(rotated(*cam.getCurrentView(), c.direction), c.expected, 1e-12, c.name);
    }

    // 1257 pixels of travel turn by 6.285 radians, which wrap at the
    // single-precision 2 pi to 6.285 - 6.2831854820251465.
    show(spatial(Quat()));
    // Starting at column 0 lets the cursor travel 1257 pixels, past the right edge of the 800
    // pixel viewport, in a single motion.
    move(0, 300, true);
    camera.setControlKeyPressed(true);
    ASSERT_TRUE(camera.OnMouseRightDown());
    move(1257, 300, true);
    // About 0.0018145. Wrapping at the double-precision 2 pi would give an angle larger by 1.7e-7,
    // which the 1e-12 tolerance below tells apart.
    const double wrapped = 1257 * 0.005 - 6.2831854820251465;
    ASSERT_LT(wrapped, 0.002);
    const Quat& q = camera.getCurrentView()->q;
    // The sign matters as well: without the wrap, w would be cos(3.1425), close to -1 instead of
    // +1, although the rotation would be nearly the same.
    EXPECT_NEAR(q.w, std::cos(wrapped / 2.0), 1e-12);
    EXPECT_NEAR(q.z, std::sin(wrapped / 2.0), 1e-12);
    EXPECT_NEAR(q.x, 0.0, 1e-15);
    EXPECT_NEAR(q.y, 0.0, 1e-15);
}

TEST_F(CameraNavigationTest, ModifierChangesSwitchBetweenRotationAndPanWithoutAJump)
{
    show(spatial(turn(0.4, 1, 0, 0), Vec3(0.1, 0.2, 0.0), 0.5));
    move(400, 300, true);
    camera.setControlKeyPressed(true);
    ASSERT_TRUE(camera.OnMouseRightDown());
    // 50 pixels right and 20 down, turns of 0.25 and 0.1 radians.
    move(450, 320, true);
    frame();
    const CameraView rotatedView = *camera.getCurrentView();
    // Makes sure that the drag really turned the view, so the comparisons that follow are not
    // trivially true.
    EXPECT_NE(rotatedView.q, turn(0.4, 1, 0, 0));

    // Releasing Ctrl: a pan from where the cursor is now; nothing moves yet.
    camera.setControlKeyPressed(false);
    EXPECT_EQ(camera.getOperationMode(), Camera2DGUIManager::OperationPan);
    expectSameView(*camera.getCurrentView(), rotatedView, "releasing Ctrl");
    move(470, 330, true);
    const double zw = 0.5 * kW;
    // The pan counts from (450, 320), where Ctrl was released: 20 pixels at 400 per unit give 0.1
    // - 0.05 = 0.05. Counting from the press at (400, 300) would give 0.1 - 70 / 400 = -0.075. The
    // 0.1 also shows that the rotation left the centre alone.
    EXPECT_NEAR(camera.getCurrentView()->center.x, 0.1 - 20.0 / zw, 1e-15);
    EXPECT_NEAR(camera.getCurrentView()->center.y, 0.2 + 10.0 / zw, 1e-15);
    EXPECT_EQ(camera.getCurrentView()->q, rotatedView.q) << "a pan does not turn";
    frame();

    // Pressing Ctrl again turns from the current rotation, from the cursor.
    const CameraView panned = *camera.getCurrentView();
    camera.setControlKeyPressed(true);
    EXPECT_EQ(camera.getOperationMode(), Camera2DGUIManager::OperationRotate);
    expectSameView(*camera.getCurrentView(), panned, "pressing Ctrl");
    // The cursor stays on the pixel where Ctrl was pressed, so the travel is zero. The rotation is
    // recomputed from its start, hence a tolerance here instead of an exact comparison.
    move(470, 330, true);
    expectNear(rotated(*camera.getCurrentView(), Vec3(1, 0, 0)), rotated(panned, Vec3(1, 0, 0)), 1e-12,
               "no travel, no turn");
    // An unchanged state restarts nothing.
    move(480, 330, true);
    const CameraView turning = *camera.getCurrentView();
    camera.setControlKeyPressed(true);
    // The same pixel again must give exactly the same view, since the repeated Ctrl press left the
    // start of the rotation as it was.
    move(480, 330, true);
    expectSameView(*camera.getCurrentView(), turning, "Ctrl pressed twice");
    EXPECT_TRUE(camera.OnMouseRightUp());

    // A left drag with 'A' rotates; releasing 'A' with no other drag key
    // held ends it; 'W' alone restarts nothing.
    move(200, 200, true);
    // Ctrl is still held from the previous drag and would take part in the next one. That drag has
    // ended, so letting go here switches nothing.
    camera.setControlKeyPressed(false);
    camera.setKeyPressed('A', true);
    ASSERT_TRUE(camera.OnMouseLeftDown());
    EXPECT_EQ(camera.getOperationMode(), Camera2DGUIManager::OperationRotate);
    camera.setKeyPressed('W', true);
    EXPECT_EQ(camera.getOperationMode(), Camera2DGUIManager::OperationRotate);
    // With A gone the mode is decided again from the keys still held, and W asks for a pan.
    camera.setKeyPressed('A', false);
    EXPECT_EQ(camera.getOperationMode(), Camera2DGUIManager::OperationPan) << "'W' is still held";
    camera.setKeyPressed('W', false);
    EXPECT_EQ(camera.getOperationMode(), Camera2DGUIManager::OperationPan) << "'W' restarts nothing";
    camera.setKeyPressed('Q', true);
    EXPECT_EQ(camera.getOperationMode(), Camera2DGUIManager::OperationRotate);
    // Now no drag key is held any more, so the operation ends although the left button was never
    // released.
    camera.setKeyPressed('Q', false);
    EXPECT_EQ(camera.getOperationMode(), Camera2DGUIManager::OperationNone);
    const CameraView ended = *camera.getCurrentView();
    EXPECT_FALSE(move(260, 260, true));
    expectSameView(*camera.getCurrentView(), ended, "motion after the drag ended");

    // In a 2D view the modifiers never turn a pan into a rotation.
    show(flat(Vec3(), 0.5));
    move(100, 100);
    ASSERT_TRUE(camera.OnMouseRightDown());
    camera.setControlKeyPressed(true);
    camera.setShiftKeyPressed(true);
    camera.setKeyPressed('A', true);
    EXPECT_EQ(camera.getOperationMode(), Camera2DGUIManager::OperationPan);
}

// Zooming in keeps the point under the cursor, so the centre has to move. At column 123 that point
// is x = -277 / 400 + 0.25 = -0.4425; at zoom 0.53 a unit spans 424 pixels, which puts the centre
// at -0.4425 + 277 / 424 = 0.2108.
TEST_F(CameraNavigationTest, WheelZoomsTowardsTheCursorAndOutAboutTheCentreWithinTheLimits)
{
    show(flat(Vec3(0.25, -0.5, 0.0), 0.5));
    move(123, 456);
    const Vec2 underCursor = worldAt(123, 456);

    // The arguments are the wheel rotation and the rotation that makes one notch, so 120 of 120 is
    // a single notch in.
    EXPECT_TRUE(camera.OnMouseWheel(120, 120));
    EXPECT_DOUBLE_EQ(camera.getCurrentView()->zoom, 0.5 * 1.06);
    EXPECT_EQ(camera.getInterpolatedView().zoom, camera.getCurrentView()->zoom)
        << "the picture jumps to the new zoom";
    frame();
    Vec2 after = worldAt(123, 456);
    EXPECT_NEAR(after.x, underCursor.x, 1e-12);
    EXPECT_NEAR(after.y, underCursor.y, 1e-12);

    // Ten notches in a row drift by nothing.
    for (int i = 0; i < 10; ++i)
    {
        // Together with the first notch this reaches 0.5 * 1.06^11, about 0.95, far from the upper
        // limit, so no clamping disturbs the drift check.
        camera.OnMouseWheel(120, 120);
        frame();
    }
    after = worldAt(123, 456);
    EXPECT_NEAR(after.x, underCursor.x, 1e-12);
    EXPECT_NEAR(after.y, underCursor.y, 1e-12);

    // Out: by 1 / 1.06, the centre stays.
    const CameraView in = *camera.getCurrentView();
    EXPECT_TRUE(camera.OnMouseWheel(-120, 120));
    EXPECT_DOUBLE_EQ(camera.getCurrentView()->zoom, in.zoom / 1.06);
    EXPECT_EQ(camera.getCurrentView()->center, in.center);

    // Two notches in one event: 1 + 2 * 0.06.
    show(flat(Vec3(), 1.0));
    move(400, 300);
    camera.OnMouseWheel(240, 120);
    // Notches in one event add up before they scale the zoom; two separate events would give 1.06
    // * 1.06 = 1.1236.
    EXPECT_DOUBLE_EQ(camera.getCurrentView()->zoom, 1.12);

    // The limits.
    show(flat(Vec3(), 169.0));
    // 169 * 1.06 = 179.14 exceeds the limit and is cut to 170. The second notch checks that the
    // zoom then stays there.
    camera.OnMouseWheel(120, 120);
    EXPECT_EQ(camera.getCurrentView()->zoom, kMaxZoom);
    camera.OnMouseWheel(120, 120);
    EXPECT_EQ(camera.getCurrentView()->zoom, kMaxZoom);
    show(flat(Vec3(), kMinZoom * 1.01));
    // 1.01 / 1.06 is about 0.953, so this step would end below the minimum and is raised to it.
    camera.OnMouseWheel(-120, 120);
    EXPECT_EQ(camera.getCurrentView()->zoom, kMinZoom);
    camera.OnMouseWheel(-120, 120);
    EXPECT_EQ(camera.getCurrentView()->zoom, kMinZoom);

    // A wheel that reports no delta zooms one notch instead of dividing by 0.
    show(flat(Vec3(), 1.0));
    camera.OnMouseWheel(3, 0);
    EXPECT_DOUBLE_EQ(camera.getCurrentView()->zoom, 1.06);
}

TEST_F(CameraNavigationTest, WheelDuringAnAnimationOvertakesIt)
{
    show(flat(Vec3(), 1.0));
    camera.setView(L"target", flat(Vec3(2.0, 1.0, 0.0), 0.25));
    camera.setCurrentView(L"target");
    // Halfway through, the smooth step is 0.5 as well: the picture has zoom 0.625 and centre (1,
    // 0.5), while the current view already holds the target with 0.25.
    camera.prepareFrame(0.5, Vec3(), Vec3(), Vec3(), false);
    move(200, 150);
    // Measured in the blended picture, which is what the user sees at the moment of the wheel
    // event.
    const Vec2 underCursor = worldAt(200, 150);
    ASSERT_NE(camera.getInterpolatedView().zoom, 0.25);

    camera.OnMouseWheel(120, 120);
    frame();
    // The zoom steps from the target's 0.25 and not from the 0.625 on screen, while the anchor
    // point comes from the picture.
    EXPECT_DOUBLE_EQ(camera.getCurrentView()->zoom, 0.25 * 1.06);
    // The point that was under the cursor in the blended picture is still there.
    const Vec2 after = worldAt(200, 150);
    EXPECT_NEAR(after.x, underCursor.x, 1e-12);
    EXPECT_NEAR(after.y, underCursor.y, 1e-12);
}

TEST_F(CameraNavigationTest, ZoomRectangleFitsTheDraggedBoxAndStaysOn)
{
    // Zoom 0.5 about (0.5, 0.5): 400 pixels per unit; world (0, 0) is pixel
    // (200, 499) and world (1, 1) pixel (600, 99).
    const CameraView start = flat(Vec3(0.5, 0.5, 0.0), 0.5);
    show(start);
    // Selects the mode without starting a drag. A drag is active from the left press to the
    // release, and the mode outlives it, so several rectangles can be drawn in a row.
    camera.startOperation(Camera2DGUIManager::OperationZoomRectangle);
    EXPECT_FALSE(camera.OnMouseRightDown()) << "a mode is set";

    // A click without moving ends the drag and leaves the view.
    move(300, 200);
    EXPECT_TRUE(camera.OnMouseLeftDown());
    EXPECT_TRUE(camera.isOperationActive());
    EXPECT_TRUE(camera.OnMouseLeftUp());
    // Fitting the empty box of a click would set the default zoom times 0.95, that is 1.9, so a
    // click has to be told apart from a drag.
    expectSameView(*camera.getCurrentView(), start, "a click");
    EXPECT_FALSE(camera.isOperationActive());
    EXPECT_EQ(camera.getOperationMode(), Camera2DGUIManager::OperationZoomRectangle);
    EXPECT_FALSE(camera.OnMouseLeftUp()) << "no drag to end";
    EXPECT_FALSE(move(310, 210)) << "no drag to follow";

    struct Drag
    {
        Vec2i from;
        Vec2i to;
    };
    // The same box dragged from opposite corners; the fit must not depend on which corner came
    // first.
    for (const Drag& d : {Drag{{200, 499}, {600, 99}}, Drag{{600, 99}, {200, 499}}})
    {
        // The fit of the previous round changed the view, and the pixel positions hold for the
        // start view alone.
        show(start);
        move(d.from.x, d.from.y);
        ASSERT_TRUE(camera.OnMouseLeftDown());
        EXPECT_FALSE(camera.OnMouseLeftDown()) << "a drag is under way";
        // An intermediate stop: the outline checked below must follow the last position, not this
        // one.
        EXPECT_TRUE(move(450, 300));
        EXPECT_TRUE(move(d.to.x, d.to.y));
        const Vec2 a = worldAt(d.from.x, d.from.y);
        const Vec2 b = worldAt(d.to.x, d.to.y);
        // Four line segments as pairs of end points, so each corner appears twice. The order
        // starts at the pressed corner and therefore follows the direction of the drag.
        const std::vector<Vec2> outline = {Vec2(a.x, a.y), Vec2(b.x, a.y), Vec2(b.x, a.y), Vec2(b.x, b.y),
                                           Vec2(b.x, b.y), Vec2(a.x, b.y), Vec2(a.x, b.y), Vec2(a.x, a.y)};
        EXPECT_EQ(camera.getZoomRectOutline(), outline);

        EXPECT_TRUE(camera.OnMouseLeftUp());
        // The unit box in 800 x 600: min(1 / 1, 600 / (800 * 1)) * 0.95.
        EXPECT_EQ(camera.getCurrentView()->center, Vec3(0.5, 0.5, 0.0));
        EXPECT_DOUBLE_EQ(camera.getCurrentView()->zoom, 0.75 * 0.95);
        EXPECT_TRUE(camera.getZoomRectOutline().empty());
        EXPECT_EQ(camera.getOperationMode(), Camera2DGUIManager::OperationZoomRectangle);
    }

    // Stopping the operations mid-drag leaves no rectangle to draw.
    show(start);
    move(300, 300);
    camera.OnMouseLeftDown();
    move(350, 350);
    ASSERT_FALSE(camera.getZoomRectOutline().empty());
    // Switching the mode off cancels the drag: the later release finds nothing to end and no fit
    // takes place.
    camera.startOperation(Camera2DGUIManager::OperationNone);
    EXPECT_TRUE(camera.getZoomRectOutline().empty());
    EXPECT_FALSE(camera.OnMouseLeftUp());
    expectSameView(*camera.getCurrentView(), start, "a stopped drag");
}

TEST_F(CameraNavigationTest, MotionRecordsTheCursorIn2DAndAsPickedIn3D)
{
    show(spatial(Quat(), Vec3(0.5, -0.25, 0.0), 0.25));
    const double zw = 0.25 * kW;

    // Over background in the top view: the point of z = 0 through the
    // pixel's centre; in 2D the point through its top-left row offset.
    EXPECT_FALSE(move(37, 52, true));
    EXPECT_EQ(camera.getMousePosition(), Vec2i(37, 52));
    // With 200 pixels per unit this is (-1.315, 0.985). The 3D point below goes through the
    // pixel's centre and is (-1.3125, 0.9875), half a pixel or 0.0025 away on each axis, which the
    // tolerance keeps apart.
    expectNear(camera.getMouseWorld(), Vec3((37 - 400.0) / zw + 0.5, (599 - 52 - 300.0) / zw - 0.25, 0.0),
               1e-12, "2D");
    EXPECT_TRUE(camera.m_mouse3DValid);
    EXPECT_FALSE(camera.m_mouseOverGeometry);
    expectNear(camera.getMouseWorld3D(), Vec3((37.5 - 400.0) / zw + 0.5, (300 - 52.5) / zw - 0.25, 0.0),
               1e-12, "3D over background");

    // Without use3DPosition the 3D cursor is the 2D one, though the pick ran.
    move(37, 52, false);
    EXPECT_EQ(camera.getMouseWorld3D(), camera.getMouseWorld());
    EXPECT_TRUE(camera.m_mouse3DValid);

    // Over geometry: depth 0.49 is normalised depth -0.02, view depth 0.4
    // with the flat projection (depth scale -0.05).
    move(37, 52, true, {0.49f, 1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(camera.m_mouseOverGeometry);
    // The depth is a float, and its rounding error is multiplied by 2 / 0.05 = 40 on the way to
    // view depth, hence the wider tolerance.
    EXPECT_NEAR(camera.getMouseWorld3D().z, 0.4, 1e-6);
}

// A view maps p to (p - c) R + c, so a new rotation centre c shifts all points by the same vector.
// The view's centre can take up its x and y part, which keeps the pixels where they are.
TEST_F(CameraNavigationTest, RotationAboutThePickedPointKeepsThePicture)
{
    // A tilted view that keeps its own rotation centre, rotating about it.
    CameraView view = spatial(turn(-0.6, 1, 0, 0), Vec3(0.1, 0.3, 0.0), 0.4);
    view.rotationCenter = Vec3(0.2, -0.1, 0.3);
    // Must be set before the frame in show(); otherwise prepareFrame() would rotate about its own
    // argument, the origin.
    camera.m_ownRotationCentre = true;
    show(view);
    const Vec3 points[] = {Vec3(0, 0, 0), Vec3(1, -0.5, 0.2), Vec3(-0.3, 0.8, -0.6)};
    Vec3 before[3];
    for (int i = 0; i < 3; ++i)
        camera.worldToScreen(points[i], before[i]);

    // The cursor over geometry; Ctrl and the right button start a rotation
    // about the picked point.
    move(420, 260, true, {0.45f, 0.46f, 1.0f, 1.0f});
    ASSERT_TRUE(camera.m_mouseOverGeometry);
    const Vec3 picked = camera.getMouseWorld3D();
    camera.setControlKeyPressed(true);
    ASSERT_TRUE(camera.OnMouseRightDown());
    EXPECT_EQ(camera.getCurrentView()->rotationCenter, picked);
    // Frames blend from the previous view to the current one. If the previous view kept the old
    // rotation centre, a frame with a fraction below 1 would show a jump.
    expectSameView(camera.getPreviousView(), *camera.getCurrentView(), "the previous view follows");
    frame();
    for (int i = 0; i < 3; ++i)
    {
        // The pixels stay; only the depths shift with the pivot.
        Vec3 after;
        camera.worldToScreen(points[i], after);
        EXPECT_NEAR(after.x, before[i].x, 1e-9) << "the picture stays";
        EXPECT_NEAR(after.y, before[i].y, 1e-9) << "the picture stays";
    }

    // Over background the rotation centre stays.
    camera.OnMouseRightUp();
    // Copied before the next press, because that press could overwrite the live view.
    const Vec3 centre = camera.getCurrentView()->rotationCenter;
    move(30, 30, true);
    ASSERT_FALSE(camera.m_mouseOverGeometry);
    ASSERT_TRUE(camera.OnMouseRightDown());
    EXPECT_EQ(camera.getCurrentView()->rotationCenter, centre);
}

TEST_F(CameraNavigationTest, PopOnAnEmptyStackChangesNothing)
{
    show(spatial(turn(0.3, 0, 1, 0), Vec3(1, 2, 3), 0.8));
    // The getter returns a reference to the camera's matrix, so a copy is needed to compare with
    // after the pop.
    const Matrix view = camera.getViewMatrix();
    const CameraView current = *camera.getCurrentView();
    camera.popState();
    EXPECT_EQ(camera.getViewMatrix(), view);
    expectSameView(*camera.getCurrentView(), current, "empty pop");
    EXPECT_EQ(camera.getStateCount(), 0u);
}

TEST_F(CameraNavigationTest, PushChangeAndPopRestoreTheViewsAndMatricesExactly)
{
    using Getter = const Matrix& (Camera2DGUIManager::*)() const;
    // The entries are called through member pointers. Their number must match the size of saved
    // and the bounds of both loops.
    const Getter matrices[] = {
        &Camera2DGUIManager::getViewMatrix,           &Camera2DGUIManager::getInvViewMatrix,
        &Camera2DGUIManager::getProjectionMatrix,     &Camera2DGUIManager::getScreenProjectionMatrix,
        &Camera2DGUIManager::getViewProjectionMatrix, &Camera2DGUIManager::getInvViewProjectionMatrix,
        &Camera2DGUIManager::getRotationMatrix,       &Camera2DGUIManager::getPanZoomMatrix};

    CameraView first = spatial(turn(0.3, 0, 1, 0), Vec3(1, 2, 3), 0.8);
    first.rotationCenter = Vec3(0.5, 0.5, 0.5);
    show(first);
    camera.setView(L"second", spatial(turn(1.1, 1, 0, 0), Vec3(-1, 0, 0), 0.3));
    camera.setCurrentView(L"second");
    // Stopping at a quarter of the transition, with a fitted depth range, makes the previous,
    // current and interpolated views differ, so a pop that mixed them up would be noticed.
    camera.prepareFrame(0.25, Vec3(0.1, 0.2, 0.3), Vec3(-2, -2, -2), Vec3(2, 2, 2), true);

    Matrix saved[8];
    for (int i = 0; i < 8; ++i)
        saved[i] = (camera.*matrices[i])();
    const CameraView current = *camera.getCurrentView();
    const CameraView previous = camera.getPreviousView();
    const CameraView interpolated = camera.getInterpolatedView();
    const auto viewport = camera.getViewportSize();

    camera.pushState();
    // What printing does between: another view, a fit, a different viewport, frames.
    camera.setCurrentView(L"default");
    camera.setViewportSize({300, 200});
    camera.zoomExtent(Vec3(-5, -5, 0), Vec3(5, 5, 0), 0.95, 0.0);
    camera.prepareFrame(1.0, Vec3(), Vec3(-5, -5, 0), Vec3(5, 5, 0), false);
    camera.setView(Matrix());
    // A nested push and pop on top.
    camera.pushState();
    // Writes straight into the stored view through the pointer; the inner pop must undo this and
    // leave the outer state on the stack.
    camera.getCurrentView()->zoom = 9.0;
    camera.popState();
    EXPECT_NE(camera.getCurrentView()->zoom, 9.0);
    // A pop writes into whichever view is current at that time, so "second" is selected again
    // first. Otherwise its saved values would land in "default".
    camera.setCurrentView(L"second");
    camera.getCurrentView()->zoom = 7.0;
    camera.popState();

    EXPECT_EQ(camera.getStateCount(), 0u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ((camera.*matrices[i])(), saved[i]) << "matrix " << i;
    expectSameView(*camera.getCurrentView(), current, "current");
    expectSameView(camera.getPreviousView(), previous, "previous");
    expectSameView(camera.getInterpolatedView(), interpolated, "interpolated");
    // The viewport is still 300 x 200 while the restored matrices were computed for 800 x 600.
    // Code that changes the viewport between push and pop has to set it back itself.
    EXPECT_NE(camera.getViewportSize(), viewport) << "the viewport is not part of a state";
    CameraView defaultView;
    // show(first) had written into "default", the view current from construction, and the later
    // fit moved its centre. The pop does not bring the old centre back.
    ASSERT_TRUE(camera.getView(L"default", defaultView));
    EXPECT_NE(defaultView.center, first.center) << "the other named views keep their changes";
}

TEST_F(CameraNavigationTest, PopWritesIntoTheViewCurrentAtThePop)
{
    show(flat(Vec3(1, 1, 0), 0.5));
    camera.pushState();
    // The name is unknown, so this creates a view with centre 0 and the default zoom 2. The pop
    // then overwrites it with the pushed centre (1, 1, 0) and zoom 0.5.
    camera.setCurrentView(L"other");
    camera.popState();
    CameraView other;
    ASSERT_TRUE(camera.getView(L"other", other));
    EXPECT_EQ(other.center, Vec3(1, 1, 0));
    EXPECT_EQ(other.zoom, 0.5);
}

} // namespace camera_navigation_test
