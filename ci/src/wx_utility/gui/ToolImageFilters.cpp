#include "ToolImageFilters.h"

#include <wx/aui/auibar.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>

namespace ci::wx
{

void filterImageConstantColor(wxImage& image, const wxColour& newColour, const wxColour& matchColour,
                              int tolerance)
{
    if (!image.IsOk() || !newColour.IsOk())
        return;
    unsigned char* rgb = image.GetData();
    const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
    const bool matchAll = !matchColour.IsOk();
    const auto within = [tolerance](unsigned char value, unsigned char reference)
    { return std::abs(static_cast<int>(value) - static_cast<int>(reference)) < tolerance; };
    for (long i = 0; i < pixels; ++i, rgb += 3)
    {
        if (matchAll || (within(rgb[0], matchColour.Red()) && within(rgb[1], matchColour.Green()) &&
                         within(rgb[2], matchColour.Blue())))
        {
            rgb[0] = newColour.Red();
            rgb[1] = newColour.Green();
            rgb[2] = newColour.Blue();
        }
    }
}

void filterBitmapConstantColor(wxBitmap& bitmap, const wxColour& newColour, const wxColour& matchColour)
{
    if (!bitmap.IsOk() || !newColour.IsOk())
        return;
    wxImage image = bitmap.ConvertToImage();
    filterImageConstantColor(image, newColour, matchColour, 3);
    bitmap = wxBitmap(image);
}

void filterImageStrokeInside(wxImage& image, const wxColour& strokeColour, int width)
{
    if (width <= 0 || !image.IsOk() || !image.HasAlpha() || !strokeColour.IsOk())
        return;
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const unsigned char* alpha = image.GetAlpha();
    unsigned char* rgb = image.GetData();
    const unsigned char stroke[3] = {strokeColour.Red(), strokeColour.Green(), strokeColour.Blue()};
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            if (alpha[y * w + x] == 0)
                continue;
            int transparent = 0;
            for (int ny = std::max(0, y - width); ny <= std::min(h - 1, y + width); ++ny)
                for (int nx = std::max(0, x - width); nx <= std::min(w - 1, x + width); ++nx)
                    transparent += alpha[ny * w + nx] == 0 ? 1 : 0;
            if (transparent == 0)
                continue;
            const double t = std::min(0.25 * transparent, 1.0);
            unsigned char* pixel = rgb + 3 * (static_cast<long>(y) * w + x);
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<unsigned char>(stroke[c] * t + pixel[c] * (1.0 - t));
        }
    }
}

void filterToolImagesConstantColor(wxImage& image, wxImage& disabledImage, const wxColour& toolColour,
                                   const wxColour& disabledColour, const wxColour& strokeColour,
                                   int strokeWidth)
{
    const auto halfwayToWhite = [](unsigned char channel)
    { return static_cast<unsigned char>((channel + 255) / 2); };
    const wxColour disabled =
        disabledColour.IsOk() ? disabledColour
                              : wxColour(halfwayToWhite(toolColour.Red()), halfwayToWhite(toolColour.Green()),
                                         halfwayToWhite(toolColour.Blue()), wxALPHA_OPAQUE);
    if (image.IsOk())
        filterImageConstantColor(image, toolColour, wxColour(), 3);
    if (disabledImage.IsOk())
        filterImageConstantColor(disabledImage, disabled, wxColour(), 3);
    if (image.IsOk() && strokeColour.IsOk())
        filterImageStrokeInside(image, strokeColour, strokeWidth);
}

void filterToolsConstantColor(wxAuiToolBar* toolBar, const wxColour& toolColour,
                              const wxColour& disabledColour, const wxColour& strokeColour, int strokeWidth,
                              const std::set<int>& skippedIds)
{
    if (!toolBar)
        return;
    for (size_t index = 0; index < toolBar->GetToolCount(); ++index)
    {
        wxAuiToolBarItem* item = toolBar->FindToolByIndex(static_cast<int>(index));
        if (!item)
            continue;
        const wxBitmap bitmap = item->GetBitmapFor(toolBar);
        if (!bitmap.IsOk() || skippedIds.count(item->GetId()) != 0)
            continue;
        // Tools added without a disabled picture have none in this toolkit
        // version; their disabled icon is made from the normal one, so that it
        // becomes the lighter silhouette too.
        const wxBitmap disabledBitmap = item->GetDisabledBitmapFor(toolBar);
        wxImage image = bitmap.ConvertToImage();
        wxImage disabledImage = disabledBitmap.IsOk() ? disabledBitmap.ConvertToImage() : image.Copy();
        filterToolImagesConstantColor(image, disabledImage, toolColour, disabledColour, strokeColour,
                                      strokeWidth);
        item->SetBitmap(wxBitmap(image, wxBITMAP_SCREEN_DEPTH, 1.0));
        item->SetDisabledBitmap(wxBitmap(disabledImage, wxBITMAP_SCREEN_DEPTH, 1.0));
    }
}

} // namespace ci::wx
