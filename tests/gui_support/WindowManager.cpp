#include "WindowManager.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ci::test
{

namespace
{

std::string programOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
    {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    }
    return {};
}

// True once a window manager says so on the root window (the check window
// that the extended window manager hints name).
bool windowManagerRuns()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data) == Success &&
                       data != nullptr && count == 1;
    if (data != nullptr)
        XFree(data);
    XCloseDisplay(display);
    return found;
}

Window xWindowOf(const wxTopLevelWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    GdkWindow* gdk = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    return gdk != nullptr && GDK_IS_X11_WINDOW(gdk) ? GDK_WINDOW_XID(gdk) : 0;
}

// The ancestor of `window` that is a child of the root: the window
// manager's frame around it, or the window itself without one.
Window rootChildOf(Display* display, Window window)
{
    Window current = window;
    while (current != 0)
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, current, &root, &parent, &children, &count))
            return 0;
        if (children != nullptr)
            XFree(children);
        if (parent == root)
            return current;
        current = parent;
    }
    return 0;
}

} // namespace

WindowManager::WindowManager()
{
    const std::string program = programOnPath("openbox");
    if (program.empty())
    {
        ADD_FAILURE() << "openbox is not installed (tools/install-deps.sh installs it)";
        return;
    }
    m_process = std::make_unique<ChildProcess>(std::vector<std::string>{program, "--sm-disable"});
    for (int i = 0; i < 500 && !m_bRunning; ++i)
    {
        m_bRunning = windowManagerRuns();
        if (!m_bRunning)
            wxMilliSleep(10);
    }
    EXPECT_TRUE(m_bRunning) << "openbox did not start: " << m_process->standardError();
    // The windows already shown are taken in and framed.
    for (int i = 0; i < 20 && wxTheApp != nullptr; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

WindowManager::~WindowManager() = default;

wxRect frameOnScreen(const wxTopLevelWindow& window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return {};
    wxRect rect;
    if (const Window frame = rootChildOf(display, xWindowOf(window)))
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, frame, &attributes))
            rect = wxRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                          attributes.height + 2 * attributes.border_width);
    }
    XCloseDisplay(display);
    return rect;
}

bool stackedAbove(const wxTopLevelWindow& upper, const wxTopLevelWindow& lower)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const Window top = rootChildOf(display, xWindowOf(upper));
    const Window bottom = rootChildOf(display, xWindowOf(lower));
    int topIndex = -1;
    int bottomIndex = -1;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Children come bottom first.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    {
        for (unsigned int i = 0; i < count; ++i)
        {
            if (children[i] == top)
                topIndex = static_cast<int>(i);
            if (children[i] == bottom)
                bottomIndex = static_cast<int>(i);
        }
        if (children != nullptr)
            XFree(children);
    }
    XCloseDisplay(display);
    return topIndex >= 0 && bottomIndex >= 0 && topIndex > bottomIndex;
}

} // namespace ci::test
