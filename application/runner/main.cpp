// The headless project runner `veltrin_project_runner`; see ProjectRunner.h
// and the usage text.

#include "ProjectRunner.h"

#include "python/PythonContext.h"

#include <wx/init.h>
#include <wx/intl.h>

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    using namespace Veltrin::runner;

    RunnerOptions options;
    std::string error;
    if (!parseRunnerArguments(argc, argv, options, error))
    {
        std::cerr << error << "\n" << runnerUsage();
        return RUNNER_USAGE;
    }

    // Threads, event handlers and the pending-event queue need the toolkit; no display does.
    wxInitializer toolkit;
    if (!toolkit.IsOk())
    {
        std::cerr << "The toolkit cannot be initialised.\n";
        return RUNNER_START_FAILED;
    }
    wxLocale locale;
    runnerLanguage(options, locale);
    if (!runnerStartUp(error))
    {
        std::cerr << error << "\n";
        return RUNNER_START_FAILED;
    }
    try
    {
        Veltrin::PythonContext::init();
    }
    catch (const std::exception& e)
    {
        std::cerr << "The Python interpreter cannot start: " << e.what() << "\n";
        return RUNNER_START_FAILED;
    }

    const int code = runProject(options, std::cerr);
    Veltrin::PythonContext::shutdown();
    return code;
}
