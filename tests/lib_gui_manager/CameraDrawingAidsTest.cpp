// The geometry of the camera's drawing aids without a display: the grid
// lattice and its multiplier, the matrix that lays the lattice on the world,
// the scale bracket, the 2D and 3D axes and the triad's label pixels.
// Expected values are worked by hand: a viewport w x h with zoom z spans 1/z
// world units across, so one grid step s covers s z w pixels; the projection
// maps view x in [-0.5, 0.5] onto the width (normalised x = 2 x).

#include "CameraDrawingAids.h"
#include "Camera2DGUIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace camera_aids_test
{

using Veltrin::Camera2DGUIManager;
using Veltrin::CameraView;
namespace aids = Veltrin::camera_aids;
using Matrix = ci::math::matrix4x4<double>;
using Quat = ci::math::quat<double>;
using Vec2 = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using Vec4f = ci::math::vec4<float>;

// The camera comes back with no viewport and no frame prepared. A test has to call
// setViewportSize, and prepareFrame too before prepareGrid can succeed. The third argument passes
// through float, so it is the double value of 0.01f and not the double 0.01.
Camera2DGUIManager makeCamera()
{
    return Camera2DGUIManager(2.0, 1.2, static_cast<double>(0.01f), 170.0, 0.005);
}

// p M with the translation.
Vec3 through(const Matrix& m, const Vec3& p)
{
    // Row-vector convention: the translation sits in elements 12 to 14, and rows 0, 4 and 8 are
    // the images of the x, y and z axes. There is no divide by w, so this suits only matrices that
    // leave w at 1.
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

// The count is the size divided by the spacing, rounded up, then raised by one if it is even. So
// 11 pixels every 10 gives 2, then 3. An odd count puts one point exactly in the middle, and a
// size of 0 still gives that single point. A spacing of 0 or less gives none.
TEST(CameraGridTest, LatticeHasAnOddCountOfPointsPerSideOneEveryMinimumSpacing)
{
    struct Case
    {
        int width;
        int height;
        int minPixels;
        int columns;
        int rows;
    };
    const Case cases[] = {
        {100, 100, 10, 11, 11}, // 10 -> 11
        {95, 64, 10, 11, 7},    // ceil 9.5 = 10 -> 11; ceil 6.4 = 7
        {800, 600, 10, 81, 61}, {1920, 1080, 10, 193, 109}, {11, 10, 10, 3, 1},
        {0, 0, 10, 1, 1},       {100, 100, 0, 0, 0},        {100, 100, -4, 0, 0},
    };
    for (const Case& c : cases)
    {
        const std::string name = std::to_string(c.width) + " x " + std::to_string(c.height) + " every " +
                                 std::to_string(c.minPixels);
        EXPECT_EQ(aids::gridPointCount(c.width, c.minPixels), c.columns) << name;
        EXPECT_EQ(aids::gridPointCount(c.height, c.minPixels), c.rows) << name;
        const auto lattice = aids::gridLattice(0.5, c.minPixels, {c.width, c.height});
        // Has to stop the test on a mismatch, since the indexing below relies on this size. An
        // empty lattice then skips the rest, because front() and back() need at least one point.
        ASSERT_EQ(lattice.size(), static_cast<std::size_t>(c.columns * c.rows)) << name;
        if (lattice.empty())
            continue;
        // Row by row from the lowest up, each left to right, centred, at z = -1.
        const double halfW = (c.columns - 1) / 2.0 * 0.5;
        // Half the number of gaps times the step: 11 points 0.5 apart have 10 gaps, so they run
        // from -2.5 to 2.5.
        const double halfH = (c.rows - 1) / 2.0 * 0.5;
        EXPECT_EQ(lattice.front(), Vec3(-halfW, -halfH, -1.0)) << name;
        EXPECT_EQ(lattice.back(), Vec3(halfW, halfH, -1.0)) << name;
        // With a single column the next element would belong to another row or lie past the end,
        // as for the 0 x 0 viewport. The row check below is guarded for the same reason.
        if (c.columns > 1)
        {
            EXPECT_EQ(lattice[1], Vec3(-halfW + 0.5, -halfH, -1.0)) << name;
        }
        if (c.rows > 1)
        {
            EXPECT_EQ(lattice[c.columns], Vec3(-halfW, -halfH + 0.5, -1.0)) << name;
        }
        // Both counts are odd, so their product is too and size / 2 is the true centre: 11 x 7 =
        // 77 points, index 38 = row 3, column 5.
        EXPECT_EQ(lattice[lattice.size() / 2], Vec3(0.0, 0.0, -1.0)) << name << ": a point in the middle";
    }
}

// One step covers step * zoom * 800 pixels here, and the factor doubles while that is below 10. A
// step of 0.01 at zoom 0.01 covers 0.08 pixels: 64 gives 5.12, 128 gives 10.24. A product of 0
// would never reach 10 by doubling, so a zero step or zoom has to yield 1 straight away.
TEST(CameraGridTest, MultiplierDoublesTheStepUntilThePointsAreFarEnoughApart)
{
    struct Case
    {
        double step;
        double zoom;
        double multiplier;
    };
    const Case cases[] = {
        {0.01, 2.0, 1.0},                     // 16 pixels
        {0.01, 0.5, 4.0},                     // 4 pixels: 8, then 16
        {0.01, 1.25, 1.0},                    // exactly 10 pixels is far enough
        {0.01, 1.0, 2.0},                     // 8 -> 16
        {0.01, 0.01, 128.0}, {0.0, 2.0, 1.0}, // no step: nothing to double
        {-0.01, 2.0, 1.0},   {NAN, 2.0, 1.0}, {0.01, 0.0, 1.0},
    };
    // The multiplier is a power of two, which a double holds exactly, so no tolerance is needed.
    for (const Case& c : cases)
        EXPECT_EQ(aids::gridZoomMultiplier(c.step, 10, c.zoom, 800), c.multiplier)
            << "step " << c.step << ", zoom " << c.zoom;
}

TEST(CameraGridTest, GridMatrixLaysTheLatticeOnWorldMultiplesAcrossTheViewport)
{
    struct Case
    {
        double zoom;
        Vec2 centre;
        double multiplier;
    };
    // The centres are mostly off the lattice on purpose: -3.21 with cells of 0.04 is -80.25 cells,
    // so the matrix must shift by a quarter cell. The last row lies exactly half a cell off, where
    // a shift either way passes the checks.
    const Case cases[] = {{2.0, Vec2(0.0, 0.0), 1.0},
                          {2.0, Vec2(0.1234, -0.0567), 1.0},
                          {0.5, Vec2(-3.21, 7.005), 4.0},
                          {0.5, Vec2(0.02, -0.02), 4.0}};
    for (const Case& c : cases)
    {
        Camera2DGUIManager camera = makeCamera();
        camera.setViewportSize({800, 600});
        CameraView view;
        view.zoom = c.zoom;
        view.center = Vec3(c.centre.x, c.centre.y, 0.0);
        camera.setCurrentView(view);
        // The view's zoom takes effect for the grid only through this call; without a prepared
        // frame prepareGrid returns false.
        camera.prepareFrame(1.0, Vec3(), Vec3(), Vec3(), false);

        double multiplier = 0.0;
        Matrix modelView;
        ASSERT_TRUE(camera.prepareGrid(0.01, 10, multiplier, modelView));
        EXPECT_EQ(multiplier, c.multiplier);
        EXPECT_EQ(camera.getGridZoomMultiplier(), c.multiplier);
        // 800 / 10 = 80 becomes 81 columns and 600 / 10 = 60 becomes 61 rows, whatever the zoom:
        // the multiplier goes into the matrix, not into the stored points.
        ASSERT_EQ(camera.getGridPoints().size(), 81u * 61u);
        // Cells of step * multiplier * zoom * w = 16 pixels.
        EXPECT_NEAR(0.01 * multiplier * c.zoom * 800.0, 16.0, 1e-12);

        const double cell = 0.01 * multiplier;
        // Start values far outside the view, so the first point replaces all four.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (const Vec3& p : camera.getGridPoints())
        {
            // View space to world: divide by the zoom, add the centre.
            const Vec3 v = through(modelView, p);
            const double wx = v.x / c.zoom + c.centre.x;
            const double wy = v.y / c.zoom + c.centre.y;
            // Measured in cells, so the tolerance is a millionth of a cell whatever the
            // multiplier. The points must hit multiples of the cell in world space, which keeps
            // the grid fixed to the world while the view pans.
            ASSERT_NEAR(wx / cell, std::round(wx / cell), 1e-6) << wx;
            ASSERT_NEAR(wy / cell, std::round(wy / cell), 1e-6) << wy;
            EXPECT_EQ(v.z, -1.0);
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        // The view spans x in [-0.5, 0.5] and y in [-0.375, 0.375]; the
        // lattice reaches past both within one cell of its shift.
        const double cellView = cell * c.zoom;
        // One cell is 0.02 in view units in every case. The lattice is sized for 10-pixel cells
        // but laid out at 16, so its 80 gaps reach about 0.8 to each side, well past 0.5.
        EXPECT_LE(minX, -0.5 + cellView);
        EXPECT_GE(maxX, 0.5 - cellView);
        EXPECT_LE(minY, -0.375 + cellView);
        EXPECT_GE(maxY, 0.375 - cellView);
    }
}

// The calls share one camera and build on each other: the cached lattice of one step is the
// starting point of the next, so their order matters.
TEST(CameraGridTest, GridIsRebuiltOnlyWhenTheStepTheSpacingOrTheViewportChanges)
{
    Camera2DGUIManager camera = makeCamera();
    camera.setViewportSize({100, 100});
    camera.prepareFrame(1.0, Vec3(), Vec3(), Vec3(), false);
    double multiplier = 0.0;
    Matrix modelView;

    ASSERT_TRUE(camera.prepareGrid(0.5, 10, multiplier, modelView));
    EXPECT_EQ(camera.getGridPoints().size(), 121u);
    EXPECT_EQ(camera.getGridPoints().front(), Vec3(-2.5, -2.5, -1.0));
    // The address is kept because a rebuilt lattice would hold equal points, and comparing values
    // could not tell it from the cached one.
    const Vec3* cached = camera.getGridPoints().data();
    CameraView moved;
    moved.zoom = 0.7;
    moved.center = Vec3(3, 4, 0);
    camera.setCurrentView(moved);
    camera.prepareFrame(1.0, Vec3(), Vec3(), Vec3(), false);
    ASSERT_TRUE(camera.prepareGrid(0.5, 10, multiplier, modelView));
    EXPECT_EQ(camera.getGridPoints().data(), cached) << "panning and zooming keep the lattice";
    ASSERT_TRUE(camera.prepareGrid(0.25, 10, multiplier, modelView));
    // Still 11 points per side, so the corner is 5 gaps of 0.25 from the centre.
    EXPECT_EQ(camera.getGridPoints().front(), Vec3(-1.25, -1.25, -1.0)) << "new step";
    ASSERT_TRUE(camera.prepareGrid(0.25, 20, multiplier, modelView));
    EXPECT_EQ(camera.getGridPoints().size(), 25u) << "new spacing";
    camera.setViewportSize({95, 64});
    ASSERT_TRUE(camera.prepareGrid(0.25, 20, multiplier, modelView));
    EXPECT_EQ(camera.getGridPoints().size(), 5u * 5u) << "new viewport: ceil 4.75 = 5, ceil 3.2 = 4 -> 5";
    camera.setViewportSize({95, 64});
    ASSERT_TRUE(camera.prepareGrid(0.25, 10, multiplier, modelView));
    EXPECT_EQ(camera.getGridPoints().size(), 11u * 7u);

    // No lattice and nothing to draw for a spacing of 0 or less, nor for a
    // step that spans no pixels; the multiplier then reads 1.
    for (const int spacing : {0, -10})
    {
        // A new camera each time, since the one above already holds a lattice and could not show
        // that none was built.
        Camera2DGUIManager fresh = makeCamera();
        fresh.setViewportSize({100, 100});
        fresh.prepareFrame(1.0, Vec3(), Vec3(), Vec3(), false);
        // Cleared so that the 1.0 checked below must have been written by the call that returned
        // false.
        multiplier = 0.0;
        EXPECT_FALSE(fresh.prepareGrid(0.01, spacing, multiplier, modelView)) << spacing;
        EXPECT_TRUE(fresh.getGridPoints().empty()) << spacing;
        EXPECT_EQ(multiplier, 1.0);
    }
    // NAN is a float, and the cast gives the list one element type; without it the loop's list
    // type could not be deduced.
    for (const double step : {0.0, -0.5, static_cast<double>(NAN)})
        EXPECT_FALSE(camera.prepareGrid(step, 10, multiplier, modelView)) << step;
    Camera2DGUIManager unshown = makeCamera();
    unshown.setViewportSize({100, 100});
    EXPECT_FALSE(unshown.prepareGrid(0.5, 10, multiplier, modelView)) << "zoom 0 before the first frame";
}

TEST(CameraAidsTest, ScaleBracketSpansOneCellEightPixelsFromTheCorner)
{
    // One pixel = 0.002 world units; the visible rectangle's left -1, bottom -0.6.
    const auto b = aids::scaleBracket(4.0, 0.01, -1.0, -0.6, 0.002);
    // Kept as sums instead of rounded literals because the points are compared exactly, and -0.984
    // might differ in the last bit.
    const double x0 = -1.0 + 8 * 0.002;
    const double y0 = -0.6 + 8 * 0.002;
    const double y1 = -0.6 + 10 * 0.002;
    const double depth = -0.0001;
    // The four points form one open path: up the left leg, along the top, down the right leg.
    EXPECT_EQ(b[0], Vec3(x0, y0, depth));
    EXPECT_EQ(b[1], Vec3(x0, y1, depth));
    EXPECT_EQ(b[2], Vec3(x0 + 0.04, y1, depth));
    EXPECT_EQ(b[3], Vec3(x0 + 0.04, y0, depth));

    // The arguments run left, top, right, bottom. The first pair of points is the horizontal axis,
    // the second the vertical one from top to bottom, at the same depth as the bracket.
    const auto axes = aids::axisLines2D(-1.0, 0.6, 1.0, -0.6);
    EXPECT_EQ(axes[0], Vec3(-1.0, 0.0, depth));
    EXPECT_EQ(axes[1], Vec3(1.0, 0.0, depth));
    EXPECT_EQ(axes[2], Vec3(0.0, 0.6, depth));
    EXPECT_EQ(axes[3], Vec3(0.0, -0.6, depth));
}

// The reach is twice the longest side of the box, but at least 2. The first box is 4 long in x,
// giving 8; the second is only 0.3 at most and gets 2; the third is 6 deep, giving 12. The axes
// stay centred on the world origin even when the box is not.
TEST(CameraAidsTest, SpatialAxesReachTwiceTheSceneAndBlendTowardsRedGreenBlue)
{
    struct Case
    {
        Vec3 min;
        Vec3 max;
        double reach;
    };
    for (const Case& c :
         {Case{Vec3(-1, 0, 0), Vec3(3, 0.5, 0), 8.0}, Case{Vec3(0, 0, 0), Vec3(0.2, 0.3, 0.1), 2.0},
          Case{Vec3(0, 0, -5), Vec3(1, 1, 1), 12.0}})
    {
        const auto s = aids::axes3D(c.min, c.max, Vec4f(0.2f, 0.4f, 0.6f, 1.0f), 0.0);
        EXPECT_EQ(s.vertices[0], Vec3(-c.reach, 0, 0));
        EXPECT_EQ(s.vertices[1], Vec3(c.reach, 0, 0));
        EXPECT_EQ(s.vertices[2], Vec3(0, -c.reach, 0));
        EXPECT_EQ(s.vertices[3], Vec3(0, c.reach, 0));
        EXPECT_EQ(s.vertices[4], Vec3(0, 0, -c.reach));
        EXPECT_EQ(s.vertices[5], Vec3(0, 0, c.reach));
    }

    const Vec4f colour(0.2f, 0.4f, 0.6f, 1.0f);
    struct Blend
    {
        double t;
        Vec4f x;
        Vec4f y;
        Vec4f z;
    };
    // Each channel is (1 - t) * colour + t * axis colour, and the axis colour has alpha 0. At t =
    // 0.5 the x axis gets red 0.5 * 0.2 + 0.5 = 0.6 and alpha 0.5; at t = 1 the alpha is gone
    // altogether.
    const Blend blends[] = {
        {0.0, colour, colour, colour},
        {0.5, Vec4f(0.6f, 0.2f, 0.3f, 0.5f), Vec4f(0.1f, 0.7f, 0.3f, 0.5f), Vec4f(0.1f, 0.2f, 0.8f, 0.5f)},
        {1.0, Vec4f(1, 0, 0, 0), Vec4f(0, 1, 0, 0), Vec4f(0, 0, 1, 0)},
    };
    for (const Blend& b : blends)
    {
        const auto s = aids::axes3D(Vec3(), Vec3(), colour, b.t);
        const Vec4f expected[3] = {b.x, b.y, b.z};
        for (int axis = 0; axis < 3; ++axis)
            for (int end = 0; end < 2; ++end)
            {
                // Vertices and colours come in pairs, two per axis, and both ends of an axis must
                // have the same colour.
                const Vec4f& got = s.colours[2 * axis + end];
                EXPECT_NEAR(got.x, expected[axis].x, 1e-6) << "t " << b.t << " axis " << axis;
                EXPECT_NEAR(got.y, expected[axis].y, 1e-6) << "t " << b.t << " axis " << axis;
                EXPECT_NEAR(got.z, expected[axis].z, 1e-6) << "t " << b.t << " axis " << axis;
                EXPECT_NEAR(got.w, expected[axis].w, 1e-6) << "t " << b.t << " axis " << axis;
            }
    }
}

TEST(CameraAidsTest, TriadLabelsSitAtTheTipsOfTheTurnedAxes)
{
    // 800 x 600 (a = 0.75), flat projection. A tip at view (vx, vy, vz) is
    // at normalised (2 vx, 2 vy / a, -0.05 vz); its label at
    // (800 (vx + 0.033), 600 - 600 (vy / a + 0.066)).
    const double s = std::sqrt(0.5);
    struct Case
    {
        const char* name;
        Quat q;
        Vec3 rotationCentre;
        Vec3 x;
        Vec3 y;
        Vec3 z;
    };
    // Worked for the top view: the x tip at view (0.03, 0, 0) gives 800 * 0.063 = 50.4 and 600 -
    // 600 * 0.066 = 560.4. The y tip gives 600 - 600 * (0.04 + 0.066) = 536.4, and the z tip has
    // depth -0.05 * 0.03 = -0.0015.
    const Case cases[] = {
        {"top view", Quat(), Vec3(),
         // x: (0.03, 0, 0); y: (0, 0.03, 0); z: (0, 0, 0.03).
         Vec3(50.4, 560.4, 0.0), Vec3(26.4, 536.4, 0.0), Vec3(26.4, 560.4, -0.0015)},
        {"quarter turn about z, about another centre", Quat(s, 0, 0, s), Vec3(5, -3, 2),
         // x -> y, y -> -x, z stays.
         Vec3(26.4, 536.4, 0.0), Vec3(2.4, 560.4, 0.0), Vec3(26.4, 560.4, -0.0015)},
        {"front view", Quat(s, -s, 0, 0), Vec3(),
         // y -> -z (into the screen), z -> y (up).
         Vec3(50.4, 560.4, 0.0), Vec3(26.4, 560.4, 0.0015), Vec3(26.4, 536.4, 0.0)},
    };
    for (const Case& c : cases)
    {
        Camera2DGUIManager camera = makeCamera();
        camera.setViewportSize({800, 600});
        CameraView view;
        view.is3D = true;
        view.q = c.q;
        // Zoom, centre and rotation centre are set to uneven values that the expected pixels
        // ignore: the triad follows the rotation alone and keeps its place and size on screen.
        view.zoom = 0.3;
        view.center = Vec3(7, 8, 9);
        camera.setCurrentView(view);
        camera.prepareFrame(1.0, c.rotationCentre, Vec3(-1, -1, -1), Vec3(1, 1, 1), false);
        const auto labels = aids::axisTriadLabelPositions(
            camera.getRotationMatrix(), camera.getProjectionMatrix(), camera.getViewportSize());
        const Vec3 expected[3] = {c.x, c.y, c.z};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(labels[i].x, expected[i].x, 1e-9) << c.name << " axis " << i;
            EXPECT_NEAR(labels[i].y, expected[i].y, 1e-9) << c.name << " axis " << i;
            EXPECT_NEAR(labels[i].z, expected[i].z, 1e-9) << c.name << " axis " << i;
        }
    }
}

TEST(CameraAidsTest, TriadProjectionPutsItsOriginNearTheLowerLeftCorner)
{
    // Its origin lands 0.033 widths from the left and, the view height being
    // a widths, 0.033 widths from the bottom: normalised (-0.934, -1 + 0.066 / a).
    Camera2DGUIManager camera = makeCamera();
    camera.setViewportSize({800, 600});
    // Needs only the viewport size, so no frame is prepared first.
    const Matrix p = aids::axisTriadProjection(camera.getScreenProjectionMatrix(), camera.getViewportSize());
    const Vec3 origin = through(p, Vec3());
    EXPECT_NEAR(origin.x, -0.934, 1e-7);
    EXPECT_NEAR(origin.y, -1.0 + 0.066 / 0.75, 1e-7);
    // The shift is in single precision.
    EXPECT_EQ(origin.x, 2.0 * static_cast<double>(-0.467f));

    // A quarter turn taking x to y and y to -x, with a translation added. The model-view must keep
    // the turn and drop the translation, or the triad would leave its corner.
    Matrix rotation;
    rotation[0] = 0.0;
    rotation[1] = 1.0;
    rotation[4] = -1.0;
    rotation[5] = 0.0;
    rotation[12] = 3.0;
    rotation[13] = 4.0;
    rotation[14] = 5.0;
    const Matrix mv = aids::axisTriadModelView(rotation);
    EXPECT_EQ(mv[12], 0.0);
    EXPECT_EQ(mv[13], 0.0);
    EXPECT_EQ(mv[14], 0.0);
    EXPECT_EQ(mv[1], 1.0);
    EXPECT_EQ(mv[4], -1.0);

    // The argument becomes the alpha of the colours. Odd vertices are the tips, 0.03 from the
    // origin, the length the label positions above are worked from.
    const auto triad = aids::axisTriad(0.25);
    EXPECT_EQ(triad.vertices[1], Vec3(0.03, 0, 0));
    EXPECT_EQ(triad.vertices[3], Vec3(0, 0.03, 0));
    EXPECT_EQ(triad.vertices[5], Vec3(0, 0, 0.03));
    EXPECT_EQ(triad.colours[0], Vec4f(1, 0, 0, 0.25f));
    EXPECT_EQ(triad.colours[3], Vec4f(0, 1, 0, 0.25f));
    EXPECT_EQ(triad.colours[5], Vec4f(0, 0, 1, 0.25f));
}

} // namespace camera_aids_test
