#include "wxTorviParamsPanel/ParamsDlgSupport.h"

#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "parameter/Parameters.h"

#include <algorithm>

#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

namespace TorviKastelworksWidgets
{

bool hasEditableDescriptor(const std::vector<ci::ParameterMap>& descriptors)
{
    return std::any_of(descriptors.begin(), descriptors.end(),
                       [](const ci::ParameterMap& descriptor)
                       {
                           bool readOnly = false;
                           ci::get_param("read_only", descriptor, readOnly);
                           return !readOnly;
                       });
}

TorviParamsPanel* createDialogParamsPanel(wxWindow* parent, const ParamDescriptorGUIStyle& controlStyle,
                                          const ParamDescriptorGUI::ButtonCallback& buttonCallback)
{
    const long flags = (controlStyle.centerHorizontal ? 1L : 0L) | (controlStyle.centerVertical ? 2L : 0L) |
                       (controlStyle.fixedWidthTabs ? 4L : 0L) |
                       (controlStyle.resetMapOnTypeChoice ? 8L : 0L);
    return new TorviParamsPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, flags,
                                controlStyle.orientation, controlStyle.subPanelsMode, controlStyle.border,
                                controlStyle.subPanelsBorder, "TorviParamsPanel", controlStyle,
                                buttonCallback);
}

void keepTitleReadable(wxTopLevelWindow& window)
{
    // The bar's icon and three buttons, with room to spare for a wide theme.
    constexpr int barControls = 4 * 24;
    wxFont bold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    bold.MakeBold();
    const wxString title = window.GetTitle();
    int textWidth = 0;
    window.GetTextExtent(title, &textWidth, nullptr, nullptr, nullptr, &bold);
    const int needed = title.empty() ? -1 : textWidth + barControls;
    window.SetMinSize(wxSize(needed, window.GetMinSize().y));
    if (window.GetSize().x < needed)
        window.SetSize(wxSize(needed, window.GetSize().y));
}

int tabRowWidth(wxAuiNotebook& notebook)
{
    wxAuiTabArt* art = notebook.GetArtProvider();
    if (art == nullptr)
        return 0;
    wxClientDC dc(&notebook);
    dc.SetFont(notebook.GetFont());
    int width = art->GetIndentSize();
    for (std::size_t page = 0; page < notebook.GetPageCount(); ++page)
    {
        int extent = 0;
        // The selected tab is drawn bold: measured so, every tab fits whichever is selected.
        art->GetTabSize(dc, notebook.GetActiveTabCtrl(), notebook.GetPageText(page),
                        notebook.GetPageBitmap(page), true, wxAUI_BUTTON_STATE_HIDDEN, &extent);
        width += extent;
    }
    // The tab control's own margins beside its row.
    constexpr int margins = 8;
    return width + margins;
}

namespace
{

void widenTabRows(wxWindow& window, int room)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (auto* notebook = dynamic_cast<wxAuiNotebook*>(child);
            notebook != nullptr && notebook->GetPageCount() > 0)
        {
            const int needed = std::min(tabRowWidth(*notebook), room);
            if (needed > notebook->GetMinSize().x)
                notebook->SetMinSize(wxSize(needed, notebook->GetMinSize().y));
        }
        widenTabRows(*child, room);
    }
}

} // namespace

void keepTabsWhole(wxTopLevelWindow& dialog)
{
    const int display = wxDisplay::GetFromWindow(&dialog);
    const wxRect area =
        wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0U).GetClientArea();
    // The window manager's frame and the dialog's borders around its notebooks.
    constexpr int frameAndBorders = 40;
    widenTabRows(dialog, area.width - frameAndBorders);
}

} // namespace TorviKastelworksWidgets
