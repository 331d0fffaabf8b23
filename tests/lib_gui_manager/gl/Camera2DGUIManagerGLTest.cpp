// The canvas camera with a real GL context (compatibility profile on the
// shared test canvas): the viewport, the matrices of a frame read back from
// OpenGL and compared with matrices OpenGL builds itself (glOrtho, glScaled,
// glTranslated), the matrices restored after the frame, and 3D picks through
// the depth buffer of a drawn frame.

#include "Camera2DGUIManager.h"

#include "GLTestContext.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <wx/glcanvas.h>

#include <cmath>

namespace camera_gl_test
{

using Veltrin::Camera2DGUIManager;
using Veltrin::CameraView;
using Matrix = ci::math::matrix4x4<double>;
using Quat = ci::math::quat<double>;
using Vec2 = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;

Matrix readMatrix(GLenum which)
{
    Matrix m;
    glGetDoublev(which, m.data());
    return m;
}

// OpenGL keeps its matrices in single precision.
void expectNear(const Matrix& actual, const Matrix& expected, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6 * (1.0 + std::abs(expected[i]))) << what << " element " << i;
}

Quat turn(double a, double x, double y, double z)
{
    const double s = std::sin(a / 2.0);
    return {std::cos(a / 2.0), s * x, s * y, s * z};
}

class CameraGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const wxSize size = ci::test::testCanvas().GetClientSize();
        w = size.x;
        h = size.y;
        ASSERT_GT(w, 50);
        ASSERT_GT(h, 50);
        glGetIntegerv(GL_VIEWPORT, savedViewport);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_MULTISAMPLE);
        glUseProgram(0);
    }

    void TearDown() override
    {
        glDisable(GL_DEPTH_TEST);
        glViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
        glMatrixMode(GL_MODELVIEW);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Clears to background, draws the square [-1, 1] x [-1, 1] at height z
    // inside a frame of the current view, and shows it.
    void drawSquare(double z, const Vec3& sceneMin, const Vec3& sceneMax)
    {
        camera.resize({w, h});
        camera.startGL(1.0, (sceneMin + sceneMax) / 2.0, sceneMin, sceneMax, true);
        glClearDepth(1.0);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        glColor3f(1.0f, 1.0f, 1.0f);
        glBegin(GL_QUADS);
        glVertex3d(-1.0, -1.0, z);
        glVertex3d(1.0, -1.0, z);
        glVertex3d(1.0, 1.0, z);
        glVertex3d(-1.0, 1.0, z);
        glEnd();
        camera.endGL();
        glFinish();
        // The pick reads the depth of the last frame after it was shown.
        ci::test::testCanvas().SwapBuffers();
    }

    void clearFrame()
    {
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        ci::test::testCanvas().SwapBuffers();
    }

    Camera2DGUIManager camera{2.0, 1.2, static_cast<double>(0.01f), 170.0, 0.005};
    int w = 0;
    int h = 0;
    GLint savedViewport[4] = {};
};

TEST_F(CameraGLTest, ResizeSetsTheViewport)
{
    camera.resize({w - 20, h - 10});
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], w - 20);
    EXPECT_EQ(viewport[3], h - 10);
    EXPECT_EQ(camera.getViewportSize(), (ci::math::vec2<int>(w - 20, h - 10)));
}

