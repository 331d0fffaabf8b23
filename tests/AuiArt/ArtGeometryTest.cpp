/*
 * Pins the pixel arithmetic behind drawing tabs, tool bar separators, check marks and splitter
 * sashes. The tests pass literal positions and sizes to free functions and compare the returned
 * points, offsets or rectangles exactly, without creating a window. Odd sizes are among the inputs
 * because integer division then decides which pixel is hit.
 */
#include "AuiArtGeometry.h"

#include <gtest/gtest.h>

namespace
{

using namespace Veltrin;

TEST(ArtGeometryTest, TabOutlineCutsBothTopCornersByOnePixel)
{
    const auto points = tabOutline(10, 4, 50, 30);
    // The points run from the bottom left up, across and down to the bottom right; the right edge
    // is 10 + 50 = 60.
    const wxPoint expected[6] = {{10, 29}, {10, 5}, {11, 4}, {59, 4}, {60, 5}, {60, 29}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(points[i], expected[i]) << "point " << i;
}

TEST(ArtGeometryTest, TabTextIsCentredLeftOfTheCloseButton)
{
    const struct
    {
        int x, w, closeWidth, textWidth, expected;
    } cases[] = {
        {0, 100, 0, 40, 30},   // no close button: centred in the tab
        {10, 100, 16, 40, 32}, // centred in the 84 pixels left of the button
        {0, 101, 0, 41, 30},   // divisions truncate
    };
    for (const auto& c : cases)
        EXPECT_EQ(tabTextX(c.x, c.w, c.closeWidth, c.textWidth), c.expected);
    EXPECT_EQ(tabTextY(30, 13), 10);
    EXPECT_EQ(tabCloseButtonRect(10, 2, 100, 28, 16), wxRect(93, 3, 16, 25));
}

TEST(ArtGeometryTest, ToolBarSeparatorIsAOnePixelBarAcrossThreeQuartersOfTheBar)
{
    // Length first, 32 * 3 / 4 = 24, then centring, (32 - 24) / 2 = 4.
    EXPECT_EQ(toolBarSeparatorRect(wxRect(100, 0, 7, 32), false), wxRect(103, 4, 1, 24));
    EXPECT_EQ(toolBarSeparatorRect(wxRect(0, 50, 32, 7), true), wxRect(4, 53, 24, 1));
    // Truncating divisions on odd sizes.
    EXPECT_EQ(toolBarSeparatorRect(wxRect(0, 0, 9, 30), false), wxRect(4, 4, 1, 22));
}

TEST(ArtGeometryTest, CheckMarkIsInsetByAQuarterOfTheWidth)
{
    EXPECT_EQ(checkBoxMarkRect(wxRect(0, 0, 16, 16)), wxRect(4, 4, 8, 8));
    // 13 / 4 = 3 on each side leaves 13 - 2 * 3 = 7.
    EXPECT_EQ(checkBoxMarkRect(wxRect(5, 7, 13, 13)), wxRect(8, 10, 7, 7));
    // The inset follows the width on both axes.
    EXPECT_EQ(checkBoxMarkRect(wxRect(0, 0, 20, 12)), wxRect(5, 5, 10, 2));
}

TEST(ArtGeometryTest, SplitterSashSpansTheWindow)
{
    EXPECT_EQ(splitterSashRect(wxSize(300, 200), 120, wxVERTICAL, 4), wxRect(120, 0, 4, 200));
    EXPECT_EQ(splitterSashRect(wxSize(300, 200), 80, wxHORIZONTAL, 4), wxRect(0, 80, 300, 4));
}

} // namespace
