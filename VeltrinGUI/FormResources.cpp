/*
 * Supplies form code with translated text and with bitmaps, standing in a stock picture when a
 * file gives no usable image.
 */
#include "FormResources.h"

#include "Translation.h"

#include <wx/artprov.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

namespace Veltrin
{

wxString translated(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

wxBitmap formBitmap(const wxString& path, const wxSize& fallbackSize)
{
    if (wxFileExists(path))
    {
        wxLogNull quiet; // a damaged file falls back like a missing one
        wxImage image;
        if (image.LoadFile(path, wxBITMAP_TYPE_ANY) && image.IsOk())
            return wxBitmap(image);
    }
    // `fallbackSize` matters only here; a picture that loads keeps its own pixel size.
    return wxArtProvider::GetBitmap(wxART_MISSING_IMAGE, wxART_TOOLBAR, fallbackSize);
}

} // namespace Veltrin
