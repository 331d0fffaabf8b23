#include "geometry/graph2D/algorithm_validator/PSLGBoundaryParameters.h"

#include "Translation.h"
#include "math/vec2.h"
#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"

#include <atomic>
#include <limits>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ci::geometry
{

namespace
{

std::wstring tr(const char* text)
{
    return ci::Translation::getTranslation(text);
}

ParameterMap descriptor(const char* name, const char* bind, const char* type)
{
    ParameterMap d;
    d["name"] = tr(name);
    d["bind"] = std::string(bind);
    d["type"] = std::string(type);
    return d;
}

ParameterMap lengthDescriptor(const char* name, const char* bind, const wchar_t* format, float value, float min)
{
    ParameterMap d = descriptor(name, bind, "float");
    d["unit"] = std::wstring(L"mm");
    d["format"] = std::wstring(format);
    d["size"] = ci::math::vec2<int>(60, -1);
    d["default"] = value;
    d["min"] = min;
    d["max"] = std::numeric_limits<float>::max();
    return d;
}

ParameterMap alternative(const char* key, const char* typeName, DescriptorList subDescriptors)
{
    ParameterMap d = descriptor("Cavity detection", "cavity_detection", "parameter_map");
    d["__descriptor_name__"] = std::string(key);
    d["type_name"] = tr(typeName);
    d["parameter_map"] = std::move(subDescriptors);
    return d;
}

ParameterMap boolDescriptor(const char* name, const char* bind, bool value)
{
    ParameterMap d = descriptor(name, bind, "bool");
    d["default"] = value;
    return d;
}

ParameterMap defaultJambHeightDescriptor()
{
    return lengthDescriptor("Default jamb height", "default_jamb_height", L"%.2f", 1.0f, 0.001f);
}

ParameterMap iso6946HeatTransmissionDescriptor()
{
    ParameterMap d = descriptor("Heat transmission type", "default_ht", "choice");
    d["choices"] = ChoiceList{{tr("Conv. + rad."), "convection_radiation"},
                              {tr("Iso. conv. + rad."), "isotropic_convection_radiation"}};
    d["default"] = std::string("isotropic_convection_radiation");
    return d;
}

DescriptorList buildTable()
{
    using P = PSLGBoundaryParameters;
    DescriptorList table;
    ParameterMap none = alternative("none", "No cavity detection", {});
    none["__need_type_choice__"] = true;
    table.push_back(none);
    table.push_back(alternative("iso_15099", "ISO 15099",
                                {P::getUnventilatedCavityMaterialColorDescriptor(),
                                 P::getSlightlyVentilatedCavityMaterialColorDescriptor(),
                                 P::getCavityMaterialThicknessDescriptor(), defaultJambHeightDescriptor()}));
    table.push_back(alternative("uni_en_10077_2_unventilated", "ISO 10077-2 (2017) - single eq. cond. - unventilated",
                                {P::getUnventilatedCavityMaterialColorDescriptor(),
                                 P::getCavityMaterialThicknessDescriptor(), P::getUse2012RsbSlightlyDescriptor()}));
    table.push_back(alternative("uni_en_10077_2_ox1", "Simplified ISO 10077-2 (2017) - single eq. cond.",
                                {P::getUnventilatedCavityMaterialColorDescriptor(),
                                 P::getSlightlyVentilatedCavityMaterialColorDescriptor(),
                                 P::getCavityMaterialThicknessDescriptor(), P::getUse2012RsbSlightlyDescriptor()}));
    table.push_back(alternative("uni_en_10077_2", "ISO 10077-2 (2017) - single eq. cond.",
                                {P::getUnventilatedCavityMaterialColorDescriptor(),
                                 P::getSlightlyVentilatedCavityMaterialColorDescriptor(),
                                 P::getCavityMaterialThicknessDescriptor(), P::getUse2012RsbSlightlyDescriptor()}));
    table.push_back(alternative("en_iso_6946", "EN ISO 6946",
                                {P::getUnventilatedCavityMaterialColorDescriptor(),
                                 P::getCavityMaterialThicknessDescriptor(),
                                 boolDescriptor("Skip larger than 300mm", "skip_300_mm", true),
                                 boolDescriptor("Skip larger than 500mm", "skip_500_mm", true),
                                 iso6946HeatTransmissionDescriptor()}));
    table.push_back(boolDescriptor("Anisotropic gas", "anisotropic_gas", true));
    return table;
}

// Set once the radiosity alternatives were added; start-up only.
std::atomic<bool> ostrelRev2017Applied{false};

} // namespace

DescriptorList& PSLGBoundaryParameters::getParameterDescriptors()
{
    static DescriptorList table = buildTable();
    return table;
}

ParameterMap PSLGBoundaryParameters::getUnventilatedCavityMaterialColorDescriptor()
{
    ParameterMap d = descriptor("Unventilated color", "unventilated_cavity_material_color", "color");
    d["default"] = ci::math::vec4<float>(0.5f, 0.9f, 0.5f, 1.0f);
    return d;
}

ParameterMap PSLGBoundaryParameters::getSlightlyVentilatedCavityMaterialColorDescriptor()
{
    ParameterMap d = descriptor("Slightly ventilated color", "slightly_ventilated_cavity_material_color", "color");
    d["default"] = ci::math::vec4<float>(0.4f, 0.9f, 0.9f, 1.0f);
    return d;
}

ParameterMap PSLGBoundaryParameters::getCavityMaterialThicknessDescriptor()
{
    return lengthDescriptor("Cavity material thickness", "cavity_material_thickness", L"%.3f", 0.05f, 0.0f);
}

ParameterMap PSLGBoundaryParameters::getUse2012RsbSlightlyDescriptor()
{
    return boolDescriptor("Use 2012 rsb slightly vent. cavities", "use_2012_rsb_slightly", false);
}

ParameterMap PSLGBoundaryParameters::getCavityHeatTransmissionTypeDescriptor()
{
    ParameterMap d = descriptor("Heat transmission type", "default_ht", "choice");
    d["choices"] = ChoiceList{{tr("Iso. conv. + rad."), "isotropic_convection_radiation"},
                              {tr("Radiation"), "radiation"},
                              {tr("Isotropic conv."), "isotropic_convection"}};
    d["default"] = std::string("isotropic_convection_radiation");
    return d;
}

void PSLGBoundaryParameters::iso15099Features(bool /*enable*/)
{
    // The table is built with the ISO 15099 alternative; nothing to change.
    getParameterDescriptors();
}

void PSLGBoundaryParameters::version3DLayout()
{
    for (ParameterMap& d : getParameterDescriptors())
    {
        bool found = false;
        const ParameterMapVector sub = getParameterSubDefinitions(d, &found);
        if (found)
            eraseDescriptorByBind("cavity_material_thickness", sub, std::string());
    }
}

void PSLGBoundaryParameters::ostrelRev2017Layout()
{
    if (ostrelRev2017Applied.load())
        return;
    DescriptorList& table = getParameterDescriptors();
    int k = getDescriptorByDID("uni_en_10077_2_unventilated", table);
    if (k < 0)
        k = 0;
    const auto radiositySubs = [] {
        return DescriptorList{getUnventilatedCavityMaterialColorDescriptor(), getCavityMaterialThicknessDescriptor(),
                              getCavityHeatTransmissionTypeDescriptor()};
    };
    table.insert(table.begin() + k, alternative("uni_en_10077_2_unventilated_2012",
                                                "ISO 10077-2 (2017) - radiosity - unventilated", radiositySubs()));
    table.insert(table.begin() + k + 1,
                 alternative("uni_en_10077_2_2012", "ISO 10077-2 (2017) - radiosity", radiositySubs()));
    ostrelRev2017Applied.store(true);
}

bool PSLGBoundaryParameters::ostrelRev2017LayoutApplied()
{
    return ostrelRev2017Applied.load();
}

void PSLGBoundaryParameters::applyStartupLayouts()
{
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       iso15099Features(true);
                       version3DLayout();
                       ostrelRev2017Layout();
                   });
}

} // namespace ci::geometry
