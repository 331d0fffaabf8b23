// US conversions: t_F = 1.8 t_C + 32, so 50 typed in F is 10 °C. Relative
// humidities are stored as fractions: 70 % is 0.7.

#include "BoundaryPanelTestSupport.h"

#include "KeyboardInput.h"
#include "MarkingCatalogue.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviFieldNotice/FieldMark.h"
#include "wxTorviConstructionMaterialsPanel/TorviUnitsManager.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/frame.h>

#include <functional>
#include <set>
#include <string>

namespace
{

using namespace boundary_panel_test;
using TorviKastelworksWidgets::BoundaryPropertiesPanel;

using BoundaryPropertyEditingTest = PropertyPanelTest;

// Drives a shown boundary panel the way a user does and checks which keys of its map change, how
// often the owner is told and what the fields show afterwards. The table test takes one row at a
// time: it prepares a stored map, shows it in a new panel, runs the action and compares the
// panel's map with the stored one. The remaining tests cover typing by keyboard, translated
// labels, a panel without a units manager and a panel without a callback. The fixture's
// notifications, units and binder are shared by the rows, so the loop resets them before each
// panel is made.
struct EditCase
{
    const char* name;
    const char* variant;
    // Prepares the stored variant map.
    std::function<void(ci::ParameterMap&)> prepare;
    // The user's action on the shown panel.
    std::function<void(BoundaryPropertiesPanel&, PropertyPanelTest&)> act;
    // An exact count, so a value committed twice, or written back unchanged, fails the row.
    int notifications;
    // True in the rows that pick another choice item, false in those that type a value. It is
    // compared only when a notification came, so in a row with none it has no effect.
    bool refresh;
    // The complete set of keys that may differ from the stored map. A key that was absent and is
    // now written counts too, and an empty set means the map must come back equal.
    std::set<std::string> changed;
    // Checks the edited map and the panel afterwards.
    std::function<void(const ci::ParameterMap&, BoundaryPropertiesPanel&)> check;
};

// Commits in one go what a user does in two steps. The key must name a text field of the panel,
// because the pointer is used without a check.
void typeAndLeave(BoundaryPropertiesPanel& panel, const char* key, const char* text)
{
    TorviKastelworksWidgets::TorviTextCtrl* field = panel.textField(key);
    // ChangeValue sends no text event, so nothing can be committed until the field is left in the
    // next step.
    field->ChangeValue(text);
    leave(*field);
}

TEST_F(BoundaryPropertyEditingTest, DirectEditsWriteOnlyWhatChanged)
{
    const auto nothing = [](ci::ParameterMap&) {};
    // With both keys gone, choosing Dedicated has to write them both. If they already held none
    // and -1, the choice would change nothing and the row would prove nothing.
    const auto withoutBase = [](ci::ParameterMap& map)
    {
        map.erase("base");
        map.erase("base_boundary_id");
    };
    // Each row names the variant, the preparation, the action, the notification count, the refresh
    // flag, the changed keys and an optional check, in the order of the struct's fields.
    const EditCase cases[] = {
        {"type value already stored", "mold", nothing,
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&) { chooseValue(*p.choice("humidity_type"), "fixed"); },
         0, false, {}, nullptr},
        {"another type value", "flows", nothing,
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&) { chooseValue(*p.choice("flow_rate_type"), "curve"); },
         1, true, {"flow_rate_type"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel&)
         { EXPECT_EQ(boost::any_cast<std::string>(map.at("flow_rate_type")), "curve"); }},
        {"Dedicated without a base", "flows", withoutBase,
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&) { choose(*p.choice("base"), 0); }, 1, true,
         {"base", "base_boundary_id"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel&)
         {
             // Dedicated is stored explicitly as id -1 with the base none, not as missing keys.
             EXPECT_EQ(boost::any_cast<int>(map.at("base_boundary_id")), -1);
             EXPECT_EQ(boost::any_cast<std::string>(map.at("base")), "none");
         }},
        {"same boundary, other variant", "dew",
         [](ci::ParameterMap& map)
         {
             // The stored base is boundary 0 in its flows variant. Item 1 is the same boundary in
             // its dew variant, so the id stays 0 and only base may be reported. A comparison by
             // id alone would miss the change.
             ci::set_param("base", map, std::string("flows"));
             ci::set_param("base_boundary_id", map, 0);
         },
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&) { choose(*p.choice("base"), 1); }, 1, true, {"base"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel&)
         {
             EXPECT_EQ(boost::any_cast<std::string>(map.at("base")), "dew");
             EXPECT_EQ(boost::any_cast<int>(map.at("base_boundary_id")), 0);
         }},
        {"fields left unedited", "mold",
         [](ci::ParameterMap& map)
         {
             // The numbers are chosen so that formatting would damage them: with three decimals
             // 0.12345 reads 0.123 and 0.0004 reads 0.000. Committing the shown text of an
             // untouched field would overwrite the stored value with the rounded one.
             map.erase("base");
             ci::set_param("air_temperature", map, 20.0);
             ci::set_param("temperature", map, 20.0);
             ci::set_param("surface_resistance", map, 0.12345);
             ci::set_param("glaser_surface_resistance", map, 0.0004);
         },
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&)
         {
             for (const char* key : {"air_temperature", "air_temperature_factor", "temperature",
                                     "temperature_factor", "surface_resistance", "glaser_surface_resistance",
                                     "humidity", "phi_sat", "flow_rate"})
             {
                 // Leaving and Enter are both ways to commit, so the fields of this list go
                 // through both with their text unchanged, and neither may write or notify.
                 leave(*p.textField(key));
                 pressEnter(*p.textField(key));
             }
             leave(*p.textField("analysis_group"));
         },
         0, false, {},
         [](const ci::ParameterMap&, BoundaryPropertiesPanel& p)
         {
             EXPECT_EQ(p.textField("surface_resistance")->GetValue(), "0.123");
             // The rounded text and the full stored value exist side by side; only a real edit may
             // replace the latter.
             EXPECT_DOUBLE_EQ(ci::dparam("surface_resistance", p.getVariant()), 0.12345);
         }},
        {"a value typed in US units", "flows", nothing,
         [](BoundaryPropertiesPanel& p, PropertyPanelTest& test)
         {
             // The unit set is switched while the panel is already shown, so the field must take
             // its new unit before the text is read. The map keeps °C: (50 - 32) / 1.8 = 10.
             test.useUnitSet(L"US");
             typeAndLeave(p, "air_temperature", "50");
         },
         1, false, {"air_temperature"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel&)
         { EXPECT_NEAR(boost::any_cast<double>(map.at("air_temperature")), 10.0, 1e-12); }},
        {"a number followed by letters", "flows",
         [](ci::ParameterMap& map) { ci::set_param("temperature_factor", map, 0.5); },
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&) { typeAndLeave(p, "temperature_factor", "0.75abc"); },
         1, false, {"temperature_factor"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel&)
         { EXPECT_DOUBLE_EQ(boost::any_cast<double>(map.at("temperature_factor")), 0.75); }},
        // Held within the descriptors' limits: no temperature below absolute
        // zero (-459.67 °F in US units), no relative humidity beyond 100 %.
        {"a temperature below absolute zero", "flows", nothing,
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&) { typeAndLeave(p, "air_temperature", "-300"); }, 1,
         false, {"air_temperature"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel& p)
         {
             // The typed -300 is not rejected but moved to the nearest limit. The field is
             // rewritten with the value really stored and marked, so that the user can see that it
             // is not the one typed.
             EXPECT_DOUBLE_EQ(boost::any_cast<double>(map.at("air_temperature")), -273.15);
             EXPECT_EQ(p.textField("air_temperature")->GetValue(), "-273.150");
             EXPECT_TRUE(TorviKastelworksWidgets::isFieldMarked(*p.textField("air_temperature")));
         }},
        {"a temperature below absolute zero in US units", "flows", nothing,
         [](BoundaryPropertiesPanel& p, PropertyPanelTest& test)
         {
             test.useUnitSet(L"US");
             // The limit has to be applied in the same unit as the value: -1000 °F is about -573.3
             // °C, which is held at -273.15 °C and shown again as -273.15 × 1.8 + 32 = -459.67 °F.
             typeAndLeave(p, "temperature", "-1000");
         },
         1, false, {"temperature"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel& p)
         {
             EXPECT_NEAR(boost::any_cast<double>(map.at("temperature")), -273.15, 1e-12);
             EXPECT_EQ(p.textField("temperature")->GetValue(), "-459.670");
         }},
        {"a temperature above the maximum", "flows", nothing,
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&) { typeAndLeave(p, "air_temperature", "1e6"); }, 1,
         false, {"air_temperature"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel&)
         { EXPECT_DOUBLE_EQ(boost::any_cast<double>(map.at("air_temperature")), 1000.0); }},
        {"a saturation humidity above 100 %", "mold", nothing,
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&) { typeAndLeave(p, "phi_sat", "150"); }, 1, false,
         {"phi_sat"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel& p)
         {
             // The typed 150 means the fraction 1.5, which is held at 1.0 and shown again as 100
             // percent.
             EXPECT_DOUBLE_EQ(boost::any_cast<double>(map.at("phi_sat")), 1.0);
             EXPECT_EQ(p.textField("phi_sat")->GetValue(), "100.000");
         }},
        {"a humidity typed with a decimal comma", "mold", nothing,
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&) { typeAndLeave(p, "humidity", "65,5"); }, 1, false,
         {"humidity"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel& p)
         {
             // The comma is read as a decimal point. Stopping at the comma would give 0.65, which
             // is why the typed value has a digit after it. No mark appears, since the value was
             // taken as typed.
             EXPECT_DOUBLE_EQ(boost::any_cast<double>(map.at("humidity")), 0.655);
             EXPECT_FALSE(TorviKastelworksWidgets::isFieldMarked(*p.textField("humidity")));
         }},
        {"text without a number", "flows",
         [](ci::ParameterMap& map) { ci::set_param("surface_resistance", map, 0.13); },
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&) { typeAndLeave(p, "surface_resistance", "abc"); }, 0,
         false, {},
         [](const ci::ParameterMap&, BoundaryPropertiesPanel& p)
         { EXPECT_EQ(p.textField("surface_resistance")->GetValue(), "0.130"); }},
        {"an emptied field", "flows",
         [](ci::ParameterMap& map) { ci::set_param("temperature_factor", map, 0.5); },
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&) { typeAndLeave(p, "temperature_factor", ""); }, 0,
         false, {},
         [](const ci::ParameterMap&, BoundaryPropertiesPanel& p)
         { EXPECT_EQ(p.textField("temperature_factor")->GetValue(), "0.500"); }},
        {"Enter, then leaving the field", "mold", nothing,
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&)
         {
             // Enter commits 70 and leaving the field tries to commit again. The second attempt
             // must find the value unchanged, or the owner would be told twice.
             TorviKastelworksWidgets::TorviTextCtrl* field = p.textField("humidity");
             field->ChangeValue("70");
             pressEnter(*field);
             leave(*field);
         },
         1, false, {"humidity"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel&)
         { EXPECT_DOUBLE_EQ(boost::any_cast<double>(map.at("humidity")), 0.7); }},
        {"the temperature edited, then left twice", "flows",
         [](ci::ParameterMap& map) { ci::set_param("temperature", map, 20.0); },
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&)
         {
             // The stored 20.0 is replaced by 21.5 on the first leave, so the second one has
             // nothing new to write.
             typeAndLeave(p, "temperature", "21.5");
             leave(*p.textField("temperature"));
         },
         1, false, {"temperature"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel&)
         { EXPECT_DOUBLE_EQ(boost::any_cast<double>(map.at("temperature")), 21.5); }},
        {"the analysis group cleared", "flows",
         [](ci::ParameterMap& map) { ci::set_param("analysis_group", map, std::wstring(L"G1")); },
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&) { typeAndLeave(p, "analysis_group", ""); }, 1, false,
         {"analysis_group"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel&)
         { EXPECT_EQ(boost::any_cast<std::wstring>(map.at("analysis_group")), L""); }},
        {"the analysis group typed with blanks", "flows", nothing,
         [](BoundaryPropertiesPanel& p, PropertyPanelTest&)
         {
             // Free text is stored exactly as typed, with the blanks at both ends kept. An empty
             // text is a value here as well, unlike in a number field, where it brings back the
             // old number.
             p.textField("analysis_group")->ChangeValue(" G 2 ");
             pressEnter(*p.textField("analysis_group"));
         },
         1, false, {"analysis_group"},
         [](const ci::ParameterMap& map, BoundaryPropertiesPanel&)
         { EXPECT_EQ(boost::any_cast<std::wstring>(map.at("analysis_group")), L" G 2 "); }},
    };
    for (const EditCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Notifications and the unit set outlive a row. Without these resets a row would count
        // earlier notifications, or read its text in °F after a US row.
        notifications.clear();
        units->setCurrentUnitsSet(L"SI");
        // Each panel registers its fields with its own binder.
        binder = boost::make_shared<TorviKastelworksWidgets::TorviUnitsManager>();
        BoundaryPropertiesPanel* panel = makePanel(c.variant);
        ci::ParameterMap stored = defaultVariant(c.variant);
        // The preparation works on the test's own copy before it is shown, so the same map serves
        // as the starting state and as the reference for the comparison.
        c.prepare(stored);
        show(*panel, stored, 1);
        c.act(*panel, *this);
        // A wrong count ends the whole test here, so the rows after it do not run.
        ASSERT_EQ(static_cast<int>(notifications.size()), c.notifications);
        EXPECT_EQ(changedKeys(stored, panel->getVariant()), c.changed);
        if (!notifications.empty())
        {
            EXPECT_EQ(notifications.back().refresh, c.refresh);
            // The owner must have been handed the same values the panel now holds, not those from
            // before the edit.
            EXPECT_TRUE(changedKeys(notifications.back().variant, panel->getVariant()).empty());
        }
        // The first row has no check, and calling an empty std::function would throw.
        if (c.check)
            c.check(panel->getVariant(), *panel);
        // The entry leaves the fixture's list before the window is destroyed, so the list does not
        // keep a panel that is going away.
        panels.pop_back();
        panel->Destroy();
    }
}

