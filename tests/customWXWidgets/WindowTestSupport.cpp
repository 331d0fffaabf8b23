/*
 * Supplies the widget tests with a visible frame and with ways to flush paints, read colours and
 * send keys. The pixel helpers all work on the image from drawnImage(), while the caret colour and
 * the pending repaint are asked from GTK directly. A test normally changes a widget, calls
 * settle() and then reads, except when it wants to know whether a repaint is still pending, since
 * settle() would use that up.
 */
#include "WindowTestSupport.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "WindowCapture.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>

namespace widgets_test
{

// Waits in steps of 5 ms for the frame to appear, about a second at most. After that the
// constructor goes on without reporting a failure.
TestFrame::TestFrame(const wxSize& size)
    : m_frame(new wxFrame(nullptr, wxID_ANY, "widget test", wxPoint(0, 0), size))
{
    m_frame->Show();
    for (int i = 0; i < 200 && !m_frame->IsShownOnScreen(); ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

// Destroy() on a top-level window leaves the deletion to later event processing, so the events are
// run here to keep the old frame out of the next test.
TestFrame::~TestFrame()
{
    m_frame->Destroy();
    ci::test::processPendingEvents();
}

// Handling one round of events can queue further layout or paints, hence four rounds with a pause
// each, at least 40 ms in total.
void settle(wxWindow& window)
{
    window.Refresh();
    for (int i = 0; i < 4; ++i)
    {
        ci::test::processPendingEvents();
        window.Update();
        wxMilliSleep(10);
    }
    ci::test::processPendingEvents();
}


// A point outside the image, or an image that could not be made, gives an invalid wxColour instead
// of an out-of-range read.
wxColour pixelAt(wxWindow& window, const wxPoint& point)
{
    const wxImage image = drawnImage(window);
    if (!image.IsOk() || point.x < 0 || point.y < 0 || point.x >= image.GetWidth() || point.y >= image.GetHeight())
        return wxColour();
    return wxColour(image.GetRed(point.x, point.y), image.GetGreen(point.x, point.y), image.GetBlue(point.x, point.y));
}

bool near(const wxColour& a, const wxColour& b, int tolerance)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

int countPixels(wxWindow& window, const wxRect& rect, const wxColour& colour, int tolerance)
{
    const wxImage image = drawnImage(window);
    // Clips the rectangle to the image so that no pixel outside is read. GetBottom() and
    // GetRight() are inclusive, hence the + 1 in the loops; an empty intersection has zero size
    // and counts nothing.
    const wxRect inside = wxRect(rect).Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    int count = 0;
    for (int y = inside.y; y < inside.GetBottom() + 1; ++y)
        for (int x = inside.x; x < inside.GetRight() + 1; ++x)
            if (near(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), colour, tolerance))
                ++count;
    return count;
}

std::string describe(const wxColour& colour)
{
    return "(" + std::to_string(colour.Red()) + ", " + std::to_string(colour.Green()) + ", " +
           std::to_string(colour.Blue()) + ")";
}

} // namespace widgets_test

#include <gtk/gtk.h>

namespace widgets_test
{

wxImage drawnImage(wxWindow& window)
{
    return ci::test::drawnImage(window, 1);
}

wxColour caretColour(wxWindow& textControl)
{
    auto* widget = static_cast<GtkWidget*>(textControl.GetHandle());
    // A multi-line control's handle is the scrolled window around the text view, and the caret
    // colour belongs to the view's style.
    if (GTK_IS_SCROLLED_WINDOW(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    GtkStyleContext* context = gtk_widget_get_style_context(widget);
    GdkRGBA* colour = nullptr;
    gtk_style_context_get(context, gtk_style_context_get_state(context), "caret-color", &colour, nullptr);
    if (!colour)
        return wxColour();
    // GdkRGBA channels run from 0 to 1; adding 0.5 rounds before the cast cuts off the fraction,
    // so 0.5 becomes 128 and not 127.
    const wxColour result(static_cast<unsigned char>(colour->red * 255 + 0.5),
                          static_cast<unsigned char>(colour->green * 255 + 0.5),
                          static_cast<unsigned char>(colour->blue * 255 + 0.5));
    gdk_rgba_free(colour);
    return result;
}

} // namespace widgets_test

namespace widgets_test
{

bool takeRefreshPending(wxWindow& window)
{
    // A widget that is not realized has no native window and counts as having nothing pending.
    // Otherwise GDK hands over the update area and forgets it, so the region has to be freed here
    // and a second call finds nothing.
    GdkWindow* native = gtk_widget_get_window(static_cast<GtkWidget*>(window.GetHandle()));
    cairo_region_t* pending = native ? gdk_window_get_update_area(native) : nullptr;
    if (!pending)
        return false;
    cairo_region_destroy(pending);
    return true;
}

void typeInto(wxWindow& textControl, const wxString& text)
{
    ci::test::typeInto(textControl, text);
}

} // namespace widgets_test
