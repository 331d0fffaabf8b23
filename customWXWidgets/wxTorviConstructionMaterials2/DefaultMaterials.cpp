/*
 * Fills a material from a table of names, colours and thicknesses keyed by kind, then adds
 * computed air properties for the gas entry. The type is set before the table is searched, so a
 * kind with no entry still keeps its type. A separate predicate compares type and node mask to
 * spot repeated defaults.
 */
#include "wxTorviConstructionMaterials2/DefaultMaterials.h"

#include "heat_conduction_2d/GasProperties.h"

#include <wx/intl.h>

namespace TorviKastelworksWidgets
{

using ci::heat_conduction_2d::Material;

namespace
{
struct KindDefault
{
    Material::Type kind;
    const char* name;
    ci::math::vec4<float> colour;
    bool thick;
};

// Searched by `kind`, not by position, so the order here is free. The names double as translation
// keys: changing one detaches it from its translations.
const KindDefault kKindDefaults[] = {
    {Material::Standard, "Standard", {1.0f, 1.0f, 0.0f, 1.0f}, true},
    {Material::StandardSegment, "Segment", {1.0f, 1.0f, 0.0f, 1.0f}, false},
    {Material::Adiabatic, "Adiabatic", {0.0f, 0.7f, 0.0f, 1.0f}, true},
    {Material::Insulation10077, "10077-2 Insulation panel", {0.9f, 0.8f, 0.0f, 1.0f}, true},
    {Material::Cavity, "Cavity", {0.0f, 0.4f, 0.0f, 1.0f}, true},
    {Material::Gas, "Air", {0.4f, 0.4f, 0.4f, 1.0f}, true},
    {Material::Transparent, "Transparent", {0.5f, 0.5f, 0.5f, 1.0f}, true},
    {Material::Screw13947, "Screw", {0.7f, 0.1f, 0.0f, 1.0f}, true},
    {Material::RsbSegment10077, "R.s.b. segment", {1.0f, 0.5f, 0.0f, 1.0f}, true},
};
} // namespace

void makeDefaultMaterial(Material::Type kind, Material& material, bool pxLayout)
{
    // Clears whatever the caller's object held, so no field of an earlier material survives.
    material = Material();
    if (pxLayout)
        material.m_cavityType = Material::Cavity6946Unventilated;
    material.m_type = kind;
    for (const KindDefault& entry : kKindDefaults)
    {
        if (entry.kind != kind)
            continue;
        material.m_strName = wxGetTranslation(entry.name).ToStdWstring();
        material.m_color = entry.colour;
        // `StandardSegment` is the one entry with `thick` false and gets thickness 0.0.
        material.m_dThickness = entry.thick ? Material::m_dDefaultThickness : 0.0;
        if (kind == Material::Gas)
        {
            // Air at a mean temperature of 10 °C.
            double density = 0.0, viscosity = 0.0, conductivity = 0.0, specificHeat = 0.0;
            ci::heat_conduction_2d::getGasPropertiesEN673(ci::heat_conduction_2d::GasAir, 10.0, density,
                                                          viscosity, conductivity, specificHeat);
            material.m_dVolumetricMass = density;
            material.m_dDynamicViscosity = viscosity;
            material.m_dGasConductivity = conductivity;
            material.m_dSpecificThermalCapacity = specificHeat;
        }
    }
    material.m_iTextureLibraryID = -1;
    material.m_iTextureID = -1;
}

bool addDefaultMaterialVetoFunc(const Material& added, int addedMask, const Material& existing,
                                int existingMask)
{
    // Name and colour play no part: a renamed default still counts as a repeat.
    return added.m_type == existing.m_type && addedMask == existingMask;
}

} // namespace TorviKastelworksWidgets
