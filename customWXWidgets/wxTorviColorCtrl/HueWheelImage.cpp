/*
 * Supplies the hue ring either from an image file or by computing each pixel with the colour
 * rules. Whichever way it comes, the bitmap has exactly the size asked for.
 */
#include "HueWheelImage.h"

#include "ColorRules.h"

#include <boost/make_shared.hpp>

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

namespace TorviKastelworksWidgets
{

wxImage drawHueWheel(wxSize size)
{
    wxImage image(size.x, size.y, false);
    image.InitAlpha();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
        {
            unsigned char rgba[4];
            color::hueWheelPixel(x, y, size, rgba);
            image.SetRGB(x, y, rgba[0], rgba[1], rgba[2]);
            image.SetAlpha(x, y, rgba[3]);
        }
    return image;
}

boost::shared_ptr<wxBitmap> loadHueWheel(const wxString& fileName, wxSize size)
{
    wxImage image;
    if (wxFileName::FileExists(fileName))
    {
        // A damaged file is replaced by the drawn wheel, without a message box.
        wxLogNull quiet;
        image.LoadFile(fileName, wxBITMAP_TYPE_ANY);
    }
    // An image of another size is dropped rather than scaled, because the panel derives its hit
    // geometry from the size of this bitmap.
    if (!image.IsOk() || image.GetSize() != size)
        image = drawHueWheel(size);
    return boost::make_shared<wxBitmap>(image, -1, 1.0);
}

} // namespace TorviKastelworksWidgets
