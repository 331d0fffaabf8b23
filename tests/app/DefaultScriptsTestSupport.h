#pragma once

// Helpers of the default-scripts tests: the program's own resource folder, a
// document over its default scripts, a headless run of a document through the
// project runner with those scripts, and the options of the simulation
// settings that the scripts honour.

#include "ProjectData.h"

#include "heat_conduction_2d/SimulatorInterface.h"

#include "parameter/Parameters.h"

#include <boost/any.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/shared_ptr.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Veltrin::test
{

// The program's resource folder in the source tree, where the default scripts
// live (ScriptEditor/dynamicSimulation.py and results.py).
std::filesystem::path defaultResources();

// A new, empty document whose scripts are the default scripts.
boost::shared_ptr<ProjectData> newDefaultScriptsDocument();

// What a headless run of a document gave.
struct DefaultScriptsRun
{
    int exitCode = -1;
    std::string standardError;
    // The runner's numeric JSON (texts left out).
    boost::property_tree::ptree json;
    // The project saved after the run and loaded again; it keeps the node's
    // outputs alive.
    boost::shared_ptr<ProjectData> reloaded;
    // The simulator node's outputs and output descriptors after the reload.
    ci::ParameterMap outputs;
    ci::DescriptorList descriptors;

    // "simulation_<n>" of the outputs, or null.
    const ci::ParameterMap* simulation(int n) const;
    // The top-level descriptor bound to `bind`, or null.
    const ci::ParameterMap* descriptor(const std::string& bind) const;
};

// Saves `document`, runs it through the headless runner with the default
// scripts and loads the simulated project again. A run that fails leaves
// `json`, `outputs` and `descriptors` empty; see `exitCode` and `standardError`.
DefaultScriptsRun runDefaultScripts(ProjectData& document);
// The same over the scripts of another resource folder, with further runner
// options (such as "--language", "it_IT").
DefaultScriptsRun runDefaultScripts(ProjectData& document, const std::filesystem::path& resources,
                                    const std::vector<std::string>& runnerOptions);

// Imports the THERM file into section 0 of `document` as File > Import's step does; false when the
// file gave no detail.
bool importTherm(ProjectData& document, const std::filesystem::path& file);

// The boundary results ("advanced_results", "boundary") of a run's outputs;
// throws std::runtime_error without them.
const ci::ParameterMap& boundaryResultsOf(const ci::ParameterMap& simulation);
// A list of maps under `key` as a script left it (grid rows, boundary records,
// nested descriptors): a list of maps, or of values of which those holding a
// map are taken; empty without the key.
std::vector<ci::ParameterMap> mapsOf(const ci::ParameterMap& map, const char* key);

// Sets one option of the simulation settings of `section` (fill 0, boundary
// 0): the Basic or Advanced tab ("simulation_settings"), the Steady tab
// ("flows") or the Dynamic tab ("transient").
void setSimulationOption(ProjectData& document, const std::string& tab, const std::string& key,
                         const boost::any& value, int section = 0);
void setSteadyOption(ProjectData& document, const std::string& key, const boost::any& value, int section = 0);
void setDynamicOption(ProjectData& document, const std::string& key, const boost::any& value,
                      int section = 0);

// Gives the `variant` values ("dew" for "Surf. cond.", "mold") of boundary condition `id` of
// `section` a fixed surface resistance of their own, as the boundary panel does.
void setSurfaceResistance(ProjectData& document, const char* variant, int id, double resistance,
                          int section = 0);

// Declares the couple (internal boundary id, external boundary id) as the main
// internal/external couple of `section`, as the boundary coupling panel does.
void setMainCouple(ProjectData& document, int internalId, int externalId, int section = 0);

// ---- The default simulation script against a stand-in driver ----

class RecordingSink;

// The source of the default simulation script (ScriptEditor/dynamicSimulation.py).
std::string defaultSimulationScript();
// Runs `source` as the simulation script (task 0) against `driver`; what it
// prints goes to `messages` when given. The task's answer.
bool runSimulationScript(const boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t>& driver,
                         const std::string& source, ci::ParameterMap& output, RecordingSink* messages = nullptr);
// A run's boundary results ("advanced_results"/"boundary") over an internal
// environment (id 0, 20 °C) and an external one (id 1, 0 °C), each its own
// group, with `records` as their boundary analysis ("tf_analysis").
ci::ParameterMap twoEnvironmentResults(std::vector<boost::any> records);

} // namespace Veltrin::test
