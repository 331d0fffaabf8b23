// The ">>" buttons of a climatic-zone condition in the property editor: the
// dialog each opens and where, what a confirmed zone leaves in the variant,
// the owner's notifications and the information row, and what Cancel and the
// types that have no dialog yet leave alone.

#include "BoundaryPanelTestSupport.h"
#include "ClimaticZoneTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviBoundaryPanel/ClimaticZoneDlg.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "parameter/Parameters.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

namespace climatic_zone_editing_test
{

using namespace boundary_panel_test;
using ci::heat_conduction_2d::ClimaticCountryList;
using climatic_zone_test::labelOf;
using climatic_zone_test::press;
using climatic_zone_test::zoneControls;
using TorviKastelworksWidgets::BoundaryPropertiesPanel;
using TorviKastelworksWidgets::ClimaticZoneDlg;

// Fixture for one panel at a time: it owns the country list the dialogs choose from and records
// the button events that climb as far as the frame. Together with the base class's notifications,
// that separates what the owner is told from what merely propagates.
class ClimaticZoneEditingTest : public PropertyPanelTest
{
protected:
    void SetUp() override
    {
        // Runs first so that the frame is bound only after the base fixture is set up.
        PropertyPanelTest::SetUp();
        // Button events that reach the frame: those a handler let go on.
        frame->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent& event) { passedOn.push_back(event.GetEventObject()); });
    }

    // Builds a panel whose condition already has the given type under typeKey, so pressing the
    // button beside that choice is the only step left to a test. The countries are handed over
    // before the condition is shown, and every other value is the variant's default.
    BoundaryPropertiesPanel* climaticPanel(const std::string& variant, const std::string& typeKey,
                                           const std::string& type, const std::string& boundaryType)
    {
        BoundaryPropertiesPanel* panel = makePanel(variant);
        panel->setClimaticCountries(countries);
        ci::ParameterMap stored = defaultVariant(variant);
        stored[typeKey] = type;
        show(*panel, stored, 1, boundaryType);
        // Whatever showing the condition reported is dropped here, so a later size of 1 counts the
        // confirmed dialog alone.
        notifications.clear();
        return panel;
    }

    // Shared and const: the panels of one test all hold the same list, and no test can alter it
    // for the next panel.
    const ClimaticZoneDlg::Countries countries =
        boost::make_shared<const ClimaticCountryList>(climatic_zone_test::testCountries());
    // Used for identity only: the pointers are compared, never followed. Tests that check it clear
    // it just before the press they are about.
    std::vector<wxObject*> passedOn;
};

// Runs two dialogs nested in one press: the zone dialog, and from its ">>" the town picker.
// Country 0 gives city "A1" at 100 m, then town position 2 replaces the altitude with 410 m and is
// stored as id 12. The second row repeats this with another prefix, so a key written under a fixed
// name would be missed by at().
TEST_F(ClimaticZoneEditingTest, TheTemperatureButtonsOpenTheZoneBesideThemAndStoreItUnderTheirPrefix)
{
    const struct
    {
        const char* prefix;
        const char* boundaryType;
    } rows[] = {{"air_temperature", "environment_air"}, {"temperature", "fixed_temperature"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.prefix);
        const std::string p = row.prefix;
        BoundaryPropertiesPanel* panel =
            climaticPanel("flows", p + "_type", "climatic_zone", row.boundaryType);
        wxButton* button = panel->button(p + "_type");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsShown());
        passedOn.clear();

        ci::test::ModalDialogAnswers dialogs;
        wxPoint openedAt;
        // The answer is queued before the press because a modal dialog keeps the press from
        // returning until it is closed.
        dialogs.whileShown(
            [&](wxDialog& dialog)
            {
                // Copied while the dialog is open, since the comparison comes after it has closed.
                openedAt = dialog.GetPosition();
                auto c = zoneControls(dialog);
                EXPECT_TRUE(c.altitudeHolder->IsShown());
                choose(*c.country, 0);
                // Queued from inside the first answer and before ">>" is pressed, because the
                // picker runs its own modal loop within that press.
                dialogs.whileShown(
                    [](wxDialog& picker)
                    {
                        auto towns = climatic_zone_test::townControls(picker);
                        // Setting the selection from code sends no list event in wxWidgets, so OK
                        // has to find the town from the selection itself.
                        towns.list->SetSelection(2);
                        press(*towns.ok);
                    });
                press(*c.grab);
                press(*c.ok);
            });
        press(*button);

        EXPECT_EQ(openedAt, button->GetScreenPosition());
        ASSERT_EQ(notifications.size(), 1u);
        EXPECT_FALSE(notifications[0].refresh);
        const ci::ParameterMap& variant = panel->getVariant();
        // any_cast throws when the stored type differs, so these lines check the int, std::wstring
        // and float types as well as the values.
        EXPECT_EQ(boost::any_cast<int>(variant.at(p + "_climatic_country")), 0);
        EXPECT_EQ(boost::any_cast<std::wstring>(variant.at(p + "_climatic_city_id")), L"A1");
        EXPECT_EQ(boost::any_cast<int>(variant.at(p + "_climatic_town_id")), 12);
        EXPECT_FLOAT_EQ(boost::any_cast<float>(variant.at(p + "_climatic_altitude")), 410.0f);
        // The notification carries a variant of its own, which must already hold the new zone when
        // the owner is told.
        EXPECT_EQ(ci::iparam((p + "_climatic_town_id").c_str(), notifications[0].variant), 12);
        // Town, city at the town's altitude, country.
        EXPECT_EQ(panel->textField(p + "_info")->GetValue(), "Corvo Top, Aldon (410 m), Alpha");
        // The handler ends the button's event.
        EXPECT_TRUE(passedOn.empty());
    }
}

