#include "../numeric/LinearCurve.h"

#include "heat_conduction_2d/Material.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using ci::heat_conduction_2d::Material;
using Builder = Material::CurveBuilder;
using vec2 = ci::math::vec2<double>;
using vec3 = ci::math::vec3<double>;

Builder twoKeyBuilder(double t0, double v0, double t1, double v1)
{
    return ci::test::linearCurve({{t0, v0}, {t1, v1}});
}

TEST(MaterialTest, Defaults)
{
    const Material m;
    EXPECT_EQ(m.m_type, Material::Standard);
    EXPECT_EQ(m.m_cavityType, Material::Cavity10077Unventilated);
    EXPECT_EQ(m.m_cavityHeatTransmission, Material::HeatTransmissionDefault);
    EXPECT_EQ(m.m_flowDirection, Material::FlowNone);
    EXPECT_EQ(m.m_strName, L"Material");
    EXPECT_EQ(m.m_conductivity, vec3(0.5, 0.5, 0.5));
    EXPECT_TRUE(m.m_bIsotropic);
    EXPECT_TRUE(m.m_bConstantConductivity);
    EXPECT_EQ(m.m_dEmissivity, 0.9);
    EXPECT_EQ(m.m_dVapourDiffusion, 5.0);
    EXPECT_EQ(m.m_dVolumetricMass, 1.0);
    EXPECT_EQ(m.m_dSpecificThermalCapacity, 1000.0);
    EXPECT_EQ(m.m_color, ci::math::vec4<float>(1, 1, 1, 1));
    EXPECT_EQ(m.m_iTextureLibraryID, -1);
    EXPECT_EQ(m.m_iTextureID, -1);
    EXPECT_EQ(m.m_dLayerThickness, 0.001);
    EXPECT_EQ(m.m_dJambHeight, 1.0);
    ASSERT_EQ(m.m_gasMixture.size(), 1u);
    EXPECT_EQ(m.m_gasMixture[0].first, ci::heat_conduction_2d::GasAir);
    EXPECT_EQ(m.m_gasMixture[0].second, 1.0);
    EXPECT_EQ(m.m_iUFactorSurface, -1);
    EXPECT_EQ(m.m_uiMask, 0u);
    EXPECT_EQ(Material::m_dDefaultThickness, 0.3);

    // Default curves: two smooth keys at 0 and 10 °C; no λz keys.
    const Builder& lambdaX = m.getConductivityCurveBuilderX();
    ASSERT_EQ(lambdaX.keys.size(), 2u);
    EXPECT_EQ(lambdaX.keys[1].time, 10.0);
    EXPECT_EQ(lambdaX.keys[1].value, 0.5);
    EXPECT_EQ(lambdaX.keys[0].in_tangent_type, Builder::TangentSmooth);
    EXPECT_EQ(lambdaX.keys[0].out_weight, 0.20000000298023224);
    EXPECT_TRUE(m.getConductivityCurveBuilderZ().keys.empty());
    EXPECT_EQ(m.getVolumetricMassCurveBuilder().keys[0].value, 1.0);
    EXPECT_EQ(m.getSpecificThermalCapacityCurveBuilder().keys[1].value, 1000.0);
}

TEST(MaterialTest, DisplayName)
{
    Material m;
    EXPECT_EQ(m.getName(), L"Material (0.500)");

    m.m_strName = L"Brick";
    m.m_bIsotropic = false;
    m.m_conductivity = {0.2, 1.5, 0.7};
    EXPECT_EQ(m.getName(), L"Brick (0.200;1.500)");

    // Other types show the bare name.
    for (const Material::Type type : {Material::Cavity, Material::Gas, Material::StandardSegment})
    {
        m.m_type = type;
        EXPECT_EQ(m.getName(), L"Brick");
    }
}

