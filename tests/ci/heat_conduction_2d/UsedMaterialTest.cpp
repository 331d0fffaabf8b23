// One material added to the used-materials lists: its map, the merging of
// cavities by cavity type, and the charts of temperature-dependent properties.
// Expected samples come from the straight lines between the keys (linear
// tangents), computed by hand.

#include "../numeric/LinearCurve.h"

#include "heat_conduction_2d/UsedMaterial.h"

#include "parameter/Parameters.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace used_material_test
{

using ci::ParameterMap;
using ci::heat_conduction_2d::Material;
using Builder = Material::CurveBuilder;

constexpr double unbounded = std::numeric_limits<double>::max();

using ci::test::linearCurve;

Material named(const std::wstring& name)
{
    Material m;
    m.m_strName = name;
    return m;
}

Material cavity(const std::wstring& name, double lambda)
{
    Material m = named(name);
    m.m_type = Material::Cavity;
    m.m_cavityType = Material::Cavity10077Unventilated;
    m.m_conductivity = {lambda, lambda, lambda};
    return m;
}

struct Lists
{
    std::vector<ParameterMap> maps;
    std::set<Material> used;
    std::vector<ParameterMap> plots;
    std::vector<ParameterMap> descriptors;

    void add(const Material& m, bool merge = true,
             Material::FlowDirection flow = Material::FlowHorizontal)
    {
        ci::heat_conduction_2d::getUsedMaterial(m, maps, used, plots, descriptors, nullptr, flow, merge);
    }
};

template <class T> const T& at(const ParameterMap& map, const std::string& key)
{
    static const T none{};
    const auto it = map.find(key);
    const T* value = it == map.end() ? nullptr : boost::any_cast<T>(&it->second);
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : none;
}

std::vector<std::string> bindsOf(const std::vector<ParameterMap>& descriptors)
{
    std::vector<std::string> binds;
    for (const ParameterMap& d : descriptors)
        binds.push_back(at<std::string>(d, "bind"));
    return binds;
}

TEST(UsedMaterialTest, ConstantMaterialGivesItsMapOnceAndNoPlot)
{
    Lists lists;
    Material brick = named(L"Brick");
    brick.m_conductivity = {0.8, 0.8, 0.8};
    lists.add(brick);
    lists.add(brick);
    ASSERT_EQ(lists.maps.size(), 1u) << "a material met again adds nothing";
    EXPECT_EQ(at<std::wstring>(lists.maps[0], "name"), L"Brick");
    EXPECT_EQ(at<double>(lists.maps[0], "conductivity_x"), 0.8);
    EXPECT_EQ(lists.used.size(), 1u);
    EXPECT_TRUE(lists.plots.empty());
    EXPECT_TRUE(lists.descriptors.empty());
}

TEST(UsedMaterialTest, CavitiesOfOneTypeMergeUnderTheTypeLabel)
{
    Lists lists;
    lists.add(cavity(L"Gap A", 0.1));
    lists.add(cavity(L"Gap B", 0.3));
    ASSERT_EQ(lists.maps.size(), 1u);
    EXPECT_EQ(at<std::wstring>(lists.maps[0], "name"), L"10077 single eq. cond.");
    for (const char* key : {"conductivity_x", "conductivity_y", "conductivity_z"})
        EXPECT_EQ(at<double>(lists.maps[0], key), 1.7976931348623157e308) << key;
    ASSERT_EQ(lists.used.size(), 1u);
    EXPECT_EQ(lists.used.begin()->m_strName, L"10077 single eq. cond.");
    EXPECT_EQ(lists.used.begin()->m_conductivity.x, unbounded);

    Lists separate;
    separate.add(cavity(L"Gap A", 0.1), false);
    separate.add(cavity(L"Gap B", 0.3), false);
    ASSERT_EQ(separate.maps.size(), 2u) << "without merging each cavity is its own entry";
    EXPECT_EQ(at<std::wstring>(separate.maps[1], "name"), L"Gap B");
    EXPECT_EQ(at<double>(separate.maps[1], "conductivity_x"), 0.3);
}

TEST(UsedMaterialTest, CavityFlowDirectionFallsBackToTheDefault)
{
    Lists lists;
    Material own = cavity(L"Own", 0.1);
    own.m_cavityType = Material::Cavity6946Unventilated;
    own.m_flowDirection = Material::FlowDownwards;
    lists.add(cavity(L"Unset", 0.1), true, Material::FlowUpwards);
    lists.add(own, true, Material::FlowUpwards);
    ASSERT_EQ(lists.maps.size(), 2u);
    EXPECT_EQ(at<std::string>(lists.maps[0], "flow_direction"), "upwards");
    EXPECT_EQ(at<std::string>(lists.maps[1], "flow_direction"), "downwards");
}

TEST(UsedMaterialTest, ConductivityPlotSamplesTheCurveOverItsKeys)
{
    Lists lists;
    Material brick = named(L"Brick");
    brick.m_bConstantConductivity = false;
    brick.setConductivityCurveBuilderX(linearCurve({{0.0, 1.0}, {20.0, 2.0}}));
    lists.add(brick);

    ASSERT_EQ(lists.plots.size(), 1u) << "isotropic: one conductivity plot";
    const ParameterMap& plot = lists.plots[0];
    const ParameterMap& descriptor = lists.descriptors[0];
    EXPECT_EQ(at<std::wstring>(plot, "title"), L"Brick conductivity ") << "an empty axis leaves the blank";
    EXPECT_EQ(at<std::wstring>(descriptor, "name"), L"Brick conductivity ");
    EXPECT_EQ(at<std::string>(descriptor, "bind"), "Brick_conductivity");
    EXPECT_EQ(at<std::string>(descriptor, "__tag__"), "Brick_conductivity");
    EXPECT_EQ(at<std::string>(descriptor, "type"), "plot");
    EXPECT_EQ(at<int>(plot, "font_height"), 8);
    EXPECT_EQ(at<std::wstring>(plot, "unit"), L"W/mK");

    const auto& curves = at<std::vector<ParameterMap>>(plot, "curves");
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(at<std::string>(curves[0], "color"), "red");
    const auto& points = at<std::vector<std::vector<double>>>(curves[0], "points");
    ASSERT_EQ(points.size(), 256u);
    for (const std::size_t i : {std::size_t{0}, std::size_t{51}, std::size_t{128}, std::size_t{255}})
    {
        const double x = static_cast<double>(i) / 255.0 * 20.0;
        ASSERT_EQ(points[i].size(), 2u);
        EXPECT_DOUBLE_EQ(points[i][0], x) << i;
        EXPECT_NEAR(points[i][1], 1.0 + x / 20.0, 1e-12) << i;
    }

    const auto& values = at<std::vector<ParameterMap>>(plot, "values");
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(at<double>(values[0], "value"), 1.0, 1e-12);
    EXPECT_EQ(at<std::vector<double>>(values[0], "position")[0], 0.0);
    EXPECT_NEAR(at<double>(values[1], "value"), 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(at<std::vector<double>>(values[1], "position")[0], 20.0);
    EXPECT_EQ(at<std::wstring>(values[1], "format"), L"%.4f");
    EXPECT_EQ(at<std::wstring>(values[1], "unit"), L"W/mK");

    const auto& ticks = at<std::vector<ParameterMap>>(plot, "axis_legends");
    ASSERT_EQ(ticks.size(), 10u);
    EXPECT_DOUBLE_EQ(at<double>(ticks[3], "axis_value"), 20.0 / 3.0);
    EXPECT_DOUBLE_EQ(at<double>(ticks[9], "axis_value"), 20.0);
    EXPECT_EQ(at<std::wstring>(ticks[0], "unit"), L"\u00b0C");
    EXPECT_EQ(at<int>(ticks[0], "axis"), 0);
}

TEST(UsedMaterialTest, EveryVaryingPropertyGetsItsPlotInOrder)
{
    Lists lists;
    Material wood = named(L"Wood");
    wood.m_bIsotropic = false;
    wood.m_bConstantConductivity = false;
    wood.m_bConstantVolumetricMass = false;
    wood.m_bConstantSpecificThermalCapacity = false;
    wood.setConductivityCurveBuilderX(linearCurve({{0.0, 0.13}, {40.0, 0.15}}));
    wood.setConductivityCurveBuilderY(linearCurve({{0.0, 0.2}, {40.0, 0.3}}));
    wood.setVolumetricMassCurveBuilder(linearCurve({{-10.0, 500.0}, {30.0, 480.0}}));
    wood.setSpecificThermalCapacityCurveBuilder(linearCurve({{0.0, 1600.0}, {50.0, 1700.0}}));
    lists.add(wood);

    EXPECT_EQ(bindsOf(lists.descriptors), (std::vector<std::string>{"Wood_xconductivity", "Wood_yconductivity",
                                                                     "Wood_v_mass", "Wood_specific_heat"}));
    ASSERT_EQ(lists.plots.size(), 4u);
    EXPECT_EQ(at<std::wstring>(lists.plots[0], "title"), L"Wood conductivity x");
    EXPECT_EQ(at<std::wstring>(lists.plots[1], "title"), L"Wood conductivity y");
    EXPECT_EQ(at<std::wstring>(lists.plots[2], "title"), L"Wood volumetric mass ");
    EXPECT_EQ(at<std::wstring>(lists.plots[2], "unit"), L"kg/m\u00b3");
    EXPECT_EQ(at<std::wstring>(lists.plots[3], "title"), L"Wood specific heat ");
    EXPECT_EQ(at<std::wstring>(lists.plots[3], "unit"), L"J/kgK");

    // The volumetric mass falls: its minimum is the last sample, its maximum the first.
    const auto& values = at<std::vector<ParameterMap>>(lists.plots[2], "values");
    EXPECT_NEAR(at<double>(values[0], "value"), 480.0, 1e-9);
    EXPECT_DOUBLE_EQ(at<std::vector<double>>(values[0], "position")[0], 30.0);
    EXPECT_NEAR(at<double>(values[1], "value"), 500.0, 1e-9);
    EXPECT_DOUBLE_EQ(at<std::vector<double>>(values[1], "position")[0], -10.0);
}

TEST(UsedMaterialTest, CurveWithoutKeysAndEqualExtremes)
{
    Lists lists;
    Material empty = named(L"Empty");
    empty.m_bConstantVolumetricMass = false;
    empty.setVolumetricMassCurveBuilder(Builder());
    Material flat = named(L"Flat");
    flat.m_bConstantSpecificThermalCapacity = false;
    flat.setSpecificThermalCapacityCurveBuilder(linearCurve({{5.0, 900.0}, {25.0, 900.0}}));
    lists.add(empty);
    lists.add(flat);
    ASSERT_EQ(lists.plots.size(), 2u);

    const ParameterMap& none = lists.plots[0];
    const auto& points = at<std::vector<std::vector<double>>>(at<std::vector<ParameterMap>>(none, "curves")[0],
                                                              "points");
    ASSERT_EQ(points.size(), 256u);
    for (const auto& p : points)
        EXPECT_EQ(p, (std::vector<double>{0.0, 0.0}));
    for (const ParameterMap& marker : at<std::vector<ParameterMap>>(none, "values"))
        EXPECT_EQ(at<std::vector<double>>(marker, "position"), (std::vector<double>{0.0, 0.0}));

    // Every sample of the flat curve is both smallest and largest: the
    // markers stay at the first sample.
    for (const ParameterMap& marker : at<std::vector<ParameterMap>>(lists.plots[1], "values"))
        EXPECT_EQ(at<std::vector<double>>(marker, "position"), (std::vector<double>{5.0, 900.0}));
}

TEST(UsedMaterialTest, SecondMaterialOfTheSameNameGetsItsOwnBind)
{
    Lists lists;
    for (const double end : {2.0, 3.0, 4.0})
    {
        Material brick = named(L"Brick");
        brick.m_bConstantConductivity = false;
        brick.setConductivityCurveBuilderX(linearCurve({{0.0, 1.0}, {20.0, end}}));
        lists.add(brick);
    }
    ASSERT_EQ(lists.maps.size(), 3u);
    EXPECT_EQ(bindsOf(lists.descriptors),
              (std::vector<std::string>{"Brick_conductivity", "Brick_conductivity_2", "Brick_conductivity_3"}));
    EXPECT_EQ(at<std::string>(lists.descriptors[1], "__tag__"), "Brick_conductivity_2");
    EXPECT_EQ(at<std::wstring>(lists.plots[1], "title"), L"Brick conductivity ") << "the title stays";
}

TEST(UsedMaterialTest, NonAsciiNamesBindAsUtf8)
{
    Lists lists;
    Material m = named(L"Mörtel");
    m.m_bConstantVolumetricMass = false;
    m.setVolumetricMassCurveBuilder(linearCurve({{0.0, 1800.0}, {10.0, 1900.0}}));
    lists.add(m);
    ASSERT_EQ(lists.descriptors.size(), 1u);
    EXPECT_EQ(at<std::string>(lists.descriptors[0], "bind"), "M\xc3\xb6rtel_v_mass");
}

} // namespace used_material_test
