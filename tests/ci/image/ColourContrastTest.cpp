// The WCAG 2 contrast of sRGB colours against the ratios the guidelines' own examples and the
// common contrast checkers give (#777777 on white 4.48:1, #767676 4.54:1, pure red 4.00:1, pure blue
// 8.59:1, black on white 21:1), and the choice between black and white on both sides of its turning
// point, worked by hand: a grey of 0x75 has the luminance 0.1779 (white 4.61:1, black 4.56:1), one of
// 0x76 0.1812 (white 4.54:1, black 4.62:1).

#include "image/ColourContrast.h"

#include <gtest/gtest.h>

#include <string>

namespace colour_contrast_test
{

using ci::image::contrastRatio;
using ci::image::relativeLuminance;
using ci::image::whiteStandsOutMore;

double grey(int level)
{
    return relativeLuminance(level / 255.0, level / 255.0, level / 255.0);
}

TEST(ColourContrastTest, RatiosOfTheGuidelinesExamples)
{
    const struct
    {
        const char* what;
        double luminance;
        double onWhite;
    } cases[] = {
        {"black", relativeLuminance(0.0, 0.0, 0.0), 21.0},
        {"#777777", grey(0x77), 4.48},
        {"#767676", grey(0x76), 4.54},
        {"red", relativeLuminance(1.0, 0.0, 0.0), 4.00},
        {"blue", relativeLuminance(0.0, 0.0, 1.0), 8.59},
        {"white", relativeLuminance(1.0, 1.0, 1.0), 1.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(contrastRatio(c.luminance, 1.0), c.onWhite, 0.005);
        EXPECT_DOUBLE_EQ(contrastRatio(1.0, c.luminance), contrastRatio(c.luminance, 1.0)) << "either order";
    }
    // The weights of the primaries, and channels held to 0..1.
    EXPECT_NEAR(relativeLuminance(0.0, 1.0, 0.0), 0.7152, 1e-12);
    EXPECT_NEAR(relativeLuminance(0.0, 0.0, 1.0), 0.0722, 1e-12);
    EXPECT_DOUBLE_EQ(relativeLuminance(1.5, 2.0, 7.0), 1.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(-0.2, -1.0, 0.0), 0.0);
}

TEST(ColourContrastTest, WhiteOrBlackWhicheverStandsOutMore)
{
    const struct
    {
        const char* what;
        double luminance;
        bool white;
    } cases[] = {
        {"black", 0.0, true},
        {"the default canvas, grey 0.12", grey(31), true},
        {"blue", relativeLuminance(0.0, 0.0, 1.0), true},
        {"grey 0x75", grey(0x75), true},
        {"grey 0x76", grey(0x76), false},
        {"red", relativeLuminance(1.0, 0.0, 0.0), false},
        {"the light scheme's disabled face, grey 223", grey(223), false},
        {"white", 1.0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(whiteStandsOutMore(c.luminance), c.white);
        // The one chosen reaches the square root of 21 at least.
        EXPECT_GE(contrastRatio(c.luminance, c.white ? 1.0 : 0.0), 4.58);
    }
}

} // namespace colour_contrast_test
