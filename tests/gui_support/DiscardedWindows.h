#pragma once

// Counts the windows that are built and destroyed again while one action runs: work a rebuild
// threw away. Windows that lived before the count began are not counted when they go. A new
// window that takes the address of one destroyed before it is taken for an old one, so the count
// may miss such a window, never count one too many. Windows the toolkit's classes hold without a
// native window (the notebook's tab frames) are no work and are not counted.

#include <wx/app.h>
#include <wx/event.h>
#include <wx/string.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <unordered_set>

namespace ci::test
{

class DiscardedWindows : public wxEventFilter
{
public:
    DiscardedWindows()
    {
        for (wxWindow* top : wxTopLevelWindows)
            remember(*top);
        wxEvtHandler::AddFilter(this);
    }
    ~DiscardedWindows() override { wxEvtHandler::RemoveFilter(this); }
    DiscardedWindows(const DiscardedWindows&) = delete;
    DiscardedWindows& operator=(const DiscardedWindows&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_DESTROY)
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
                window && window->GetHandle() && m_before.count(window) == 0 &&
                m_counted.insert(window).second)
            {
                if (++m_count <= 20)
                    m_names += (m_names.empty() ? "" : ", ") + window->GetName();
            }
        return Event_Skip;
    }

    // Windows made and destroyed since the count began.
    int count() const { return m_count; }
    // The window names of the first 20 of them, for a failure's message.
    const wxString& names() const { return m_names; }

private:
    void remember(wxWindow& window)
    {
        m_before.insert(&window);
        for (wxWindow* child : window.GetChildren())
            remember(*child);
    }

    std::unordered_set<const wxWindow*> m_before;
    std::unordered_set<const wxWindow*> m_counted;
    int m_count = 0;
    wxString m_names;
};

} // namespace ci::test
