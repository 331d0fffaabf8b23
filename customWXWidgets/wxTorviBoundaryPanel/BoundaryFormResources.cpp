/*
 * Decodes UTF-8 literals for the translation lookup and the icon loader, so that text such as "φ
 * sat.:" survives in any locale, and returns a usable bitmap even when loading fails.
 */
#include "wxTorviBoundaryPanel/BoundaryFormResources.h"

#include "ProcessLog.h"
#include "wxTorviGraphicLayout/IconFile.h"

#include <wx/translation.h>

#include <ostream>

namespace TorviKastelworksWidgets::boundary_forms
{

wxString translated(const char* english)
{
    return wxGetTranslation(wxString::FromUTF8(english));
}

wxBitmap formIcon(const char* path)
{
    if (auto icon = loadIconFile(wxString::FromUTF8(path)))
        return *icon;
    errorLog() << "Boundary panel: cannot load \"" << path
               << "\"; the button is shown without its picture.\n";
    return blankIcon(wxSize(24, 24));
}

} // namespace TorviKastelworksWidgets::boundary_forms
