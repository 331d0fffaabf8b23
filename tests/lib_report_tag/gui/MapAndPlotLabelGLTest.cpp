// Parameter maps and plots drawn inside a label: where a map puts its names,
// values and nested blocks, and what a plot draws at scales 1 and 2, probed in
// a framebuffer object on the shared GL canvas; the plot's drawing cache
// counted against its keys.
//
// The font: size 10 (lines 15 apart), an 'A' of 6 x 8 pixels, a ':' of 2 x 8
// and a blank 4 wide that draws nothing. "A:    " measures 24, "AA:    " 30.

#include <GL/glew.h>

#include "FramebufferTarget.h"
#include "ParameterMapReportTag.h"
#include "PlotReportTag.h"
#include "SolidFontGLTest.h"

#include "math/vec4.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace
{

using ci::test::FramebufferTarget;

class MapAndPlotLabelGLTest : public report_tag_test::SolidFontGLTest
{
protected:
    void SetUp() override
    {
        loadFont(10, {{1, 'A', 0.0f, 0.0f, 6.0f, 8.0f, 0.0f, 0.0f, 1.0f, 1.0f},
                      {1, ':', 0.0f, 0.0f, 2.0f, 8.0f, 0.0f, 0.0f, 1.0f, 1.0f},
                      {1, ' ', 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}});
    }

    static void prepare(FramebufferTarget& target)
    {
        target.clear();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Texts take the caller's colour, as a label sets its foreground.
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    }

    // Columns of red pixels of row y between x0 and x1 (x1 excluded).
    static std::vector<int> redColumns(const FramebufferTarget& target, int y, int x0, int x1)
    {
        std::vector<int> columns;
        for (int x = x0; x < x1; ++x)
            if (target.red(x, y))
                columns.push_back(x);
        return columns;
    }
};

ci::ParameterMap entry(const char* bind, const wchar_t* name, const char* type)
{
    return {{"bind", std::string(bind)}, {"name", std::wstring(name)}, {"type", std::string(type)}};
}

TEST_F(MapAndPlotLabelGLTest, MapNamesValuesAndNestedBlocksAtTheirPlaces)
{
    // "A" = "AA"; then the nested map "AA" holding "A" = "A"; then "A" = "A"
    // again after the block.
    ci::ParameterMap nested = entry("n", L"AA", "parameter_map");
    nested["parameter_map"] = ci::DescriptorList{entry("b", L"A", "string")};
    ci::ParameterMap descriptor{{"type", std::string("parameter_map")},
                                {"parameter_map", ci::DescriptorList{entry("a", L"A", "string"), nested,
                                                                     entry("z", L"A", "string")}}};
    const ci::ParameterMap value{{"a", std::wstring(L"AA")},
                                 {"n", ci::ParameterMap{{"b", std::wstring(L"A")}}},
                                 {"z", std::wstring(L"A")}};
    Veltrin::ParameterMapReportTag tag(L"", {}, nullptr, value, descriptor);
    // Lines from the top: "A:    AA", "AA:    ", "  A:    A", the gap below
    // a block that is not the last, "A:    A". The label column is the
    // widest name of the plain entries (24); the block's content is indented
    // by two blanks (8), which makes its line the widest (8 + 24 + 6).
    FramebufferTarget target(200, 200);
    ASSERT_TRUE(target.complete());
    for (const int scale : {1, 2})
    {
        SCOPED_TRACE(scale);
        const float s = static_cast<float>(scale);
        float w = 0.0f;
        float h = 0.0f;
        tag.getRenderSize({}, m_font, scale, 0.0f, 0.0f, w, h);
        EXPECT_EQ(h, 5 * 15.0f * s);
        EXPECT_EQ(w, 38.0f * s);
        prepare(target);
        const int x = 10;
        const int y = 10;
        tag.renderGL({}, 0.0, static_cast<float>(x), static_cast<float>(y), 0.0f, m_font, scale);
        target.read();
        // A glyph's top row: each line's pen starts at its top.
        const auto glyphRow = [&](int line) { return y + static_cast<int>(h) - 15 * scale * line - 1; };
        const auto at = [&](int from) { return x + from * scale; };
        // Drawn columns of glyphs given as (left, width) at scale 1.
        const auto glyphs = [&](std::initializer_list<std::pair<int, int>> spans)
        {
            std::vector<int> columns;
            for (const auto& [left, width] : spans)
                for (int k = 0; k < width * scale; ++k)
                    columns.push_back(at(left) + k);
            return columns;
        };
        const std::pair<int, int> name{0, 8}; // "A:"
        EXPECT_EQ(redColumns(target, glyphRow(0), 0, 200), glyphs({name, {24, 12}})) << "A:    AA";
        EXPECT_EQ(redColumns(target, glyphRow(1), 0, 200), glyphs({{0, 14}})) << "the block's name alone";
        EXPECT_EQ(redColumns(target, glyphRow(2), 0, 200), glyphs({{8, 8}, {32, 6}})) << "indented: A:    A";
        EXPECT_TRUE(redColumns(target, glyphRow(3), 0, 200).empty()) << "the gap below the block";
        EXPECT_EQ(redColumns(target, glyphRow(4), 0, 200), glyphs({name, {24, 6}})) << "after the block";
        EXPECT_TRUE(redColumns(target, y - 1, 0, 200).empty()) << "nothing below the map";
        EXPECT_TRUE(redColumns(target, y + static_cast<int>(h), 0, 200).empty()) << "nothing above it";
    }
}

// A point of a curve: a list of two values.
std::vector<boost::any> curvePoint(double x, double y)
{
    return {boost::any(x), boost::any(y)};
}

// A red curve rising from (0, 0) to (1, 1) and a blue one falling from (0, 1).
ci::ParameterMap twoCurves(const boost::any& seed = {})
{
    ci::ParameterMap plot{
        {"curves", std::vector<boost::any>{
                       ci::ParameterMap{{"points", std::vector<boost::any>{curvePoint(0, 0), curvePoint(1, 1)}},
                                        {"color", std::string("red")}},
                       ci::ParameterMap{{"points", std::vector<boost::any>{curvePoint(0, 1), curvePoint(1, 0)}},
                                        {"color", std::string("blue")}}}}};
    if (!seed.empty())
        plot["__seed__"] = seed;
    return plot;
}

TEST_F(MapAndPlotLabelGLTest, PlotCurvesFillTheScaledPicture)
{
    const Veltrin::PlotReportTag tag(L"", {}, nullptr, twoCurves(), {{"type", std::string("plot")}});
    const Veltrin::ReportTagOptions options{{L"width", L"200"}, {L"height", L"100"}};
    FramebufferTarget target(500, 300);
    ASSERT_TRUE(target.complete());
    const auto blue = [&target](int x, int y)
    {
        const auto c = target.rgb(x, y);
        return c[0] < 50 && c[1] < 50 && c[2] > 200;
    };
    for (const int scale : {1, 2})
    {
        SCOPED_TRACE(scale);
        float w = 0.0f;
        float h = 0.0f;
        tag.getRenderSize(options, m_font, scale, 0.0f, 0.0f, w, h);
        EXPECT_EQ(w, 200.0f * scale);
        EXPECT_EQ(h, 100.0f * scale);
        prepare(target);
        const int x = 20;
        const int y = 30;
        tag.renderGL(options, 0.0, static_cast<float>(x), static_cast<float>(y), 0.0f, m_font, scale);
        target.read();
        const int right = x + static_cast<int>(w);
        const int top = y + static_cast<int>(h);
        // Both curves stay inside the picture and reach across most of it
        // (the rest holds the axis labels); the red one rises to the right,
        // the blue one falls.
        const auto counts = target.redCounts(x, y, right, top);
        EXPECT_GT(counts[0], 0);
        EXPECT_EQ(counts[1], 0) << "nothing outside the picture";
        struct Trace
        {
            int left = 1 << 30, right = -1, yAtLeft = 0, yAtRight = 0;
            void add(int px, int py)
            {
                if (px < left)
                    left = px, yAtLeft = py;
                if (px > right)
                    right = px, yAtRight = py;
            }
        };
        Trace red, blueTrace;
        for (int py = y; py < top; ++py)
            for (int px = x; px < right; ++px)
            {
                if (target.red(px, py))
                    red.add(px, py);
                if (blue(px, py))
                    blueTrace.add(px, py);
            }
        for (const Trace* t : {&red, &blueTrace})
            EXPECT_GT(t->right - t->left, static_cast<int>(0.6f * w)) << "the curve spans the scaled width";
        EXPECT_GT(red.yAtRight - red.yAtLeft, static_cast<int>(0.2f * h)) << "rising";
        EXPECT_GT(blueTrace.yAtLeft - blueTrace.yAtRight, static_cast<int>(0.2f * h)) << "falling";
    }
}

TEST_F(MapAndPlotLabelGLTest, PlotCacheFollowsValidityPositionAndSeed)
{
    FramebufferTarget target(300, 200);
    ASSERT_TRUE(target.complete());
    const Veltrin::ReportTagOptions options{{L"width", L"100"}, {L"height", L"80"}};

    // Without a seed the value may have changed since the last frame: parsed
    // again on every drawing.
    const Veltrin::PlotReportTag unseeded(L"", {}, nullptr, twoCurves(), {{"type", std::string("plot")}});
    unseeded.renderGL(options, 0.0, 10.0f, 10.0f, 0.0f, m_font, 1.0);
    unseeded.renderGL(options, 0.0, 10.0f, 10.0f, 0.0f, m_font, 1.0);
    EXPECT_EQ(unseeded.getCacheBuilds(), 2);

    Veltrin::PlotReportTag seeded(L"", {}, nullptr, twoCurves(7), {{"type", std::string("plot")}});
    struct Step
    {
        const char* what;
        float x;
        float y;
        bool invalidate;
        double scale;
        int builds;
    };
    for (const Step& step : {Step{"first drawing", 10, 10, false, 1.0, 1}, Step{"same place and seed", 10, 10, false, 1.0, 1},
                             Step{"a new scale keeps the parsed input", 10, 10, false, 2.0, 1},
                             Step{"moved right", 30, 10, false, 1.0, 2}, Step{"moved up", 30, 20, false, 1.0, 3},
                             Step{"stays", 30, 20, false, 1.0, 3}, Step{"made invalid", 30, 20, true, 1.0, 4}})
    {
        SCOPED_TRACE(step.what);
        if (step.invalidate)
            seeded.invalidateGL();
        seeded.renderGL(options, 0.0, step.x, step.y, 0.0f, m_font, step.scale);
        EXPECT_EQ(seeded.getCacheBuilds(), step.builds);
    }
    EXPECT_TRUE(seeded.hasCache());
    const auto copy = boost::dynamic_pointer_cast<Veltrin::PlotReportTag>(seeded.clone());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->hasCache()) << "a clone starts without a cache";
    copy->renderGL(options, 0.0, 30.0f, 20.0f, 0.0f, m_font, 1.0);
    EXPECT_EQ(copy->getCacheBuilds(), 1);
    EXPECT_EQ(seeded.getCacheBuilds(), 4) << "the original's cache is its own";

    // Without a font nothing is drawn and nothing cached.
    const Veltrin::PlotReportTag fontless(L"", {}, nullptr, twoCurves(7), {{"type", std::string("plot")}});
    fontless.renderGL(options, 0.0, 10.0f, 10.0f, 0.0f, Veltrin::ReportTagFont(), 1.0);
    EXPECT_FALSE(fontless.hasCache());
}

} // namespace
