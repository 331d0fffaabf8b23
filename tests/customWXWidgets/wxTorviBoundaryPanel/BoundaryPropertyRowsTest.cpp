#include "wxTorviBoundaryPanel/BoundaryPropertyRows.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets::boundary_rows;
using Rows = std::vector<std::string>;

// Groups of rows that always come together, in display order.
const Rows AT = {"air_temperature_type_text", "air_temperature_type", "air_temperature_info", "air_temperature",
                 "air_temperature_factor"};
const Rows T = {"temperature_type_text", "temperature_type", "temperature_info", "temperature",
                "temperature_factor"};
const Rows TF = {"temperature_x_factor", "temperature_y_factor", "temperature_z_factor"};
const Rows R = {"surface_resistance_type_text", "surface_resistance_type", "surface_resistance"};
const Rows G = {"glaser_surface_resistance_type_text", "glaser_surface_resistance_type",
                "glaser_surface_resistance"};
const Rows H = {"humidity_type_text", "humidity_type",     "humidity",     "humidity_x_factor",
                "humidity_y_factor",  "humidity_z_factor", "humidity_info"};
const Rows HB = {"humidity_type_text", "humidity_type", "humidity", "humidity_info"}; // without factors
const Rows F = {"flow_rate_type_text", "flow_rate_type", "flow_rate"};
const Rows BASE = {"base"};
const Rows S1 = {"separator_1"};
const Rows S2 = {"separator_2"};
const Rows S3 = {"separator_3"};
const Rows S4 = {"separator_4"};
const Rows PHI = {"phi_sat"};
const Rows GAS = {"gas_type"};
const Rows AG = {"analysis_group"};
const Rows U = {"u_factor_surface"};

Rows join(std::initializer_list<Rows> groups)
{
    Rows rows;
    for (const Rows& group : groups)
        rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

struct RowCase
{
    const char* type;
    const char* variant;
    const char* base;
    bool advanced;
    bool glaser;
    Rows expected;
};

int flagsOf(const std::string& variant)
{
    return variant == "flows" ? flowsPanel : surfacePanel;
}

TEST(BoundaryPropertyRowsTest, RowsFollowTypeVariantBaseAndToggles)
{
    const RowCase cases[] = {
        // Own settings, both toggles on.
        {"environment_air", "flows", "none", true, true, join({BASE, AT, TF, S1, R, S2, S3, F, S4, AG, U})},
        {"environment_air", "dew", "none", true, true, join({BASE, AT, TF, S1, R, S2, H, F, S4, AG})},
        {"environment_air", "mold", "none", true, true, join({BASE, AT, TF, S1, R, G, S2, H, PHI, S3, F, S4, AG})},
        {"fixed_temperature", "flows", "none", true, true, join({BASE, T, TF, S1, S3, AG, U})},
        {"fixed_temperature", "dew", "none", true, true, join({BASE, T, TF, S1, H, AG})},
        {"fixed_temperature", "mold", "none", true, true, join({BASE, T, TF, S1, H, PHI, S3, AG})},
        {"flow_rate", "flows", "none", true, true, join({BASE, S3, F, S4, AG, U})},
        {"flow_rate", "dew", "none", true, true, join({BASE, H, F, S4, AG})},
        {"flow_rate", "mold", "none", true, true, join({BASE, H, PHI, S3, F, S4, AG})},
        {"radiant_enclosure", "flows", "none", true, true, join({BASE, S3, F, GAS, S4, AG, U})},
        {"radiant_enclosure", "dew", "none", true, true, join({BASE, H, F, GAS, S4, AG})},
        {"radiant_enclosure", "mold", "none", true, true, join({BASE, H, PHI, S3, F, GAS, S4, AG})},
        // Settings of another variant.
        {"environment_air", "flows", "dew", true, true, BASE},
        {"fixed_temperature", "flows", "flows", true, true, BASE},
        {"radiant_enclosure", "flows", "mold", true, true, BASE},
        {"environment_air", "dew", "flows", true, true, join({BASE, R, S2, H, AG})},
        {"fixed_temperature", "dew", "flows", true, true, join({BASE, H, AG})},
        {"flow_rate", "dew", "flows", true, true, join({BASE, H, AG})},
        {"radiant_enclosure", "dew", "flows", true, true, join({BASE, H, GAS, AG})},
        {"environment_air", "mold", "flows", true, true, join({BASE, R, G, S2, H, PHI, S3, AG})},
        {"fixed_temperature", "mold", "flows", true, true, join({BASE, H, PHI, S3, AG})},
        {"flow_rate", "mold", "flows", true, true, join({BASE, H, PHI, S3, AG})},
        {"radiant_enclosure", "mold", "flows", true, true, join({BASE, H, PHI, S3, GAS, AG})},
        {"environment_air", "dew", "dew", true, true, join({BASE, R, S2, AG})},
        {"fixed_temperature", "dew", "dew", true, true, join({BASE, AG})},
        {"flow_rate", "dew", "dew", true, true, join({BASE, AG})},
        {"radiant_enclosure", "dew", "dew", true, true, join({BASE, GAS, AG})},
        {"environment_air", "mold", "mold", true, true, join({BASE, R, G, S2, H, PHI, S3, AG})},
        {"fixed_temperature", "mold", "mold", true, true, join({BASE, H, PHI, S3, AG})},
        {"radiant_enclosure", "mold", "mold", true, true, join({BASE, H, PHI, S3, GAS, AG})},
        {"environment_air", "mold", "dew", true, true, join({BASE, PHI, S3, AG})},
        {"fixed_temperature", "mold", "dew", true, true, join({BASE, PHI, S3, AG})},
        {"flow_rate", "mold", "dew", true, true, join({BASE, PHI, S3, AG})},
        {"radiant_enclosure", "mold", "dew", true, true, join({BASE, PHI, S3, GAS, AG})},
        // Adiabatic and unknown types show nothing, except the base row of a based "flows" variant.
        {"adiabatic", "flows", "none", true, true, {}},
        {"adiabatic", "dew", "none", true, true, {}},
        {"adiabatic", "mold", "flows", true, true, {}},
        {"adiabatic", "flows", "dew", true, true, BASE},
        {"something_else", "mold", "none", true, true, {}},
        {"", "flows", "none", true, true, {}},
        // Advanced off: no factor, flow-rate, third and fourth separator, group or U-factor rows.
        {"environment_air", "flows", "none", false, true, join({BASE, AT, S1, R, S2})},
        {"environment_air", "mold", "none", false, true, join({BASE, AT, S1, R, G, S2, HB, PHI})},
        {"fixed_temperature", "dew", "none", false, true, join({BASE, T, S1, HB})},
        {"flow_rate", "flows", "none", false, true, BASE},
        {"radiant_enclosure", "flows", "none", false, true, join({BASE, GAS})},
        {"radiant_enclosure", "mold", "dew", false, true, join({BASE, PHI, GAS})},
        // Glaser off: the mold panel loses its Glaser rows.
        {"environment_air", "mold", "none", true, false, join({BASE, AT, TF, S1, R, S2, H, PHI, S3, F, S4, AG})},
        {"environment_air", "mold", "flows", true, false, join({BASE, R, S2, H, PHI, S3, AG})},
        {"environment_air", "flows", "none", true, false, join({BASE, AT, TF, S1, R, S2, S3, F, S4, AG, U})},
    };
    for (const RowCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " / " + c.variant + " / base " + c.base +
                     (c.advanced ? "" : " / basic") + (c.glaser ? "" : " / no Glaser"));
        RowInputs inputs;
        inputs.boundaryType = c.type;
        inputs.variant = c.variant;
        inputs.variantFlags = flagsOf(c.variant);
        inputs.base = c.base;
        inputs.advanced = c.advanced;
        inputs.glaser = c.glaser;
        EXPECT_EQ(propertyRows(inputs), c.expected);
    }
}

