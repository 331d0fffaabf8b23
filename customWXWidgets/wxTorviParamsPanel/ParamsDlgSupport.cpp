#include "wxTorviParamsPanel/ParamsDlgSupport.h"

#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "parameter/Parameters.h"

#include <algorithm>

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

} // namespace TorviKastelworksWidgets
