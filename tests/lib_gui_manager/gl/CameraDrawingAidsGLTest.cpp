// The camera's drawing aids drawn for real into an off-screen 800 x 600
// framebuffer of the shared GL test canvas's context, with pixels read back:
// the grid's points on their 16-pixel lattice and moving with the world when
// the mouse pans, the 2D axes through the origin's pixel, the triad in the
// lower-left corner and the 3D axes' colours.
//
// Pixel positions are worked by hand: with zoom z and centre (cx, cy), world
// (x, y) lies at window x = w/2 + (x - cx) z w and window y (from the bottom)
// = h/2 + (y - cy) z w. The centres are offset by half a pixel so that
// points and lines fall on pixel centres, away from rasterisation ties.

#include "Camera2DGUIManager.h"

#include "GLTestContext.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <wx/glcanvas.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace camera_aids_gl_test
{

using Veltrin::Camera2DGUIManager;
using Veltrin::CameraView;
using Matrix = ci::math::matrix4x4<double>;
using Quat = ci::math::quat<double>;
using Vec2 = ci::math::vec2<double>;
using Vec2i = ci::math::vec2<int>;
using Vec3 = ci::math::vec3<double>;
using Vec4f = ci::math::vec4<float>;

constexpr int kW = 800;
constexpr int kH = 600;

// An RGBA framebuffer with a depth buffer, bound while the object lives.
class OffscreenTarget
{
public:
    OffscreenTarget(int width, int height) : m_width(width), m_height(height)
    {
        glGenFramebuffers(1, &m_framebuffer);
        glGenRenderbuffers(2, m_renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, m_renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_renderbuffers[1]);
        m_complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    ~OffscreenTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, m_renderbuffers);
        glDeleteFramebuffers(1, &m_framebuffer);
    }

    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool complete() const { return m_complete; }

    // Row 0 is the bottom row.
    std::vector<unsigned char> read() const
    {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(m_width) * m_height * 4);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    int m_width;
    int m_height;
    GLuint m_framebuffer = 0;
    GLuint m_renderbuffers[2] = {};
    bool m_complete = false;
};

struct Rgb
{
    int r;
    int g;
    int b;

    bool lit() const { return r + g + b > 96; }
};

Rgb at(const std::vector<unsigned char>& pixels, int x, int yFromBottom)
{
    const unsigned char* p = &pixels[(static_cast<std::size_t>(yFromBottom) * kW + x) * 4];
    return {p[0], p[1], p[2]};
}

