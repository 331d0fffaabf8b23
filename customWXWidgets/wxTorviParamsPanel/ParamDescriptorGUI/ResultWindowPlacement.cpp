#include "wxTorviParamsPanel/ParamDescriptorGUI/ResultWindowPlacement.h"

#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wx_utility/gui/WindowPlacement.h"

#include <wx/window.h>

namespace TorviKastelworksWidgets
{

wxRect owningPanelRect(wxWindow& control)
{
    wxWindow* owner = nullptr;
    for (wxWindow* w = control.GetParent(); w != nullptr && !w->IsTopLevel(); w = w->GetParent())
        if (dynamic_cast<TorviParamsPanel*>(w) != nullptr)
            owner = w;
    if (owner == nullptr)
        return ci::wx::paneRect(control);
    wxRect rect = owner->GetScreenRect();
    for (wxWindow* w = owner->GetParent(); w != nullptr && !w->IsTopLevel(); w = w->GetParent())
        rect.Intersect(w->GetScreenRect());
    return rect.IsEmpty() ? owner->GetScreenRect() : rect;
}

wxRect besideOwningPanel(wxWindow& control, const wxSize& size)
{
    return ci::wx::besideControl(control, owningPanelRect(control), size);
}

} // namespace TorviKastelworksWidgets
