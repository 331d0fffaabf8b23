#include "wxTorviGraphicLayout/DialogReturn.h"

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

namespace TorviKastelworksWidgets
{

namespace
{

// The window or one of its parents below its top-level window is a `T`.
template <class T> bool within(const wxWindow& window)
{
    for (const wxWindow* w = &window; w != nullptr && !w->IsTopLevel(); w = w->GetParent())
        if (dynamic_cast<const T*>(w) != nullptr)
            return true;
    return false;
}

// What a click on the button sends.
void click(wxButton& button)
{
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    event.SetEventObject(&button);
    button.ProcessWindowEvent(event);
}

// The field's Enter event, as the toolkit sends it; true when a handler took it.
bool enterTaken(wxTextCtrl& field)
{
    if (!field.HasFlag(wxTE_PROCESS_ENTER))
        return false;
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field.GetId());
    enter.SetEventObject(&field);
    enter.SetString(field.GetValue());
    return field.ProcessWindowEvent(enter);
}

} // namespace

bool isPlainReturn(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    return (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_NONE;
}

bool keepsReturn(const wxWindow& focus)
{
    if (within<wxGrid>(focus) || within<wxListCtrl>(focus) || within<wxTreeCtrl>(focus))
        return true;
    if (dynamic_cast<const wxAnyButton*>(&focus) != nullptr)
        return true;
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(&focus))
        return text->IsMultiLine();
    // The rich and styled text editors are text areas of many lines.
    return dynamic_cast<const wxTextCtrlIface*>(&focus) != nullptr;
}

void pressDefaultOnReturn(wxDialog& dialog, wxButton& button)
{
    // The button is not made the toolkit's default: the toolkit would press it on its own for a
    // Return that a grid's cell editor or a field without an Enter handler leaves unhandled.
    wxWeakRef<wxButton> defaultButton(&button);
    // The hook event of a key climbs from the focused control to its top-level window; a key of
    // another window (a dialog opened over this one) is that window's.
    dialog.Bind(wxEVT_CHAR_HOOK,
                [&dialog, defaultButton](wxKeyEvent& event)
                {
                    auto* origin = dynamic_cast<wxWindow*>(event.GetEventObject());
                    // A key the window itself reports belongs to its focused control.
                    if (wxWindow* focus = wxWindow::FindFocus();
                        origin == &dialog && focus != nullptr && wxGetTopLevelParent(focus) == &dialog)
                        origin = focus;
                    const auto pressable = [&defaultButton]
                    { return defaultButton && defaultButton->IsShownOnScreen() && defaultButton->IsEnabled(); };
                    if (!isPlainReturn(event) || origin == nullptr || wxGetTopLevelParent(origin) != &dialog ||
                        !pressable() || keepsReturn(*origin))
                    {
                        event.Skip();
                        return;
                    }
                    if (auto* field = dynamic_cast<wxTextCtrl*>(origin); field != nullptr && enterTaken(*field))
                        return;
                    // The field's handler may have disabled or hidden the button.
                    if (!pressable())
                        return;
                    defaultButton->SetFocus();
                    click(*defaultButton);
                });
}

} // namespace TorviKastelworksWidgets
