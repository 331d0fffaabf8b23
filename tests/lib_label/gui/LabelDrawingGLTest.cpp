// Labels drawn into a framebuffer object on the shared GL canvas, in window
// pixels with the origin bottom-left as the canvas draws them, probed at known
// points: background, border, stippled selection outline, size handles, text
// in the foreground colour, tables and background pictures. After every
// drawGL the GL state is read back.
//
// Pixel probes keep two pixels away from a box edge, where a one-pixel line
// may fall on either side of the edge's coordinate.

#include <GL/glew.h>

#include "LabelGLSupport.h"

#include "support/ScratchFolder.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>
#include <wx/imagbmp.h>
#include <wx/image.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using namespace label_layout_test;
using namespace label_gl_test;

// Gives each part of a label its own primary colour (blue background, green border, red text), so
// a probed pixel tells which part was drawn there. Framebuffer clears to black and the selection
// is yellow, so neither can be taken for one of these within the tolerance of 40 per channel that
// `is` allows.
struct Colours
{
    void apply(PixelLabel& label) const
    {
        label.setLabelParam("background_active", true);
        label.setLabelParam("background_color", ci::math::vec4<float>(0, 0, 1, 1));
        label.setLabelParam("border_active", true);
        label.setLabelParam("border_color", ci::math::vec4<float>(0, 1, 0, 1));
        label.setLabelParam("foreground_color", ci::math::vec4<float>(1, 0, 0, 1));
        // The probes of the background test rely on this width: 3 pixels inside the box edge is
        // halfway through the padding, clear of both the border line and the text.
        label.setLabelParam("padding", 6);
    }
};

TEST(LabelDrawingGLTest, BackgroundBorderTextAndState)
{
    // Built before the state is captured, because its constructor switches depth testing on, sets
    // the blend function and the stipple pattern and clears to black. Captured earlier, the state
    // would differ for reasons other than the drawing.
    Framebuffer target;
    ASSERT_TRUE(target.complete());
    const Font font = programFont();
    ASSERT_TRUE(font) << "the program's fonts are generated at build time";
    {
        // The inner block ends the life of the label and its font list before the font's texture
        // is deleted below.
        PixelLabel label;
        Colours().apply(label);
        label.setLabelParam("text", std::wstring(L"HELLO"));
        const Veltrin::LabelValidator::Fonts fonts{font};
        const Veltrin::LabelScreenSettings screen = screenOf(kWidth, kHeight);
        const rendering_test::DrawingState before = rendering_test::DrawingState::capture();
        label.drawGL(fonts, screen, false, kSelection, false);
        // Checked before the read-back, so the comparison sees the state as drawGL left it.
        expectStateAfterDrawing(before, "plain label");
        target.read();

        Vec2f tp, ts, bp, bs;
        // The probes follow the box the label reports, because the glyph sizes of the generated
        // font are not fixed in this test.
        ASSERT_TRUE(label.getExtents(fonts, screen, tp, ts, bp, bs, false, -1));
        const int x0 = static_cast<int>(bp.x);
        const int y0 = static_cast<int>(bp.y);
        const int y1 = static_cast<int>(bp.y + bs.y);
        const int midY = (y0 + y1) / 2;
        EXPECT_TRUE(target.is(x0 + 3, midY, kBlue)) << "background in the padding";
        EXPECT_TRUE(target.is(x0 + 3, y0 + 3, kBlue));
        EXPECT_TRUE(target.is(x0 - 3, midY, kBlack)) << "nothing outside the box";
        // A one-pixel line on the edge may be rasterised to either side of x0, so one green pixel
        // among the three columns is enough.
        bool border = false;
        for (int x = x0 - 1; x <= x0 + 1; ++x)
            border = border || target.is(x, midY, kGreen);
        EXPECT_TRUE(border) << "border on the box's left edge";
        // Antialiased glyphs blend into the background: red dominates.
        const auto reddish = [&target](int x, int y)
        {
            const Rgb p = target.at(x, y);
            // Over the blue background a glyph pixel with three quarters coverage is about (191,
            // 0, 64) and counts, while one with half coverage is (128, 0, 127) and does not. The
            // limit on green keeps the border and a yellow outline out of the count.
            return p[0] > 150 && p[1] < 80;
        };
        // Element 0 counts inside the rectangle and element 1 outside it. The upper bounds are
        // exclusive and the casts cut off fractions, hence the wider margin there: text from 10.5
        // to 30.5 is searched in columns 9 to 31.
        const auto text = target.count(reddish, static_cast<int>(tp.x) - 1, static_cast<int>(tp.y) - 1,
                                       static_cast<int>(tp.x + ts.x) + 2, static_cast<int>(tp.y + ts.y) + 2);
        EXPECT_GT(text[0], 20) << "text pixels in the foreground colour";
        EXPECT_EQ(text[1], 0) << "no text outside its area";
        EXPECT_EQ(target.count(kYellow, 0, 0, kWidth, kHeight)[0], 0) << "an unselected label has no outline";
    }
    deleteFontTexture(font);
}

