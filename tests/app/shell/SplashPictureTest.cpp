/*
 * Checks the splash picture pixel by pixel and then the splash window that shows it. A generated
 * gradient is drawn with a caption, and the reported layout tells the tests where the band and the
 * caption lie, so that no font size is written into them. The caption itself is found again by its
 * colour. The last test writes the gradient as an icon file and opens a real splash from it, which
 * needs the running toolkit.
 */
#include "SplashPicture.h"

#include "ApplicationVersion.h"
#include "GuiTestEnvironment.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>
#include <wx/splash.h>

#include <cmath>

namespace
{

using Veltrin::SplashLayout;

// A picture with a colour gradient, so that a moved or changed pixel shows.
wxImage gradientPicture(int width, int height)
{
    // Red runs from 40 to 239 and starts again when 3 * x reaches 200: x = 66 gives 238, x = 67
    // gives 41. Green is 200 - y, so heights up to 201 stay in range.
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(40 + 3 * x % 200), static_cast<unsigned char>(200 - y),
                         static_cast<unsigned char>(100 + (x + y) % 100));
    return image;
}

bool isCaptionYellow(const wxImage& image, int x, int y)
{
    // Green keeps the background out: in row 20 the gradient's 180 becomes about 139 under the
    // band, below the limit of 150.
    return image.GetRed(x, y) > 150 && image.GetGreen(x, y) > 150 && image.GetBlue(x, y) < 100;
}

