/*
 * Gives the base context a 3D driver and inherits everything else.
 */
#include "SimulationContext3D.h"

#include "heat_conduction_3d/validator_graph_simulator_def/ValidatorGraphSimulator.h"

#include <boost/make_shared.hpp>

namespace Veltrin
{

// The countries are copied, not moved, because both arguments use them and their evaluation order
// is unspecified.
SimulationContext3D::SimulationContext3D(ClimaticCountries countries)
    : SimulationContext(
          countries, boost::make_shared<ci::heat_conduction_3d::ValidatorGraphSimulator<double>>(countries))
{
}

SimulationContext3D::~SimulationContext3D() = default;

} // namespace Veltrin
