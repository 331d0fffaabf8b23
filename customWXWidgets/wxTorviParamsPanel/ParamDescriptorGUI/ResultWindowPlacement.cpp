/*
 * Computes screen rectangles for windows opened from a panel's control: first the panel to keep
 * clear, then the room beside it, then, for tables, that room widened where it is too narrow.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/ResultWindowPlacement.h"

#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include "wx_utility/gui/WindowPlacement.h"

#include <wx/window.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

wxRect owningPanelRect(wxWindow& control)
{
    wxWindow* owner = nullptr;
    // The loop runs on after a match, so with nested panels the last one found, the outermost,
    // wins.
    for (wxWindow* w = control.GetParent(); w != nullptr && !w->IsTopLevel(); w = w->GetParent())
        if (dynamic_cast<TorviParamsPanel*>(w) != nullptr)
            owner = w;
    if (owner == nullptr)
        return ci::wx::paneRect(control);
    wxRect rect = owner->GetScreenRect();
    for (wxWindow* w = owner->GetParent(); w != nullptr && !w->IsTopLevel(); w = w->GetParent())
        rect.Intersect(w->GetScreenRect());
    // A panel scrolled wholly out of view leaves an empty intersection; its full rectangle is used
    // then.
    return rect.IsEmpty() ? owner->GetScreenRect() : rect;
}

wxRect besideOwningPanel(wxWindow& control, const wxSize& size)
{
    return ci::wx::besideControl(control, owningPanelRect(control), size);
}

wxRect wholeOnTheWorkArea(const wxRect& beside, const wxSize& size, const wxRect& workArea)
{
    const int needed = std::min(size.x, workArea.width);
    if (beside.width >= needed)
        return beside;
    // Widened towards the panel from the side it lies on, as far as the work area allows.
    wxRect whole = beside;
    whole.width = needed;
    // With a work area 0 to 1919, 800 needed and room from 1500 to 1919, x becomes 1120, keeping
    // the right edge.
    if (beside.GetRight() >= workArea.GetRight())
        whole.x = workArea.GetRight() + 1 - needed;
    whole.x = std::clamp(whole.x, workArea.x, workArea.GetRight() + 1 - needed);
    return whole;
}

wxRect wholeBesideOwningPanel(wxWindow& control, const wxSize& size)
{
    return wholeOnTheWorkArea(besideOwningPanel(control, size), size, ci::wx::workAreaOf(control));
}

} // namespace TorviKastelworksWidgets
