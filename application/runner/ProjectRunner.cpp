/*
 * Parses the runner's arguments, prepares the process and carries one project from its file
 * through a simulation to a JSON file. Control passes from parseRunnerArguments through
 * runnerLanguage and runnerStartUp to runProject, which picks the document class by the recognised
 * type, loads it and starts the simulator on a task thread. The task's outcome comes back as an
 * event that a local handler stores, so it can be read only after the pending events have been
 * processed. The simulator chosen before the run then supplies the failure text or the results,
 * and its section number decides how the project is saved. Each stage that fails writes its reason
 * and returns its own exit code, and no later stage runs.
 */
#include "ProjectRunner.h"

#include "NumericResultsJson.h"

#include "ApplicationLocale.h"
#include "EditionLayouts.h"
#include "ProjectData.h"
#include "ProjectData3D.h"
#include "ProjectFileFormat.h"
#include "SimulatorEvent.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "parameter/Parameters.h"

#include "AnySerializationTypes.h"
#include "AnySerializationTypes3D.h"
#include "ValidatorGraphInst.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "torviIPP.h"
#include "torviMKL.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/make_shared.hpp>
#include <wx/app.h>
#include <wx/event.h>

#include <exception>
#include <fstream>
#include <optional>
#include <ostream>
#include <vector>

namespace Veltrin::runner
{

namespace
{

// Stands where the main window stands for the task manager: it receives the
// task's events and keeps the result of its end event.
class TaskEndReceiver : public wxEvtHandler
{
public:
    TaskEndReceiver() { Bind(SIMULATOR_EVT, &TaskEndReceiver::onEvent, this); }

    // Three states: empty until the end event has been handled, then true or false as the task
    // ended. runProject reports an empty result differently from a false one.
    std::optional<bool> result;

private:
    void onEvent(SimulatorEvent& event)
    {
        // Both tests are needed: the same event type carries other commands, and an end event may
        // belong to a task with another id.
        if (event.m_command == SimulatorEvent::TASK_ENDED && event.m_iValue == SIMULATION_TASK_ID)
            result = event.m_bResult;
    }
};

const char* const defaultScriptFiles[] = {"dynamicSimulation.py", "results.py"};

const char* const takenFiles =
    "the runner takes 2D project files (\".plq\") and 3D project files (\".plz\").";

// The project types are bit flags, so one mask with a bitwise and tests for all three kinds.
constexpr int runnableTypes =
    ProjectData::ProjectTypeOX2 | ProjectData::ProjectTypePQ2 | ProjectData::ProjectType3D;

bool hasTakenName(const std::filesystem::path& project)
{
    // The extension includes its dot and is compared without regard to case, so "wall.PLQ"
    // matches. A file named just ".plq" has an empty extension by the standard's rules and does
    // not.
    const std::string extension = project.extension().string();
    return boost::iequals(extension, ".plq") || boost::iequals(extension, ".plz");
}

// What a run simulates: a 2D project's simulator; in a 3D project the 3D
// model when levels stack its sections, else its first section, which is
// then the whole project.
struct SimulatedPart
{
    // Shared ownership: runProject reads the failure text and the output parameters from this same
    // object after the task has ended.
    boost::shared_ptr<ci::heat_conduction_2d::SimulatorValidator> simulator;
    int section = -1; // -1: the whole project
};

SimulatedPart simulatedPart(const ProjectData& document)
{
    // The cast gives null for a plain 2D document, which has one simulator and no section to
    // choose.
    const auto* project3D = dynamic_cast<const ProjectData3D*>(&document);
    if (!project3D)
        return {document.getValidatorGraph()->getSimulatorValidator(), -1};
    const auto& graph = project3D->getValidatorGraph3D();
    const auto extrusion = graph.getExtrusionValidator();
    // Each test guards the next: the validator may be null, then its input may be null, then the
    // input may be empty. In all three cases the first section is simulated instead of the 3D
    // model.
    if (extrusion && extrusion->getGraphExtrusionInput() && extrusion->getGraphExtrusionInput()->size() > 0)
        return {graph.getSimulatorValidator(), -1};
    return {graph.getSimulatorValidator(0), 0};
}

// A 3D project saved under a ".plq" name keeps the simulated section.
bool saveProject(ProjectData& document, const SimulatedPart& part, const std::filesystem::path& path)
{
    const std::wstring file = path.wstring();
    const bool twoDimensionalFile = path.extension() == ".plq" || path.extension() == ".PLQ";
    // A 2D document goes to the plain save whatever the name. In a 3D one, -1 stands for the whole
    // project and is no index, so section 0 is taken then.
    if (dynamic_cast<ProjectData3D*>(&document) && twoDimensionalFile)
        return document.saveSection(file, part.section < 0 ? 0 : part.section, 0);
    return document.save(file, 0);
}

} // namespace

const char* runnerUsage()
{
    // The codes in the last line repeat the values of RunnerExit; a change to one needs the other.
    return "usage: veltrin_project_runner <resource folder> <project file> <results.json> "
           "[--save <project file>] [--language <code>]\n"
           "  Loads the project, a 2D (\".plq\") or 3D (\".plz\") project file (its scripts replaced by\n"
           "  the resource folder's ScriptEditor/dynamicSimulation.py and results.py), simulates it\n"
           "  through its simulator node and writes the node's numeric results as JSON. A 3D project\n"
           "  simulates its 3D model when levels stack its sections, else its first section.\n"
           "  --save writes the project with its results after the run (a 3D project saved under a\n"
           "  \".plq\" name as the simulated section).\n"
           "  --language runs in that interface language (a settings code such as it_IT), with the\n"
           "  resource folder's message catalogues.\n"
           "  Exit codes: 0 done, 1 usage, 2 start-up, 3 load, 4 simulation, 5 writing.\n";
}

// Options and positional arguments may be mixed: "res a.plz --save b.plz out.json" leaves res,
// a.plz and out.json as the three positionals and b.plz as the saved project. A repeated option
// keeps its last value. On false, options may already be partly filled.
bool parseRunnerArguments(int argc, const char* const* argv, RunnerOptions& options, std::string& error)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--save")
        {
            if (i + 1 >= argc)
            {
                error = "--save needs the path of the project file to write";
                return false;
            }
            // The increment consumes the value, so the loop does not see it again as a positional.
            // The value is not inspected, so one that starts with two dashes is taken as a path.
            options.savedProject = std::filesystem::u8path(argv[++i]);
        }
        else if (argument == "--language")
        {
            // An empty code is refused because an empty language means that none was asked for.
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
            {
                error = "--language needs a language code such as it_IT";
                return false;
            }
            options.language = argv[++i];
        }
        else if (argument.size() > 1 && argument[0] == '-' && argument[1] == '-')
        {
            // Only two leading dashes mark an option; an argument such as "-x" counts as a
            // positional.
            error = "unknown option " + argument;
            return false;
        }
        else
            positional.push_back(argument);
    }
    if (positional.size() != 3)
    {
        error = "expected 3 arguments, got " + std::to_string(positional.size());
        return false;
    }
    options.resources = std::filesystem::u8path(positional[0]);
    options.project = std::filesystem::u8path(positional[1]);
    options.output = std::filesystem::u8path(positional[2]);
    return true;
}

