// Timed program (not part of the test run), under an X display:
//   simulation_panel_bench
// A main window whose section's simulator node holds ten dynamic simulations
// of 100 steps each (40 outputs per simulation and per step, stored with
// the type their descriptors give: a value of another type never compares
// equal, and the panel is then rebuilt on every refresh) is
// refreshed by the Simulation tab's updateControls, as the main window does
// after every change of the project, section or results. Beside it, in the
// same rounds: the full comparison of the results panel with the node alone
// (what a change counter of the node would replace) and the rebuild of the
// results panel that a difference costs. Medians of 50 rounds; the budget
// of a refresh is 20 ms.

#include "../common/Timing.h"
#include "../common/ToolkitMain.h"

#include "ApplicationServices.h"
#include "MainFrame.h"
#include "ProjectData.h"
#include "Settings.h"
#include "SimulationPanel.h"
#include "SimulationResultGUIManagerBase.h"

#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterComparison.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"

#include <boost/make_shared.hpp>

#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using namespace Veltrin;
using bench::Clock;
using bench::median;

constexpr int simulations = 10;
constexpr int steps = 100;
constexpr int outputs = 40;

void dispatchPending()
{
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    wxTheApp->ProcessPendingEvents();
}

ci::ParameterMap outputsOf(double base)
{
    ci::ParameterMap map;
    for (int i = 0; i < outputs; ++i)
        map["output_" + std::to_string(i)] = static_cast<float>(base + i);
    return map;
}

// The results of the section: per simulation its outputs, its tag and its steps.
void fillResults(ci::heat_conduction_2d::SimulatorValidator& simulator)
{
    std::vector<ci::ParameterMap> members;
    for (int i = 0; i < outputs; ++i)
        members.push_back({{"bind", "output_" + std::to_string(i)},
                           {"type", std::string("float")},
                           {"name", std::wstring(L"Output")},
                           {"enabled", false}});
    ci::ParameterMap& values = simulator.getParameterMap();
    std::vector<ci::ParameterMap>& descriptors = simulator.getDescriptors();
    descriptors.clear();
    for (int s = 1; s <= simulations; ++s)
    {
        const std::string bind = "simulation_" + std::to_string(s);
        ci::ParameterMap simulation = outputsOf(s);
        std::vector<boost::any> stepMaps;
        for (int k = 0; k < steps; ++k)
            stepMaps.emplace_back(outputsOf(s * 1000.0 + k));
        simulation["dynamic_steps"] = stepMaps;
        simulation["dynamic_start_time"] = 0.0;
        simulation["dynamic_end_time"] = 3600.0 * steps;
        values[bind] = simulation;
        descriptors.push_back({{"bind", bind},
                               {"type", std::string("parameter_map")},
                               {"name", std::wstring(L"Run ") + std::to_wstring(s)},
                               {"__tag__", std::wstring(L"d_s")},
                               {"parameter_map_style", std::string("tabbed")},
                               {"parameter_map", members}});
    }
}

template <class Step> double timed(Step&& step)
{
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int run()
{
    const auto settings = boost::make_shared<Settings>();
    // Log lines go to standard error: a log box at the toolkit's end would wait for a click.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    // A start without a file would wait in the template chooser.
    (*ci::pparam("gui", settings->m_parameters))["startup_template_selection"] = false;
    const auto units = boost::make_shared<ci::UnitsManager>();
    const MainFrame::ClimaticCountries countries =
        boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    const auto project = boost::make_shared<ProjectData>(countries, *settings, ProjectDataSettings());
    // Outlives the window, which the toolkit deletes only at its end.
    static PlainApplicationServices application{VELTRIN_RESOURCE_DIR};
    auto* frame = new MainFrame(nullptr, project, settings, units, countries, VELTRIN_RESOURCE_DIR,
                                wxEmptyString, application);
    frame->init(wxEmptyString, wxEmptyString);
    frame->Show();
    dispatchPending();

    SimulationPanel& panel = *frame->getSimulationPanel();
    const auto simulator = panel.getCurrentSimulatorValidator();
    if (!simulator || !panel.getCurrentSimulationManager())
    {
        std::fprintf(stderr, "the new project has no section to hold results\n");
        return 1;
    }
    fillResults(*simulator);
    panel.getCurrentSimulationManager()->setCurrentSimulation(0, 0);
    panel.updateControls();
    dispatchPending();
    if (panel.getCurrentSimulationManager()->getNumSimulations() != simulations)
    {
        std::fprintf(stderr, "the results editor sees %d simulations\n",
                     panel.getCurrentSimulationManager()->getNumSimulations());
        return 1;
    }

    TorviKastelworksWidgets::TorviParamsPanel& results = *panel.getResultsParamsPanel();
    // The panel holds the node's descriptors marked read-only, as it shows them.
    ci::DescriptorList shown = simulator->getDescriptors();
    ci::makeReadOnly(ci::ParameterMapVector(shown));
    constexpr int rounds = 50;
    std::vector<double> refresh;
    std::vector<double> compare;
    std::vector<double> rebuild;
    bool same = true;
    for (int round = 0; round < rounds; ++round)
    {
        refresh.push_back(timed([&] { panel.updateControls(); }));
        compare.push_back(timed(
            [&]
            {
                same = ci::equal(results.getDescriptors(), shown) &&
                       ci::equal(results.getParameters(false), simulator->getParameterMap(),
                                 simulator->getDescriptors(), false);
            }));
        rebuild.push_back(timed([&] { results.setDescriptors(shown, simulator->getParameterMap()); }));
        dispatchPending();
    }
    const bool sameDescriptors = ci::equal(results.getDescriptors(), shown);
    std::printf("results: %d dynamic simulations x %d steps, %d outputs each; panel in step: %s"
                " (descriptors %s)\n",
                simulations, steps, outputs, same ? "yes" : "NO", sameDescriptors ? "equal" : "differ");
    std::printf("updateControls (full comparison)   %8.3f ms  (budget 20 ms: %.2f of it)\n", median(refresh),
                median(refresh) / 20.0);
    std::printf("  results comparison alone         %8.3f ms  (%.1f %% of the refresh)\n", median(compare),
                100.0 * median(compare) / median(refresh));
    std::printf("  results panel rebuild on change  %8.3f ms  (%.1fx the comparison)\n", median(rebuild),
                median(rebuild) / median(compare));
    frame->Destroy();
    dispatchPending();
    return 0;
}

} // namespace

int main(int, char** argv)
{
    return bench::runWithToolkit(argv, run);
}
