#pragma once

// Equivalent air-layer thicknesses (sd, m) of a layer profile, as the Glaser
// condensation balances and the layer tables use them.

#include "heat_conduction_2d/Material.h"

#include <cstddef>
#include <vector>

namespace ci::heat_conduction_2d
{

// The sd that the profile gives an air cavity, whatever its thickness (m).
constexpr double kCavityEquivalentAirLayer = 0.01;

// For n layers both outputs get n + 1 entries, entry 0 being 0: perLayer[i]
// is the sd of layer i - 1 (thickness x diffusion factor, or the cavity value
// for a material of type cavity), cumulative[i] the running sum. Layers are
// counted by the thicknesses; a missing factor counts as 0, a missing
// material as no cavity.
inline void getRelativeWidths(const std::vector<double>& thicknesses, const std::vector<double>& diffusionFactors,
                              const std::vector<Material>& materials, std::vector<double>& perLayer,
                              std::vector<double>& cumulative)
{
    const std::size_t n = thicknesses.size();
    perLayer.assign(n + 1, 0.0);
    cumulative.assign(n + 1, 0.0);
    for (std::size_t i = 1; i <= n; ++i)
    {
        const bool cavity = i - 1 < materials.size() && materials[i - 1].m_type == Material::Cavity;
        const double mu = i - 1 < diffusionFactors.size() ? diffusionFactors[i - 1] : 0.0;
        perLayer[i] = cavity ? kCavityEquivalentAirLayer : thicknesses[i - 1] * mu;
        cumulative[i] = cumulative[i - 1] + perLayer[i];
    }
}

} // namespace ci::heat_conduction_2d
