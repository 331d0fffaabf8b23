// The "OutputDescriptors" list of a 2D run for each variant and run mode.

#include "SimulationOutputDescriptors.h"

#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/Material.h"
#include "heat_conduction_2d/primitive_analysis_def/PrimitiveAnalysis.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "math/vec2.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using ci::DescriptorList;
using ci::ParameterMap;
using Binds = std::vector<std::string>;

// Each row gives one element, so positions in the result match positions in the list; comparing
// two results compares the order as well as the content.
Binds odBinds(const DescriptorList& list)
{
    Binds binds;
    for (const ParameterMap& row : list)
    {
        // Declared inside the loop so that a row without a bind cannot take over the text of the
        // row before it.
        std::string bind;
        ci::get_param("bind", row, bind);
        binds.push_back(bind);
    }
    return binds;
}

// The lookup gives the position of the row, and a negative number when there is none.
bool odHasBind(const DescriptorList& list, const std::string& bind)
{
    return ci::getDescriptorByBind(bind, list) >= 0;
}

// Returns a reference into the list, so the list must be a named variable that outlives it. A
// missing row is recorded as a failure and gives the shared empty map, which lets the checks that
// follow run on.
const ParameterMap& odRow(const DescriptorList& list, const std::string& bind)
{
    const int i = ci::getDescriptorByBind(bind, list);
    EXPECT_GE(i, 0) << bind;
    return i >= 0 ? list[std::size_t(i)] : ci::emptyParameterMap;
}

// Asks for a pointer to the list held in the row, so nothing is copied. The fallback is static
// because a reference to it leaves the function. Grids keep their columns under "grid_cols", other
// rows their nested list under the default key.
const DescriptorList& odNested(const ParameterMap& row, const char* key = "parameter_map")
{
    static const DescriptorList none;
    const DescriptorList* list = nullptr;
    return ci::get_param(key, row, list) ? *list : none;
}

hc::SimulationOutputMode odMode(const std::string& variant, bool dynamic, bool staticForDynamic)
{
    hc::SimulationOutputMode mode;
    mode.boundaryVariant = variant;
    mode.dynamic = dynamic;
    mode.staticForDynamic = staticForDynamic;
    return mode;
}

// Starts from an empty list each time and passes the shared analysis table, so the result depends
// on the mode alone.
DescriptorList odBuild(const hc::SimulationOutputMode& mode)
{
    DescriptorList list;
    hc::generateOutputDescriptors(list, mode, hc::PrimitiveAnalysis::getBoundaryParameterDescriptors());
    return list;
}

// One line of the layout table: the variant and the two flags are the input, and the fields from
// topLevel on are what the list must then contain. The label becomes part of the test name, so it
// must be unique and made of letters, digits and underscores.
struct OdLayoutCase
{
    const char* label;
    std::string variant;
    bool dynamic;
    bool staticForDynamic;
    Binds topLevel;
    std::wstring popupName;
    bool analysisDew;
    bool analysisMold;
    bool glaserRows;
    bool compactHumidity;
};

// Empty because it only ties the test to its parameter type.
class SimulationOutputDescriptorsLayoutTest : public testing::TestWithParam<OdLayoutCase>
{
};

