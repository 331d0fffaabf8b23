#include "TopLevelWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <thread>

namespace ci::test
{

namespace
{

// Windows of other processes may go between listing and reading them; the
// error that gives is no failure of the search (the default handler would end
// the process).
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// Sets the ignoring handler for its lifetime.
class ErrorsIgnored
{
public:
    ErrorsIgnored() : m_previous(XSetErrorHandler(ignoreError)) {}
    ~ErrorsIgnored() { XSetErrorHandler(m_previous); }
    ErrorsIgnored(const ErrorsIgnored&) = delete;
    ErrorsIgnored& operator=(const ErrorsIgnored&) = delete;

private:
    int (*m_previous)(Display*, XErrorEvent*);
};

bool windowOf(Display* display, Window window, pid_t pid, const std::string& title)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", True);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", True);
    if (pidAtom == None || nameAtom == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool ours = false;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && count == 1)
        ours = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    if (data != nullptr)
        XFree(data);
    if (!ours)
        return false;
    data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, nameAtom, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr)
        name.assign(reinterpret_cast<char*>(data), count);
    if (data != nullptr)
        XFree(data);
    XWindowAttributes attributes;
    const bool mapped =
        XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    return mapped && name.rfind(title, 0) == 0;
}

} // namespace

unsigned long findTopLevelWindow(pid_t pid, const std::string& title)
{
    const ErrorsIgnored ignored;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    {
        for (unsigned int i = 0; i < count && found == 0; ++i)
            if (windowOf(display, children[i], pid, title))
                found = children[i];
        if (children != nullptr)
            XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

unsigned long waitForTopLevelWindow(pid_t pid, const std::string& title, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end)
    {
        if (const unsigned long window = findTopLevelWindow(pid, title))
            return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

void requestWindowClose(unsigned long window)
{
    const ErrorsIgnored ignored;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

} // namespace ci::test
