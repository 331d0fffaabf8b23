#include "ControlTestSupport.h"
#include "TypeChoiceInput.h"

#include "GuiTestEnvironment.h"

#include "wxTorviComboBox/TorviComboBox.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace params_panel_test
{

wxGBPosition cellOf(wxGridBagSizer* sizer, wxWindow* window)
{
    wxGBSizerItem* item = sizer->FindItem(window);
    return item != nullptr ? item->GetPos() : wxGBPosition(-1, -1);
}

wxGBPosition cellOf(wxGridBagSizer* sizer, wxSizer* child)
{
    wxGBSizerItem* item = sizer->FindItem(child);
    return item != nullptr ? item->GetPos() : wxGBPosition(-1, -1);
}

void loseFocus(wxTextCtrl* field)
{
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->ProcessWindowEvent(lost);
}

void choose(wxWindow* choice, int index)
{
    ci::test::chooseEntry(choice, index);
}

bool clickWithSimulator(wxWindow* button, const std::function<bool()>& arrived)
{
    wxUIActionSimulator simulator;
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        wxGetTopLevelParent(button)->Raise();
        ci::test::processPendingEvents();
        const wxRect rect = button->GetScreenRect();
        simulator.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
        ci::test::processPendingEvents();
        simulator.MouseClick();
        for (int i = 0; i < 100 && !arrived(); ++i)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        if (arrived())
            return true;
    }
    return false;
}

} // namespace params_panel_test