TEST_P(SimulationOutputDescriptorsLayoutTest, TopLevelColumnsAndPopup)
{
    const OdLayoutCase& c = GetParam();
    const DescriptorList list = odBuild(odMode(c.variant, c.dynamic, c.staticForDynamic));
    // Compares the whole sequence, so an extra, missing or moved top-level row fails.
    EXPECT_EQ(odBinds(list), c.topLevel);

    const ParameterMap& advanced = odRow(list, "advanced_results");
    std::wstring name;
    ci::get_param("name", advanced, name);
    EXPECT_EQ(name, c.popupName);

    const DescriptorList& pages = odNested(advanced);
    // Stops the test on a mismatch, since the first page is indexed right below.
    ASSERT_EQ(odBinds(pages), (Binds{"boundary", "areas"}));
    const DescriptorList& boundaryRows = odNested(pages[0]);

    const DescriptorList& analysis = odNested(odRow(boundaryRows, "tf_analysis"), "grid_cols");
    // The next check calls front, which is undefined on an empty vector.
    ASSERT_FALSE(analysis.empty());
    EXPECT_EQ(odBinds(analysis).front(), "name");
    EXPECT_EQ(odHasBind(analysis, "dew_length"), c.analysisDew);
    EXPECT_EQ(odHasBind(analysis, "mold_length"), c.analysisMold);
    // The hidden vector describes the same records with the same columns.
    const DescriptorList& analysisElement = odNested(odRow(boundaryRows, "tf_analysis_vec"));
    // A vector is described by a single row for its element, and the columns are nested one level
    // deeper in that row.
    ASSERT_EQ(analysisElement.size(), 1u);
    EXPECT_EQ(odBinds(odNested(analysisElement[0])), odBinds(analysis));

    // The visible grid and the hidden vector are described apart. The loop below wants the two
    // glaser rows in both or in neither, while the humidity columns are checked for the grid
    // alone.
    const DescriptorList& compact = odNested(odRow(boundaryRows, "boundaries"), "grid_cols");
    const DescriptorList& fullElement = odNested(odRow(boundaryRows, "boundaries_vec"));
    ASSERT_EQ(fullElement.size(), 1u);
    const DescriptorList& full = odNested(fullElement[0]);
    for (const char* glaser : {"glaser_surface_resistance_type", "glaser_surface_resistance"})
    {
        EXPECT_EQ(odHasBind(compact, glaser), c.glaserRows) << glaser;
        EXPECT_EQ(odHasBind(full, glaser), c.glaserRows) << glaser;
    }
    EXPECT_EQ(odHasBind(compact, "humidity"), c.compactHumidity);
    EXPECT_EQ(odHasBind(compact, "phi_sat"), c.compactHumidity);

    // The boundary solver's result rows for the variant come first, in their own order.
    const DescriptorList& solverRows = hc::BoundarySolver::getResultDescriptors(c.variant);
    const Binds rows = odBinds(boundaryRows);
    // The exact count makes the iterator arithmetic below valid: the solver's rows and the last
    // four rows together cover the list with no gap or overlap.
    ASSERT_EQ(rows.size(), solverRows.size() + 4);
    EXPECT_EQ(Binds(rows.begin(), rows.begin() + std::ptrdiff_t(solverRows.size())), odBinds(solverRows));
    EXPECT_EQ(Binds(rows.end() - 4, rows.end()),
              (Binds{"boundaries", "boundaries_vec", "tf_analysis", "tf_analysis_vec"}));
}

// The top-level order for a steady flows run, shared by the first layout case and the test of a
// second call.
const Binds kOdSteadyFlows{"width",     "flow_error",      "flow_error_10211C2", "radiative_error_15099",
                           "triangles", "advanced_results"};

// The cases show how the mode shapes the top level. "width" appears for flows unless the run is
// dynamic. A dynamic run also drops the dew and mold lengths there, though the analysis columns
// keep them. The static run for a dynamic one drops the two errors ending in 10211C2 and 15099
// instead. The unknown variant "summer" gets both lengths, and its popup name ends in a blank
// because no variant title follows.
INSTANTIATE_TEST_SUITE_P(
    Variants, SimulationOutputDescriptorsLayoutTest,
    testing::Values(OdLayoutCase{"steady_flows", "flows", false, false, kOdSteadyFlows, L"Advanced Flows",
                                 false, false, false, false},
                    OdLayoutCase{"steady_dew", "dew", false, false,
                                 Binds{"flow_error", "flow_error_10211C2", "radiative_error_15099",
                                       "triangles", "dew_length", "advanced_results"},
                                 L"Advanced Surf. cond.", true, false, false, true},
                    OdLayoutCase{"steady_mold", "mold", false, false,
                                 Binds{"flow_error", "flow_error_10211C2", "radiative_error_15099",
                                       "triangles", "mold_length", "advanced_results"},
                                 L"Advanced Mold", false, true, true, true},
                    OdLayoutCase{"steady_unknown", "summer", false, false,
                                 Binds{"flow_error", "flow_error_10211C2", "radiative_error_15099",
                                       "triangles", "dew_length", "mold_length", "advanced_results"},
                                 L"Advanced ", true, true, false, true},
                    OdLayoutCase{"dynamic_flows", "flows", true, false,
                                 Binds{"flow_error", "flow_error_10211C2", "radiative_error_15099",
                                       "triangles", "advanced_results"},
                                 L"Advanced Flows", false, false, false, false},
                    OdLayoutCase{"dynamic_mold", "mold", true, false,
                                 Binds{"flow_error", "flow_error_10211C2", "radiative_error_15099",
                                       "triangles", "advanced_results"},
                                 L"Advanced Mold", false, true, true, true},
                    OdLayoutCase{"static_for_dynamic_flows", "flows", false, true,
                                 Binds{"width", "flow_error", "triangles", "advanced_results"},
                                 L"Advanced Flows", false, false, false, false},
                    OdLayoutCase{
                        "static_for_dynamic_unknown", "summer", false, true,
                        Binds{"flow_error", "triangles", "dew_length", "mold_length", "advanced_results"},
                        L"Advanced ", true, true, false, true}),
    [](const testing::TestParamInfo<OdLayoutCase>& info) { return std::string(info.param.label); });

