#pragma once

// What a run hands its simulation steps and what the steps make: the meshes, results and analyses in
// order of use, with the flow checks of each step. Shared by the 2D and the 3D drivers, hence the
// base types in the vectors.

#include "heat_conduction_2d/simulation_data_2/MeshQuality.h"
#include "parameter/ParameterMap.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::heat_conduction_2d
{

class BoundarySolver;
template <class T> class SimulationDataBase;
template <class T> class SimulationResultBase;
template <class T> class SimulationAnalysisBase;
template <class T> class ValidatorGraphSimulatorOptions;

template <class T, class Graph> struct SimulationStepsInput
{
    // The script's input map of the run.
    const ParameterMap* inputMap = nullptr;
    boost::shared_ptr<BoundarySolver> boundarySolver;
    // The section's boundary graph as the run and the elements groups prepared it.
    boost::shared_ptr<Graph> boundaryGraph;
    const ValidatorGraphSimulatorOptions<T>* options = nullptr;
};

template <class T> struct SimulationStepsOutput
{
    // The first mesh is the one meshed from the boundary graph (or the cached mesh of a dynamic
    // step); each steady step followed by another appends the mesh of the next step.
    std::vector<boost::shared_ptr<SimulationDataBase<T>>> meshes;
    // The first entry is an empty result and the initial analysis (or the cached ones of a dynamic
    // step); then one per step.
    std::vector<boost::shared_ptr<SimulationResultBase<T>>> results;
    std::vector<boost::shared_ptr<SimulationAnalysisBase<T>>> analyses;
    // Relative heat-flow imbalance of the last step.
    T flowError = T(0);
    // Total heat flow of each step.
    std::vector<T> totalFlows;
    // Relative change of the radiative RMS over the last re-analysed step.
    T radiativeError = T(0);
    // Length of one transient sub-step (s); the step simulator reads it through a pointer.
    T dynamicTimeStep = T(0);
    // The last re-analysis computed radiative parameters.
    bool radiative = false;
    // What the triangulator missed of the quality asked for while the run's meshes were built and
    // refined; clean when every mesh met it.
    MeshQuality meshQuality;
};

} // namespace ci::heat_conduction_2d
