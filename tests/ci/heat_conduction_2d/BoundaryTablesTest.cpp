#include "BoundaryTestSupport.h"

#include "heat_conduction_2d/Boundary.h"

#include "StringUtils.h"
#include "Translation.h"
#include "math/vec4.h"
#include "parameter/ParameterComparison.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace
{

using ci::DescriptorList;
using ci::ParameterMap;
using ci::heat_conduction_2d::Boundary;
using ci::test::bindsOf;
using ci::test::choiceKeysOf;
using ci::test::descriptorOf;
using ci::test::subMap;
using ci::test::valueOf;
using Strings = std::vector<std::string>;

const Strings variantBinds{"air_temperature_type",
                           "air_temperature",
                           "air_temperature_factor",
                           "air_temperature_affected_by_altitude",
                           "temperature_type",
                           "temperature",
                           "temperature_factor",
                           "temperature_affected_by_altitude",
                           "surface_resistance_type",
                           "surface_resistance",
                           "glaser_surface_resistance_type",
                           "glaser_surface_resistance",
                           "humidity_type",
                           "humidity",
                           "humidity_affected_by_altitude",
                           "phi_sat",
                           "gas_type",
                           "analysis_group",
                           "u_factor_surface"};

Strings fullBinds()
{
    Strings binds{"id", "name", "type", "color", "group"};
    binds.insert(binds.end(), variantBinds.begin(), variantBinds.end());
    binds.push_back("flow_rate_type");
    binds.push_back("flow_rate");
    return binds;
}

TEST(BoundaryTablesTest, FullInvariantVariantAndCompactListsAfterStartUp)
{
    EXPECT_EQ(bindsOf(Boundary::getParamDescriptors()), fullBinds());
    EXPECT_EQ(bindsOf(Boundary::getInvariantParamDescriptors()),
              (Strings{"id", "name", "type", "color", "group"}));
    EXPECT_EQ(bindsOf(Boundary::getVariantParamDescriptors()), variantBinds);
    EXPECT_EQ(bindsOf(Boundary::getParamDescriptorsCompact()),
              (Strings{"id", "name", "color", "group", "air_temperature", "temperature",
                       "surface_resistance_type", "surface_resistance", "glaser_surface_resistance_type",
                       "glaser_surface_resistance", "humidity", "phi_sat", "analysis_group", "flow_rate"}));
}

TEST(BoundaryTablesTest, SecondStartUpCallLeavesTheTablesAsTheyAre)
{
    const DescriptorList full = Boundary::getParamDescriptors();
    const DescriptorList timing = Boundary::getTimingParamDescriptors();
    Boundary::applyStartUpLayouts();
    Boundary::pallidorDynamicLayout();
    Boundary::iso15099Layout();

    const DescriptorList& after = Boundary::getParamDescriptors();
    EXPECT_EQ(bindsOf(after), fullBinds());
    EXPECT_TRUE(ci::equal(ci::ParameterMapVector(full), ci::ParameterMapVector(after)));
    EXPECT_EQ(Boundary::getTimingParamDescriptors().size(), timing.size());

    const Strings types{"environment_air", "fixed_temperature", "adiabatic", "flow_rate",
                        "radiant_enclosure"};
    EXPECT_EQ(choiceKeysOf(descriptorOf(after, "type")), types);
    EXPECT_EQ(choiceKeysOf(descriptorOf(after, "flow_rate_type")),
              (Strings{"fixed", "per_month", "curve", "detailed_radiation", "blackbody_radiation"}));
    for (const char* bind : {"air_temperature_type", "temperature_type", "humidity_type"})
    {
        const Strings keys = choiceKeysOf(descriptorOf(after, bind));
        EXPECT_EQ(keys.back(), "curve") << bind;
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "curve"), 1) << bind;
        EXPECT_EQ(valueOf<std::string>(descriptorOf(after, bind), "default"), "fixed") << bind;
    }
}

