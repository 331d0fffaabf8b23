#include "WindowStacking.h"

#include <gtk/gtk.h>

#include <wx/app.h>

#include <algorithm>

namespace TorviKastelworksWidgets::native
{

namespace
{

GdkWindow* nativeWindowOf(const wxTopLevelWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    return widget != nullptr && gtk_widget_get_visible(widget) ? gtk_widget_get_window(widget) : nullptr;
}

// The top-level windows of the screen of `window`, lowest first, as the
// window manager last published them; the references are the caller's.
std::vector<GdkWindow*> screenStack(GdkWindow* window)
{
    std::vector<GdkWindow*> order;
    GList* stack = gdk_screen_get_window_stack(gdk_window_get_screen(window));
    for (GList* entry = stack; entry != nullptr; entry = entry->next)
        order.push_back(GDK_WINDOW(entry->data));
    g_list_free(stack);
    return order;
}

// Whether the window manager keeps `window` above `owner` anyway: it floats
// on it (a dialog or a tool window of it).
bool floatsOn(const wxTopLevelWindow& window, const wxTopLevelWindow& owner)
{
    GtkWidget* widget = window.GetHandle();
    GtkWidget* below = owner.GetHandle();
    return widget != nullptr && below != nullptr && GTK_IS_WINDOW(widget) &&
           gtk_window_get_transient_for(GTK_WINDOW(widget)) == GTK_WINDOW(below);
}

bool leaving(const wxTopLevelWindow& window)
{
    return window.IsBeingDeleted() || wxPendingDelete.Member(const_cast<wxTopLevelWindow*>(&window));
}

} // namespace

std::vector<wxTopLevelWindow*> windowsAbove(const wxTopLevelWindow& window)
{
    std::vector<wxTopLevelWindow*> above;
    GdkWindow* own = nativeWindowOf(window);
    if (own == nullptr)
        return above;
    const std::vector<GdkWindow*> order = screenStack(own);
    const auto start = std::find(order.begin(), order.end(), own);
    if (start != order.end())
        for (auto it = std::next(start); it != order.end(); ++it)
            for (wxWindow* candidate : wxTopLevelWindows)
            {
                auto* shown = dynamic_cast<wxTopLevelWindow*>(candidate);
                if (shown != nullptr && shown != &window && nativeWindowOf(*shown) == *it &&
                    !floatsOn(*shown, window))
                    above.push_back(shown);
            }
    for (GdkWindow* entry : order)
        g_object_unref(entry);
    return above;
}

void restackBelow(wxTopLevelWindow& window, const wxTopLevelWindow& sibling)
{
    GdkWindow* lower = nativeWindowOf(window);
    GdkWindow* upper = nativeWindowOf(sibling);
    if (lower != nullptr && upper != nullptr && lower != upper)
        gdk_window_restack(lower, upper, FALSE);
}

StackingKept::StackingKept(wxTopLevelWindow& window) : m_window(&window)
{
    for (wxTopLevelWindow* above : windowsAbove(window))
        m_above.emplace_back(above);
}

StackingKept::~StackingKept()
{
    if (!m_window || leaving(*m_window) || !m_window->IsShown())
        return;
    // The window manager may not have published a raise the work asked for
    // yet: the order read now could be stale, so the window goes back below
    // the lowest of them whatever it says.
    for (const wxWeakRef<wxTopLevelWindow>& above : m_above)
        if (above && above->IsShown() && !leaving(*above))
        {
            restackBelow(*m_window, *above);
            return;
        }
}

} // namespace TorviKastelworksWidgets::native
