#include "wxTorviGraphicLayout/DialogEscape.h"

#include <wx/combo.h>
#include <wx/event.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

namespace TorviKastelworksWidgets
{

bool isPlainEscape(const wxKeyEvent& event)
{
    return event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE;
}

bool escapeIsTheControls(const wxWindow* focus)
{
    for (const wxWindow* window = focus; window != nullptr && !window->IsTopLevel(); window = window->GetParent())
    {
        if (const auto* grid = dynamic_cast<const wxGrid*>(window); grid != nullptr && grid->IsCellEditControlShown())
            return true;
        if (const auto* tree = dynamic_cast<const wxTreeCtrl*>(window);
            tree != nullptr && tree->GetEditControl() != nullptr)
            return true;
        if (const auto* list = dynamic_cast<const wxListCtrl*>(window);
            list != nullptr && list->GetEditControl() != nullptr)
            return true;
        if (const auto* combo = dynamic_cast<const wxComboCtrl*>(window); combo != nullptr && combo->IsPopupShown())
            return true;
    }
    return false;
}

void closeOnEscape(wxTopLevelWindow& window)
{
    // The hook event of a key climbs from the focused control to its top-level window; a key of
    // another window (a dialog opened over this one) is that window's.
    window.Bind(wxEVT_CHAR_HOOK,
                [&window](wxKeyEvent& event)
                {
                    auto* origin = dynamic_cast<wxWindow*>(event.GetEventObject());
                    if (!isPlainEscape(event) || (origin != nullptr && wxGetTopLevelParent(origin) != &window) ||
                        escapeIsTheControls(origin))
                    {
                        event.Skip();
                        return;
                    }
                    window.Close();
                });
}

} // namespace TorviKastelworksWidgets