TEST(MaterialTest, ConductivityByType)
{
    struct Case
    {
        Material::Type type;
        bool isotropic;
        vec2 expected2d;
        vec3 expected3d;
    };
    const Case cases[] = {
        {Material::Standard, true, {0.7, 0.7}, {0.7, 0.7, 0.7}},
        {Material::Standard, false, {0.7, 0.2}, {0.7, 0.2, 0.4}},
        {Material::Insulation10077, false, {0.035, 0.035}, {0.035, 0.035, 0.035}},
        {Material::Adiabatic, false, {0.0, 0.0}, {0.0, 0.0, 0.0}},
        {Material::Cavity, false, {0.7, 0.2}, {0.7, 0.2, 0.4}},
    };
    for (const Case& c : cases)
    {
        Material m;
        m.m_type = c.type;
        m.m_bIsotropic = c.isotropic;
        m.m_conductivity = {0.7, 0.2, 0.4};
        vec2 planar;
        vec3 spatial;
        m.getConductivity(planar, 25.0);
        m.getConductivity(spatial, 25.0);
        EXPECT_EQ(planar, c.expected2d) << c.type << " " << c.isotropic;
        EXPECT_EQ(spatial, c.expected3d) << c.type << " " << c.isotropic;
        m.getConductivity(spatial, vec3(0, 0, 1), 25.0);
        EXPECT_EQ(spatial, c.expected3d) << "direction does not enter in 3D";
    }
}

TEST(MaterialTest, TemperatureDependentProperties)
{
    Material m;
    m.m_bConstantConductivity = false;
    m.m_bIsotropic = false;
    m.setConductivityCurveBuilderX(twoKeyBuilder(0, 1.0, 20, 2.0));
    m.setConductivityCurveBuilderY(twoKeyBuilder(0, 0.1, 20, 0.3));
    m.m_conductivity = {9, 9, 9}; // the constants no longer apply

    vec2 planar;
    m.getConductivity(planar, 10.0);
    EXPECT_NEAR(planar.x, 1.5, 1e-12);
    EXPECT_NEAR(planar.y, 0.2, 1e-12);

    // Without λz keys, λz follows λx.
    vec3 spatial;
    m.getConductivity(spatial, 5.0);
    EXPECT_NEAR(spatial.x, 1.25, 1e-12);
    EXPECT_NEAR(spatial.y, 0.15, 1e-12);
    EXPECT_NEAR(spatial.z, 1.25, 1e-12);
    m.setConductivityCurveBuilderZ(twoKeyBuilder(0, 3.0, 20, 5.0));
    m.getConductivity(spatial, 5.0);
    EXPECT_NEAR(spatial.z, 3.5, 1e-12);

    // Isotropic: λx on both axes.
    m.m_bIsotropic = true;
    m.getConductivity(planar, 20.0);
    EXPECT_NEAR(planar.x, 2.0, 1e-12);
    EXPECT_NEAR(planar.y, 2.0, 1e-12);

    // Replacing a builder is seen by the next access.
    m.setConductivityCurveBuilderX(twoKeyBuilder(0, 4.0, 20, 4.0));
    m.getConductivity(planar, 20.0);
    EXPECT_NEAR(planar.x, 4.0, 1e-12);
    EXPECT_NEAR(m.getConductivityCurveX().sample(3.0), 4.0, 1e-12);

    EXPECT_EQ(m.getVolumetricMass(30.0), 1.0);
    m.m_bConstantVolumetricMass = false;
    m.setVolumetricMassCurveBuilder(twoKeyBuilder(0, 1000.0, 100, 900.0));
    EXPECT_NEAR(m.getVolumetricMass(50.0), 950.0, 1e-9);
    EXPECT_NEAR(m.getVolumetricMassCurve().sample(100.0), 900.0, 1e-9);

    m.m_dSpecificThermalCapacity = 840.0;
    EXPECT_EQ(m.getSpecificThermalCapacity(30.0), 840.0);
    m.m_bConstantSpecificThermalCapacity = false;
    m.setSpecificThermalCapacityCurveBuilder(twoKeyBuilder(-10, 800.0, 10, 1000.0));
    EXPECT_NEAR(m.getSpecificThermalCapacity(0.0), 900.0, 1e-9);

    // Copies carry the curves.
    const Material copy = m;
    EXPECT_NEAR(copy.getSpecificThermalCapacity(5.0), 950.0, 1e-9);
}

