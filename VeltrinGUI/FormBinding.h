#pragma once

#include <wx/event.h>

namespace Veltrin
{

// Binds one handler of a form (connect) or removes exactly that binding
// again: the same event type, source, id range, handler and sink. A binding
// of the same source made by a subclass, with another handler or sink, is
// left in place. True when the binding was made or found.
template <class Event, class Class, class Sink>
bool bindFormHandler(bool connect, wxEvtHandler& source, const wxEventTypeTag<Event>& type,
                     void (Class::*handler)(Event&), Sink* sink, int id = wxID_ANY)
{
    if (connect)
    {
        source.Bind(type, handler, sink, id);
        return true;
    }
    return source.Unbind(type, handler, sink, id);
}

} // namespace Veltrin
