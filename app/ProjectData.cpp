// The project document in memory: construction, clearing, dirty state, views,
// parameter maps, settings copy, feature toggles and the summary.

#include "ProjectData.h"

#include "SimulationContext.h"
#include "SimulationTask.h"
#include "View.h"

#include "ProcessLog.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/Graph2DBase.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "image/gl/ImageLibraryOGL.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include "ValidatorGraphInst.h"

#include <stdexcept>

namespace Veltrin
{

const char* const ProjectData::simulationScriptName = "simulation.py";
const char* const ProjectData::resultsScriptName = "results.py";

// The order of construction matters: the scripts give the tasks their names, and the graph takes
// the tasks, the context and the image library, so it is built after all of them.
ProjectData::ProjectData(ClimaticCountries countries, const Settings& settings,
                         const ProjectDataSettings& dataSettings)
    : m_imageLibrary(new ci::image::ImageLibraryOGL(false)), m_applicationSettings(settings.projectCopy()),
      m_projectDataSettings(dataSettings), m_guiThread(std::this_thread::get_id())
{
    resetScripts();
    // A copy, so the scripts mutex is not held while the tasks are built.
    const Scripts scripts = getScripts();
    for (std::size_t i = 0; i < scripts.size(); ++i)
    {
        // Captured by value below, because the callback can run long after this loop and its local
        // list are gone. The task keeps only the name and fetches the text through getScript when
        // it asks for it.
        const std::string name = scripts[i].first;
        // The document outlives its graph and with it every task.
        m_tasks.push_back(boost::shared_ptr<SimulationTask>(new SimulationTask(
            static_cast<int>(i), name, [this, name](std::string& text) { getScript(name, text); })));
    }
    m_simulationContext.reset(new SimulationContext(std::move(countries)));
    ValidatorGraph2D::Tasks tasks(m_tasks.begin(), m_tasks.end());
    m_validatorGraph.reset(
        new ValidatorGraph2D(m_projectDataSettings.startSize, tasks, m_simulationContext, m_imageLibrary));
    // Context and graph refer to each other. The graph's constructor needs the context, so the
    // context learns of the graph only afterwards.
    m_simulationContext->setValidatorGraph(m_validatorGraph);
    m_simulationContext->setImageLibrary(m_imageLibrary);
    ci::makeDefault(m_viewsParams, getViewsParamsDescriptors(), false, true);
    ci::makeDefault(m_userParams, getUserParamsDescriptors(), false, true);
}

ProjectData::~ProjectData() = default;

namespace
{

const char* const insulationPanelName = "__10077-2_insulation_panel__";

// The double stored under `key`; 0.0 when it is missing or of another type.
double summaryDouble(const ci::ParameterMap& map, const std::string& key)
{
    const auto it = map.find(key);
    if (it == map.end())
        return 0.0;
    // The pointer form of any_cast yields null on another type instead of throwing, and it does
    // not convert: a stored int 3 gives 0.0.
    const double* value = boost::any_cast<double>(&it->second);
    return value ? *value : 0.0;
}

// Points into the given map, so the result is valid only while that entry stays. Null means that
// the key is missing or holds something other than a map.
const ci::ParameterMap* nestedMap(const ci::ParameterMap& map, const std::string& key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : boost::any_cast<ci::ParameterMap>(&it->second);
}

// "psi" of the map itself, else of its first nested map (in key order) that
// holds one as a double.
double summaryPsi(const ci::ParameterMap& map)
{
    const auto own = map.find("psi");
    // An own "psi" ends the search even when it is not a double; the result is then 0.0 and no
    // nested map is consulted.
    if (own != map.end())
        return summaryDouble(map, "psi");
    // Looks one level deep only. With "a" holding psi 0.1 and "b" holding psi 0.2 the result is
    // 0.1; if the psi in "a" were an int, it would be passed over and 0.2 returned.
    for (const auto& entry : map)
        if (const ci::ParameterMap* nested = boost::any_cast<ci::ParameterMap>(&entry.second))
        {
            const auto psi = nested->find("psi");
            if (psi != nested->end() && boost::any_cast<double>(&psi->second))
                return boost::any_cast<double>(psi->second);
        }
    return 0.0;
}

} // namespace

// Brings the document back to an empty state. `uComputation` selects which U-value switches are
// written into the simulation settings: "utj_psij" and "all" write both, any other text leaves
// them as the cleared graph set them up.
void ProjectData::clear(bool firstSection, bool installDefaults, const std::string& uComputation)
{
    // Emptied first: the graph's new sections ask for their contexts while it clears.
    m_sectionSimulationContexts.clear();
    m_validatorGraph->clear(firstSection);
    const bool utjPsij = uComputation == "utj_psij";
    const bool all = uComputation == "all";
    // Runs after the graph is cleared, since it writes into the dictionaries the graph holds from
    // then on, one for each combination of section, areas and boundary.
    if (utjPsij || all)
        for (int s = 0; s < getNumSections(); ++s)
            for (int a = 0; a < m_validatorGraph->getNumAreasValidators(s); ++a)
                for (int b = 0; b < m_validatorGraph->getNumBoundaryValidators(s, a); ++b)
                {
                    const auto dictionary = boost::dynamic_pointer_cast<ci::DictionaryAlgorithmValidator>(
                        m_validatorGraph->getDictionaryValidator(s, a, b));
                    if (!dictionary)
                        continue;
                    const auto simulation = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
                        dictionary->getValidator("algorithm_parameters", "simulation").lock());
                    if (!simulation)
                        continue;
                    ci::ParameterMap* settings = nullptr;
                    // Fetched as a pointer, so that the two calls below write through it and not
                    // into a local copy.
                    if (!ci::get_param("simulation_settings", simulation->getParameterMap(), settings) ||
                        !settings)
                        continue;
                    // "all" turns both switches on; "utj_psij" turns this one off and the next one
                    // on.
                    ci::set_param("computer_uf_psi", *settings, all);
                    ci::set_param("computer_utj_psij", *settings, true);
                }
    if (installDefaults)
        setDefaultBoundaryConditions(ProjectTypePX1 + ProjectTypePQ2 + ProjectType3D, false);
    // Comes after the default conditions are installed, so that installing them does not count as
    // a change to the graph.
    m_validatorGraph->makeUndirty();
    m_imageLibrary->clear();
    m_views.clear();
    ci::makeDefault(m_viewsParams, getViewsParamsDescriptors(), false, true);
    m_summary.clear();
    m_reportParams.clear();
    m_featureParams.clear();
    resetScripts();
    m_bridgeGeneratorInput.clear();
    m_simulationContext->clear();
    // Reset at the end, so that none of the steps above leaves the document marked as changed.
    m_bDirty = false;
    m_savedState.reset();
}

