// The descriptor lists of the surface resistance calculators as tables: which
// environments and parameters each set of flags offers, whatever was asked
// for before, with their texts, units, formats and defaults.

#include "wxTorviISOSurfaceResistance/TorviISO13788ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceExDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceInDlg.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace surface_resistance_descriptors_test
{

using ci::ParameterMap;
using namespace TorviKastelworksWidgets;

std::string text(const ParameterMap& d, const char* key)
{
    std::string value;
    ci::get_param(key, d, value);
    return value;
}

std::vector<std::string> column(const std::vector<ParameterMap>& list, const char* key)
{
    std::vector<std::string> values;
    for (const ParameterMap& d : list)
        values.push_back(text(d, key));
    return values;
}

TEST(SurfaceResistanceDescriptorsTest, EnvironmentsFollowEachDialogsFlagsInEitherOrder)
{
    using Names = std::vector<std::string>;
    const Names two{"__external__", "__internal__"};
    const Names four{"__external__", "__internal__", "__15099_internal__", "__phi_flows_internal__"};
    struct Case
    {
        bool withoutFlow;
        bool with15099;
        Names names;
        std::size_t internalSize;
    };
    const std::vector<Case> cases{
        {true, true, four, 2}, {false, false, two, 3}, {true, false, two, 2}, {false, true, four, 3}};
    // Twice over: every list asked for after the others is still its own.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.withoutFlow << c.with15099 << " round " << round);
            const auto& list = TorviISO6946ResistanceDlg::getParamDescriptors(c.withoutFlow, c.with15099, round == 1);
            EXPECT_EQ(column(list, "__descriptor_name__"), c.names);
            EXPECT_EQ(column(list, "bind"), Names(c.names.size(), "values"));
            EXPECT_EQ(column(list, "type"), Names(c.names.size(), "parameter_map"));
            EXPECT_EQ(ci::getParameterSubDefinitions(list[1]).size(), c.internalSize);
            // Built once: the same list every time.
            EXPECT_EQ(&list, &TorviISO6946ResistanceDlg::getParamDescriptors(c.withoutFlow, c.with15099, false));
        }
}

TEST(SurfaceResistanceDescriptorsTest, EnvironmentTextsAndParameterLists)
{
    const auto& list = TorviISO6946ResistanceDlg::getParamDescriptors(false, true, false);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(column(list, "name"), (std::vector<std::string>{"ISO 6946 External environment",
                                                              "ISO 6946 Internal environment",
                                                              "Internal environment", "Internal environment"}));
    EXPECT_EQ(column(list, "type_name"),
              (std::vector<std::string>{"External environment", "Internal environment",
                                        "ISO 15099 internal environment", "PHI internal environment"}));

    const auto iso15099 = ci::getParameterSubDefinitions(list[2]);
    ASSERT_EQ(iso15099.size(), 6u);
    struct Row
    {
        const char* bind;
        const char* name;
        const char* type;
        const char* unit;
        const char* format;
        double minimum, maximum;
        double byDefault;
    };
    const std::vector<Row> rows{{"h", "Height", "double", "mm", "%.3f", 0.001, 10000.0, 1.0},
                                {"t_int", "Tint", "double", "°C", "%.3f", -200.0, 200.0, 15.0},
                                {"t_b_n", "Tb,n", "double", "°C", "%.3f", -200.0, 200.0, 10.0},
                                {"tilt", "Tilt", "double", "°", "%.3f", 0.0, 180.0, 90.0},
                                {"emissivity", "Surface emissivity", "double", "", "%.4f", 0.0, 10.0, 0.9}};
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const ParameterMap& d = iso15099[i];
        SCOPED_TRACE(rows[i].bind);
        EXPECT_EQ(text(d, "bind"), rows[i].bind);
        EXPECT_EQ(text(d, "name"), rows[i].name);
        EXPECT_EQ(text(d, "type"), rows[i].type);
        EXPECT_EQ(text(d, "unit"), rows[i].unit);
        EXPECT_EQ(text(d, "format"), rows[i].format);
        EXPECT_DOUBLE_EQ(ci::dparam("min", d), rows[i].minimum);
        EXPECT_DOUBLE_EQ(ci::dparam("max", d), rows[i].maximum);
        EXPECT_DOUBLE_EQ(ci::dparam("default", d), rows[i].byDefault);
    }
    EXPECT_EQ(text(iso15099[5], "bind"), "include_simplified_rad");
    EXPECT_EQ(text(iso15099[5], "type"), "bool");
    EXPECT_FALSE(ci::bparam("default", iso15099[5]));
    EXPECT_EQ(iso15099[5].count("unit") + iso15099[5].count("min"), 0u);

    const auto phi = ci::getParameterSubDefinitions(list[3]);
    ASSERT_EQ(phi.size(), 1u);
    EXPECT_EQ(text(phi[0], "bind"), "beta");
    EXPECT_EQ(text(phi[0], "name"), "β");
    EXPECT_EQ(text(phi[0], "unit"), "°");
    EXPECT_EQ(text(phi[0], "format"), "%.1f");
    EXPECT_DOUBLE_EQ(ci::dparam("default", phi[0]), 90.0);
    EXPECT_EQ(phi[0].count("min") + phi[0].count("max"), 0u);
}

