#include "wxTorviScrollBar/ScrollBarGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;

TEST(ScrollBarGeometryTest, ThumbFollowsTheTarget)
{
    struct Case
    {
        const char* what;
        int virtualExtent, targetExtent, track, viewStart, unit;
        int start, end;
        bool scrollable;
    };
    // 2000 pixels of content in a 200-pixel target on a 200-pixel bar: range
    // 1800, minimum thumb 40, scale 1800 / 160 = 11.25.
    const std::vector<Case> cases = {
        {"content shorter than the target: no thumb", 150, 200, 200, 0, 10, 0, 0, false},
        {"content as long as the target: no thumb", 200, 200, 200, 0, 10, 0, 0, false},
        {"long content keeps the minimum thumb", 2000, 200, 200, 0, 10, 0, 39, true},
        {"thumb start follows the view start", 2000, 200, 200, 90, 10, 80, 119, true},
        {"scrolled to the end", 2000, 200, 200, 180, 10, 160, 199, true},
        {"short content: thumb of bar minus range", 260, 200, 200, 3, 10, 30, 169, true},
        {"bar too short for the minimum thumb", 2000, 200, 30, 50, 10, 0, 29, false},
        {"bar exactly as long as the minimum thumb", 2000, 200, 40, 0, 10, 0, 39, false},
        {"no scroll rate: drawn, not scrollable", 2000, 200, 200, 7, 0, 0, 39, false},
    };
    for (const Case& c : cases)
    {
        const ScrollThumb thumb = scrollBarThumb(c.virtualExtent, c.targetExtent, c.track, c.viewStart, c.unit);
        EXPECT_EQ(thumb.start, c.start) << c.what;
        EXPECT_EQ(thumb.end, c.end) << c.what;
        EXPECT_EQ(thumb.scrollable, c.scrollable) << c.what;
    }
    EXPECT_DOUBLE_EQ(scrollBarThumb(2000, 200, 200, 0, 10).scale, 11.25);
}

TEST(ScrollBarGeometryTest, MovedThumbStaysOnTheBarAndScrollsInWholeUnits)
{
    EXPECT_EQ(scrollBarShiftedStart(30, 80, 39, 199), 110);
    EXPECT_EQ(scrollBarShiftedStart(5000, 80, 39, 199), 160) << "flush with the end";
    EXPECT_EQ(scrollBarShiftedStart(-5000, 80, 39, 199), 0) << "flush with the start";

    const ScrollThumb thumb = scrollBarThumb(2000, 200, 200, 0, 10);
    EXPECT_EQ(scrollBarViewStart(thumb, 160, 10), 180) << "the end of the content";
    EXPECT_EQ(scrollBarViewStart(thumb, 81, 10), 92) << "91.125 units rounded up";
    EXPECT_EQ(scrollBarViewStart(thumb, 0, 10), 0);
    // Scale 9 / 7: 7 / 3 * 9 / 7 is 3 up to rounding noise, which must not add a unit.
    EXPECT_EQ(scrollBarViewStart(scrollBarThumb(209, 200, 47, 0, 3), 7, 3), 3);
    EXPECT_EQ(scrollBarViewStart(scrollBarThumb(2000, 200, 200, 0, 0), 50, 0), std::nullopt);
    EXPECT_EQ(scrollBarViewStart(scrollBarThumb(2000, 200, 30, 0, 10), 0, 10), std::nullopt);
}

} // namespace