TEST(BoundaryTablesTest, InvariantAndVariantListsKeepTheirOwnChoices)
{
    EXPECT_EQ(choiceKeysOf(descriptorOf(Boundary::getInvariantParamDescriptors(), "type")),
              (Strings{"environment_air", "fixed_temperature", "adiabatic"}));
    const Strings temperatureTypes{"fixed",        "climatic_zone", "houses",       "per_month",
                                   "int_ext_prop", "ext_prop",      "cont_trop_int"};
    const DescriptorList& variant = Boundary::getVariantParamDescriptors();
    EXPECT_EQ(choiceKeysOf(descriptorOf(variant, "air_temperature_type")), temperatureTypes);
    EXPECT_EQ(choiceKeysOf(descriptorOf(variant, "temperature_type")), temperatureTypes);
    EXPECT_EQ(choiceKeysOf(descriptorOf(variant, "humidity_type")).size(), 10u);
}

TEST(BoundaryTablesTest, VariantDescriptorRows)
{
    const std::wstring celsius = ci::UTF8ToString("°C");
    const std::wstring resistance = ci::UTF8ToString("m²K/W");
    struct Row
    {
        const char* bind;
        std::wstring name;
        const char* type;
        std::wstring format; // empty: no "format"
        std::wstring unit;   // empty: no "unit"
        double min;          // NaN: no bounds
        double max;
        std::wstring tag; // empty: no "__tag__"
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Row rows[] = {
        {"air_temperature_type", L"Air temperature type", "choice", L"", L"", none, none, L"at_ty"},
        {"air_temperature", L"Air T", "double", L"%.3f", celsius, -273.15, 1000.0, L"air_t"},
        {"air_temperature_factor", L"Air T factor", "double", L"%.3f", L"", 0.0, 1.0, L""},
        {"air_temperature_affected_by_altitude", L"Air T affected by alt.", "bool", L"", L"", none, none,
         L"air_t_aff_by_altitude"},
        {"temperature_type", L"Temperature type", "choice", L"", L"", none, none, L"t_ty"},
        {"temperature", L"Boundary T", "double", L"%.3f", celsius, -273.15, 1000.0, L"b_t"},
        {"temperature_factor", L"T factor", "double", L"%.3f", L"", 0.0, 1.0, L""},
        {"temperature_affected_by_altitude", L"T affected by alt.", "bool", L"", L"", none, none,
         L"t_aff_by_altitude"},
        {"surface_resistance_type", L"R type", "choice", L"", L"", none, none, L"r_ty"},
        {"surface_resistance", L"R", "double", L"%.4f", resistance, 0.0, 1000.0, L"r"},
        {"glaser_surface_resistance_type", L"Glaser R type", "choice", L"", L"", none, none, L"g_r_ty"},
        {"glaser_surface_resistance", L"Glaser R", "double", L"%.4f", resistance, 0.0, 1000.0, L"r"},
        {"humidity_type", L"Humidity type", "choice", L"", L"", none, none, L""},
        {"humidity", L"H", "double", L"%.1f", L"%", 0.0, 1.0, L"h"},
        {"humidity_affected_by_altitude", L"H affected by alt.", "bool", L"", L"", none, none,
         L"h_aff_by_altitude"},
        {"phi_sat", ci::UTF8ToString("φ sat."), "double", L"%.1f", L"%", 0.0, 1.0, L"p_sat"},
        {"gas_type", L"Gas type", "choice", L"", L"", none, none, L""},
        {"analysis_group", L"Analysis group", "string", L"", L"", none, none, L""},
        {"u_factor_surface", L"U-Factor surface", "int", L"", L"", none, none, L""},
    };
    const DescriptorList& list = Boundary::getVariantParamDescriptors();
    ASSERT_EQ(list.size(), std::size(rows));
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const ParameterMap& d = list[i];
        const Row& row = rows[i];
        SCOPED_TRACE(row.bind);
        EXPECT_EQ(valueOf<std::string>(d, "bind"), row.bind);
        EXPECT_EQ(valueOf<std::wstring>(d, "name"), row.name);
        EXPECT_EQ(valueOf<std::string>(d, "type"), row.type);
        EXPECT_EQ(d.count("format") ? valueOf<std::wstring>(d, "format") : L"", row.format);
        EXPECT_EQ(d.count("unit") ? valueOf<std::wstring>(d, "unit") : L"", row.unit);
        EXPECT_EQ(d.count("__tag__") ? valueOf<std::wstring>(d, "__tag__") : L"", row.tag);
        EXPECT_EQ(d.count("min") > 0, !std::isnan(row.min));
        if (!std::isnan(row.min))
        {
            EXPECT_EQ(valueOf<double>(d, "min"), row.min);
            EXPECT_EQ(valueOf<double>(d, "max"), row.max);
        }
    }

    // Defaults in their stored types.
    EXPECT_EQ(valueOf<std::string>(list[0], "default"), "fixed");
    EXPECT_EQ(valueOf<double>(list[1], "default"), 0.0);
    EXPECT_EQ(valueOf<double>(list[2], "default"), 0.5);
    EXPECT_EQ(valueOf<bool>(list[3], "default"), true);
    EXPECT_EQ(valueOf<double>(list[9], "default"), 0.1);
    EXPECT_EQ(valueOf<std::string>(list[10], "default"), "default");
    EXPECT_EQ(valueOf<double>(list[11], "default"), 0.13);
    EXPECT_EQ(valueOf<double>(list[13], "default"), 0.65);
    EXPECT_EQ(valueOf<bool>(list[14], "default"), false);
    EXPECT_EQ(valueOf<double>(list[15], "default"), 0.8);
    EXPECT_EQ(valueOf<std::string>(list[16], "default"), "air");
    EXPECT_EQ(valueOf<std::wstring>(list[17], "default"), L"");
    EXPECT_EQ(valueOf<int>(list[18], "default"), -1);

    EXPECT_EQ(choiceKeysOf(list[10]),
              (Strings{"fixed", "iso13788_auto", "iso13788_up", "iso13788_hor", "iso13788_down", "default"}));
    EXPECT_EQ(valueOf<ci::ChoiceList>(list[10], "choices").back().first, L"ISO13788 mold");
    EXPECT_EQ(valueOf<ci::ChoiceList>(list[12], "choices"), Boundary::getHumidityTypePairs());
    EXPECT_EQ(choiceKeysOf(list[12]),
              (Strings{"fixed", "climatic_zone", "per_month", "storages", "stores_offices",
                       "low_populated_houses", "highly_populated_houses", "special_buildings",
                       "cont_trop_int_norm_occ", "cont_trop_int_hi_occ"}));
    EXPECT_EQ(choiceKeysOf(list[16]), (Strings{"air", "argon", "krypton", "xenon"}));
}

