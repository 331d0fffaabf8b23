#pragma once

// Starts the toolkit for a benchmark that draws into real windows, runs it and shuts the toolkit
// down again; 1 when the toolkit cannot start (no display).

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

namespace bench
{

template <class Run> int runWithToolkit(char** argv, Run run)
{
    // The toolkit sees no arguments: it would refuse the benchmark's own.
    int toolkitArgc = 1;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(toolkitArgc, argv))
    {
        std::fprintf(stderr, "the toolkit did not start (is DISPLAY set?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    const int result = run();
    wxEntryCleanup();
    return result;
}

} // namespace bench
