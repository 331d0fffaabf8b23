// The colour legend: its layout rule as a table, then a legend in a real
// window drawn off screen and read back at known pixels.

#include "SimulationGradientBitmap.h"

#include "GuiTestEnvironment.h"
#include "WindowCapture.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

namespace
{

using Veltrin::GradientLegendLayout;
using Veltrin::SimulationGradientBitmap;

TEST(SimulationGradientBitmapTest, TheBarIsCentredAndTheLimitsSitInTheMiddleOfTheirMargins)
{
    struct Row
    {
        // All inputs are widths in pixels: the control, the bar and the three texts. The expected
        // values are left edges in the order bitmap, value, minimum, maximum.
        int client, bitmap, value, min, max;
        GradientLegendLayout expected;
    };
    // In the first row the margin is (300 - 200) / 2 = 50 and the value starts at (300 - 40) / 2 =
    // 130. The limits are centred on 25 and 275, so they start at 25 - 15 = 10 and 275 - 25 = 250.
    // In the 301 row the right centre is 301 - 25 = 276, and 276 - 9 / 2 gives 272. The last row
    // shows that negative positions are kept and not clamped to zero.
    const Row rows[] = {
        // The legend of the Simulation tab: the margins are 50 wide, their middles at 25 and 275.
        {300, 200, 40, 30, 50, {50, 130, 10, 250}},
        {300, 200, 0, 0, 0, {50, 150, 25, 275}},
        // Odd widths truncate every half toward zero.
        {301, 200, 11, 7, 9, {50, 145, 22, 272}},
        // No bitmap: the texts take the quarters of the whole width.
        {300, 0, 20, 10, 10, {150, 140, 70, 220}},
        // A bitmap wider than the control.
        {100, 200, 0, 10, 10, {-50, 50, -30, 120}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.client * 1000 + row.bitmap);
        const GradientLegendLayout got =
            Veltrin::gradientLegendLayout(row.client, row.bitmap, row.value, row.min, row.max);
        EXPECT_EQ(got.bitmapX, row.expected.bitmapX);
        EXPECT_EQ(got.valueX, row.expected.valueX);
        EXPECT_EQ(got.minX, row.expected.minX);
        EXPECT_EQ(got.maxX, row.expected.maxX);
    }
}

const wxColour background(20, 70, 20);
const wxColour foreground(255, 255, 255);
// Together with a legend 300 pixels wide this leaves margins of 50, on which the fixed columns in
// the drawing tests depend.
constexpr int barWidth = 200;
constexpr int barHeight = 20;

// Column x of the bar has its own colour, none of them grey or the background.
wxColour barColour(int x)
{
    // Red, green and blue could be equal only if x and 255 - x were both 180, which is impossible.
    // Columns end at 199, so both casts stay within a byte. The three channels add up to 435 in
    // every column, a fact that helps to tell text from bar.
    return wxColour(static_cast<unsigned char>(x), 180, static_cast<unsigned char>(255 - x));
}

wxBitmap gradientBar()
{
    wxImage image(barWidth, barHeight);
    for (int y = 0; y < barHeight; ++y)
        for (int x = 0; x < barWidth; ++x)
            image.SetRGB(x, y, barColour(x).Red(), barColour(x).Green(), barColour(x).Blue());
    return wxBitmap(image);
}

wxColour at(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The columns and rows where two pictures of the same size differ.
struct Difference
{
    // The starting values are chosen so that the first differing pixel replaces them all. While
    // count is 0 the other fields mean nothing, which is why the tests check count before they use
    // the edges.
    int count = 0;
    int left = 1 << 30;
    int right = -1;
    int top = 1 << 30;
    int bottom = -1;
    int darkest = 255 * 3;
    int brightest = 0;
};

// Walks over the size of the second picture, so the first must be at least as large.
Difference difference(const wxImage& before, const wxImage& after)
{
    Difference d;
    for (int y = 0; y < after.GetHeight(); ++y)
        for (int x = 0; x < after.GetWidth(); ++x)
            if (at(before, x, y) != at(after, x, y))
            {
                ++d.count;
                d.left = std::min(d.left, x);
                d.right = std::max(d.right, x);
                d.top = std::min(d.top, y);
                d.bottom = std::max(d.bottom, y);
                // Brightness is taken from the second picture, meaning from what was newly drawn.
                // It is the sum of three channels, from 0 for black to 765 for white.
                const wxColour c = at(after, x, y);
                d.darkest = std::min(d.darkest, c.Red() + c.Green() + c.Blue());
                d.brightest = std::max(d.brightest, c.Red() + c.Green() + c.Blue());
            }
    return d;
}

class SimulationGradientBitmapDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "legend", wxDefaultPosition, wxSize(400, 120));
        auto* panel = new wxPanel(frame);
        // Starts without a bitmap, so each test decides whether there is a bar. The height of -1
        // leaves that dimension to the control.
        legend = new SimulationGradientBitmap(panel, wxID_ANY, wxNullBitmap, wxPoint(0, 0), wxSize(300, -1),
                                              0, "staticBitmap");
        // The legend's own row of the Simulation tab, 300 pixels wide.
        auto* row = new wxBoxSizer(wxVERTICAL);
        // Proportion 0 and no expand flag keep the legend at its own 300 pixels although the frame
        // is wider.
        row->Add(legend, 0, 0, 0);
        panel->SetSizer(row);
        legend->SetBackgroundColour(background);
        legend->SetForegroundColour(foreground);
        frame->Show();
        ci::test::processPendingEvents();
    }
    void TearDown() override
    {
        frame->Destroy();
        ci::test::processPendingEvents();
    }
    // Returns the legend as it looks after layout and painting have settled. The tests take one
    // picture before a change and another after it, then compare the two.
    wxImage drawn()
    {
        // A new bitmap changes the height the legend asks for, and this layout applies it before
        // the picture is taken.
        legend->GetParent()->Layout();
        // Several short rounds give the toolkit time to deliver size and paint events that arrive
        // only after earlier ones were processed.
        for (int i = 0; i < 3; ++i)
        {
            ci::test::processPendingEvents();
            wxMilliSleep(10);
        }
        const wxImage image = ci::test::drawnImage(*legend);
        EXPECT_EQ(image.GetWidth(), 300);
        return image;
    }

    wxFrame* frame = nullptr;
    SimulationGradientBitmap* legend = nullptr;
};

