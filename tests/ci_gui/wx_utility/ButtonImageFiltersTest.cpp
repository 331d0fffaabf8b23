#include "wx_utility/gui/ButtonImageFilters.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <array>
#include <string>
#include <vector>

// Expected values are worked out by hand from the rules:
//  contrast: c' = trunc((c - L) * f + L), limited to 0..255;
//  blend:    c'' = trunc(bg * (1 - a / 255) + c' * a / 255).

namespace
{

using Rgb = std::array<int, 3>;

Rgb rgb(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

wxImage onePixel(const Rgb& colour, int alpha)
{
    wxImage image(1, 1);
    image.SetRGB(0, 0, colour[0], colour[1], colour[2]);
    image.InitAlpha();
    image.SetAlpha(0, 0, static_cast<unsigned char>(alpha));
    return image;
}

wxImage opaque(int w, int h)
{
    wxImage image(w, h);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), w * h, static_cast<unsigned char>(255));
    return image;
}

std::vector<unsigned char> alphaPlane(const wxImage& image)
{
    return std::vector<unsigned char>(image.GetAlpha(), image.GetAlpha() + image.GetWidth() * image.GetHeight());
}

} // namespace

TEST(ButtonImageFiltersTest, AlphaBackgroundContrastAndBlend)
{
    struct Case
    {
        const char* what;
        Rgb colour;
        int alpha;
        Rgb background;
        float factor;
        int level;
        Rgb expected;
    };
    const std::vector<Case> cases = {
        {"factor 1 leaves opaque channels", {200, 100, 7}, 255, {0, 0, 0}, 1.0f, 127, {200, 100, 7}},
        {"factor 2 about 127", {200, 100, 127}, 255, {0, 0, 0}, 2.0f, 127, {255, 73, 127}},
        {"level taken as its low byte", {200, 100, 127}, 255, {0, 0, 0}, 2.0f, 127 + 256, {255, 73, 127}},
        {"factor 2 pushes below zero to 0", {10, 0, 60}, 255, {0, 0, 0}, 2.0f, 127, {0, 0, 0}},
        {"alpha 0 takes the background", {200, 100, 7}, 0, {11, 22, 33}, 1.0f, 127, {11, 22, 33}},
        // 200 * 128/255 = 100.39; 50 * 127/255 + 100 * 128/255 = 75.10; 100 * 127/255 = 49.80.
        {"alpha 128 mixes", {200, 100, 0}, 128, {0, 50, 100}, 1.0f, 127, {100, 75, 49}},
        {"contrast before the blend", {200, 100, 127}, 0, {9, 9, 9}, 2.0f, 127, {9, 9, 9}},
    };
    for (const Case& c : cases)
    {
        wxImage image = onePixel(c.colour, c.alpha);
        ci::wx::filterImageAlphaBg(image, wxColour(c.background[0], c.background[1], c.background[2]), c.factor,
                                   c.level);
        EXPECT_EQ(rgb(image, 0, 0), c.expected) << c.what;
        EXPECT_EQ(image.GetAlpha(0, 0), 255) << c.what;
    }
}

TEST(ButtonImageFiltersTest, AlphaBackgroundLeavesImagesWithoutAlphaAndReadsUnsetAsBlack)
{
    wxImage plain(2, 1);
    plain.SetRGB(0, 0, 200, 100, 50);
    ci::wx::filterImageAlphaBg(plain, wxColour(1, 2, 3), 2.0f, 127);
    EXPECT_FALSE(plain.HasAlpha());
    EXPECT_EQ(rgb(plain, 0, 0), (Rgb{200, 100, 50}));

    wxImage clear = onePixel({200, 100, 50}, 0);
    ci::wx::filterImageAlphaBg(clear, wxColour(), 1.0f, 127);
    EXPECT_EQ(rgb(clear, 0, 0), (Rgb{0, 0, 0}));
}

TEST(ButtonImageFiltersTest, CornerRounding)
{
    // Width 5 with border 2: 5 - 2 < 4, nothing changes.
    wxImage narrow = opaque(5, 8);
    ci::wx::roundImageCornersAlpha(narrow, 2, 2);
    EXPECT_EQ(alphaPlane(narrow), std::vector<unsigned char>(40, 255));

    wxImage type2 = opaque(8, 8);
    ci::wx::roundImageCornersAlpha(type2, 2, 0);
    std::vector<unsigned char> expected(64, 255);
    for (const wxPoint& p : {wxPoint(0, 0), wxPoint(7, 0), wxPoint(7, 7), wxPoint(0, 7)})
        expected[p.y * 8 + p.x] = 0;
    for (const wxPoint& p : {wxPoint(1, 0), wxPoint(0, 1), wxPoint(6, 0), wxPoint(7, 1), wxPoint(6, 7), wxPoint(7, 6),
                             wxPoint(1, 7), wxPoint(0, 6)})
        expected[p.y * 8 + p.x] = 128;
    EXPECT_EQ(alphaPlane(type2), expected);

    wxImage type1 = opaque(8, 8);
    ci::wx::roundImageCornersAlpha(type1, 1, 0);
    expected.assign(64, 255);
    for (const wxPoint& p : {wxPoint(0, 0), wxPoint(7, 0), wxPoint(7, 7), wxPoint(0, 7)})
        expected[p.y * 8 + p.x] = 128;
    EXPECT_EQ(alphaPlane(type1), expected);

    // Border 1 with type 1: the frame is cleared, the corners sit inside it.
    wxImage framed = opaque(8, 8);
    ci::wx::roundImageCornersAlpha(framed, 1, 1);
    EXPECT_EQ(framed.GetAlpha(0, 3), 0);
    EXPECT_EQ(framed.GetAlpha(7, 3), 0);
    EXPECT_EQ(framed.GetAlpha(3, 0), 0);
    EXPECT_EQ(framed.GetAlpha(3, 7), 0);
    EXPECT_EQ(framed.GetAlpha(1, 1), 128);
    EXPECT_EQ(framed.GetAlpha(6, 6), 128);
    EXPECT_EQ(framed.GetAlpha(3, 3), 255);

    // Another type only clears the border; an image without alpha is left.
    wxImage other = opaque(8, 8);
    ci::wx::roundImageCornersAlpha(other, 7, 0);
    EXPECT_EQ(alphaPlane(other), std::vector<unsigned char>(64, 255));
    wxImage plain(8, 8);
    ci::wx::roundImageCornersAlpha(plain, 2, 0);
    EXPECT_FALSE(plain.HasAlpha());
}

