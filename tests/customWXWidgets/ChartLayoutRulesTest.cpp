// The chart scales and the label placement as tables: the range a value axis
// spans (a constant and its rounding noise drawn flat on a scale of its own
// size), the round ticks, their texts, and the charts' labels laid out by the
// label layout rule; and the box a text's glyphs take, against the ink of
// real texts drawn in a bitmap.

#include "wxTorviChartLayout/ChartAxisScale.h"
#include "wxTorviChartLayout/ChartLabelLayout.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace chart_layout_rules_test
{
namespace
{

using namespace TorviKastelworksWidgets;

TEST(ChartAxisScaleTest, TheRangeOfAValueAxis)
{
    struct Case
    {
        double low, high;
        bool ok;
        double rangeLow, rangeHigh;
    } const cases[] = {
        {-4.67, 18.92, true, -4.67, 18.92},           // a spread: as it is
        {8.32, 8.32, true, 0.0, 8.32},                // a constant: from zero
        {8.3199999, 8.3200003, true, 0.0, 8.3200003}, // a constant with rounding noise
        {-8.32, -8.3199, true, -8.32, 0.0},           // a negative constant: up to zero
        {0.0, 0.0, true, -1.0, 1.0},                  // all zero
        {8.0, 8.5, true, 8.0, 8.5},                   // 6 % spread: a real variation
        {1.0, 0.0, false, 0, 0},
        {std::nan(""), 1.0, false, 0, 0},
        {0.0, std::numeric_limits<double>::infinity(), false, 0, 0},
    };
    for (const Case& c : cases)
    {
        double low = 0.0, high = 0.0;
        EXPECT_EQ(chartValueRange(c.low, c.high, low, high), c.ok) << c.low << " " << c.high;
        if (c.ok)
        {
            EXPECT_DOUBLE_EQ(low, c.rangeLow) << c.low << " " << c.high;
            EXPECT_DOUBLE_EQ(high, c.rangeHigh) << c.low << " " << c.high;
        }
    }
}

TEST(ChartAxisScaleTest, RoundTicksCoverTheRange)
{
    struct Case
    {
        double low, high;
        int maxTicks;
        double step, scaleLow, scaleHigh;
        int decimals;
    } const cases[] = {
        {0.0, 8.32, 6, 2.0, 0.0, 10.0, 0},
        {-4.67, 18.92, 6, 5.0, -5.0, 20.0, 0},
        {-4.67, 18.92, 3, 20.0, -20.0, 20.0, 0},
        {0.0, 1.0, 5, 0.25, 0.0, 1.0, 2},
        {1200.0, 2400.0, 6, 500.0, 1000.0, 2500.0, 0},
        {-0.314, 0.314, 5, 0.2, -0.4, 0.4, 1},
        {0.0, 24.0, 11, 2.5, 0.0, 25.0, 1},
        {20.0, 20.0001, 3, 0.00005, 20.0, 20.0001, 5},
    };
    for (const Case& c : cases)
    {
        ChartAxisScale scale;
        ASSERT_TRUE(niceChartScale(c.low, c.high, c.maxTicks, scale)) << c.low << " " << c.high;
        EXPECT_NEAR(scale.step, c.step, 1e-12) << c.low << " " << c.high;
        EXPECT_NEAR(scale.low, c.scaleLow, 1e-9) << c.low << " " << c.high;
        EXPECT_NEAR(scale.high, c.scaleHigh, 1e-9) << c.low << " " << c.high;
        EXPECT_EQ(scale.decimals, c.decimals) << c.low << " " << c.high;
        ASSERT_GE(scale.ticks.size(), 2u);
        EXPECT_LE(static_cast<int>(scale.ticks.size()), std::max(c.maxTicks, 2)) << c.low << " " << c.high;
        EXPECT_NEAR(scale.ticks.front(), scale.low, 1e-9);
        EXPECT_NEAR(scale.ticks.back(), scale.high, 1e-9);
        EXPECT_LE(scale.low, c.low);
        EXPECT_GE(scale.high, c.high);
    }
    ChartAxisScale scale;
    EXPECT_FALSE(niceChartScale(1.0, 1.0, 5, scale)) << "no width";
    EXPECT_FALSE(niceChartScale(0.0, std::nan(""), 5, scale));
}

TEST(ChartAxisScaleTest, AConstantFlowGetsAScaleOfItsOwnSize)
{
    ChartAxisScale scale;
    ASSERT_TRUE(chartValueScale(8.3201999, 8.3202001, 6, scale));
    EXPECT_DOUBLE_EQ(scale.low, 0.0);
    EXPECT_DOUBLE_EQ(scale.high, 10.0);
    EXPECT_EQ(scale.ticks.size(), 6u);
}

TEST(ChartAxisScaleTest, TickTextsAndCounts)
{
    EXPECT_EQ(chartTickText(2.5, 1), L"2.5");
    EXPECT_EQ(chartTickText(-0.0001, 2), L"0.00");
    EXPECT_EQ(chartTickText(-5.0, 0), L"-5");
    EXPECT_EQ(chartTickText(1000.0, 0), L"1000");
    EXPECT_EQ(chartTickCount(300, 40), 8);
    EXPECT_EQ(chartTickCount(30, 40), 2);
    EXPECT_EQ(chartTickCount(10000, 40), 11);
    EXPECT_EQ(chartTickCount(-5, 40), 2);
}

// The charts' labels go through the label layout rule (its own tests hold
// its cases): boxes of whole pixels in and out, importance as priority, a
// label's own frame, a place moved along its row into the frame, the taken
// boxes kept clear of, and a box of no pixels covering none.
TEST(ChartLabelLayoutTest, ChartBoxesGoThroughTheLabelRule)
{
    const ChartBox frame{0, 0, 200, 100};
    const ChartBox plot{60, 20, 140, 80};
    const std::vector<ChartBox> taken{{0, 0, 200, 15}, {100, 60, 0, 30}};
    const auto placed = placeChartLabels(
        {ChartLabelRequest({{10, 10, 40, 12}, {10, 30, 40, 12}, {10, 50, 40, 12}}, 0),
         ChartLabelRequest({{20, 30, 40, 12}}, 5), ChartLabelRequest({{180, 40, 50, 12}}, 1, plot),
         ChartLabelRequest({{90, 65, 20, 12}}, 0), ChartLabelRequest({{0, 0, 201, 12}}, 9)},
        frame, taken);
    struct Expected
    {
        int place;
        ChartBox box;
    } const expected[] = {
        {2, {10, 50, 40, 12}},  // under the taken row, then behind the more important label
        {0, {20, 30, 40, 12}},  // served first
        {0, {150, 40, 50, 12}}, // moved along its row into the plot
        {0, {90, 65, 20, 12}},  // over a taken box of no pixels
        {-1, {}},               // wider than the chart
    };
    ASSERT_EQ(placed.size(), std::size(expected));
    std::vector<ChartBox> shown;
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        EXPECT_EQ(placed[i].place, expected[i].place) << "label " << i;
        EXPECT_EQ(placed[i].shown(), expected[i].place >= 0) << "label " << i;
        const ChartBox& box = placed[i].box;
        const ChartBox& want = expected[i].box;
        EXPECT_TRUE(box.x == want.x && box.y == want.y && box.width == want.width &&
                    box.height == want.height)
            << "label " << i << " at " << box.x << ", " << box.y << " " << box.width << " x " << box.height;
        if (placed[i].shown())
            shown.push_back(box);
    }
    EXPECT_TRUE(chartBoxesDisjoint(shown));

    // The box tests are the rule's, on whole pixels.
    const ChartBox box{0, 0, 10, 10};
    EXPECT_TRUE(box.overlaps({5, 5, 10, 10}));
    EXPECT_FALSE(box.overlaps({10, 0, 10, 10})) << "touching sides";
    EXPECT_FALSE(box.overlaps({3, 3, 0, 5})) << "no pixels";
    EXPECT_TRUE((ChartBox{2, 2, 2, 2}.inside(box)));
    EXPECT_TRUE(box.inside(box));
    EXPECT_FALSE((ChartBox{2, 2, 9, 2}.inside(box)));
}

TEST(ChartLabelLayoutTest, ManyLabelsAtNearbyPointsNeverOverlap)
{
    // The thin render layer of a wall: three labels within a few pixels.
    const ChartBox frame{0, 0, 400, 300};
    std::vector<ChartLabelRequest> requests;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{30, 260}, {36, 255}, {40, 258}, {42, 250}})
        requests.push_back({chartPlacesAround(x, y, 60, 14), 1});
    const auto placed = placeChartLabels(requests, frame);
    std::vector<ChartBox> shown;
    for (const auto& p : placed)
    {
        EXPECT_TRUE(p.shown());
        shown.push_back(p.box);
    }
    EXPECT_TRUE(chartBoxesDisjoint(shown));
}