TEST_F(SimulationGradientBitmapDrawTest, TheBarStartsAtFiftyInsideAGreyFrame)
{
    legend->SetBitmap(gradientBar());
    EXPECT_EQ(legend->GetSize().x, 300) << "a new bitmap keeps the legend's width";
    EXPECT_EQ(legend->GetBestSize().y, barHeight + 1) << "room for the frame below the bar";
    const wxImage image = drawn();
    ASSERT_EQ(image.GetHeight(), barHeight + 1);
    const wxColour grey = SimulationGradientBitmap::frameColour;
    // The rows avoid 0 and 20, where the horizontal frame edges run. The left edge covers the
    // bar's own column 0, so column 51 shows bar column 1, while the right edge lies just past the
    // bar at 50 + 200 = 250.
    for (const int y : {1, 10, barHeight - 1})
    {
        SCOPED_TRACE(y);
        EXPECT_EQ(at(image, 49, y), background);
        EXPECT_EQ(at(image, 50, y), grey);
        EXPECT_EQ(at(image, 51, y), barColour(1));
        EXPECT_EQ(at(image, 150, y), barColour(100));
        EXPECT_EQ(at(image, 249, y), barColour(199));
        EXPECT_EQ(at(image, 250, y), grey);
        EXPECT_EQ(at(image, 251, y), background);
    }
    // The frame's top edge and its bottom edge one pixel below the bar.
    EXPECT_EQ(at(image, 120, 0), grey);
    EXPECT_EQ(at(image, 120, barHeight), grey);
    EXPECT_EQ(at(image, 20, 10), background);
    EXPECT_EQ(at(image, 280, 10), background);
}

