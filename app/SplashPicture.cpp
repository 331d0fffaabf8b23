#include "SplashPicture.h"

#include "ApplicationVersion.h"

#include "Translation.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/splash.h>

#include <algorithm>
#include <memory>

namespace Veltrin
{

const char* const mainFrameIconFileName = "Icons/Pallidor3DDynamic4.ico";

namespace
{

unsigned char blendChannel(unsigned char background, unsigned char colour, float a)
{
    const float value = static_cast<float>(background) * (1.0f - a) + static_cast<float>(colour) * a;
    return static_cast<unsigned char>(std::clamp(value, 0.0f, 255.0f));
}

// Pixels that are not opaque are laid onto the background; the result is opaque.
void blendOntoBackground(wxImage& image, const wxColour& background)
{
    if (!image.HasAlpha())
        return;
    const int count = image.GetWidth() * image.GetHeight();
    unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    for (int i = 0; i < count; ++i)
    {
        if (alpha[i] == 255)
            continue;
        const float a = static_cast<float>(alpha[i]) / 255.0f;
        rgb[3 * i] = blendChannel(background.Red(), rgb[3 * i], a);
        rgb[3 * i + 1] = blendChannel(background.Green(), rgb[3 * i + 1], a);
        rgb[3 * i + 2] = blendChannel(background.Blue(), rgb[3 * i + 2], a);
    }
    image.ClearAlpha();
}

} // namespace

wxString splashCaption(const wxString& versionText)
{
    return wxString(ci::Translation::getTranslation("Loading")) + " " +
           TorviKastelworksWidgets::productDisplayName + " " + versionText + "...";
}

wxBitmap drawSplashPicture(const wxImage& picture, const wxString& caption, SplashLayout* layout)
{
    if (!picture.IsOk() || !picture.GetData())
        return wxBitmap();
    wxImage image = picture.Copy();
    if (image.HasMask() && !image.HasAlpha())
        image.InitAlpha();
    blendOntoBackground(image, *wxBLACK);

    wxBitmap bitmap(image, 24);
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    {
        wxMemoryDC dc(bitmap);
        dc.SetFont(wxFont(7, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        const wxSize text = dc.GetTextExtent(caption);
        const wxRect band(0, height - text.y - 4, width, text.y + 4);
        const wxColour bandColour(50, 50, 50, 80);
        if (std::unique_ptr<wxGraphicsContext> gc{wxGraphicsContext::Create(dc)})
        {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            gc->SetPen(*wxTRANSPARENT_PEN);
            gc->SetBrush(wxBrush(bandColour));
            gc->DrawRectangle(band.x, band.y, band.width, band.height);
        }
        else
        {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(bandColour));
            dc.DrawRectangle(band);
        }
        dc.SetPen(*wxGREY_PEN);
        dc.DrawLine(0, band.y, width, band.y);
        const wxPoint position(width / 2 - text.x / 2, height - text.y - 2);
        dc.SetTextForeground(*wxYELLOW);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.DrawText(caption, position);
        if (layout)
            *layout = SplashLayout{band, position, text};
    }
    return bitmap;
}

wxSplashScreen* showSplash(const wxString& pictureFile, const wxString& caption)
{
    wxImage picture;
    {
        wxLogNull quiet; // a missing picture means no splash, not a message
        if (!picture.LoadFile(pictureFile, wxBITMAP_TYPE_ICO))
            return nullptr;
    }
    const wxBitmap bitmap = drawSplashPicture(picture, caption);
    if (!bitmap.IsOk())
        return nullptr;
    auto* splash = new wxSplashScreen(bitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, 0, nullptr,
                                      wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    splash->SetBackgroundColour(*wxBLACK);
    if (wxTheApp)
        wxTheApp->Yield(true);
    return splash;
}

} // namespace Veltrin
