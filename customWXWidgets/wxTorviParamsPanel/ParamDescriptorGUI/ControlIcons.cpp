#include "wxTorviParamsPanel/ParamDescriptorGUI/ControlIcons.h"

#include "wxTorviGraphicLayout/IconFile.h"

#include <wx/filename.h>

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
    if (auto icon = loadIconFile(controlIconPath(folder, name)))
        return *icon;
    return blankIcon(wxSize(16, 16)); // quietly: its button still works
}

} // namespace TorviKastelworksWidgets
