#include "wxTorviGraphicLayout/IconFile.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

std::optional<wxBitmap> loadIconFile(const wxString& path)
{
    if (!wxFileExists(path))
        return std::nullopt;
    wxLogNull quiet;
    wxImage image;
    if (!image.LoadFile(path, wxBITMAP_TYPE_ANY) || !image.IsOk())
        return std::nullopt;
    return wxBitmap(image);
}

wxBitmap blankIcon(const wxSize& size)
{
    wxImage blank(size);
    blank.InitAlpha();
    std::fill_n(blank.GetAlpha(), size.x * size.y, static_cast<unsigned char>(wxALPHA_TRANSPARENT));
    return wxBitmap(blank);
}

} // namespace TorviKastelworksWidgets
