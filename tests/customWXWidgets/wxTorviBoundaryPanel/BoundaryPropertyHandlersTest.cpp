// Every ">>" and "Edit" of the property editor and its U-factor surface
// choice in one table: the dialog each opens on which stored values, what OK
// writes, whom the panel tells and with which refresh flag, whether the event
// goes on to the owner; then the same rows cancelled, which must change and
// tell nothing. Each dialog control has a row where it does something.
//
// Flow rates are hand computations of q = 5.670373e-08 × (t + 273.15)^4 W/m².

#include "BoundaryPanelTestSupport.h"
#include "ClimaticZoneTestSupport.h"
#include "CurveEditorTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviBoundaryPanel/ClimaticZoneDlg.h"
#include "wxTorviBoundaryPanel/CurveEditorDlg.h"
#include "wxTorviBoundaryPanel/CurveEditorMainPanel.h"
#include "wxTorviBoundaryPanel/HeatingDlg.h"
#include "wxTorviBoundaryPanel/PerMonthFlowRateDlg.h"
#include "wxTorviBoundaryPanel/PerMonthHumidityDlg.h"
#include "wxTorviBoundaryPanel/PerMonthTemperatureDlg.h"
#include "wxTorviBoundaryPanel/SurroundingEnvironmentDlg.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviISOSurfaceResistance/TorviISO13788ResistanceDlg.h"
#include "wxTorviISOSurfaceResistance/TorviISO6946ResistanceDlg.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/Material.h"
#include "parameter/Parameters.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace boundary_property_handlers_test
{

using namespace boundary_panel_test;
using ci::ParameterMap;
using climatic_zone_test::press;
using curve_editor_test::Builder;
using curve_editor_test::curveOf;
using TorviKastelworksWidgets::BoundaryPropertiesPanel;
using TorviKastelworksWidgets::ClimaticZoneDlg;
using TorviKastelworksWidgets::CurveEditorDlg;
using TorviKastelworksWidgets::HeatingDlg;
using TorviKastelworksWidgets::PerMonthFlowRateDlg;
using TorviKastelworksWidgets::PerMonthHumidityDlg;
using TorviKastelworksWidgets::PerMonthTemperatureDlg;
using TorviKastelworksWidgets::SurroundingEnvironmentDlg;
using TorviKastelworksWidgets::TorviISO13788ResistanceDlg;
using TorviKastelworksWidgets::TorviISO6946ResistanceDlg;
using TorviKastelworksWidgets::TorviParamsDlg;
using Validator = ci::ParameterMapAlgorithmValidator;

// The dialog controls of the editor and the handler each triggers. The
// U-factor choice is the row's choice, its ">>" the row's button.
const std::map<std::string, std::string> handlers = {
    {"air_temperature_type", "OnEditAirTemperature"},
    {"temperature_type", "OnEditTemperature"},
    {"temperature_x_factor", "OnEditTemperatureXFactor"},
    {"temperature_y_factor", "OnEditTemperatureYFactor"},
    {"temperature_z_factor", "OnEditTemperatureZFactor"},
    {"humidity_type", "OnEditHumidity"},
    {"humidity_x_factor", "OnEditHumidityXFactor"},
    {"humidity_y_factor", "OnEditHumidityYFactor"},
    {"humidity_z_factor", "OnEditHumidityZFactor"},
    {"surface_resistance", "OnComputeResistance"},
    {"flow_rate_type", "OnEditFlowRate"},
    {"u_factor_surface choice", "OnUFactorSurfaceChoice"},
    {"u_factor_surface", "OnEditUFactorSurface"},
};

using Keys = std::set<std::string>;

// Opens every dialog of the property editor from a table of rows and compares the map, the owner's
// notifications and the passed-on events before and after. For each row of rows(), panelOf() lays
// the stored values over the defaults and shows a new panel, then use() arranges the dialog's
// answer and presses the control. One test ends the dialogs with OK, the other with Cancel. The
// U-factor list lives in globals, which all rows of a test share, so the order of the U-factor
// rows matters.
struct Row
{
    const char* name;
    const char* variant;
    // Handed to show() with the stored map, so a row can choose the boundary type its control
    // needs.
    const char* boundaryType;
    // Written over the default variant; an empty value erases the key. The
    // mark "glazed" gives the model an ISO 15099 glazing layer instead.
    ParameterMap stored;
    const char* control; // a row key of `handlers`
    int item;            // the choice item chosen; -1 for a button
    const char* dialog;  // the class that opens; null when none may open
    // Looks at the dialog as it opened and sets it up as a user would; the
    // table then presses OK (or Cancel in the second pass).
    std::function<void(wxDialog&)> answer;
    // Names the keys whose values differ after OK. A nested map that is added counts, but one that
    // replaces another nested map is not reported, so such a row looks into it in its check.
    Keys changed;
    int notifications;
    // Compared with each notification that arrives; in a row that expects none it has no effect.
    bool refresh;
    // Whether the command event travels on to the frame after the panel has handled it. It is
    // checked in the OK pass only.
    bool passesOn;
    // Runs after the general comparisons of the OK pass and may be empty. The Cancel pass does not
    // call it.
    std::function<void(const BoundaryPropertiesPanel&)> check;
};

// The result of get_param is not examined, so an absent key shows up as a text that differs from
// the expected one.
std::string text(const char* key, const ParameterMap& map)
{
    std::string value;
    ci::get_param(key, map, value);
    return value;
}

// Checks that the editor opened for the right kind and empty, then gives it a curve. The cast to a
// reference throws if another dialog class opened.
void setCurve(wxDialog& dialog, int kind)
{
    auto& editor = dynamic_cast<CurveEditorDlg&>(dialog);
    EXPECT_EQ(editor.curveType(), kind);
    EXPECT_EQ(editor.getCurve(), Builder()) << "no curve is stored";
    // Any curve that differs from the empty one will do. It makes OK store something, and Cancel
    // has something to discard.
    editor.mainPanel()->set_curve_builder(curveOf({{0, 1}, {3600, 2}}));
}

std::function<void(wxDialog&)> curveOfKind(int kind)
{
    // The kind is captured by value because the returned function runs long after this call has
    // ended.
    return [kind](wxDialog& dialog) { setCurve(dialog, kind); };
}

// An absent list comes back empty. Callers index it with at(), so that case throws instead of
// reading past the end.
std::vector<float> storedList(const char* key, const ParameterMap& map)
{
    std::vector<float> values;
    ci::get_param(key, map, values);
    return values;
}

// The calculators keep their inputs one level down, under "values". The answers that read an
// opened dialog check the returned pointer for null first.
const ParameterMap* valuesOf(const ParameterMap& parameters)
{
    return ci::pparam("values", parameters);
}

class BoundaryPropertyHandlersTest : public PropertyPanelTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the frame bound below comes from it.
        PropertyPanelTest::SetUp();
        // Command events climb from a control to its parents until a handler does not skip them,
        // so the frame counts just those the panel lets through. Presses inside a dialog are not
        // counted, since wxDialog stops command events from reaching its parent.
        frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++passedOn; });
        frame->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ++passedOn; });
        // The project's one surface.
        globals->setParam(
            "u_factors",
            ParameterMap{
                {"u_factors",
                 ParameterMap{{"u_factors 1", ParameterMap{{"name", std::wstring(L"Wall")}, {"id", 4}}}}}});
    }

    // Builds the table anew for each test. The functions in the rows are called after this method
    // has returned, so they capture its locals by value.
    std::vector<Row> rows() const
    {
        // The starting computation for the row without glazing. Its "f" is "d", which the answer
        // turns into "u", so the new result can be told from the stored one.
        const ParameterMap stored6946{
            {"values", ParameterMap{{"__descriptor_name__", std::string("__internal__")},
                                    {"in_t", 20.0},
                                    {"e", 0.9},
                                    {"f", std::string("d")}}}};
        // A mark for panelOf(), not a parameter: it chooses the answer of the material callback
        // and is kept out of the panel's map.
        const ParameterMap glazed{{"glazed", true}};
        const auto iso6946 = [stored6946](wxDialog& dialog)
        {
            auto& calculator = dynamic_cast<TorviISO6946ResistanceDlg&>(dialog);
            // Two descriptors are offered here and four when the model has a glazing layer.
            EXPECT_EQ(calculator.getDescriptors().size(), 2u) << "ISO 15099 not offered";
            // The dialog must open on the stored computation. Opening on its own defaults would
            // lose what the user entered last time.
            const ParameterMap* opened = valuesOf(calculator.getParameters());
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(text("__descriptor_name__", *opened), "__internal__");
            EXPECT_EQ(text("f", *opened), "d");
            EXPECT_DOUBLE_EQ(ci::dparam("in_t", *opened), 20.0);
            // A copy is changed because the captured map is const inside the lambda. The any_cast
            // to a reference then edits the nested map in place.
            ParameterMap upwards = stored6946;
            boost::any_cast<ParameterMap&>(upwards["values"])["f"] = std::string("u");
            calculator.setParameters(upwards);
        };
        const auto flowRateDialog = [](const char* offered)
        {
            // Only the pointer is captured, which is enough because the callers pass string
            // literals.
            return [offered](wxDialog& dialog)
            {
                auto& computation = dynamic_cast<TorviParamsDlg&>(dialog);
                EXPECT_EQ(computation.GetTitle(), "Compute Flow Rate");
                // The offered temperature is compared as text with three decimals, so 20.0 must
                // read 20.000. When no air temperature is stored the dialog offers 10 °C.
                const ParameterMap* values =
                    ci::pparam("computataion_parameters", computation.getParameters());
                ASSERT_NE(values, nullptr);
                EXPECT_EQ(wxString::Format("%.3f", ci::dparam("t", *values)), offered);
            };
        };
        const auto flowRateIs = [](double expected)
        {
            // OK is pressed on the offered temperature unchanged. By the formula at the top, 20 °C
            // gives 293.15^4 × 5.670373e-08, about 418.766 W/m², and 10 °C gives about 364.484.
            return [expected](const BoundaryPropertiesPanel& panel)
            { EXPECT_NEAR(ci::dparam("flow_rate", panel.getVariant()), expected, 1e-6); };
        };
        const auto climatic = [](const std::string& prefix)
        {
            // Builds the full key names from the prefix, so "humidity" yields
            // "humidity_climatic_country" and so on. The same list serves the air temperature row
            // and the humidity row.
            Keys keys;
            // "_affected_by_altitude" is written too, with the value it had.
            for (const char* suffix : {"_climatic_country", "_climatic_city_id", "_climatic_town_id",
                                       "_climatic_altitude", "_use_winter_project_t"})
                keys.insert(prefix + suffix);
            return keys;
        };
        // Picking a country makes the dialog's values differ from the stored ones, so OK has
        // something to write.
        const auto zone = [](wxDialog& dialog)
        { choose(*climatic_zone_test::zoneControls(dialog).country, 2); };
        // A copy of the shared pointer, so a row's check can read the project's surfaces without
        // capturing the fixture.
        const boost::shared_ptr<Validator> projectGlobals = globals;

        // The U-factor rows depend on their order. "Create new" appends a surface to the shared
        // list, item 2 in a later row is still the first surface, and the last row replaces the
        // whole list, so a row placed after it would not find "Wall".
        return {
            {"temperature fixed: nothing opens",
             "flows",
             "fixed_temperature",
             {{"temperature_type", std::string("fixed")}},
             "temperature_type",
             -1,
             nullptr,
             {},
             {},
             0,
             false,
             false,
             {}},
            {"air temperature by climatic zone",
             "flows",
             "environment_air",
             {{"air_temperature_type", std::string("climatic_zone")}},
             "air_temperature_type",
             -1,
             "ClimaticZoneDlg",
             zone,
             climatic("air_temperature"),
             1,
             false,
             false,
             {}},
            {"heating without its keys: 12 zeros and 18 °C",
             "flows",
             "fixed_temperature",
             {{"temperature_type", std::string("houses")}},
             "temperature_type",
             -1,
             "HeatingDlg",
             [](wxDialog& dialog)
             {
                 // Nothing is stored, so the dialog must bring its own start values. OK without
                 // any edit writes them, and both keys count as changed because they were absent.
                 auto& heating = dynamic_cast<HeatingDlg&>(dialog);
                 EXPECT_EQ(heating.m_vHeatingOn, std::vector<int>(12, 0));
                 EXPECT_DOUBLE_EQ(heating.m_dTOff, 18.0);
             },
             {"temperature_houses", "temperature_houses_t_off"},
             1,
             false,
             false,
             [](const BoundaryPropertiesPanel& panel)
             {
                 // The month flags must be readable as a list of int; the result of get_param is
                 // checked, so a list of another type does not pass as an empty one.
                 std::vector<int> flags;
                 EXPECT_TRUE(ci::get_param("temperature_houses", panel.getVariant(), flags));
                 EXPECT_EQ(flags, std::vector<int>(12, 0));
                 EXPECT_DOUBLE_EQ(ci::dparam("temperature_houses_t_off", panel.getVariant()), 18.0);
             }},
            {"monthly air temperatures",
             "flows",
             "environment_air",
             {{"air_temperature_type", std::string("per_month")},
              {"air_temperature_per_month", std::vector<float>(12, 4.0f)}},
             "air_temperature_type",
             -1,
             "PerMonthTemperatureDlg",
             [](wxDialog& dialog)
             {
                 // The first month is shown with two decimals before it is changed. It has to
                 // differ from the stored 4.0, or OK would leave the list equal and no key would
                 // be reported.
                 auto& monthly = dynamic_cast<PerMonthTemperatureDlg&>(dialog);
                 EXPECT_EQ(monthly.grid()->GetCellValue(0, 0), "4.00");
                 monthly.grid()->SetCellValue(0, 0, "21.5");
             },
             {"air_temperature_per_month"},
             1,
             false,
             false,
             [](const BoundaryPropertiesPanel& panel)
             { EXPECT_FLOAT_EQ(storedList("air_temperature_per_month", panel.getVariant()).at(0), 21.5f); }},
            {"air temperature of a surrounding environment",
             "flows",
             "environment_air",
             {{"air_temperature_type", std::string("int_ext_prop")}, {"air_temperature_factor", 0.25}},
             "air_temperature_type",
             -1,
             "SurroundingEnvironmentDlg",
             // Picking a row confirms the dialog.
             [](wxDialog& dialog)
             { dynamic_cast<SurroundingEnvironmentDlg&>(dialog).grid()->SetGridCursor(0, 0); },
             {"air_temperature_factor"},
             1,
             false,
             false,
             [](const BoundaryPropertiesPanel& panel)
             {
                 // The row stores a factor of 0.25, so the key is there to be found.
                 const auto it = panel.getVariant().find("air_temperature_factor");
                 // The pointer form of any_cast gives null for another type instead of throwing.
                 // It tells a stored double from a stored float, which a comparison of the number
                 // alone would not.
                 ASSERT_NE(boost::any_cast<double>(&it->second), nullptr) << "stored as a double";
                 // The source value is a float, and 0.4f widened to double is about 0.400000006. A
                 // comparison with the literal 0.4 would fail at this precision.
                 EXPECT_DOUBLE_EQ(boost::any_cast<double>(it->second), static_cast<double>(0.4f));
                 // The panel shows the new factor.
                 double shown = 0.0;
                 // ToCDouble reads the decimal point whatever the locale is. The tolerance on the
                 // next line allows for the rounding of the shown text.
                 EXPECT_TRUE(panel.textField("air_temperature_factor")->GetValue().ToCDouble(&shown));
                 EXPECT_NEAR(shown, 0.4, 1e-3);
             }},
            {"temperature curve, kind 1 with the ISO 13788 flag",
             "flows",
             "fixed_temperature",
             {{"temperature_type", std::string("curve")}, {"temperature_curve_use_av", false}},
             "temperature_type",
             -1,
             "CurveEditorDlg",
             [](wxDialog& dialog)
             {
                 // The curve and the flag are set in one dialog and written by one OK, so there
                 // are two changed keys but a single notification. The flag starts as false,
                 // otherwise setting it would change nothing.
                 setCurve(dialog, 1);
                 dynamic_cast<CurveEditorDlg&>(dialog).setMonthlyAv13788(true);
             },
             {"temperature_curve", "temperature_curve_use_av"},
             1,
             false,
             false,
             [](const BoundaryPropertiesPanel& panel)
             { EXPECT_TRUE(ci::bparam("temperature_curve_use_av", panel.getVariant())); }},
            {"temperature X factor, kind 4",
             "flows",
             "environment_air",
             {},
             "temperature_x_factor",
             -1,
             "CurveEditorDlg",
             curveOfKind(4),
             {"temperature_x_factor"},
             1,
             false,
             true,
             {}},
            {"temperature Y factor, kind 5",
             "flows",
             "environment_air",
             {},
             "temperature_y_factor",
             -1,
             "CurveEditorDlg",
             curveOfKind(5),
             {"temperature_y_factor"},
             1,
             false,
             true,
             {}},
            {"temperature Z factor, kind 6",
             "flows",
             "environment_air",
             {},
             "temperature_z_factor",
             -1,
             "CurveEditorDlg",
             curveOfKind(6),
             {"temperature_z_factor"},
             1,
             false,
             true,
             {}},
            {"humidity by climatic zone",
             "dew",
             "environment_air",
             {{"humidity_type", std::string("climatic_zone")}},
             "humidity_type",
             -1,
             "ClimaticZoneDlg",
             zone,
             climatic("humidity"),
             1,
             false,
             true,
             {}},
            {"monthly humidities: 0.65 shown as 65, 70 stored as 0.7",
             "flows",
             "environment_air",
             {{"humidity_type", std::string("per_month")},
              {"humidity_per_month",
               std::vector<float>{0.65f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}}},
             "humidity_type",
             -1,
             "PerMonthHumidityDlg",
             [](wxDialog& dialog)
             {
                 // The grid works in percent and the map in fractions, so the conversion is tested
                 // in both directions: 0.65 opens as 65.00 and the typed 70 must come back as 0.7.
                 auto& monthly = dynamic_cast<PerMonthHumidityDlg&>(dialog);
                 EXPECT_EQ(monthly.grid()->GetCellValue(0, 0), "65.00");
                 monthly.grid()->SetCellValue(0, 0, "70");
             },
             {"humidity_per_month"},
             1,
             false,
             true,
             [](const BoundaryPropertiesPanel& panel)
             {
                 const std::vector<float> stored = storedList("humidity_per_month", panel.getVariant());
                 EXPECT_FLOAT_EQ(stored.at(0), 0.7f);
                 // A month nobody touched must survive the way to percent and back; without the
                 // division it would now be 50.
                 EXPECT_FLOAT_EQ(stored.at(1), 0.5f);
             }},
            {"humidity curve, kind 2",
             "flows",
             "environment_air",
             {{"humidity_type", std::string("curve")}},
             "humidity_type",
             -1,
             "CurveEditorDlg",
             curveOfKind(2),
             {"humidity_curve"},
             1,
             false,
             true,
             {}},
            {"humidity X factor, kind 4",
             "flows",
             "environment_air",
             {},
             "humidity_x_factor",
             -1,
             "CurveEditorDlg",
             curveOfKind(4),
             {"humidity_x_factor"},
             1,
             false,
             true,
             {}},
            {"humidity Y factor, kind 5",
             "flows",
             "environment_air",
             {},
             "humidity_y_factor",
             -1,
             "CurveEditorDlg",
             curveOfKind(5),
             {"humidity_y_factor"},
             1,
             false,
             true,
             {}},
            {"humidity Z factor, kind 6",
             "flows",
             "environment_air",
             {},
             "humidity_z_factor",
             -1,
             "CurveEditorDlg",
             curveOfKind(6),
             {"humidity_z_factor"},
             1,
             false,
             true,
             {}},
            {"flow rate without a type: blackbody at the air temperature",
             "flows",
             "environment_air",
             {{"flow_rate_type", boost::any()}, {"air_temperature", 20.0}},
             "flow_rate_type",
             -1,
             "TorviParamsDlg",
             flowRateDialog("20.000"),
             {"flow_rate"},
             1,
             true,
             true,
             flowRateIs(418.76581521)},
            {"flow rate fixed without an air temperature: 10 °C offered",
             "flows",
             "environment_air",
             {{"flow_rate_type", std::string("fixed")}, {"air_temperature", boost::any()}},
             "flow_rate_type",
             -1,
             "TorviParamsDlg",
             flowRateDialog("10.000"),
             {"flow_rate"},
             1,
             true,
             true,
             flowRateIs(364.48351595)},
            {"monthly flow rates",
             "flows",
             "environment_air",
             {{"flow_rate_type", std::string("per_month")},
              {"flow_rate_per_month", std::vector<float>(12, 2.0f)}},
             "flow_rate_type",
             -1,
             "PerMonthFlowRateDlg",
             [](wxDialog& dialog)
             { dynamic_cast<PerMonthFlowRateDlg&>(dialog).grid()->SetCellValue(11, 0, "3"); },
             {"flow_rate_per_month"},
             1,
             false,
             true,
             [](const BoundaryPropertiesPanel& panel)
             { EXPECT_FLOAT_EQ(storedList("flow_rate_per_month", panel.getVariant()).at(11), 3.0f); }},
            {"flow rate curve, kind 3",
             "flows",
             "environment_air",
             {{"flow_rate_type", std::string("curve")}},
             "flow_rate_type",
             -1,
             "CurveEditorDlg",
             curveOfKind(3),
             {"flow_rate_curve"},
             1,
             false,
             true,
             {}},
            {"resistance on the flows panel without a glazing layer",
             "flows",
             "environment_air",
             {{"surface_resistance_computation", stored6946}},
             "surface_resistance",
             -1,
             "TorviISO6946ResistanceDlg",
             // The stored computation is replaced (a nested map, checked below).
             iso6946,
             {"surface_resistance"},
             1,
             false,
             false,
             [](const BoundaryPropertiesPanel& panel)
             {
                 // The comparison of keys does not see this replacement, so the nested map is
                 // opened here to prove that the new input was stored along with its result.
                 const ParameterMap* computation =
                     ci::pparam("surface_resistance_computation", panel.getVariant());
                 ASSERT_NE(computation, nullptr);
                 EXPECT_EQ(text("f", *valuesOf(*computation)), "u");
                 // ISO 6946 upwards at 20 °C and ε 0.9: 1 / (5.0 + 0.9 × 4σT³) with T = 293 K.
                 const double expected = 1.0 / (5.0 + 0.9 * 4.0 * 5.67e-8 * 293.0 * 293.0 * 293.0);
                 // Worked through, 0.9 × 4 × 5.67e-8 × 293³ is about 5.134, the sum about 10.134
                 // and the resistance about 0.0987, so the field reads 0.099.
                 EXPECT_NEAR(ci::dparam("surface_resistance", panel.getVariant()), expected, 1e-6);
                 EXPECT_EQ(panel.textField("surface_resistance")->GetValue(),
                           wxString::Format("%.3f", expected));
             }},
            {"resistance on the flows panel with a glazing layer",
             "flows",
             "environment_air",
             glazed,
             "surface_resistance",
             -1,
             "TorviISO6946ResistanceDlg",
             [](wxDialog& dialog)
             {
                 // Nothing is typed in this row: OK on the opened values alone must write the
                 // resistance and its computation, neither of which may be skipped as unedited.
                 auto& calculator = dynamic_cast<TorviISO6946ResistanceDlg&>(dialog);
                 EXPECT_EQ(calculator.getDescriptors().size(), 4u) << "the ISO 15099 environment is offered";
                 const ParameterMap* opened = valuesOf(calculator.getParameters());
                 ASSERT_NE(opened, nullptr);
                 EXPECT_EQ(text("__descriptor_name__", *opened), "__15099_internal__");
                 // The 12.0 comes from "surface_tb" of the material that panelOf() supplies, which
                 // shows that the glazing result reached the calculator.
                 EXPECT_DOUBLE_EQ(ci::dparam("t_b_n", *opened), 12.0);
             },
             {"surface_resistance", "surface_resistance_computation"},
             1,
             false,
             false,
             {}},
            {"resistance on the dew panel",
             "dew",
             "environment_air",
             {},
             "surface_resistance",
             -1,
             "TorviISO13788ResistanceDlg",
             [](wxDialog& dialog)
             {
                 // Another surface type is picked so that the result can be recognised: the field
                 // must then read 0.250. The row for the mold panel has no answer and accepts what
                 // the dialog opens with.
                 dynamic_cast<TorviISO13788ResistanceDlg&>(dialog).setParameters(
                     {{"surface_type", std::string("in_structure")}});
             },
             {"surface_resistance", "surface_resistance_computation"},
             1,
             false,
             false,
             [](const BoundaryPropertiesPanel& panel)
             { EXPECT_EQ(panel.textField("surface_resistance")->GetValue(), "0.250"); }},
            {"resistance on the mold panel",
             "mold",
             "environment_air",
             {},
             "surface_resistance",
             -1,
             "TorviISO13788ResistanceDlg",
             {},
             {"surface_resistance", "surface_resistance_computation"},
             1,
             false,
             false,
             {}},
            {"U-factor surface: Create new",
             "flows",
             "environment_air",
             {{"u_factor_surface", -1}},
             "u_factor_surface choice",
             0,
             nullptr,
             {},
             {"u_factor_surface"},
             1,
             false,
             true,
             [projectGlobals](const BoundaryPropertiesPanel& panel)
             {
                 // No dialog opens here. The choice itself creates the surface, selects it and
                 // stores its id in the place of -1.
                 EXPECT_EQ(panel.choice("u_factor_surface")->GetStringSelection(), "Outside");
                 // The new id is not known beforehand, so it is read from the map and compared
                 // with the last entry of the project's list. That proves that both refer to the
                 // same surface. The extra parentheses keep the comma of the pair type from
                 // splitting the macro's arguments.
                 const int id = ci::iparam("u_factor_surface", panel.getVariant());
                 EXPECT_EQ(ci::heat_conduction_2d::Boundary::getUFactorChoices(projectGlobals).back(),
                           (std::pair<std::wstring, int>(L"Outside", id)));
             }},
            {"U-factor surface: segment settings already stored",
             "flows",
             "environment_air",
             {{"u_factor_surface", -1}},
             "u_factor_surface choice",
             1,
             nullptr,
             {},
             {},
             0,
             false,
             true,
             {}},
            {"U-factor surface: a surface chosen",
             "flows",
             "environment_air",
             {{"u_factor_surface", -1}},
             "u_factor_surface choice",
             2,
             nullptr,
             {},
             {"u_factor_surface"},
             1,
             false,
             true,
             [](const BoundaryPropertiesPanel& panel)
             { EXPECT_EQ(ci::iparam("u_factor_surface", panel.getVariant()), 4); }},
            {"U-factor surfaces edited",
             "flows",
             "environment_air",
             {{"u_factor_surface", 4}},
             "u_factor_surface",
             -1,
             "TorviParamsDlg",
             [](wxDialog& dialog)
             {
                 // The title tells this use of TorviParamsDlg from the flow rate computation,
                 // which opens the same class.
                 auto& list = dynamic_cast<TorviParamsDlg&>(dialog);
                 EXPECT_EQ(list.GetTitle(), "U-Factors");
                 // The surface gets a new name but keeps id 4, so the boundary's stored reference
                 // stays valid. That is why no key changes and nobody is notified, while the
                 // choice must still show the new name.
                 list.setParameters(ParameterMap{
                     {"u_factors",
                      ParameterMap{
                          {"u_factors 1", ParameterMap{{"name", std::wstring(L"Outer wall")}, {"id", 4}}}}}});
             },
             {},
             0,
             false,
             true,
             [](const BoundaryPropertiesPanel& panel)
             { EXPECT_EQ(panel.choice("u_factor_surface")->GetStringSelection(), "Outer wall"); }},
        };
    }

    // The panel of a row, shown with its stored values.
    BoundaryPropertiesPanel* panelOf(const Row& row)
    {
        // Countries, globals and the material callback are all set before show(), so they are in
        // place by the time the stored values are displayed.
        BoundaryPropertiesPanel* panel = makePanel(row.variant);
        panel->setClimaticCountries(countries);
        panel->setGlobalParametersValidator(globals);
        const bool glazed = row.stored.count("glazed") != 0;
        // The flag is captured by value because the panel keeps the callback after this method has
        // returned. The result says whether a material was found, and the material itself is
        // handed back through the reference.
        panel->setFindMaterialCallback(
            [glazed](const std::wstring&, const std::wstring&, ci::heat_conduction_2d::Material& found)
            {
                if (glazed)
                    found.m_additionalParameters["surface_tb"] = 12.0;
                return glazed;
            });
        // Rows list only what differs from the default variant, so a change of the defaults
        // affects all rows that do not name the key.
        ParameterMap variant = defaultVariant(row.variant);
        for (const auto& [key, value] : row.stored)
        {
            // The mark is skipped here; copied over, it would become a stray key in the boundary's
            // map.
            if (key == "glazed")
                continue;
            // An empty boost::any stands for an absent key. Storing it instead would leave a key
            // without a usable value, which is a different case from the missing one the row
            // describes.
            if (value.empty())
                variant.erase(key);
            else
                variant[key] = value;
        }
        show(*panel, variant, 1, row.boundaryType);
        // Cleared only after show(), so whatever showing the panel may trigger is not counted as a
        // result of the row's action.
        notifications.clear();
        passedOn = 0;
        return panel;
    }

    // Presses the row's control with the dialog (if one opens) ended by
    // `ending`; whether a dialog of the row's class opened.
    bool use(BoundaryPropertiesPanel& panel, const Row& row, int ending)
    {
        // Has to exist before the control is pressed: a modal dialog blocks the press until it is
        // ended, so the answer must already be waiting.
        ci::test::ModalDialogAnswers dialogs;
        // The surrounding environment's answer picks a row, which confirms.
        const bool confirming = row.dialog && std::string(row.dialog) == "SurroundingEnvironmentDlg";
        if (row.dialog)
            dialogs.whileShown(
                [&row, ending, confirming](wxDialog& dialog)
                {
                    // On Cancel the answer still runs, so that there are edits to discard. The
                    // surrounding environment is the exception, because its answer would confirm
                    // the dialog before Cancel could be pressed.
                    if (row.answer && (ending == wxID_OK || !confirming))
                        row.answer(dialog);
                    // The answer may already have closed the dialog, as picking a row does. Ending
                    // it a second time would be wrong.
                    if (!dialog.IsModal())
                        return;
                    // A real button is preferred, so the dialog's own OK or Cancel handling runs.
                    // The cast gives null both when no window has this id and when it is not a
                    // button, and then the dialog is ended directly.
                    if (auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(ending)))
                        press(*button);
                    else
                        dialog.EndModal(ending);
                });
        // Rows with an item act on the U-factor choice, all others on the button belonging to
        // their control.
        if (row.item >= 0)
            choose(*panel.choice("u_factor_surface"), row.item);
        else
            press(*panel.button(row.control));
        // Without an expected dialog there is no class to compare. The caller then judges the row
        // by its changed keys and the list of surfaces.
        if (!row.dialog)
            return false;
        EXPECT_EQ(dialogs.classes().size(), 1u);
        // The list is tested for being empty before its first entry is read, because the
        // expectation above does not stop the test. Class names carry their namespace, which the
        // rows leave out.
        return !dialogs.classes().empty() &&
               dialogs.classes()[0] == wxString("TorviKastelworksWidgets::") + row.dialog;
    }

    // Reads the project's list, not the panel's map. It reveals edits such as a renamed surface,
    // which leave the boundary's own keys untouched.
    std::vector<std::wstring> surfaceNames() const
    {
        std::vector<std::wstring> shown;
        for (const auto& [name, id] : ci::heat_conduction_2d::Boundary::getUFactorChoices(globals))
            shown.push_back(name);
        return shown;
    }

    const ClimaticZoneDlg::Countries countries =
        boost::make_shared<const ci::heat_conduction_2d::ClimaticCountryList>(
            climatic_zone_test::testCountries());
    // Lives as long as the fixture, and each test gets a new one. The second test therefore starts
    // again with the single surface from SetUp().
    const boost::shared_ptr<Validator> globals = boost::make_shared<Validator>();
    int passedOn = 0;
};