// A curve keeps labels off its own pixels: a level or upright line is one
// box of exactly its pixels, a sloping one a staircase of small boxes that
// holds every pixel a drawn line may take (either rounding of the exact line
// at each step), never the whole box around the line.
TEST(ChartLabelLayoutTest, LineBoxesHoldEveryPixelOfTheirLineAndLittleElse)
{
    struct Case
    {
        const char* what;
        int x0, y0, x1, y1;
        std::size_t boxes;
    } const cases[] = {
        {"level", 10, 20, 110, 20, 1},           {"upright", 30, 90, 30, 5, 1},
        {"45 degrees", 0, 0, 60, 60, 20},        {"shallow", 0, 0, 100, 7, 3},
        {"steep, leftwards", 50, 0, 40, 200, 4}, {"a point", 5, 5, 5, 5, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<ChartBox> boxes = chartLineBoxes(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(boxes.size(), c.boxes);
        const auto covered = [&](int x, int y)
        {
            return std::any_of(boxes.begin(), boxes.end(),
                               [&](const ChartBox& b)
                               { return x >= b.x && x < b.right() && y >= b.y && y < b.bottom(); });
        };
        const int dx = c.x1 - c.x0, dy = c.y1 - c.y0;
        const bool wide = std::abs(dx) >= std::abs(dy);
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int k = 0; k <= steps; ++k)
        {
            const double t = steps == 0 ? 0.0 : double(k) / steps;
            const double x = c.x0 + t * dx, y = c.y0 + t * dy;
            for (const double lesser : {std::floor(wide ? y : x), std::ceil(wide ? y : x)})
            {
                const int px = wide ? static_cast<int>(std::lround(x)) : static_cast<int>(lesser);
                const int py = wide ? static_cast<int>(lesser) : static_cast<int>(std::lround(y));
                EXPECT_TRUE(covered(px, py)) << px << ", " << py;
            }
        }
        for (const ChartBox& b : boxes)
            EXPECT_LE(wide ? b.height : b.width, dx == 0 || dy == 0 ? 1 : 6) << "across the line";
    }
    const ChartBox level = chartLineBoxes(110, 20, 10, 20).front();
    EXPECT_TRUE(level.x == 10 && level.y == 20 && level.width == 101 && level.height == 1);
}

// A label on a line (a layer's name up its band) moves along it only, to the
// free length nearest its start, clear of the taken boxes and the labels
// placed before it; a place that fits nowhere along it gives way to the next.
TEST(ChartLabelLayoutTest, ALabelOnALineTakesTheNearestFreePlaceAlongIt)
{
    const ChartBox frame{0, 0, 200, 200};
    // Up the column from row 190 to row 10; the labels' feet start at row 190.
    const ChartLabelLine column{50, 190, 50, 10, 0};
    const ChartLabelLine other{150, 190, 150, 10, 0};
    const std::vector<ChartBox> taken{{0, 140, 100, 20}, {100, 70, 100, 130}, {100, 0, 100, 40}};
    const auto placed =
        placeChartLabels({ChartLabelRequest({{45, 150, 10, 40}}, 2, std::nullopt, column),
                          ChartLabelRequest({{45, 150, 10, 40}}, 1, std::nullopt, column),
                          // Too tall for the 30 free rows of its column, then a shortened form that fits.
                          ChartLabelRequest({{145, 100, 10, 90}, {145, 170, 10, 20}}, 0, std::nullopt, other),
                          ChartLabelRequest({{145, 100, 10, 90}}, 0, std::nullopt, other)},
                         frame, taken);
    ASSERT_EQ(placed.size(), 4u);
    struct Expected
    {
        int place;
        ChartBox box;
    } const expected[] = {
        {0, {45, 100, 10, 40}}, // up over the curve's box
        {0, {45, 60, 10, 40}},  // over the label placed before it
        {1, {145, 50, 10, 20}}, // the shortened form, the nearest it fits
        {-1, {}},               // no room along its line
    };
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        EXPECT_EQ(placed[i].place, expected[i].place) << "label " << i;
        if (!placed[i].shown())
            continue;
        const ChartBox& box = placed[i].box;
        const ChartBox& want = expected[i].box;
        EXPECT_TRUE(box.x == want.x && box.y == want.y && box.width == want.width &&
                    box.height == want.height)
            << "label " << i << " at " << box.x << ", " << box.y << " " << box.width << " x " << box.height;
    }
}

