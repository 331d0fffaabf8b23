// The dimension box drawn into a framebuffer object: the caller's colour and
// point size on both lines and the four handles, the cached vertex list, and
// the client state it leaves.

#include "ShaderTestSupport.h"

#include "BoxDimension.h"

#include <gtest/gtest.h>

namespace
{

using shader_test::OffscreenTarget;
using shader_test::Rgba;
using Vec = Veltrin::BoxDimension::vec2;

// Used for the target and for the projection alike, which gives one unit per pixel.
constexpr int side = 64;
const Rgba red{255, 0, 0, 255};
const Rgba black{0, 0, 0, 255};

// The fixture plays the caller: colour, point size and line width are set here, and the tests
// expect drawGL to draw with them.
class BoxDimensionDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shader_test::plainState();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // One unit per pixel; the box's points lie on pixel centres.
        glOrtho(0.0, side, 0.0, side, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        glPointSize(5.0f);
        glLineWidth(1.0f);
    }
    void TearDown() override
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPointSize(1.0f);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Each call draws into a new, cleared target, so the pixel shows this drawing only. The check
    // is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    static Rgba drawAndRead(const Veltrin::BoxDimension& box, int x, int y)
    {
        OffscreenTarget target(side, side);
        EXPECT_TRUE(target.complete());
        target.clear(0, 0, 0, 1);
        box.drawGL();
        target.read();
        return target.pixel(x, y);
    }
};

TEST_F(BoxDimensionDrawTest, DrawsLinesAndHandlesInTheCallersState)
{
    // Length line (10.5, 32.5)-(50.5, 32.5), width line x = 30.5 from 22.5 to 42.5.
    const Veltrin::BoxDimension box(Veltrin::BoxDimension::Frame, 20.0, Vec(10.5, 32.5), Vec(50.5, 32.5),
                                    0.2);
    OffscreenTarget target(side, side);
    ASSERT_TRUE(target.complete());
    target.clear(0, 0, 0, 1);

    GLint enabledBefore = glIsEnabled(GL_VERTEX_ARRAY);
    // Only the address matters: it marks the caller's vertex pointer, which must be back in place
    // after drawGL.
    const double unrelated[2] = {0, 0};
    glVertexPointer(2, GL_DOUBLE, 0, unrelated);
    box.drawGL();
    GLvoid* pointerAfter = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointerAfter);
    EXPECT_EQ(pointerAfter, static_cast<const void*>(unrelated));
    EXPECT_EQ(static_cast<GLint>(glIsEnabled(GL_VERTEX_ARRAY)), enabledBefore);
    GLfloat pointSize = 0;
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    EXPECT_EQ(pointSize, 5.0f);
    // The list is filled although the box is const, so a first draw writes to the object.
    EXPECT_EQ(box.renderingData.size(), 20u);

    target.read();
    struct Probe
    {
        const char* what;
        int x, y;
        Rgba expected;
    };
    // A 5 pixel point at v0 (10.5, 32.5) covers columns 8 to 12 and rows 30 to 34. Pixel (10, 34)
    // is thus red through the handle alone, as the line is one pixel wide. In the same way v1 ends
    // at column 52, which leaves (58, 32) black.
    const Probe probes[] = {
        {"length line", 20, 32, red},       {"length line", 45, 32, red},
        {"width line", 30, 27, red},        {"width line", 30, 39, red},
        {"handle v0", 10, 32, red},         {"handle v0 by size", 10, 34, red},
        {"handle v1 by size", 52, 30, red}, {"handle v2 by size", 28, 22, red},
        {"handle v3 by size", 32, 44, red}, {"inside, off the lines", 20, 40, black},
        {"outside", 5, 5, black},           {"past v1", 58, 32, black},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(target.pixel(p.x, p.y), p.expected) << p.what;
}

TEST_F(BoxDimensionDrawTest, TheVertexListIsBuiltOnceUntilInvalidated)
{
    Veltrin::BoxDimension box(Veltrin::BoxDimension::Frame, 20.0, Vec(10.5, 32.5), Vec(50.5, 32.5), 0.2);
    EXPECT_EQ(drawAndRead(box, 20, 32), red);
    // Moving a point behind set's back leaves the cached drawing as it was.
    box.v0 = Vec(10.5, 10.5);
    // The length line now belongs in row 10 instead of row 32. Column 20 is clear of the width
    // line and its handles, so the probes there see the length line only.
    box.v1 = Vec(50.5, 10.5);
    EXPECT_EQ(drawAndRead(box, 20, 32), red);
    EXPECT_EQ(drawAndRead(box, 20, 10), black);
    box.invalidateRenderingData();
    EXPECT_TRUE(box.renderingData.empty());
    EXPECT_EQ(drawAndRead(box, 20, 10), red);
    EXPECT_EQ(drawAndRead(box, 20, 32), black);
    // Still 20 after the second build: the new vertices replace the old ones and are not appended
    // to them.
    EXPECT_EQ(box.renderingData.size(), 20u);
}

} // namespace