TEST_F(BoundaryPropertyEditingTest, DefaultHumidityShowsPercentAndStoresAFraction)
{
    BoundaryPropertiesPanel* panel = makePanel("mold");
    ci::ParameterMap stored = defaultVariant("mold");
    stored.erase("base");
    show(*panel, stored, 0);
    TorviKastelworksWidgets::TorviTextCtrl* humidity = panel->textField("humidity");
    EXPECT_EQ(humidity->GetValue(), "65.000");
    // The text is selected first so that the typed keys replace 65.000 instead of being inserted
    // into it. The assertion below confirms this before the field is left.
    humidity->SelectAll();
    ci::test::typeInto(*humidity, "70");
    ASSERT_EQ(humidity->GetValue(), "70");
    leave(*humidity);
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_DOUBLE_EQ(ci::dparam("humidity", panel->getVariant()), 0.7);
    EXPECT_FALSE(notifications.front().refresh);
}

TEST_F(BoundaryPropertyEditingTest, TranslatedUnitsConvertAsBefore)
{
    // The catalogue has to exist before the panel is made, so that the labels are already
    // translated when they are built. With "%" among the translated texts, a conversion that
    // recognised percent by its label would fail here.
    const ci::test::MarkingCatalogue catalogue({"%", "Humidity:", "Edit"});
    BoundaryPropertiesPanel* panel = makePanel("mold");
    ci::ParameterMap stored = defaultVariant("mold");
    stored.erase("base");
    show(*panel, stored, 0);
    EXPECT_EQ(panel->cell("humidity", 0)->GetLabel(), ci::test::MarkingCatalogue::marked("Humidity:"));
    EXPECT_EQ(panel->cell("humidity", 2)->GetLabel(), ci::test::MarkingCatalogue::marked("%"));
    EXPECT_EQ(panel->textField("humidity")->GetValue(), "65.000");
    typeAndLeave(*panel, "humidity", "70");
    // 70 must still be divided by 100 although the unit label no longer reads as a plain percent
    // sign.
    EXPECT_DOUBLE_EQ(ci::dparam("humidity", panel->getVariant()), 0.7);
    // Percent is the same in both unit sets, so the switch must leave the number and the
    // translated label as they were.
    useUnitSet(L"US");
    EXPECT_EQ(panel->textField("humidity")->GetValue(), "70.000");
    EXPECT_EQ(panel->cell("humidity", 2)->GetLabel(), ci::test::MarkingCatalogue::marked("%"));
}

