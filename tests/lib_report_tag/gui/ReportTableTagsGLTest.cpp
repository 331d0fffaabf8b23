// Grids, lists and periodic results drawn inside a label: sizes, cells,
// separators and colour fills probed in a framebuffer object on the shared
// GL canvas, and the layout caches counted.
//
// The font: size 10 (lines 15 apart) and an 'A' of 6 x 8 pixels. A cell "A"
// measures 6 x 15, "AA" 12 x 15.

#include <GL/glew.h>

#include "DynamicLagReportTag.h"
#include "FramebufferTarget.h"
#include "GridReportTag.h"
#include "ParameterVectorReportTag.h"
#include "SolidFontGLTest.h"

#include "heat_conduction_2d/DynamicLagResults.h"
#include "math/vec4.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace
{

using ci::test::FramebufferTarget;
using Rgb = std::array<int, 3>;

class ReportTableTagsGLTest : public report_tag_test::SolidFontGLTest
{
protected:
    void SetUp() override { loadFont(10, {{1, 'A', 0.0f, 0.0f, 6.0f, 8.0f, 0.0f, 0.0f, 1.0f, 1.0f}}); }

    // Columns "A" (text) and "AA" (colour); rows "A" with a green colour.
    static Veltrin::GridReportTag grid()
    {
        ci::ParameterMap d{{"type", std::string("grid")},
                           {"grid_cols",
                            ci::DescriptorList{{{"bind", std::string("n")},
                                                {"name", std::wstring(L"A")},
                                                {"type", std::string("string")}},
                                               {{"bind", std::string("c")},
                                                {"name", std::wstring(L"AA")},
                                                {"type", std::string("color")}}}}};
        std::vector<ci::ParameterMap> rows(
            2, {{"n", std::wstring(L"A")}, {"c", ci::math::vec4<float>(0.0f, 1.0f, 0.0f, 1.0f)}});
        Veltrin::GridReportTag tag(L"", {}, nullptr, rows, d);
        tag.setGLColors({1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
        return tag;
    }

    void prepare(FramebufferTarget& target)
    {
        target.clear();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
};

TEST_F(ReportTableTagsGLTest, GridCellsSeparatorsAndColourFills)
{
    FramebufferTarget target(200, 200);
    ASSERT_TRUE(target.complete());
    const Veltrin::GridReportTag tag = grid();
    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};
    const Rgb blue{0, 0, 255};
    const Rgb black{0, 0, 0};

    // Scale 1, padding 2: columns 6 + 4 and 12 + 4, three rows of 15.
    float w = 0.0f;
    float h = 0.0f;
    tag.getRenderSize({}, m_font, 1.0, 2.0f, 0.0f, w, h);
    EXPECT_EQ(w, 26.0f);
    EXPECT_EQ(h, 45.0f);
    prepare(target);
    tag.renderGL({}, 0.0, 20.0f, 20.0f, 2.0f, m_font, 1.0);
    target.read();
    // Top at 65: the header "A" from x 22, 65 down to 57.
    EXPECT_EQ(target.rgb(24, 61), red);
    // Colour cells: x 30 to 46, rows 50..35 and 35..20; the header has no fill.
    EXPECT_EQ(target.rgb(40, 42), green);
    EXPECT_EQ(target.rgb(40, 27), green);
    EXPECT_EQ(target.rgb(45, 60), black);
    EXPECT_EQ(target.rgb(25, 42) == red || target.rgb(25, 42) == black, true);
    // Separators: a column line at x 30 from 18 to 67, row lines at 50 and 35
    // from x 18 to 48, reaching the padding beyond the cells.
    const auto blueNear = [&](int x0, int x1, int y0, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (target.rgb(x, y) == blue)
                    return true;
        return false;
    };
    EXPECT_TRUE(blueNear(29, 30, 66, 66)) << "above the cells";
    EXPECT_TRUE(blueNear(29, 30, 18, 19)) << "below the cells";
    EXPECT_TRUE(blueNear(18, 19, 49, 50)) << "left of the cells";
    EXPECT_TRUE(blueNear(46, 47, 34, 35)) << "right of the cells";
    EXPECT_FALSE(blueNear(10, 16, 10, 80)) << "no outer frame";

    // Scale 2, padding 4: columns 12 + 8 and 24 + 8, rows of 30.
    tag.getRenderSize({}, m_font, 2.0, 4.0f, 0.0f, w = 0.0f, h = 0.0f);
    EXPECT_EQ(w, 52.0f);
    EXPECT_EQ(h, 90.0f);
    prepare(target);
    tag.renderGL({}, 0.0, 10.0f, 10.0f, 4.0f, m_font, 2.0);
    target.read();
    EXPECT_EQ(target.rgb(18, 95), red);
    EXPECT_EQ(target.rgb(45, 55), green);
    EXPECT_EQ(target.rgb(45, 25), green);
}

TEST_F(ReportTableTagsGLTest, CachesAreRebuiltOnlyOnTheirKeys)
{
    FramebufferTarget target(100, 100);
    ASSERT_TRUE(target.complete());
    const Veltrin::GridReportTag tag = grid();
    float w = 0.0f;
    float h = 0.0f;
    tag.getRenderSize({}, m_font, 1.0, 2.0f, 0.0f, w, h);
    EXPECT_EQ(tag.getCacheBuilds(), 1);
    // The label asks again with the size it was given, then draws.
    tag.getRenderSize({}, m_font, 1.0, 2.0f, 0.0f, w, h);
    tag.renderGL({}, 0.0, 0.0f, 0.0f, 2.0f, m_font, 1.0);
    tag.renderGL({}, 0.0, 0.0f, 0.0f, 2.0f, m_font, 1.0);
    EXPECT_EQ(tag.getCacheBuilds(), 1);
    tag.renderGL({}, 0.0, 0.0f, 0.0f, 2.0f, m_font, 2.0);
    tag.renderGL({}, 0.0, 0.0f, 0.0f, 2.0f, m_font, 2.0);
    EXPECT_EQ(tag.getCacheBuilds(), 2) << "a new scale rebuilds once";
    EXPECT_FALSE(boost::dynamic_pointer_cast<Veltrin::GridReportTag>(tag.clone())->getCache())
        << "a clone starts without a cache";

    // "start_r" equal to "end_r": all rows in a label.
    const Veltrin::GridReportTag single = grid();
    single.getRenderSize({{L"start_r", L"2"}, {L"end_r", L"2"}}, m_font, 1.0, 2.0f, 0.0f, w = 0.0f, h = 0.0f);
    EXPECT_EQ(h, 45.0f);

    // The periodic table: rebuilt after invalidateGL, never shared by clones.
    auto results = boost::make_shared<ci::heat_conduction_2d::DynamicLagResults>();
    Veltrin::DynamicLagReportTag lag(L"", {}, nullptr, results, {});
    lag.getRenderSize({}, m_font, 1.0, 2.0f, 0.0f, w = 0.0f, h = 0.0f);
    EXPECT_GT(h, 0.0f);
    lag.renderGL({}, 0.0, 0.0f, 0.0f, 2.0f, m_font, 1.0);
    EXPECT_EQ(lag.getCacheBuilds(), 1);
    lag.invalidateGL();
    lag.renderGL({}, 0.0, 0.0f, 0.0f, 2.0f, m_font, 1.0);
    EXPECT_EQ(lag.getCacheBuilds(), 2);
    const auto copy = boost::dynamic_pointer_cast<Veltrin::DynamicLagReportTag>(lag.clone());
    EXPECT_FALSE(copy->getTableTag());
    copy->renderGL({}, 0.0, 0.0f, 0.0f, 2.0f, m_font, 1.0);
    EXPECT_NE(copy->getTableTag(), lag.getTableTag());
}

TEST_F(ReportTableTagsGLTest, VectorTitlesTakeHalfAgainTheirHeight)
{
    ci::ParameterMap d{{"type", std::string("parameter_vector")},
                       {"name", std::wstring(L"A")},
                       {"parameter_map", ci::ParameterMap{{"type", std::string("string")}}}};
    const std::vector<ci::ParameterMap> elements{{{"name", std::wstring(L"A")}, {"value", std::wstring(L"AA")}},
                                                 {{"name", std::wstring(L"AA")}, {"value", std::wstring(L"A")}}};
    const Veltrin::ParameterVectorReportTag tag(L"", {}, nullptr, elements, d);
    float w = 0.0f;
    float h = 0.0f;
    tag.getRenderSize({}, m_font, 1.0, 0.0f, 0.0f, w, h);
    const Veltrin::ParameterVectorCache* cache = tag.getCache();
    ASSERT_TRUE(cache);
    ASSERT_EQ(cache->titles.size(), 2u);
    EXPECT_EQ(cache->titles[1], L"A - AA");
    // "A - AA" measures 18 (blanks and "-" are not in the font) by 15.
    EXPECT_EQ(cache->titleSizes[0].y, 22.0f);
    EXPECT_EQ(cache->titleSizes[0].x, 18.0f) << "every title takes the widest";
    EXPECT_EQ(h, 2 * (22.0f + 15.0f));
}

} // namespace
