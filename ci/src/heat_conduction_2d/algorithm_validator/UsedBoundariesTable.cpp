/*
 * Turns the boundaries of a solver into read-only tables: tabDescriptor() describes the columns
 * and variantTable() supplies the rows. Both ask the same two perMonth functions whether monthly
 * values are needed, and the keys written into the rows must match the binds of the columns. Rows
 * are copies of the solver's boundary maps, in which fillUsedRow() replaces the values that do not
 * apply to the boundary's type.
 */
#include "heat_conduction_2d/algorithm_validator/UsedBoundariesTable.h"

#include "StringUtils.h"
#include "Translation.h"
#include "heat_conduction_2d/Boundary.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"
#include "parameter/Parameters.h"

#include <array>
#include <cstdio>
#include <limits>

namespace ci::heat_conduction_2d::used_boundaries
{

namespace
{

// The largest double and the largest int mark a cell whose number does not apply. The cell thereby
// keeps its numeric type.
constexpr double numberMarker = std::numeric_limits<double>::max();
constexpr int integerMarker = std::numeric_limits<int>::max();
constexpr int monthCount = 12;

// `absent` is returned when the lookup fails, so the caller decides what a missing entry means:
// "fixed" for a temperature type, empty text elsewhere.
std::string textOf(const ParameterMap& map, const char* key, const std::string& absent)
{
    std::string text;
    return ci::get_param(key, map, text) ? text : absent;
}

bool isOneOf(const std::string& text, std::initializer_list<const char*> values)
{
    for (const char* value : values)
        if (text == value)
            return true;
    return false;
}

// Binds of the boundary descriptors that the table does not show, for every variant.
constexpr std::array<const char*, 7> hiddenColumns{
    "air_temperature_type",           "air_temperature",
    "air_temperature_factor",         "air_temperature_affected_by_altitude",
    "temperature_affected_by_altitude", "humidity_affected_by_altitude",
    "u_factor_surface"};

// The heat-flow variant also drops the humidity columns, "mold" drops nothing, and a variant not
// named here loses just the two Glaser columns.
std::vector<const char*> variantHiddenColumns(const std::string& variant)
{
    if (variant == "flows")
        return {"humidity", "humidity_type", "phi_sat", "glaser_surface_resistance_type", "glaser_surface_resistance"};
    if (variant == "dew")
        return {"phi_sat", "glaser_surface_resistance_type", "glaser_surface_resistance"};
    if (variant == "mold")
        return {};
    return {"glaser_surface_resistance_type", "glaser_surface_resistance"};
}

ParameterMap column(const std::wstring& name, const char* bind, const char* type, const boost::any& value)
{
    ParameterMap d;
    d["name"] = name;
    d["bind"] = std::string(bind);
    d["type"] = std::string(type);
    d["default"] = value;
    return d;
}

void appendMonthColumns(DescriptorList& columns, const std::vector<std::wstring>& months, const wchar_t* suffix,
                        char bindPrefix, const std::wstring& unit)
{
    for (int m = 0; m < monthCount; ++m)
    {
        // Two letters: March and May (June and July) share a header, not a bind.
        const std::wstring& month = months[static_cast<std::size_t>(m)];
        ParameterMap d;
        d["name"] = month.substr(0, 2) + suffix;
        // Binds run from "t0" to "t11", or "h0" to "h11", and must equal the keys that
        // fillUsedRow() writes.
        d["bind"] = std::string(1, bindPrefix) + std::to_string(m);
        d["type"] = std::string("double");
        d["format"] = std::wstring(L"%.2f");
        d["unit"] = unit;
        d["default"] = 0.0;
        d["min"] = -1000.0;
        d["max"] = 1000.0;
        columns.push_back(std::move(d));
    }
}

ParameterMap grid(const char* label, const char* bind, DescriptorList columns)
{
    ParameterMap d;
    d["name"] = std::wstring(ci::Translation::getTranslation(label));
    d["bind"] = std::string(bind);
    d["type"] = std::string("grid");
    d["center_horizontal"] = false;
    // The columns are marked through a view of the local list, which must happen before the list
    // is moved into the descriptor.
    makeReadOnly(ParameterMapVector(columns));
    d["grid_cols"] = std::move(columns);
    d["read_only"] = true;
    return d;
}

// Blanks a row while keeping its keys; the entries that identify the boundary stay.
void markAdiabatic(ParameterMap& row)
{
    for (auto& [key, value] : row)
    {
        if (key == "id" || key == "name" || key == "type" || key == "color")
            continue;
        // The type held decides the blank: 20.0 becomes the number marker and a text becomes
        // empty. "u_factor_surface" is tested before the int case so that a numeric surface
        // becomes "-", as its column shows text. Values of other types, such as bool or nested
        // maps, are not changed.
        if (value.type() == typeid(std::string))
            value = std::string();
        else if (value.type() == typeid(std::wstring))
            value = std::wstring();
        else if (value.type() == typeid(double))
            value = numberMarker;
        else if (key == "u_factor_surface")
            value = std::wstring(L"-");
        else if (value.type() == typeid(int))
            value = integerMarker;
    }
}

void copyEntry(ParameterMap& row, const char* from, const char* to)
{
    const auto it = row.find(from);
    // A missing source writes an empty value, so that an old entry under `to` does not remain.
    row[to] = it == row.end() ? boost::any() : it->second;
}

// The direction of heat flow that the variant's surface-resistance computation uses.
void setFlowDirection(ParameterMap& row, const std::string& variant)
{
    const ParameterMap* variantMap = nullptr;
    const ParameterMap* computation = nullptr;
    // A row without the variant's map or without a computation in it gets no "f_dir".
    if (!ci::get_param(variant.c_str(), row, variantMap) ||
        !ci::get_param("surface_resistance_computation", *variantMap, computation))
        return;
    const ParameterMap* values = nullptr;
    const char* arrow = nullptr;
    if (!ci::get_param("values", *computation, values))
        arrow = "↔";
    else
    {
        // "h" gives the same arrow as a computation without "values"; a missing or different "f"
        // leaves the arrow null and the row without "f_dir".
        const std::string f = textOf(*values, "f", std::string());
        if (f == "h")
            arrow = "↔";
        else if (f == "u")
            arrow = "↑";
        else if (f == "d")
            arrow = "↓";
    }
    if (arrow)
        row["f_dir"] = std::wstring(ci::Translation::getTranslation(arrow));
}

void fillUsedRow(const BoundarySolver& solver, int index, const UFactorChoices& uFactorChoices,
                 bool monthlyTemperature, bool monthlyHumidity, ParameterMap& row, ParameterMap& monthRow)
{
    const std::string type = textOf(row, "type", std::string());
    // Returns early, so an adiabatic boundary has neither monthly values nor a flow direction.
    if (type == "adiabatic")
    {
        markAdiabatic(row);
        return;
    }

    if (type == "environment_air")
    {
        // The "air_" columns are hidden, so these values move to the common ones. This must
        // precede the temperature checks below, which read the copied type.
        copyEntry(row, "air_temperature_type", "temperature_type");
        copyEntry(row, "air_temperature", "temperature");
        copyEntry(row, "air_temperature_factor", "temperature_factor");
    }

    const std::string temperatureType = textOf(row, "temperature_type", "fixed");
    // Together with the next check, "fixed" keeps the temperature and loses the factor, "ext_prop"
    // does the reverse, and "per_month" loses both.
    if (temperatureType != "int_ext_prop" && temperatureType != "ext_prop")
        row["temperature_factor"] = numberMarker;
    if (temperatureType != "fixed")
        row["temperature"] = numberMarker;
    // Unlike the temperature type, a missing type does not count as "fixed" here, so the number is
    // replaced by the marker.
    if (textOf(row, "glaser_surface_resistance_type", std::string()) != "fixed")
        row["glaser_surface_resistance"] = numberMarker;
    if (textOf(row, "humidity_type", std::string()) != "fixed")
        row["humidity"] = numberMarker;

    int surface = -1;
    if (!ci::get_param("u_factor_surface", row, surface))
        surface = -1;
    // Replaces the stored id with the name of the first choice that has it; an id found in no
    // choice stays a number.
    for (const auto& [surfaceName, id] : uFactorChoices)
        if (id == surface)
        {
            row["u_factor_surface"] = surfaceName;
            break;
        }

    // The boundary's position in the solver's list is its index there; a
    // stray "id" must not show another boundary's months.
    for (int m = 0; m < monthCount; ++m)
    {
        if (monthlyTemperature)
            monthRow["t" + std::to_string(m)] = solver.getProperty(index, BoundarySolver::Temperature, m);
        if (monthlyHumidity)
            monthRow["h" + std::to_string(m)] = solver.getProperty(index, BoundarySolver::Humidity, m);
    }

    setFlowDirection(row, solver.getVariant());
}

} // namespace

bool perMonthTemperatureRequired(const BoundarySolver& solver)
{
    for (std::size_t i = 0; i < solver.boundaryCount(); ++i)
    {
        const ParameterMap& boundary = solver.getBoundaryCondition(static_cast<int>(i));
        const std::string type = textOf(boundary, "type", std::string());
        // The key that holds the temperature type depends on the boundary type. Other boundary
        // types give null and are skipped.
        const char* typeKey = type == "environment_air"     ? "air_temperature_type"
                              : type == "fixed_temperature" ? "temperature_type"
                                                            : nullptr;
        if (typeKey && isOneOf(textOf(boundary, typeKey, std::string()), {"climatic_zone", "houses", "per_month"}))
            return true;
    }
    return false;
}

bool perMonthHumidityRequired(const BoundarySolver& solver)
{
    // The table of this variant has no humidity columns, so monthly humidity would have no use.
    if (solver.getVariant() == "flows")
        return false;
    for (std::size_t i = 0; i < solver.boundaryCount(); ++i)
        if (isOneOf(textOf(solver.getBoundaryCondition(static_cast<int>(i)), "humidity_type", std::string()),
                    {"climatic_zone", "per_month"}))
            return true;
    return false;
}

ParameterMap tabDescriptor(const BoundarySolver& solver)
{
    DescriptorList columns = Boundary::getParamDescriptors();
    // The view follows the list itself, so it can still erase columns after others have been added
    // below.
    const ParameterMapVector view(columns);
    for (const char* bind : hiddenColumns)
        eraseDescriptorByBind(bind, view, std::string());
    // The boundary list's own descriptor for this bind was erased above. This text column takes
    // its place because fillUsedRow() puts a surface name where the id was.
    columns.push_back(column(ci::Translation::getTranslation("U-Factor surface"), "u_factor_surface", "string",
                             std::wstring(ci::Translation::getTranslation("Use segment settings"))));
    for (const char* bind : variantHiddenColumns(solver.getVariant()))
        eraseDescriptorByBind(bind, view, std::string());
    columns.push_back(column(ci::Translation::getTranslation("Flow dir."), "f_dir", "string", std::wstring(L"-")));

    DescriptorList monthColumns;
    if (perMonthTemperatureRequired(solver) || perMonthHumidityRequired(solver))
    {
        std::vector<std::wstring> months;
        BoundarySolver::getMonthsName(months);
        // appendMonthColumns() reads twelve names by index; with fewer there are no monthly
        // columns and no second grid.
        if (months.size() >= static_cast<std::size_t>(monthCount))
        {
            if (perMonthTemperatureRequired(solver))
                appendMonthColumns(monthColumns, months, L" T", 't', ci::UTF8ToString("°C"));
            if (perMonthHumidityRequired(solver))
                appendMonthColumns(monthColumns, months, L" H", 'h', L"%");
        }
    }

    DescriptorList content;
    if (!monthColumns.empty())
    {
        // The boundary list always describes "id" and "name".
        DescriptorList identity;
        // These copies must be taken before `columns` is moved into the first grid. They make the
        // monthly grid begin with "id" and "name", followed by the months.
        for (const char* bind : {"id", "name"})
            if (const int at = getDescriptorByBind(bind, columns); at >= 0)
                identity.push_back(columns[static_cast<std::size_t>(at)]);
        monthColumns.insert(monthColumns.begin(), identity.begin(), identity.end());
    }
    content.push_back(grid("Boundaries", "boundaries", std::move(columns)));
    if (!monthColumns.empty())
        content.push_back(grid("Boundaries by month", "monthly_boundaries", std::move(monthColumns)));

    ParameterMap tab;
    tab["name"] = solver.getName();
    tab["bind"] = solver.getVariant();
    tab["__descriptor_name__"] = solver.getVariant();
    tab["parameter_map_style"] = std::string("tabbed");
    tab["type"] = std::string("parameter_map");
    tab["parameter_map"] = std::move(content);
    return tab;
}

ParameterMap variantTable(const BoundarySolver& solver, const UFactorChoices& uFactorChoices)
{
    // Asked once before the loop, since each answer may go through the whole list of boundaries.
    const bool monthlyTemperature = perMonthTemperatureRequired(solver);
    const bool monthlyHumidity = perMonthHumidityRequired(solver);
    std::vector<ParameterMap> rows;
    std::vector<ParameterMap> monthRows;
    for (std::size_t i = 0; i < solver.boundaryCount(); ++i)
    {
        const int index = static_cast<int>(i);
        // `index` stays the position in the solver's list, so leaving out unused boundaries does
        // not shift the monthly lookups.
        if (!solver.isBoundaryUsed(index))
            continue;
        // Copied by value, so the markers written for display do not reach the solver's data.
        ParameterMap row = solver.getBoundaryCondition(index);
        // Taken before fillUsedRow() alters `row`, so the monthly row keeps the original entries
        // and gains just the month keys.
        ParameterMap monthRow = row;
        fillUsedRow(solver, index, uFactorChoices, monthlyTemperature, monthlyHumidity, row, monthRow);
        rows.push_back(std::move(row));
        monthRows.push_back(std::move(monthRow));
    }
    // "monthly_boundaries" is returned even when no monthly values were asked for; tabDescriptor()
    // then describes no grid for it.
    return ParameterMap{{"boundaries", std::move(rows)}, {"monthly_boundaries", std::move(monthRows)}};
}

} // namespace ci::heat_conduction_2d::used_boundaries
