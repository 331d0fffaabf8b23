#pragma once

#include "DarkTestLayout.h"

#include <boost/shared_ptr.hpp>

#include <wx/colour.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <functional>

namespace TorviKastelworksWidgets
{
class TorviGraphicLayout;
}

namespace widgets_test
{

// A shown top-level frame for one test, destroyed with the object.
class TestFrame
{
public:
    explicit TestFrame(const wxSize& size = wxSize(400, 300));
    ~TestFrame();
    TestFrame(const TestFrame&) = delete;
    TestFrame& operator=(const TestFrame&) = delete;

    wxFrame* operator->() const { return m_frame; }
    wxFrame* get() const { return m_frame; }

private:
    wxFrame* m_frame;
};

// Shows what is pending on screen: layout, paints and native style changes.
void settle(wxWindow& window);

// The colour at a point of the window as it draws itself (native widgets and
// the toolkit's paint handlers alike), rendered off screen: test processes
// that run side by side on one X display cover each other's windows, so the
// screen is not read.
wxColour pixelAt(wxWindow& window, const wxPoint& point);

// The window drawn by its native widget into an image of its allocation.
wxImage drawnImage(wxWindow& window);

// Whether two colours differ by at most `tolerance` in each channel.
bool near(const wxColour& a, const wxColour& b, int tolerance = 0);

// How many pixels of the rectangle (window coordinates) are near the colour.
int countPixels(wxWindow& window, const wxRect& rect, const wxColour& colour, int tolerance = 0);

// "(r, g, b)" for failure messages.
std::string describe(const wxColour& colour);

} // namespace widgets_test

namespace widgets_test
{

// The caret colour in the native style of a text control (of its text view
// for a multi-line control).
wxColour caretColour(wxWindow& textControl);

// Whether the window has a repaint pending. Takes the pending area away: ask
// once, right after what is to be checked.
bool takeRefreshPending(wxWindow& window);

// Types the text into the native widget of a text control as key presses
// delivered to it directly, whichever window has the keyboard focus.
void typeInto(wxWindow& textControl, const wxString& text);

} // namespace widgets_test