TEST(MaterialTest, CavityPredicates)
{
    using M = Material;
    struct Case
    {
        M::Type type;
        M::CavityType cavity;
        M::CavityHeatTransmission own;
        M::CavityHeatTransmission run;
        bool radiative, radiativeOnly, isotropic, boundary;
    };
    const auto d = M::HeatTransmissionDefault;
    const Case cases[] = {
        {M::Cavity, M::Cavity10077Radiosity, d, M::ConvectionRadiation, true, false, true, true},
        {M::Cavity, M::Cavity10077Radiosity, M::Convection, M::Radiation, false, false, true, false},
        {M::Cavity, M::Cavity10077Radiosity, d, M::Radiation, true, true, true, true},
        {M::Cavity, M::Cavity10077UnventilatedRadiosity, M::IsotropicConvectionRadiation2, d, true, false,
         true, false},
        {M::Cavity, M::Cavity10077RsbSlightlyVentilated, M::Radiation, M::Convection, true, true, false,
         false},
        {M::Cavity, M::Cavity10077Unventilated, d, M::Radiation, false, false, false, false},
        {M::Cavity, M::Cavity10077Unventilated, M::IsotropicConvection, d, false, false, true, false},
        {M::Cavity, M::Cavity6946WellVentilated, M::IsotropicConvection, d, false, false, false, false},
        {M::Gas, M::Cavity10077Radiosity, d, M::IsotropicConvectionRadiation, false, false, true, true},
        {M::Gas, M::Cavity10077Unventilated, d, M::IsotropicConvection, false, false, true, false},
        {M::Gas, M::Cavity10077Unventilated, d, M::Convection, false, false, false, false},
        {M::Standard, M::Cavity10077Radiosity, d, M::Radiation, false, false, false, false},
        {M::Cavity, M::Cavity10077Radiosity, static_cast<M::CavityHeatTransmission>(0), M::Radiation, false,
         false, true, false},
        {M::Cavity, M::Cavity10077Radiosity, static_cast<M::CavityHeatTransmission>(9), M::Radiation, false,
         false, true, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        Material m;
        m.m_type = c.type;
        m.m_cavityType = c.cavity;
        m.m_cavityHeatTransmission = c.own;
        EXPECT_EQ(m.isRadiativeCavity(c.run), c.radiative) << i;
        EXPECT_EQ(m.isRadiativeOnlyCavity(c.run), c.radiativeOnly) << i;
        EXPECT_EQ(m.isIsotropicCavityOrGas(c.run), c.isotropic) << i;
        EXPECT_EQ(m.isBoundaryCavityOrGas(c.run), c.boundary) << i;
    }
}

TEST(MaterialTest, EveryComparedFieldOrdersAndSeparates)
{
    using Edit = std::function<void(Material&)>;
    const std::vector<std::pair<const char*, Edit>> edits = {
        {"type", [](Material& m) { m.m_type = Material::Cavity; }},
        {"cavity type", [](Material& m) { m.m_cavityType = Material::Cavity15099Unventilated; }},
        {"heat transmission", [](Material& m) { m.m_cavityHeatTransmission = Material::Radiation; }},
        {"flow", [](Material& m) { m.m_flowDirection = Material::FlowLeft; }},
        {"name", [](Material& m) { m.m_strName = L"Zz"; }},
        {"λx", [](Material& m) { m.m_conductivity.x = 0.6; }},
        {"λy", [](Material& m) { m.m_conductivity.y = 0.6; }},
        {"λz", [](Material& m) { m.m_conductivity.z = 0.6; }},
        {"λx curve", [](Material& m) { m.setConductivityCurveBuilderX(twoKeyBuilder(0, 1, 1, 2)); }},
        {"λy curve", [](Material& m) { m.setConductivityCurveBuilderY(twoKeyBuilder(0, 1, 1, 2)); }},
        {"λz curve", [](Material& m) { m.setConductivityCurveBuilderZ(twoKeyBuilder(0, 1, 1, 2)); }},
        {"isotropic", [](Material& m) { m.m_bIsotropic = false; }},
        {"constant λ", [](Material& m) { m.m_bConstantConductivity = false; }},
        {"ε", [](Material& m) { m.m_dEmissivity = 0.1; }},
        {"μ", [](Material& m) { m.m_dVapourDiffusion = 50; }},
        {"ρ", [](Material& m) { m.m_dVolumetricMass = 2000; }},
        {"ρ curve", [](Material& m) { m.setVolumetricMassCurveBuilder(twoKeyBuilder(0, 1, 1, 2)); }},
        {"constant ρ", [](Material& m) { m.m_bConstantVolumetricMass = false; }},
        {"viscosity", [](Material& m) { m.m_dDynamicViscosity = 1e-5; }},
        {"gas λ", [](Material& m) { m.m_dGasConductivity = 0.02; }},
        {"c", [](Material& m) { m.m_dSpecificThermalCapacity = 840; }},
        {"c curve", [](Material& m) { m.setSpecificThermalCapacityCurveBuilder(twoKeyBuilder(0, 1, 1, 2)); }},
        {"constant c", [](Material& m) { m.m_bConstantSpecificThermalCapacity = false; }},
        {"red", [](Material& m) { m.m_color.x = 0.5f; }},
        {"green", [](Material& m) { m.m_color.y = 0.5f; }},
        {"blue", [](Material& m) { m.m_color.z = 0.5f; }},
        {"alpha", [](Material& m) { m.m_color.w = 0.5f; }},
        {"texture library", [](Material& m) { m.m_iTextureLibraryID = 2; }},
        {"texture", [](Material& m) { m.m_iTextureID = 3; }},
        {"texture size", [](Material& m) { m.m_dTextureSize = 0.5; }},
        {"thickness", [](Material& m) { m.m_dThickness = 0.2; }},
        {"layer thickness", [](Material& m) { m.m_dLayerThickness = 0.2; }},
        {"jamb height", [](Material& m) { m.m_dJambHeight = 2.0; }},
        {"opacity", [](Material& m) { m.m_dOpacity = 0.5; }},
        {"absorption", [](Material& m) { m.m_dRadiativeAbsorption = 0.5; }},
        {"notes", [](Material& m) { m.m_strNotes = L"n"; }},
        {"gas", [](Material& m) { m.m_gasMixture[0].first = ci::heat_conduction_2d::GasArgon; }},
        {"fraction", [](Material& m) { m.m_gasMixture[0].second = 0.9; }},
        {"mixture size",
         [](Material& m) {
             m.m_gasMixture.push_back({ci::heat_conduction_2d::GasXenon, 0.1});
         }},
        {"mixture algorithm", [](Material& m) { m.m_gasMixtureAlgorithm = Material::GasMixtureISO15099; }},
        {"mixture temperature", [](Material& m) { m.m_dGasMixtureAlgorithmTemp = 10; }},
        {"U surface", [](Material& m) { m.m_iUFactorSurface = 1; }},
        {"mask", [](Material& m) { m.m_uiMask = Material::MaskGlazing; }},
        {"ha", [](Material& m) { m.m_dCavityHaFactor = 0.5; }},
        {"hr", [](Material& m) { m.m_dCavityHrFactor = 0.5; }},
    };
    const Material base;
    for (const auto& [field, edit] : edits)
    {
        Material other = base;
        edit(other);
        EXPECT_FALSE(other == base) << field;
        EXPECT_TRUE(other != base) << field;
        EXPECT_NE(other < base, base < other) << field;
    }

    // The first difference decides, whatever the later fields hold.
    Material a = base;
    Material b = base;
    a.m_type = Material::Standard;
    b.m_type = Material::StandardSegment;
    a.m_dCavityHrFactor = 100.0;
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
}

TEST(MaterialTest, UncomparedStateKeepsEquality)
{
    const Material base;
    Material other = base;
    other.m_additionalParameters["x"] = 1.0;
    (void)other.getName();
    (void)other.getConductivityCurveX();
    EXPECT_TRUE(other == base);
    EXPECT_FALSE(other < base);
    EXPECT_FALSE(base < other);
}

} // namespace
