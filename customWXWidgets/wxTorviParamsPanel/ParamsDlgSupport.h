#pragma once

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include "parameter/ParameterMap.h"

#include <vector>

class wxAuiNotebook;
class wxTopLevelWindow;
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

// Keeps a dialog at least as wide as its title in the title bar needs, beside
// the bar's icon and buttons, so that the window manager does not cut the
// title short ("Section...ement"); its later fits keep that width.
void keepTitleReadable(wxTopLevelWindow& window);

// The width the tab row of `notebook` needs to show every tab whole, without scroll arrows.
int tabRowWidth(wxAuiNotebook& notebook);

// Gives every tab row below `dialog` the width it needs (tabRowWidth) as its least, so that the
// dialog's fit shows every tab, as far as the display's work area, less `dialog`'s own frame and
// borders, allows; a wider tab row keeps its arrows.
void keepTabsWhole(wxTopLevelWindow& dialog);

} // namespace TorviKastelworksWidgets