// The ink of `text` drawn at (x, y) in a memory bitmap, upright or reading upward.
wxRect inkOf(const wxFont& font, const wxString& text, int x, int y, bool upward, wxSize& extent)
{
    wxBitmap bitmap(300, 300, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(font);
    dc.SetTextForeground(*wxBLACK);
    extent = dc.GetTextExtent(text);
    if (upward)
        dc.DrawRotatedText(text, x, y, 90.0);
    else
        dc.DrawText(text, x, y);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    int left = 300, top = 300, right = -1, bottom = -1;
    for (int row = 0; row < 300; ++row)
        for (int column = 0; column < 300; ++column)
            if (image.GetRed(column, row) < 250 || image.GetGreen(column, row) < 250)
            {
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
    return right < left ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

TEST(ChartTextBoxTest, HoldsTheGlyphsOfRealTexts)
{
    // The tallest glyphs and the deepest descenders, in the charts' font at
    // the sizes charts and reports draw.
    const wxString text = wxString::FromUTF8("Ipgjy(0)°C W/m²");
    for (const int size : {8, 9, 10, 11, 12, 14, 16})
    {
        SCOPED_TRACE(size);
        const wxFont font(size, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
        wxSize extent;
        const wxRect ink = inkOf(font, text, 20, 30, false, extent);
        ASSERT_FALSE(ink.IsEmpty());
        const ChartBox box = chartTextBox(20, 30, extent.x, extent.y);
        EXPECT_TRUE((ChartBox{ink.x, ink.y, ink.width, ink.height}.inside(box)))
            << "ink rows " << ink.y << " to " << ink.GetBottom() << ", box " << box.y << " to "
            << box.bottom() - 1;
        EXPECT_LT(box.height, extent.y) << "the leading above the glyphs left out";
        EXPECT_EQ(chartTextTop(box.y, extent.y), 30);

        const wxRect turned = inkOf(font, text, 100, 280, true, extent);
        ASSERT_FALSE(turned.IsEmpty());
        const ChartBox upward = chartUpwardTextBox(100, 280, extent.x, extent.y);
        EXPECT_TRUE((ChartBox{turned.x, turned.y, turned.width, turned.height}.inside(upward)))
            << "ink columns " << turned.x << " to " << turned.GetRight() << ", box " << upward.x << " to "
            << upward.right() - 1;
    }
}

} // namespace
} // namespace chart_layout_rules_test
