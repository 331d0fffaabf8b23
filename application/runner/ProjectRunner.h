#pragma once

// The headless road from a saved project file to its results: the project is
// loaded into a document over a given resource folder (whose default scripts
// replace the file's), its scripts are refreshed, its simulator node is
// validated on a task thread through the task manager, and the node's numeric
// results are written as JSON: the program `veltrin_project_runner`, installed
// beside `veltrin`.
//
// The caller has set the process up as the application's start-up does: the
// toolkit initialised, the interpreter started and its lock released, the
// value types registered and the math libraries loaded (`runnerStartUp`).

#include <filesystem>
#include <iosfwd>
#include <string>

class wxLocale;

namespace Veltrin::runner
{

struct RunnerOptions
{
    std::filesystem::path resources; // holds ScriptEditor/dynamicSimulation.py and results.py
    std::filesystem::path project;
    std::filesystem::path output;       // the JSON file
    std::filesystem::path savedProject; // empty: the project is not saved after the run
    // A settings language code ("it_IT", ...): the interface language of the run,
    // as the application sets it up (locale and the resource folder's message
    // catalogues) and hands it to the scripted tasks. Empty: the process keeps
    // the C locale and no catalogue, and the tasks get no language (English).
    std::string language;
};

// Exit codes of the runner.
enum RunnerExit : int
{
    RUNNER_OK = 0,
    RUNNER_USAGE = 1,
    RUNNER_START_FAILED = 2,
    RUNNER_LOAD_FAILED = 3,
    RUNNER_RUN_FAILED = 4,
    RUNNER_WRITE_FAILED = 5,
};

const char* runnerUsage();

// Reads `<resources> <project> <output.json> [--save <project copy>] [--language <code>]`;
// false with the reason in `error`.
bool parseRunnerArguments(int argc, const char* const* argv, RunnerOptions& options, std::string& error);

// The interface language of `options`, set up as the application's start-up
// does before anything builds a translated text (the driver's labels are
// translated once): the translator hooks, the locale and the resource
// folder's catalogues. `locale` must stay alive for the whole run. Nothing
// happens without a language.
void runnerLanguage(const RunnerOptions& options, wxLocale& locale);

// What the application's start-up does before a project can be simulated,
// but the interpreter: the value types, the boundary tables, the math
// libraries. False with the reason in `error`.
bool runnerStartUp(std::string& error);

// What the runner says when `project` does not load: the loader's `reason`
// ("Can't open file", "Unknown file format", "Obsolete software", "Unsupported
// file format" or another text) and the project type it recognised (-1 for
// none). A file of a kind the runner takes (a ".plq" or ".plz" name, or a 2D
// or 3D project's head under any name) is damaged or not a project file; only
// a file of another kind is an unsupported format, with the kinds it takes.
std::string loadFailureMessage(const std::filesystem::path& project, int projectType,
                               const std::string& reason);

// Runs one project; the reason of a failure goes to `err`. Returns a RunnerExit.
int runProject(const RunnerOptions& options, std::ostream& err);

} // namespace Veltrin::runner
