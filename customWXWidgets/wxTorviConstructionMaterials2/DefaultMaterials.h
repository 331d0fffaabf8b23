#pragma once

// The default material of each kind, which the material editor starts from and
// the user library keeps in its "Default materials" folder.

#include "heat_conduction_2d/Material.h"

#include <array>

namespace TorviKastelworksWidgets
{

// The kinds that have a default material in the folder, in its order.
constexpr std::array<ci::heat_conduction_2d::Material::Type, 9> defaultMaterialKinds{
    ci::heat_conduction_2d::Material::Standard,        ci::heat_conduction_2d::Material::StandardSegment,
    ci::heat_conduction_2d::Material::Adiabatic,       ci::heat_conduction_2d::Material::Insulation10077,
    ci::heat_conduction_2d::Material::Cavity,          ci::heat_conduction_2d::Material::Gas,
    ci::heat_conduction_2d::Material::Transparent,     ci::heat_conduction_2d::Material::Screw13947,
    ci::heat_conduction_2d::Material::RsbSegment10077,
};

// Overwrites `material` with the default of `kind`; `pxLayout` gives every
// default the unventilated ISO 6946 cavity type. Kinds without a default of
// their own (fixed temperature, folders) get the plain material of that kind.
void makeDefaultMaterial(ci::heat_conduction_2d::Material::Type kind,
                         ci::heat_conduction_2d::Material& material, bool pxLayout);

// True when an added default material would repeat an existing one: the same
// kind under the same node mask.
bool addDefaultMaterialVetoFunc(const ci::heat_conduction_2d::Material& added, int addedMask,
                                const ci::heat_conduction_2d::Material& existing, int existingMask);

} // namespace TorviKastelworksWidgets
