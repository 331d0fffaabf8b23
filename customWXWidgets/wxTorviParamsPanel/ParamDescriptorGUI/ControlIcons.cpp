#include "wxTorviParamsPanel/ParamDescriptorGUI/ControlIcons.h"

#include "wxTorviGraphicLayout/IconFile.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "wx_utility/ClientData.h"
#include "wx_utility/gui/ButtonImageFilters.h"

#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/settings.h>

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

void themeGlyphButton(wxBitmapButton& button, const char* icon, const boost::shared_ptr<TorviGraphicLayout>& layout)
{
    if (layout)
    {
        button.SetClientObject(new ci::wx::ClientData("original_bitmap_filename", icon));
        layout->initControl(&button, true);
        return;
    }
    ci::wx::filterBitmapButtonConstantColor(&button, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT),
                                            wxColour(255, 255, 255));
}

} // namespace TorviKastelworksWidgets
