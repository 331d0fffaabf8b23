#pragma once

// The "Output" map of a 2D run, which hands the results back to the project's scripts: widths for
// the mean transmittances, the flow checks, the global lengths at risk, the mesh, result and
// analysis for the display, the advanced results (global analysis, areas with the used materials
// and their periodic penetration depths, per-boundary results) and the increased-resistance
// settings. Written last in a run, after the U factors; it adjusts the run's descriptor list where
// the results say so.

#include "Graph2DBoundaryInst.h"
#include "SimulationOutputDescriptors.h"
#include "heat_conduction_2d/Material.h"
#include "math/vec2.h"
#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci
{
class DictionaryAlgorithmValidator;
} // namespace ci

namespace ci::image
{
class ImageLibrary;
} // namespace ci::image

namespace ci::heat_conduction_2d
{

class BoundarySolver;
template <class G> class SimulationData;
template <class G> class SimulationAnalysis;
template <class T> class SimulationResult;

// Everything of one finished run that its output is made from.
struct SimulationOutputRun
{
    using Graph = ci::geometry::BoundaryGraph2D;

    SimulationOutputMode mode;
    // Widths: measured across the heat flow, or the defaults of the flows settings.
    bool autoWidth = true;
    double defaultWidth = 0.0;
    double eqiDefaultWidth = 0.0;
    double eqoDefaultWidth = 0.0;
    ci::math::vec2<double> flowDirection{1.0, 0.0};
    Material::FlowDirection cavitiesDefaultFlowDirection = Material::FlowHorizontal;

    boost::shared_ptr<Graph> graph;
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary;
    boost::shared_ptr<BoundarySolver> solver;
    boost::shared_ptr<ci::image::ImageLibrary> images;
    boost::function<bool(int)> usedTest;

    // The final entries of the steps and their checks.
    boost::shared_ptr<SimulationData<Graph>> mesh;
    boost::shared_ptr<SimulationResult<double>> result;
    boost::shared_ptr<SimulationAnalysis<Graph>> analysis;
    double flowError = 0.0;
    std::vector<double> totalFlows;
    double radiativeError = 0.0;
    double dynamicTimeStep = 0.0;
    bool radiative = false;
};

// True for a region that the width leaves out: adiabatic and transparent materials.
bool graphExtentsExcludeCycle(const Material& region);

// Adds the periodic penetration depths "p_x", "p_y", "p_z" (m, one-day period) of a material's
// parameter map. A conductivity shown as the largest double (a cavity listed by its type) has no
// depth: the largest double marks it as not applicable.
void addPeriodicPenetrationToMaterial(ParameterMap& material);

// Writes every key of "Output" but "u_factors" (the U factors come before) and adjusts
// `descriptors`: the radiative-error row goes when no radiative parameters were computed, the
// material plots join the areas page, the group row is hidden without boundary groups and the
// simulation time row without a time (outputHideTimelessRow). The last
// result and analysis are reduced in dynamic runs. `specialResults` (the post-simulation analysis
// of the elements groups) fills "advanced_results" keys that are still free. A missing
// increased-resistance node ends the call with boost::bad_weak_ptr after "boundary_variant".
void generateSimulationOutput(const SimulationOutputRun& run, const ParameterMap& specialResults,
                              ParameterMap& output, DescriptorList& descriptors);

// Hides the boundary page's "Simulation time" row of a run that has no time to show: the boundary
// results of `advancedResults` name none ("-", as a steady flows run has, or nothing).
void outputHideTimelessRow(DescriptorList& descriptors, const ParameterMap& advancedResults);

} // namespace ci::heat_conduction_2d