void ProjectData::setFeatureParams(const FeatureParams& params)
{
    m_featureParams = params;
}

void ProjectData::insertView(const View& view, int index)
{
    // An index equal to the size is valid and appends: with 2 views, 0 to 2 are accepted and 3
    // throws. The check comes first, so a refused call changes nothing.
    if (index < 0 || index > static_cast<int>(m_views.size()))
        throw std::out_of_range("insertView: no view position " + std::to_string(index));
    // The list owns a copy of its own, so the caller's view may change or go away afterwards.
    m_views.insert(m_views.begin() + index, ViewPtr(new View(view)));
    m_bDirty = true;
}

// Assigns into the existing view object, so whoever shares its pointer sees the new contents. A
// negative index becomes a huge unsigned value, which `at` rejects with std::out_of_range before
// the dirty flag is set.
void ProjectData::updateView(const View& view, int index)
{
    *m_views.at(static_cast<std::size_t>(index)) = view;
    m_bDirty = true;
}

void ProjectData::removeView(int index)
{
    // Stricter than insertView, because the index must name an existing view: with 2 views only 0
    // and 1 pass.
    if (index < 0 || index >= static_cast<int>(m_views.size()))
        throw std::out_of_range("removeView: no view at " + std::to_string(index));
    m_views.erase(m_views.begin() + index);
    m_bDirty = true;
}

void ProjectData::removeAllViews()
{
    m_views.clear();
    m_bDirty = true;
}

void ProjectData::setViewsParams(const ci::ParameterMap& params)
{
    // The caller may hand back this very map, edited in place. The assignment is then skipped, but
    // the document still counts as changed.
    if (&params != &m_viewsParams)
        m_viewsParams = params;
    m_bDirty = true;
}

void ProjectData::setUserParams(const ci::ParameterMap& params)
{
    if (&params != &m_userParams)
        m_userParams = params;
    m_bDirty = true;
}

// Leaves the dirty flag alone, unlike the setters for the views and user parameters.
void ProjectData::setReportParams(const ci::ParameterMap& params)
{
    if (&params != &m_reportParams)
        m_reportParams = params;
}

int ProjectData::getNumSections() const
{
    // The graph keeps one construction lines validator per section, so their number is the number
    // of sections.
    return m_validatorGraph->getNumConstructionLinesValidators();
}

void ProjectData::getSectionName(int section, std::wstring& name) const
{
    m_validatorGraph->getSectionName(section, name);
}