TEST(SimulationOutputDescriptorsTest, GlobalRowsCarryTheirFormatsUnitsAndTags)
{
    // The dew variant is used because its list also holds "dew_length", the one row here shown
    // without decimals.
    const DescriptorList list = odBuild(odMode("dew", false, false));
    struct Row
    {
        const char* bind;
        const char* type;
        std::wstring format;
        std::wstring unit;
        std::wstring tag;
    };
    for (const Row& r :
         {Row{"flow_error", "double", L"%.6f", L"", L"fe"},
          Row{"flow_error_10211C2", "double", L"%.6f", L"%", L"fe10211C2"},
          Row{"radiative_error_15099", "double", L"%.6f", L"", L"re15099"},
          Row{"triangles", "int", L"", L"", L"nt"}, Row{"dew_length", "double", L"%.0f", L"mm", L"dl"}})
    {
        // The results of the lookups below are ignored and the texts start empty, so a row without
        // a format or unit, such as "triangles", compares equal to an empty one. A row that is
        // missing altogether still fails, since a type is expected for each.
        const ParameterMap& row = odRow(list, r.bind);
        std::string type;
        std::wstring format;
        std::wstring unit;
        std::wstring tag;
        ci::get_param("type", row, type);
        ci::get_param("format", row, format);
        ci::get_param("unit", row, unit);
        ci::get_param("__tag__", row, tag);
        EXPECT_EQ(type, r.type) << r.bind;
        EXPECT_EQ(format, r.format) << r.bind;
        EXPECT_EQ(unit, r.unit) << r.bind;
        EXPECT_EQ(tag, r.tag) << r.bind;
    }
    // Errors of one step, or without a radiative re-analysis, are shown as 1 until computed.
    EXPECT_EQ(boost::any_cast<double>(odRow(list, "flow_error_10211C2").at("default")), 1.0);
    EXPECT_EQ(boost::any_cast<double>(odRow(list, "flow_error").at("default")), 0.0);
    // The default has to be stored as an int to match the row's type; any_cast would throw on a
    // double.
    EXPECT_EQ(boost::any_cast<int>(odRow(list, "triangles").at("default")), 0);

    // A second list is needed because "width" is not in the dew list. It has a name because the
    // rows below are references into it.
    const DescriptorList flows = odBuild(odMode("flows", false, false));
    const ParameterMap& width = odRow(flows, "width");
    EXPECT_EQ(boost::any_cast<std::string>(width.at("callback_button")), "<");
    EXPECT_EQ(boost::any_cast<std::wstring>(width.at("unit")), L"mm");

    const ParameterMap& advanced = odRow(flows, "advanced_results");
    EXPECT_EQ(boost::any_cast<std::string>(advanced.at("parameter_map_style")), "popup");
    // The cast wants exactly a vec2 of int; a size stored with another number type would throw.
    EXPECT_EQ(boost::any_cast<ci::math::vec2<int>>(advanced.at("size")), ci::math::vec2<int>(800, 400));
    EXPECT_TRUE(boost::any_cast<bool>(advanced.at("scrolled")));
}

