#include "wxTorviBoundaryPanel/BoundaryPropertyRows.h"

#include <wx/defs.h>

#include <algorithm>
#include <initializer_list>
#include <set>

namespace TorviKastelworksWidgets::boundary_rows
{

namespace
{

// Row key and the boundary types whose starting list holds it.
struct RowOfTypes
{
    const char* key;
    bool environmentAir;
    bool fixedTemperature;
    bool flowRate;
    bool radiantEnclosure;
};

constexpr RowOfTypes rowTable[] = {
    {"base", true, true, true, true},
    {"air_temperature_type_text", true, false, false, false},
    {"air_temperature_type", true, false, false, false},
    {"air_temperature_info", true, false, false, false},
    {"air_temperature", true, false, false, false},
    {"air_temperature_factor", true, false, false, false},
    {"temperature_type_text", false, true, false, false},
    {"temperature_type", false, true, false, false},
    {"temperature_info", false, true, false, false},
    {"temperature", false, true, false, false},
    {"temperature_factor", false, true, false, false},
    {"temperature_x_factor", true, true, false, false},
    {"temperature_y_factor", true, true, false, false},
    {"temperature_z_factor", true, true, false, false},
    {"separator_1", true, true, false, false},
    {"surface_resistance_type_text", true, false, false, false},
    {"surface_resistance_type", true, false, false, false},
    {"surface_resistance", true, false, false, false},
    {"glaser_surface_resistance_type_text", true, false, false, false},
    {"glaser_surface_resistance_type", true, false, false, false},
    {"glaser_surface_resistance", true, false, false, false},
    {"separator_2", true, false, false, false},
    {"humidity_type_text", true, true, true, true},
    {"humidity_type", true, true, true, true},
    {"humidity", true, true, true, true},
    {"humidity_x_factor", true, true, true, true},
    {"humidity_y_factor", true, true, true, true},
    {"humidity_z_factor", true, true, true, true},
    {"humidity_info", true, true, true, true},
    {"phi_sat", true, true, true, true},
    {"separator_3", true, true, true, true},
    {"flow_rate_type_text", true, false, true, true},
    {"flow_rate_type", true, false, true, true},
    {"flow_rate", true, false, true, true},
    {"gas_type", false, false, false, true},
    {"separator_4", true, false, true, true},
    {"analysis_group", true, true, true, true},
    {"u_factor_surface", true, true, true, true},
};

using Keys = std::initializer_list<const char*>;

const Keys factorRows = {"temperature_x_factor", "temperature_y_factor", "temperature_z_factor",
                         "humidity_x_factor",    "humidity_y_factor",    "humidity_z_factor"};
const Keys advancedRows = {"separator_3", "flow_rate_type_text", "flow_rate_type",  "flow_rate",
                           "separator_4", "analysis_group",      "u_factor_surface"};
const Keys glaserRows = {"glaser_surface_resistance_type_text", "glaser_surface_resistance_type",
                         "glaser_surface_resistance"};
const Keys humidityRows = {"humidity_type_text", "humidity_type",     "humidity",     "humidity_x_factor",
                           "humidity_y_factor",  "humidity_z_factor", "humidity_info"};
const Keys basedSurfaceRows = {
    "air_temperature_type_text", "air_temperature_type", "air_temperature_info", "air_temperature",
    "air_temperature_factor",    "temperature_type_text", "temperature_type",    "temperature_info",
    "temperature",               "temperature_factor",    "temperature_x_factor", "temperature_y_factor",
    "temperature_z_factor",      "separator_1",           "flow_rate_type_text",  "flow_rate_type",
    "flow_rate",                 "separator_4"};
const Keys resistanceRows = {"surface_resistance_type_text", "surface_resistance_type", "surface_resistance",
                             "separator_2"};

void removeRows(std::vector<std::string>& rows, Keys keys)
{
    const std::set<std::string> removed(keys.begin(), keys.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&removed](const std::string& key) { return removed.count(key) != 0; }),
               rows.end());
}

} // namespace

const std::vector<std::string>& displayOrder()
{
    static const std::vector<std::string> order = []
    {
        std::vector<std::string> keys;
        for (const RowOfTypes& row : rowTable)
            keys.emplace_back(row.key);
        return keys;
    }();
    return order;
}

std::vector<std::string> startingRows(const std::string& boundaryType)
{
    bool RowOfTypes::*column = nullptr;
    if (boundaryType == "environment_air")
        column = &RowOfTypes::environmentAir;
    else if (boundaryType == "fixed_temperature")
        column = &RowOfTypes::fixedTemperature;
    else if (boundaryType == "flow_rate")
        column = &RowOfTypes::flowRate;
    else if (boundaryType == "radiant_enclosure")
        column = &RowOfTypes::radiantEnclosure;
    std::vector<std::string> rows;
    if (column == nullptr)
        return rows;
    for (const RowOfTypes& row : rowTable)
        if (row.*column)
            rows.emplace_back(row.key);
    return rows;
}

std::vector<std::string> propertyRows(const RowInputs& inputs)
{
    std::vector<std::string> rows = startingRows(inputs.boundaryType);
    const bool based = inputs.base != "none";
    if (!inputs.advanced)
    {
        removeRows(rows, factorRows);
        removeRows(rows, advancedRows);
    }
    if (!inputs.glaser)
        removeRows(rows, glaserRows);
    if ((inputs.variantFlags & flowsPanel) != 0)
    {
        if (based)
            rows.assign(1, "base");
        else
        {
            removeRows(rows, glaserRows);
            removeRows(rows, humidityRows);
            removeRows(rows, {"phi_sat"});
        }
    }
    if ((inputs.variantFlags & surfacePanel) != 0)
    {
        if (based)
            removeRows(rows, basedSurfaceRows);
        if (inputs.base == "dew")
        {
            removeRows(rows, humidityRows);
            if (inputs.variant == "mold")
            {
                removeRows(rows, resistanceRows);
                removeRows(rows, glaserRows);
            }
        }
        if (inputs.variant == "dew")
        {
            removeRows(rows, glaserRows);
            removeRows(rows, {"phi_sat", "separator_3"});
        }
        removeRows(rows, {"u_factor_surface"});
    }
    return rows;
}

std::vector<RowItem> rowItems(const std::array<const void*, 4>& cells)
{
    std::vector<RowItem> items;
    int column = 0;
    while (column < 4)
    {
        int end = column + 1;
        while (end < 4 && cells[static_cast<size_t>(end)] == cells[static_cast<size_t>(column)])
            ++end;
        if (cells[static_cast<size_t>(column)] != nullptr)
            items.push_back(RowItem{column, end - column, cells[static_cast<size_t>(column)]});
        column = end;
    }
    return items;
}

int rowItemFlags(const RowItem& item)
{
    if (item.span >= 4)
        return wxALIGN_CENTER;
    int flags = wxALIGN_CENTER_VERTICAL;
    if (item.column == 1 || item.span == 2 || item.span == 3)
        flags |= wxEXPAND;
    return flags;
}

} // namespace TorviKastelworksWidgets::boundary_rows
