#pragma once

// One entry of the 3D results editor's cache: one simulation (or dynamic step) of a 3D run with its
// tetrahedral mesh, result and analysis, and its own 3D rendering-data manager.

#include "SimulationCacheItem.h"

namespace ci::heat_conduction_3d
{

template <class T> class SimulationCacheItem : public ci::heat_conduction_2d::SimulationCacheItemBase<T>
{
public:
    // A new, empty 3D rendering-data manager.
    SimulationCacheItem();

    // The mesh from "simulation_data" of the simulation's map, the result and the analysis from
    // "simulation_result" and "simulation_analysis" of the step's map; true when all three are set.
    bool initSimulationPointers(const ParameterMap& stepParameters,
                                const ParameterMap& simulationParameters) override;
    // The result's per-tetrahedron polynomials, derivatives and corner flows from the mesh.
    void initResult() override;
    // The analysis pass again over the item's mesh and result, with its own previous analysis.
    void initAnalysis() override;
};

extern template class SimulationCacheItem<double>;

} // namespace ci::heat_conduction_3d
