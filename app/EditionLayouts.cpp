#include "EditionLayouts.h"

#include "ValidatorGraphInst.h"
#include "ValidatorGraphSimulatorInst.h"
#include "geometry/graph2D/algorithm_validator/PSLGBoundaryParameters.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"

namespace Veltrin
{

void applyEditionLayouts()
{
    using Graph = ci::heat_conduction_2d::ValidatorGraph<double>;
    using Driver = ci::heat_conduction_2d::ValidatorGraphSimulator<double>;
    // ISO 15099 features, the 3D layout and the radiosity alternatives, in this order (each once).
    ci::geometry::PSLGBoundaryParameters::applyStartupLayouts();
    Driver::ostrelRev2017Layout();
    ci::heat_conduction_2d::Material::dynamicLayout();
    Graph::dynamicLayout();
    Driver::dynamicLayout();
    // The dynamic and ISO 15099 boundary layouts, and the boundary tables built after them.
    ci::heat_conduction_2d::Boundary::applyStartUpLayouts();
}

} // namespace Veltrin
