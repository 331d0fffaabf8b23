/*
 * Checks the name and size rules for scaled bitmaps on strings and numbers alone, with no image
 * read: a size taken from a file name, scaled, written into a name, and the paths built for a
 * name.
 */
#include "wxTorviGraphicLayout/BitmapRescaleRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace TorviKastelworksWidgets;

TEST(BitmapRescaleRulesTest, SizeCarriedByTheName)
{
    struct Case
    {
        const char* name;
        std::optional<wxSize> size;
    };
    // The size follows the last underscore, so "a_b_10x12.bmp" gives 10 x 12, with or without an
    // extension. A half-readable size such as "24x" gives nullopt, not a partial size.
    const std::vector<Case> cases = {
        {"tool_24x24.png", wxSize(24, 24)},
        {"Icons/ComboBoxArrow_16x16.png", wxSize(16, 16)},
        {"wide_32x16.png", wxSize(32, 16)},
        {"a_b_10x12.bmp", wxSize(10, 12)},
        {"noext_8x9", wxSize(8, 9)},
        {"icon_big.png", std::nullopt},
        {"icon.png", std::nullopt},
        {"tool_24x.png", std::nullopt},
        {"tool_x24.png", std::nullopt},
        {"tool_2ax24.png", std::nullopt},
        {"tool_24y24.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rescale::sizeInName(c.name), c.size) << c.name;
}

TEST(BitmapRescaleRulesTest, TargetSizesRoundHalvesAwayFromZero)
{
    struct Case
    {
        wxSize nominal;
        double scale;
        wxSize target;
    };
    // 5 x 3 at 1.5 is 7.5 x 4.5 and becomes 8 x 5; rounding halves to even would give a height of
    // 4.
    const std::vector<Case> cases = {
        {{24, 24}, 1.0, {24, 24}}, {{24, 24}, 2.0, {48, 48}},  {{16, 16}, 1.5, {24, 24}},
        {{5, 3}, 1.5, {8, 5}},     {{1, 7}, 0.5, {1, 4}},      {{15, 9}, 1.25, {19, 11}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rescale::targetSize(c.nominal, c.scale), c.target)
            << c.nominal.x << "x" << c.nominal.y << " at " << c.scale;
}

TEST(BitmapRescaleRulesTest, PreSizedFileNames)
{
    struct Case
    {
        const char* name;
        wxSize target;
        const char* expected;
    };
    // A size in the name is replaced; another ending such as "_big" stays, and the size goes
    // before the last dot.
    const std::vector<Case> cases = {
        {"tool_24x24.png", {48, 48}, "tool_48x48.png"},
        {"icon_big.png", {48, 48}, "icon_big_48x48.png"},
        {"Icons/arrow_16x16.png", {24, 24}, "Icons/arrow_24x24.png"},
        {"my.icon.png", {20, 10}, "my.icon_20x10.png"},
        {"plain", {32, 32}, "plain_32x32"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rescale::preSizedFileName(c.name, c.target), c.expected) << c.name;
}

TEST(BitmapRescaleRulesTest, FoldersAndCandidatePaths)
{
    EXPECT_EQ(rescale::folderKey("/a/b/"), "/a/b");
    EXPECT_EQ(rescale::folderKey("/a/b"), "/a/b");
    // Just one trailing slash is removed.
    EXPECT_EQ(rescale::folderKey("/a/b//"), "/a/b/");
    // The name's own folders, "x/y/", are dropped, and the paths keep the order of the folders
    // given.
    EXPECT_EQ(rescale::candidatePaths({"/a/b", "/c"}, "x/y/z.png"), (std::vector<wxString>{"/a/b/z.png", "/c/z.png"}));
    EXPECT_TRUE(rescale::candidatePaths({}, "z.png").empty());
}