TEST(BoundaryTablesTest, InvariantDescriptorsAndFlowRateDescriptors)
{
    const DescriptorList& invariant = Boundary::getInvariantParamDescriptors();
    EXPECT_EQ(valueOf<std::wstring>(invariant[0], "name"), L"ID");
    EXPECT_EQ(valueOf<int>(invariant[0], "default"), 0);
    EXPECT_EQ(valueOf<std::wstring>(invariant[1], "default"), L"Boundary");
    EXPECT_EQ(valueOf<std::wstring>(invariant[1], "__tag__"), L"name");
    EXPECT_EQ(valueOf<std::string>(invariant[2], "default"), "environment_air");
    const auto color = valueOf<ci::math::vec4<float>>(invariant[3], "default");
    EXPECT_EQ(color.x, 1.0f);
    EXPECT_EQ(color.y, 0.0f);
    EXPECT_EQ(color.z, 0.0f);
    EXPECT_EQ(color.w, 1.0f);
    EXPECT_EQ(valueOf<std::wstring>(invariant[4], "default"), L"0");

    const DescriptorList& full = Boundary::getParamDescriptors();
    const ParameterMap& type = descriptorOf(full, "flow_rate_type");
    EXPECT_EQ(valueOf<std::string>(type, "default"), "fixed");
    const ParameterMap& rate = descriptorOf(full, "flow_rate");
    EXPECT_EQ(valueOf<double>(rate, "default"), 0.0);
    EXPECT_EQ(valueOf<std::string>(rate, "__tag__"), "f_r");
    EXPECT_EQ(valueOf<std::wstring>(rate, "format"), L"%.3f");
    EXPECT_EQ(valueOf<std::wstring>(rate, "unit"), ci::UTF8ToString("W/m²"));
    EXPECT_EQ(valueOf<double>(rate, "min"), -1000.0);
    EXPECT_EQ(valueOf<double>(rate, "max"), 1000.0);
}