// The default variant leads to the third country, Gamma, so only the city is chosen here: entry 1
// is Holt, "G2", at 80 m. Unlike the temperature buttons, this one lets its event travel on to the
// frame.
TEST_F(ClimaticZoneEditingTest, TheHumidityButtonOpensTheHumidityLayoutAndLetsItsEventGoOn)
{
    BoundaryPropertiesPanel* panel =
        climaticPanel("dew", "humidity_type", "climatic_zone", "environment_air");
    wxButton* button = panel->button("humidity_type");
    ASSERT_NE(button, nullptr);
    passedOn.clear();
    ci::test::ModalDialogAnswers dialogs;
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            auto c = zoneControls(dialog);
            EXPECT_FALSE(c.altitudeHolder->IsShown());
            // labelOf returns null for a missing label, so this expects the row to exist and be
            // hidden, not to be left out.
            EXPECT_FALSE(labelOf(dialog, "Affected by altitude:")->IsShown());
            // No winter flag stored: none for the humidity, even on this page.
            EXPECT_FALSE(c.winter->IsShown());
            choose(*c.city, 1);
            press(*c.ok);
        });
    press(*button);
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_FALSE(notifications[0].refresh);
    const ci::ParameterMap& variant = panel->getVariant();
    EXPECT_EQ(boost::any_cast<int>(variant.at("humidity_climatic_country")), 2);
    EXPECT_EQ(boost::any_cast<std::wstring>(variant.at("humidity_climatic_city_id")), L"G2");
    // The flag is written as false even though its checkbox was hidden.
    EXPECT_FALSE(boost::any_cast<bool>(variant.at("humidity_use_winter_project_t")));
    EXPECT_EQ(panel->textField("humidity_info")->GetValue(), "Holt (80 m), Gamma");
    // Comparing the whole vector also proves that the event arrived exactly once.
    EXPECT_EQ(passedOn, std::vector<wxObject*>{button});
}

TEST_F(ClimaticZoneEditingTest, CancelWritesAndTellsNothing)
{
    for (const char* key : {"air_temperature_type", "humidity_type"})
    {
        SCOPED_TRACE(key);
        BoundaryPropertiesPanel* panel = climaticPanel("mold", key, "climatic_zone", "environment_air");
        // A copy, so that later writes to the panel's variant cannot change the value it is
        // compared with.
        const ci::ParameterMap before = panel->getVariant();
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        const wxString info =
            panel->textField(key == std::string("humidity_type") ? "humidity_info" : "air_temperature_info")
                ->GetValue();
        ci::test::ModalDialogAnswers dialogs;
        dialogs.whileShown(
            [](wxDialog& dialog)
            {
                auto c = zoneControls(dialog);
                // A choice is made before Cancel, so a dialog or panel that wrote while the user
                // was still choosing would be caught.
                choose(*c.country, 0);
                press(*c.cancel);
            });
        press(*panel->button(key));
        // Proves the dialog did open; without it the checks below would also pass for a button
        // that does nothing.
        EXPECT_EQ(dialogs.titles().size(), 1u);
        EXPECT_TRUE(notifications.empty());
        EXPECT_TRUE(changedKeys(before, panel->getVariant()).empty());
        EXPECT_EQ(
            panel->textField(key == std::string("humidity_type") ? "humidity_info" : "air_temperature_info")
                ->GetValue(),
            info);
    }
}

// Covers the types for which the button must stay silent, the empty type included. The map is
// compared as a whole, so a stray key would show up as well as a changed one.
TEST_F(ClimaticZoneEditingTest, TypesWithoutADialogOpenNothing)
{
    const struct
    {
        const char* key;
        const char* type;
    } cases[] = {{"air_temperature_type", "fixed"},
                 {"air_temperature_type", "ext_prop"},
                 {"air_temperature_type", "cont_trop_int"},
                 {"air_temperature_type", ""},
                 {"humidity_type", "fixed"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " " + c.type);
        BoundaryPropertiesPanel* panel = climaticPanel("dew", c.key, c.type, "environment_air");
        const ci::ParameterMap before = panel->getVariant();
        // Any dialog would fail the test: no answer is queued.
        ci::test::ModalDialogAnswers dialogs;
        press(*panel->button(c.key));
        EXPECT_TRUE(dialogs.titles().empty());
        EXPECT_TRUE(notifications.empty());
        EXPECT_TRUE(changedKeys(before, panel->getVariant()).empty());
    }
}

} // namespace climatic_zone_editing_test
