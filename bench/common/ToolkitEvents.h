#pragma once

// Lets the toolkit catch up between timed steps: the events queued so far, those their handlers
// queue in turn, and the paints and native events the display has sent.

#include <wx/app.h>

namespace bench
{

inline void flushEvents()
{
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

} // namespace bench
