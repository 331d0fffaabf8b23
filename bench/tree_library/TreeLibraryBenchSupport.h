#pragma once

// Timing and toolkit helpers shared by the tree library benchmarks.

#include "../common/Timing.h"
#include "../common/ToolkitEvents.h"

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

using bench::Clock;
using bench::millisecondsSince;
using bench::median;
using bench::flushEvents;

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