TEST(SimulationOutputDescriptorsTest, AreasPageHoldsTheAreaAndMaterialGrids)
{
    const DescriptorList list = odBuild(odMode("flows", false, false));
    const DescriptorList& pages = odNested(odRow(list, "advanced_results"));
    const ParameterMap& areas = odRow(pages, "areas");
    EXPECT_EQ(boost::any_cast<std::string>(areas.at("__descriptor_name__")), "__areas__");
    const DescriptorList& rows = odNested(areas);
    ASSERT_EQ(odBinds(rows), (Binds{"list", "materials_list"}));

    // The expected columns are derived from the material table itself, so a column added there
    // does not break this test. Only the columns added around it are spelled out.
    const Binds materialTable = odBinds(hc::Material::getDescriptors());
    // The area grid puts "id" in front of the material columns, while the material grid below
    // appends two columns behind them.
    Binds areaColumns{"id"};
    areaColumns.insert(areaColumns.end(), materialTable.begin(), materialTable.end());
    EXPECT_EQ(odBinds(odNested(rows[0], "grid_cols")), areaColumns);
    Binds materialColumns = materialTable;
    materialColumns.push_back("p_x");
    materialColumns.push_back("p_y");
    EXPECT_EQ(odBinds(odNested(rows[1], "grid_cols")), materialColumns);
}

TEST(SimulationOutputDescriptorsTest, SecondCallLeavesOneCopyOfTheBaseList)
{
    const auto mode = odMode("flows", false, false);
    // The same list goes through both calls, which is what makes leftovers visible.
    DescriptorList list;
    hc::generateOutputDescriptors(list, mode, hc::PrimitiveAnalysis::getBoundaryParameterDescriptors());
    // A row added by someone else between the calls is expected to be gone afterwards: the call
    // rebuilds the list instead of appending to it. Extra rows must therefore be added after the
    // call.
    list.push_back(ParameterMap{{"bind", std::string("u_factors")}});
    hc::generateOutputDescriptors(list, mode, hc::PrimitiveAnalysis::getBoundaryParameterDescriptors());
    EXPECT_EQ(odBinds(list), kOdSteadyFlows);
}

TEST(SimulationOutputDescriptorsTest, SharedTablesAreOnlyCopied)
{
    // The binds are copied out before the call. Holding a reference to the table instead would
    // compare it with itself and prove nothing.
    const Binds before = odBinds(hc::Boundary::getParamDescriptorsCompact());
    const Binds analysisBefore = odBinds(hc::PrimitiveAnalysis::getBoundaryParameterDescriptors());
    // The flows variant is a telling choice, since its grids lack the dew, mold and humidity
    // columns that other variants show. Removing them in the shared table rather than in a copy
    // would change every later list.
    odBuild(odMode("flows", false, false));
    EXPECT_EQ(odBinds(hc::Boundary::getParamDescriptorsCompact()), before);
    EXPECT_EQ(odBinds(hc::PrimitiveAnalysis::getBoundaryParameterDescriptors()), analysisBefore);
}

TEST(SimulationOutputDescriptorsTest, AdvancedResultsListIsFoundOnlyWithItsRow)
{
    DescriptorList list = odBuild(odMode("flows", false, false));
    // The pointer leads into the list, so a change made through it changes the list. It may no
    // longer be valid once rows are added or erased, and it is not used after that point.
    DescriptorList* advanced = hc::getAdvancedResultsDescriptors(list);
    ASSERT_NE(advanced, nullptr);
    EXPECT_EQ(odBinds(*advanced), (Binds{"boundary", "areas"}));

    // The wrapper is a temporary, but the erase is expected to reach the list itself, as the next
    // check finds no row.
    ci::eraseDescriptorByBind("advanced_results", ci::ParameterMapVector(list), std::string());
    EXPECT_EQ(hc::getAdvancedResultsDescriptors(list), nullptr);

    // A row of that bind without a odNested list does not count either.
    list.push_back(ParameterMap{{"bind", std::string("advanced_results")}});
    EXPECT_EQ(hc::getAdvancedResultsDescriptors(list), nullptr);
}

} // namespace