TEST_F(BoundaryPropertyEditingTest, WithoutAUnitsManagerNothingCommits)
{
    // The second argument makes the panel without a units manager. The temperature field then
    // stays empty although 20.0 is stored, and that emptiness must not be written back.
    BoundaryPropertiesPanel* panel = makePanel("flows", false);
    ci::ParameterMap stored = defaultVariant("flows");
    ci::set_param("air_temperature", stored, 20.0);
    show(*panel, stored, 0);
    EXPECT_EQ(panel->textField("air_temperature")->GetValue(), "");
    typeAndLeave(*panel, "air_temperature", "5");
    // The factor is tried as well as the temperature: neither of the two number fields may commit
    // in this state.
    typeAndLeave(*panel, "air_temperature_factor", "0.3");
    EXPECT_TRUE(notifications.empty());
    EXPECT_TRUE(changedKeys(stored, panel->getVariant()).empty());
}

TEST_F(BoundaryPropertyEditingTest, WithoutACallbackEditsStayInThePanel)
{
    // The panel is built directly so that it can be given an empty callback. Its parent frame owns
    // it, so the test does not delete it.
    auto* panel = new BoundaryPropertiesPanel(frame, layout, TorviKastelworksWidgets::boundary_rows::flowsPanel,
                                              "flows", binder,
                                              BoundaryPropertiesPanel::ParametersChangedCallback());
    binder->setUnitsManager(units);
    show(*panel, defaultVariant("flows"), 0);
    chooseValue(*panel->choice("gas_type"), "argon");
    typeAndLeave(*panel, "flow_rate", "12");
    // With nobody to tell, the edit must still reach the panel's own map; 12 is stored unconverted
    // in the unit set in use.
    EXPECT_EQ(ci::dparam("flow_rate", panel->getVariant()), 12.0);
    std::string gas;
    ci::get_param("gas_type", panel->getVariant(), gas);
    EXPECT_EQ(gas, "argon");
}

} // namespace