TEST_F(SimulationGradientBitmapDrawTest, TheValueIsCentredOnTopAndTheLimitsInTheirMargins)
{
    legend->SetBitmap(gradientBar());
    // The baseline with a bar but no texts; a later difference from it consists of text pixels
    // alone.
    const wxImage plain = drawn();

    legend->setValue("");
    const Difference none = difference(plain, drawn());
    EXPECT_EQ(none.count, 0) << "an empty value text draws nothing";

    legend->setValue("21.50");
    const Difference value = difference(plain, drawn());
    ASSERT_GT(value.count, 0);
    // The midpoint of the outermost changed columns stands for the centre of the text. Two pixels
    // of tolerance allow for rounding and for glyphs that do not fill their advance width.
    EXPECT_NEAR((value.left + value.right) / 2.0, 150.0, 2.0);
    // One line of text from the top edge (the font's leading stays clear).
    const int lineHeight = legend->GetTextExtent("21.50").y;
    EXPECT_LT(value.top, lineHeight / 2);
    EXPECT_LT(value.bottom, lineHeight);
    // The limit of 180 leaves room for smoothed glyph edges, yet lies well under the bar's
    // constant sum of 435, so only dark text can pass.
    EXPECT_LT(value.darkest, 3 * 60) << "the value is written in black";

    // The value is removed first so that the comparison with the baseline contains nothing but the
    // two limits.
    legend->setValue("");
    legend->setMin("-10.00");
    legend->setMax("20.00");
    const wxImage limits = drawn();
    const Difference both = difference(plain, limits);
    ASSERT_GT(both.count, 0);
    // Split the change at the bar: nothing of the limits may touch it.
    Difference left;
    Difference right;
    for (int y = 0; y < limits.GetHeight(); ++y)
        for (int x = 0; x < limits.GetWidth(); ++x)
            if (at(plain, x, y) != at(limits, x, y))
            {
                // Columns 50 to 250 are the bar with its frame. What remains belongs clearly to
                // one margin, so each limit can be measured separately.
                ASSERT_TRUE(x < 50 || x > 250) << "a limit text drew over the bar at " << x << "," << y;
                Difference& side = x < 50 ? left : right;
                ++side.count;
                side.left = std::min(side.left, x);
                side.right = std::max(side.right, x);
                const wxColour c = at(limits, x, y);
                side.brightest = std::max(side.brightest, c.Red() + c.Green() + c.Blue());
            }
    ASSERT_GT(left.count, 0);
    ASSERT_GT(right.count, 0);
    EXPECT_NEAR((left.left + left.right) / 2.0, 25.0, 2.0);
    EXPECT_NEAR((right.left + right.right) / 2.0, 275.0, 2.0);
    // White text reaches 765 and the background only 20 + 70 + 20 = 110, so a sum above 600 needs
    // pixels close to the full foreground colour.
    EXPECT_GT(left.brightest, 3 * 200) << "the limits are written in the foreground colour";
    EXPECT_GT(right.brightest, 3 * 200);

    // The same text again gives the same picture.
    legend->setMax("20.00");
    EXPECT_EQ(difference(limits, drawn()).count, 0);
    EXPECT_EQ(legend->getMinText(), "-10.00");
    EXPECT_EQ(legend->getMaxText(), "20.00");
}

TEST_F(SimulationGradientBitmapDrawTest, WithoutABitmapOnlyTheBackgroundAndTheTextsAreDrawn)
{
    // Neither a bitmap nor a text has been set yet, so this picture also serves as the baseline
    // for the texts below.
    const wxImage empty = drawn();
    for (int y = 0; y < empty.GetHeight(); ++y)
        for (int x = 0; x < empty.GetWidth(); ++x)
            ASSERT_EQ(at(empty, x, y), background) << x << "," << y;

    legend->setMin("0.00");
    legend->setMax("1.00");
    const wxImage texts = drawn();
    const Difference d = difference(empty, texts);
    ASSERT_GT(d.count, 0);
    int grey = 0;
    // Counts exact matches with the frame colour over the whole picture, because without a bar
    // there is no fixed place where a stray frame would appear.
    for (int y = 0; y < texts.GetHeight(); ++y)
        for (int x = 0; x < texts.GetWidth(); ++x)
            grey += at(texts, x, y) == SimulationGradientBitmap::frameColour ? 1 : 0;
    EXPECT_EQ(grey, 0) << "no frame without a bar";
    // The quarters of the whole width.
    EXPECT_LT(d.left, 75);
    // With no bitmap each margin is 150 wide, which puts the text centres at 75 and 225. The
    // minimum must therefore begin left of 75 and the maximum end right of 225.
    EXPECT_GT(d.right, 225);
}

} // namespace