// Horizontal extent of the caption's yellow pixels inside the band.
std::pair<int, int> yellowColumns(const wxImage& image, const wxRect& band)
{
    // Without a yellow pixel the result is {width, -1}, so first > last tells the caller that
    // nothing was drawn.
    int first = image.GetWidth();
    int last = -1;
    // The row of the grey line is skipped; GetBottom() is the last row inside the band, hence the
    // + 1.
    for (int y = band.y + 1; y < band.GetBottom() + 1; ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (isCaptionYellow(image, x, y))
            {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST(SplashPictureTest, OpaquePixelsStayAndTheBandIsTheTranslucentGreyOverThePicture)
{
    const wxImage picture = gradientPicture(64, 64);
    SplashLayout layout;
    const wxBitmap bitmap = Veltrin::drawSplashPicture(picture, "Hi", &layout);
    ASSERT_TRUE(bitmap.IsOk());
    const wxImage drawn = bitmap.ConvertToImage();
    ASSERT_EQ(drawn.GetWidth(), 64);
    ASSERT_EQ(drawn.GetHeight(), 64);
    ASSERT_GT(layout.captionSize.y, 0);
    // The band is four pixels higher than the caption: a caption 16 high gives a band from y = 44
    // to the lower edge at 64.
    EXPECT_EQ(layout.band, wxRect(0, 64 - layout.captionSize.y - 4, 64, layout.captionSize.y + 4));

    for (int y = 0; y < layout.band.y; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_TRUE(drawn.GetRed(x, y) == picture.GetRed(x, y) && drawn.GetGreen(x, y) == picture.GetGreen(x, y) &&
                        drawn.GetBlue(x, y) == picture.GetBlue(x, y))
                << x << "," << y;

    // Band pixels away from the caption and the line: (50, 50, 50) at alpha 80/255 over the picture.
    const auto blend = [](int colour) { return 50.0 * 80.0 / 255.0 + colour * (1.0 - 80.0 / 255.0); };
    // The first four columns lie left of the short centred caption. A red of 200 is expected as
    // 15.69 + 137.25 = 152.94, and the tolerance of 1.5 leaves room for rounding.
    for (int y = layout.band.y + 1; y < 64; ++y)
        for (int x = 0; x < 4; ++x)
        {
            EXPECT_NEAR(drawn.GetRed(x, y), blend(picture.GetRed(x, y)), 1.5) << x << "," << y;
            EXPECT_NEAR(drawn.GetGreen(x, y), blend(picture.GetGreen(x, y)), 1.5) << x << "," << y;
            EXPECT_NEAR(drawn.GetBlue(x, y), blend(picture.GetBlue(x, y)), 1.5) << x << "," << y;
        }
    // The grey line along the band's top.
    EXPECT_EQ(drawn.GetRed(10, layout.band.y), drawn.GetGreen(10, layout.band.y));
    EXPECT_EQ(drawn.GetGreen(10, layout.band.y), drawn.GetBlue(10, layout.band.y));
}

TEST(SplashPictureTest, TranslucentPixelsAreBlendedOntoBlack)
{
    wxImage picture(8, 40);
    picture.SetRGB(wxRect(0, 0, 8, 40), 200, 100, 40);
    picture.InitAlpha();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 8; ++x)
            picture.SetAlpha(x, y, 255);
    // Row 0 now holds a fully transparent, a half transparent and, from x = 2 on, opaque pixels.
    // The picture is 40 high so that this row stays above the band.
    picture.SetAlpha(0, 0, 0);
    picture.SetAlpha(1, 0, 128);
    const wxImage drawn = Veltrin::drawSplashPicture(picture, "").ConvertToImage();
    EXPECT_EQ(drawn.GetRed(0, 0), 0);
    EXPECT_EQ(drawn.GetGreen(0, 0), 0);
    EXPECT_EQ(drawn.GetBlue(0, 0), 0);
    // 200 * 128 / 255 = 100.39, truncated; 100 -> 50.19; 40 -> 20.08.
    EXPECT_EQ(drawn.GetRed(1, 0), 100);
    EXPECT_EQ(drawn.GetGreen(1, 0), 50);
    EXPECT_EQ(drawn.GetBlue(1, 0), 20);
    EXPECT_EQ(drawn.GetRed(2, 0), 200);
}

TEST(SplashPictureTest, TheCaptionIsCentredOnThePictureAlsoWhenWider)
{
    const struct
    {
        wxString caption;
        int width;
    } cases[] = {
        {"Loading", 96},
        {Veltrin::splashCaption(TorviKastelworksWidgets::versionText({})), 320},
        {wxString('M', 60), 96}, // far wider than the picture
    };
    for (const auto& c : cases)
    {
        const wxImage picture = gradientPicture(c.width, 48);
        SplashLayout layout;
        const wxImage drawn = Veltrin::drawSplashPicture(picture, c.caption, &layout).ConvertToImage();
        // Both halves are integer divisions, and x turns negative for a wide caption: 96 and 600
        // give 48 - 300 = -252.
        EXPECT_EQ(layout.captionPosition.x, c.width / 2 - layout.captionSize.x / 2) << c.caption;
        EXPECT_EQ(layout.captionPosition.y, 48 - layout.captionSize.y - 2) << c.caption;
        const auto [first, last] = yellowColumns(drawn, layout.band);
        ASSERT_LE(first, last) << "no caption drawn: " << c.caption;
        // A caption that fits is checked by the middle of its yellow pixels, three pixels either
        // way, because glyphs do not fill their measured box evenly.
        if (layout.captionSize.x < c.width)
        {
            EXPECT_LE(std::abs((first + last) / 2 - c.width / 2), 3) << c.caption;
        }
        else
        {
            // Cut at both sides.
            EXPECT_LE(first, 2) << c.caption;
            // The last column is width - 1, so the yellow may end at most two pixels before the
            // right edge.
            EXPECT_GE(last, c.width - 3) << c.caption;
        }
    }
    EXPECT_TRUE(Veltrin::splashCaption("4.0.5 b831 64bit").EndsWith(" 4.0.5 b831 64bit..."));
}

TEST(SplashPictureTest, ASplashShowsTheIconPictureAndNoPictureFileGivesNone)
{
    EXPECT_EQ(Veltrin::showSplash("/nonexistent/Icons/Pallidor3DDynamic4.ico", "Loading"), nullptr);

    ci::test::ShellScratch scratch;
    const wxString icon = scratch.text() + "/Pallidor3DDynamic4.ico";
    // The icon is written by the test itself, so its size of 64 by 64 is known when the shown
    // bitmap is checked.
    ASSERT_TRUE(gradientPicture(64, 64).SaveFile(icon, wxBITMAP_TYPE_ICO));
    wxSplashScreen* splash = Veltrin::showSplash(icon, "Loading");
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsShown());
    EXPECT_EQ(splash->GetSplashWindow()->GetBitmap().GetSize(), wxSize(64, 64));
    // Destroy only marks a top-level window for deletion, so events are processed once more before
    // the test ends.
    splash->Destroy();
    ci::test::processPendingEvents();
}

} // namespace