std::string describe(const Rgb& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The lit pixel nearest to (x, y) within a 3 x 3 block, or nothing lit.
bool nearestLit(const std::vector<unsigned char>& pixels, int x, int y, Rgb& found)
{
    for (int radius = 0; radius <= 1; ++radius)
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
            {
                const int px = x + dx;
                const int py = y + dy;
                if (px < 0 || py < 0 || px >= kW || py >= kH)
                    continue;
                const Rgb c = at(pixels, px, py);
                if (c.lit())
                {
                    found = c;
                    return true;
                }
            }
    return false;
}

class CameraAidsGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ci::test::testCanvas();
        glGetIntegerv(GL_VIEWPORT, savedViewport);
        target = std::make_unique<OffscreenTarget>(kW, kH);
        ASSERT_TRUE(target->complete()) << "no off-screen framebuffer";
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DITHER);
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_MULTISAMPLE);
        glDisable(GL_POINT_SMOOTH);
        glDisable(GL_LINE_SMOOTH);
        glUseProgram(0);
        glPointSize(1.0f);
        glLineWidth(1.0f);
        glEnableClientState(GL_VERTEX_ARRAY);
        camera.resize({kW, kH});
    }

    void TearDown() override
    {
        glDisableClientState(GL_VERTEX_ARRAY);
        target.reset();
        glViewport(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
        glMatrixMode(GL_MODELVIEW);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    void clear()
    {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void begin(const Vec3& sceneMin = Vec3(-1, -1, -1), const Vec3& sceneMax = Vec3(1, 1, 1))
    {
        clear();
        camera.startGL(1.0, (sceneMin + sceneMax) / 2.0, sceneMin, sceneMax, false);
    }

    Camera2DGUIManager camera{2.0, 1.2, static_cast<double>(0.01f), 170.0, 0.005};
    std::unique_ptr<OffscreenTarget> target;
    GLint savedViewport[4] = {};
};

TEST_F(CameraAidsGLTest, GridPointsLieOnSixteenPixelCellsAndMoveWithThePan)
{
    // Zoom 2 (1600 pixels per unit), step 0.01: 16-pixel cells, multiplier 1;
    // zoom 0.5 (400 per unit): multiplier 4, cells of 0.04 are 16 pixels again.
    for (const double zoom : {2.0, 0.5})
    {
        const double perUnit = zoom * kW;
        CameraView view;
        view.zoom = zoom;
        view.center = Vec3(-0.5 / perUnit, -0.5 / perUnit, 0.0);
        camera.setCurrentView(view);

        // Before the pan the lattice is at 400 + 16 k (x) and 300 + 16 k (y);
        // a right drag of 8 pixels right and 8 down carries the world, and
        // the lattice with it, to 408 + 16 k and 292 + 16 k.
        struct Stage
        {
            const char* name;
            int firstColumn;
            int firstRow;
            bool panFirst;
        };
        for (const Stage& stage :
             {Stage{"before the pan", 400, 300, false}, Stage{"after the pan", 408, 292, true}})
        {
            if (stage.panFirst)
            {
                camera.OnMouseMotion(Vec2i(400, 300), 4.0, false);
                ASSERT_TRUE(camera.OnMouseRightDown());
                ASSERT_TRUE(camera.OnMouseMotion(Vec2i(408, 308), 4.0, false));
                ASSERT_TRUE(camera.OnMouseRightUp());
            }
            begin();
            glColor3f(1.0f, 1.0f, 1.0f);
            double multiplier = 0.0;
            camera.drawGridGL(0.01, 10, &multiplier);
            camera.endGL();
            EXPECT_EQ(multiplier, zoom == 2.0 ? 1.0 : 4.0);
            const auto pixels = target->read();

            // An inner window whose edges lie between lattice lines.
            int lit = 0;
            int misplaced = 0;
            for (int y = 100; y < 500; ++y)
                for (int x = 100; x < 700; ++x)
                {
                    if (!at(pixels, x, y).lit())
                        continue;
                    ++lit;
                    if ((x - stage.firstColumn) % 16 != 0 || (y - stage.firstRow) % 16 != 0)
                        ++misplaced;
                }
            int columns = 0;
            for (int x = 100; x < 700; ++x)
                columns += (x - stage.firstColumn) % 16 == 0;
            int rows = 0;
            for (int y = 100; y < 500; ++y)
                rows += (y - stage.firstRow) % 16 == 0;
            EXPECT_EQ(lit, columns * rows) << "zoom " << zoom << ", " << stage.name;
            EXPECT_EQ(misplaced, 0) << "zoom " << zoom << ", " << stage.name;
        }
    }
}

TEST_F(CameraAidsGLTest, AxesCrossAtThePixelOfTheWorldOrigin)
{
    // The origin 160 pixels left of and 80 above the middle, at a pixel centre.
    CameraView view;
    view.zoom = 2.0;
    view.center = Vec3(0.1 - 0.5 / 1600.0, -0.05 - 0.5 / 1600.0, 0.0);
    camera.setCurrentView(view);
    begin();
    glColor3f(1.0f, 1.0f, 1.0f);
    camera.drawAxisGL();
    camera.endGL();
    const auto pixels = target->read();

    Vec2 origin;
    camera.worldToScreen(Vec2(0.0, 0.0), origin);
    const int column = static_cast<int>(std::floor(origin.x));
    const int rowFromBottom = kH - 1 - static_cast<int>(std::floor(origin.y));
    ASSERT_EQ(column, 240);
    ASSERT_EQ(rowFromBottom, 380);
    // Away from the crossing each row has one lit pixel, in the origin's
    // column, and each column one, in the origin's row.
    for (const int y : {5, 200, 379 - 20, 381 + 20, 594})
        for (int x = 0; x < kW; ++x)
            EXPECT_EQ(at(pixels, x, y).lit(), x == column) << x << ", " << y;
    for (const int x : {3, 239 - 20, 241 + 20, 700, 798})
        for (int y = 0; y < kH; ++y)
            EXPECT_EQ(at(pixels, x, y).lit(), y == rowFromBottom) << x << ", " << y;
    EXPECT_TRUE(at(pixels, column, rowFromBottom).lit());
}

TEST_F(CameraAidsGLTest, TriadShowsRedGreenAndBlueInTheLowerLeftCornerUnderItsLabels)
{
    // Turned so that all three axes show: about z by 0.6, then tilted by -1
    // about the screen's horizontal axis.
    CameraView view;
    view.is3D = true;
    Matrix turned;
    turned.rotate_z(0.6);
    turned.rotate_x(-1.0);
    turned.get_rotation(view.q);
    view.zoom = 0.3;
    view.center = Vec3(2, 1, 0);
    camera.setCurrentView(view);

    for (const double alpha : {1.0, 0.5})
    {
        begin(Vec3(-1, -1, -1), Vec3(1, 1, 1));
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        std::vector<Vec3> labels;
        camera.draw3DAxisGL(alpha, labels);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW) << "the model-view mode stays selected";
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        Matrix modelView;
        glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
        EXPECT_NEAR(modelView[12], camera.getViewMatrix()[12], 1e-6) << "the frame's model-view is back";
        camera.endGL();
        const auto pixels = target->read();
        ASSERT_EQ(labels.size(), 3u);

        // Each axis's direction on screen is its row of the view rotation; a
        // tip lies 0.03 widths from the origin, which sits 0.033 widths from
        // the left and bottom edges.
        const Matrix& r = camera.getRotationMatrix();
        const double ox = 0.033 * kW;
        const double oy = 0.033 * kW;
        const int expectedChannel[3] = {0, 1, 2};
        for (int axis = 0; axis < 3; ++axis)
        {
            const double vx = 0.03 * r[4 * axis];
            const double vy = 0.03 * r[4 * axis + 1];
            ASSERT_GT(std::hypot(vx, vy) * kW, 8.0) << "axis " << axis << " shows as a segment";
            // Three quarters of the way to the tip.
            const int x = static_cast<int>(std::floor(ox + 0.75 * vx * kW));
            const int y = static_cast<int>(std::floor(oy + 0.75 * vy * kW));
            Rgb c{};
            ASSERT_TRUE(nearestLit(pixels, x, y, c)) << "axis " << axis << " near " << x << ", " << y;
            const int channels[3] = {c.r, c.g, c.b};
            const int strong = static_cast<int>(std::lround(255 * alpha));
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(channels[k], k == expectedChannel[axis] ? strong : 0, 2)
                    << "axis " << axis << " alpha " << alpha << ": " << describe(c);

            // The label is written right above the tip: the same column, a
            // fixed distance of 0.066 h - 0.033 w pixels higher.
            const double tipX = ox + vx * kW;
            const double tipYFromTop = kH - (oy + vy * kW);
            EXPECT_NEAR(labels[axis].x, tipX, 0.01) << "axis " << axis;
            EXPECT_NEAR(labels[axis].y, tipYFromTop - (0.066 * kH - 0.033 * kW), 0.01) << "axis " << axis;
        }
        // Nothing of the triad away from the corner.
        int litElsewhere = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if ((x > 60 || y > 60) && at(pixels, x, y).lit())
                    ++litElsewhere;
        EXPECT_EQ(litElsewhere, 0);
    }
}

TEST_F(CameraAidsGLTest, SpatialAxesTurnFromTheAxisColourToRedGreenAndBlue)
{
    CameraView view;
    view.is3D = true;
    Matrix r;
    r.rotate_z(0.6);
    r.rotate_x(-1.0);
    r.get_rotation(view.q);
    view.zoom = 0.1;
    camera.setCurrentView(view);
    const Vec4f grey(0.5f, 0.5f, 0.5f, 1.0f);
    for (const double t : {0.0, 0.5, 1.0})
    {
        begin(Vec3(-1, -1, -1), Vec3(1, 1, 1));
        camera.draw3DAxisGL(grey, t);
        EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY)) << "the colour array is for the axes only";
        camera.endGL();
        const auto pixels = target->read();

        const Vec3 onAxis[3] = {Vec3(1.5, 0, 0), Vec3(0, 1.5, 0), Vec3(0, 0, 1.5)};
        for (int axis = 0; axis < 3; ++axis)
        {
            Vec3 pixel;
            camera.worldToScreen(onAxis[axis], pixel);
            const int x = static_cast<int>(std::floor(pixel.x));
            const int y = kH - 1 - static_cast<int>(std::floor(pixel.y));
            Rgb c{};
            ASSERT_TRUE(nearestLit(pixels, x, y, c)) << "axis " << axis << ", t " << t;
            const int channels[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k)
            {
                const double expected = 0.5 * (1.0 - t) + (k == axis ? t : 0.0);
                EXPECT_NEAR(channels[k], 255.0 * expected, 2.0)
                    << "axis " << axis << ", t " << t << ": " << describe(c);
            }
        }
    }
}

} // namespace camera_aids_gl_test
