#include "wxTorviParamsPanel/ParamsDlgSupport.h"

#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "parameter/Parameters.h"

#include <algorithm>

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

} // namespace TorviKastelworksWidgets