void runnerLanguage(const RunnerOptions& options, wxLocale& locale)
{
    if (options.language.empty())
        return;
    TorviKastelworksWidgets::installTranslators();
    TorviKastelworksWidgets::initLocale(locale, options.language, wxString(options.resources.wstring()));
}

bool runnerStartUp(std::string& error)
{
    addAnySerializationTypes();
    addAnySerializationTypes3D();
    // The layouts the program applies at start-up, so that scripts see the program's choices.
    applyEditionLayouts();
    // The handler matches a thrown C string, which a handler for std::exception would not.
    try
    {
        torviMKLLoad();
        torviIPPLoad();
    }
    catch (const char* reason)
    {
        error = std::string("the math libraries cannot be loaded: ") + reason;
        return false;
    }
    return true;
}

std::string loadFailureMessage(const std::filesystem::path& project, int projectType,
                               const std::string& reason)
{
    namespace pf = project_file;
    const std::string file = "\"" + project.u8string() + "\"";
    if (reason == pf::cantOpenFile)
        return "The file " + file + " cannot be opened: it does not exist or cannot be read.";
    // -1 has every bit set and would match the mask, so the sign is tested first.
    const bool runnable = projectType > 0 && (projectType & runnableTypes) != 0;
    // With type -1, "notes.txt" ends here as unsupported, while "notes.plq" goes on to the
    // messages below. This test precedes the one for a newer version, so a file of another kind
    // never gets that message.
    if (!runnable && !hasTakenName(project))
        return std::string(pf::unsupportedFileFormat) + ": " + file + " is not a project file; " + takenFiles;
    if (reason == pf::obsoleteSoftware)
        return "The project file " + file +
               " was written by a newer version of the program, which this one cannot read (" +
               pf::obsoleteSoftware + ").";
    return "The project file " + file + " is damaged or not a project file: it cannot be loaded.";
}

