#pragma once

// The part of a simulation mesh that the 2D and 3D meshes share: the boundary solver of the run and
// the cavity heat transmission that applies where a material leaves its own unset.

#include "heat_conduction_2d/Material.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci::heat_conduction_2d
{

class BoundarySolver;
template <class T> class SimulationAnalysisBase;

template <class T> class SimulationDataBase
{
public:
    SimulationDataBase() = default;
    SimulationDataBase(const SimulationDataBase&) = default;
    SimulationDataBase& operator=(const SimulationDataBase&) = default;
    virtual ~SimulationDataBase() = default;

    // Empties the mesh's geometry and topology.
    virtual void clear() = 0;
    // Refines the mesh in place so that no triangle is larger than the area required for the triangle
    // it lies in (one value per triangle, m²; 0 or less leaves a triangle unconstrained), and tells the
    // step's analysis how segments were subdivided. maxElements is the driver's triangle cap, which the
    // required areas already respect.
    virtual void refine(const std::vector<double>& requiredAreas, SimulationAnalysisBase<T>& analysis,
                        int maxElements) = 0;

    const boost::shared_ptr<BoundarySolver>& getBoundarySolver() const { return boundarySolver; }
    void setBoundarySolver(const boost::shared_ptr<BoundarySolver>& solver) { boundarySolver = solver; }
    Material::CavityHeatTransmission getCavityHeatTransmission() const { return cavityHeatTransmission; }

protected:
    boost::shared_ptr<BoundarySolver> boundarySolver;
    Material::CavityHeatTransmission cavityHeatTransmission = Material::HeatTransmissionDefault;
};

} // namespace ci::heat_conduction_2d