TEST(LabelDrawingGLTest, SelectionOutlineAndHandlesPerAutoSize)
{
    const Font font = solidFont();
    ASSERT_TRUE(font);
    struct Case
    {
        const char* what;
        std::string autoSize;
        // Whether each resize handle is expected, in the order getSizeScreenPoints returns the
        // points. An axis sized automatically has no handle: "x" leaves just the one for the
        // height, "xy" leaves none.
        std::array<bool, 3> handles;
    };
    const std::vector<Case> cases = {
        {"xy", "xy", {false, false, false}},
        {"x", "x", {false, true, false}},
        {"none", "none", {true, true, true}},
    };
    for (const Case& c : cases)
    {
        // A new target per case clears the frame, so an outline or handle of the previous case
        // cannot satisfy a probe of this one.
        Framebuffer target;
        PixelLabel label;
        Colours().apply(label);
        label.setLabelParam("background_active", false);
        label.setLabelParam("text", std::wstring(12, L'A'));
        label.setLabelParam("auto_size", c.autoSize);
        label.setLabelParam("size", Vec2f(80, 60));
        label.setLabelParam("position", Vec3f(60, 80, 0));
        const Veltrin::LabelValidator::Fonts fonts{font};
        const Veltrin::LabelScreenSettings screen = screenOf(kWidth, kHeight);
        const rendering_test::DrawingState before = rendering_test::DrawingState::capture();
        label.drawGL(fonts, screen, true, kSelection, false);
        expectStateAfterDrawing(before, c.what);
        target.read();

        Vec2f tp, ts, bp, bs;
        // The box is asked for again instead of being derived from "size", since automatic sizing
        // may give it other dimensions than 80 x 60.
        label.getExtents(fonts, screen, tp, ts, bp, bs, false, -1);
        // Along the top edge the stippled outline leaves gaps.
        const int top = static_cast<int>(bp.y + bs.y);
        // Counts the columns with and without a yellow pixel in the four rows around the top edge.
        // Four columns at either end are left out to stay clear of the corners. A span of 72
        // columns under a pattern such as 0x0F0F, four on and four off, gives about 36 of each, so
        // both limits of 10 leave room. A solid line would fail the second one.
        int lit = 0;
        int dark = 0;
        for (int x = static_cast<int>(bp.x) + 4; x < static_cast<int>(bp.x + bs.x) - 4; ++x)
        {
            bool yellow = false;
            for (int y = top - 2; y <= top + 1; ++y)
                yellow = yellow || target.is(x, y, kYellow);
            (yellow ? lit : dark) += 1;
        }
        EXPECT_GT(lit, 10) << c.what << ": selection outline in the selection colour";
        EXPECT_GT(dark, 10) << c.what << ": the outline is stippled";

        std::vector<Vec2f> points;
        Veltrin::LabelValidator::getSizeScreenPoints(bp, bs, points, false, false, false);
        // Asserted, not expected, because the loop below indexes three points.
        ASSERT_EQ(points.size(), 3u);
        // Point 0 is probed to its right, point 1 below it and point 2 diagonally down to the
        // right, so each probe moves away from the box and off the outline itself.
        for (std::size_t i = 0; i < 3; ++i)
        {
            // Three pixels outside the box, where only an 8-pixel handle reaches.
            const int hx = static_cast<int>(points[i].x) + (i == 1 ? 0 : 3);
            const int hy = static_cast<int>(points[i].y) - (i == 0 ? 0 : 3);
            EXPECT_EQ(target.is(hx, hy, kYellow), c.handles[i]) << c.what << ": handle " << i;
        }
    }
    deleteFontTexture(font);
}