int runProject(const RunnerOptions& options, std::ostream& err)
{
    for (const char* script : defaultScriptFiles)
        if (!std::filesystem::is_regular_file(options.resources / "ScriptEditor" / script))
        {
            // Streaming a path adds double quotes by itself, so these messages write none;
            // loadFailureMessage builds a string and adds its own.
            err << "The resource folder " << options.resources << " has no ScriptEditor/" << script << ".\n";
            return RUNNER_LOAD_FAILED;
        }
    ProjectData::setResourceFolder(options.resources);

    const auto countries = boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    const std::wstring projectPath = options.project.wstring();
    boost::shared_ptr<ProjectData> document;
    // Declared outside the try block so that the handler can pass on whatever type was recognised
    // before the exception, or -1.
    int projectType = -1;
    try
    {
        // The 3D document recognises every project file the program writes.
        auto project3D = boost::make_shared<ProjectData3D>(countries, Settings(), ProjectDataSettings{});
        // Fills projectType through its reference parameter. For a 2D file this 3D document serves
        // only to recognise the type and is then dropped for a plain ProjectData.
        project3D->getProjectType(projectPath, projectType);
        if (projectType & ProjectData::ProjectType3D)
            document = project3D;
        else if (projectType & (ProjectData::ProjectTypeOX2 | ProjectData::ProjectTypePQ2))
            document = boost::make_shared<ProjectData>(countries, Settings(), ProjectDataSettings{});
        if (!document)
        {
            err << loadFailureMessage(options.project, projectType, project_file::unknownFileFormat) << "\n";
            return RUNNER_LOAD_FAILED;
        }
        document->clear(true, false, std::string());
        document->load(projectPath, projectType, 0);
    }
    catch (const std::exception& e)
    {
        err << loadFailureMessage(options.project, projectType, e.what()) << "\n";
        return RUNNER_LOAD_FAILED;
    }

    // As the main window does before it starts a scripted task: the loaded
    // project's settings carry the language of whoever saved it, the tasks
    // run in the program's own.
    if (!options.language.empty())
    {
        // A copy: the changes below reach the document only through setApplicationSettings.
        Settings settings = document->getApplicationSettings();
        ci::ParameterMap localization;
        ci::get_param("localization", settings.m_parameters, localization);
        ci::set_param("language", localization, options.language);
        // The nested map was read into a local object, so it has to be stored back; its other
        // entries are kept.
        ci::set_param("localization", settings.m_parameters, localization);
        document->setApplicationSettings(settings);
    }
    document->refreshScripts();

    const SimulatedPart part = simulatedPart(*document);
    // Declared outside the block below so that it outlives the task manager, which holds a pointer
    // to it, and is still there when the events are processed.
    TaskEndReceiver receiver;
    {
        TaskManager tasks(&receiver, [](int) {});
        tasks.startTask(part.simulator, SIMULATION_TASK_ID, L"Simulation", TaskManager::WAIT_FOR_TASKS);
        tasks.waitForTasksEnd();
    }
    // As the GUI thread's event loop would; a handler alone handles one event per call.
    if (wxAppConsole* const application = wxAppConsole::GetInstance())
        application->ProcessPendingEvents();
    // Tests whether a result arrived at all; its value is tested next.
    if (!receiver.result)
    {
        err << "The simulation of " << options.project << " ended without reporting its end.\n";
        return RUNNER_RUN_FAILED;
    }
    if (!*receiver.result)
    {
        // The reason the run gave (a refusal to start, a script's error), in the words the
        // window shows; the scripts' tracebacks, when they ran, stand above it.
        const std::string& failure = part.simulator->getFailure();
        if (failure.empty())
            err << "The simulation of " << options.project
                << " failed; the scripts' messages above tell why.\n";
        else
            err << "The simulation of " << options.project << " failed: " << failure << "\n";
        return RUNNER_RUN_FAILED;
    }

    {
        // Binary mode keeps line ends as written. The block closes the file before the project is
        // saved.
        std::ofstream out(options.output, std::ios::binary | std::ios::trunc);
        if (out)
            writeRunResultsJson(part.simulator->getParameterMap(), out);
        // Pushes out buffered bytes so that a late error, such as a full disk, shows in the test
        // below. A file that did not open fails the same test, so one message covers both.
        out.flush();
        if (!out)
        {
            err << "The results cannot be written to " << options.output << ".\n";
            return RUNNER_WRITE_FAILED;
        }
    }

    // Saving comes last, so if it fails the JSON file is already complete although the exit code
    // is 5.
    if (!options.savedProject.empty() && !saveProject(*document, part, options.savedProject))
    {
        err << "The project cannot be saved to " << options.savedProject << ".\n";
        return RUNNER_WRITE_FAILED;
    }
    return RUNNER_OK;
}

} // namespace Veltrin::runner
