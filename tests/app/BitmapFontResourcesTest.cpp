// The bitmap fonts that the build renders (tools/fonts): twelve files in the
// fonts folder of every interface language that the settings offer, each
// loading with status 1 and holding a glyph of its own for the characters of
// the program's texts.

#include "Settings.h"
#include "font/OGLTextTable.h"
#include "parameter/Descriptors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using Table = ci::rendering::OGLTextTable<wchar_t>;

// The order matters: index i stands for face i / 3 and style i % 3, so 7 is the bold style of the
// third face. The test compares the style in each file's header with this remainder.
const char* const kFontNames[] = {"font1",        "font1_bold",   "font1_italic", "font2",
                                  "font2_bold",   "font2_italic", "font3",        "font3_bold",
                                  "font3_italic", "font4",        "font4_bold",   "font4_italic"};

// Gives 240 codes: 95 of printable ASCII, 96 of Latin-1 from the no-break space on, 24 Greek
// capitals and 25 small Greek letters, final sigma included. The control codes 0x7F to 0x9F are
// left out.
std::vector<std::uint32_t> requiredCodes()
{
    std::vector<std::uint32_t> codes;
    for (std::uint32_t c = 0x20; c <= 0x7E; ++c)
        codes.push_back(c);
    for (std::uint32_t c = 0xA0; c <= 0xFF; ++c)
        codes.push_back(c);
    for (std::uint32_t c = 0x391; c <= 0x3A9; ++c)
        if (c != 0x3A2) // unassigned
            codes.push_back(c);
    for (std::uint32_t c = 0x3B1; c <= 0x3C9; ++c)
        codes.push_back(c);
    return codes;
}

// Coverage of a cell: the sum of its texels' alpha.
long long inkOf(const Table& table, const std::vector<unsigned char>& texels, const Table::Character& cell)
{
    const int width = table.getHeader().textureWidth;
    const int height = table.getHeader().textureHeight;
    // The cell's edges are fractions of the texture size. Adding a half before the cast rounds to
    // the nearest texel, so a product of 9.9999 gives 10 and not 9. The right and bottom edges are
    // exclusive in the loops below.
    const int x0 = static_cast<int>(cell.u0 * width + 0.5f);
    const int x1 = static_cast<int>(cell.u1 * width + 0.5f);
    const int y0 = static_cast<int>(cell.v0 * height + 0.5f);
    const int y1 = static_cast<int>(cell.v1 * height + 0.5f);
    long long ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            ink += texels[(static_cast<std::size_t>(y) * width + x) * 2 + 1];
    return ink;
}

TEST(BitmapFontResourcesTest, EveryLanguageHasTheTwelveFontsWithTheirGlyphs)
{
    // The languages come from the settings' own descriptor, so one added there is tested without a
    // change here. The second member of a choice names its font folder.
    ci::ChoiceList languages;
    ci::getDescriptorChoices(*ci::getDescriptorByBindPath(Veltrin::Settings::getParameterDescriptors(),
                                                          {"localization", "language"}, ""),
                             languages);
    ASSERT_FALSE(languages.empty());

    const std::vector<std::uint32_t> codes = requiredCodes();
    for (const auto& language : languages)
    {
        std::int32_t regularSizes[4] = {};
        for (int i = 0; i < 12; ++i)
        {
            const std::string name = std::string(kFontNames[i]);
            const std::string what = language.second + "/" + name;
            const std::string path =
                std::string(VELTRIN_FONTS_DIR) + "/" + language.second + "/" + name + ".ogf";
            Table table;
            std::vector<unsigned char> texels;
            ASSERT_EQ(table.load(std::wstring(path.begin(), path.end()), texels), 1) << what;

            const Table::Header& header = table.getHeader();
            EXPECT_EQ(header.font.style, i % 3) << what << ": regular, bold, italic";
            if (i % 3 == 0)
                regularSizes[i / 3] = header.font.size;
            for (const std::uint32_t code : codes)
            {
                const Table::Character* cell = table.findCharacter(static_cast<wchar_t>(code));
                ASSERT_NE(cell, nullptr) << what << " U+" << std::hex << code;
                // A cell that is not null could still belong to another character, so its code is
                // compared as well.
                EXPECT_EQ(cell->code, code) << what << ": a cell of its own for U+" << std::hex << code;
                EXPECT_GT(cell->width, 0.0f) << what << " U+" << std::hex << code;
                EXPECT_GE(cell->height, static_cast<float>(header.font.size)) << what;
                // A font of size 20 may have cells from 20 up to, but not including, 30 high.
                EXPECT_LT(cell->height, 1.5f * static_cast<float>(header.font.size))
                    << what << ": lines stay apart";
                EXPECT_TRUE(cell->u0 >= 0.0f && cell->u1 <= 1.0f && cell->v0 >= 0.0f && cell->v1 <= 1.0f &&
                            cell->u0 < cell->u1 && cell->v0 < cell->v1)
                    << what << " U+" << std::hex << code;
                // The space, the no-break space and the soft hyphen may be empty; they still need
                // a cell with a width.
                const bool blank = code == 0x20 || code == 0xA0 || code == 0xAD;
                if (!blank)
                {
                    EXPECT_GT(inkOf(table, texels, *cell), 0) << what << " draws U+" << std::hex << code;
                }
            }
        }
        // Font ids 0 to 3 of the canvas: regular, large, medium, very large.
        EXPECT_LT(regularSizes[0], regularSizes[2]) << language.second;
        // With the check above, the sizes rise in the order font1, font3, font2, font4, so the ids
        // do not follow the size.
        EXPECT_LT(regularSizes[2], regularSizes[1]) << language.second;
        EXPECT_LT(regularSizes[1], regularSizes[3]) << language.second;
    }
}

} // namespace
