// The used-boundaries table: columns per variant, the monthly grids, the
// markers of values that do not apply, U-factor names, flow-direction arrows,
// read-only columns and the archive of the node. Expected monthly values are
// the inputs of the per-month boundaries themselves.

#include "UsedBoundariesAlgorithmValidatorInst.h"

#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "serialization/CheckedBinaryIArchive.h"

#include "../ci/algorithm_validator/TestArchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace used_boundaries_test
{

using ci::DescriptorList;
using ci::ParameterMap;
using ci::ParameterMapAlgorithmValidator;
using ci::heat_conduction_2d::BoundarySolver;
using Table = ci::heat_conduction_2d::BoundaryUsedBoundariesAlgorithmValidator;
using SolverPtr = boost::shared_ptr<BoundarySolver>;

constexpr double numberMarker = 1.7976931348623157e308;
constexpr int integerMarker = 2147483647;

std::string textOf(const ParameterMap& map, const char* key)
{
    return ci::descriptorText(map, key);
}

std::wstring wtext(const ParameterMap& map, const char* key)
{
    const auto it = map.find(key);
    const std::wstring* text = it == map.end() ? nullptr : boost::any_cast<std::wstring>(&it->second);
    EXPECT_NE(text, nullptr) << key;
    return text ? *text : std::wstring();
}

double numberOf(const ParameterMap& map, const char* key)
{
    const auto it = map.find(key);
    const double* value = it == map.end() ? nullptr : boost::any_cast<double>(&it->second);
    EXPECT_NE(value, nullptr) << key;
    return value ? *value : 0.0;
}

const ParameterMap& sub(const ParameterMap& map, const std::string& key)
{
    const ParameterMap* found = ci::pparam(key.c_str(), map);
    EXPECT_NE(found, nullptr) << key;
    return found ? *found : ci::emptyParameterMap;
}

const std::vector<ParameterMap>& rowsOf(const ParameterMap& table, const char* key)
{
    static const std::vector<ParameterMap> none;
    const auto it = table.find(key);
    const auto* rows = it == table.end() ? nullptr : boost::any_cast<std::vector<ParameterMap>>(&it->second);
    EXPECT_NE(rows, nullptr) << key;
    return rows ? *rows : none;
}

std::vector<std::string> bindsOf(const ci::ParameterMapVector& list)
{
    std::vector<std::string> binds;
    for (int i = 0; i < list.size(); ++i)
        binds.push_back(textOf(list[i], "bind"));
    return binds;
}

bool has(const std::vector<std::string>& binds, const std::string& bind)
{
    return std::find(binds.begin(), binds.end(), bind) != binds.end();
}

// The grids of a tab, by bind.
const ParameterMap& gridOf(const ParameterMap& tab, const char* bind)
{
    const ci::ParameterMapVector content = ci::getParameterSubDefinitions(tab);
    const int at = ci::getDescriptorByBind(bind, content);
    EXPECT_GE(at, 0) << bind;
    return at < 0 ? ci::emptyParameterMap : content[at];
}

std::vector<float> months(float first)
{
    std::vector<float> values;
    for (int m = 0; m < 12; ++m)
        values.push_back(first + static_cast<float>(m));
    return values;
}

ParameterMap boundary(int id, const std::wstring& name, const std::string& type)
{
    return ParameterMap{{"id", id},
                        {"name", name},
                        {"type", type},
                        {"color", ci::math::vec4<float>(1, 0, 0, 1)},
                        {"group", std::wstring(L"0")}};
}

// 0: internal air, fixed 20 °C, humidity fixed, U-factor surface 7, horizontal flow
// 1: external air per month, humidity per month, upward flow
// 2: adiabatic
// 3: fixed temperature; not used
// 4: fixed temperature "int_ext_prop", downward flow, no "f" in its values
std::vector<ParameterMap> boundaries(const std::string& variant)
{
    ParameterMap inside = boundary(0, L"Inside", "environment_air");
    inside["air_temperature_type"] = std::string("fixed");
    inside["air_temperature"] = 20.0;
    inside["air_temperature_factor"] = 0.5;
    inside["humidity_type"] = std::string("fixed");
    inside["humidity"] = 0.5;
    inside["glaser_surface_resistance_type"] = std::string("fixed");
    inside["glaser_surface_resistance"] = 0.25;
    inside["u_factor_surface"] = 7;
    inside[variant] = ParameterMap{
        {"surface_resistance_computation", ParameterMap{{"values", ParameterMap{{"f", std::string("h")}}}}}};

    ParameterMap outside = boundary(1, L"Outside", "environment_air");
    outside["air_temperature_type"] = std::string("per_month");
    outside["air_temperature_per_month"] = months(-5.0f);
    outside["air_temperature"] = 0.0;
    outside["humidity_type"] = std::string("per_month");
    outside["humidity_per_month"] = months(60.0f);
    outside["humidity"] = 0.8;
    outside["u_factor_surface"] = 99;
    outside[variant] = ParameterMap{
        {"surface_resistance_computation", ParameterMap{{"values", ParameterMap{{"f", std::string("u")}}}}}};

    ParameterMap adiabatic = boundary(2, L"Cut", "adiabatic");
    adiabatic["temperature"] = 10.0;
    adiabatic["temperature_type"] = std::string("fixed");
    adiabatic["u_factor_surface"] = 7;
    adiabatic["flow_rate_steps"] = 3;

    ParameterMap unused = boundary(3, L"Unused", "fixed_temperature");
    unused["temperature_type"] = std::string("fixed");

    ParameterMap proportional = boundary(4, L"Cellar", "fixed_temperature");
    proportional["temperature_type"] = std::string("int_ext_prop");
    proportional["temperature"] = 8.0;
    proportional["temperature_factor"] = 0.4;
    proportional[variant] = ParameterMap{
        {"surface_resistance_computation", ParameterMap{{"values", ParameterMap{{"d", std::string("x")}}}}}};
    return {inside, outside, adiabatic, unused, proportional};
}

// Boundary 3 is not used. Without `precompute` every property reads 0 (the
// proportional temperature of boundary 4 would need an internal/external couple).
SolverPtr solverFor(const std::string& variant, const std::wstring& name, const std::vector<ParameterMap>& list,
                    bool precompute = false)
{
    return boost::make_shared<BoundarySolver>(ParameterMap(), list, ParameterMap(), ParameterMap(), ParameterMap(),
                                              nullptr, BoundarySolver::ConnectedTest(),
                                              [](int i) { return i != 3; }, variant, name, precompute);
}

boost::shared_ptr<ParameterMapAlgorithmValidator> uFactorSurfaces()
{
    auto node = boost::make_shared<ParameterMapAlgorithmValidator>("global_parameters", DescriptorList());
    node->getParameterMap()["u_factors"] = ParameterMap{
        {"u_factors", ParameterMap{{"__descriptor_name__", std::string("__list__")},
                                   {"a", ParameterMap{{"name", std::wstring(L"Wall")}, {"id", 7}}},
                                   {"b", ParameterMap{{"name", std::wstring(L"Window")}, {"id", 8}}}}}};
    return node;
}

TEST(UsedBoundariesAlgorithmValidatorTest, NoSolversNoTables)
{
    for (const auto& table : {boost::make_shared<Table>(),
                              boost::make_shared<Table>("used_boundaries", Table::SolverList(), nullptr)})
    {
        EXPECT_TRUE(table->getDescriptors().empty());
        EXPECT_TRUE(table->validate());
        EXPECT_TRUE(table->getParameterMap().empty());
        EXPECT_EQ(table->getRequiredSteps(), 1);
    }
}

TEST(UsedBoundariesAlgorithmValidatorTest, ColumnsOfEachVariant)
{
    const Table table("used_boundaries",
                      {solverFor("flows", L"Flows", boundaries("flows")), solverFor("dew", L"Surf. cond.", boundaries("dew")),
                       solverFor("mold", L"Mold", boundaries("mold"))},
                      uFactorSurfaces());
    const DescriptorList& tabs = table.getDescriptors();
    ASSERT_EQ(tabs.size(), 3u);
    struct Case
    {
        const char* variant;
        const wchar_t* name;
        bool humidity;
        bool phiSat;
        bool glaser;
    };
    for (const Case& c : {Case{"flows", L"Flows", false, false, false}, Case{"dew", L"Surf. cond.", true, false, false},
                          Case{"mold", L"Mold", true, true, true}})
    {
        SCOPED_TRACE(c.variant);
        const int at = ci::getDescriptorByBind(c.variant, tabs);
        ASSERT_GE(at, 0);
        const ParameterMap& tab = tabs[static_cast<std::size_t>(at)];
        EXPECT_EQ(wtext(tab, "name"), c.name);
        EXPECT_EQ(textOf(tab, "__descriptor_name__"), c.variant);
        EXPECT_EQ(textOf(tab, "parameter_map_style"), "tabbed");
        EXPECT_EQ(textOf(tab, "type"), "parameter_map");

        const ParameterMap& grid = gridOf(tab, "boundaries");
        EXPECT_EQ(wtext(grid, "name"), L"Boundaries");
        EXPECT_EQ(textOf(grid, "type"), "grid");
        const ci::ParameterMapVector columns = ci::getParameterSubDefinitions(grid);
        const std::vector<std::string> binds = bindsOf(columns);
        EXPECT_EQ(std::vector<std::string>(binds.begin(), binds.begin() + 5),
                  (std::vector<std::string>{"id", "name", "type", "color", "group"}));
        for (const char* hidden : {"air_temperature_type", "air_temperature", "air_temperature_factor",
                                   "air_temperature_affected_by_altitude", "temperature_affected_by_altitude",
                                   "humidity_affected_by_altitude"})
            EXPECT_FALSE(has(binds, hidden)) << hidden;
        EXPECT_EQ(has(binds, "humidity"), c.humidity);
        EXPECT_EQ(has(binds, "humidity_type"), c.humidity);
        EXPECT_EQ(has(binds, "phi_sat"), c.phiSat);
        EXPECT_EQ(has(binds, "glaser_surface_resistance"), c.glaser);
        EXPECT_EQ(has(binds, "glaser_surface_resistance_type"), c.glaser);
        EXPECT_EQ(std::count(binds.begin(), binds.end(), "u_factor_surface"), 1);
        EXPECT_EQ(binds.back(), "f_dir");
        const ParameterMap& surface = columns[ci::getDescriptorByBind("u_factor_surface", columns)];
        EXPECT_EQ(textOf(surface, "type"), "string");
        EXPECT_EQ(wtext(surface, "default"), L"Use segment settings");
        EXPECT_EQ(wtext(columns[columns.size() - 1], "default"), L"-");

        // Every column is read-only: the dialog's edits would be dropped.
        for (const char* gridBind : {"boundaries", "monthly_boundaries"})
        {
            const ci::ParameterMapVector cols = ci::getParameterSubDefinitions(gridOf(tab, gridBind));
            for (int i = 0; i < cols.size(); ++i)
                EXPECT_TRUE(ci::bparam("read_only", cols[i])) << gridBind << " " << textOf(cols[i], "bind");
        }

        const ci::ParameterMapVector monthColumns = ci::getParameterSubDefinitions(gridOf(tab, "monthly_boundaries"));
        const std::vector<std::string> monthBinds = bindsOf(monthColumns);
        ASSERT_EQ(monthBinds.size(), c.humidity ? 26u : 14u);
        EXPECT_EQ(monthBinds[0], "id");
        EXPECT_EQ(monthBinds[1], "name");
        EXPECT_EQ(monthBinds[2], "t0");
        EXPECT_EQ(monthBinds[13], "t11");
        if (c.humidity)
        {
            EXPECT_EQ(monthBinds[25], "h11");
        }
        // Two-letter headers: March and May, June and July look alike.
        EXPECT_EQ(wtext(monthColumns[2], "name"), L"Ja T");
        EXPECT_EQ(wtext(monthColumns[4], "name"), L"Ma T");
        EXPECT_EQ(wtext(monthColumns[6], "name"), L"Ma T");
        EXPECT_EQ(wtext(monthColumns[7], "name"), L"Ju T");
        EXPECT_EQ(wtext(monthColumns[8], "name"), L"Ju T");
        EXPECT_EQ(wtext(monthColumns[2], "unit"), L"\u00b0C");
        EXPECT_EQ(wtext(monthColumns[2], "format"), L"%.2f");
        EXPECT_EQ(ci::dparam("min", monthColumns[2]), -1000.0);
        if (c.humidity)
        {
            EXPECT_EQ(wtext(monthColumns[14], "name"), L"Ja H");
            EXPECT_EQ(wtext(monthColumns[14], "unit"), L"%");
        }
    }
}

TEST(UsedBoundariesAlgorithmValidatorTest, RowsOfUsedBoundaries)
{
    Table table("used_boundaries", {solverFor("dew", L"Surf. cond.", boundaries("dew"))}, uFactorSurfaces());
    ASSERT_TRUE(table.validate());
    const ParameterMap& dew = sub(table.getParameterMap(), "dew");
    const std::vector<ParameterMap>& rows = rowsOf(dew, "boundaries");
    const std::vector<ParameterMap>& monthRows = rowsOf(dew, "monthly_boundaries");
    ASSERT_EQ(rows.size(), 4u) << "boundary 3 is not used";
    ASSERT_EQ(monthRows.size(), 4u);
    EXPECT_EQ(wtext(rows[3], "name"), L"Cellar");

    // Fixed air temperature: the temperature stays, the factor is a marker.
    const ParameterMap& inside = rows[0];
    EXPECT_EQ(textOf(inside, "temperature_type"), "fixed");
    EXPECT_EQ(numberOf(inside, "temperature"), 20.0);
    EXPECT_EQ(numberOf(inside, "temperature_factor"), numberMarker);
    EXPECT_EQ(numberOf(inside, "humidity"), 0.5);
    EXPECT_EQ(numberOf(inside, "glaser_surface_resistance"), 0.25);
    EXPECT_EQ(wtext(inside, "u_factor_surface"), L"Wall");
    EXPECT_EQ(wtext(inside, "f_dir"), L"\u2194");

    // Monthly air temperature: both single values are markers, the month row has the months.
    const ParameterMap& outside = rows[1];
    EXPECT_EQ(textOf(outside, "temperature_type"), "per_month");
    EXPECT_EQ(numberOf(outside, "temperature"), numberMarker);
    EXPECT_EQ(numberOf(outside, "temperature_factor"), numberMarker);
    EXPECT_EQ(numberOf(outside, "humidity"), numberMarker);
    EXPECT_EQ(numberOf(outside, "glaser_surface_resistance"), numberMarker) << "no fixed Glaser resistance";
    EXPECT_EQ(ci::iparam("u_factor_surface", outside), 99) << "no such surface: the id stays";
    EXPECT_EQ(wtext(outside, "f_dir"), L"\u2191");
    EXPECT_TRUE(monthRows[1].count("t11") && monthRows[1].count("h11"));
    EXPECT_EQ(monthRows[1].count("f_dir"), 0u);
    EXPECT_TRUE(monthRows[0].count("t0")) << "every used non-adiabatic boundary gets its months";

    // Adiabatic: only id, name, type and colour keep their values.
    const ParameterMap& cut = rows[2];
    EXPECT_EQ(ci::iparam("id", cut), 2);
    EXPECT_EQ(wtext(cut, "name"), L"Cut");
    EXPECT_EQ(textOf(cut, "type"), "adiabatic");
    EXPECT_EQ(boost::any_cast<ci::math::vec4<float>>(cut.at("color")), ci::math::vec4<float>(1, 0, 0, 1));
    EXPECT_EQ(wtext(cut, "group"), L"");
    EXPECT_EQ(numberOf(cut, "temperature"), numberMarker);
    EXPECT_EQ(textOf(cut, "temperature_type"), "");
    EXPECT_EQ(wtext(cut, "u_factor_surface"), L"-");
    EXPECT_EQ(ci::iparam("flow_rate_steps", cut), integerMarker);
    EXPECT_EQ(cut.count("f_dir"), 0u);
    EXPECT_EQ(monthRows[2].count("t0"), 0u) << "the month row of an adiabatic boundary is a plain copy";
    EXPECT_EQ(numberOf(monthRows[2], "temperature"), 10.0);

    // Proportional temperature: the factor stays, the temperature is a marker;
    // a "values" map without "f" gives no arrow.
    const ParameterMap& cellar = rows[3];
    EXPECT_EQ(numberOf(cellar, "temperature_factor"), 0.4);
    EXPECT_EQ(numberOf(cellar, "temperature"), numberMarker);
    EXPECT_EQ(cellar.count("f_dir"), 0u);
}

TEST(UsedBoundariesAlgorithmValidatorTest, MonthlyValuesComeFromTheSolver)
{
    std::vector<ParameterMap> list = boundaries("mold");
    list.resize(2);
    Table table("used_boundaries", {solverFor("mold", L"Mold", list, true)}, nullptr);
    ASSERT_TRUE(table.validate());
    const std::vector<ParameterMap>& monthRows = rowsOf(sub(table.getParameterMap(), "mold"), "monthly_boundaries");
    ASSERT_EQ(monthRows.size(), 2u);
    // The per-month inputs are the temperatures at the month starts. The
    // humidities are whatever the solver answers for property 2 (the
    // solver's own tests cover its humidity values).
    for (int m = 0; m < 12; ++m)
    {
        EXPECT_NEAR(numberOf(monthRows[1], ("t" + std::to_string(m)).c_str()), -5.0 + m, 1e-6) << m;
        EXPECT_NEAR(numberOf(monthRows[0], ("t" + std::to_string(m)).c_str()), 20.0, 1e-9) << m;
        const BoundarySolver solver(ParameterMap(), list, ParameterMap(), ParameterMap(), ParameterMap(), nullptr,
                                    BoundarySolver::ConnectedTest(), BoundarySolver::UsedTest(), "mold", L"", true);
        EXPECT_EQ(numberOf(monthRows[1], ("h" + std::to_string(m)).c_str()),
                  solver.getProperty(1, BoundarySolver::Humidity, m));
    }
}

TEST(UsedBoundariesAlgorithmValidatorTest, FlowDirectionArrows)
{
    struct Case
    {
        const char* name;
        boost::any variantMap;
        const wchar_t* arrow; // null: no "f_dir"
    };
    const auto computation = [](const ParameterMap& inner) {
        return ParameterMap{{"surface_resistance_computation", inner}};
    };
    const std::vector<Case> cases{
        {"horizontal", computation({{"values", ParameterMap{{"f", std::string("h")}}}}), L"\u2194"},
        {"upwards", computation({{"values", ParameterMap{{"f", std::string("u")}}}}), L"\u2191"},
        {"downwards", computation({{"values", ParameterMap{{"f", std::string("d")}}}}), L"\u2193"},
        {"other", computation({{"values", ParameterMap{{"f", std::string("x")}}}}), nullptr},
        {"no values", computation({}), L"\u2194"},
        {"no computation", ParameterMap{}, nullptr},
        {"no variant map", boost::any(), nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParameterMap b = boundary(0, L"Inside", "environment_air");
        if (!c.variantMap.empty())
            b["flows"] = c.variantMap;
        Table table("used_boundaries", {solverFor("flows", L"Flows", {b})}, nullptr);
        ASSERT_TRUE(table.validate());
        const std::vector<ParameterMap>& rows = rowsOf(sub(table.getParameterMap(), "flows"), "boundaries");
        ASSERT_EQ(rows.size(), 1u);
        if (c.arrow)
            EXPECT_EQ(wtext(rows[0], "f_dir"), c.arrow);
        else
            EXPECT_EQ(rows[0].count("f_dir"), 0u);
    }
}

TEST(UsedBoundariesAlgorithmValidatorTest, NoMonthlyValuesAndNoUsedBoundaries)
{
    std::vector<ParameterMap> list = boundaries("flows");
    list.erase(list.begin() + 1); // the only per-month boundary
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]["id"] = static_cast<int>(i);
    const SolverPtr flows = solverFor("flows", L"Flows", list);
    EXPECT_FALSE(Table::perMonthTemperatureRequired(flows));
    EXPECT_FALSE(Table::perMonthHumidityRequired(flows));
    EXPECT_FALSE(Table::perMonthTemperatureRequired(nullptr));

    const auto nothingUsed = boost::make_shared<BoundarySolver>(
        ParameterMap(), list, ParameterMap(), ParameterMap(), ParameterMap(), nullptr, BoundarySolver::ConnectedTest(),
        BoundarySolver::UsedTest(), "mold", L"Mold", false);
    Table table("used_boundaries", {flows, nothingUsed}, nullptr);
    ASSERT_EQ(table.getDescriptors().size(), 2u);
    EXPECT_EQ(ci::getParameterSubDefinitions(table.getDescriptors()[0]).size(), 1) << "only the Boundaries grid";
    ASSERT_TRUE(table.validate());

    const ParameterMap& flowsTable = sub(table.getParameterMap(), "flows");
    const std::vector<ParameterMap>& monthRows = rowsOf(flowsTable, "monthly_boundaries");
    ASSERT_EQ(monthRows.size(), 3u) << "stored also without month columns";
    EXPECT_EQ(monthRows[0].count("t0"), 0u);
    EXPECT_EQ(ci::iparam("u_factor_surface", rowsOf(flowsTable, "boundaries")[0]), 7)
        << "no U-factor surfaces: the id stays";

    const ParameterMap& mold = sub(table.getParameterMap(), "mold");
    EXPECT_TRUE(rowsOf(mold, "boundaries").empty());
    EXPECT_TRUE(rowsOf(mold, "monthly_boundaries").empty());
}

TEST(UsedBoundariesAlgorithmValidatorTest, MonthlyRequirements)
{
    struct Case
    {
        const char* name;
        std::string variant;
        ParameterMap boundary;
        bool temperature;
        bool humidity;
    };
    const auto with = [](const std::string& type, ParameterMap extra) {
        ParameterMap b = boundary(0, L"B", type);
        for (auto& [key, value] : extra)
            b[key] = value;
        return b;
    };
    const std::vector<Case> cases{
        {"air houses", "dew", with("environment_air", {{"air_temperature_type", std::string("houses")}}), true, false},
        {"fixed per month", "dew", with("fixed_temperature", {{"temperature_type", std::string("per_month")}}), true,
         false},
        {"air fixed", "dew", with("environment_air", {{"temperature_type", std::string("per_month")}}), false, false},
        {"humidity per month in flows", "flows", with("environment_air", {{"humidity_type", std::string("per_month")}}),
         false, false},
        {"humidity per month", "mold", with("adiabatic", {{"humidity_type", std::string("per_month")}}), false, true},
        {"humidity fixed", "mold", with("environment_air", {{"humidity_type", std::string("fixed")}}), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto solver = boost::make_shared<BoundarySolver>(
            ParameterMap(), std::vector<ParameterMap>{c.boundary}, ParameterMap(), ParameterMap(), ParameterMap(),
            nullptr, BoundarySolver::ConnectedTest(), BoundarySolver::UsedTest(), c.variant, L"", false);
        EXPECT_EQ(Table::perMonthTemperatureRequired(solver), c.temperature);
        EXPECT_EQ(Table::perMonthHumidityRequired(solver), c.humidity);
    }
}

TEST(UsedBoundariesAlgorithmValidatorTest, ArchiveKeepsTheMapOnly)
{
    auto table = boost::make_shared<Table>("used_boundaries",
                                           Table::SolverList{solverFor("flows", L"Flows", boundaries("flows"))},
                                           uFactorSurfaces());
    ASSERT_TRUE(table->validate());
    const boost::shared_ptr<ci::AlgorithmValidator> node = table;
    const std::string bytes = ci::test::saveToBytes(node);
    ASSERT_NE(bytes.find("used_boundaries_validator_t"), std::string::npos);
    for (const bool checkedArchive : {false, true})
    {
        boost::shared_ptr<ci::AlgorithmValidator> loaded;
        if (checkedArchive)
            ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(bytes, loaded);
        else
            ci::test::loadFromBytes(bytes, loaded);
        const auto back = boost::dynamic_pointer_cast<Table>(loaded);
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->getDescriptors().empty()) << "the solvers are not stored";
        EXPECT_EQ(rowsOf(sub(back->getParameterMap(), "flows"), "boundaries").size(), 4u);
        back->invalidate();
        EXPECT_TRUE(back->validate());
        EXPECT_TRUE(back->getParameterMap().empty());
    }

    const std::string key = "used_boundaries_validator_t";
    ASSERT_EQ(ci::test::withVersionAt(bytes, key, 1, 1), bytes);
    boost::shared_ptr<ci::AlgorithmValidator> newer;
    try
    {
        ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(ci::test::withVersionAt(bytes, key, 1, 2),
                                                                          newer);
        FAIL() << "version 2 must be refused";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
}

TEST(UsedBoundariesAlgorithmValidatorTest, DamagedArchivesLeaveTheNodeAsItWas)
{
    Table source;
    source.getParameterMap()["flows"] =
        ParameterMap{{"boundaries", std::vector<ParameterMap>{ParameterMap{{"id", 0}, {"name", std::wstring(L"In")}}}},
                     {"monthly_boundaries", std::vector<ParameterMap>{}}};
    const std::string bytes = ci::test::saveToBytes(source, boost::archive::no_header);
    const auto stateOf = [](const Table& node) {
        return ci::test::saveToBytes(node, boost::archive::no_header) + (node.isValid() ? "v" : "i");
    };
    const auto refused = [&](const std::string& damaged, bool checkedArchive) {
        Table target;
        target.getParameterMap()["kept"] = 1.5;
        const std::string before = stateOf(target);
        try
        {
            if (checkedArchive)
                ci::test::loadFromBytes<ci::serialization::CheckedBinaryIArchive>(damaged, target,
                                                                                  boost::archive::no_header);
            else
                ci::test::loadFromBytes(damaged, target, boost::archive::no_header);
        }
        catch (const std::runtime_error& e)
        {
            const std::string what = e.what();
            EXPECT_TRUE(what == "Obsolete software" || what.rfind("Unsupported file format", 0) == 0) << what;
            EXPECT_EQ(stateOf(target), before);
            return true;
        }
        catch (const boost::archive::archive_exception&)
        {
            EXPECT_EQ(stateOf(target), before);
            return true;
        }
        return false;
    };
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE("cut at " + std::to_string(length));
        EXPECT_TRUE(refused(bytes.substr(0, length), false));
        EXPECT_TRUE(refused(bytes.substr(0, length), true));
    }
    for (std::size_t at = 0; at < bytes.size(); ++at)
        for (int bit = 0; bit < 8; ++bit)
        {
            SCOPED_TRACE("bit " + std::to_string(bit) + " of byte " + std::to_string(at));
            std::string flipped = bytes;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            refused(flipped, true);
        }
}

} // namespace used_boundaries_test