TEST(SurfaceResistanceDescriptorsTest, ISO6946ListsOfTheSingleEnvironments)
{
    const auto& external = TorviISO6946ResistanceExDlg::getParamDescriptors();
    EXPECT_EQ(column(external, "bind"), (std::vector<std::string>{"ex_t", "e", "w"}));
    EXPECT_EQ(column(external, "name"), (std::vector<std::string>{"Temperature:", "Emissivity:", "Wind speed:"}));
    EXPECT_EQ(column(external, "unit"), (std::vector<std::string>{"°C", "", "m/s"}));
    EXPECT_EQ(&external, &TorviISO6946ResistanceExDlg::getParamDescriptors());

    // Each flag keeps its own list, whichever was asked for first.
    const auto& without = TorviISO6946ResistanceInDlg::getParamDescriptors(true);
    const auto& with = TorviISO6946ResistanceInDlg::getParamDescriptors(false);
    EXPECT_EQ(column(without, "bind"), (std::vector<std::string>{"in_t", "e"}));
    EXPECT_EQ(column(with, "bind"), (std::vector<std::string>{"in_t", "e", "f"}));
    EXPECT_EQ(&without, &TorviISO6946ResistanceInDlg::getParamDescriptors(true));
    EXPECT_EQ(text(with[2], "default"), "h");
    ci::ChoiceList choices;
    ci::getDescriptorChoices(with[2], choices);
    EXPECT_EQ(choices, (ci::ChoiceList{{L"Horizontal", "h"}, {L"Upwards", "u"}, {L"Downwards", "d"}}));
    // The temperatures take nothing below absolute zero; nothing else is bounded.
    for (const auto* list : {&external, &with})
        for (const ParameterMap& d : *list)
        {
            const bool temperature = text(d, "unit") == "°C";
            EXPECT_EQ(d.count("min"), temperature ? 1u : 0u) << text(d, "bind");
            if (temperature)
            {
                EXPECT_DOUBLE_EQ(ci::dparam("min", d), -273.15);
            }
            EXPECT_EQ(d.count("max") + d.count("format") + d.count("visible"), 0u);
        }
}

TEST(SurfaceResistanceDescriptorsTest, ISO13788ListOfSurfaceKinds)
{
    const auto& list = TorviISO13788ResistanceDlg::getParamDescriptors();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(text(list[0], "bind"), "surface_type");
    EXPECT_EQ(text(list[0], "type"), "choice");
    EXPECT_EQ(text(list[0], "default"), "ex");
    ci::ChoiceList choices;
    ci::getDescriptorChoices(list[0], choices);
    EXPECT_EQ(choices, (ci::ChoiceList{{L"ISO 13788 External", "ex"},
                                       {L"ISO 13788 Internal structure", "in_structure"},
                                       {L"ISO 13788 Window/door, flow upwards", "in_window_up"},
                                       {L"ISO 13788 Window/door, flow horizontal", "in_window_hor"},
                                       {L"ISO 13788 Window/door, flow downwards", "in_window_down"}}));
    EXPECT_EQ(&list, &TorviISO13788ResistanceDlg::getParamDescriptors());
}

} // namespace surface_resistance_descriptors_test
