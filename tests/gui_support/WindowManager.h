#pragma once

#include "ChildProcess.h"

#include <wx/gdicmn.h>

#include <memory>

class wxTopLevelWindow;

namespace ci::test
{

// A window manager (openbox) on the test's display for as long as the object
// lives, for the road tests of what a desktop decides and a bare X server
// does not: where a window that shows is put, which window has the keyboard
// and which lies above another. The test fails when it does not start.
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool running() const { return m_bRunning; }

private:
    std::unique_ptr<ChildProcess> m_process;
    bool m_bRunning = false;
};

// The rectangle on screen of the frame the window manager draws around
// `window` (the window itself without one), as the X server has it now.
wxRect frameOnScreen(const wxTopLevelWindow& window);

// True when `upper` lies above `lower` in the X server's stacking order of
// top-level windows.
bool stackedAbove(const wxTopLevelWindow& upper, const wxTopLevelWindow& lower);

} // namespace ci::test
