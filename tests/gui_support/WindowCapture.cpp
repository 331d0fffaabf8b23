#include "WindowCapture.h"

#include "GuiTestEnvironment.h"

#include <wx/window.h>

#include <gtk/gtk.h>

#include <cstdint>
#include <cstring>

namespace ci::test
{

wxImage drawnImage(wxWindow& window, int smallestSide)
{
    auto* widget = static_cast<GtkWidget*>(window.GetHandle());
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    if (width < smallestSide || height < smallestSide)
        return wxImage();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* context = cairo_create(surface);
    gtk_widget_draw(widget, context);
    cairo_destroy(context);
    cairo_surface_flush(surface);

    wxImage image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, data + y * stride + 4 * x, 4);
            image.SetRGB(x, y, (pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff);
        }
    cairo_surface_destroy(surface);
    return image;
}

wxImage drawnWhenReady(wxWindow& window)
{
    wxImage image;
    for (int i = 0; i < 100 && !image.IsOk(); ++i)
    {
        processPendingEvents();
        image = drawnImage(window);
    }
    return image;
}

namespace
{

// The pixels of `area` of a native window as the X server holds them, once everything drawn so far
// has reached it; an invalid image when the area cannot be read.
wxImage serverPixels(GdkWindow* native, int x, int y, int width, int height)
{
    gdk_display_sync(gdk_window_get_display(native));
    GdkPixbuf* shown = gdk_pixbuf_get_from_window(native, x, y, width, height);
    if (!shown)
        return wxImage();
    wxImage image(width, height);
    const int channels = gdk_pixbuf_get_n_channels(shown);
    const int stride = gdk_pixbuf_get_rowstride(shown);
    const guchar* data = gdk_pixbuf_read_pixels(shown);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
        {
            const guchar* pixel = data + row * stride + column * channels;
            image.SetRGB(column, row, pixel[0], pixel[1], pixel[2]);
        }
    g_object_unref(shown);
    return image;
}

} // namespace

wxImage shownImage(wxWindow& window)
{
    // The window the toolkit draws the widget's own area into: a GL canvas's
    // native window, which GLX presents to.
    GdkWindow* native = window.GTKGetDrawingWindow();
    if (!native)
        return wxImage();
    const int width = gdk_window_get_width(native);
    const int height = gdk_window_get_height(native);
    if (width < 1 || height < 1)
        return wxImage();
    return serverPixels(native, 0, 0, width, height);
}

wxImage shownScreenArea(const wxRect& area)
{
    if (area.width < 1 || area.height < 1)
        return wxImage();
    return serverPixels(gdk_get_default_root_window(), area.x, area.y, area.width, area.height);
}

} // namespace ci::test