TEST(BoundaryPropertyRowsTest, DisplayOrderPutsTheHumidityInformationAfterItsFactors)
{
    const Rows& order = displayOrder();
    ASSERT_EQ(order.size(), 38u);
    const auto at = [&order](const char* key) { return std::find(order.begin(), order.end(), key) - order.begin(); };
    EXPECT_EQ(at("humidity_info"), at("humidity_z_factor") + 1);
    EXPECT_LT(at("air_temperature_info"), at("air_temperature"));
    EXPECT_LT(at("temperature_info"), at("temperature"));
    EXPECT_EQ(order.front(), "base");
    EXPECT_EQ(order.back(), "u_factor_surface");
    // An environment-air boundary's flows panel has two separators in a row.
    RowInputs inputs;
    inputs.boundaryType = "environment_air";
    inputs.variant = "flows";
    inputs.variantFlags = flowsPanel;
    const Rows rows = propertyRows(inputs);
    const auto second = std::find(rows.begin(), rows.end(), "separator_2");
    ASSERT_NE(second, rows.end());
    EXPECT_EQ(*(second + 1), "separator_3");
}

TEST(BoundaryPropertyRowsTest, RunsOfOneWindowBecomeOneItem)
{
    int a = 0, b = 0, c = 0, d = 0;
    const struct
    {
        std::array<const void*, 4> cells;
        std::vector<std::pair<int, int>> items; // column, span
    } cases[] = {
        {{&a, &b, &c, &d}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {{&a, &b, &b, &b}, {{0, 1}, {1, 3}}},
        {{&a, &a, &a, &b}, {{0, 3}, {3, 1}}},
        {{&a, &a, &a, &a}, {{0, 4}}},
        {{nullptr, &b, &b, &b}, {{1, 3}}},
        {{&a, &b, &b, &c}, {{0, 1}, {1, 2}, {3, 1}}},
        {{&a, nullptr, nullptr, nullptr}, {{0, 1}}},
        {{nullptr, nullptr, nullptr, nullptr}, {}},
    };
    for (const auto& row : cases)
    {
        std::vector<std::pair<int, int>> items;
        for (const RowItem& item : rowItems(row.cells))
            items.emplace_back(item.column, item.span);
        EXPECT_EQ(items, row.items);
    }
}

TEST(BoundaryPropertyRowsTest, ItemFlagsCentreFullRowsAndStretchFieldColumns)
{
    const struct
    {
        int column;
        int span;
        int flags;
    } cases[] = {
        {0, 4, wxALIGN_CENTER},
        {0, 1, wxALIGN_CENTER_VERTICAL},
        {1, 1, wxALIGN_CENTER_VERTICAL | wxEXPAND},
        {2, 1, wxALIGN_CENTER_VERTICAL},
        {3, 1, wxALIGN_CENTER_VERTICAL},
        {0, 3, wxALIGN_CENTER_VERTICAL | wxEXPAND},
        {1, 3, wxALIGN_CENTER_VERTICAL | wxEXPAND},
        {1, 2, wxALIGN_CENTER_VERTICAL | wxEXPAND},
        {0, 2, wxALIGN_CENTER_VERTICAL | wxEXPAND},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.column << " span " << c.span);
        EXPECT_EQ(rowItemFlags(RowItem{c.column, c.span, nullptr}), c.flags);
    }
}

} // namespace
