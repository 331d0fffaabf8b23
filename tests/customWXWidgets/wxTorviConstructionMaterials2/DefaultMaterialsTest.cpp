// The default material of each kind. Air's gas values are those of EN 673
// (Annex B, Table B.1) for air at 10 °C: density 1.232 kg/m³, dynamic
// viscosity 1.761e-5 kg/(m·s), conductivity 2.496e-2 W/(m·K), specific heat
// 1.008e3 J/(kg·K).

#include "wxTorviConstructionMaterials2/DefaultMaterials.h"

#include <wx/string.h>

#include <gtest/gtest.h>

namespace
{

using ci::heat_conduction_2d::Material;
using namespace TorviKastelworksWidgets;

TEST(DefaultMaterialsTest, EachKindAsTabled)
{
    const struct
    {
        Material::Type kind;
        const wchar_t* name;
        float r, g, b;
        double thickness;
    } cases[] = {
        {Material::Standard, L"Standard", 1, 1, 0, 0.3},
        {Material::StandardSegment, L"Segment", 1, 1, 0, 0.0},
        {Material::Adiabatic, L"Adiabatic", 0, 0.7f, 0, 0.3},
        {Material::FixedTemperature, L"Material", 1, 1, 1, 0.0},
        {Material::Insulation10077, L"10077-2 Insulation panel", 0.9f, 0.8f, 0, 0.3},
        {Material::Cavity, L"Cavity", 0, 0.4f, 0, 0.3},
        {Material::Gas, L"Air", 0.4f, 0.4f, 0.4f, 0.3},
        {Material::Transparent, L"Transparent", 0.5f, 0.5f, 0.5f, 0.3},
        {Material::Screw13947, L"Screw", 0.7f, 0.1f, 0, 0.3},
        {Material::RsbSegment10077, L"R.s.b. segment", 1, 0.5f, 0, 0.3},
        {static_cast<Material::Type>(10), L"Material", 1, 1, 1, 0.0},
    };
    for (const auto& c : cases)
    {
        Material m;
        m.m_strName = L"stale";
        m.m_iTextureLibraryID = 2;
        m.m_iTextureID = 5;
        makeDefaultMaterial(c.kind, m, false);
        SCOPED_TRACE(wxString(c.name));
        EXPECT_EQ(m.m_type, c.kind);
        EXPECT_EQ(m.m_strName, c.name);
        EXPECT_FLOAT_EQ(m.m_color.x, c.r);
        EXPECT_FLOAT_EQ(m.m_color.y, c.g);
        EXPECT_FLOAT_EQ(m.m_color.z, c.b);
        EXPECT_FLOAT_EQ(m.m_color.w, 1.0f);
        EXPECT_DOUBLE_EQ(m.m_dThickness, c.thickness);
        EXPECT_DOUBLE_EQ(m.m_conductivity.x, 0.5);
        EXPECT_DOUBLE_EQ(m.m_dEmissivity, 0.9);
        EXPECT_DOUBLE_EQ(m.m_dVapourDiffusion, 5.0);
        EXPECT_EQ(m.m_iTextureLibraryID, -1);
        EXPECT_EQ(m.m_iTextureID, -1);
        EXPECT_EQ(m.m_cavityType, Material::Cavity10077Unventilated);
    }
}

TEST(DefaultMaterialsTest, AirHasTheGasValuesOfEN673At10Degrees)
{
    Material air;
    makeDefaultMaterial(Material::Gas, air, false);
    EXPECT_NEAR(air.m_dVolumetricMass, 1.232, 1e-9);
    EXPECT_NEAR(air.m_dDynamicViscosity, 1.761e-5, 1e-12);
    EXPECT_NEAR(air.m_dGasConductivity, 0.02496, 1e-9);
    EXPECT_NEAR(air.m_dSpecificThermalCapacity, 1008.0, 1e-9);
}

TEST(DefaultMaterialsTest, ProductFamilyLayoutGivesEveryDefaultTheUnventilatedCavity)
{
    for (const Material::Type kind : {Material::Standard, Material::Cavity, Material::FixedTemperature})
    {
        Material m;
        makeDefaultMaterial(kind, m, true);
        EXPECT_EQ(m.m_cavityType, Material::Cavity6946Unventilated) << int(kind);
    }
}

TEST(DefaultMaterialsTest, VetoMatchesTheSameKindUnderTheSameMask)
{
    Material screw;
    screw.m_type = Material::Screw13947;
    Material other = screw;
    Material gas;
    gas.m_type = Material::Gas;
    EXPECT_TRUE(addDefaultMaterialVetoFunc(screw, 2, other, 2));
    EXPECT_FALSE(addDefaultMaterialVetoFunc(screw, 2, other, 1));
    EXPECT_FALSE(addDefaultMaterialVetoFunc(screw, 2, gas, 2));
}

} // namespace
