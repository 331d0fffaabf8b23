/*
 * Translates one "cavity_detection" parameter map into the settings that drive boundary detection.
 * cavitySetup() reads the options, picks the rule by the alternative's name and builds the
 * matching materials through cavityMaterial(). The result is a plain value with no link to the
 * map. Its list of materials is ordered, because validate() of the boundary step picks them by
 * index.
 */
#pragma once

// The cavity rule and the cavity materials that boundary detection derives
// from its "cavity_detection" choice.

#include "Translation.h"
#include "geometry/graph2D/algorithm/PathClosure.h"
#include "heat_conduction_2d/Material.h"
#include "math/vec4.h"
#include "parameter/ParameterMap.h"
#include "parameter/Parameters.h"

#include <string>
#include <vector>

namespace ci::geometry
{

namespace pslg_boundary_detail
{

using Material = heat_conduction_2d::Material;

// The name passed in is a translation key, so the stored material name depends on the language in
// use. Fields not set here, the jamb height among them, keep the defaults of Material.
inline Material cavityMaterial(const char* name, Material::CavityType cavityType,
                               Material::CavityHeatTransmission transmission, const math::vec4<float>& color,
                               double thickness)
{
    Material m;
    m.m_type = Material::Cavity;
    m.m_cavityType = cavityType;
    m.m_cavityHeatTransmission = transmission;
    m.m_strName = ci::Translation::getTranslation(name);
    m.m_color = color;
    m.m_dThickness = thickness;
    return m;
}

// The cavity rule and the cavity materials of one "cavity_detection" value.
// An alternative the table does not offer (nor one of the two accepted older
// names) counts as "none".
struct CavitySetup
{
    CyclicHolesISOAlgorithm rule = CyclicHolesISOAlgorithm::None;
    // The unventilated or sole material comes first, the slightly ventilated one second. Empty
    // when detection is off.
    std::vector<Material> materials;
    bool detect = false;
    // This and the next switch are read for "en_iso_6946" alone; the other alternatives leave both
    // false.
    bool skip300 = false;
    bool skip500 = false;
};

inline CavitySetup cavitySetup(const ParameterMap& detection)
{
    std::string name;
    get_param("__descriptor_name__", detection, name);
    // Affects only the first group of names below, where it selects the Rsb2012 variant of the
    // rule.
    bool rsb = false;
    get_param("use_2012_rsb_slightly", detection, rsb);
    std::string htKey;
    get_param("default_ht", detection, htKey);
    // The chosen transmission reaches only the radiosity and 6946 materials; the other
    // alternatives fix their own.
    const Material::CavityHeatTransmission ht = Material::bindToHeatTransmission(htKey);
    float thickness = 0.05f;
    get_param("cavity_material_thickness", detection, thickness);
    math::vec4<float> unventilatedColor(0.0f, 0.4f, 0.0f, 1.0f);
    get_param("unventilated_cavity_material_color", detection, unventilatedColor);
    math::vec4<float> slightlyColor(0.0f, 0.9f, 0.0f, 1.0f);
    get_param("slightly_ventilated_cavity_material_color", detection, slightlyColor);
    float jamb = 1.0f;
    get_param("default_jamb_height", detection, jamb);

    CavitySetup s;
    // Set in advance for all known names; the final else takes it back, so a new branch needs only
    // its rule and materials.
    s.detect = true;
    // Appends one material, so the order of the calls fixes the indexes. The flag slightly selects
    // the colour and nothing else; without withJamb the jamb height stays at its default.
    const auto add = [&](const char* label, Material::CavityType type, Material::CavityHeatTransmission transmission,
                         bool slightly, bool withJamb)
    {
        Material m = cavityMaterial(label, type, transmission, slightly ? slightlyColor : unventilatedColor, thickness);
        if (withJamb)
            m.m_dJambHeight = jamb;
        s.materials.push_back(m);
    };
    using R = CyclicHolesISOAlgorithm;
    if (name == "uni_en_10077_2" || name == "en_iso_10077_2" || name == "uni_en_10077_2_ox1")
    {
        // With "uni_en_10077_2_ox1" and rsb set, the rule becomes Simplified10077_2Rsb2012 and
        // both materials use IsotropicConvectionRadiation. The same switch with "en_iso_10077_2"
        // gives ISO10077_2Rsb2012 and ConvectionRadiation.
        const bool simplified = name == "uni_en_10077_2_ox1";
        s.rule = simplified ? (rsb ? R::Simplified10077_2Rsb2012 : R::Simplified10077_2)
                            : (rsb ? R::ISO10077_2Rsb2012 : R::ISO10077_2);
        const auto transmission = simplified ? Material::IsotropicConvectionRadiation : Material::ConvectionRadiation;
        add("10077 unventilated", Material::Cavity10077Unventilated, transmission, false, true);
        add("10077 slightly ventilated", Material::Cavity10077SlightlyVentilated, transmission, true, true);
    }
    else if (name == "uni_en_10077_2_unventilated" || name == "en_iso_10077_2_unventilated")
    {
        s.rule = R::ISO10077_2Unventilated;
        add("10077 unventilated", Material::Cavity10077Unventilated, Material::ConvectionRadiation, false, true);
    }
    else if (name == "uni_en_10077_2_2012" || name == "uni_en_10077_2_unventilated_2012")
    {
        // The two names differ in the rule only; they share one material, whose type is the
        // radiosity one although its label says unventilated.
        s.rule = name == "uni_en_10077_2_2012" ? R::ISO10077_2Radiosity : R::ISO10077_2RadiosityUnventilated;
        add("10077 unventilated", Material::Cavity10077Radiosity, ht, false, true);
    }
    else if (name == "iso_15099")
    {
        s.rule = R::ISO15099;
        add("15099 unventilated", Material::Cavity15099Unventilated, Material::ConvectionRadiation, false, true);
        add("15099 slightly ventilated", Material::Cavity15099SlightlyVentilated, Material::HeatTransmissionDefault,
            true, true);
    }
    else if (name == "en_iso_6946")
    {
        s.rule = R::ISO6946;
        // The sole material here, in the unventilated colour and without the jamb height.
        add("6946 Cavity", Material::Cavity6946Unventilated, ht, false, false);
        get_param("skip_300_mm", detection, s.skip300);
        get_param("skip_500_mm", detection, s.skip500);
    }
    else
        s.detect = false;
    // For an unknown name this returns rule None, no materials and detect false, and the boundary
    // step then does not look for paths.
    return s;
}

} // namespace pslg_boundary_detail

} // namespace ci::geometry
