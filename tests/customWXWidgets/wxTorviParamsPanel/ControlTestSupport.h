#pragma once

// Helpers shared by the tests of the text, numeric and list controls.

#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUI.h"

#include <wx/gbsizer.h>

#include <functional>
#include <string>
#include <vector>

class wxTextCtrl;
class wxWindow;

namespace params_panel_test
{

// The binds reported through the changed callback, in order.
struct Reports
{
    std::vector<std::string> binds;
    TorviKastelworksWidgets::ParamDescriptorGUI::ChangedCallback callback()
    {
        return [this](const std::string& bind) { binds.push_back(bind); };
    }
};

// The cell and span of a window or sizer in the grid; (-1, -1) when absent.
wxGBPosition cellOf(wxGridBagSizer* sizer, wxWindow* window);
wxGBPosition cellOf(wxGridBagSizer* sizer, wxSizer* child);

// The field loses the focus, as when the user tabs away.
void loseFocus(wxTextCtrl* field);

// Picks an item of a wxChoice or a TorviComboBox as the user would.
void choose(wxWindow* choice, int index);

// Clicks the button with the toolkit's UI-action simulator (real pointer
// events through the X server) until `arrived` says the click came, a few
// tries at most: another test process's window may cover this one for a
// moment. The caller's frame should lie away from the screen's top-left
// corner, where the other tests' windows go.
bool clickWithSimulator(wxWindow* button, const std::function<bool()>& arrived);

} // namespace params_panel_test
