#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/TextureColourSource.h"
#include "image/ImageLibrary.h"
#include "image/bmp_image.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace
{

using ci::ParameterMap;
using ci::heat_conduction_2d::Material;
using Choices = std::vector<std::pair<std::wstring, std::string>>;

constexpr double largestDouble = 1.7976931348623157e308;

// Texture 7 is uniformly red; every other texture is missing.
class RedTextureSource final : public ci::heat_conduction_2d::TextureColourSource
{
public:
    bool meanColour(int textureID, ci::math::vec3<float>& rgb) const override
    {
        if (textureID != 7)
            return false;
        rgb = {1.0f, 0.0f, 0.0f};
        return true;
    }
};

ParameterMap convert(const Material& m, Material::FlowDirection defaultDirection = Material::FlowNone)
{
    ParameterMap map;
    map["stale"] = 1;
    m.convertToParameterMap(map, ci::heat_conduction_2d::NoTextureColours(), defaultDirection);
    return map;
}

template <class T> T value(const ParameterMap& map, const char* key)
{
    const auto it = map.find(key);
    EXPECT_NE(it, map.end()) << key;
    if (it == map.end())
        return T();
    const T* typed = boost::any_cast<T>(&it->second);
    EXPECT_NE(typed, nullptr) << key << " has another type";
    return typed ? *typed : T();
}

TEST(MaterialParametersTest, MapOfStandardMaterial)
{
    Material m;
    m.m_strName = L"Beton";
    m.m_bIsotropic = false;
    m.m_conductivity = {2.3, 1.1, 0.9};
    m.m_dSpecificThermalCapacity = 880.0;
    m.m_dVolumetricMass = 2400.0;
    m.m_color = {0.5f, 0.25f, 1.0f, 0.75f};
    const ParameterMap map = convert(m);

    const std::vector<std::string> keys = {
        "color", "conductivity_x", "conductivity_y", "conductivity_z",   "emissivity",     "cavity_type",
        "name",  "specific_heat",  "type",           "vapour_diffusion", "volumetric_mass"};
    std::vector<std::string> actual;
    for (const auto& entry : map)
        actual.push_back(entry.first);
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(actual, sorted);

    EXPECT_EQ(value<std::wstring>(map, "name"), L"Beton");
    EXPECT_EQ(value<std::string>(map, "type"), "standard");
    EXPECT_EQ(value<std::string>(map, "cavity_type"), "");
    EXPECT_EQ(value<double>(map, "conductivity_x"), 2.3);
    EXPECT_EQ(value<double>(map, "conductivity_y"), 1.1);
    EXPECT_EQ(value<double>(map, "conductivity_z"), 0.9);
    EXPECT_EQ(value<double>(map, "emissivity"), 0.9);
    EXPECT_EQ(value<double>(map, "vapour_diffusion"), 5.0);
    EXPECT_EQ(value<double>(map, "specific_heat"), 880.0);
    EXPECT_EQ(value<double>(map, "volumetric_mass"), 2400.0);
    EXPECT_EQ(value<ci::math::vec4<float>>(map, "color"), m.m_color);
}

TEST(MaterialParametersTest, ConductivitiesShown)
{
    struct Case
    {
        Material::Type type;
        bool isotropic;
        double x, y, z;
    };
    const Case cases[] = {
        {Material::Standard, true, 0.7, 0.7, 0.7},
        {Material::Standard, false, 0.7, 0.2, 0.3},
        {Material::StandardSegment, false, largestDouble, largestDouble, largestDouble},
        {Material::RsbSegment10077, true, largestDouble, largestDouble, largestDouble},
        {Material::Insulation10077, false, 0.035, 0.035, 0.035},
        {Material::Adiabatic, true, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        Material m;
        m.m_type = c.type;
        m.m_bIsotropic = c.isotropic;
        m.m_conductivity = {0.7, 0.2, 0.3};
        const ParameterMap map = convert(m);
        EXPECT_EQ(value<double>(map, "conductivity_x"), c.x) << c.type;
        EXPECT_EQ(value<double>(map, "conductivity_y"), c.y) << c.type;
        EXPECT_EQ(value<double>(map, "conductivity_z"), c.z) << c.type;
    }

    // Temperature-dependent: the value at 10 °C.
    Material m;
    m.m_bConstantConductivity = false;
    Material::CurveBuilder builder;
    for (const double t : {0.0, 20.0})
    {
        Material::CurveBuilder::key_t key;
        key.time = t;
        key.value = 1.0 + t / 20.0;
        key.in_tangent_type = key.out_tangent_type = Material::CurveBuilder::TangentLinear;
        builder.addKey(key);
    }
    m.setConductivityCurveBuilderX(builder);
    EXPECT_NEAR(value<double>(convert(m), "conductivity_x"), 1.5, 1e-12);
}

TEST(MaterialParametersTest, CavityTypeAndFlowDirection)
{
    struct Case
    {
        Material::Type type;
        Material::FlowDirection own;
        Material::FlowDirection fallback;
        const char* expectedFlow; // null: no "flow_direction"
    };
    const Case cases[] = {
        {Material::Cavity, Material::FlowNone, Material::FlowUpwards, "upwards"},
        {Material::Cavity, Material::FlowNone, Material::FlowNone, nullptr},
        {Material::Cavity, Material::FlowNone, Material::FlowAutomatic, nullptr},
        {Material::Cavity, Material::FlowDownwards, Material::FlowUpwards, "downwards"},
        {Material::Cavity, Material::FlowLeft, Material::FlowNone, "left"},
        {Material::Cavity, Material::FlowRight, Material::FlowNone, "right"},
        {Material::Cavity, Material::FlowHorizontal, Material::FlowNone, "horizontal"},
        {Material::Cavity, Material::FlowAutomatic, Material::FlowUpwards, nullptr},
        {Material::Gas, Material::FlowLeft, Material::FlowUpwards, nullptr},
    };
    for (const Case& c : cases)
    {
        Material m;
        m.m_type = c.type;
        m.m_cavityType = Material::Cavity15099Unventilated;
        m.m_flowDirection = c.own;
        const ParameterMap map = convert(m, c.fallback);
        EXPECT_EQ(value<std::string>(map, "cavity_type"),
                  c.type == Material::Cavity ? "15099_unventilated" : "");
        if (c.expectedFlow)
            EXPECT_EQ(value<std::string>(map, "flow_direction"), c.expectedFlow);
        else
            EXPECT_EQ(map.count("flow_direction"), 0u) << c.own << " " << c.fallback;
    }

    Material unknown;
    unknown.m_type = static_cast<Material::Type>(10);
    const ParameterMap map = convert(unknown);
    EXPECT_EQ(map.count("type"), 0u);
    EXPECT_EQ(value<std::string>(map, "cavity_type"), "");
    EXPECT_EQ(map.count("emissivity"), 1u);
}

TEST(MaterialParametersTest, TextureTintsColour)
{
    Material m;
    m.m_color = {1.0f, 1.0f, 1.0f, 0.5f};
    m.m_iTextureID = 7;
    ParameterMap map;
    m.convertToParameterMap(map, RedTextureSource(), Material::FlowNone);
    EXPECT_EQ(value<ci::math::vec4<float>>(map, "color"), ci::math::vec4<float>(1, 0, 0, 0.5f));

    m.m_color = {0.5f, 0.5f, 0.5f, 1.0f};
    m.convertToParameterMap(map, RedTextureSource(), Material::FlowNone);
    EXPECT_EQ(value<ci::math::vec4<float>>(map, "color"), ci::math::vec4<float>(0.5f, 0, 0, 1));

    // A missing texture or none leaves the colour alone.
    for (const int texture : {-1, 3})
    {
        m.m_iTextureID = texture;
        m.convertToParameterMap(map, RedTextureSource(), Material::FlowNone);
        EXPECT_EQ(value<ci::math::vec4<float>>(map, "color"), m.m_color) << texture;
    }
}

// The colour shown with the project's image library: tinted by the mean colour
// of the image the library gives for the texture id.
TEST(MaterialParametersTest, TextureTintFromTheImageLibrary)
{
    using ci::image::bmp_image;
    ci::image::ImageLibrary library;
    const std::vector<unsigned char> red = {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0};
    bmp_image redImage;
    redImage.set(bmp_image::FORMAT_RGB, bmp_image::TYPE_UNSIGNED_BYTE, 2, 2, red.data());
    const std::vector<unsigned char> grey = {51, 51};
    bmp_image greyImage;
    greyImage.set(bmp_image::FORMAT_GREY, bmp_image::TYPE_UNSIGNED_BYTE, 2, 1, grey.data());
    const int redSlot = library.addImage(redImage, ci::image::ImageID(1, 1, "red"), false);
    const int greySlot = library.addImage(greyImage, ci::image::ImageID(2, 2, "grey"), false);
    const int erasedSlot = library.addImage(redImage, ci::image::ImageID(3, 3, "erased"), false);
    library.eraseImage(erasedSlot);

    const ci::math::vec4<float> own(0.5f, 1.0f, 0.25f, 0.75f);
    // The library's fallback image, given for an id outside its range, has no
    // pixels: such an id shows the material's own colour, as that image does.
    ASSERT_TRUE(library.getImage(99).empty());
    const struct
    {
        int texture;
        ci::math::vec4<float> expected;
    } cases[] = {
        {-1, own},
        {redSlot, {0.5f, 0.0f, 0.0f, 0.75f}},
        {greySlot, {0.5f * 0.2f, 0.2f, 0.25f * 0.2f, 0.75f}},
        {erasedSlot, own},
        {99, own},
        {-7, own},
    };
    for (const auto& c : cases)
    {
        Material m;
        m.m_color = own;
        m.m_iTextureID = c.texture;
        ParameterMap map;
        m.convertToParameterMap(map, library, Material::FlowNone);
        const auto color = value<ci::math::vec4<float>>(map, "color");
        EXPECT_NEAR(color.x, c.expected.x, 1e-6f) << c.texture;
        EXPECT_NEAR(color.y, c.expected.y, 1e-6f) << c.texture;
        EXPECT_NEAR(color.z, c.expected.z, 1e-6f) << c.texture;
        EXPECT_EQ(color.w, c.expected.w) << c.texture;
    }
}

TEST(MaterialParametersTest, EditedMapRebuildsTheMaterial)
{
    Material original;
    original.m_bIsotropic = false;
    ParameterMap map = convert(original);
    map["name"] = std::wstring(L"Holz \u00e9pic\u00e9a");
    map["conductivity_x"] = 0.13;
    map["conductivity_y"] = 0.26;
    map["conductivity_z"] = 0.39;
    map["emissivity"] = 0.85;
    map["vapour_diffusion"] = 40.0;
    map["specific_heat"] = 1600.0;
    map["volumetric_mass"] = 450.0;
    // Not read back: the enumerations and the colour.
    map["type"] = std::string("cavity");
    map["color"] = ci::math::vec4<float>(0, 0, 0, 1);

    Material edited = original;
    edited.fromParameterMap(map);
    Material expected = original;
    expected.m_strName = L"Holz \u00e9pic\u00e9a";
    expected.m_conductivity = {0.13, 0.26, 0.39};
    expected.m_dEmissivity = 0.85;
    expected.m_dVapourDiffusion = 40.0;
    expected.m_dSpecificThermalCapacity = 1600.0;
    expected.m_dVolumetricMass = 450.0;
    EXPECT_TRUE(edited == expected);

    // Round trip: converting the rebuilt material gives the edited values.
    const ParameterMap again = convert(edited);
    for (const char* key : {"conductivity_x", "conductivity_y", "conductivity_z", "emissivity",
                            "vapour_diffusion", "specific_heat", "volumetric_mass"})
        EXPECT_EQ(value<double>(again, key), value<double>(map, key)) << key;
    EXPECT_EQ(value<std::wstring>(again, "name"), L"Holz \u00e9pic\u00e9a");

    // A name read back from an archive comes as UTF-8.
    ParameterMap narrow;
    narrow["name"] = std::string("Stahl \xc3\xa4");
    narrow["emissivity"] = std::string("0.3"); // wrong type: ignored
    edited.fromParameterMap(narrow);
    EXPECT_EQ(edited.m_strName, L"Stahl \u00e4");
    EXPECT_EQ(edited.m_dEmissivity, 0.85);
}

TEST(MaterialParametersTest, SegmentMarkerIsNotReadBack)
{
    Material segment;
    segment.m_type = Material::StandardSegment;
    segment.m_conductivity = {0.3, 0.4, 0.5};
    const Material before = segment;
    segment.fromParameterMap(convert(segment));
    EXPECT_TRUE(segment == before);
}

TEST(MaterialParametersTest, Binds)
{
    const std::map<std::string, Material::CavityHeatTransmission> heat = {
        {"convection_radiation", Material::ConvectionRadiation},
        {"isotropic_convection_radiation", Material::IsotropicConvectionRadiation},
        {"radiation", Material::Radiation},
        {"convection", Material::Convection},
        {"isotropic_convection", Material::IsotropicConvection},
        {"convection_radiation_2", Material::ConvectionRadiation2},
        {"isotropic_convection_radiation_2", Material::IsotropicConvectionRadiation2},
        {"Radiation", Material::HeatTransmissionDefault},
        {"", Material::HeatTransmissionDefault},
        {"radiation ", Material::HeatTransmissionDefault},
    };
    for (const auto& [bind, mode] : heat)
        EXPECT_EQ(Material::bindToHeatTransmission(bind), mode) << bind;

    const std::vector<std::string> cavityBinds = {"6946_unventilated",
                                                  "6946_slightly_ventilated",
                                                  "6946_well_ventilated",
                                                  "10077_unventilated",
                                                  "10077_slightly_ventilated",
                                                  "10077_well_ventilated",
                                                  "",
                                                  "10077_2017_unventilated",
                                                  "10077_slightly_ventilated",
                                                  "10077_unventilated",
                                                  "10077_rsb_slightly_ventilated",
                                                  "15099_unventilated",
                                                  "15099_slightly_ventilated",
                                                  "6946_unventilated_b2"};
    for (int type = 0; type < 14; ++type)
        EXPECT_EQ(Material::cavityTypeToBind(static_cast<Material::CavityType>(type)),
                  cavityBinds[static_cast<std::size_t>(type)])
            << type;
    EXPECT_EQ(Material::cavityTypeToBind(static_cast<Material::CavityType>(14)), "");
    EXPECT_EQ(Material::cavityTypeToBind(static_cast<Material::CavityType>(-1)), "");

    const Choices expectedPairs = {
        {L"6946 B4 unventilated", "6946_unventilated"},
        {L"6946 slightly ventilated", "6946_slightly_ventilated"},
        {L"6946 well ventilated", "6946_well_ventilated"},
        {L"10077 single eq. cond.", "10077_unventilated"},
        {L"10077 radiosity", "10077_2017_unventilated"},
        {L"10077 single eq. cond. slightly vent.", "10077_slightly_ventilated"},
        {L"10077 well ventilated", "10077_well_ventilated"},
        {L"10077 r.s.b. slightly ventilated", "10077_rsb_slightly_ventilated"},
        {L"15099 unventilated", "15099_unventilated"},
        {L"15099 slightly ventilated", "15099_slightly_ventilated"},
        {L"6946 B2 unventilated air layer", "6946_unventilated_b2"},
    };
    EXPECT_EQ(Material::getCaivityNamePairs(), expectedPairs);

    EXPECT_EQ(Material::getMaskName(0), L"none");
    EXPECT_EQ(Material::getMaskName(1), L"frame");
    EXPECT_EQ(Material::getMaskName(2), L"glazing");
    EXPECT_EQ(Material::getMaskName(3), L"none");
}

TEST(MaterialParametersTest, DescriptorTable)
{
    Material::dynamicLayout();
    Material::dynamicLayout(); // a second call adds nothing
    const ci::DescriptorList& descriptors = Material::getDescriptors();

    struct Row
    {
        const char* bind;
        const wchar_t* label;
        const char* type;
        const wchar_t* format; // null: none
        const wchar_t* unit;   // null: none
    };
    const Row rows[] = {
        {"name", L"Name", "string", nullptr, nullptr},
        {"type", L"Type", "choice", nullptr, nullptr},
        {"cavity_type", L"Cavity type", "choice", nullptr, nullptr},
        {"flow_direction", L"Flow direction", "choice", nullptr, nullptr},
        {"conductivity_x", L"\u03bbx", "double", L"%.4f", L"W/mK"},
        {"conductivity_y", L"\u03bby", "double", L"%.4f", L"W/mK"},
        {"conductivity_z", L"\u03bbz", "double", L"%.4f", L"W/mK"},
        {"emissivity", L"\u03b5", "double", L"%.3f", nullptr},
        {"volumetric_mass", L"Volumetric mass", "double", L"%.4f", L"kg/m\u00b3"},
        {"specific_heat", L"Specific heat", "double", L"%.4f", L"J/kgK"},
        {"vapour_diffusion", L"\u03bc", "double", L"%.3f", nullptr},
        {"color", L"Color", "color", nullptr, nullptr},
    };
    ASSERT_EQ(descriptors.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        const ParameterMap& d = descriptors[i];
        const Row& row = rows[i];
        EXPECT_EQ(value<std::string>(d, "bind"), row.bind) << i;
        EXPECT_EQ(value<std::wstring>(d, "name"), row.label) << i;
        EXPECT_EQ(value<std::string>(d, "type"), row.type) << i;
        if (row.format)
            EXPECT_EQ(value<std::wstring>(d, "format"), row.format) << row.bind;
        else
            EXPECT_EQ(d.count("format"), 0u) << row.bind;
        if (row.unit)
            EXPECT_EQ(value<std::wstring>(d, "unit"), row.unit) << row.bind;
        else
            EXPECT_EQ(d.count("unit"), 0u) << row.bind;
    }

    // Defaults, typed as the map's values.
    EXPECT_EQ(value<std::wstring>(descriptors[0], "default"), L"");
    EXPECT_EQ(value<std::string>(descriptors[1], "default"), "standard");
    EXPECT_EQ(value<std::string>(descriptors[2], "default"), "10077_unventilated");
    EXPECT_EQ(value<std::string>(descriptors[3], "default"), "none");
    for (const std::size_t i : {4u, 5u, 6u, 7u, 10u})
        EXPECT_EQ(value<double>(descriptors[i], "default"), 0.0) << i;
    EXPECT_EQ(value<double>(descriptors[8], "default"), 1.0);
    EXPECT_EQ(value<double>(descriptors[9], "default"), 4.1855);
    EXPECT_EQ(value<ci::math::vec4<float>>(descriptors[11], "default"), ci::math::vec4<float>(0, 0, 0, 0));

    // Choices.
    const Choices types = value<Choices>(descriptors[1], "choices");
    const Choices expectedTypes = {
        {L"Standard", "standard"},
        {L"Standard Segment", "standard_segment"},
        {L"Adiabatic", "adiabatic"},
        {L"Fixed Temperature", "fixed_temperature"},
        {L"10077 Insulation", "10077_insulation"},
        {L"Cavity", "cavity"},
        {L"Gas", "gas"},
        {L"transparent", "transparent"},
        {L"ISO 12631 Screw", "13947_screw"},
        {L"10077 r.s.b. segment", "10077_rsb_segment"},
    };
    EXPECT_EQ(types, expectedTypes);
    EXPECT_EQ(value<Choices>(descriptors[2], "choices"), Material::getCaivityNamePairs());
    const Choices expectedFlows = {{L"", "none"},           {L"Horizontal", "horizontal"},
                                   {L"Upwards", "upwards"}, {L"Downwards", "downwards"},
                                   {L"Left", "left"},       {L"Right", "right"}};
    EXPECT_EQ(value<Choices>(descriptors[3], "choices"), expectedFlows);

    // The defaults make a complete map of the described keys.
    ParameterMap defaults;
    EXPECT_TRUE(ci::makeDefault(defaults, descriptors, false, true));
    EXPECT_EQ(defaults.size(), std::size(rows));
}

} // namespace
