// The text data and label layout of the drawing area without GL: the frame's
// labels by the label box rule, text extents with a font built in memory, the number formats read from
// settings, length texts and the stipple tones.

#include "RenderingText.h"

#include "../ci/font/OgfTestFont.h"
#include "math/vec4.h"
#include "rendering/OGLText.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cwchar>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Veltrin::TextData;
using Vec2 = ci::math::vec2<double>;

// A font of size 10 with the codes 'A' to 'D': 'A' 6 x 8, 'B' 7 x 12, 'D'
// 5 x 20 (taller than a line).
Veltrin::FontPtr memoryFont(int size = 10)
{
    ci::test::OgfTestFont written;
    written.size = size;
    written.cells = {
        {1, 'A', 0.0f, 0.0f, 6.0f, 8.0f, 0.0f, 0.0f, 0.25f, 0.5f},
        {1, 'B', 0.0f, 0.0f, 7.0f, 12.0f, 0.25f, 0.0f, 0.5f, 0.5f},
        {1, 'D', 0.0f, 0.0f, 5.0f, 20.0f, 0.5f, 0.0f, 0.75f, 0.5f},
    };
    auto font = boost::make_shared<Veltrin::Font>();
    std::istringstream stream(written.bytes(), std::ios::binary);
    std::vector<unsigned char> texels;
    EXPECT_EQ(font->load(stream, texels), 1);
    return font;
}

TextData screen(int width = 800, int height = 600)
{
    TextData data;
    data.screenWidth = width;
    data.screenHeight = height;
    return data;
}

