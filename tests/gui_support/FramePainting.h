#pragma once

// Painting a window until it has drawn a new frame, for the tests that read
// back what a GL canvas shows.

#include "GuiTestEnvironment.h"

#include <wx/utils.h>
#include <wx/window.h>

namespace ci::test
{

// Refreshes `window`, handles the pending events and updates it until
// `frames` (which its paint counts) moves on: at most 200 rounds, 5 ms apart
// (about a second).
inline void paintNewFrame(wxWindow& window, const int& frames)
{
    const int before = frames;
    for (int i = 0; i < 200 && frames == before; ++i)
    {
        window.Refresh(false);
        processPendingEvents();
        window.Update();
        if (frames == before)
            wxMilliSleep(5);
    }
}

} // namespace ci::test
