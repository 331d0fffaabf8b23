#pragma once

// The equivalent conductivity of a cavity from the correlation its material names.

#include "heat_conduction_2d/GravityDirection.h"
#include "heat_conduction_2d/Material.h"

namespace ci::heat_conduction_2d
{

// Width b across and thickness d along the flow (m), the two wall emissivities, the wall temperatures
// (°C). For the 2017 unventilated cavities `hr`, when given and not 0, is the radiative coefficient
// to add to the 2012 convective coefficient; `ha` receives the convective coefficient where a rule
// computes it. Cavity types without a correlation give 0. `radiative` is accepted and not used.
template <class T>
T computeCavityConductivity(const Material* m, GravityDirection gravity, Material::FlowDirection flow, T b, T d, T e1,
                            T e2, T tMin, T tMax, T tMean, T* ha, T* hr, bool radiative);

extern template double computeCavityConductivity<double>(const Material*, GravityDirection, Material::FlowDirection,
                                                         double, double, double, double, double, double, double,
                                                         double*, double*, bool);

} // namespace ci::heat_conduction_2d
