#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/string.h>

#include <string>
#include <vector>

class wxBitmapButton;
class wxFrame;
class wxWindow;

namespace veltrin_gui_test
{

// One handler call that a recording form saw: the handler's name and the
// event's object.
struct Call
{
    std::string handler;
    wxObject* object = nullptr;

    bool operator==(const Call& other) const { return handler == other.handler && object == other.object; }
};

// The calls of a recording form, in order.
struct CallLog
{
    std::vector<Call> calls;
    void record(const char* handler, const wxEvent& event)
    {
        calls.push_back({handler, event.GetEventObject()});
    }
};

// A recording handler: notes the call, then runs the form's own handler,
// which skips the event.
#define VELTRIN_RECORD_AND_SKIP(Base, Handler, Event)                                                        \
    void Handler(Event& event) override                                                                      \
    {                                                                                                        \
        log.record(#Handler, event);                                                                         \
        Base::Handler(event);                                                                                \
    }

enum class EventKind
{
    button,
    checkBox,
    choice,
    updateUI,
    keyDown,
};

// One connection of a form: the event that reaches it from its source.
struct ConnectionRow
{
    wxWindow* source;
    EventKind kind;
    const char* handler;
};

// Sends each row's event to its source and checks that exactly its handler
// ran, with the source as the event object, and that the event was left
// skipped for the default processing. Returns how many rows were sent.
int expectConnections(CallLog& log, const std::vector<ConnectionRow>& rows);

// The picture a button shows is the named file's.
bool showsPicture(const wxBitmap& bitmap, const wxString& file);

// A flat bitmap button of the tab forms, as one row of a table.
struct BitmapButtonRow
{
    wxBitmapButton* button;
    const char* file;    // under "Icons/"
    const char* tooltip; // null: none
    bool autoDraw;
    bool shown;
};
void expectBitmapButtons(const std::vector<BitmapButtonRow>& rows);

// The direct children of a window are these, in creation order.
void expectChildren(const wxWindow* parent, const std::vector<const wxWindow*>& children);

// A shown top-level frame to hold a tab form; owned by the toolkit.
wxFrame* newHostFrame();

wxString marked(const char* english);

} // namespace veltrin_gui_test