// The frame's labels laid out by the label box rule: the screen is the
// frame, the labels the frame placed before are kept clear of by the gap,
// and each label placed is recorded with its text.
TEST(LabelLayoutTest, PlacedLabelsKeepToTheScreenAndOffTheFramesEarlierOnes)
{
    const auto fixed = [](const Veltrin::LabelBox& box)
    {
        ci::geometry::LabelRequest request;
        request.candidates.push_back(box);
        return request;
    };
    TextData data = screen();
    data.placedLabels.add({100, 100, 50, 20}, L"earlier");
    const std::vector<ci::geometry::LabelRequest> labels{
        fixed({120, 110, 50, 20}), // over the earlier one
        fixed({300, 100, 50, 20}), // free
        fixed({770, 100, 50, 20}), // past the right edge
        fixed({351, 100, 50, 20}), // 1 pixel from the free one, inside the gap
        fixed({152, 100, 50, 20}), // exactly the gap right of the earlier one
    };
    const auto placed = Veltrin::placeLabels(labels, data, 2.0, {L"a", L"b", L"c", L"d", L"e"});
    ASSERT_EQ(placed.size(), labels.size());
    EXPECT_EQ((std::vector<bool>{placed[0].placed(), placed[1].placed(), placed[2].placed(),
                                 placed[3].placed(), placed[4].placed()}),
              (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(data.placedLabels.boxes(),
              (std::vector<Veltrin::LabelBox>{{100, 100, 50, 20}, {300, 100, 50, 20}, {152, 100, 50, 20}}));
    EXPECT_EQ(data.placedLabels.texts(), (std::vector<std::wstring>{L"earlier", L"b", L"e"}));

    // Without one text per label the boxes are recorded without texts.
    TextData other = screen();
    Veltrin::placeLabels({fixed({10, 10, 20, 10})}, other, 2.0, {L"a", L"b"});
    EXPECT_EQ(other.placedLabels.texts(), std::vector<std::wstring>{L""});
    EXPECT_EQ(Veltrin::labelGap(other), 2.0) << "two pixels at a text scale below 1";
    other.textScale = 1.5;
    EXPECT_EQ(Veltrin::labelGap(other), 3.0);
}

// The box glWriteString draws behind a label: 2 pixels left of the text, 4
// scaled pixels right of its whole width, as high as floor(h / s) + 2
// unscaled pixels; without a box, the text's own extent.
TEST(LabelLayoutTest, WrittenBoxIsWhatTheBackgroundCovers)
{
    EXPECT_EQ(Veltrin::writtenBox(Vec2(10, 20), 30.5, 15, 1.0, false), (Veltrin::LabelBox{10, 20, 30.5, 15}));
    EXPECT_EQ(Veltrin::writtenBox(Vec2(10, 20), 30.5, 15, 1.0, true), (Veltrin::LabelBox{8, 20, 36, 17}));
    EXPECT_EQ(Veltrin::writtenBox(Vec2(10, 20), 30.5, 31, 2.0, true), (Veltrin::LabelBox{8, 20, 40, 34}));
}

TEST(LabelLayoutTest, PixelsSaturateInsteadOfOverflowing)
{
    EXPECT_EQ(Veltrin::toPixel(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(Veltrin::toPixel(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(Veltrin::toPixel(-2.9), -2);
}

TEST(TextExtentTest, LinesGlyphsAndScale)
{
    struct Case
    {
        const wchar_t* text;
        double scale;
        float width;
        float height;
    };
    // Font size 10: a line is 15 high unless a glyph is taller.
    const std::vector<Case> cases = {
        {L"", 1.0, 0.0f, 15.0f},
        {L"AB", 1.0, 13.0f, 15.0f},
        {L"D", 1.0, 5.0f, 20.0f},
        {L" A B", 1.0, 13.0f, 15.0f},      // blanks lie below the font's range
        {L"A\xFFFF", 1.0, 6.0f, 15.0f},    // past the code range
        {L"AB\nA", 1.0, 13.0f, 30.0f},     // 15 + 15
        {L"D\nA", 1.0, 6.0f, 40.0f},       // 20 + the 20 of the line before
        {L"A\nA\nA", 1.0, 6.0f, 45.0f},
        {L"AB\nAB", 2.0, 26.0f, 60.0f},    // the scale multiplies both
        {L"A\nD", 1.0, 6.0f, 30.0f},       // a tall glyph counts against the total only
    };
    TextData data = screen();
    data.font = memoryFont();
    for (const Case& c : cases)
    {
        data.textScale = c.scale;
        float w = -1.0f;
        float h = -1.0f;
        Veltrin::getStringExtent(c.text, data, w, h);
        EXPECT_FLOAT_EQ(w, c.width) << "'" << std::string(c.text, c.text + std::wcslen(c.text)) << "'";
        EXPECT_FLOAT_EQ(h, c.height) << "'" << std::string(c.text, c.text + std::wcslen(c.text)) << "'";
        EXPECT_FLOAT_EQ(Veltrin::getStringExtentX(c.text, data), c.width);
        EXPECT_FLOAT_EQ(Veltrin::getStringExtentY(c.text, data), c.height);
    }

    const std::wstring withNul(L"AB\0BBBB", 7);
    data.textScale = 1.0;
    EXPECT_FLOAT_EQ(Veltrin::getStringExtentX(withNul, data), 13.0f);
}

TEST(TextDataTest, SettingsFormats)
{
    const auto widthGroup = [](ci::ParameterMap group)
    {
        ci::ParameterMap settings;
        settings["width"] = group;
        return settings;
    };
    struct Case
    {
        const char* what;
        ci::ParameterMap settings;
        std::vector<std::wstring> formats; // length, section element, temperature, isotherm
    };
    const std::vector<Case> cases = {
        {"no width group", ci::ParameterMap{{"color", ci::ParameterMap()}}, {L"%.2f", L"%.4f", L"%.2f", L"%.1f"}},
        {"dim 3, rest missing", widthGroup({{"dim_d_fig", 3}}), {L"%.3f", L"%.2f", L"%.2f", L"%.2f"}},
        {"all set",
         widthGroup({{"dim_d_fig", 1}, {"sec_ele_d_fig", 5}, {"temp_d_fig", 0}, {"isotherms_d_fig", 10}}),
         {L"%.1f", L"%.5f", L"%.0f", L"%.10f"}},
        {"clamped", widthGroup({{"dim_d_fig", 1000}, {"sec_ele_d_fig", -3}, {"temp_d_fig", 16}, {"isotherms_d_fig", 15}}),
         {L"%.15f", L"%.0f", L"%.15f", L"%.15f"}},
    };
    for (const Case& c : cases)
    {
        TextData data;
        data.setSettings(c.settings);
        EXPECT_EQ((std::vector<std::wstring>{data.lengthFormat, data.sectionElementFormat, data.temperatureFormat,
                                             data.isothermFormat}),
                  c.formats)
            << c.what;
    }
}

TEST(TextDataTest, FontIdOutsideTheListSelectsFontZero)
{
    TextData data;
    EXPECT_FALSE(data.getFont(0));
    for (int i = 0; i < Veltrin::fontCount; ++i)
        data.fonts.push_back(boost::make_shared<Veltrin::Font>());
    const Veltrin::FontPtr previous = boost::make_shared<Veltrin::Font>();
    data.font = previous;
    for (const int id : {99, -1, 12})
    {
        const Veltrin::TextDataFontSelector selector(data, id);
        EXPECT_EQ(data.font, data.fonts[0]) << id;
    }
    EXPECT_EQ(data.font, previous);
    {
        const Veltrin::TextDataFontSelector selector(data, Veltrin::fontVeryLargeItalic);
        EXPECT_EQ(data.font, data.fonts[11]);
    }
    EXPECT_EQ(data.font, previous);
}

TEST(FormatLengthTest, InternalAndDisplayUnits)
{
    std::wstring out;
    Veltrin::formatLength(12.5, nullptr, L"mm", L"%.2f", out);
    EXPECT_EQ(out, L"12.50 mm");

    // A refused format falls back to two decimals instead of reaching printf.
    Veltrin::formatLength(12.5, nullptr, L"mm", L"%s%n", out);
    EXPECT_EQ(out, L"12.50 mm");
    Veltrin::formatLength(12.5, nullptr, L"mm", L"%.200f", out);
    EXPECT_EQ(out, L"12.50 mm");

    // Lengths are kept in metres; 1 in. = 25.4 mm exactly.
    auto units = boost::make_shared<ci::UnitsManager>();
    units->setCurrentUnitsSet(L"SI");
    Veltrin::formatLength(0.0125, units, L"mm", L"%.2f", out);
    EXPECT_EQ(out, L"12.50 mm");
    units->setCurrentUnitsSet(L"US");
    Veltrin::formatLength(0.0125, units, L"mm", L"%.4f", out);
    EXPECT_EQ(out, L"0.4921 in.");
}

TEST(RenderingSettingsTest, ContrastColour)
{
    using Color = Veltrin::RenderingSettings::Color;
    struct Case
    {
        Color background;
        Color contrast;
    };
    const std::vector<Case> cases = {
        {{0.5f, 0.5f, 0.5f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {{0.45f, 0.55f, 0.41f, 0.3f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {{0.12f, 0.12f, 0.12f, 1.0f}, {0.88f, 0.88f, 0.88f, 1.0f}},
        {{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {{0.5f, 0.5f, 0.0f, 1.0f}, {0.5f, 0.5f, 1.0f, 1.0f}}, // blue is far from grey
        {{0.3f, 0.5f, 0.5f, 1.0f}, {0.7f, 0.5f, 0.5f, 1.0f}}, // 0.2 away on red
    };
    for (const Case& c : cases)
    {
        const Color got = Veltrin::RenderingSettings::contrastOf(c.background);
        EXPECT_NEAR(got.x, c.contrast.x, 1e-6);
        EXPECT_NEAR(got.y, c.contrast.y, 1e-6);
        EXPECT_NEAR(got.z, c.contrast.z, 1e-6);
        EXPECT_EQ(got.w, c.contrast.w);
    }
    const Veltrin::RenderingSettings settings;
    EXPECT_EQ(settings.highlightColor.x, 255.0f);
    EXPECT_EQ(settings.highlightColor.w, 0.0f);
}

TEST(RenderingSettingsTest, ColoursAndWidthsFromSettings)
{
    ci::ParameterMap colors{{"background", ci::math::vec4<float>(0.2f, 0.4f, 0.6f, 1.0f)},
                            {"construction_lines", ci::math::vec4<float>(1.0f, 0.0f, 0.0f, 1.0f)}};
    ci::ParameterMap settings{{"color", colors}};
    Veltrin::RenderingSettings rendering;
    rendering.readColorsAndWidths(settings);
    EXPECT_FLOAT_EQ(rendering.fadedConstructionLinesColor.x, 0.6f);
    EXPECT_FLOAT_EQ(rendering.fadedConstructionLinesColor.z, 0.3f);
    EXPECT_FLOAT_EQ(rendering.contrastColor.x, 0.8f);
    EXPECT_EQ(rendering.constructionLinesWidth, 1.0f);

    settings["width"] = ci::ParameterMap{{"construction_lines", 3.0f}, {"residual_lines", 2.0}};
    rendering.readColorsAndWidths(settings);
    EXPECT_EQ(rendering.constructionLinesWidth, 3.0f);
    EXPECT_EQ(rendering.residualLinesWidth, 2.0f);
}

TEST(PolygonToneTest, StipplePatterns)
{
    const auto& half = Veltrin::getPolygonHalfTone();
    const auto& dots = Veltrin::getPolygonSnapGraphTone();
    ASSERT_EQ(half.size(), 128u);
    ASSERT_EQ(dots.size(), 128u);
    for (std::size_t row = 0; row < 32; ++row)
        for (std::size_t b = 0; b < 4; ++b)
        {
            EXPECT_EQ(half[row * 4 + b], row % 2 == 0 ? 0xAA : 0x55) << row;
            EXPECT_EQ(dots[row * 4 + b], row % 4 == 0 ? 0x88 : 0x00) << row;
        }
}

} // namespace