// Hiding affects the drawing alone: a hidden label must still answer hit tests and report a box,
// so that it can be found and selected. Each case therefore checks pixels and GL state first and
// the two queries afterwards.
TEST(LabelDrawingGLTest, HiddenLabelsDrawNothingButAnswer)
{
    const Font font = solidFont();
    ASSERT_TRUE(font);
    struct Case
    {
        const char* what;
        std::function<void(PixelLabel&)> set;
        bool interpolating;
        bool drawn;
    };
    // The first two cases change just the text, so they rest on the default of
    // "text_not_condition" being "-". The third and fourth use the same parameter and differ in
    // the interpolation flag passed to drawGL, which shows that the parameter alone does not hide
    // a label.
    const std::vector<Case> cases = {
        {"text equal to text_not_condition",
         [](PixelLabel& l) { l.setLabelParam("text", std::wstring(L"-")); }, false, false},
        {"an unknown tag alone shows \"-\" and hides the label",
         [](PixelLabel& l) { l.setLabelParam("text", std::wstring(L"<nosuch>")); }, false, false},
        {"hidden during interpolation",
         [](PixelLabel& l) { l.setLabelParam("show_view_interpolation", false); }, true, false},
        {"shown when not interpolating",
         [](PixelLabel& l) { l.setLabelParam("show_view_interpolation", false); }, false, true},
        {"shown during interpolation by default", [](PixelLabel&) {}, true, true},
    };
    TestTags tags;
    for (const Case& c : cases)
    {
        Framebuffer target;
        // Drawing ends with depth testing on, which is also how Framebuffer starts. Starting with
        // it off lets the state comparison notice a hidden label that still runs the closing part
        // of the drawing.
        glDisable(GL_DEPTH_TEST);
        PixelLabel label;
        label.setReportTagFactory(tags.factory);
        Colours().apply(label);
        label.setLabelParam("text", std::wstring(L"AB"));
        // Applied after the common text "AB", so a case that sets its own text replaces it and the
        // others keep something visible to draw.
        c.set(label);
        const Veltrin::LabelValidator::Fonts fonts{font};
        const Veltrin::LabelScreenSettings screen = screenOf(kWidth, kHeight);
        const rendering_test::DrawingState before = rendering_test::DrawingState::capture();
        label.drawGL(fonts, screen, false, kSelection, c.interpolating);
        target.read();
        // An untouched frame is black in all 320 * 240 = 76800 pixels; a single pixel of another
        // colour makes this true.
        const bool anything = target.count(kBlack, 0, 0, kWidth, kHeight)[0] != kWidth * kHeight;
        EXPECT_EQ(anything, c.drawn) << c.what;
        if (!c.drawn)
        {
            EXPECT_EQ(rendering_test::DrawingState::capture(), before) << c.what << ": state untouched";
        }
        int sub = 0;
        Vec2f point;
        Vec3f world;
        // The hit position counts y from the top, unlike the frame: 240 - 201 = 39 from the top is
        // 201 from the bottom. That lies in the box of a label left at its default position.
        EXPECT_TRUE(label.hitTest({101, kHeight - 201.0}, {}, 1, fonts, screen, sub, point, world)) << c.what;
        Vec2f tp, ts, bp, bs;
        EXPECT_TRUE(label.getExtents(fonts, screen, tp, ts, bp, bs, false, -1)) << c.what;
        EXPECT_GT(bs.x, 0.0f) << c.what;
        // Restores what Framebuffer set, so the tests that follow do not inherit the disabled
        // depth test.
        glEnable(GL_DEPTH_TEST);
    }
    deleteFontTexture(font);
}

