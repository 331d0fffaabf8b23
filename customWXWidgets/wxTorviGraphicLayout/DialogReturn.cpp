#include "wxTorviGraphicLayout/DialogReturn.h"

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <memory>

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

// Whether a shown top-level window other than `dialog` has it among its parents.
bool ownsAShownWindow(const wxDialog& dialog)
{
    for (const wxWindow* window : wxTopLevelWindows)
    {
        if (window == &dialog || !window->IsShown())
            continue;
        for (const wxWindow* parent = window->GetParent(); parent != nullptr; parent = parent->GetParent())
            if (parent == &dialog)
                return true;
    }
    return false;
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
                        !pressable())
                    {
                        event.Skip();
                        return;
                    }
                    // A focused button presses itself, here rather than through the toolkit's own
                    // activation, which a window handed back by a sub-dialog does not get.
                    if (auto* button = dynamic_cast<wxButton*>(origin); button != nullptr && button->IsEnabled())
                    {
                        click(*button);
                        return;
                    }
                    if (keepsReturn(*origin))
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
    // When a sub-dialog of this one closes (an "Edit" of a nested map, a calculator), the toolkit
    // hands the focus back to the control that opened it only in wx's books: GTK gives the keys to
    // no control, and Return would do nothing. The keyboard comes back to the dialog on its
    // default button instead, once the dialog is active again and the toolkit has put the focus
    // back where it can. A window of another owner taking and giving back the activation changes
    // nothing.
    const auto subDialogShown = std::make_shared<bool>(false);
    dialog.Bind(wxEVT_ACTIVATE,
                [&dialog, defaultButton, subDialogShown](wxActivateEvent& event)
                {
                    event.Skip();
                    dialog.CallAfter(
                        [&dialog, defaultButton, subDialogShown, active = event.GetActive()]
                        {
                            if (!active)
                            {
                                *subDialogShown = ownsAShownWindow(dialog);
                                return;
                            }
                            if (!*subDialogShown || !dialog.IsActive())
                                return;
                            *subDialogShown = false;
                            if (defaultButton && defaultButton->IsShownOnScreen() && defaultButton->IsEnabled())
                                defaultButton->SetFocus();
                        });
                });
}

} // namespace TorviKastelworksWidgets
