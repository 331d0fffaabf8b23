#pragma once

// The main simulation context of a 3D project: the context of the 2D
// document whose driver is the 3D simulation driver. The scripted tasks of
// the 3D model's simulator ask it for the simulator interface as they ask a
// 2D project's context.

#include "SimulationContext.h"

namespace Veltrin
{

class SimulationContext3D : public SimulationContext
{
public:
    // Owns a new 3D driver over the countries.
    explicit SimulationContext3D(ClimaticCountries countries);
    ~SimulationContext3D() override;
};

} // namespace Veltrin
