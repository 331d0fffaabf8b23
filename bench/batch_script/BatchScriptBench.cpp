// Timed program (not part of the test run), under an X display:
//   xvfb-run -a build/bench/batch_script/batch_script_bench
// The example wall (examples/plane-wall.plq) simulated ten times from
// scratch, each after the construction lines were invalidated, two ways in
// the same run and the same window: by a console command that calls
// MainFrame.invalidateProject() and MainFrame.simulate() ten times (the
// scripts' calling protocol: yields, waits, the tab switch, conversions),
// and by the Simulation tab's Simulate button, each press followed by the
// wait for the task's end. Medians of five rounds of ten; the script's
// protocol may add at most 10 % to the simulations' time.

#include "../common/Timing.h"
#include "../common/ToolkitEvents.h"
#include "../common/ToolkitMain.h"

#include "AnySerializationTypes.h"
#include "ApplicationServices.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "ProjectData.h"
#include "PythonConsoleFrame.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "TaskManager.h"
#include "ValidatorGraphInst.h"
#include "python/PythonContext.h"
#include "torviIPP.h"
#include "torviMKL.h"

#include "algorithm_validator/AlgorithmValidator.h"
#include "heat_conduction_2d/Climatic.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/log.h>

#include <cstdio>
#include <vector>

namespace
{

using namespace Veltrin;
using bench::Clock;
using bench::median;

constexpr int simulations = 10;
constexpr int rounds = 5;

void settle(MainFrame& frame)
{
    for (int i = 0; i < 1000; ++i)
    {
        frame.waitForTasksEnd();
        bench::flushEvents();
        if (!frame.getTaskManager()->hasRunningTasks() && frame.getMainNotebook()->IsEnabled())
            return;
    }
}

void invalidate(MainFrame& frame)
{
    const auto& graph = frame.getProject()->getValidatorGraph();
    for (int section = 0; section < graph->getNumConstructionLinesValidators(); ++section)
        graph->getConstructionLinesValidator(section)->invalidate();
}

wxButton* simulateButton(wxWindow* window)
{
    if (auto* button = dynamic_cast<wxButton*>(window); button && button->GetLabel() == wxT("Simulate"))
        return button;
    for (wxWindow* child : window->GetChildren())
        if (wxButton* found = simulateButton(child))
            return found;
    return nullptr;
}

int run()
{
    // Log messages go to standard error: a box at the end would wait for a click.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    if (!torviMKLLoad() || !torviIPPLoad())
    {
        std::fprintf(stderr, "the math libraries did not load\n");
        return 1;
    }
    addAnySerializationTypes();
    ProjectData::setResourceFolder(VELTRIN_RESOURCE_DIR);
    PythonContext::init();
    const auto settings = boost::make_shared<Settings>();
    (*ci::pparam("gui", settings->m_parameters))["startup_template_selection"] = false;
    const auto units = boost::make_shared<ci::UnitsManager>();
    const MainFrame::ClimaticCountries countries =
        boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    const auto project = boost::make_shared<ProjectData>(countries, *settings, ProjectDataSettings());
    PlainApplicationServices application{VELTRIN_RESOURCE_DIR};
    auto* frame = new MainFrame(nullptr, project, settings, units, countries, VELTRIN_RESOURCE_DIR, wxEmptyString,
                                application);
    frame->init(wxEmptyString, wxEmptyString);
    frame->Show();
    frame->setVerbose(false);
    settle(*frame);
    if (!frame->loadProject(wxT(VELTRIN_EXAMPLE_PROJECT), true, false))
    {
        std::fprintf(stderr, "the example project did not load\n");
        return 1;
    }
    settle(*frame);

    const std::string script = "for i in range(" + std::to_string(simulations) +
                               "):\n    MainFrame.invalidateProject()\n    MainFrame.simulate()\n";
    std::vector<double> scripted;
    std::vector<double> pressed;
    for (int round = 0; round < rounds; ++round)
    {
        settle(*frame);
        const Clock::time_point start = Clock::now();
        frame->getPythonConsole()->runCommand(script);
        settle(*frame);
        scripted.push_back(bench::millisecondsSince(start));

        frame->getMainNotebook()->SetSelection(static_cast<std::size_t>(frame->pagePosition(ID_SIMULATION_PANEL)));
        settle(*frame);
        wxButton* simulate = simulateButton(frame->getSimulationPanel());
        if (simulate == nullptr)
        {
            std::fprintf(stderr, "no Simulate button on the Simulation tab\n");
            return 1;
        }
        const Clock::time_point reference = Clock::now();
        for (int i = 0; i < simulations; ++i)
        {
            invalidate(*frame);
            wxCommandEvent click(wxEVT_BUTTON, simulate->GetId());
            click.SetEventObject(simulate);
            simulate->ProcessWindowEvent(click);
            settle(*frame);
        }
        pressed.push_back(bench::millisecondsSince(reference));
    }
    const double script10 = median(scripted);
    const double button10 = median(pressed);
    std::printf("ten simulations of the example wall from invalid construction lines\n");
    std::printf("  batch script (invalidateProject + simulate) %9.1f ms\n", script10);
    std::printf("  Simulate button, wait for each task's end   %9.1f ms\n", button10);
    std::printf("  the script's protocol adds %.1f %% (target: at most 10 %%)\n",
                100.0 * (script10 - button10) / button10);
    std::fflush(stdout);
    frame->Destroy();
    bench::flushEvents();
    return 0;
}

} // namespace

int main(int, char** argv)
{
    return bench::runWithToolkit(argv, run);
}
