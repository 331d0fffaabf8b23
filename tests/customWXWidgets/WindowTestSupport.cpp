#include "WindowTestSupport.h"

#include "GuiTestEnvironment.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>

namespace widgets_test
{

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

TestFrame::~TestFrame()
{
    m_frame->Destroy();
    ci::test::processPendingEvents();
}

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

wxColour pixelAt(wxWindow& window, const wxPoint& point)
{
    wxClientDC dc(&window);
    wxColour colour;
    dc.GetPixel(point, &colour);
    return colour;
}

bool near(const wxColour& a, const wxColour& b, int tolerance)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

int countPixels(wxWindow& window, const wxRect& rect, const wxColour& colour, int tolerance)
{
    // One read of the whole rectangle instead of a round trip per pixel.
    wxClientDC source(&window);
    wxBitmap copy(rect.width, rect.height, 24);
    wxMemoryDC target(copy);
    target.Blit(0, 0, rect.width, rect.height, &source, rect.x, rect.y);
    target.SelectObject(wxNullBitmap);
    const wxImage image = copy.ConvertToImage();
    int count = 0;
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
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

wxColour caretColour(wxWindow& textControl)
{
    auto* widget = static_cast<GtkWidget*>(textControl.GetHandle());
    if (GTK_IS_SCROLLED_WINDOW(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    GtkStyleContext* context = gtk_widget_get_style_context(widget);
    GdkRGBA* colour = nullptr;
    gtk_style_context_get(context, gtk_style_context_get_state(context), "caret-color", &colour, nullptr);
    if (!colour)
        return wxColour();
    const wxColour result(static_cast<unsigned char>(colour->red * 255 + 0.5),
                          static_cast<unsigned char>(colour->green * 255 + 0.5),
                          static_cast<unsigned char>(colour->blue * 255 + 0.5));
    gdk_rgba_free(colour);
    return result;
}

} // namespace widgets_test
