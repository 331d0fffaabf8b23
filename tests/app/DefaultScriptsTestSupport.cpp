#include "DefaultScriptsTestSupport.h"

#include "PlaneWallDocument.h"
#include "PythonTaskTestSupport.h"
#include "PythonTestSupport.h"

#include "EditionLayouts.h"
#include "SimulationTask.h"

#include "../ci/support/ScratchFolder.h"

#include "ThermImportInst.h"
#include "ValidatorGraphInst.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include <boost/make_shared.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Veltrin::test
{

std::filesystem::path defaultResources()
{
    return VELTRIN_DEFAULT_RESOURCES;
}

boost::shared_ptr<ProjectData> newDefaultScriptsDocument()
{
    // The tables as the program and the runner have them from their start: a condition made here
    // then carries what one made in the program carries.
    static const bool laidOut = (applyEditionLayouts(), true);
    (void)laidOut;
    registerProjectValueTypes();
    // Set on the class, not on one document, and before the constructor runs, so the folder is
    // already in place when the document is made.
    ProjectData::setResourceFolder(defaultResources());
    const auto countries = boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>();
    auto document = boost::make_shared<ProjectData>(countries, Settings(), ProjectDataSettings{});
    document->clear(true, false, std::string());
    return document;
}

const ci::ParameterMap* DefaultScriptsRun::simulation(int n) const
{
    const ci::ParameterMap* map = nullptr;
    if (ci::get_param(("simulation_" + std::to_string(n)).c_str(), outputs, map))
        return map;
    return nullptr;
}

// Rows without a text under "bind" are skipped and the first match wins. The pointer leads into
// `descriptors`, so it must not outlive this run object or a change of that list.
const ci::ParameterMap* DefaultScriptsRun::descriptor(const std::string& bind) const
{
    for (const auto& row : descriptors)
    {
        std::string rowBind;
        if (ci::get_param("bind", row, rowBind) && rowBind == bind)
            return &row;
    }
    return nullptr;
}

DefaultScriptsRun runDefaultScripts(ProjectData& document)
{
    return runDefaultScripts(document, defaultResources(), {});
}

DefaultScriptsRun runDefaultScripts(ProjectData& document, const std::filesystem::path& resources,
                                    const std::vector<std::string>& runnerOptions)
{
    // The folder is local to this call, so whatever the caller needs is read into `run` before
    // returning.
    ci::test::ScratchFolder scratch;
    const auto project = scratch / "project.plq";
    const auto simulated = scratch / "simulated.plq";
    const auto results = scratch / "results.json";
    // A failed save throws, which keeps `exitCode` for the runner's own answer.
    if (!document.save(project.wstring(), 0))
        throw std::runtime_error("the document cannot be saved to " + project.string());

    DefaultScriptsRun run;
    // The resource folder, the project and the results file go by position, in this order; the
    // caller's options follow after the "--save" pair.
    std::vector<std::string> arguments{resources.string(), project.string(), results.string(), "--save",
                                       simulated.string()};
    arguments.insert(arguments.end(), runnerOptions.begin(), runnerOptions.end());
    const RunnerProcess process = runRunner(arguments);
    run.exitCode = process.exitCode;
    run.standardError = process.standardError;
    // On this path `reloaded` is still null, so callers check `exitCode` before they follow it.
    if (run.exitCode != 0)
        return run;

    run.json = readJson(results);
    // Loading into a new document makes the outputs those that were written to the saved project,
    // not values left over in `document`.
    run.reloaded = newDefaultScriptsDocument();
    const std::wstring file = simulated.wstring();
    int projectType = -1;
    // Comes before `load`, which takes the project type found here.
    run.reloaded->getProjectType(file, projectType);
    run.reloaded->load(file, projectType, 0);
    const auto node = run.reloaded->getValidatorGraph()->getSimulatorValidator();
    run.outputs = node->getParameterMap();
    run.descriptors = node->getDescriptors();
    return run;
}

bool importTherm(ProjectData& document, const std::filesystem::path& file)
{
    const auto holder = [](const boost::shared_ptr<ci::AlgorithmValidator>& node)
    { return boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(node); };
    const auto& graph = document.getValidatorGraph();
    // The step receives the document's own nodes, all at index 0, so what it imports stays in the
    // document after the step itself is gone.
    const auto step = boost::make_shared<ci::geometry::ThermImportAlgorithmValidator2D>(
        "therm_import", file.wstring(), holder(graph->getConstructionLinesValidator(0)),
        holder(graph->getElementsGroupValidator(0, 0)), holder(graph->getPSLGConstructionLinesValidator(0)),
        holder(graph->getAreasValidator(0, 0)), holder(graph->getBoundaryValidator(0, 0, 0)),
        boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(graph->getGlobalParametersValidator(0)),
        boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(graph->getDictionaryValidator(0, 0, 0)));
    return step->validate();
}

// The reference leads into `simulation`, so that map has to outlive its use; do not pass a
// temporary.
const ci::ParameterMap& boundaryResultsOf(const ci::ParameterMap& simulation)
{
    const ci::ParameterMap* advanced = nullptr;
    const ci::ParameterMap* boundary = nullptr;
    if (!ci::get_param("advanced_results", simulation, advanced) || !advanced ||
        !ci::get_param("boundary", *advanced, boundary) || !boundary)
        throw std::runtime_error("no advanced_results/boundary");
    return *boundary;
}

std::vector<ci::ParameterMap> mapsOf(const ci::ParameterMap& map, const char* key)
{
    std::vector<ci::ParameterMap> rows;
    const auto found = map.find(key);
    if (found == map.end())
        return rows;
    // The pointer form of `any_cast` gives null for another type instead of throwing, so both list
    // types can be tried in turn. A list of values holding a map, the number 3 and a map gives two
    // rows in their order; a key holding a plain number gives none, like a missing key.
    if (const auto* maps = boost::any_cast<std::vector<ci::ParameterMap>>(&found->second))
        return *maps;
    if (const auto* anys = boost::any_cast<std::vector<boost::any>>(&found->second))
        for (const auto& any : *anys)
            if (const auto* row = boost::any_cast<ci::ParameterMap>(&any))
                rows.push_back(*row);
    return rows;
}

namespace
{

// The settings node `name` of the section's "algorithm_parameters".
boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
sectionSettingsNode(ProjectData& document, const std::string& name, int section)
{
    const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        document.getValidatorGraph()->getDictionaryValidator(section, 0, 0));
    if (!dictionary)
        throw std::runtime_error("section " + std::to_string(section) + " has no node dictionary");
    // The dictionary hands out a weak pointer. A node that is gone locks to null, and the cast
    // turns a node of another type into null too, so the one check below covers both.
    const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary->getValidator("algorithm_parameters", name).lock());
    if (!node)
        throw std::runtime_error("section " + std::to_string(section) + " has no settings node " + name);
    return node;
}

} // namespace

