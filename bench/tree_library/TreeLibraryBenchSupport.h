#pragma once

// Timing and toolkit helpers shared by the tree library benchmarks.

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace tree_library_bench
{

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline void flushEvents()
{
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

// Starts the toolkit with the resource folder as working folder; false
// without a display.
inline bool startToolkit(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "The toolkit did not start: is there a display?\n");
        return false;
    }
    wxInitAllImageHandlers();
    wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
    return true;
}

} // namespace tree_library_bench
