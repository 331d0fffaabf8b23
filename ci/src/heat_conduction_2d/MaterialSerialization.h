#pragma once

// Archive form of Material. Saving writes the current class version; loading
// reads every older version member by member and refuses newer ones with
// "Obsolete software" before reading anything. Members missing from an older
// record keep the values the record had before loading.
//
// Instantiated for the binary archives in MaterialSerialization.cpp; include
// this header to store a Material inside another record.

#include "StringUtils.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/MaterialParameterMapArchive.h"
#include "math/vec2_serialization.h"
#include "math/vec3_serialization.h"
#include "math/vec4_serialization.h"
#include "numeric/InterpolationCurveBuilderSerialization.h"

#include <boost/archive/binary_iarchive.hpp>
#include "serialization/CheckedBinaryIArchive.h"
#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include <stdexcept>

namespace ci::heat_conduction_2d
{

template <class Archive> void Material::serialize(Archive& ar, const unsigned int version)
{
    boost::serialization::split_member(ar, *this, version);
}

template <class Archive> void Material::save(Archive& ar, const unsigned int /*version*/) const
{
    using boost::serialization::make_nvp;

    const int type = m_type;
    const int cavityType = m_cavityType;
    const int flowDirection = m_flowDirection;
    const int heatTransmission = m_cavityHeatTransmission;
    const int mixtureAlgorithm = m_gasMixtureAlgorithm;
    std::string name;
    std::string notes;
    ci::stdStringToUTF8(m_strName, name);
    ci::stdStringToUTF8(m_strNotes, notes);
    // Once the specific heat; kept so that the member order stays readable.
    const double specificHeatPlaceholder = 0.0;

    ar << make_nvp("type", type);
    ar << make_nvp("cavityType", cavityType);
    ar << make_nvp("flowDirection", flowDirection);
    ar << make_nvp("name", name);
    ar << make_nvp("conductivity", m_conductivity);
    ar << make_nvp("isotropic", m_bIsotropic);
    ar << make_nvp("constant_conductivity", m_bConstantConductivity);
    ar << make_nvp("dy_conductivity_x", m_conductivityBuilderX);
    ar << make_nvp("dy_conductivity_y", m_conductivityBuilderY);
    ar << make_nvp("dy_conductivity_z", m_conductivityBuilderZ);
    ar << make_nvp("emissivity", m_dEmissivity);
    ar << make_nvp("vapourDiffusion", m_dVapourDiffusion);
    ar << make_nvp("volumetricMass", m_dVolumetricMass);
    ar << make_nvp("constant_volumetric_mass", m_bConstantVolumetricMass);
    ar << make_nvp("dynamicViscosity", m_dDynamicViscosity);
    ar << make_nvp("gasConductivity", m_dGasConductivity);
    ar << make_nvp("specificThermalCapacity", m_dSpecificThermalCapacity);
    ar << make_nvp("constant_specific_thermal_capacity", m_bConstantSpecificThermalCapacity);
    ar << make_nvp("color", m_color);
    ar << make_nvp("textureLibraryID", m_iTextureLibraryID);
    ar << make_nvp("textureID", m_iTextureID);
    ar << make_nvp("textureSize", m_dTextureSize);
    ar << make_nvp("thickness", m_dThickness);
    ar << make_nvp("layer_thickness", m_dLayerThickness);
    ar << make_nvp("specific_heat", specificHeatPlaceholder);
    ar << make_nvp("cavity_heat_transmission", heatTransmission);
    ar << make_nvp("notes", notes);
    ar << make_nvp("jamb_height", m_dJambHeight);
    saveMaterialParameterMap(ar, m_additionalParameters);
    ar << make_nvp("u_factor_surface", m_iUFactorSurface);
    ar << make_nvp("gas_mixture", m_gasMixture);
    ar << make_nvp("gas_mixture_algorithm", mixtureAlgorithm);
    ar << make_nvp("gas_mixture_algorithm_temp", m_dGasMixtureAlgorithmTemp);
    ar << make_nvp("opacity", m_dOpacity);
    ar << make_nvp("radiative_absorption", m_dRadiativeAbsorption);
    ar << make_nvp("mask", m_uiMask);
    ar << make_nvp("cavity_ha_factor", m_dCavityHaFactor);
    ar << make_nvp("cavity_hr_factor", m_dCavityHrFactor);
    ar << make_nvp("dy_volumetric_mass", m_volumetricMassBuilder);
    ar << make_nvp("dy_specific_thermal_capacity", m_specificHeatBuilder);
}

template <class Archive> void Material::load(Archive& ar, const unsigned int version)
{
    using boost::serialization::make_nvp;

    if (version > static_cast<unsigned int>(materialClassVersion))
        throw std::runtime_error("Obsolete software");

    const auto readInt = [&ar](const char* member)
    {
        int value = 0;
        ar >> make_nvp(member, value);
        return value;
    };
    // Texts were stored as wide strings by the oldest versions, as UTF-8 later.
    // A damaged text keeps its readable part: each ill-formed sequence becomes
    // U+FFFD (decoding it whole would give an empty name).
    const auto readText = [&ar](const char* member, bool utf8, std::wstring& target)
    {
        if (utf8)
        {
            std::string text;
            ar >> make_nvp(member, text);
            ci::UTF8ToWStringReplacing(text, target);
        }
        else
        {
            ar >> make_nvp(member, target);
        }
    };

    m_type = static_cast<Type>(readInt("type"));
    m_cavityType = static_cast<CavityType>(readInt("cavityType"));
    m_flowDirection = static_cast<FlowDirection>(readInt("flowDirection"));
    readText("name", version >= 6, m_strName);

    if (version >= 15)
    {
        ar >> make_nvp("conductivity", m_conductivity);
    }
    else
    {
        ci::math::vec2<double> planar;
        ar >> make_nvp("conductivity", planar);
        m_conductivity = {planar.x, planar.y, planar.x};
    }
    ar >> make_nvp("isotropic", m_bIsotropic);
    if (version >= 8)
    {
        ar >> make_nvp("constant_conductivity", m_bConstantConductivity);
        ar >> make_nvp("dy_conductivity_x", m_conductivityBuilderX);
        ar >> make_nvp("dy_conductivity_y", m_conductivityBuilderY);
    }
    if (version >= 15)
        ar >> make_nvp("dy_conductivity_z", m_conductivityBuilderZ);

    ar >> make_nvp("emissivity", m_dEmissivity);
    ar >> make_nvp("vapourDiffusion", m_dVapourDiffusion);
    ar >> make_nvp("volumetricMass", m_dVolumetricMass);
    if (version >= 9)
        ar >> make_nvp("constant_volumetric_mass", m_bConstantVolumetricMass);
    ar >> make_nvp("dynamicViscosity", m_dDynamicViscosity);
    ar >> make_nvp("gasConductivity", m_dGasConductivity);
    ar >> make_nvp("specificThermalCapacity", m_dSpecificThermalCapacity);
    if (version >= 9)
        ar >> make_nvp("constant_specific_thermal_capacity", m_bConstantSpecificThermalCapacity);

    ar >> make_nvp("color", m_color);
    ar >> make_nvp("textureLibraryID", m_iTextureLibraryID);
    ar >> make_nvp("textureID", m_iTextureID);
    ar >> make_nvp("textureSize", m_dTextureSize);
    ar >> make_nvp("thickness", m_dThickness);
    if (version >= 2)
        ar >> make_nvp("layer_thickness", m_dLayerThickness);
    if (version >= 3)
    {
        double specificHeatPlaceholder = 0.0;
        ar >> make_nvp("specific_heat", specificHeatPlaceholder);
    }
    if (version >= 4)
        m_cavityHeatTransmission = static_cast<CavityHeatTransmission>(readInt("cavity_heat_transmission"));
    if (version >= 5)
        readText("notes", version >= 7, m_strNotes);
    if (version >= 10)
        ar >> make_nvp("jamb_height", m_dJambHeight);
    if (version >= 11)
        loadMaterialParameterMap(ar, m_additionalParameters);
    if (version >= 12)
        ar >> make_nvp("u_factor_surface", m_iUFactorSurface);
    if (version >= 13)
    {
        ar >> make_nvp("gas_mixture", m_gasMixture);
        m_gasMixtureAlgorithm = static_cast<GasMixtureAlgorithm>(readInt("gas_mixture_algorithm"));
        ar >> make_nvp("gas_mixture_algorithm_temp", m_dGasMixtureAlgorithmTemp);
        ar >> make_nvp("opacity", m_dOpacity);
    }
    if (version >= 16)
        ar >> make_nvp("radiative_absorption", m_dRadiativeAbsorption);
    if (version >= 14)
        ar >> make_nvp("mask", m_uiMask);
    if (version >= 17)
    {
        ar >> make_nvp("cavity_ha_factor", m_dCavityHaFactor);
        ar >> make_nvp("cavity_hr_factor", m_dCavityHrFactor);
    }
    if (version >= 18)
    {
        ar >> make_nvp("dy_volumetric_mass", m_volumetricMassBuilder);
        ar >> make_nvp("dy_specific_thermal_capacity", m_specificHeatBuilder);
    }
    markCurvesStale();
}

extern template void Material::serialize(boost::archive::binary_oarchive&, const unsigned int);
extern template void Material::serialize(boost::archive::binary_iarchive&, const unsigned int);
extern template void Material::serialize(ci::serialization::CheckedBinaryIArchive&, const unsigned int);

} // namespace ci::heat_conduction_2d
