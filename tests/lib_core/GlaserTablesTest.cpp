// The descriptors of the Glaser output groups and the Glaser result map
// (summary, monthly tables, drying chart).

#include "Glaser13788.h"
#include "GlaserDescriptors.h"
#include "GlaserResultTables.h"

#include "Translation.h"
#include "math/vec2.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace glaser_tables_test
{

namespace hc = ci::heat_conduction_2d;
using ci::ParameterMap;
using Size = ci::math::vec2<int>;
using Record = hc::SectionElementResultsInputGlaser13788;

// The reference points into the boost::any held by the group, so the group must outlive every use
// of it. A value stored under another type makes the cast throw, so an item list of the wrong type
// fails the test too.
const std::vector<ParameterMap>& items(const ParameterMap& group)
{
    return boost::any_cast<const std::vector<ParameterMap>&>(group.at("parameter_map"));
}

// Reads narrow and wide strings alike: the pointer form of any_cast gives null on another type,
// after which the wide cast either fits or throws. Wide characters are cut to one char each, which
// holds for ASCII only; a unit such as g/m² has to be compared by other means. A missing key gives
// "-", so an expected "-" means that the key is absent.
std::string text(const ParameterMap& d, const char* key)
{
    const auto it = d.find(key);
    if (it == d.end())
        return "-";
    if (const auto* s = boost::any_cast<std::string>(&it->second))
        return *s;
    const auto& w = boost::any_cast<const std::wstring&>(it->second);
    return std::string(w.begin(), w.end());
}

// A negative component is printed as it stands: (800, -1) becomes "800x-1".
std::string size(const ParameterMap& d, const char* key)
{
    const auto it = d.find(key);
    if (it == d.end())
        return "-";
    const auto& v = boost::any_cast<const Size&>(it->second);
    return std::to_string(v.x) + "x" + std::to_string(v.y);
}

// Three outcomes, so that a flag left out of a descriptor is not taken for one set to false.
std::string flag(const ParameterMap& d, const char* key)
{
    const auto it = d.find(key);
    return it == d.end() ? "-" : boost::any_cast<bool>(it->second) ? "true" : "false";
}

TEST(GlaserDescriptorsTest, ThreeGroupsItemByItem)
{
    // An unrelated entry stands in the list beforehand, so the counts 2, 3 and 4 and the last
    // check on entry 0 show that each call appends one group and leaves earlier entries alone.
    std::vector<ParameterMap> list{ParameterMap{{"bind", std::string("before")}}};
    hc::addMonthlyGlaserAnalysisDescriptors(list);
    // The sizes are asserted, not just expected, because the loop over the groups indexes the list
    // by position.
    ASSERT_EQ(list.size(), 2u);
    hc::addDryingGlaserAnalysisDescriptors(list);
    ASSERT_EQ(list.size(), 3u);
    hc::addGlaserAnalysisDescriptors(list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(text(list[0], "bind"), "before");

    using Row = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string,
                           std::string, std::string>; // name bind type tag size span center visible
    // Turns a descriptor into eight strings, so that a whole row is compared at once. The same
    // function serves a group and its items, since both are parameter maps with the same keys.
    const auto rowOf = [](const ParameterMap& d)
    {
        return Row{text(d, "name"), text(d, "bind"),     text(d, "type"), text(d, "__tag__"),
                   size(d, "size"), size(d, "span"), flag(d, "center_horizontal"), flag(d, "visible")};
    };
    // The leading number is the group's position in the list and follows the order of the three
    // calls above. Reordering those calls means renumbering here.
    const std::vector<std::tuple<std::size_t, Row, std::vector<Row>>> groups{
        {1,
         {"Monthly Glaser analysis (EN ISO 13788)", "13788_glaser_analysis", "parameter_map", "13788_glaser", "-",
          "-", "-", "-"},
         {{"Result", "result", "string", "res_s", "400x60", "1x4", "true", "-"},
          {"-", "separator_0", "separator", "-", "-", "1x4", "-", "-"},
          {"Glaser graphs", "show_results", "section_line_result_dlg", "res", "-", "1x4", "-", "-"},
          {"-", "separator_1", "separator", "-", "-", "1x4", "-", "-"},
          {"Summary table", "summary_table", "grid", "sum_table", "800x-1", "-", "true", "-"},
          {"Condensation", "gc_table", "grid", "c_table", "800x-1", "-", "true", "-"},
          {"Condensation accumulation", "acc_gc_table", "grid", "c_a_table", "800x-1", "-", "true", "-"},
          {"Saturation vapour pressures", "pressure_table", "grid", "p_table", "800x-1", "-", "true", "-"},
          {"Internal-external partial vapour pressures", "intersected_pressure_table", "grid", "ip_table", "800x-1",
           "-", "true", "-"}}},
        {2,
         {"Drying Glaser analysis (EN ISO 13788)", "13788_drying_glaser_analysis", "parameter_map", "13788_d_glaser",
          "-", "-", "-", "-"},
         {{"Result", "result", "string", "-", "300x80", "1x4", "-", "-"},
          {"Months", "months", "int", "-", "-", "-", "-", "false"},
          {"Summary table", "summary_table", "grid", "sum_table", "-", "-", "-", "-"},
          {"Condensate", "condensate", "plot", "condensate", "-", "-", "-", "-"}}},
        {3,
         {"Glaser Analysis", "simulation_glaser_analysis", "parameter_map", "glaser", "-", "-", "-", "-"},
         {{"Show results", "show_results", "section_line_result_dlg", "res", "-", "-", "-", "-"}}},
    };
    for (const auto& [index, groupRow, itemRows] : groups)
    {
        const ParameterMap& g = list[index];
        EXPECT_EQ(rowOf(g), groupRow);
        // With the bind "13788_glaser_analysis" the name is "__13788_glaser_analysis__", the same
        // string the result map carries under this key; both sides have to change together.
        EXPECT_EQ(text(g, "__descriptor_name__"), "__" + text(g, "bind") + "__");
        EXPECT_EQ(text(g, "parameter_map_style"), "in_place");
        ASSERT_EQ(items(g).size(), itemRows.size());
        for (std::size_t i = 0; i < itemRows.size(); ++i)
            EXPECT_EQ(rowOf(items(g)[i]), itemRows[i]) << index << " " << i;
    }
    EXPECT_EQ(boost::any_cast<int>(items(list[2])[1].at("default")), 0);
    // any_cast wants the exact stored type, so the default must be a null pointer to the base
    // class SectionElementResultsInput. A null pointer to the derived record would throw here.
    EXPECT_FALSE(boost::any_cast<boost::shared_ptr<hc::SectionElementResultsInput>>(items(list[3])[0].at("default")));

    // Summary and month columns.
    const auto& summary = boost::any_cast<const std::vector<ParameterMap>&>(items(list[1])[4].at("grid_cols"));
    // Items 4 to 7 of the monthly group are, by the rows above, the summary, condensation,
    // accumulation and saturation pressure tables. An item inserted before them shifts these
    // indices.
    ASSERT_EQ(summary.size(), 4u);
    const std::vector<std::tuple<std::string, std::string, std::string, std::string, std::string>> summaryRows{
        {"Name", "name", "string", "-", "-"},
        {"Max gc", "max_gc", "double", "%.1f", "g/m²"},
        {"Max gc Month", "max_gc_month", "string", "-", "-"},
        {"Ma", "total_gc", "double", "%.1f", "g/m²"}};
    for (std::size_t i = 0; i < 4; ++i)
    {
        const auto& c = summary[i];
        // The unit is stored wide, and ² is not ASCII, so text() would not give the expected
        // narrow string. The lambda writes that one character with the same narrow literal as the
        // expected rows and copies the rest char by char.
        const std::string unit = c.count("unit") ? [&] {
            const auto& w = boost::any_cast<const std::wstring&>(c.at("unit"));
            std::string u;
            for (const wchar_t ch : w)
                u += ch == L'²' ? std::string("²") : std::string(1, static_cast<char>(ch));
            return u;
        }()
                                                 : std::string("-");
        EXPECT_EQ(std::make_tuple(text(c, "name"), text(c, "bind"), text(c, "type"), text(c, "format"), unit),
                  summaryRows[i])
            << i;
    }
    const auto& condensation = boost::any_cast<const std::vector<ParameterMap>&>(items(list[1])[5].at("grid_cols"));
    const auto& accumulated = boost::any_cast<const std::vector<ParameterMap>&>(items(list[1])[6].at("grid_cols"));
    const auto& pressure = boost::any_cast<const std::vector<ParameterMap>&>(items(list[1])[7].at("grid_cols"));
    // One "#" column and twelve months. Column k holds month k - 1, whose bind is that zero-based
    // number as text: column 5 is May with bind "4", column 12 is December with bind "11".
    ASSERT_EQ(condensation.size(), 13u);
    EXPECT_EQ(text(condensation[0], "bind"), "#");
    EXPECT_EQ(text(condensation[1], "name"), "Jan");
    EXPECT_EQ(text(condensation[12], "bind"), "11");
    EXPECT_EQ(text(condensation[5], "format"), "%.3f");
    EXPECT_EQ(text(pressure[5], "format"), "%.2f");
    EXPECT_EQ(text(pressure[5], "unit"), "Pa");
    EXPECT_EQ(boost::any_cast<std::wstring>(condensation[5].at("unit")), L"g/m²");
    EXPECT_EQ(boost::any_cast<double>(pressure[3].at("default")), 0.0);
    EXPECT_EQ(text(accumulated[9], "name"), text(condensation[9], "name"));
}

// Month names are translated in full and then cut to three characters, while the binds stay
// numeric. The binds are the keys under which the result map stores its monthly values, so they
// must not depend on the language.
TEST(GlaserDescriptorsTest, TranslatedMonthColumnsKeepTheirBinds)
{
    ci::Translation::setTranslatorC(
        [](const char* text, std::wstring& out)
        {
            // "January" becomes "Gennaio", to be cut to "Gen"; "May" becomes "Ma", which is
            // shorter than the cut. Every other text comes back unchanged.
            const std::string s(text);
            out = s == "January" ? L"Gennaio" : s == "May" ? L"Ma" : std::wstring(s.begin(), s.end());
        });
    std::vector<ParameterMap> list;
    hc::addMonthlyGlaserAnalysisDescriptors(list);
    // The translator is shared by the whole process, so it is emptied before the first check, and
    // later tests see untranslated names. The descriptors already hold their names by then, so the
    // checks below still find the translated ones.
    ci::Translation::setTranslatorC({});
    const auto& columns = boost::any_cast<const std::vector<ParameterMap>&>(items(list[0])[8].at("grid_cols"));
    EXPECT_EQ(text(columns[1], "name"), "Gen");
    EXPECT_EQ(text(columns[1], "bind"), "0");
    EXPECT_EQ(text(columns[5], "name"), "Ma") << "shorter names are used whole";
    EXPECT_EQ(text(columns[5], "bind"), "4");
}

// --- result map ---

std::vector<hc::Material> profileMaterials(std::size_t n)
{
    // Material i is named "Mi", so an interface label tells which two entries it lies between.
    std::vector<hc::Material> materials(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        materials[i].m_type = hc::Material::Gas; // names shown as given
        materials[i].m_strName = L"M" + std::to_wstring(i);
    }
    return materials;
}

// A profile of n entries has n + 1 points, and point k lies between entries k - 1 and k. The
// values grow with the point index, so a row built from the wrong point shows in its numbers.
boost::shared_ptr<Record> filledRecord(std::size_t n, std::size_t steps)
{
    auto r = boost::make_shared<Record>();
    r->result = L"verdict";
    r->result_type = "condensation";
    const std::size_t points = n + 1;
    r->condensation_maximum.assign(points, 0.0);
    r->condensation_maximum_month.assign(points, 0);
    r->condensation_balance.assign(points, 0.0);
    for (std::size_t k = 0; k < points; ++k)
    {
        r->condensation_maximum[k] = 0.001 * static_cast<double>(k);
        r->condensation_maximum_month[k] = static_cast<int>(k);
        r->condensation_balance[k] = 0.01 * static_cast<double>(k);
    }
    // Each cell encodes its place: step 11, point 4 at scale 3 gives 3 x 1104 = 3312. Swapped
    // indices, a shifted point or a mixed-up table therefore change the value that is read.
    const auto table = [&](double scale)
    {
        hc::SectionElementResultsInput::Table t(steps, std::vector<double>(points));
        for (std::size_t m = 0; m < steps; ++m)
            for (std::size_t k = 0; k < points; ++k)
                t[m][k] = scale * static_cast<double>(100 * m + k);
        return t;
    };
    r->humidity_produced = table(1.0);
    r->humidity_content = table(2.0);
    r->pressures = table(3.0);
    r->intersected_pressures = table(4.0);
    r->per_month_humidity_content.assign(steps, 0.5);
    return r;
}

// Stricter than text(): a missing key or a narrow string throws, so using it also checks that the
// value is there and wide.
std::wstring wtext(const ParameterMap& m, const char* key)
{
    return boost::any_cast<std::wstring>(m.at(key));
}

TEST(GlaserResultMapTest, SummaryRowsAndMonthLabels)
{
    // With three entries the first and last are the surfaces, which leaves a single layer and no
    // interface between layers, hence no summary row.
    EXPECT_TRUE(boost::any_cast<std::vector<ParameterMap>>(
                    hc::getGlaserResultMap(filledRecord(3, 12), profileMaterials(3), -1, true).at("summary_table"))
                    .empty());

    auto record = filledRecord(5, 12);
    // Without this change point 3 would carry month index 3 and read "April". The row itself
    // stays; only its month becomes "-".
    record->condensation_maximum[3] = 5e-5; // at the threshold: no month
    const ParameterMap map = hc::getGlaserResultMap(record, profileMaterials(5), -1, true);
    EXPECT_EQ(wtext(map, "result"), L"verdict");
    // The map holds the pointer under the derived record type, which the cast must name exactly,
    // and it is the caller's own record, not a copy.
    EXPECT_EQ(boost::any_cast<boost::shared_ptr<Record>>(map.at("show_results")), record);
    EXPECT_EQ(boost::any_cast<std::string>(map.at("__descriptor_name__")), "__13788_glaser_analysis__");
    const auto& rows = boost::any_cast<const std::vector<ParameterMap>&>(map.at("summary_table"));
    // Five entries give points 0 to 5. Only points 2 and 3 lie between two inner layers, so rows 0
    // and 1 belong to M1 / M2 and M2 / M3.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(wtext(rows[0], "name"), L"M1 / M2");
    EXPECT_EQ(boost::any_cast<double>(rows[0].at("max_gc")), 0.002);
    EXPECT_EQ(wtext(rows[0], "max_gc_month"), L"March");
    EXPECT_EQ(boost::any_cast<double>(rows[0].at("total_gc")), 0.02);
    EXPECT_EQ(wtext(rows[1], "name"), L"M2 / M3");
    EXPECT_EQ(wtext(rows[1], "max_gc_month"), L"-");

    // Drying: the month counted from the start month, with its year.
    auto drying = filledRecord(5, 120);
    // Start month 9 is October, counted from zero. Five steps on is 9 + 5 = 14, and 14 = 12 + 2
    // gives March of the second year.
    drying->start_month = 9;
    drying->condensation_maximum_month[2] = 5;
    const ParameterMap dryingMap = hc::getGlaserResultMap(drying, profileMaterials(5), 2, false);
    const auto& dryingRows = boost::any_cast<const std::vector<ParameterMap>&>(dryingMap.at("summary_table"));
    EXPECT_EQ(wtext(dryingRows[0], "max_gc_month"), L"March year 2");
}

TEST(GlaserResultMapTest, FourMonthlyTables)
{
    const ParameterMap map = hc::getGlaserResultMap(filledRecord(5, 12), profileMaterials(5), -1, true);
    const std::vector<std::pair<const char*, double>> tables{
        {"gc_table", 1.0}, {"acc_gc_table", 2.0}, {"pressure_table", 3.0}, {"intersected_pressure_table", 4.0}};
    for (const auto& [key, scale] : tables)
    {
        const auto& rows = boost::any_cast<const std::vector<ParameterMap>&>(map.at(key));
        // The rows are points 1 to 4, so unlike the summary they include the two wall surfaces.
        // Those have no "#" entry, and the interfaces between them are numbered from 1.
        ASSERT_EQ(rows.size(), 4u) << key;
        EXPECT_EQ(rows[0].count("#"), 0u) << key;
        EXPECT_EQ(wtext(rows[1], "#"), L"1") << key;
        EXPECT_EQ(wtext(rows[2], "#"), L"2") << key;
        EXPECT_EQ(rows[3].count("#"), 0u) << key;
        EXPECT_EQ(boost::any_cast<double>(rows[0].at("0")), scale * 1.0) << key;
        // Row 3 is point 4, and bind "11" is December: 100 x 11 + 4 = 1104 times the table's
        // scale. Whole numbers of this size are exact in a double, so plain equality works.
        EXPECT_EQ(boost::any_cast<double>(rows[3].at("11")), scale * 1104.0) << key;
        EXPECT_EQ(rows[2].size(), 13u) << key;
    }
    EXPECT_EQ(map.count("condensate"), 0u);
}

TEST(GlaserResultMapTest, DryingChart)
{
    auto record = filledRecord(5, 120);
    // The content falls from 1.0 to 0.4 over steps 0 to 6 and is zero from step 7 on, which
    // matches the evaporation month 6 set below. "months" is a count, hence 6 + 1 = 7.
    for (std::size_t m = 0; m < 120; ++m)
        record->per_month_humidity_content[m] = m < 7 ? 1.0 - 0.1 * static_cast<double>(m) : 0.0;
    record->evaporation_month = 6;
    const ParameterMap map = hc::getGlaserResultMap(record, profileMaterials(5), 2, false);
    EXPECT_EQ(boost::any_cast<std::string>(map.at("__descriptor_name__")), "__13788_drying_glaser_analysis__");
    EXPECT_EQ(boost::any_cast<int>(map.at("months")), 7);
    EXPECT_EQ(map.count("gc_table"), 0u);
    // Chart, curve and legend are parameter maps, but the lists between them are vectors of
    // boost::any, down to the x and y of a point. Each level has to be cast to its exact type.
    const auto& chart = boost::any_cast<const ParameterMap&>(map.at("condensate"));
    EXPECT_EQ(wtext(chart, "title"), L"Amount of condensate");
    EXPECT_EQ(wtext(chart, "unit"), L"kg/m²");
    EXPECT_EQ(boost::any_cast<int>(chart.at("font_height")), 10);
    const auto& curves = boost::any_cast<const std::vector<boost::any>&>(chart.at("curves"));
    ASSERT_EQ(curves.size(), 1u);
    const auto& curve = boost::any_cast<const ParameterMap&>(curves[0]);
    EXPECT_EQ(wtext(curve, "color"), L"blue");
    const auto& points = boost::any_cast<const std::vector<boost::any>&>(curve.at("points"));
    ASSERT_EQ(points.size(), 8u) << "steps 0 to 7, the first dry one included";
    const auto& last = boost::any_cast<const std::vector<boost::any>&>(points[7]);
    EXPECT_EQ(boost::any_cast<double>(last[0]), 7.0);
    EXPECT_EQ(boost::any_cast<double>(last[1]), 0.0);

    const auto& legends = boost::any_cast<const std::vector<boost::any>&>(chart.at("axis_legends"));
    // Eleven legends of the vertical axis (1) come first, then eleven of the horizontal axis (0),
    // so legend k and legend 11 + k mark the same tenth of their axes.
    ASSERT_EQ(legends.size(), 22u);
    // The labels are tenths of the 7 months cut down to whole numbers, not rounded: 0.7 gives 0,
    // 2.8 gives 2 and 4.9 gives 4. That is why some numbers appear twice.
    const std::vector<std::wstring> horizontal{L"0", L"0", L"1", L"2", L"2", L"3", L"4", L"4", L"5", L"6", L"7"};
    for (std::size_t k = 0; k <= 10; ++k)
    {
        const auto& v = boost::any_cast<const ParameterMap&>(legends[k]);
        const auto& h = boost::any_cast<const ParameterMap&>(legends[11 + k]);
        EXPECT_EQ(boost::any_cast<int>(v.at("axis")), 1);
        // The axis position is a float fraction from 0 to 1, compared exactly, so it has to come
        // from the same float product; a double would make the cast throw.
        EXPECT_EQ(boost::any_cast<float>(v.at("axis_value")), 0.1f * static_cast<float>(k));
        EXPECT_EQ(wtext(v, "format"), L"%.1f");
        EXPECT_EQ(wtext(v, "unit"), L"kg/m²");
        EXPECT_EQ(wtext(v, "color"), L"gray");
        EXPECT_EQ(boost::any_cast<int>(h.at("axis")), 0);
        EXPECT_EQ(wtext(h, "value"), horizontal[k]) << k;
        EXPECT_EQ(h.count("unit"), 0u);
    }
    // The vertical labels run from zero to the largest content of the curve, here 1.0.
    EXPECT_EQ(wtext(boost::any_cast<const ParameterMap&>(legends[0]), "value"), L"0.0");
    EXPECT_EQ(wtext(boost::any_cast<const ParameterMap&>(legends[10]), "value"), L"1.0");

    // Moisture left at the end: one point per step, "months" 0.
    auto wet = filledRecord(5, 120);
    // With -1 there is no dry step at which to end the curve, so it runs over all 120 steps.
    wet->evaporation_month = -1;
    const ParameterMap wetMap = hc::getGlaserResultMap(wet, profileMaterials(5), 2, false);
    EXPECT_EQ(boost::any_cast<int>(wetMap.at("months")), 0);
    const auto& wetCurve = boost::any_cast<const ParameterMap&>(
        boost::any_cast<const std::vector<boost::any>&>(
            boost::any_cast<const ParameterMap&>(wetMap.at("condensate")).at("curves"))[0]);
    EXPECT_EQ(boost::any_cast<const std::vector<boost::any>&>(wetCurve.at("points")).size(), 120u);
}

TEST(GlaserResultMapTest, InvalidAnalysisHoldsOnlyWhatItHas)
{
    auto record = boost::make_shared<Record>();
    // The record is otherwise default-built, with no tables or per-point values, so building the
    // map must not index into them.
    hc::setGlaserInvalidResult(*record);
    const ParameterMap monthly = hc::getGlaserResultMap(record, profileMaterials(5), -1, true);
    EXPECT_EQ(wtext(monthly, "result"), L"Invalid result; please check documentation");
    EXPECT_TRUE(boost::any_cast<std::vector<ParameterMap>>(monthly.at("summary_table")).empty());
    // The keys stay present with empty lists, so a reader can look up each table without first
    // asking whether the analysis was valid.
    for (const char* key : {"gc_table", "acc_gc_table", "pressure_table", "intersected_pressure_table"})
        EXPECT_TRUE(boost::any_cast<std::vector<ParameterMap>>(monthly.at(key)).empty()) << key;
    // Eight is the number that the verdict, the record, the descriptor name, the summary and the
    // four monthly tables add up to.
    EXPECT_EQ(monthly.size(), 8u);

    const ParameterMap drying = hc::getGlaserResultMap(record, profileMaterials(5), -1, false);
    // This is also the value for a wall that stays wet, so 0 alone does not tell the two cases
    // apart; here the chart has no curve, there it has a full one.
    EXPECT_EQ(boost::any_cast<int>(drying.at("months")), 0);
    const auto& chart = boost::any_cast<const ParameterMap&>(drying.at("condensate"));
    EXPECT_TRUE(boost::any_cast<std::vector<boost::any>>(chart.at("curves")).empty());
    EXPECT_EQ(boost::any_cast<std::string>(drying.at("__descriptor_name__")), "__13788_drying_glaser_analysis__");
}

} // namespace glaser_tables_test
