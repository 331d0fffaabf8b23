#include "wx_utility/gui/HideToolWindow.h"

#include <wx/toplevel.h>

namespace ci::wx
{

bool hidingActivatesParent(bool shown, bool active)
{
    return shown && active;
}

void hideToolWindow(wxTopLevelWindow& window)
{
    const bool activates = hidingActivatesParent(window.IsShown(), window.IsActive());
    window.Hide();
    if (wxWindow* parent = window.GetParent(); parent != nullptr && activates)
        parent->Raise();
}

} // namespace ci::wx