TEST(LabelDrawingGLTest, TableSeparatorsLieBetweenTheRowsDrawn)
{
    const Font font = solidFont();
    ASSERT_TRUE(font);
    {
        Framebuffer target;
        PixelLabel label;
        Colours().apply(label);
        label.setLabelParam("background_active", false);
        // Draws the separators in the border colour. In the text below, the column break is a
        // backslash followed by the letter t, while the row break is a real newline character.
        label.setLabelParam("grid", true);
        // Row 0 one line (15 + 6), row 1 raised by the tall 'T' (20 + 6).
        label.setLabelParam("text", std::wstring(L"AAAA\\tB\nT\\tB"));
        label.setLabelParam("position", Vec3f(60, 100, 0));
        const Veltrin::LabelValidator::Fonts fonts{font};
        const Veltrin::LabelScreenSettings screen = screenOf(kWidth, kHeight);
        const rendering_test::DrawingState before = rendering_test::DrawingState::capture();
        label.drawGL(fonts, screen, false, kSelection, false);
        expectStateAfterDrawing(before, "table");
        target.read();

        const Veltrin::LabelLayoutCache& cache = label.layout();
        // The pixel positions below are built from these sizes, so a different layout must stop
        // the test here instead of producing misleading probe failures.
        ASSERT_EQ(cache.rowHeights, (std::vector<float>{21, 26}));
        ASSERT_EQ(cache.columnWidths, (std::vector<float>{30, 14}));
        const float top = cache.boxPosition.y + cache.boxSize.y;
        // Rows run downwards from the top of the box while y grows upwards, so padding and row
        // height are subtracted: a top at 180 puts the separator at 180 - 6 - 21 = 153.
        const int separator = static_cast<int>(top - 6 - 21);
        const int column = static_cast<int>(cache.textPosition.x + 30);
        bool line = false;
        bool columnLine = false;
        // Accepts the pixel on either side of the computed coordinate. Each line is probed 10
        // pixels away from where the two cross, so one cannot be mistaken for the other.
        for (int d = -1; d <= 0; ++d)
        {
            line = line || target.is(column + 10, separator + d, kGreen);
            columnLine = columnLine || target.is(column + d, separator + 10, kGreen);
        }
        EXPECT_TRUE(line) << "row separator at the top minus padding minus the first row";
        EXPECT_TRUE(columnLine) << "column separator after the first column";
        // Row 0's glyphs lie above the separator, row 1's below it.
        const int x0 = static_cast<int>(cache.boxPosition.x);
        const int x1 = static_cast<int>(cache.boxPosition.x + cache.boxSize.x);
        const auto above = target.count(kRed, x0, separator + 1, x1, static_cast<int>(top) + 1);
        const auto below = target.count(kRed, x0, 0, x1, separator - 1);
        EXPECT_GT(above[0], 0);
        EXPECT_GT(below[0], 0);
        // The right side is the number of red pixels in the whole frame. Equality means none lies
        // in the two rows left out between the rectangles, nor to the left or right of the box.
        EXPECT_EQ(above[0] + below[0], above[0] + above[1]) << "no glyph pixel on the separator's rows";
        // 'T' of row 1 starts p below the separator: its top row is red, the one above is not.
        const int tX = static_cast<int>(cache.textPosition.x) + 2;
        // With the separator at 153, row 146 is the first one of the glyph below the 6-pixel
        // padding, and row 150 is still inside that padding.
        EXPECT_TRUE(target.is(tX, separator - 6 - 1, kRed));
        EXPECT_FALSE(target.is(tX, separator - 3, kRed));
    }
    deleteFontTexture(font);
}

