#pragma once

#include <wx/event.h>

class wxGrid;
class wxGridBagSizer;
class wxSizer;
class wxWindow;

namespace TorviKastelworksWidgets::boundary_forms
{

// Gives `panel` its sizer, lays it out and fits it to its content.
void fitPanel(wxWindow* panel, wxSizer* sizer);

// A grid-bag sizer flexible in both directions whose non-flexible rows and
// columns grow only where asked.
wxGridBagSizer* flexibleGridBag(int verticalGap, int horizontalGap);

// An empty read-only table of two columns in cell-selection mode, with
// resizable rows and columns, centred labels and cells aligned left and top.
wxGrid* resultGrid(wxWindow* parent, long style);

// Binds (connect) or removes one binding of a form's handler on a control;
// 1 when the binding was made or found, 0 otherwise.
template <class Event, class Handler, class Target>
int connectOne(bool connect, wxEvtHandler* source, const wxEventTypeTag<Event>& type, Handler handler,
               Target* target)
{
    if (connect)
    {
        source->Bind(type, handler, target);
        return 1;
    }
    return source->Unbind(type, handler, target) ? 1 : 0;
}

} // namespace TorviKastelworksWidgets::boundary_forms
