#pragma once

#include <wx/event.h>

namespace Veltrin
{

// Binds or unbinds one handler of a form on `source`; true when the
// connection was made or found. Forms bind and unbind through this one call
// so that their destructors remove exactly what their constructors made and
// can count it.
template <class Event, class Handler, class Form>
bool connectOne(bool connect, wxEvtHandler& source, const wxEventTypeTag<Event>& type, Handler handler,
                Form* target, int id = wxID_ANY)
{
    if (connect)
    {
        source.Bind(type, handler, target, id);
        return true;
    }
    return source.Unbind(type, handler, target, id);
}

} // namespace Veltrin