TEST_F(CameraGLTest, FramesLoadTheCameraMatricesAndRestoreThePreviousOnes)
{
    // What was loaded before the frame.
    Matrix before;
    before[0] = 3.0;
    before[13] = -2.0;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(before.data());
    glMatrixMode(GL_MODELVIEW);
    Matrix beforeView;
    beforeView[5] = 0.5;
    beforeView[12] = 7.0;
    glLoadMatrixd(beforeView.data());

    CameraView view;
    view.is3D = true;
    view.q = turn(0.9, 0.6, 0.0, 0.8);
    view.center = Vec3(0.3, -0.2, 4.0);
    view.zoom = 0.4;
    camera.setCurrentView(view);
    camera.resize({w, h});
    const Vec3 sceneMin(-1.0, -2.0, 0.0);
    const Vec3 sceneMax(3.0, 1.0, 0.5);
    const Vec3 rotationCentre(1.0, 0.5, 0.25);
    camera.startGL(1.0, rotationCentre, sceneMin, sceneMax, true);

    expectNear(readMatrix(GL_PROJECTION_MATRIX), camera.getProjectionMatrix(), "projection in the frame");
    expectNear(readMatrix(GL_MODELVIEW_MATRIX), camera.getViewMatrix(), "model-view in the frame");

    // The same matrices built by OpenGL: the view rotates about the rotation
    // centre, pans by the centre (its z unused) and zooms x and y...
    Matrix rotation;
    view.getRotation(rotation);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glScaled(0.4, 0.4, 1.0);
    glTranslated(-0.3, 0.2, 0.0);
    glTranslated(1.0, 0.5, 0.25);
    glMultMatrixd(rotation.data());
    glTranslated(-1.0, -0.5, -0.25);
    expectNear(camera.getViewMatrix(), readMatrix(GL_MODELVIEW_MATRIX), "view against OpenGL");
    glPopMatrix();

    // ... and the projection is orthographic, x in [-0.5, 0.5], y over the
    // aspect ratio, depth over the rotated scene box with 10 % margins.
    Matrix rotateAbout;
    camera.createRotationViewMatrix(view, rotationCentre, rotateAbout);
    Vec3 rotatedMin;
    Vec3 rotatedMax;
    Camera2DGUIManager::getTransformedExtents(rotateAbout, sceneMin, sceneMax, rotatedMin, rotatedMax);
    const double margin = 0.1 * (rotatedMax.z - rotatedMin.z);
    const double aspect = static_cast<double>(h) / w;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-0.5, 0.5, -aspect / 2.0, aspect / 2.0, -(rotatedMax.z + margin), -(rotatedMin.z - margin));
    expectNear(camera.getProjectionMatrix(), readMatrix(GL_PROJECTION_MATRIX),
               "fitted projection against glOrtho");
    glLoadIdentity();
    glOrtho(-0.5, 0.5, -aspect / 2.0, aspect / 2.0, -20.0, 20.0);
    expectNear(camera.getScreenProjectionMatrix(), readMatrix(GL_PROJECTION_MATRIX),
               "2D projection against glOrtho");
    glPopMatrix();

    camera.endGL();
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
    expectNear(readMatrix(GL_PROJECTION_MATRIX), before, "projection after the frame");
    expectNear(readMatrix(GL_MODELVIEW_MATRIX), beforeView, "model-view after the frame");
}

TEST_F(CameraGLTest, PickOverDrawnGeometryReturnsThePointOnIt)
{
    // A view tilted 35 degrees about x, fitted to the box of a square at height 0.5.
    CameraView* view = camera.getCurrentView();
    view->is3D = true;
    view->q = turn(-0.6, 1.0, 0.0, 0.0);
    const Vec3 sceneMin(-1.0, -1.0, 0.0);
    const Vec3 sceneMax(1.0, 1.0, 1.0);
    camera.resize({w, h});
    camera.zoomExtent(sceneMin, sceneMax, 0.95, 0.0);
    drawSquare(0.5, sceneMin, sceneMax);

    for (const Vec3& target : {Vec3(0.2, 0.3, 0.5), Vec3(-0.7, -0.6, 0.5), Vec3(0.0, 0.0, 0.5)})
    {
        Vec3 pixel;
        camera.worldToScreen(target, pixel);
        const Vec2 cursor(std::floor(pixel.x), std::floor(pixel.y));
        Vec3 world;
        bool overGeometry = false;
        camera.m_pixelWorldSize = 0.0;
        ASSERT_TRUE(camera.screenToWorld(cursor, world, overGeometry, 0.0, false, 1.0, false));
        EXPECT_TRUE(overGeometry);
        EXPECT_NEAR(world.z, 0.5, 1e-4) << "on the square";
        // The picked pixel is the cursor's or a neighbour: within one pixel
        // of the cursor's centre on screen.
        Vec3 back;
        camera.worldToScreen(world, back);
        EXPECT_LE(std::abs(back.x - (cursor.x + 0.5)), 1.0 + 1e-6);
        EXPECT_LE(std::abs(back.y - (cursor.y + 0.5)), 1.0 + 1e-6);
        // The tilt is about x: a pixel is as wide in the world as in the plan.
        EXPECT_NEAR(camera.m_pixelWorldSize, 1.0 / (w * camera.getInterpolatedView().zoom), 1e-9);
    }
}

TEST_F(CameraGLTest, PickedPointsSnapInSpaceToTheGridOrElseToTheAxes)
{
    // Top view of a square at height 0.1; the cursor near world (0.1, 0.85).
    CameraView* view = camera.getCurrentView();
    view->is3D = true;
    view->zoom = 0.25;
    const Vec3 sceneMin(-1.0, -1.0, 0.0);
    const Vec3 sceneMax(1.0, 1.0, 0.2);
    drawSquare(0.1, sceneMin, sceneMax);
    Vec3 pixel;
    camera.worldToScreen(Vec3(0.1, 0.85, 0.1), pixel);
    const Vec2 cursor(std::floor(pixel.x), std::floor(pixel.y));

    Vec3 free;
    bool overGeometry = false;
    ASSERT_TRUE(camera.screenToWorld(cursor, free, overGeometry, 0.0, false, 1.0, false));
    ASSERT_TRUE(overGeometry);
    ASSERT_LT(std::abs(free.x), 0.3);
    ASSERT_GT(std::abs(free.y), 0.3);
    ASSERT_LT(std::abs(free.y - 1.0), 0.3) << "near the grid line y = 1";

    // Snapped to the grid, the height stays.
    Vec3 snapped;
    ASSERT_TRUE(camera.screenToWorld(cursor, snapped, overGeometry, 0.0, true, 1.0, true));
    EXPECT_EQ(snapped.x, 0.0);
    EXPECT_EQ(snapped.y, 1.0);
    EXPECT_NEAR(snapped.z, 0.1, 1e-4);

    // Snapped to the axes only: x and the height go to 0.
    ASSERT_TRUE(camera.screenToWorld(cursor, snapped, overGeometry, 0.0, false, 1.0, true));
    EXPECT_EQ(snapped.x, 0.0);
    EXPECT_EQ(snapped.y, free.y);
    EXPECT_EQ(snapped.z, 0.0);
}

