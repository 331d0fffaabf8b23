/*
 * Builds the nested ParameterMaps that tell a user interface how to lay out the Glaser results.
 * Small helpers fill in one column, item, separator or grid each, gdGroup wraps a list of items
 * into one group, and the three public functions append such a group to the caller's list. Data
 * reaches a widget through its "bind" key, so the binds here and the keys written by
 * getGlaserResultMap have to change together. No state is kept between calls.
 */
#include "GlaserDescriptors.h"

#include "Translation.h"
#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "math/vec2.h"

#include <boost/format.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace ci::heat_conduction_2d
{

namespace
{

using Size = ci::math::vec2<int>;

std::wstring gdText(const char* text)
{
    return ci::Translation::getTranslation(text);
}

// A null name leaves the "name" key out altogether instead of storing an empty text; gdSeparator
// relies on this.
ParameterMap gdItem(const char* name, const char* bind, const char* type)
{
    ParameterMap d;
    if (name)
        d["name"] = gdText(name);
    d["bind"] = std::string(bind);
    d["type"] = std::string(type);
    return d;
}

ParameterMap gdStringColumn(const char* name, const char* bind)
{
    ParameterMap d = gdItem(name, bind, "string");
    d["default"] = std::wstring();
    return d;
}

// Unlike gdItem, this expects a name that is already translated, because the month columns cut the
// translated name down before passing it on. The unit is still translated here.
ParameterMap gdDoubleColumn(const std::wstring& name, const std::string& bind, const wchar_t* format,
                          const char* unit)
{
    ParameterMap d;
    d["name"] = name;
    d["bind"] = bind;
    d["type"] = std::string("double");
    d["format"] = std::wstring(format);
    d["unit"] = gdText(unit);
    d["default"] = 0.0;
    return d;
}

// "#", then one column per month named by the first three characters of its
// translated name and bound by its index.
std::vector<ParameterMap> gdMonthColumns(const wchar_t* format, const char* unit)
{
    // The "#" column defaults to an empty text, which covers the table rows that grtMonthTable
    // leaves without a number.
    std::vector<ParameterMap> columns{gdStringColumn("#", "#")};
    std::vector<std::wstring> months;
    BoundarySolver::getMonthsName(months);
    // The bind is the plain decimal index, "0" for the first month and "11" for the twelfth, and
    // the result rows use the same keys for their cells. A name shorter than three characters is
    // kept whole, since substr stops at the end of the text.
    for (std::size_t m = 0; m < months.size(); ++m)
        columns.push_back(gdDoubleColumn(months[m].substr(0, 3), (boost::format("%i") % m).str(), format, unit));
    return columns;
}

std::vector<ParameterMap> gdSummaryColumns()
{
    // The four binds are the keys that grtSummaryRows writes for one interface. The month is a
    // text column because it can hold "-" or a month followed by a year number.
    return {gdStringColumn("Name", "name"), gdDoubleColumn(gdText("Max gc"), "max_gc", L"%.1f", "g/m²"),
            gdStringColumn("Max gc Month", "max_gc_month"), gdDoubleColumn(gdText("Ma"), "total_gc", L"%.1f", "g/m²")};
}

// The default is a null record pointer with its type spelled out, so the entry holds a pointer
// type even before there is a result.
ParameterMap gdShowResults(const char* name)
{
    ParameterMap d = gdItem(name, "show_results", "section_line_result_dlg");
    d["__tag__"] = std::string("res");
    d["default"] = boost::shared_ptr<SectionElementResultsInput>();
    return d;
}

ParameterMap gdSeparator(const char* bind)
{
    ParameterMap d = gdItem(nullptr, bind, "separator");
    d["span"] = Size(1, 4);
    return d;
}

// Layout shared by the five grids of the monthly group. The drying summary is built from gdItem
// directly and so carries neither this size nor the centring.
ParameterMap gdWideGrid(const char* name, const char* bind, const char* tag, const std::vector<ParameterMap>& columns)
{
    ParameterMap d = gdItem(name, bind, "grid");
    d["size"] = Size(800, -1);
    d["center_horizontal"] = true;
    d["__tag__"] = std::string(tag);
    d["grid_cols"] = columns;
    return d;
}

// The descriptor name is derived from the bind: "13788_glaser_analysis" becomes
// "__13788_glaser_analysis__". getGlaserResultMap writes the two EN ISO 13788 names as literals,
// so a changed bind needs the same change there.
ParameterMap gdGroup(const char* name, const std::string& bind, const char* tag, std::vector<ParameterMap> items)
{
    ParameterMap d;
    d["name"] = gdText(name);
    d["bind"] = bind;
    d["__tag__"] = std::string(tag);
    d["__descriptor_name__"] = "__" + bind + "__";
    d["type"] = std::string("parameter_map");
    d["parameter_map_style"] = std::string("in_place");
    d["parameter_map"] = std::move(items);
    return d;
}

} // namespace

void addMonthlyGlaserAnalysisDescriptors(std::vector<ParameterMap>& descriptors)
{
    ParameterMap result = gdStringColumn("Result", "result");
    result["__tag__"] = std::string("res_s");
    result["size"] = Size(400, 60);
    result["center_horizontal"] = true;
    result["span"] = Size(1, 4);
    ParameterMap graphs = gdShowResults("Glaser graphs");
    graphs["span"] = Size(1, 4);

    // Each column list serves two grids: three decimals for the condensation per month and its
    // accumulation, two decimals for the saturation and partial pressures.
    const std::vector<ParameterMap> condensation = gdMonthColumns(L"%.3f", "g/m²");
    const std::vector<ParameterMap> pressure = gdMonthColumns(L"%.2f", "Pa");
    descriptors.push_back(gdGroup(
        "Monthly Glaser analysis (EN ISO 13788)", "13788_glaser_analysis", "13788_glaser",
        {result, gdSeparator("separator_0"), graphs, gdSeparator("separator_1"),
         gdWideGrid("Summary table", "summary_table", "sum_table", gdSummaryColumns()),
         gdWideGrid("Condensation", "gc_table", "c_table", condensation),
         gdWideGrid("Condensation accumulation", "acc_gc_table", "c_a_table", condensation),
         gdWideGrid("Saturation vapour pressures", "pressure_table", "p_table", pressure),
         gdWideGrid("Internal-external partial vapour pressures", "intersected_pressure_table", "ip_table",
                  pressure)}));
}

void addDryingGlaserAnalysisDescriptors(std::vector<ParameterMap>& descriptors)
{
    ParameterMap result = gdStringColumn("Result", "result");
    result["size"] = Size(300, 80);
    result["span"] = Size(1, 4);
    // The month count travels with the group but is not displayed. Its default of 0 equals the
    // value that the result map gives for an analysis that could not run.
    ParameterMap months = gdItem("Months", "months", "int");
    months["visible"] = false;
    months["default"] = 0;
    ParameterMap summary = gdItem("Summary table", "summary_table", "grid");
    summary["__tag__"] = std::string("sum_table");
    summary["grid_cols"] = gdSummaryColumns();
    ParameterMap chart = gdItem("Condensate", "condensate", "plot");
    chart["__tag__"] = std::string("condensate");
    descriptors.push_back(gdGroup("Drying Glaser analysis (EN ISO 13788)", "13788_drying_glaser_analysis",
                                "13788_d_glaser", {result, months, summary, chart}));
}

void addGlaserAnalysisDescriptors(std::vector<ParameterMap>& descriptors)
{
    // The simulation group has a single item, the record itself, and no tables or verdict text of
    // its own.
    descriptors.push_back(
        gdGroup("Glaser Analysis", "simulation_glaser_analysis", "glaser", {gdShowResults("Show results")}));
}

} // namespace ci::heat_conduction_2d
