// glWriteString drawing into a framebuffer object: the text, its box and the
// label record, checked by colours at known pixels, and the GL state around it.

#include "DrawingTestSupport.h"
#include "RenderingStateSupport.h"
#include "ShaderTestSupport.h"

#include "RenderingText.h"
#include "font/OgfTestFont.h"
#include "rendering/OGLText.h"
#include "support/ScratchFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using rendering_test::GLStateSnapshot;
using shader_test::OffscreenTarget;
using shader_test::Rgba;
using Vec2f = ci::math::vec2<float>;
using Vec4f = ci::math::vec4<float>;

// The same size goes to the text data and to each target, so text coordinates and target pixels
// share one scale.
constexpr int screenWidth = 100;
constexpr int screenHeight = 100;

const Rgba background{0, 0, 0, 255};
const Rgba red{255, 0, 0, 255};
const Rgba blue{0, 0, 255, 255};
const Rgba cyan{0, 255, 255, 255};
const Rgba grey{128, 128, 128, 255};

class RenderingTextDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto font = rendering_test::oneGlyphFont();
        ASSERT_TRUE(font);
        m_data.font = font;
        m_data.fonts = {font};
        m_data.textScale = 1.0;
        m_data.screenWidth = screenWidth;
        m_data.screenHeight = screenHeight;

        shader_test::plainState();
        // Set after plainState(), so the snapshots start from these values whatever that call
        // leaves.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glTranslatef(0.25f, 0.0f, 0.0f); // a projection the text must not disturb
        // Back to model-view, so that the shift stays on the projection and the snapshot starts
        // from a known matrix mode.
        glMatrixMode(GL_MODELVIEW);
    }
    void TearDown() override
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        // Also catches GL errors raised by the test body, since GL keeps an error flag until it is
        // asked for.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Draws into a fresh black target and reads it back.
    void draw(OffscreenTarget& target, const Vec2f& at, const std::wstring& text, int boxHeight,
              const Vec4f& boxColor, int labelId = -1)
    {
        target.clear(0.0f, 0.0f, 0.0f, 1.0f);
        // Captured after the clear, so that only the text call can account for a difference.
        const GLStateSnapshot before = GLStateSnapshot::capture();
        // The text colour's alpha is not used: 0 here still draws opaque red.
        Veltrin::glWriteString(at, Vec4f(1.0f, 0.0f, 0.0f, 0.0f), text, m_data, boxHeight, boxColor, labelId);
        // Compared before the read-back, which might touch GL state of its own.
        EXPECT_EQ(GLStateSnapshot::capture(), before);
        target.read();
    }

    // New for each test, as gtest builds a fixture object per test, but kept between the draws of
    // one test: label records would add up here.
    Veltrin::TextData m_data;
};

bool near(const Rgba& a, const Rgba& b)
{
    return shader_test::near(a, b, 1, false);
}

