// Text tags measured and drawn with a bitmap font written by the test, into a
// framebuffer object on the shared GL canvas, probed at known pixels.
//
// The font: size 10 (lines 15 pixels apart), an 'A' of 6 x 8 pixels and a
// tall 'T' of 4 x 20, both opaque white over the whole texture. The text
// "AT\nA" measures 10 wide (6 + 4) and, by the label layout rule, 40 high:
// the first line raised to the tall glyph's 20 and then counted again when the
// line feed adds its height.

#include <GL/glew.h>

#include "ReportTagFactory.h"
#include "ReportTagTestSupport.h"
#include "TextReportTag.h"

#include "FramebufferTarget.h"
#include "SolidFontGLTest.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

using ci::test::FramebufferTarget;
using report_tag_test::descriptor;

class TextReportTagGLTest : public report_tag_test::SolidFontGLTest
{
protected:
    void SetUp() override
    {
        loadFont(10, {{1, 'A', 0.0f, 0.0f, 6.0f, 8.0f, 0.0f, 0.0f, 1.0f, 1.0f},
                      {1, 'T', 0.0f, 0.0f, 4.0f, 20.0f, 0.0f, 0.0f, 1.0f, 1.0f}});
    }

    Veltrin::TextReportTag twoLines() const
    {
        return Veltrin::TextReportTag(L"", {}, nullptr, std::wstring(L"AT\nA"),
                                      descriptor("string", L"text"));
    }
};

TEST_F(TextReportTagGLTest, RenderSizeOfTwoLinesWithATallGlyph)
{
    const Veltrin::TextReportTag tag = twoLines();
    for (const auto& [scale, width, height] :
         {std::array<float, 3>{1.0f, 10.0f, 40.0f}, {2.0f, 20.0f, 80.0f}})
    {
        float w = -1.0f;
        float h = -1.0f;
        tag.getRenderSize({}, m_font, scale, 0.0f, 0.0f, w, h);
        EXPECT_EQ(w, width) << scale;
        EXPECT_EQ(h, height) << scale;
    }

    // Characters the font lacks take no room; an empty text measures as "-",
    // which this font does not have either: one empty line.
    const Veltrin::TextReportTag other(L"", {}, nullptr, std::wstring(L"AxA"), descriptor("string", L"t"));
    float w = 0.0f;
    float h = 0.0f;
    other.getRenderSize({}, m_font, 1.0, 0.0f, 0.0f, w, h);
    EXPECT_EQ(w, 12.0f);
    EXPECT_EQ(h, 15.0f);
    const Veltrin::TextReportTag empty(L"", {}, nullptr, std::wstring(), descriptor("string", L"t"));
    empty.getRenderSize({}, m_font, 1.0, 0.0f, 0.0f, w, h);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(h, 15.0f);
}

TEST_F(TextReportTagGLTest, DrawsInsideTheMeasuredBlockFromItsLowerLeftCorner)
{
    FramebufferTarget target(100, 100);
    ASSERT_TRUE(target.complete());
    const Veltrin::TextReportTag tag = twoLines();
    struct Case
    {
        float x;
        float y;
        double scale;
        std::vector<std::array<int, 2>> glyph;
        std::vector<std::array<int, 2>> empty;
    };
    const std::vector<Case> cases = {
        // Block 10 x 40 from (20, 30): first line from the top at 70 ('A'
        // down to 62, 'T' to 50), second line 15 lower ('A' 55 to 47).
        {20.0f, 30.0f, 1.0, {{23, 66}, {28, 52}, {23, 50}}, {{23, 58}, {32, 50}, {23, 28}, {28, 72}}},
        // Block 20 x 80 from (10, 5): lines at 85 and 55.
        {10.0f, 5.0f, 2.0, {{15, 75}, {26, 50}, {15, 45}}, {{15, 60}, {35, 50}, {15, 2}, {26, 88}}},
    };

    // The factory draws the tag as the labels call it.
    Veltrin::ReportTagFactory factory(nullptr);
    const auto shared = boost::make_shared<Veltrin::TextReportTag>(tag);
    for (const Case& c : cases)
    {
        target.clear();
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        ASSERT_TRUE(factory.renderGL(shared, {}, c.x, c.y, 0.0f, m_font, c.scale));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        target.read();

        for (const auto& [x, y] : c.glyph)
            EXPECT_TRUE(target.red(x, y)) << c.scale << ": glyph at " << x << ", " << y;
        for (const auto& [x, y] : c.empty)
            EXPECT_TRUE(target.black(x, y)) << c.scale << ": background at " << x << ", " << y;

        float width = 0.0f;
        float height = 0.0f;
        tag.getRenderSize({}, m_font, c.scale, 0.0f, 0.0f, width, height);
        const auto counts = target.redCounts(static_cast<int>(c.x), static_cast<int>(c.y),
                                             static_cast<int>(c.x + width), static_cast<int>(c.y + height));
        EXPECT_GT(counts[0], 0) << c.scale;
        EXPECT_EQ(counts[1], 0) << c.scale << ": glyph pixels outside the block";
    }
}

} // namespace
