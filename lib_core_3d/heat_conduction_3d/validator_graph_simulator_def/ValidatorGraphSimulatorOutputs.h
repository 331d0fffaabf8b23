/*
 * Describes and fills the result map of a 3D run. generateOutputDescriptors builds rows whose bind
 * strings name keys of that map, and generateOutput writes the values under matching keys from the
 * last step's mesh, result and analysis, so a bind changed on one side must change on the other.
 * Both leave their arguments untouched when options.discardResults is set. The advanced results
 * are gathered in a local map and stored once complete, and a dynamic run shrinks its step objects
 * only after that.
 */
#pragma once

// The outputs of a 3D run: the descriptor list (the shared core with the
// tetrahedron, condensation and mould rows and the volumes page) and the output
// map with the advanced results. Included by the instantiation unit in
// lib_core_3d, which links the output builders of lib_core.

#include "heat_conduction_3d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include "SimulationOutputBoundaryAdvanced.h"
#include "SimulationOutputDescriptors.h"
#include "SimulationOutputMaps.h"
#include "Translation.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/UsedMaterial.h"
#include "heat_conduction_3d/SimulationAnalysis.h"
#include "heat_conduction_3d/SimulationData.h"
#include "heat_conduction_3d/SimulationResult.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "image/ImageLibrary.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"

#include <boost/pointer_cast.hpp>
#include <boost/weak_ptr.hpp>

#include <cfloat>
#include <cmath>
#include <set>

