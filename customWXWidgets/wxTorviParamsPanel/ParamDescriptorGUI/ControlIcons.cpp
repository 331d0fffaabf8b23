#include "wxTorviParamsPanel/ParamDescriptorGUI/ControlIcons.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

wxString controlIconPath(const wxString& folder, const wxString& name)
{
    if (!folder.empty())
    {
        wxFileName inFolder = wxFileName::DirName(folder);
        inFolder.AppendDir("Icons");
        inFolder.SetFullName(name);
        if (inFolder.FileExists())
            return inFolder.GetFullPath();
    }
    return "Icons/" + name;
}

wxBitmap loadControlIcon(const wxString& folder, const wxString& name)
{
    const wxString path = controlIconPath(folder, name);
    if (wxFileName::FileExists(path))
    {
        // A damaged picture is not worth a message box: the blank stands in.
        wxLogNull quiet;
        wxBitmap bitmap(path, wxBITMAP_TYPE_ANY);
        if (bitmap.IsOk())
            return bitmap;
    }
    wxImage blank(16, 16);
    blank.InitAlpha();
    std::fill_n(blank.GetAlpha(), 16 * 16, static_cast<unsigned char>(wxALPHA_TRANSPARENT));
    return wxBitmap(blank);
}

} // namespace TorviKastelworksWidgets