TEST_F(BoundaryPropertyHandlersTest, EveryHandlerOpensItsDialogWritesOnOkAndTellsTheOwner)
{
    // Collects the handlers that had a visible effect in at least one row. A handler may appear in
    // several rows, and a row where nothing is meant to happen does not count against it.
    std::set<std::string> working;
    for (const Row& row : rows())
    {
        SCOPED_TRACE(row.name);
        BoundaryPropertiesPanel* panel = panelOf(row);
        // A copy, taken after the panel was shown and before the control is used, so the
        // differences found later come from this one action.
        const ParameterMap before = panel->getVariant();
        const std::vector<std::wstring> surfacesBefore = surfaceNames();

        const bool opened = use(*panel, row, wxID_OK);
        if (row.dialog)
        {
            EXPECT_TRUE(opened) << "expected " << row.dialog;
        }
        EXPECT_EQ(changedKeys(before, panel->getVariant()), row.changed);
        // A wrong count ends the test at once, and the rows after it do not run.
        ASSERT_EQ(notifications.size(), static_cast<std::size_t>(row.notifications));
        for (const Notification& told : notifications)
        {
            EXPECT_EQ(told.refresh, row.refresh);
            EXPECT_TRUE(changedKeys(panel->getVariant(), told.variant).empty())
                << "the owner gets the new map";
        }
        EXPECT_EQ(passedOn, row.passesOn ? 1 : 0) << "the event went on to the owner";
        if (row.check)
            row.check(*panel);
        // An opened dialog, a changed key or a changed surface list each counts as an effect. The
        // row with a fixed temperature has none of them, and OnEditTemperature gets its credit
        // from other rows. The lookup with at() throws for a control that is not in the handlers
        // table.
        if (opened || !row.changed.empty() || surfaceNames() != surfacesBefore)
            working.insert(handlers.at(row.control));
    }
    // No handler of the editor only lets its event go on.
    for (const auto& [control, handler] : handlers)
        EXPECT_EQ(working.count(handler), 1u) << handler << " did nothing in any row";
}

TEST_F(BoundaryPropertyHandlersTest, EveryDialogCancelledWritesAndTellsNothing)
{
    for (const Row& row : rows())
    {
        // Rows without a dialog act at once and have nothing to cancel. Skipping them also keeps
        // "Create new" from adding a surface in this test.
        if (!row.dialog)
            continue;
        SCOPED_TRACE(row.name);
        BoundaryPropertiesPanel* panel = panelOf(row);
        const ParameterMap before = panel->getVariant();
        const std::vector<std::wstring> surfacesBefore = surfaceNames();
        // The dialog must really have opened, otherwise an unchanged map would prove nothing.
        EXPECT_TRUE(use(*panel, row, wxID_CANCEL));
        EXPECT_TRUE(changedKeys(before, panel->getVariant()).empty());
        EXPECT_TRUE(notifications.empty());
        // The surface list is held outside the panel's map, so a cancelled edit of it has to be
        // checked separately.
        EXPECT_EQ(surfaceNames(), surfacesBefore);
    }
}

} // namespace boundary_property_handlers_test
