#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include "parameter/ParameterMap.h"

#include <vector>

class wxWindow;

namespace TorviKastelworksWidgets
{

class TorviParamsPanel;
struct ParamDescriptorGUIStyle;

// Whether a parameter dialog over these descriptors offers OK and Cancel: not
// when there are none or every one is "read_only".
bool hasEditableDescriptor(const std::vector<ci::ParameterMap>& descriptors);

// The parameter panel of a parameter dialog, with the control style's flags
// and layout numbers.
TorviParamsPanel* createDialogParamsPanel(wxWindow* parent, const ParamDescriptorGUIStyle& controlStyle,
                                          const ParamDescriptorGUI::ButtonCallback& buttonCallback);

} // namespace TorviKastelworksWidgets
