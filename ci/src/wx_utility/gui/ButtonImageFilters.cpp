#include "ButtonImageFilters.h"

#include "ToolImageFilters.h"
#include "image/ColourContrast.h"

#include <wx/anybutton.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/colour.h>
#include <wx/image.h>

#include <algorithm>
#include <array>

namespace ci::wx
{

namespace
{

constexpr int kKeyTolerance = 3;

// Asking the toolkit for the channels of an invalid colour asserts; such a
// colour reads as black here.
std::array<float, 3> channels(const wxColour& colour)
{
    if (!colour.IsOk())
        return {0.0f, 0.0f, 0.0f};
    return {static_cast<float>(colour.Red()), static_cast<float>(colour.Green()),
            static_cast<float>(colour.Blue())};
}

bool sameColour(const wxColour& a, const wxColour& b)
{
    if (!a.IsOk() || !b.IsOk())
        return a.IsOk() == b.IsOk();
    return a == b;
}

unsigned char clampToByte(float value)
{
    const int truncated = static_cast<int>(value); // toward zero
    return static_cast<unsigned char>(std::clamp(truncated, 0, 255));
}

wxBitmap toBitmap(const wxImage& image)
{
    return wxBitmap(image, -1, 1.0);
}

} // namespace

void filterBitmapButtonConstantColor(wxButton* button, const wxColour& colour, const wxColour& keyColour)
{
    if (button == nullptr)
        return;
    const wxBitmap normal = button->GetBitmap();
    if (!normal.IsOk())
        return;
    wxImage image = normal.ConvertToImage();
    filterImageConstantColor(image, colour, keyColour, kKeyTolerance);
    button->SetBitmap(toBitmap(image));
    button->SetBitmapPosition(wxLEFT);
}

void filterBitmapButtonAlpha(wxButton* button, const wxColour& normalColour, const wxColour& keyColour,
                             const wxColour& normalBackground, const wxColour& hoverColour,
                             const wxColour& hoverBackground, const wxColour& disabledColour,
                             const wxColour& disabledBackground, const wxColour& strokeColour, int cornerType,
                             int borderWidth, float contrastFactor, int contrastLevel, int strokeWidth)
{
    if (button == nullptr)
        return;
    // Both derived pictures start from the drawn bitmap, not from the
    // recoloured normal picture.
    const wxBitmap original = button->GetBitmap();

    if (normalColour.IsOk())
        filterBitmapButtonConstantColor(button, normalColour, keyColour);

    if (original.IsOk())
    {
        wxImage hover = original.ConvertToImage();
        if (hoverColour.IsOk())
            filterImageConstantColor(hover, hoverColour, keyColour, kKeyTolerance);
        filterImageAlphaBg(hover, hoverBackground, contrastFactor, contrastLevel);
        roundImageCornersAlpha(hover, cornerType, borderWidth);
        button->SetBitmapCurrent(toBitmap(hover));

        wxImage disabled = original.ConvertToImage();
        if (disabledColour.IsOk())
            filterImageConstantColor(disabled, disabledColour, wxColour(), kKeyTolerance);
        filterImageAlphaBg(disabled, disabledBackground, 1.0f, 127);
        roundImageCornersAlpha(disabled, cornerType, borderWidth);
        button->SetBitmapDisabled(toBitmap(disabled));
    }

    if (!sameColour(normalBackground, button->GetBackgroundColour()))
    {
        const wxBitmap current = button->GetBitmap();
        if (current.IsOk())
        {
            wxImage normal = current.ConvertToImage();
            filterImageAlphaBg(normal, normalBackground, contrastFactor, contrastLevel);
            roundImageCornersAlpha(normal, cornerType, borderWidth);
            filterImageStrokeInside(normal, strokeColour, strokeWidth);
            button->SetBitmap(toBitmap(normal));
            button->SetBitmapPosition(wxLEFT);
        }
    }
}

wxColour disabledGlyphColour(const wxColour& face)
{
    const std::array<float, 3> c = channels(face);
    const double luminance = ci::image::relativeLuminance(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0);
    return ci::image::whiteStandsOutMore(luminance) ? wxColour(255, 255, 255) : wxColour(0, 0, 0);
}

void filterImageAlphaBg(wxImage& image, const wxColour& background, float contrastFactor, int contrastLevel)
{
    if (!image.IsOk() || !image.HasAlpha())
        return;
    const std::array<float, 3> bg = channels(background);
    const float level = static_cast<float>(contrastLevel & 0xFF);
    const bool stretch = contrastFactor != 1.0f;
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    for (long i = 0; i < pixels; ++i, rgb += 3)
    {
        if (stretch)
            for (int c = 0; c < 3; ++c)
                rgb[c] = clampToByte((static_cast<float>(rgb[c]) - level) * contrastFactor + level);
        if (alpha[i] != wxALPHA_OPAQUE)
        {
            const float m = static_cast<float>(alpha[i]) / 255.0f;
            for (int c = 0; c < 3; ++c)
                rgb[c] = clampToByte(bg[c] * (1.0f - m) + static_cast<float>(rgb[c]) * m);
        }
        alpha[i] = wxALPHA_OPAQUE;
    }
}

void roundImageCornersAlpha(wxImage& image, int cornerType, int borderWidth)
{
    if (!image.IsOk() || !image.HasAlpha())
        return;
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const int n = borderWidth;
    if (w - n < 4 || h - n < 4)
        return;
    const auto set = [&image, w, h](int x, int y, unsigned char a)
    {
        if (x >= 0 && x < w && y >= 0 && y < h)
            image.SetAlpha(x, y, a);
    };
    if (n > 0)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (y < n || y >= h - n || x < n || x >= w - n)
                    image.SetAlpha(x, y, wxALPHA_TRANSPARENT);
    }
    const int left = n;
    const int top = n;
    const int right = w - 1 - n;
    const int bottom = h - 1 - n;
    constexpr unsigned char half = 128;
    if (cornerType == 1)
    {
        set(left, top, half);
        set(right, top, half);
        set(right, bottom, half);
        set(left, bottom, half);
    }
    else if (cornerType == 2)
    {
        set(left, top, wxALPHA_TRANSPARENT);
        set(right, top, wxALPHA_TRANSPARENT);
        set(right, bottom, wxALPHA_TRANSPARENT);
        set(left, bottom, wxALPHA_TRANSPARENT);
        set(left + 1, top, half);
        set(left, top + 1, half);
        set(right - 1, top, half);
        set(right, top + 1, half);
        set(right - 1, bottom, half);
        set(right, bottom - 1, half);
        set(left + 1, bottom, half);
        set(left, bottom - 1, half);
    }
}

} // namespace ci::wx
