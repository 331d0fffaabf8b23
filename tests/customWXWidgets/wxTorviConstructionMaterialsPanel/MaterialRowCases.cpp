// The property rows of every kind under the layout switches and feature
// toggles, as the panel shows them.

#include "MaterialRowCases.h"

#include <initializer_list>

namespace ci::test
{

namespace
{

using ci::heat_conduction_2d::Material;
using TorviKastelworksWidgets::MaterialRowSwitches;
using Rows = std::vector<std::string>;

// Builds the expected property rows for each material kind. The switch sets come first, each
// copied from an earlier one and changed in one or two members, so a change to standard or
// anisotropic reaches every set derived from it. The returned table then pairs each set with its
// rows from top to bottom, put together from the shared mass and tail blocks where a kind shows
// them whole and written out where it does not.
std::vector<MaterialRowCase> makeCases()
{
    MaterialRowSwitches standard;
    MaterialRowSwitches anisotropic = standard;
    anisotropic.isotropic = false;
    MaterialRowSwitches anisotropicCurves = anisotropic;
    anisotropicCurves.constantConductivity = false;
    // Leaving the 3D layout takes away only conductivity_z: the 2D case expects 5 leading rows, 4
    // mass rows and 7 tail rows, 16 in all against 17 for the plain anisotropic case.
    MaterialRowSwitches anisotropic2D = anisotropic;
    anisotropic2D.layout3D = false;
    // Copied from the curve set, so constantConductivity is still false here. The case expects
    // conductivity_x and not dy_conductivity_x, which shows that the dynamic layout switch decides
    // before the box does; the mass rows go as well.
    MaterialRowSwitches notDynamic = anisotropicCurves;
    notDynamic.isotropic = true;
    notDynamic.dynamicLayout = false;
    MaterialRowSwitches massCurves = standard;
    massCurves.constantVolumetricMass = false;
    massCurves.constantSpecificHeat = false;
    MaterialRowSwitches advancedOff = standard;
    advancedOff.advanced = false;
    // With advanced off, the isotropic row depends on the material: it is expected here, where the
    // box is off, and absent from the advancedOff case, where it is not switched off.
    MaterialRowSwitches advancedOffAnisotropic = anisotropic;
    advancedOffAnisotropic.advanced = false;
    // The switches are taken by value, so setting the kind never alters the set passed in; without
    // a second argument the defaults are used.
    const auto kind = [](int k, MaterialRowSwitches s = {})
    {
        s.kind = k;
        return s;
    };
    // The two segment sets build on each other: Glaser off removes vapour_diffusion and
    // layer_thickness, and advanced off then also removes opacity, thickness and u_factor_surface,
    // leaving four rows.
    MaterialRowSwitches segmentNoGlaser = kind(Material::StandardSegment);
    segmentNoGlaser.glaser = false;
    MaterialRowSwitches segmentBare = segmentNoGlaser;
    segmentBare.advanced = false;
    // Both boxes are off, yet the gas case expects neither an isotropic row nor any dy_ row, so
    // its list must not depend on them.
    MaterialRowSwitches gasAnisotropic = kind(Material::Gas);
    gasAnisotropic.isotropic = false;
    gasAnisotropic.constantConductivity = false;

    // Usable only where every one of these rows is shown. The cases with advanced off spell out
    // their ending because opacity and thickness are missing from it.
    const Rows tail{"emissivity", "vapour_diffusion", "color", "texture", "opacity", "thickness", "notes"};
    const Rows mass{"constant_volumetric_mass", "volumetric_mass", "constant_specific_thermal_capacity",
                    "specific_thermal_capacity"};
    // Appends the blocks in the order given, which is the order of the rows on the panel, so
    // swapping two arguments changes what a case expects.
    const auto join = [](std::initializer_list<Rows> parts)
    {
        Rows all;
        for (const Rows& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    return std::vector<MaterialRowCase>{
        {"isotropic standard", standard,
         join({{"name", "isotropic", "constant_conductivity", "conductivity_x"}, mass, tail})},
        {"anisotropic", anisotropic,
         join({{"name", "isotropic", "constant_conductivity", "conductivity_x", "conductivity_y",
                "conductivity_z"},
               mass,
               tail})},
        {"anisotropic in 2D", anisotropic2D,
         join({{"name", "isotropic", "constant_conductivity", "conductivity_x", "conductivity_y"},
               mass,
               tail})},
        {"constant conductivity off", anisotropicCurves,
         join({{"name", "isotropic", "constant_conductivity", "dy_conductivity_x", "dy_conductivity_y",
                "dy_conductivity_z"},
               mass,
               tail})},
        {"dynamic layout off", notDynamic, join({{"name", "isotropic", "conductivity_x"}, tail})},
        {"constant volumetric mass off", massCurves,
         join({{"name", "isotropic", "constant_conductivity", "conductivity_x", "constant_volumetric_mass",
                "dy_volumetric_mass", "constant_specific_thermal_capacity", "dy_specific_thermal_capacity"},
               tail})},
        {"advanced off, isotropic", advancedOff,
         join({{"name", "constant_conductivity", "conductivity_x"},
               mass,
               {"emissivity", "vapour_diffusion", "color", "texture", "notes"}})},
        {"advanced off, anisotropic", advancedOffAnisotropic,
         join({{"name", "isotropic", "constant_conductivity", "conductivity_x", "conductivity_y",
                "conductivity_z"},
               mass,
               {"emissivity", "vapour_diffusion", "color", "texture", "notes"}})},
        {"segment",
         kind(Material::StandardSegment),
         {"name", "emissivity", "vapour_diffusion", "color", "opacity", "thickness", "layer_thickness",
          "u_factor_surface", "notes"}},
        {"segment, Glaser off",
         segmentNoGlaser,
         {"name", "emissivity", "color", "opacity", "thickness", "u_factor_surface", "notes"}},
        {"segment, Glaser and advanced off", segmentBare, {"name", "emissivity", "color", "notes"}},
        {"adiabatic",
         kind(Material::Adiabatic),
         {"name", "color", "texture", "opacity", "thickness", "notes"}},
        {"transparent",
         kind(Material::Transparent),
         {"name", "color", "texture", "opacity", "thickness", "notes"}},
        {"insulation panel", kind(Material::Insulation10077),
         join({{"name"}, mass, {"color", "texture", "opacity", "thickness", "notes"}})},
        {"cavity", kind(Material::Cavity),
         join({{"cavity_type", "flow_direction", "name"},
               mass,
               {"color", "texture", "opacity", "thickness", "jamb_height", "notes"}})},
        {"gas, whatever its boxes",
         gasAnisotropic,
         {"name", "volumetric_mass", "dynamic_viscosity", "gas_conductivity", "specific_thermal_capacity",
          "gas_mixture", "vapour_diffusion", "color", "texture", "opacity", "thickness", "notes"}},
        {"screw", kind(Material::Screw13947),
         join({{"name", "screw_eq_conductivity"},
               mass,
               {"color", "texture", "opacity", "thickness", "notes"}})},
        {"r.s.b. segment",
         kind(Material::RsbSegment10077),
         {"name", "emissivity", "vapour_diffusion", "color", "layer_thickness", "u_factor_surface", "notes"}},
        {"fixed temperature", kind(Material::FixedTemperature), {}},
        {"folder kind", kind(10), {}},
    };
}

} // namespace

const std::vector<MaterialRowCase>& materialRowCases()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and every caller reads the same table.
    static const std::vector<MaterialRowCase> cases = makeCases();
    return cases;
}

} // namespace ci::test
