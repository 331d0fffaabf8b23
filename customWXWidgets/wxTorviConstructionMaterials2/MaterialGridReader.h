#pragma once

// The older kind of material library file: a string grid with one material per
// row (name, conductivity, emissivity, vapour diffusion factor).

#include "heat_conduction_2d/Material.h"

#include <iosfwd>
#include <vector>

namespace TorviKastelworksWidgets
{

// Appends one material per row with at least four cells whose numbers all
// read; other rows are skipped. True only when at least one material was read:
// a damaged or foreign file must not pass for an empty library, which would be
// saved over the real one.
bool readMaterialGrid(std::istream& in, std::vector<ci::heat_conduction_2d::Material>& materials);

} // namespace TorviKastelworksWidgets
