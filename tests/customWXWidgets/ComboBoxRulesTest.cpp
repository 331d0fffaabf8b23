/*
 * Checks the arithmetic behind a combo box and its popup with plain numbers, colours and times,
 * without creating a window. The tables walk each rule up to its limit and one step past it, since
 * that is where a changed comparison shows. The functions keep no state between calls here, so
 * rows can be added in any order.
 */
#include "wxTorviComboBox/ComboBoxRules.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <vector>

using namespace TorviKastelworksWidgets;

TEST(ComboBoxRulesTest, PopupFitsUnderTheControl)
{
    EXPECT_EQ(combo::popupWidth(100, 16), 120);

    struct Case
    {
        const char* what;
        int listWidth, rowsHeight, popupY, screenHeight;
        int expectedListWidth, expectedListHeight;
        std::optional<int> moveY;
    };
    // The list is capped at half the screen, 801 / 2 = 400, and a capped list becomes 20 wider.
    // The popup moves only if its y plus the list height passes the screen height less 50: 691 +
    // 60 = 751 exceeds 750, so y becomes 750 - 60 = 690.
    const std::vector<Case> cases = {
        {"few rows", 120, 60, 100, 800, 120, 60, std::nullopt},
        {"exactly half the screen", 120, 400, 100, 800, 120, 400, std::nullopt},
        {"many rows: half the screen, wider", 120, 4000, 100, 800, 140, 400, std::nullopt},
        {"odd screen height halves down", 120, 4000, 0, 801, 140, 400, std::nullopt},
        {"bottom 50 above the screen's", 120, 60, 690, 800, 120, 60, std::nullopt},
        {"lower: moved up", 120, 60, 691, 800, 120, 60, 690},
        {"many rows low on the screen", 120, 4000, 700, 800, 140, 400, 350},
    };
    for (const Case& c : cases)
    {
        const combo::PopupFit fit = combo::fitPopup(c.listWidth, c.rowsHeight, c.popupY, c.screenHeight);
        EXPECT_EQ(fit.listWidth, c.expectedListWidth) << c.what;
        EXPECT_EQ(fit.listHeight, c.expectedListHeight) << c.what;
        EXPECT_EQ(fit.popupSize, wxSize(c.expectedListWidth + 2, c.expectedListHeight + 2)) << c.what;
        EXPECT_EQ(fit.moveY, c.moveY) << c.what;
    }
}

TEST(ComboBoxRulesTest, RowUnderAPoint)
{
    struct Case
    {
        int dy, row0Y, row0Height, rowCount, row;
    };
    // A row includes its top edge but not its bottom one: (25 - 5) / 20 = 1. Points above row 0
    // need their own test, as -1 / 20 in whole numbers would give row 0.
    const std::vector<Case> cases = {
        {0, 0, 20, 3, 0},   {19, 0, 20, 3, 0},  {20, 0, 20, 3, 1}, {59, 0, 20, 3, 2}, {60, 0, 20, 3, -1},
        {-1, 0, 20, 3, -1}, {4, 5, 20, 3, -1},  {25, 5, 20, 3, 1}, {10, 0, 0, 3, -1}, {10, 0, 20, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(combo::rowAt(c.dy, c.row0Y, c.row0Height, c.rowCount), c.row)
            << "dy " << c.dy << ", row 0 at " << c.row0Y << " height " << c.row0Height;
}

TEST(ComboBoxRulesTest, SelectionColourAndMinimumWidth)
{
    // (2 * 30 + 200) / 3 = 86; (2 * 60 + 0) / 3 = 40; (2 * 90 + 101) / 3 = 93.
    EXPECT_EQ(combo::selectionColour(wxColour(30, 60, 90), wxColour(200, 0, 101)), wxColour(86, 40, 93));
    EXPECT_EQ(combo::selectionColour(wxColour(30, 60, 90), wxColour(200, 0, 101)).Alpha(), 255);
    // An unset second colour counts as black: 2 * 30 / 3 = 20.
    EXPECT_EQ(combo::selectionColour(wxColour(30, 60, 90, 0), wxColour()), wxColour(20, 40, 60));

    // The third argument is an upper bound, with -1 for none: 100 + 13 = 113 is held to 80, while
    // 50 + 13 = 63 stays.
    EXPECT_EQ(combo::minimumFieldWidth(std::nullopt, 13, -1), -1);
    EXPECT_EQ(combo::minimumFieldWidth(100, 13, -1), 113);
    EXPECT_EQ(combo::minimumFieldWidth(100, 13, 80), 80);
    EXPECT_EQ(combo::minimumFieldWidth(50, 13, 80), 63);
}

TEST(ComboBoxRulesTest, ReopenGuard)
{
    using namespace boost::posix_time;
    const ptime closed(boost::gregorian::date(2026, 1, 1), seconds(10));
    // The guard lasts 100 ms, end excluded, and an unset closing time never blocks a press.
    EXPECT_TRUE(combo::pressWithinReopenGuard(closed, closed));
    EXPECT_TRUE(combo::pressWithinReopenGuard(closed, closed + microseconds(99999)));
    EXPECT_FALSE(combo::pressWithinReopenGuard(closed, closed + microseconds(100000)));
    EXPECT_FALSE(combo::pressWithinReopenGuard(ptime(not_a_date_time), closed));
}
