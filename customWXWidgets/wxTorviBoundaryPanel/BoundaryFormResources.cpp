#include "wxTorviBoundaryPanel/BoundaryFormResources.h"

#include "ProcessLog.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <algorithm>
#include <ostream>

namespace TorviKastelworksWidgets::boundary_forms
{

wxString translated(const char* english)
{
    return wxGetTranslation(wxString::FromUTF8(english));
}

wxBitmap formIcon(const char* path)
{
    const wxString file = wxString::FromUTF8(path);
    if (wxFileExists(file))
    {
        wxLogNull quiet; // a damaged file falls back like a missing one
        wxImage image;
        if (image.LoadFile(file, wxBITMAP_TYPE_ANY) && image.IsOk())
            return wxBitmap(image);
    }
    errorLog() << "Boundary panel: cannot load \"" << path
               << "\"; the button is shown without its picture.\n";
    wxImage blank(24, 24);
    blank.InitAlpha();
    std::fill_n(blank.GetAlpha(), 24 * 24, static_cast<unsigned char>(wxALPHA_TRANSPARENT));
    return wxBitmap(blank);
}

} // namespace TorviKastelworksWidgets::boundary_forms