void setSimulationOption(ProjectData& document, const std::string& tab, const std::string& key,
                         const boost::any& value, int section)
{
    const auto node = sectionSettingsNode(document, "simulation", section);
    ci::ParameterMap& settings = node->getParameterMap();
    // A tab that does not exist yet is created here as an empty value, which the next check turns
    // into an empty map. With "transient" absent, the result is a map holding just `key`; a tab
    // that is already a map keeps its other options.
    auto& entry = settings[tab];
    if (!boost::any_cast<ci::ParameterMap>(&entry))
        entry = ci::ParameterMap();
    boost::any_cast<ci::ParameterMap&>(entry)[key] = value;
    // The map was edited through a reference, so the node has to be told that its contents
    // changed.
    node->invalidate();
}

void setSteadyOption(ProjectData& document, const std::string& key, const boost::any& value, int section)
{
    setSimulationOption(document, "flows", key, value, section);
}

void setDynamicOption(ProjectData& document, const std::string& key, const boost::any& value, int section)
{
    setSimulationOption(document, "transient", key, value, section);
}

void setSurfaceResistance(ProjectData& document, const char* variant, int id, double resistance, int section)
{
    const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
        document.getValidatorGraph()->getDictionaryValidator(section, 0, 0));
    if (!dictionary)
        throw std::runtime_error("section " + std::to_string(section) + " has no node dictionary");
    // Finds the node by its name, "boundary1" for id 1, not by the "id" value inside its map.
    const auto node = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
        dictionary->getValidator("boundaries", "boundary" + std::to_string(id)).lock());
    if (!node)
        throw std::runtime_error("no boundary condition " + std::to_string(id));
    // Unlike `setSimulationOption`, this creates no missing map: the variant must already hold
    // one, otherwise the cast throws `boost::bad_any_cast`.
    ci::ParameterMap& values = boost::any_cast<ci::ParameterMap&>(node->getParameterMap()[variant]);
    // Stored as `std::string` because `boost::any` keeps the exact type; a bare literal would be
    // held as a `const char*` and a cast to a string would miss it.
    values["surface_resistance_type"] = std::string("fixed");
    values["surface_resistance"] = resistance;
    node->invalidate();
}