// Pixel rows count from the bottom: the anchor (20.5, 30.5) is at GL y 69.5,
// the first line's glyph covers rows 62..68, the second line (15 lower) rows
// 47..53, both columns 21..25.
TEST_F(RenderingTextDrawTest, TwoLineTextWithAutomaticBox)
{
    OffscreenTarget target(screenWidth, screenHeight);
    ASSERT_TRUE(target.complete());
    const Vec2f anchor(20.5f, 30.5f);
    // Label id 7 is given in this call only; the later draws of this test keep the default -1 and
    // so must add no record.
    draw(target, anchor, L"A\nA", -1, Vec4f(0.0f, 0.0f, 1.0f, 1.0f), 7);

    // Column 23 is the middle of the glyph's columns 21..25; rows 65 and 50 are the middles of the
    // two lines.
    EXPECT_TRUE(near(target.pixel(23, 65), red));
    EXPECT_TRUE(near(target.pixel(23, 50), red));
    EXPECT_TRUE(near(target.pixel(28, 50), blue)) << "box colour inside, beside the glyphs";
    // Row 57 lies in the gap between the lower glyph's top row 53 and the upper glyph's bottom row
    // 62.
    EXPECT_TRUE(near(target.pixel(23, 57), blue)) << "between the lines";
    // 20.5 - 2 = 18.5 falls in column 18; on the right, 20.5 + 6 + 4 = 30.5 falls in column 30,
    // with 6 as the text width recorded below.
    EXPECT_TRUE(near(target.pixel(18, 50), grey)) << "left outline at x - 2";
    EXPECT_TRUE(near(target.pixel(30, 50), grey)) << "right outline at x + width + 4";
    EXPECT_TRUE(near(target.pixel(28, 35), background));
    EXPECT_TRUE(near(target.pixel(28, 72), background));
    EXPECT_TRUE(near(target.pixel(33, 50), background));

    // Box height -1 is the text's 15 + 15 pixels plus 2: the same image as an
    // explicit 32, and not that of 31.
    std::vector<Rgba> automatic;
    // Column 28 passes between the glyphs and the right outline, so its pixels show the box's
    // vertical extent and no text.
    for (int y = 0; y < screenHeight; ++y)
        automatic.push_back(target.pixel(28, y));
    const auto column = [&](int boxHeight)
    {
        // Reuses the target: draw() clears it first, so nothing of the earlier box remains to be
        // compared.
        draw(target, anchor, L"A\nA", boxHeight, Vec4f(0.0f, 0.0f, 1.0f, 1.0f));
        std::vector<Rgba> pixels;
        for (int y = 0; y < screenHeight; ++y)
            pixels.push_back(target.pixel(28, y));
        return pixels;
    };
    EXPECT_EQ(column(32), automatic);
    // Shows that the column can tell boxes apart that differ by one pixel, without which the
    // equality above would prove little.
    EXPECT_NE(column(31), automatic);
    int blueRows = 0;
    for (const Rgba& p : automatic)
        blueRows += near(p, blue) ? 1 : 0;
    // A range, not an exact count: 30 rows are the two text lines, 32 the whole box height.
    EXPECT_GE(blueRows, 30);
    EXPECT_LE(blueRows, 32);

    ASSERT_EQ(m_data.labelScreenInfos.size(), 1u) << "only the call with a label id records";
    const Veltrin::LabelScreenInfo& info = m_data.labelScreenInfos[0];
    EXPECT_EQ(info.labelId, 7);
    // The anchor (20.5, 30.5) is recorded without its fractions, and y still counts from the top,
    // not as GL's 69.5.
    EXPECT_EQ(info.x, 20);
    EXPECT_EQ(info.y, 30);
    EXPECT_EQ(info.width, 6);
    // The text alone, 15 + 15, without the 2 pixels that the automatic box adds.
    EXPECT_EQ(info.height, 30);
}

TEST_F(RenderingTextDrawTest, NegativeBoxColourIsTheInverseOfTheText)
{
    OffscreenTarget target(screenWidth, screenHeight);
    ASSERT_TRUE(target.complete());
    draw(target, Vec2f(20.5f, 30.5f), L"A", -1, Vec4f(-1.0f, -1.0f, -1.0f, -1.0f));
    // The text is drawn in (1, 0, 0), whose inverse is (0, 1, 1); column 28 is beside the glyph,
    // where only the box shows.
    EXPECT_TRUE(near(target.pixel(28, 65), cyan));
    EXPECT_TRUE(near(target.pixel(23, 65), red));
}

TEST_F(RenderingTextDrawTest, PlainTextAndStateWithBlendingOn)
{
    OffscreenTarget target(screenWidth, screenHeight);
    ASSERT_TRUE(target.complete());
    // Both are switched on before draw() takes its snapshot, so a text call that leaves either off
    // fails the comparison there.
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    draw(target, Vec2f(20.5f, 30.5f), L"A", 0, Vec4f(0.0f, 0.0f, 1.0f, 1.0f));
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    EXPECT_TRUE(near(target.pixel(23, 65), red));
    // The box colour passed is an opaque blue, so it is the height 0 alone that keeps the box
    // away.
    EXPECT_TRUE(near(target.pixel(28, 65), background)) << "no box without a box height";
    EXPECT_TRUE(m_data.labelScreenInfos.empty());
}

TEST_F(RenderingTextDrawTest, NonFinitePositionDrawsAndRecordsNothing)
{
    OffscreenTarget target(screenWidth, screenHeight);
    ASSERT_TRUE(target.complete());
    const float inf = std::numeric_limits<float>::infinity();
    // Each position has one bad coordinate and one finite one, so checking only x or only y would
    // not be enough.
    for (const Vec2f& at : {Vec2f(std::nanf(""), 10.0f), Vec2f(10.0f, inf), Vec2f(-inf, 10.0f)})
    {
        // The box and the label id would normally both leave a trace, so an empty image and an
        // empty record are due to the position.
        draw(target, at, L"AAAA", -1, Vec4f(0.0f, 0.0f, 1.0f, 1.0f), 3);
        // A glyph covers 5 by 7 pixels, so a grid of every third pixel cannot step over one.
        for (int y = 0; y < screenHeight; y += 3)
            for (int x = 0; x < screenWidth; x += 3)
                ASSERT_TRUE(near(target.pixel(x, y), background)) << x << ", " << y;
    }
    EXPECT_TRUE(m_data.labelScreenInfos.empty());
}

} // namespace
