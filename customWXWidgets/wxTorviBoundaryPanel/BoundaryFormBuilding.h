#pragma once

#include <wx/event.h>

#include <functional>
#include <vector>

class wxButton;
class wxGrid;
class wxGridBagSizer;
class wxSizer;
class wxStaticText;
class wxStdDialogButtonSizer;
class wxString;
class wxWindow;

namespace TorviKastelworksWidgets::boundary_forms
{

// Gives `panel` (a panel or a dialog) its sizer, lays it out and fits it to
// its content.
void fitPanel(wxWindow* panel, wxSizer* sizer);

// A grid-bag sizer flexible in both directions whose non-flexible rows and
// columns grow only where asked.
wxGridBagSizer* flexibleGridBag(int verticalGap, int horizontalGap);

// A label that keeps its text on one line.
wxStaticText* unwrappedLabel(wxWindow* parent, const wxString& text);

// The closing row of a form's column `sizer`: a spacer of `spaceAbove`
// pixels, the OK and Cancel buttons made on `parent` (added with
// `proportion`, `flags` and a border of 5) and a spacer of 10 pixels.
wxStdDialogButtonSizer* addOkCancelRow(wxWindow* parent, wxSizer* sizer, int proportion, int flags,
                                       int spaceAbove, wxButton** ok, wxButton** cancel);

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

// The bindings a hand-written panel makes on its controls, each undone by
// unbindAll with exactly its arguments, so that no event reaches a handler
// while the controls outlive the part of the panel that handles them.
class HandlerBindings
{
public:
    template <class Event, class Source, class Class>
    void bind(Source* source, const wxEventTypeTag<Event>& type, void (Class::*handler)(Event&),
              Class* target)
    {
        source->Bind(type, handler, target);
        m_unbinders.push_back([source, type, handler, target] { source->Unbind(type, handler, target); });
    }
    void unbindAll()
    {
        for (const auto& unbind : m_unbinders)
            unbind();
        m_unbinders.clear();
    }

private:
    std::vector<std::function<void()>> m_unbinders;
};

} // namespace TorviKastelworksWidgets::boundary_forms