TEST(BoundaryTablesTest, VariantsAndTheirLabelsKeepTheFirstLanguage)
{
    EXPECT_EQ(Boundary::getVariants(), (Strings{"flows", "dew", "mold"}));
    EXPECT_EQ(Boundary::getVariantNames(), (std::vector<std::wstring>{L"Flows", L"Surf. cond.", L"Mold"}));
    ci::Translation::setTranslatorC([](const char*, std::wstring& out) { out = L"translated"; });
    const std::vector<std::wstring> names = Boundary::getVariantNames();
    const std::wstring nowTranslated = ci::Translation::getTranslation("Flows");
    ci::Translation::setTranslatorC({});
    EXPECT_EQ(nowTranslated, L"translated");
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Flows", L"Surf. cond.", L"Mold"}));
    EXPECT_EQ(Boundary::getClimaticZonePrefixes(), (Strings{"air_temperature", "temperature", "humidity"}));
    EXPECT_EQ(&Boundary::getClimaticZonePrefixes(), &Boundary::getClimaticZonePrefixes());
}

TEST(BoundaryTablesTest, MakeDefaultLeavesOnlyTheDescribedKeys)
{
    ParameterMap map{{"id", 7}, {"foreign", 1.5}, {"another", std::string("x")}};
    Boundary::makeDefault(map);

    Strings keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    Strings expected = fullBinds();
    expected.insert(expected.end(), {"flows", "dew", "mold"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);

    EXPECT_EQ(valueOf<int>(map, "id"), 0);
    EXPECT_EQ(valueOf<std::wstring>(map, "name"), L"Boundary");
    EXPECT_EQ(valueOf<std::string>(map, "type"), "environment_air");
    EXPECT_EQ(valueOf<std::wstring>(map, "group"), L"0");
    EXPECT_EQ(valueOf<double>(map, "phi_sat"), 0.8);
    EXPECT_EQ(valueOf<std::string>(map, "flow_rate_type"), "fixed");

    const ParameterMap& flows = subMap(map, "flows");
    const ParameterMap& dew = subMap(map, "dew");
    const ParameterMap& mold = subMap(map, "mold");
    EXPECT_EQ(flows.count("base"), 0u);
    EXPECT_EQ(valueOf<std::string>(dew, "base"), "flows");
    EXPECT_EQ(valueOf<std::string>(mold, "base"), "dew");
    EXPECT_EQ(valueOf<double>(flows, "phi_sat"), 0.8);
    EXPECT_EQ(valueOf<double>(dew, "phi_sat"), 1.0);
    EXPECT_EQ(valueOf<double>(mold, "phi_sat"), 0.8);
    EXPECT_EQ(flows.size(), variantBinds.size());
    EXPECT_EQ(dew.size(), variantBinds.size() + 1);
}

TEST(BoundaryTablesTest, EqualIgnoresOnlyIdColourAlphaAndTopLevelCopies)
{
    ParameterMap base;
    Boundary::makeDefault(base);

    using Edit = std::function<void(ParameterMap&)>;
    auto inVariant = [](const char* variant, Edit edit)
    {
        return [variant, edit](ParameterMap& map)
        {
            ParameterMap sub;
            ci::get_param(variant, map, sub);
            edit(sub);
            map[variant] = sub;
        };
    };
    struct Case
    {
        const char* what;
        Edit edit;
        bool equal;
    };
    const Case cases[] = {
        {"different id", [](ParameterMap& m) { m["id"] = 12; }, true},
        {"different colour alpha",
         [](ParameterMap& m) { m["color"] = ci::math::vec4<float>(1, 0, 0, 0.25f); }, true},
        {"different top-level humidity", [](ParameterMap& m) { m["humidity"] = 0.3; }, true},
        {"different flow rate", [](ParameterMap& m) { m["flow_rate"] = 12.0; }, true},
        {"undescribed key", [](ParameterMap& m) { m["foreign"] = 1; }, true},
        {"name stored narrow", [](ParameterMap& m) { m["name"] = std::string("Boundary"); }, true},
        {"different name", [](ParameterMap& m) { m["name"] = std::wstring(L"Other"); }, false},
        {"different colour red", [](ParameterMap& m) { m["color"] = ci::math::vec4<float>(0.5f, 0, 0, 1); },
         false},
        {"missing dew", [](ParameterMap& m) { m.erase("dew"); }, false},
        {"dew not a map", [](ParameterMap& m) { m["dew"] = 3; }, false},
        {"base absent against none",
         inVariant("flows", [](ParameterMap& s) { s["base"] = std::string("none"); }), false},
        {"base_boundary_id present on one side only",
         inVariant("dew", [](ParameterMap& s) { s["base_boundary_id"] = 0; }), false},
        {"variant humidity", inVariant("mold", [](ParameterMap& s) { s["humidity"] = 0.5; }), false},
        {"variant key missing", inVariant("flows", [](ParameterMap& s) { s.erase("gas_type"); }), false},
    };
    for (const Case& c : cases)
    {
        ParameterMap changed = base;
        c.edit(changed);
        EXPECT_EQ(Boundary::equal(base, changed), c.equal) << c.what;
        EXPECT_EQ(Boundary::equal(changed, base), c.equal) << c.what;
    }

    ParameterMap withoutDew = base;
    withoutDew.erase("dew");
    EXPECT_FALSE(Boundary::equal(withoutDew, withoutDew));
}

TEST(BoundaryTablesTest, TimingListAndDefaultTimingMap)
{
    const DescriptorList& timing = Boundary::getTimingParamDescriptors();
    ASSERT_EQ(timing.size(), 6u);
    EXPECT_EQ(bindsOf(timing), (Strings{"timing", "dynamic_timing", "dynamic_timing", "dynamic_timing",
                                        "dynamic_timing", "dynamic_timing"}));
    const Strings names{"__monthly__",
                        "__dynamic_timing_second__",
                        "__dynamic_timing_minute__",
                        "__dynamic_timing_hour__",
                        "__dynamic_timing_day__",
                        "__dynamic_timing_month__"};
    const std::vector<std::wstring> typeNames{L"By second", L"By minute", L"By hour", L"By day", L"By month"};
    for (std::size_t i = 0; i < timing.size(); ++i)
    {
        EXPECT_EQ(valueOf<std::string>(timing[i], "__descriptor_name__"), names[i]);
        if (i > 0)
        {
            EXPECT_EQ(valueOf<std::wstring>(timing[i], "type_name"), typeNames[i - 1]);
        }
    }

    const DescriptorList month = valueOf<DescriptorList>(timing[0], "parameter_map");
    ASSERT_EQ(month.size(), 1u);
    EXPECT_EQ(choiceKeysOf(month[0]),
              (Strings{"-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(valueOf<std::string>(month[0], "default"), "-1");

    ParameterMap map;
    ci::makeDefault(map, ci::ParameterMapVector(timing), false, true);
    const ParameterMap& steady = subMap(map, "timing");
    EXPECT_EQ(valueOf<std::string>(steady, "__descriptor_name__"), "__monthly__");
    EXPECT_EQ(valueOf<std::string>(steady, "month"), "-1");
    const ParameterMap& dynamic = subMap(map, "dynamic_timing");
    EXPECT_EQ(valueOf<std::string>(dynamic, "__descriptor_name__"), "__dynamic_timing_second__");
    EXPECT_EQ(valueOf<bool>(dynamic, "active"), false);
    EXPECT_EQ(valueOf<double>(dynamic, "start_time"), 0.0);
    EXPECT_EQ(valueOf<double>(dynamic, "end_time"), 1.0);
    EXPECT_EQ(valueOf<double>(dynamic, "static_simulation_offset"), 0.0);

    const DescriptorList byMonth = valueOf<DescriptorList>(timing[5], "parameter_map");
    ASSERT_EQ(bindsOf(byMonth), (Strings{"active", "start_time", "end_time", "static_simulation_offset"}));
    const int limits[3][3] = {{1, 1, 12}, {12, 1, 24}, {2, 0, 12}};
    for (int i = 0; i < 3; ++i)
    {
        const ParameterMap& d = byMonth[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(valueOf<int>(d, "default"), limits[i][0]);
        EXPECT_EQ(valueOf<int>(d, "min"), limits[i][1]);
        EXPECT_EQ(valueOf<int>(d, "max"), limits[i][2]);
    }
}

TEST(BoundaryTablesTest, StoredTimingAlternativeKeepsItsValues)
{
    ParameterMap stored{
        {"dynamic_timing", ParameterMap{{"__descriptor_name__", std::string("__dynamic_timing_hour__")},
                                        {"active", true},
                                        {"end_time", 48.0}}}};
    ci::makeDefault(stored, ci::ParameterMapVector(Boundary::getTimingParamDescriptors()), true, true);
    const ParameterMap& dynamic = subMap(stored, "dynamic_timing");
    EXPECT_EQ(valueOf<std::string>(dynamic, "__descriptor_name__"), "__dynamic_timing_hour__");
    EXPECT_EQ(valueOf<bool>(dynamic, "active"), true);
    EXPECT_EQ(valueOf<double>(dynamic, "end_time"), 48.0);
    EXPECT_EQ(valueOf<double>(dynamic, "start_time"), 0.0);
    EXPECT_EQ(valueOf<std::string>(subMap(stored, "timing"), "month"), "-1");
}

TEST(BoundaryTablesTest, CouplingAndGroupingDefaults)
{
    const DescriptorList& coupling = Boundary::getCouplingParamDescriptors();
    EXPECT_EQ(bindsOf(coupling), (Strings{"couples", "int_ext_couple", "third_env_heated"}));
    EXPECT_EQ(bindsOf(valueOf<DescriptorList>(coupling[0], "grid_cols")),
              (Strings{"internal_id", "external_id"}));
    const auto size = valueOf<ci::math::vec2<int>>(coupling[0], "size");
    EXPECT_EQ(size.x, 600);
    EXPECT_EQ(size.y, -1);

    ParameterMap couplingMap;
    ci::makeDefault(couplingMap, ci::ParameterMapVector(coupling), false, true);
    EXPECT_EQ(couplingMap.count("couples"), 0u);
    EXPECT_EQ(valueOf<int>(couplingMap, "int_ext_couple"), -1);
    EXPECT_EQ(valueOf<bool>(couplingMap, "third_env_heated"), false);
    EXPECT_EQ(ci::ParameterMapVector("couples", couplingMap).size(), 0);

    const DescriptorList& grouping = Boundary::getGroupingParamDescriptors();
    EXPECT_EQ(choiceKeysOf(grouping[0]), (Strings{"none", "temperature", "group"}));
    ParameterMap groupingMap;
    ci::makeDefault(groupingMap, ci::ParameterMapVector(grouping), false, true);
    EXPECT_EQ(valueOf<std::string>(groupingMap, "group_by"), "temperature");
    EXPECT_EQ(valueOf<bool>(groupingMap, "connected_only"), false);
    EXPECT_EQ(&Boundary::getGroupingParamDescriptors(), &grouping);
}

} // namespace
