#include "wxTorviGraphicLayout/DialogEscape.h"

#include <wx/dialog.h>
#include <wx/event.h>

namespace TorviKastelworksWidgets
{

bool isPlainEscape(const wxKeyEvent& event)
{
    return event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE;
}

void closeOnEscape(wxDialog& dialog)
{
    // The hook event of a key climbs from the focused control to its top-level window; a key of
    // another window (a dialog opened over this one) is that window's.
    dialog.Bind(wxEVT_CHAR_HOOK,
                [&dialog](wxKeyEvent& event)
                {
                    auto* origin = dynamic_cast<wxWindow*>(event.GetEventObject());
                    if (!isPlainEscape(event) ||
                        (origin != nullptr && wxGetTopLevelParent(origin) != &dialog))
                    {
                        event.Skip();
                        return;
                    }
                    dialog.Close();
                });
}

} // namespace TorviKastelworksWidgets
