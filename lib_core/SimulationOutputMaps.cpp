/*
 * Fills the output map of a finished run and, in the same pass, adjusts the descriptor list to
 * what the results contain. The top-level values are written first; the advanced results are
 * gathered in a local map, completed by the boundary results and the special results, and then
 * moved into the output. The descriptor list must already hold the "advanced_results" popup, since
 * the areas and boundary pages are reached through it and edits to missing rows are silently
 * dropped. In dynamic runs the shared result and analysis are reduced near the end, so whatever
 * needs their full data has to be read before that.
 */
#include "SimulationOutputMaps.h"

#include "SimulationAnalisysInst.h"
#include "SimulationOutputBoundaryAdvanced.h"
#include "UsedMaterialsAlgorithmValidatorInst.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/TextureColourSource.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "heat_conduction_2d/validator_graph_simulator_def/SimulationStepChecks.h"
#include "image/ImageLibrary.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <boost/weak_ptr.hpp>

#include <cfloat>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace ci::heat_conduction_2d
{

namespace
{

using OutputGraph = ci::geometry::BoundaryGraph2D;

// The depths are given for a one-day period, with pi in single precision as stored results were.
constexpr double kOutputDayPeriod = 86400.0;
// Double-precision pi would shift each computed depth by about 1.4 parts in 100 million, enough to
// break an exact comparison with stored results.
constexpr double kOutputPi = 3.1415927410125732;

double outputPenetrationDepth(double conductivity, double density, double specificHeat)
{
    // This test comes first so that the "not applicable" mark survives even when density or
    // specific heat is zero.
    if (conductivity >= std::numeric_limits<double>::max())
        return std::numeric_limits<double>::max();
    // Keeps zero out of the divisor and negative values out of the root; such a material gets
    // depth 0.
    if (conductivity < DBL_EPSILON || density < DBL_EPSILON || specificHeat < DBL_EPSILON)
        return 0.0;
    // Square root of conductivity times period over density, pi and specific heat. With 2, 2000
    // and 1000 this is sqrt(172800 / 6283185), about 0.166 m.
    return std::sqrt(conductivity * kOutputDayPeriod / (density * kOutputPi * specificHeat));
}

// The first row of the list bound to `bind`, or null.
ParameterMap* outputRowByBind(DescriptorList& list, const std::string& bind)
{
    for (ParameterMap& row : list)
    {
        std::string rowBind;
        if (get_param("bind", row, rowBind) && rowBind == bind)
            return &row;
    }
    return nullptr;
}

DescriptorList* outputNestedRows(ParameterMap* row)
{
    // Accepting null lets a caller pass the result of outputRowByBind straight in, so a missing
    // row simply yields a missing list.
    if (row == nullptr)
        return nullptr;
    DescriptorList* nested = nullptr;
    return get_param("parameter_map", *row, nested) ? nested : nullptr;
}

void outputMaterialMap(const Material& material, const ci::image::ImageLibrary* images,
                       Material::FlowDirection flowDirection, ParameterMap& out)
{
    // The image library is optional; without one, a NoTextureColours object is passed as the
    // colour source.
    if (images != nullptr)
        material.convertToParameterMap(out, *images, flowDirection);
    else
        material.convertToParameterMap(out, NoTextureColours(), flowDirection);
}

void outputWidths(const SimulationOutputRun& run, ParameterMap& output)
{
    double width = run.defaultWidth;
    double eqiWidth = run.eqiDefaultWidth;
    double eqoWidth = run.eqoDefaultWidth;
    if (run.autoWidth)
    {
        ci::math::vec2<double> min;
        ci::math::vec2<double> max;
        // The extent starts at zero and stays so when no region passes the filter, which makes all
        // three widths 0 rather than the defaults.
        ci::math::vec2<double> extent(0.0, 0.0);
        if (run.graph->getFilteredExtents(
                min, max, [](const OutputGraph::Cycle* region) { return graphExtentsExcludeCycle(*region); }))
            extent = max - min;
        const auto& f = run.flowDirection;
        // The size of the cross product of flow direction and extent. For an extent of 3 by 2,
        // flow (1, 0) gives 2 and flow (0, 1) gives 3. The direction is not normalised here, so a
        // vector longer than 1 would scale the width.
        width = std::fabs(f.x * extent.y - f.y * extent.x);
        eqiWidth = width;
        eqoWidth = width;
    }
    output["width"] = width;
    output["eqi_width"] = eqiWidth;
    output["eqo_width"] = eqoWidth;
}

ParameterMap outputAreas(const SimulationOutputRun& run, DescriptorList& descriptors)
{
    const ci::image::ImageLibrary* images = run.images.get();
    const auto& cycleRecords = run.analysis->getCycleAnalysis();
    const auto& regions = run.graph->getCycles();

    std::vector<ParameterMap> list;
    // IDs count only the listed regions, while `i` counts holes too. With a region, a hole and
    // another region, the IDs are 1 and 2, but the second listed region reads cycleRecords[2].
    // Indexing the records by ID would pick the wrong one.
    int nextID = 1;
    for (std::size_t i = 0; i < regions.size(); ++i)
    {
        const auto* region = regions[i];
        if (region->isSubcycle())
            continue;
        ParameterMap entry;
        outputMaterialMap(*region, images, run.cavitiesDefaultFlowDirection, entry);
        entry["id"] = nextID++;
        // Records follow the regions of the graph, holes included.
        if (i < cycleRecords.size())
            entry["rad_Q+"] = cycleRecords[i].radiative_flow;
        list.push_back(std::move(entry));
    }

    std::vector<ParameterMap> materials;
    std::set<Material> used;
    std::vector<ParameterMap> plots;
    std::vector<ParameterMap> plotDescriptors;
    getUsedMaterials(*run.graph, materials, used, plots, plotDescriptors, run.images,
                     run.cavitiesDefaultFlowDirection, true);
    // The depths are added to the finished material maps, so this has to follow getUsedMaterials
    // and precede the move into `areas`.
    for (ParameterMap& material : materials)
        addPeriodicPenetrationToMaterial(material);

    ParameterMap areas;
    areas["list"] = std::move(list);
    areas["materials_list"] = std::move(materials);
    // Plots are stored only when the areas page has a "list" row to put their descriptors behind;
    // otherwise both the descriptors and the values are left out.
    if (!plotDescriptors.empty())
    {
        DescriptorList* pages = getAdvancedResultsDescriptors(descriptors);
        DescriptorList* areaRows =
            pages != nullptr ? outputNestedRows(outputRowByBind(*pages, "areas")) : nullptr;
        ParameterMap* listRow = areaRows != nullptr ? outputRowByBind(*areaRows, "list") : nullptr;
        if (listRow != nullptr)
        {
            // Turns the row's address into an iterator one place behind it. The insertion may
            // reallocate the list, so neither `listRow` nor this iterator may be used afterwards.
            const auto after = areaRows->begin() + (listRow - areaRows->data()) + 1;
            areaRows->insert(after, plotDescriptors.begin(), plotDescriptors.end());
            // Descriptors and plots belong together by index, and each plot is stored under its
            // descriptor's bind so that the new row finds its value.
            for (std::size_t i = 0; i < plotDescriptors.size() && i < plots.size(); ++i)
            {
                std::string bind;
                get_param("bind", plotDescriptors[i], bind);
                areas[bind] = plots[i];
            }
        }
    }
    return areas;
}

// Hides the row `bind` of the boundary page of the "Advanced ..." popup.
void outputHideBoundaryPageRow(DescriptorList& descriptors, const std::string& bind)
{
    DescriptorList* pages = getAdvancedResultsDescriptors(descriptors);
    DescriptorList* boundaryRows =
        pages != nullptr ? outputNestedRows(outputRowByBind(*pages, "boundary")) : nullptr;
    ParameterMap* row = boundaryRows != nullptr ? outputRowByBind(*boundaryRows, bind) : nullptr;
    // The row stays in the list and is only marked invisible, unlike the erased radiative-error
    // row. If any level on the way is missing, nothing changes.
    if (row != nullptr)
        (*row)["visible"] = false;
}

} // namespace

void outputHideTimelessRow(DescriptorList& descriptors, const ParameterMap& advancedResults)
{
    const ParameterMap* boundary = pparam("boundary", advancedResults);
    std::wstring time;
    if (boundary != nullptr)
        get_param("simulation_time_readable", *boundary, time);
    // A missing "boundary" entry leaves the text empty and so hides the row as well. The function
    // therefore has to run after generateOutputBoundaryAdvanced has added that entry.
    if (time.empty() || time == L"-")
        outputHideBoundaryPageRow(descriptors, "simulation_time_readable");
}

bool graphExtentsExcludeCycle(const Material& region)
{
    return region.m_type == Material::Adiabatic || region.m_type == Material::Transparent;
}

void addPeriodicPenetrationToMaterial(ParameterMap& material)
{
    double density = 0.0;
    double specificHeat = 0.0;
    get_param("volumetric_mass", material, density);
    get_param("specific_heat", material, specificHeat);
    for (const char* axis : {"x", "y", "z"})
    {
        // Declared inside the loop so that an axis without a conductivity starts from 0 and gets
        // depth 0, instead of taking over the value of the axis before it.
        double conductivity = 0.0;
        get_param(("conductivity_" + std::string(axis)).c_str(), material, conductivity);
        material["p_" + std::string(axis)] = outputPenetrationDepth(conductivity, density, specificHeat);
    }
}

void generateSimulationOutput(const SimulationOutputRun& run, const ParameterMap& specialResults,
                              ParameterMap& output, DescriptorList& descriptors)
{
    const bool dynamic = run.mode.dynamic;
    const auto& global = run.analysis->getGlobalAnalysis();

    if (run.mode.boundaryVariant == "flows" && !dynamic)
        outputWidths(run, output);

    output["radiative_q"] = global.radiative_flow;
    // The raw imbalance of the last step: no flow-balance correction is applied.
    output["flow_error"] = run.flowError;
    output["flow_error_10211C2"] = simulation_step_checks::totalFlowChange(run.totalFlows);
    output["radiative_error_15099"] = run.radiativeError;
    // Only the descriptor goes; the value written above stays in the output.
    if (!run.radiative)
        eraseDescriptorByBind("radiative_error_15099", ParameterMapVector(descriptors), std::string());
    output["triangles"] = static_cast<int>(run.mesh->getTriangles().size());
    output["dew_length"] = global.dew_length;
    output["mold_length"] = global.condensation_length;
    output["boundary_graph"] = run.graph;
    // A weak reference: the output does not keep the dictionary alive, and a reader must lock it
    // before use.
    output["dictionary"] = boost::weak_ptr<ci::DictionaryAlgorithmValidator>(run.dictionary);
    output["simulation_data"] = run.mesh;
    output["dynamic_time_step"] = run.dynamicTimeStep;

    ParameterMap advanced;
    ParameterMap globalMap;
    global.toBoundaryParameterMap(globalMap);
    advanced["static_and_dynamic_global_analysis"] = std::move(globalMap);
    // A dynamic run gets no "areas" entry, and its areas page receives no plot rows.
    if (!dynamic)
        advanced["areas"] = outputAreas(run, descriptors);
    generateOutputBoundaryAdvanced(advanced, *run.solver, *run.analysis, run.usedTest,
                                   run.mode.boundaryVariant);
    if (!run.solver->hasNonAtomicGroups())
        outputHideBoundaryPageRow(descriptors, "groups_readable");
    outputHideTimelessRow(descriptors, advanced);
    // emplace keeps an existing entry, so the results gathered above win. A special result named
    // "areas" is ignored in a steady run but taken in a dynamic one, where that key is still free.
    for (const auto& [key, value] : specialResults)
        advanced.emplace(key, value);
    output["advanced_results"] = std::move(advanced);

    // Read before the reduction, which does not keep it in every analysis kind.
    const bool mode1 = run.analysis->madeWithMode1();
    if (dynamic)
    {
        // `run` is const, but the objects behind its pointers are not: the reduction happens in
        // place and is seen by every other holder of the same result or analysis.
        run.result->makeMinimal();
        run.analysis->makeMinimal();
        // A stored step is only read, never analysed again: its link back would keep the whole
        // previous analysis (a full copy of the driver's cache) alive for every kept step, and a
        // year of hourly steps would no longer fit in memory.
        run.analysis->prev_analysis.reset();
    }
    output["simulation_result"] = run.result;
    output["simulation_analysis"] = run.analysis;
    // Mode 1 changes boundary flows: results made with it say so. Absent otherwise.
    if (mode1)
        output["analysis_mode_1"] = true;
    output["boundary_variant"] = run.mode.boundaryVariant;

    // Kept last because a missing node throws here; by then the other keys are already in the
    // output.
    const boost::shared_ptr<ci::AlgorithmValidator> node(
        run.dictionary->getValidator("algorithm_parameters", "boundary_increased_resistance"));
    // A node of another type is no error: the cast gives null and "bira_parameters" is left out.
    if (const auto parameters = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(node))
        output["bira_parameters"] =
            static_cast<const ci::ParameterMapAlgorithmValidator&>(*parameters).getParameterMap();
}

} // namespace ci::heat_conduction_2d