TEST(LabelDrawingGLTest, EmbeddedItemsDrawnAtTheirPlaceRaisedByTheTextHeight)
{
    const Font font = solidFont();
    ASSERT_TRUE(font);
    for (const bool factoryAlive : {true, false})
    {
        Framebuffer target;
        auto tags = std::make_unique<TestTags>();
        // Keeps the tag itself alive after the factory is gone, so that its record of drawings can
        // still be read.
        const boost::shared_ptr<BlockTag> block = tags->block;
        PixelLabel label;
        label.setReportTagFactory(tags->factory);
        Colours().apply(label);
        label.setLabelParam("text", std::wstring(L"AA\n<block>"));
        const Veltrin::LabelValidator::Fonts fonts{font};
        const Veltrin::LabelScreenSettings screen = screenOf(kWidth, kHeight);
        const rendering_test::DrawingState before = rendering_test::DrawingState::capture();
        label.drawGL(fonts, screen, false, kSelection, false);
        // Laid out while the factory lived; drawn again after it went, the
        // text and the box are drawn and the items are not.
        if (!factoryAlive)
            tags.reset();
        label.drawGL(fonts, screen, false, kSelection, false);
        expectStateAfterDrawing(before, "embedded items");
        const Veltrin::LabelLayoutCache& cache = label.layout();
        ASSERT_EQ(cache.itemPositions.size(), 1u);
        const auto& drawnAt = block->counters().renderedAt;
        // Two drawings with the factory alive render the item twice. Without it the count stays at
        // the one from the first drawing, which also shows that the label does not keep the
        // factory alive.
        ASSERT_EQ(drawnAt.size(), factoryAlive ? 2u : 1u);
        EXPECT_EQ(drawnAt[0], Vec2f(cache.itemPositions[0].x, cache.itemPositions[0].y + cache.textSize.y));
    }
    deleteFontTexture(font);
}

TEST(LabelDrawingGLTest, BackgroundPictureTexturedOrLikeAMissingOne)
{
    const ci::test::ScratchFolder folder;
    // wxImage keeps its handlers in one global list and takes ownership of those added, so the BMP
    // handler is added only if another part of the test executable has not done so.
    if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
        wxImage::AddHandler(new wxBMPHandler);
    wxImage picture(16, 16);
    picture.SetRGB(wxRect(0, 0, 16, 16), 255, 0, 255);
    ASSERT_TRUE(picture.SaveFile((folder / "picture.bmp").string(), wxBITMAP_TYPE_BMP));
    // A path that exists and has a picture's extension but cannot be loaded, so a check for
    // existence alone would not be enough to tell it from a picture.
    std::filesystem::create_directory(folder / "folder.bmp");
    const Font font = solidFont();
    ASSERT_TRUE(font);
    struct Case
    {
        const char* what;
        std::wstring path;
        Rgb inside;
        bool texture;
    };
    const std::vector<Case> cases = {
        {"a picture", (folder / "picture.bmp").wstring(), kMagenta, true},
        {"a missing picture", (folder / "missing.bmp").wstring(), kBlue, false},
        {"a folder", (folder / "folder.bmp").wstring(), kBlue, false},
    };
    for (const Case& c : cases)
    {
        Framebuffer target;
        PixelLabel label;
        Colours().apply(label);
        // Without glyphs the centre of the box shows just the picture or the background colour,
        // and the padding still gives the box an area to probe.
        label.setLabelParam("text", std::wstring());
        label.setLabelParam("background_image", c.path);
        const Veltrin::LabelValidator::Fonts fonts{font};
        const Veltrin::LabelScreenSettings screen = screenOf(kWidth, kHeight);
        const rendering_test::DrawingState before = rendering_test::DrawingState::capture();
        label.drawGL(fonts, screen, false, kSelection, false);
        expectStateAfterDrawing(before, c.what);
        target.read();
        const Veltrin::LabelLayoutCache& cache = label.layout();
        EXPECT_TRUE(target.is(static_cast<int>(cache.boxPosition.x + cache.boxSize.x / 2),
                              static_cast<int>(cache.boxPosition.y + cache.boxSize.y / 2), c.inside))
            << c.what;
        // The colour alone does not show how it was made. A failed load must leave the handle at
        // 0, and after cleanupGL it must be 0 in either case, including when there was no texture
        // to release.
        EXPECT_EQ(label.backgroundTexture() != 0, c.texture) << c.what;
        label.cleanupGL();
        EXPECT_EQ(label.backgroundTexture(), 0u) << c.what;
    }
    deleteFontTexture(font);
}

} // namespace
