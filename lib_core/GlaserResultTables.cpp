/*
 * Turns a finished Glaser record into the ParameterMap that the result panels bind to.
 * getGlaserResultMap decides whether the record is usable, then has the helpers build the summary
 * rows and either the month tables or the drying chart. The record's tables are indexed by month
 * and then by profile point, while the rows produced here run by point, so the helpers transpose
 * them. Reads of record lists go through bounds-checked accessors, which makes a short list show
 * as zeros.
 */
#include "GlaserResultTables.h"

#include "Glaser13788.h"
#include "Translation.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include <boost/any.hpp>
#include <boost/format.hpp>

#include <string>

namespace ci::heat_conduction_2d
{

namespace
{

using AnyList = std::vector<boost::any>;

std::wstring grtText(const char* text)
{
    return ci::Translation::getTranslation(text);
}

// An index past the end gives a value-initialised T, so 0 for the numeric lists, instead of
// reading outside the vector.
template <class T> T grtEntry(const std::vector<T>& list, std::size_t i)
{
    return i < list.size() ? list[i] : T();
}

double grtCell(const SectionElementResultsInput::Table& table, std::size_t step, std::size_t point)
{
    return step < table.size() ? grtEntry(table[step], point) : 0.0;
}

std::vector<ParameterMap> grtSummaryRows(const SectionElementResultsInputGlaser13788& record,
                                      const std::vector<Material>& materials, int dryingLayer,
                                      const std::vector<std::wstring>& months)
{
    std::vector<ParameterMap> rows;
    const std::size_t n = materials.size();
    // The first and last profile entries get no row, so at least four entries are needed for one
    // interface. With n = 4 the loop runs once, for entries 1 and 2.
    if (record.condensation_maximum.empty() || n < 4)
        return rows;
    for (std::size_t r = 1; r + 3 <= n; ++r)
    {
        ParameterMap row;
        row["name"] = materials[r].getName() + L" / " + materials[r + 1].getName();
        // Point r + 1 lies between entries r and r + 1, hence the offset between the material
        // index and the result index.
        const double maximum = grtEntry(record.condensation_maximum, r + 1);
        const int m = grtEntry(record.condensation_maximum_month, r + 1);
        row["max_gc"] = maximum;
        std::wstring month;
        // The monthly method uses m directly as a month index and shows "-" when the maximum does
        // not exceed 5e-5 kg/m². The double modulo keeps the index within 0 to 11 for negative
        // values too: -1 gives 11.
        if (dryingLayer == -1)
            month = maximum > glaser13788::kNegligibleCondensation ? months[static_cast<std::size_t>((m % 12 + 12) % 12)]
                                                                   : std::wstring(L"-");
        else
        {
            // In the drying method m counts from the start month and may run over several years.
            // With start_month 9 and m = 5, s is 14, which gives month index 2 and year 2.
            const int s = m + record.start_month;
            month = months[static_cast<std::size_t>((s % 12 + 12) % 12)] + L" " + grtText("year") +
                    (boost::wformat(L" %i") % (s / 12 + 1)).str();
        }
        row["max_gc_month"] = month;
        row["total_gc"] = grtEntry(record.condensation_balance, r + 1);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Makes one row per profile point except the two air points 0 and n. Fewer than two entries give
// no rows, which also keeps n - 1 from wrapping around when n is 0.
std::vector<ParameterMap> grtMonthTable(const SectionElementResultsInput::Table& field, std::size_t n)
{
    std::vector<ParameterMap> rows;
    if (n < 2)
        return rows;
    for (std::size_t r = 1; r <= n - 1; ++r)
    {
        ParameterMap row;
        // Only interfaces between inner layers are numbered, in the order of the summary rows; the
        // two surface points stay blank. With n = 5 the rows are points 1 to 4, and points 2 and 3
        // get "1" and "2".
        if (r >= 2 && r + 2 <= n)
            row["#"] = (boost::wformat(L"%i") % (r - 1)).str();
        for (std::size_t m = 0; m < 12; ++m)
            row[(boost::format("%i") % m).str()] = grtCell(field, m, r);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Axis 1 carries the moisture scale and axis 0 the month scale, as the two loops in grtDryingChart
// use them.
ParameterMap grtLegend(const std::wstring& value, float axisValue, int axis)
{
    ParameterMap l;
    l["value"] = value;
    l["axis_value"] = axisValue;
    l["axis"] = axis;
    l["color"] = std::wstring(L"gray");
    return l;
}

ParameterMap grtDryingChart(const SectionElementResultsInputGlaser13788& record, bool withCurve)
{
    AnyList points;
    // The curve ends at the first month without content data, or just after the first month whose
    // content is practically zero. Contents of 1.0, 0.4 and 0 therefore give three points, the
    // zero included.
    for (std::size_t m = 0; withCurve && m < record.humidity_content.size() && !record.humidity_content[m].empty();
         ++m)
    {
        const double y = grtEntry(record.per_month_humidity_content, m);
        points.push_back(AnyList{static_cast<double>(m), y});
        if (y < glaser13788::kEpsilon)
            break;
    }

    AnyList curves;
    AnyList legends;
    if (withCurve)
    {
        ParameterMap curve;
        curve["points"] = points;
        curve["color"] = std::wstring(L"blue");
        curves.push_back(curve);

        // The moisture axis has a fixed scale of eleven marks from 0.0 to 1.0 kg/m², the amount of
        // built-in moisture the drying method starts from.
        for (int k = 0; k <= 10; ++k)
        {
            const float v = 0.1f * static_cast<float>(k);
            ParameterMap l = grtLegend((boost::wformat(L"%.1f") % v).str(), v, 1);
            l["unit"] = grtText("kg/m²");
            l["format"] = std::wstring(L"%.1f");
            legends.push_back(l);
        }
        const int pointCount = static_cast<int>(points.size());
        for (int k = 0; k <= 10; ++k)
        {
            // Eleven marks divide the month range evenly; the label drops the fraction but the
            // position keeps it. With 25 points, k = 5 gives month 12 and k = 1 puts the label "2"
            // at 2.4.
            const float v = static_cast<float>(k * (pointCount - 1)) / 10.0f;
            legends.push_back(grtLegend((boost::wformat(L"%i") % static_cast<int>(v)).str(), v, 0));
        }
    }

    ParameterMap chart;
    chart["title"] = grtText("Amount of condensate");
    chart["unit"] = grtText("kg/m²");
    chart["font_height"] = 10;
    chart["curves"] = curves;
    chart["axis_legends"] = legends;
    return chart;
}

} // namespace

ParameterMap getGlaserResultMap(const boost::shared_ptr<SectionElementResultsInputGlaser13788>& record,
                                const std::vector<Material>& materials, int dryingLayer, bool monthly)
{
    // A null record is replaced by a default-constructed one, so the reads below need no null
    // checks of their own.
    static const SectionElementResultsInputGlaser13788 empty;
    const SectionElementResultsInputGlaser13788& r = record ? *record : empty;
    // An analysis that could not run filled none of its lists.
    const bool valid = record && r.result_type != "invalid_input";

    std::vector<std::wstring> months;
    BoundarySolver::getMonthsName(months);

    ParameterMap map;
    map["result"] = r.result;
    map["show_results"] = record;
    map["summary_table"] = valid ? grtSummaryRows(r, materials, dryingLayer, months) : std::vector<ParameterMap>();

    // Zero entries make grtMonthTable return empty tables, so the keys of the monthly map exist
    // even for an invalid record.
    const std::size_t n = valid ? materials.size() : 0;
    if (monthly)
    {
        map["__descriptor_name__"] = std::string("__13788_glaser_analysis__");
        map["gc_table"] = grtMonthTable(r.humidity_produced, n);
        map["acc_gc_table"] = grtMonthTable(r.humidity_content, n);
        map["pressure_table"] = grtMonthTable(r.pressures, n);
        map["intersected_pressure_table"] = grtMonthTable(r.intersected_pressures, n);
    }
    else
    {
        map["__descriptor_name__"] = std::string("__13788_drying_glaser_analysis__");
        // Converts the zero-based month index into a number of months: index 6 gives 7.
        map["months"] = valid ? r.evaporation_month + 1 : 0;
        map["condensate"] = grtDryingChart(r, valid);
    }
    return map;
}

} // namespace ci::heat_conduction_2d