void ProjectData::setApplicationSettings(const Settings& settings)
{
    // A project file must never carry a credential.
    m_applicationSettings = settings.projectCopy();
    // The tasks receive the parameters of the project copy, not those of the argument, so this
    // must follow the assignment above.
    for (const auto& task : m_tasks)
        task->setApplicationSettings(m_applicationSettings.m_parameters);
}

// The default applies when either the tab or the feature has no entry; a stored false wins over a
// default of true. Looking up with `find` adds no entries.
bool ProjectData::isFeatureEnabled(int tab, int feature, bool byDefault) const
{
    const auto tabIt = m_featureParams.find(tab);
    if (tabIt == m_featureParams.end())
        return byDefault;
    const auto featureIt = tabIt->second.find(feature);
    return featureIt == tabIt->second.end() ? byDefault : featureIt->second;
}

void ProjectData::enableFeature(int tab, int feature, bool enabled)
{
    // Creates the tab and the feature entry when they do not exist yet.
    m_featureParams[tab][feature] = enabled;
}

// Returns a pointer into the group's own graph parameters, through which setGenerateBoxDimensions
// writes although this method is const. Null when the group has no graph, the graph no parameters
// or these no "element" map, so callers must test it. Do not keep it across changes to the graph.
ci::ParameterMap* ProjectData::getElementsGroupParameters(int section, int group) const
{
    const auto holder = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        m_validatorGraph->getElementsGroupValidator(section, group));
    if (!holder || !holder->getGraph() || !holder->getGraph()->getParameterMapPtr())
        return nullptr;
    ci::ParameterMap* element = nullptr;
    if (!ci::get_param("element", *holder->getGraph()->getParameterMapPtr(), element))
        return nullptr;
    return element;
}

namespace
{
// Accepts null, so the result of getElementsGroupParameters can be passed on untested; an element
// without a descriptor name is no panel.
bool isInsulationPanel(const ci::ParameterMap* element)
{
    std::string name;
    return element && ci::get_param("__descriptor_name__", *element, name) && name == insulationPanelName;
}
} // namespace

// Does nothing for a group that is not an insulation panel.
void ProjectData::setGenerateBoxDimensions(int section, int group, bool on)
{
    ci::ParameterMap* element = getElementsGroupParameters(section, group);
    if (isInsulationPanel(element))
        ci::set_param("auto_generate", *element, on);
}

bool ProjectData::getGenerateBoxDimensions(int section, int group) const
{
    const ci::ParameterMap* element = getElementsGroupParameters(section, group);
    // Stays false for other elements and for a panel that has no "auto_generate" yet.
    bool on = false;
    if (isInsulationPanel(element))
        ci::get_param("auto_generate", *element, on);
    return on;
}

bool ProjectData::canToggleBoxDimensionsLock(int section, int group) const
{
    return isInsulationPanel(getElementsGroupParameters(section, group));
}

// Writes entry by entry and keeps keys it does not touch; clear() is what empties the summary.
void ProjectData::updateSummary(const std::map<std::string, std::string>& extra)
{
    static const ci::ParameterMap noOutputs;
    const auto simulator = m_validatorGraph->getSimulatorValidator();
    // Without a simulator an empty map stands in, so the fixed keys below still appear, with 0.0.
    // It is static because the reference must outlive this statement.
    const ci::ParameterMap& outputs = simulator ? simulator->getParameterMap() : noOutputs;
    for (const char* key : {"lf2d", "uf", "bf", "bp", "dp"})
        m_summary[key] = summaryDouble(outputs, key);
    m_summary["psi"] = summaryPsi(outputs);
    const ci::ParameterMap* simulation1 = nestedMap(outputs, "simulation_1");
    m_summary["width"] = simulation1 ? summaryDouble(*simulation1, "width") : 0.0;
    // Each double becomes an entry of its own, so a key "frame" is stored as "leq_frame". Values
    // of other types are left out, not written as 0.0.
    if (const ci::ParameterMap* lambdaEq = nestedMap(outputs, "lambda_eq"))
        for (const auto& entry : *lambdaEq)
            if (const double* value = boost::any_cast<double>(&entry.second))
                m_summary["leq_" + entry.first] = *value;
    // The prefix keeps the caller's keys apart from the computed ones: an extra "psi" arrives as
    // "additional_psi" and does not replace the result.
    for (const auto& entry : extra)
        m_summary["additional_" + entry.first] = entry.second;
}

void ProjectData::setBridgeGeneratorInput(const BridgeGeneratorInput& input)
{
    m_bridgeGeneratorInput = input;
}

ProjectData::Scripts ProjectData::getScripts() const
{
    // The copy is made before the lock is released, so the caller can walk through the result
    // without holding the mutex.
    std::lock_guard<std::mutex> lock(m_scriptsMutex);
    return m_scripts;
}

} // namespace Veltrin
