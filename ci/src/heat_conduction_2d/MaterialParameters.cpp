// A material as a parameter map, the binds of its enumerations and the
// descriptors that describe the map to parameter panels.

#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/TextureColourSource.h"
#include "image/ImageLibraryTextureColours.h"

#include "Translation.h"
#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <array>
#include <limits>
#include <mutex>

namespace ci::heat_conduction_2d
{

// Built once under std::call_once; completed by dynamicLayout during start-up,
// before any task thread reads it; read-only afterwards.
DescriptorList Material::m_descriptors;

namespace
{

struct MaterialBindRow
{
    int value;
    const char* bind;
    const char* label;
};

constexpr std::array<MaterialBindRow, 10> materialTypeRows{{
    {Material::Standard, "standard", "Standard"},
    {Material::StandardSegment, "standard_segment", "Standard Segment"},
    {Material::Adiabatic, "adiabatic", "Adiabatic"},
    {Material::FixedTemperature, "fixed_temperature", "Fixed Temperature"},
    {Material::Insulation10077, "10077_insulation", "10077 Insulation"},
    {Material::Cavity, "cavity", "Cavity"},
    {Material::Gas, "gas", "Gas"},
    {Material::Transparent, "transparent", "transparent"},
    {Material::Screw13947, "13947_screw", "ISO 12631 Screw"},
    {Material::RsbSegment10077, "10077_rsb_segment", "10077 r.s.b. segment"},
}};

// In the order the cavity choice lists them; types 6, 8 and 9 have no label
// of their own (8 and 9 share the binds of 4 and 3).
constexpr std::array<MaterialBindRow, 11> materialCavityRows{{
    {Material::Cavity6946Unventilated, "6946_unventilated", "6946 B4 unventilated"},
    {Material::Cavity6946SlightlyVentilated, "6946_slightly_ventilated", "6946 slightly ventilated"},
    {Material::Cavity6946WellVentilated, "6946_well_ventilated", "6946 well ventilated"},
    {Material::Cavity10077Unventilated, "10077_unventilated", "10077 single eq. cond."},
    {Material::Cavity10077Radiosity, "10077_2017_unventilated", "10077 radiosity"},
    {Material::Cavity10077SlightlyVentilated, "10077_slightly_ventilated",
     "10077 single eq. cond. slightly vent."},
    {Material::Cavity10077WellVentilated, "10077_well_ventilated", "10077 well ventilated"},
    {Material::Cavity10077RsbSlightlyVentilated, "10077_rsb_slightly_ventilated",
     "10077 r.s.b. slightly ventilated"},
    {Material::Cavity15099Unventilated, "15099_unventilated", "15099 unventilated"},
    {Material::Cavity15099SlightlyVentilated, "15099_slightly_ventilated", "15099 slightly ventilated"},
    {Material::Cavity6946UnventilatedB2, "6946_unventilated_b2", "6946 B2 unventilated air layer"},
}};

constexpr std::array<MaterialBindRow, 5> materialFlowRows{{
    {Material::FlowHorizontal, "horizontal", "Horizontal"},
    {Material::FlowUpwards, "upwards", "Upwards"},
    {Material::FlowDownwards, "downwards", "Downwards"},
    {Material::FlowLeft, "left", "Left"},
    {Material::FlowRight, "right", "Right"},
}};

template <std::size_t N> const char* materialBindOf(const std::array<MaterialBindRow, N>& rows, int value)
{
    for (const auto& row : rows)
        if (row.value == value)
            return row.bind;
    return nullptr;
}

template <std::size_t N> ChoiceList materialChoicesOf(const std::array<MaterialBindRow, N>& rows)
{
    ChoiceList choices;
    for (const auto& row : rows)
        choices.emplace_back(ci::Translation::getTranslation(row.label), row.bind);
    return choices;
}

ParameterMap materialDescriptor(const char* label, const char* bind, const char* type,
                                const boost::any& value)
{
    ParameterMap descriptor;
    descriptor["name"] = std::wstring(ci::Translation::getTranslation(label));
    descriptor["bind"] = std::string(bind);
    descriptor["type"] = std::string(type);
    descriptor["default"] = value;
    return descriptor;
}

ParameterMap materialNumberDescriptor(const char* label, const char* bind, double value,
                                      const wchar_t* format, const std::wstring* unit)
{
    ParameterMap descriptor = materialDescriptor(label, bind, "double", value);
    descriptor["format"] = std::wstring(format);
    if (unit)
        descriptor["unit"] = *unit;
    return descriptor;
}

ParameterMap materialVolumetricMassDescriptor()
{
    const std::wstring unit = ci::Translation::getTranslation("kg/m³");
    return materialNumberDescriptor("Volumetric mass", "volumetric_mass", 1.0, L"%.4f", &unit);
}

ParameterMap materialSpecificHeatDescriptor()
{
    const std::wstring unit = L"J/kgK";
    return materialNumberDescriptor("Specific heat", "specific_heat", 4.1855, L"%.4f", &unit);
}

void buildMaterialDescriptors(DescriptorList& descriptors)
{
    const std::wstring conductivityUnit = L"W/mK";

    descriptors.push_back(materialDescriptor("Name", "name", "string", std::wstring()));

    ParameterMap type = materialDescriptor("Type", "type", "choice", std::string("standard"));
    type["choices"] = materialChoicesOf(materialTypeRows);
    descriptors.push_back(type);

    ParameterMap cavity =
        materialDescriptor("Cavity type", "cavity_type", "choice", std::string("10077_unventilated"));
    cavity["choices"] = Material::getCaivityNamePairs();
    descriptors.push_back(cavity);

    ParameterMap flow = materialDescriptor("Flow direction", "flow_direction", "choice", std::string("none"));
    ChoiceList flowChoices{{std::wstring(), "none"}};
    for (auto& choice : materialChoicesOf(materialFlowRows))
        flowChoices.push_back(choice);
    flow["choices"] = flowChoices;
    descriptors.push_back(flow);

    descriptors.push_back(materialNumberDescriptor("λx", "conductivity_x", 0.0, L"%.4f", &conductivityUnit));
    descriptors.push_back(materialNumberDescriptor("λy", "conductivity_y", 0.0, L"%.4f", &conductivityUnit));
    descriptors.push_back(materialNumberDescriptor("λz", "conductivity_z", 0.0, L"%.4f", &conductivityUnit));
    descriptors.push_back(materialNumberDescriptor("ε", "emissivity", 0.0, L"%.3f", nullptr));
    descriptors.push_back(materialNumberDescriptor("μ", "vapour_diffusion", 0.0, L"%.3f", nullptr));
    descriptors.push_back(
        materialDescriptor("Color", "color", "color", ci::math::vec4<float>(0.0f, 0.0f, 0.0f, 0.0f)));
}

// The conductivity shown for segments of given resistance, which have none
// of their own.
constexpr double materialUnboundedConductivity = std::numeric_limits<double>::max();

} // namespace

void Material::convertToParameterMap(ParameterMap& out, const ci::image::ImageLibrary& images,
                                     FlowDirection defaultFlowDirection) const
{
    convertToParameterMap(out, ci::image::ImageLibraryTextureColours(images), defaultFlowDirection);
}

void Material::convertToParameterMap(ParameterMap& out, const TextureColourSource& textures,
                                     FlowDirection defaultFlowDirection) const
{
    out.clear();
    out["name"] = m_strName;
    out["cavity_type"] = std::string();

    if (const char* typeBind = materialBindOf(materialTypeRows, m_type))
    {
        out["type"] = std::string(typeBind);
        if (m_type == Cavity)
        {
            out["cavity_type"] = cavityTypeToBind(m_cavityType);
            const FlowDirection direction =
                m_flowDirection == FlowNone ? defaultFlowDirection : m_flowDirection;
            if (const char* flowBind = materialBindOf(materialFlowRows, direction))
                out["flow_direction"] = std::string(flowBind);
        }
    }

    ci::math::vec3<double> lambda;
    getConductivity(lambda, 10.0);
    if (m_type == StandardSegment || m_type == RsbSegment10077)
        lambda = {materialUnboundedConductivity, materialUnboundedConductivity,
                  materialUnboundedConductivity};
    out["conductivity_x"] = lambda.x;
    out["conductivity_y"] = lambda.y;
    out["conductivity_z"] = lambda.z;

    out["emissivity"] = m_dEmissivity;
    out["vapour_diffusion"] = m_dVapourDiffusion;
    out["specific_heat"] = m_dSpecificThermalCapacity;
    out["volumetric_mass"] = m_dVolumetricMass;

    ci::math::vec4<float> color = m_color;
    ci::math::vec3<float> mean;
    if (m_iTextureID != -1 && textures.meanColour(m_iTextureID, mean))
        color = {mean.x * m_color.x, mean.y * m_color.y, mean.z * m_color.z, m_color.w};
    out["color"] = color;
}

void Material::fromParameterMap(const ParameterMap& map)
{
    ci::get_param("name", map, m_strName);

    // The marker shown for segments is not a conductivity: reading it back
    // would overwrite the material's own values with the largest double.
    const auto readConductivity = [&map](const char* key, double& target)
    {
        double value = target;
        if (ci::get_param(key, map, value) && value != materialUnboundedConductivity)
            target = value;
    };
    readConductivity("conductivity_x", m_conductivity.x);
    readConductivity("conductivity_y", m_conductivity.y);
    readConductivity("conductivity_z", m_conductivity.z);

    ci::get_param("emissivity", map, m_dEmissivity);
    ci::get_param("vapour_diffusion", map, m_dVapourDiffusion);
    ci::get_param("specific_heat", map, m_dSpecificThermalCapacity);
    ci::get_param("volumetric_mass", map, m_dVolumetricMass);
}

Material::CavityHeatTransmission Material::bindToHeatTransmission(const std::string& bind)
{
    static constexpr std::array<std::pair<const char*, CavityHeatTransmission>, 7> rows{{
        {"convection_radiation", ConvectionRadiation},
        {"isotropic_convection_radiation", IsotropicConvectionRadiation},
        {"radiation", Radiation},
        {"convection", Convection},
        {"isotropic_convection", IsotropicConvection},
        {"convection_radiation_2", ConvectionRadiation2},
        {"isotropic_convection_radiation_2", IsotropicConvectionRadiation2},
    }};
    for (const auto& row : rows)
        if (bind == row.first)
            return row.second;
    return HeatTransmissionDefault;
}

std::string Material::cavityTypeToBind(CavityType type)
{
    switch (type)
    {
    case Cavity10077SlightlyVentilatedRadiosity:
        return "10077_slightly_ventilated";
    case Cavity10077UnventilatedRadiosity:
        return "10077_unventilated";
    default:
        break;
    }
    const char* bind = materialBindOf(materialCavityRows, type);
    return bind ? bind : std::string();
}

std::vector<std::pair<std::wstring, std::string>> Material::getCaivityNamePairs()
{
    return materialChoicesOf(materialCavityRows);
}

std::wstring Material::getMaskName(unsigned int mask)
{
    switch (mask)
    {
    case MaskFrame:
        return ci::Translation::getTranslation("frame");
    case MaskGlazing:
        return ci::Translation::getTranslation("glazing");
    default:
        return ci::Translation::getTranslation("none");
    }
}

DescriptorList& Material::getDescriptors()
{
    static std::once_flag built;
    std::call_once(built,
                   []
                   {
                       if (m_descriptors.empty())
                           buildMaterialDescriptors(m_descriptors);
                   });
    return m_descriptors;
}

void Material::dynamicLayout()
{
    DescriptorList& descriptors = getDescriptors();
    const ParameterMapVector view(descriptors);
    // Only missing binds are inserted, so a second call changes nothing.
    if (getDescriptorByBind("specific_heat", descriptors) < 0)
        view.insert(materialSpecificHeatDescriptor(), getDescriptorByBind("vapour_diffusion", descriptors));
    if (getDescriptorByBind("volumetric_mass", descriptors) < 0)
        view.insert(materialVolumetricMassDescriptor(), getDescriptorByBind("specific_heat", descriptors));
}

} // namespace ci::heat_conduction_2d