namespace ci::heat_conduction_3d
{

namespace simulation_outputs_3d_detail
{
// Copies bind and tag into string objects, so callers may pass pointers that die right after the
// call, as the depth loop in volumesPage does. The name is the key for the translation, not the
// final text.
inline ParameterMap row(const wchar_t* name, const char* bind, const char* type, const wchar_t* tag)
{
    return ParameterMap{{"name", ci::Translation::getTranslation(name)},
                        {"bind", std::string(bind)},
                        {"type", std::string(type)},
                        {"__tag__", std::wstring(tag)}};
}

// A double row extended with unit and format; with four decimals, 1.23456 is shown as 1.2346.
inline ParameterMap areaRow(const wchar_t* name, const char* bind, const wchar_t* tag)
{
    ParameterMap area = row(name, bind, "double", tag);
    area["unit"] = ci::Translation::getTranslation(L"m²");
    area["format"] = std::wstring(L"%.4f");
    area["default"] = 0.0;
    return area;
}

// Builds a page of two grids. Its bind "volumes" and the grid binds "list" and "materials_list"
// are the keys generateOutput fills under the advanced results of a steady run.
inline ParameterMap volumesPage()
{
    using ci::heat_conduction_2d::Material;
    ParameterMap id = row(L"ID", "id", "int", L"id");
    id["default"] = 0;
    DescriptorList volumeColumns{id};
    const DescriptorList& materialColumns = Material::getDescriptors();
    volumeColumns.insert(volumeColumns.end(), materialColumns.begin(), materialColumns.end());
    // A separate copy, so that the depth columns added below appear in the materials grid but not
    // in the volumes grid.
    DescriptorList materialsColumns = materialColumns;
    const std::pair<const wchar_t*, const char*> depths[] = {{L"δx", "p_x"}, {L"δy", "p_y"}, {L"δz", "p_z"}};
    for (const auto& [name, bind] : depths)
    {
        // Widens the bind character by character; the fixed length of 3 holds because each bind in
        // the table has exactly three characters, such as "p_x".
        const std::wstring tag(bind, bind + 3);
        ParameterMap depth = row(name, bind, "double", tag.c_str());
        depth["format"] = std::wstring(L"%.4f");
        depth["unit"] = std::wstring(L"m");
        depth["default"] = 0.0;
        materialsColumns.push_back(depth);
    }
    ParameterMap volumes = row(L"Volumes list", "list", "grid", L"list");
    volumes["grid_cols"] = volumeColumns;
    ParameterMap materials = row(L"Materials list", "materials_list", "grid", L"materials_list");
    materials["grid_cols"] = materialsColumns;
    ParameterMap page = row(L"Volumes", "volumes", "parameter_map", L"vol");
    page["__descriptor_name__"] = std::string("__volumes__");
    page["parameter_map_style"] = std::string("tabbed");
    page["parameter_map"] = DescriptorList{volumes, materials};
    return page;
}

} // namespace simulation_outputs_3d_detail

// Appends nothing when results are discarded. Otherwise the shared core receives the 3D rows
// ready-made, and mode tells it which kind of run to describe.
template <class T>
void ValidatorGraphSimulator<T>::generateOutputDescriptors(DescriptorList& out, const Options& options) const
{
    using namespace simulation_outputs_3d_detail;
    if (options.discardResults)
        return;
    ParameterMap tetrahedrons = row(L"Tetrahedrons", "tetrahedrons", "int", L"nt");
    tetrahedrons["default"] = 0;
    ci::heat_conduction_2d::SimulationOutputMode mode;
    mode.boundaryVariant = options.boundaryVariant;
    mode.dynamic = options.dynamic;
    mode.staticForDynamic = options.staticForDynamic;
    ci::heat_conduction_2d::generateOutputDescriptorsCore(
        out, tetrahedrons, areaRow(L"Surf. cond. area", "dew_area", L"da"),
        areaRow(L"Mold area", "mold_area", L"ma"), volumesPage(), "area", mode,
        getBoundaryAnalysisDescriptors());
}

// Needs at least one step in stepsOutput, because the last mesh, result and analysis are read with
// back(). The descriptors must already be built, since rows that do not apply to this run are
// removed from them here.
template <class T>
void ValidatorGraphSimulator<T>::generateOutput(
    const Options& options, const BoundaryMeshPtr& boundaryMesh,
    const boost::shared_ptr<DictionaryAlgorithmValidator>& dictionary,
    const boost::shared_ptr<ci::heat_conduction_2d::BoundarySolver>& solver, const StepsOutput& stepsOutput,
    const ParameterMap& specialResults, ParameterMap& output, DescriptorList& outputDescriptors)
{
    using ci::heat_conduction_2d::Material;
    if (options.discardResults)
        return;
    const auto graph = this->lockValidatorGraph();
    // The static casts check nothing at run time: the steps must really hold the 3D types.
    const auto mesh = boost::static_pointer_cast<SimulationData>(stepsOutput.meshes.back());
    const auto result = boost::static_pointer_cast<SimulationResult>(stepsOutput.results.back());
    const auto analysis = boost::static_pointer_cast<SimulationAnalysis>(stepsOutput.analyses.back());

    output["3d_simulation"] = true;
    output["flow_error"] = static_cast<double>(stepsOutput.flowError);
    // Compares only the last two total flows, which are converted to double first; with fewer than
    // two steps the value is 1.0.
    output["flow_error_10211C2"] = referenceFlowChange3D(
        std::vector<double>(stepsOutput.totalFlows.begin(), stepsOutput.totalFlows.end()));
    // Without radiation there is no such error to show, so its row is taken out of the
    // descriptors.
    if (!stepsOutput.radiative)
        ci::eraseDescriptorByBind("radiative_error_15099", ParameterMapVector(outputDescriptors),
                                  std::string());
    // A missing mesh counts as zero tetrahedrons.
    output["tetrahedrons"] = mesh->getMesh() ? static_cast<int>(mesh->getMesh()->volumes.size()) : 0;
    output["dew_area"] = analysis->global_analysis.dew_area;
    output["mold_area"] = analysis->global_analysis.mold_area;
    // Held weakly, so that the output map does not keep the dictionary alive; a reader has to lock
    // it and cope with null.
    output["dictionary"] = boost::weak_ptr<DictionaryAlgorithmValidator>(dictionary);
    output["dynamic_time_step"] = static_cast<double>(stepsOutput.dynamicTimeStep);
    // These entries share the step objects rather than copying them, so the makeMinimal calls at
    // the end also affect what is reached through the output.
    output["simulation_data"] = mesh;
    output["simulation_result"] = result;
    output["simulation_analysis"] = analysis;

    ParameterMap advanced;
    ParameterMap global;
    analysis->global_analysis.toBoundaryParameterMap(global);
    advanced["static_and_dynamic_global_analysis"] = global;
    // The volume and material lists are written for steady runs only; a dynamic run has no
    // "volumes" entry from here.
    if (!options.dynamic)
    {
        const auto flowDirection = static_cast<Material::FlowDirection>(options.cavitiesDefaultFlowDirection);
        std::vector<ParameterMap> volumes;
        std::vector<ParameterMap> materials;
        std::set<Material> used;
        std::vector<ParameterMap> plots;
        std::vector<ParameterMap> plotDescriptors;
        // Stands in when no image library is set, so the conversion still gets a valid reference.
        const ci::image::ImageLibrary noImages;
        for (std::size_t v = 0; v < boundaryMesh->volumes.size(); ++v)
        {
            const Material& material = boundaryMesh->volumes[v].data;
            volumes.emplace_back();
            material.convertToParameterMap(
                volumes.back(), this->imageLibrary ? *this->imageLibrary : noImages, flowDirection);
            // Ids start at 1: the volume at index 0 is listed as 1.
            volumes.back()["id"] = static_cast<int>(v + 1);
            // materials and used live outside the loop and are passed in again for each volume, so
            // the materials list builds up over the whole mesh.
            ci::heat_conduction_2d::getUsedMaterial(material, materials, used, plots, plotDescriptors,
                                                    this->imageLibrary, flowDirection, true);
        }
        // Runs after the volume loop, once the materials list is complete, so each entry is
        // extended exactly once.
        for (ParameterMap& material : materials)
            ci::heat_conduction_2d::addPeriodicPenetrationToMaterial(material);
        advanced["volumes"] = ParameterMap{{"list", volumes}, {"materials_list", materials}};
    }
    // The lambda answers from usedBoundary, whose table is filled from boundaryMesh on the first
    // call; it captures this, so it must not outlive the simulator.
    ci::heat_conduction_2d::generateOutputBoundaryAdvanced(
        advanced, *solver, *analysis, [this, boundaryMesh](int id) { return usedBoundary(boundaryMesh, id); },
        options.boundaryVariant);
    // Looks at advanced before the special results are merged, so those have no influence on it.
    ci::heat_conduction_2d::outputHideTimelessRow(outputDescriptors, advanced);
    // insert keeps an entry that is already there: on a key clash the value computed above wins
    // over the special result.
    for (const auto& [key, value] : specialResults)
        advanced.insert({key, value});
    output["advanced_results"] = advanced;

    if (options.dynamic)
    {
        // Must stay after everything that reads the analysis in full, above all the boundary
        // results. Only the last step's result and analysis are reduced here.
        result->makeMinimal();
        analysis->makeMinimal();
    }
    output["boundary_variant"] = options.boundaryVariant;
}

} // namespace ci::heat_conduction_3d

namespace ci::heat_conduction_3d
{
// Relative change between the last two flows, measured against the larger one: 8 followed by 10
// gives 2 / 10 = 0.2, and so does 10 followed by 8.
double referenceFlowChange3D(const std::vector<double>& flows)
{
    // One flow or none offers nothing to compare, so the result is 1.0 rather than 0, which would
    // read as no change.
    if (flows.size() < 2)
        return 1.0;
    const double a = flows[flows.size() - 2];
    const double b = flows.back();
    const double m = std::max(a, b);
    // Avoids dividing by zero or nearly zero. The maximum is taken of signed values, so two flows
    // that are both zero or negative also give 1.0.
    return m > DBL_EPSILON ? std::fabs(b - a) / m : 1.0;
}
} // namespace ci::heat_conduction_3d
