#pragma once

#include <wx/event.h>

class wxWindow;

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

// Makes (or removes) the connections of one form in the order they are
// listed, with the form as the sink, and counts those made or found.
template <class Form> class FormConnections
{
public:
    FormConnections(bool connect, Form* form) : m_bConnect(connect), m_form(form) {}

    template <class Event>
    void add(wxEvtHandler& source, const wxEventTypeTag<Event>& type, void (Form::*handler)(Event&),
             int id = wxID_ANY)
    {
        m_iCount += bindFormHandler(m_bConnect, source, type, handler, m_form, id) ? 1 : 0;
    }
    void button(wxEvtHandler& source, void (Form::*handler)(wxCommandEvent&))
    {
        add(source, wxEVT_BUTTON, handler);
    }
    void updateUI(wxEvtHandler& source, void (Form::*handler)(wxUpdateUIEvent&))
    {
        add(source, wxEVT_UPDATE_UI, handler);
    }
    int count() const { return m_iCount; }

private:
    bool m_bConnect;
    Form* m_form;
    int m_iCount = 0;
};

} // namespace Veltrin
