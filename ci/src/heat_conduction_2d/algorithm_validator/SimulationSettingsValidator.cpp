/*
 * Keeps the descriptor list of a settings node and fills its parameter map from it. Both
 * constructors go through initDescriptors(), which builds the base tabs; dynamicLayout() and
 * layout3D() then edit that list. The first two finish with makeDefault(), whereas layout3D()
 * changes descriptors alone.
 */
#include "heat_conduction_2d/algorithm_validator/SimulationSettingsValidator.h"

#include "heat_conduction_2d/algorithm_validator/SimulationSettingsDescriptors.h"
#include "parameter/ParameterMapVector.h"

#include <utility>

namespace ci::heat_conduction_2d
{

std::string SimulationSettingsValidator::m_strDefaultBasicQuality = "high";

namespace
{
const char* const simulationSettingsDynamicTabBind = "transient";
} // namespace

SimulationSettingsValidator::SimulationSettingsValidator()
{
    initDescriptors();
}

SimulationSettingsValidator::SimulationSettingsValidator(const std::string& nodeName)
    : ParameterMapAlgorithmValidator(nodeName, DescriptorList())
{
    initDescriptors();
}

SimulationSettingsValidator::~SimulationSettingsValidator() = default;

void SimulationSettingsValidator::initDescriptors()
{
    // Looked up before the rebuild, so that a rebuilt node keeps its Dynamic tab.
    const bool hadDynamicTab = hasDynamicLayout();

    // The new list is built aside and moved in when complete, so an exception while building a tab
    // leaves the old descriptors in place.
    DescriptorList rebuilt;
    rebuilt.push_back(simulation_settings::basicTab(m_strDefaultBasicQuality));
    rebuilt.push_back(simulation_settings::advancedTab());
    rebuilt.push_back(simulation_settings::steadyTab());
    descriptors = std::move(rebuilt);

    // The list has just been replaced and has no Dynamic tab, so the guard in dynamicLayout() lets
    // the tab be added again.
    if (hadDynamicTab)
        dynamicLayout();
    makeDefault(parameter_map, ParameterMapVector(descriptors), true, true);
}

bool SimulationSettingsValidator::hasDynamicLayout() const
{
    return getDescriptorByBind(simulationSettingsDynamicTabBind, descriptors) != -1;
}

void SimulationSettingsValidator::dynamicLayout()
{
    if (hasDynamicLayout())
        return;
    descriptors.push_back(simulation_settings::dynamicTab());
    makeDefault(parameter_map, ParameterMapVector(descriptors), true, true);
}

void SimulationSettingsValidator::layout3D()
{
    // Without this guard a second call would insert the 3D options twice.
    if (m_b3DLayout)
        return;
    m_b3DLayout = true;

    // The view works on the node's own list, so erasing through it changes `descriptors`.
    const ParameterMapVector view(descriptors);
    // A 3D model has no section width for U values.
    for (const char* bind : {"auto_width", "default_width", "eqi_default_width", "eqo_default_width"})
        eraseDescriptorByBindPath(view, {"flows", bind}, std::string());

    // Searched by descriptor name because the bind "simulation_settings" also belongs to the Basic
    // tab.
    const int advanced = getDescriptorByDID("__advanced__", descriptors);
    if (advanced == -1)
        return;
    const ParameterMapVector advancedOptions = getParameterSubDefinitions(descriptors[advanced]);
    for (const ParameterMap& option : simulation_settings::advanced3DOptions())
        advancedOptions.insert(option, -1);
}

void SimulationSettingsValidator::getPrecisionChoices(ChoiceList& choices)
{
    choices = simulation_settings::precisionChoices();
}

} // namespace ci::heat_conduction_2d