namespace
{

// An 8 x 8 icon: a red key-coloured square in the middle, transparent around it.
wxBitmap keyedIcon()
{
    wxImage image(8, 8);
    image.SetRGB(wxRect(0, 0, 8, 8), 255, 0, 0);
    image.InitAlpha();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.SetAlpha(x, y, (x >= 2 && x < 6 && y >= 2 && y < 6) ? 255 : 0);
    return wxBitmap(image);
}

} // namespace

TEST(ButtonImageFiltersTest, ButtonPicturesComeFromTheDrawnBitmap)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "filters");
    auto* button = new wxBitmapButton(frame, wxID_ANY, keyedIcon());
    button->SetBackgroundColour(wxColour(10, 10, 10));

    const wxColour key(255, 0, 0);
    const wxColour icon(0, 0, 255);
    const wxColour hoverBg(0, 200, 0);
    const wxColour disabledBg(90, 90, 90);
    const wxColour normalBg(40, 40, 40);
    ci::wx::filterBitmapButtonAlpha(button, icon, key, normalBg, wxColour(), hoverBg, wxColour(), disabledBg,
                                    wxColour(), 0, 1, 1.0f, 127, 0);

    // Normal: the key recoloured, then flattened over its own background.
    const wxImage normal = button->GetBitmap().ConvertToImage();
    EXPECT_EQ(rgb(normal, 3, 3), (Rgb{0, 0, 255}));
    EXPECT_EQ(rgb(normal, 1, 3), (Rgb{40, 40, 40}));
    EXPECT_EQ(normal.GetAlpha(0, 3), 0); // the transparent inset of 1
    // Hover and disabled keep the drawn red (no hover or disabled icon colour):
    // they start from the original bitmap, not from the recoloured one.
    const wxImage hover = button->GetBitmapCurrent().ConvertToImage();
    EXPECT_EQ(rgb(hover, 3, 3), (Rgb{255, 0, 0}));
    EXPECT_EQ(rgb(hover, 1, 3), (Rgb{0, 200, 0}));
    const wxImage disabled = button->GetBitmapDisabled().ConvertToImage();
    EXPECT_EQ(rgb(disabled, 3, 3), (Rgb{255, 0, 0}));
    EXPECT_EQ(rgb(disabled, 1, 3), (Rgb{90, 90, 90}));

    // A disabled icon colour paints every pixel of the disabled picture.
    auto* second = new wxBitmapButton(frame, wxID_ANY, keyedIcon());
    ci::wx::filterBitmapButtonAlpha(second, wxColour(), key, second->GetBackgroundColour(), wxColour(0, 255, 255),
                                    hoverBg, wxColour(255, 255, 0), disabledBg, wxColour(), 0, 0, 1.0f, 127, 0);
    EXPECT_EQ(rgb(second->GetBitmapCurrent().ConvertToImage(), 3, 3), (Rgb{0, 255, 255}));
    EXPECT_EQ(rgb(second->GetBitmapDisabled().ConvertToImage(), 3, 3), (Rgb{255, 255, 0}));
    // The normal background equals the button's: the normal picture keeps its
    // alpha (no flattening) and its drawn colour (no icon colour given).
    const wxImage kept = second->GetBitmap().ConvertToImage();
    EXPECT_EQ(rgb(kept, 3, 3), (Rgb{255, 0, 0}));
    ASSERT_TRUE(kept.HasAlpha());
    EXPECT_EQ(kept.GetAlpha(0, 0), 0);

    frame->Destroy();
}

// The toolkit halves a disabled button's picture over the button; its glyph is black or white,
// whichever stands out more from the face (the turning point lies between the greys 0x75 and 0x76,
// worked by hand from the WCAG 2 luminance).
TEST(ButtonImageFiltersTest, DisabledGlyphIsBlackOrWhiteByTheFace)
{
    const struct
    {
        wxColour face;
        wxColour glyph;
    } cases[] = {
        {wxColour(32, 32, 32), *wxWHITE},
        {wxColour(223, 223, 223), *wxBLACK},
        {wxColour(117, 117, 117), *wxWHITE},
        {wxColour(118, 118, 118), *wxBLACK},
        {wxColour(0, 0, 255), *wxWHITE},
        {wxColour(255, 0, 0), *wxBLACK},
        {wxColour(), *wxWHITE}, // unset reads as black
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.face.IsOk() ? c.face.GetAsString().utf8_string() : std::string("unset"));
        EXPECT_EQ(ci::wx::disabledGlyphColour(c.face), c.glyph);
    }
}