void setMainCouple(ProjectData& document, int internalId, int externalId, int section)
{
    const auto node = sectionSettingsNode(document, "boundary_coupling", section);
    ci::ParameterMap& coupling = node->getParameterMap();
    // Replaces the whole list, dropping earlier couples, so index 0 below can only mean this one.
    coupling["couples"] = std::vector<ci::ParameterMap>{
        ci::ParameterMap{{"internal_id", internalId}, {"external_id", externalId}}};
    coupling["int_ext_couple"] = 0;
    node->invalidate();
}

// A file that cannot be opened gives an empty string and no exception, so a test should check for
// that before running the source.
std::string defaultSimulationScript()
{
    std::ifstream file(defaultResources() / "ScriptEditor" / "dynamicSimulation.py");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Python must be running already; the tests call `ensurePythonStarted` first.
bool runSimulationScript(const boost::shared_ptr<ci::heat_conduction_2d::i_simulator_t>& driver,
                         const std::string& source, ci::ParameterMap& output, RecordingSink* messages)
{
    // The loader captures a copy of `source`, so the task does not depend on the caller's string.
    const auto task = boost::make_shared<SimulationTask>(0, "simulation.py",
                                                         [source](std::string& text) { text = source; });
    if (messages)
        task->setOutputTarget(ScriptOutputTarget{messages->sink(), nullptr});
    ci::DescriptorList descriptors;
    std::string failure;
    // The progress callback always answers true. `descriptors` and `failure` end with this call,
    // so a test that wants the error text passes a sink and reads it there.
    return task->doWork(
        boost::make_shared<DriverContext>(driver), {}, {}, output, descriptors,
        [](int, int, const std::wstring&) { return true; }, failure);
}

// `records` is passed on unchecked; give one record for each environment, the internal one first,
// as the failing driver does with its Q of 10 and -10.
ci::ParameterMap twoEnvironmentResults(std::vector<boost::any> records)
{
    const auto boundary = [](int id, const char* name, double temperature)
    {
        return ci::ParameterMap{{"id", id},
                                {"name", std::string(name)},
                                {"type", std::string("environment_air")},
                                {"air_temperature", temperature}};
    };
    return ci::ParameterMap{
        {"boundaries", std::vector<boost::any>{boundary(0, "Internal", 20.0), boundary(1, "External", 0.0)}},
        {"groups", std::vector<boost::any>{std::vector<boost::any>{0}, std::vector<boost::any>{1}}},
        {"tf_analysis", std::move(records)}};
}

} // namespace Veltrin::test
