/*
 * Turns the nested parameter maps of one run into the flat option fields that the later stages
 * read. Small helpers fetch sub-maps, look up quality presets and map a hint to a vector; init
 * does the rest in one pass. It reads the run flags first, then the global parameters, the cavity
 * settings and the simulation settings. The virtual radiation query runs before the settings
 * layout is examined, because its answer selects the step counts of a preset.
 */
#pragma once

#include "heat_conduction_2d/validator_graph_simulator_options_base/ValidatorGraphSimulatorOptionsBase.h"

#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/validator_graph_def/ValidatorGraph.h"
#include "heat_conduction_2d/validator_graph_simulator_def/ValidatorGraphSimulator.h"
#include "parameter/Parameters.h"

#include <boost/pointer_cast.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>

namespace ci::heat_conduction_2d
{

namespace options_detail
{

// The sub-map under `key`, or an empty map.
inline ParameterMap subMap(const ParameterMap& map, const char* key)
{
    ParameterMap out;
    ci::get_param(key, map, out);
    return out;
}

// (steps, refSteps) of a quality preset; false for a text that names none.
inline bool qualityPreset(const std::string& quality, bool radiative, int& steps, int& refSteps)
{
    // Two pairs of counts per preset, the second for models with radiation. For example, "high"
    // gives 3 and 3 without radiation, but 8 and 3 with it.
    struct Preset
    {
        const char* name;
        int steps, refSteps, radiativeSteps, radiativeRefSteps;
    };
    static constexpr Preset presets[] = {
        {"low", 1, 1, 5, 2},
        {"medium", 2, 2, 8, 2},
        {"high", 3, 3, 8, 3},
        {"very_high", 4, 3, 12, 3},
    };
    // The match is exact and case-sensitive. Without one, both outputs keep the caller's values.
    for (const Preset& preset : presets)
        if (quality == preset.name)
        {
            steps = radiative ? preset.radiativeSteps : preset.steps;
            refSteps = radiative ? preset.radiativeRefSteps : preset.refSteps;
            return true;
        }
    return false;
}

// Gives a unit vector, with y pointing up. Negative hints and those above 2 also end in the
// default branch.
template <class T> ci::math::vec2<T> flowDirectionOfHint(int hint)
{
    switch (hint)
    {
    case 0: // top to bottom
        return ci::math::vec2<T>(T(0), T(-1));
    case 1: // bottom to top
        return ci::math::vec2<T>(T(0), T(1));
    case 2: // right to left
        return ci::math::vec2<T>(T(-1), T(0));
    default: // left to right, or no hint
        return ci::math::vec2<T>(T(1), T(0));
    }
}

} // namespace options_detail

// The simulator and the dictionary node must not be null, as both are dereferenced unchecked. If
// this throws, the run flags read before the settings lookup have already been changed.
template <class T>
void ValidatorGraphSimulatorOptionsBase<T>::init(
    const boost::shared_ptr<Simulator>& simulator, const ParameterMap& input,
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionaryNode,
    const boost::shared_ptr<AlgorithmValidator>& parameterNode)
{
    ci::get_param("boundary_variant", input, boundaryVariant);
    ci::get_param("dynamic", input, dynamic);
    // Reset first, so that a repeated call without the key does not keep the earlier value.
    staticForDynamic = false;
    ci::get_param("static_for_dynamic", input, staticForDynamic);
    offsetSimulation = false;
    ci::get_param("offset_simulation", input, offsetSimulation);
    // A dynamic run overrides the static flag, even when the input sets both.
    if (dynamic)
        staticForDynamic = false;

    const auto graph = simulator->lockValidatorGraph();
    // The cast gives null for a missing validator as well as for one of another type, so the check
    // below covers both before the node is dereferenced.
    const auto settingsNode =
        boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(boost::shared_ptr<AlgorithmValidator>(
            dictionaryNode->getValidator("algorithm_parameters", "simulation")));
    if (!settingsNode)
        boost::throw_exception(boost::bad_weak_ptr());

    const ParameterMap global = options_detail::subMap(input, "global_parameters");

    // A missing hint keeps 0 for the hint but no direction: only a hint the project states turns
    // the flow direction.
    flowDirectionHint = 0;
    if (ci::get_param("flow_direction_hint", global, flowDirectionHint))
        flowDirection = options_detail::flowDirectionOfHint<T>(flowDirectionHint);

    // Only an explicit -1 keeps the field's value; a missing key stores 0.
    int gravity = 0;
    ci::get_param("gravity_direction", global, gravity);
    if (gravity != -1)
        gravityDirection = gravity;

    // The stored value is one higher than the parameter: 0 becomes 1, and a missing key gives 4 +
    // 1 = 5. Only -1 leaves the field as it was.
    int cavitiesDirection = 4;
    ci::get_param("cavities_default_flow_direction", global, cavitiesDirection);
    if (cavitiesDirection != -1)
        cavitiesDefaultFlowDirection = cavitiesDirection + 1;

    // A null node or one of another type leaves this map empty, so the local defaults below
    // decide.
    ParameterMap pslgParameters;
    if (const auto node = boost::dynamic_pointer_cast<ParameterMapAlgorithmValidator>(parameterNode))
        pslgParameters = node->getParameterMap();
    const ParameterMap cavityDetection = options_detail::subMap(pslgParameters, "cavity_detection");
    std::string defaultHt = "convection_radiation";
    ci::get_param("default_ht", cavityDetection, defaultHt);
    analysisDefaultHt = Material::bindToHeatTransmission(defaultHt);
    meshDefaultHt = analysisDefaultHt;
    bool anisotropicGas = true;
    ci::get_param("anisotropic_gas", pslgParameters, anisotropicGas);
    gasHt = anisotropicGas ? Material::ConvectionRadiation : Material::IsotropicConvectionRadiation;

    ci::get_param("discard_results", input, discardResults);

    bool radiativeCavities = false, radiationOnly = false, radiationBoundaries = false;
    getRadiativeCavities(radiativeCavities, radiationOnly, radiationBoundaries);
    // Either kind of radiation selects the radiative counts; radiationOnly plays no part here.
    const bool radiative = radiativeCavities || radiationBoundaries;

    const ParameterMap& settings = settingsNode->getParameterMap();
    const ParameterMap simulationSettings = options_detail::subMap(settings, "simulation_settings");
    const ParameterMap flowsSettings = options_detail::subMap(settings, "flows");
    std::string layout;
    ci::get_param("__descriptor_name__", simulationSettings, layout);
    if (layout == "__basic__")
    {
        std::string quality;
        ci::get_param("quality", simulationSettings, quality);
        options_detail::qualityPreset(quality, radiative, steps, refSteps);
        // Must follow the preset, which would otherwise overwrite the 1. The refinement count
        // stays: "very_high" without radiation ends with 1 and 3.
        if (!simulator->needMultipleSteps())
            steps = 1;
    }
    else if (layout == "__advanced__")
    {
        ci::get_param("steps", simulationSettings, steps);
        ci::get_param("ref_steps", simulationSettings, refSteps);
        ci::get_param("simulator_type", simulationSettings, simulatorType);
        // Read through an int and written back only when the key is present, so a 64-bit value
        // already in the field is not narrowed.
        int iterations = static_cast<int>(maxIterations);
        if (ci::get_param("max_iterations", simulationSettings, iterations))
            maxIterations = iterations;
        ci::get_param("max_error", simulationSettings, maxError);
        ci::get_param("max_triangle_error", simulationSettings, maxTriangleError);
        ci::get_param("max_surface_segment_length", simulationSettings, maxSurfaceSegmentLength);
        ci::get_param("high_quality_mesh", simulationSettings, highQualityMesh);
        ci::get_param("merge_volumes_by_material", simulationSettings, mergeVolumesByMaterial);
        maxTriangleError *= T(0.01);
    }
    // The widths are read for every layout, including one that matches neither branch above.
    ci::get_param("auto_width", flowsSettings, autoWidth);
    ci::get_param("default_width", flowsSettings, defaultWidth);
    ci::get_param("eqi_default_width", flowsSettings, eqiDefaultWidth);
    ci::get_param("eqo_default_width", flowsSettings, eqoDefaultWidth);
}

// Sets all three outputs, so init uses the non-radiative counts unless a derived class overrides
// this.
template <class T>
void ValidatorGraphSimulatorOptionsBase<T>::getRadiativeCavities(bool& radiativeCavities, bool& radiationOnly,
                                                                 bool& radiationBoundaries) const
{
    radiativeCavities = false;
    radiationOnly = false;
    radiationBoundaries = false;
}

} // namespace ci::heat_conduction_2d