TEST_F(CameraGLTest, PickOverBackgroundInTheTopViewMeetsThePlaneZ0)
{
    CameraView* view = camera.getCurrentView();
    view->is3D = true;
    view->center = Vec3(2.0, -1.0, 0.0);
    view->zoom = 0.1;
    camera.resize({w, h});
    camera.startGL(1.0, Vec3(), Vec3(-1.0, -1.0, -1.0), Vec3(1.0, 1.0, 1.0), true);
    camera.endGL();
    clearFrame();

    const Vec2 cursor(37.0, 52.0);
    Vec3 world;
    bool overGeometry = true;
    ASSERT_TRUE(camera.screenToWorld(cursor, world, overGeometry, 0.0, false, 1.0, false));
    EXPECT_FALSE(overGeometry);
    // Through the centre of the pixel: x = (px + 0.5 - w/2) / (z w) + cx,
    // y = (h/2 - py - 0.5) / (z w) + cy.
    const double zw = 0.1 * w;
    EXPECT_NEAR(world.x, (37.5 - w / 2.0) / zw + 2.0, 1e-9);
    EXPECT_NEAR(world.y, (h / 2.0 - 52.5) / zw - 1.0, 1e-9);
    EXPECT_EQ(world.z, 0.0);
    EXPECT_NEAR(camera.m_pixelWorldSize, 1.0 / zw, 1e-15);
}

TEST_F(CameraGLTest, PickAlongAHorizontalViewRayFails)
{
    // q = (1/2, 1/2, 1/2, 1/2) is the exact permutation x -> y -> z -> x: the
    // camera looks along world y, so no view ray meets z = 0 in one point.
    // (A quarter turn about x has no exact quaternion in doubles.)
    CameraView* view = camera.getCurrentView();
    view->is3D = true;
    view->q = Quat(0.5, 0.5, 0.5, 0.5);
    camera.resize({w, h});
    camera.startGL(1.0, Vec3(), Vec3(-1.0, -1.0, -1.0), Vec3(1.0, 1.0, 1.0), true);
    camera.endGL();
    clearFrame();

    Vec3 direction;
    camera.getCameraDirection(direction);
    ASSERT_EQ(direction.z, 0.0);

    Vec3 world(4.0, 5.0, 6.0);
    bool overGeometry = true;
    camera.m_pixelWorldSize = 0.125;
    EXPECT_FALSE(camera.screenToWorld(Vec2(40.0, 30.0), world, overGeometry, 0.0, false, 1.0, false));
    EXPECT_FALSE(overGeometry);
    EXPECT_EQ(world, Vec3(4.0, 5.0, 6.0));
    EXPECT_EQ(camera.m_pixelWorldSize, 0.125);
}

TEST_F(CameraGLTest, PickAtTheWindowEdgeTreatsPixelsOutsideAsBackground)
{
    // A flat square filling the window: every drawn depth is the same, so the
    // cursor pixel wins unless a pixel outside the window read as nearer.
    CameraView* view = camera.getCurrentView();
    view->is3D = true;
    view->zoom = 2.0;
    drawSquare(0.0, Vec3(-1.0, -1.0, 0.0), Vec3(1.0, 1.0, 0.0));
    struct Case
    {
        Vec2 cursor;
        bool over;
    };
    // The right-most column, the top row, the top-right pixel, and outside.
    for (const Case& c : {Case{{w - 1.0, 40.0}, true}, Case{{60.0, 0.0}, true}, Case{{w - 1.0, 0.0}, true},
                          Case{{w + 5.0, h + 5.0}, false}})
    {
        Vec3 world;
        bool overGeometry = !c.over;
        EXPECT_TRUE(camera.screenToWorld(c.cursor, world, overGeometry, 0.0, false, 1.0, false));
        EXPECT_EQ(overGeometry, c.over) << c.cursor.x << ", " << c.cursor.y;
        if (!c.over)
            continue;
        Vec3 back;
        camera.worldToScreen(world, back);
        EXPECT_NEAR(back.x, c.cursor.x + 0.5, 1e-6) << c.cursor.x << ", " << c.cursor.y;
        EXPECT_NEAR(back.y, c.cursor.y + 0.5, 1e-6) << c.cursor.x << ", " << c.cursor.y;
    }
}

} // namespace camera_gl_test
