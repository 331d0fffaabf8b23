#include "ProjectRunner.h"

#include "NumericResultsJson.h"

#include "ApplicationLocale.h"
#include "EditionLayouts.h"
#include "ProjectData.h"
#include "SimulatorEvent.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "parameter/Parameters.h"

#include "AnySerializationTypes.h"
#include "AnySerializationTypes3D.h"
#include "ValidatorGraphInst.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "torviIPP.h"
#include "torviMKL.h"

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

    std::optional<bool> result;

private:
    void onEvent(SimulatorEvent& event)
    {
        if (event.m_command == SimulatorEvent::TASK_ENDED && event.m_iValue == SIMULATION_TASK_ID)
            result = event.m_bResult;
    }
};

const char* const defaultScriptFiles[] = {"dynamicSimulation.py", "results.py"};

} // namespace

const char* runnerUsage()
{
    return "usage: veltrin_project_runner <resource folder> <project file> <results.json> "
           "[--save <project file>] [--language <code>]\n"
           "  Loads the project (its scripts replaced by the resource folder's "
           "ScriptEditor/dynamicSimulation.py and results.py),\n"
           "  simulates it through its simulator node and writes the node's numeric results as JSON.\n"
           "  --save writes the project with its results after the run.\n"
           "  --language runs in that interface language (a settings code such as it_IT), with the\n"
           "  resource folder's message catalogues.\n"
           "  Exit codes: 0 done, 1 usage, 2 start-up, 3 load, 4 simulation, 5 writing.\n";
}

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
            options.savedProject = std::filesystem::u8path(argv[++i]);
        }
        else if (argument == "--language")
        {
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
            {
                error = "--language needs a language code such as it_IT";
                return false;
            }
            options.language = argv[++i];
        }
        else if (argument.size() > 1 && argument[0] == '-' && argument[1] == '-')
        {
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

int runProject(const RunnerOptions& options, std::ostream& err)
{
    for (const char* script : defaultScriptFiles)
        if (!std::filesystem::is_regular_file(options.resources / "ScriptEditor" / script))
        {
            err << "The resource folder " << options.resources << " has no ScriptEditor/" << script << ".\n";
            return RUNNER_LOAD_FAILED;
        }
    ProjectData::setResourceFolder(options.resources);

    const auto countries = boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    const auto document = boost::make_shared<ProjectData>(countries, Settings(), ProjectDataSettings{});
    document->clear(true, false, std::string());

    const std::wstring projectPath = options.project.wstring();
    try
    {
        int projectType = -1;
        document->getProjectType(projectPath, projectType);
        if (projectType < 0)
        {
            err << "The file " << options.project << " is not a project file this program opens.\n";
            return RUNNER_LOAD_FAILED;
        }
        document->load(projectPath, projectType, 0);
    }
    catch (const std::exception& e)
    {
        err << "The project " << options.project << " cannot be loaded: " << e.what() << "\n";
        return RUNNER_LOAD_FAILED;
    }

    // As the main window does before it starts a scripted task: the loaded
    // project's settings carry the language of whoever saved it, the tasks
    // run in the program's own.
    if (!options.language.empty())
    {
        Settings settings = document->getApplicationSettings();
        ci::ParameterMap localization;
        ci::get_param("localization", settings.m_parameters, localization);
        ci::set_param("language", localization, options.language);
        ci::set_param("localization", settings.m_parameters, localization);
        document->setApplicationSettings(settings);
    }
    document->refreshScripts();

    TaskEndReceiver receiver;
    {
        TaskManager tasks(&receiver, [](int) {});
        tasks.startTask(document->getValidatorGraph()->getSimulatorValidator(), SIMULATION_TASK_ID,
                        L"Simulation", TaskManager::WAIT_FOR_TASKS);
        tasks.waitForTasksEnd();
    }
    // As the GUI thread's event loop would; a handler alone handles one event per call.
    if (wxAppConsole* const application = wxAppConsole::GetInstance())
        application->ProcessPendingEvents();
    if (!receiver.result)
    {
        err << "The simulation of " << options.project << " ended without reporting its end.\n";
        return RUNNER_RUN_FAILED;
    }
    if (!*receiver.result)
    {
        err << "The simulation of " << options.project << " failed; the scripts' messages above tell why.\n";
        return RUNNER_RUN_FAILED;
    }

    {
        std::ofstream out(options.output, std::ios::binary | std::ios::trunc);
        if (out)
            writeNumericJson(document->getValidatorGraph()->getSimulatorValidator()->getParameterMap(), out);
        out.flush();
        if (!out)
        {
            err << "The results cannot be written to " << options.output << ".\n";
            return RUNNER_WRITE_FAILED;
        }
    }

    if (!options.savedProject.empty() && !document->save(options.savedProject.wstring(), 0))
    {
        err << "The project cannot be saved to " << options.savedProject << ".\n";
        return RUNNER_WRITE_FAILED;
    }
    return RUNNER_OK;
}

} // namespace Veltrin::runner
