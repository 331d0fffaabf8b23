// The "Climatic Zone" dialog on real windows: what showDlg opens for a stored
// zone, what the user's picks, typing and ticks change, and what OK and
// Cancel leave in the boundary map; its window cells; the town picker it
// opens; and the accessors a caller that builds the dialog itself reads.

#include "ClimaticZoneTestSupport.h"

#include "BoundaryPanelTestSupport.h"
#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviBoundaryPanel/ClimaticZoneDlg.h"
#include "wxTorviBoundaryPanel/TownDlg.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "parameter/Parameters.h"

#include <boost/any.hpp>
#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace climatic_zone_dlg_test
{

using namespace climatic_zone_test;
using boundary_panel_test::choose;
using ci::heat_conduction_2d::ClimaticCountryList;
using TorviKastelworksWidgets::ClimaticZoneDlg;
using TorviKastelworksWidgets::TownDlg;

// Gives each test a shown parent frame, a layout and two country lists. As the cases below show,
// the filled list has three countries: index 0 with three cities, index 1 with none and index 2
// with two.
class ClimaticZoneDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = boundary_panel_test::shownFrame("climatic zone", wxSize(300, 200));
        layout = boundary_panel_test::testLayout();
    }
    void TearDown() override
    {
        frame->Destroy();
        // Runs the deferred deletion of the frame, so that no window of one test is left when the
        // next begins.
        ci::test::processPendingEvents();
    }

    wxFrame* frame = nullptr;
    boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> layout;
    const ClimaticZoneDlg::Countries countries =
        boost::make_shared<const ClimaticCountryList>(testCountries());
    // With no country to select, the dialog has to open with -1 for both country and city.
    const ClimaticZoneDlg::Countries noCountries = boost::make_shared<const ClimaticCountryList>();
};

// What the dialog showed when it opened.
struct Shown
{
    // Country and city are positions in their choice controls, -1 where nothing is selected.
    int country;
    int city;
    std::vector<wxString> cities;
    wxString altitude;
    // A row counts as shown when its label is visible together with its control.
    bool winterRow;
    bool altitudeRows;
};

// What OK wrote; no city id means the key is absent.
struct Written
{
    // The country is written as a position but the city as an id; a town id of -1 means that no
    // town is chosen.
    int country;
    std::optional<std::wstring> cityId;
    int townId;
    float altitude;
    bool affected;
    bool winter;
};

// A control that was not found counts as not shown, so a row may be either hidden or absent for a
// case that expects none.
bool shown(wxWindow* window)
{
    return window != nullptr && window->IsShown();
}

// Takes a copy of the controls' state, since the windows are gone by the time the expectations are
// checked. The altitude flag is true when the field, the button, the tick box and both labels are
// visible.
Shown whatIsShown(wxDialog& dialog)
{
    const ZoneControls c = zoneControls(dialog);
    return {c.country->GetSelection(),
            c.city->GetSelection(),
            entries(*c.city),
            c.altitude->GetValue(),
            shown(c.winter) && shown(labelOf(dialog, "Use winter project T:")),
            shown(c.altitudeHolder) && shown(c.grab) && shown(c.affected) &&
                shown(labelOf(dialog, "Local Altitude:")) && shown(labelOf(dialog, "Affected by altitude:"))};
}

// Uses expectations that do not stop, so one failing case reports all its differing fields at
// once.
void expectShown(const Shown& actual, const Shown& expected)
{
    EXPECT_EQ(actual.country, expected.country);
    EXPECT_EQ(actual.city, expected.city);
    EXPECT_EQ(actual.cities, expected.cities);
    EXPECT_EQ(actual.altitude, expected.altitude);
    EXPECT_EQ(actual.winterRow, expected.winterRow);
    EXPECT_EQ(actual.altitudeRows, expected.altitudeRows);
}

// Reads the keys of one boundary value, each made of the prefix and a fixed ending. any_cast wants
// the exact stored type, so an altitude written as a double or a city id written as a narrow
// string would throw here instead of comparing.
void expectWritten(const ci::ParameterMap& map, const std::string& p, const Written& expected)
{
    EXPECT_EQ(boost::any_cast<int>(map.at(p + "_climatic_country")), expected.country);
    const auto id = map.find(p + "_climatic_city_id");
    // Stops this helper when the presence of the key differs from what is expected, before the
    // iterator is read below.
    ASSERT_EQ(id != map.end(), expected.cityId.has_value());
    if (expected.cityId)
    {
        EXPECT_EQ(boost::any_cast<std::wstring>(id->second), *expected.cityId);
    }
    EXPECT_EQ(boost::any_cast<int>(map.at(p + "_climatic_town_id")), expected.townId);
    EXPECT_FLOAT_EQ(boost::any_cast<float>(map.at(p + "_climatic_altitude")), expected.altitude);
    EXPECT_EQ(boost::any_cast<bool>(map.at(p + "_affected_by_altitude")), expected.affected);
    EXPECT_EQ(boost::any_cast<bool>(map.at(p + "_use_winter_project_t")), expected.winter);
}

// Unticks a box as a click does: the value, then its event.
void untick(wxCheckBox& box)
{
    // SetValue changes the box without raising an event, so the event is built by hand; its int of
    // 0 is what a handler reads as unticked.
    box.SetValue(false);
    wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
    event.SetEventObject(&box);
    event.SetInt(0);
    box.ProcessWindowEvent(event);
}

// The cities of country 2, the last one, which is also where an empty map opens.
const std::vector<wxString> gammaCities = {"Gale (50 m a.s.l.)", "Holt (80 m a.s.l.)"};
// The cities of country 0. Their altitudes of 100, 250 and 400 differ, so a written altitude also
// tells which city it was taken from.
const std::vector<wxString> alphaCities = {"Aldon (100 m a.s.l.)", "Brent (250 m a.s.l.)",
                                           "Corvo (400 m a.s.l.)"};

// Runs the whole round for each case: stored map in, state on opening, user action, OK, map out.
// The first part guards how old or out of range values are corrected, the second what an action
// may overwrite.
TEST_F(ClimaticZoneDlgTest, ShowDlgOpensTheStoredZoneAndOKWritesWhatTheUserChose)
{
    const std::string t = "air_temperature";
    const std::string h = "humidity";
    using Act = std::function<void(wxDialog&, ZoneControls&)>;
    // Which dialog the case opens: the simulation variant, the boundary value
    // and whether the country list is empty.
    struct Setting
    {
        // Variant and prefix together decide the rows: dew with air_temperature shows the winter
        // row, dew with humidity does not unless the flag is already stored, and flows shows none
        // in these cases.
        std::string variant;
        std::string prefix;
        bool emptyList = false;
    };
    // The expected opening state is kept apart from the expected result because an action may come
    // between them. Where a case has no action, the result shows what a plain OK writes, corrected
    // values included.
    struct Case
    {
        const char* name;
        Setting setting;
        ci::ParameterMap stored;
        Shown opened;
        Written written;
        // Left empty for the cases that just press OK; the loop tests it before the call.
        Act act = {};
    };
    // An altitude of 0 stands for not set: with city A2 it becomes 250, while -12 is a real value
    // and stays. Text that is no number leaves the last valid altitude, so abc over 320 writes
    // 320. The field shows no decimals, yet a stored 1250.4 displayed as 1250 is written back as
    // 1250.4 when the user does not touch it. A new pick of city or country resets the town to -1
    // and takes the city's altitude; where the picked country has no cities, altitude and city id
    // remain.
    const Case cases[] = {
        {"an empty map",
         {"flows", t},
         {},
         {2, 0, gammaCities, "50", false, true},
         {2, L"G1", -1, 50.0f, true, false}},
        {"an empty map, condensation: the winter flag on",
         {"dew", t},
         {},
         {2, 0, gammaCities, "50", true, true},
         {2, L"G1", -1, 50.0f, true, true}},
        {"country 5 of 3: the last country, its first city, no town",
         {"flows", t},
         {{t + "_climatic_country", 5},
          {t + "_climatic_city_id", std::wstring(L"G2")},
          {t + "_climatic_town_id", 1}},
         {2, 0, gammaCities, "50", false, true},
         {2, L"G1", -1, 50.0f, true, false}},
        {"a city beyond the last: the last",
         {"flows", t},
         {{t + "_climatic_country", 0}, {t + "_climatic_city", 9}},
         {0, 2, alphaCities, "400", false, true},
         {0, L"A3", -1, 400.0f, true, false}},
        {"a country without cities: no city, the altitude kept",
         {"flows", t},
         {{t + "_climatic_country", 1}, {t + "_climatic_altitude", 700.0f}},
         {1, -1, {}, "700", false, true},
         {1, std::nullopt, -1, 700.0f, true, false}},
        {"an empty country list: >> does nothing",
         {"flows", t, true},
         {{t + "_climatic_city_id", std::wstring(L"OLD")}},
         {-1, -1, {}, "0", false, true},
         {-1, L"OLD", -1, 0.0f, true, false},
         [](wxDialog&, ZoneControls& c) { press(*c.grab); }},
        {"altitude 0 is the city's",
         {"flows", t},
         {{t + "_climatic_country", 0}, {t + "_climatic_city_id", std::wstring(L"A2")}},
         {0, 1, alphaCities, "250", false, true},
         {0, L"A2", -1, 250.0f, true, false}},
        {"a negative altitude stays",
         {"flows", t},
         {{t + "_climatic_country", 0},
          {t + "_climatic_city_id", std::wstring(L"A2")},
          {t + "_climatic_altitude", -12.0f}},
         {0, 1, alphaCities, "-12", false, true},
         {0, L"A2", -1, -12.0f, true, false}},
        {"abc typed keeps the last altitude",
         {"flows", t},
         {{t + "_climatic_country", 0}, {t + "_climatic_altitude", 320.0f}},
         {0, 0, alphaCities, "320", false, true},
         {0, L"A1", -1, 320.0f, true, false},
         [](wxDialog&, ZoneControls& c) { c.altitude->SetValue("abc"); }},
        {"1250.4 typed",
         {"flows", t},
         {{t + "_climatic_country", 0}},
         {0, 0, alphaCities, "100", false, true},
         {0, L"A1", -1, 1250.4f, true, false},
         [](wxDialog&, ZoneControls& c) { c.altitude->SetValue("1250.4"); }},
        {"a stored 1250.4 shows without decimals",
         {"flows", t},
         {{t + "_climatic_country", 0}, {t + "_climatic_altitude", 1250.4f}},
         {0, 0, alphaCities, "1250", false, true},
         {0, L"A1", -1, 1250.4f, true, false}},
        {"humidity: no altitude rows, no winter flag even for condensation",
         {"dew", h},
         {{h + "_climatic_country", 0}},
         {0, 0, alphaCities, "100", false, false},
         {0, L"A1", -1, 100.0f, true, false}},
        {"humidity with the winter flag stored: its row",
         {"dew", h},
         {{h + "_climatic_country", 0}, {h + "_use_winter_project_t", true}},
         {0, 0, alphaCities, "100", true, false},
         {0, L"A1", -1, 100.0f, true, true}},
        {"condensation and a city with a winter design temperature",
         {"dew", t},
         {{t + "_climatic_country", 0}},
         {0, 0, alphaCities, "100", true, true},
         {0, L"A1", -1, 100.0f, true, true}},
        {"flows: no winter row for that city",
         {"flows", t},
         {{t + "_climatic_country", 0}},
         {0, 0, alphaCities, "100", false, true},
         {0, L"A1", -1, 100.0f, true, false}},
        {"mould with the flag stored: its row, which unticks",
         {"mold", t},
         {{t + "_climatic_country", 2}, {t + "_use_winter_project_t", true}},
         {2, 0, gammaCities, "50", true, true},
         {2, L"G1", -1, 50.0f, true, false},
         [](wxDialog&, ZoneControls& c) { untick(*c.winter); }},
        {"another city clears the town",
         {"flows", t},
         {{t + "_climatic_country", 0},
          {t + "_climatic_city_id", std::wstring(L"A1")},
          {t + "_climatic_town_id", 10},
          {t + "_climatic_altitude", 300.0f}},
         {0, 0, alphaCities, "300", false, true},
         {0, L"A2", -1, 250.0f, true, false},
         [](wxDialog&, ZoneControls& c) { choose(*c.city, 1); }},
        {"another country clears the town",
         {"flows", t},
         {{t + "_climatic_country", 0}, {t + "_climatic_town_id", 11}, {t + "_climatic_altitude", 120.0f}},
         {0, 0, alphaCities, "120", false, true},
         {2, L"G1", -1, 50.0f, true, false},
         [](wxDialog&, ZoneControls& c) { choose(*c.country, 2); }},
        {"a country without cities picked: the altitude and the stored city id stay",
         {"flows", t},
         {{t + "_climatic_country", 0},
          {t + "_climatic_city_id", std::wstring(L"A1")},
          {t + "_climatic_town_id", 10},
          {t + "_climatic_altitude", 300.0f}},
         {0, 0, alphaCities, "300", false, true},
         {1, L"A1", -1, 300.0f, true, false},
         [](wxDialog&, ZoneControls& c) { choose(*c.country, 1); }},
        {"Affected by altitude unticked: the typed altitude is still written",
         {"flows", t},
         {{t + "_climatic_country", 0}},
         {0, 0, alphaCities, "100", false, true},
         {0, L"A1", -1, 640.0f, false, false},
         [](wxDialog&, ZoneControls& c)
         {
             // Unticking locks the field and the >> button for the user. SetValue from code still
             // reaches a read-only field, which lets the case prove that OK writes 640 and not the
             // city's 100.
             untick(*c.affected);
             EXPECT_FALSE(c.altitude->IsEditable());
             EXPECT_FALSE(c.grab->IsEnabled());
             c.altitude->SetValue("640");
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Works on a copy, because showDlg writes its result into the map it is given.
        ci::ParameterMap map = c.stored;
        // A key that does not belong to the dialog; it must come through OK unchanged.
        map["unrelated"] = 7;
        // Made anew for each case, so the titles checked below belong to this case's dialog alone.
        ci::test::ModalDialogAnswers dialogs;
        Shown opened{};
        // Has to be set up before showDlg, which does not return until its modal dialog is closed.
        // The callback runs while the dialog is open and closes it through its OK button.
        dialogs.whileShown(
            [&](wxDialog& dialog)
            {
                ZoneControls controls = zoneControls(dialog);
                // Taken before the action, or the opening state would already contain what the
                // user changed.
                opened = whatIsShown(dialog);
                if (c.act)
                    c.act(dialog, controls);
                press(*controls.ok);
            });
        const bool confirmed =
            ClimaticZoneDlg::showDlg(frame, wxPoint(-1, -1), c.setting.emptyList ? noCountries : countries,
                                     layout, c.setting.variant, c.setting.prefix, map);
        EXPECT_TRUE(confirmed);
        // One title in the list also proves that no other dialog came up, such as a town picker
        // from >> on the empty country list.
        EXPECT_EQ(dialogs.titles(), std::vector<wxString>{"Climatic Zone"});
        expectShown(opened, c.opened);
        expectWritten(map, c.setting.prefix, c.written);
        EXPECT_EQ(ci::iparam("unrelated", map), 7);
    }
}

// Changes the city and the altitude first, so that a dialog writing to the map while the user
// edits would be caught, and not just one that writes on closing.
TEST_F(ClimaticZoneDlgTest, CancelLeavesTheMapAsItWasAndReturnsFalse)
{
    const std::string t = "temperature";
    ci::ParameterMap map{{t + "_climatic_country", 0}, {t + "_climatic_town_id", 11}};
    // The stored map lacks most of the dialog's keys. Comparing with this copy therefore also
    // covers defaults that the dialog fills in for itself on opening.
    const ci::ParameterMap before = map;
    ci::test::ModalDialogAnswers dialogs;
    dialogs.whileShown(
        [](wxDialog& dialog)
        {
            ZoneControls c = zoneControls(dialog);
            choose(*c.city, 2);
            c.altitude->SetValue("999");
            press(*c.cancel);
        });
    EXPECT_FALSE(ClimaticZoneDlg::showDlg(frame, wxPoint(-1, -1), countries, layout, "dew", t, map));
    EXPECT_TRUE(boundary_panel_test::changedKeys(before, map).empty());
}

// Checks the position and the grid cells in one opening. The dew variant with air_temperature is
// used because both the altitude rows and the winter row are then on display.
TEST_F(ClimaticZoneDlgTest, TheDialogOpensWhereItIsAskedWithTheCellsOfItsForm)
{
    ci::ParameterMap map{{"air_temperature_climatic_country", 0}};
    ci::test::ModalDialogAnswers dialogs;
    dialogs.whileShown(
        [](wxDialog& dialog)
        {
            EXPECT_EQ(dialog.GetTitle(), "Climatic Zone");
            // At the given place, not centred.
            EXPECT_EQ(dialog.GetPosition(), wxPoint(40, 60));
            ZoneControls c = zoneControls(dialog);
            // The grid is the second item of the dialog's own sizer. Another item put in front of
            // it would make this cast give null or find a different sizer.
            auto* grid = dynamic_cast<wxGridBagSizer*>(dialog.GetSizer()->GetItem(1)->GetSizer());
            ASSERT_NE(grid, nullptr);
            // Four columns in all: label, field, unit and button. The country and city choices
            // span columns 1 to 3, so they end level with the >> button of the altitude row. The
            // altitude cell holds the field's holder, not the text control itself.
            const struct
            {
                wxWindow* window;
                int row, column, columns;
            } cells[] = {{labelOf(dialog, "Country:"), 0, 0, 1},
                         {c.country, 0, 1, 3},
                         {labelOf(dialog, "Nearest City:"), 1, 0, 1},
                         {c.city, 1, 1, 3},
                         {labelOf(dialog, "Local Altitude:"), 2, 0, 1},
                         {c.altitudeHolder, 2, 1, 1},
                         {labelOf(dialog, "m"), 2, 2, 1},
                         {c.grab, 2, 3, 1},
                         {labelOf(dialog, "Affected by altitude:"), 3, 0, 1},
                         {c.affected, 3, 1, 1},
                         {labelOf(dialog, "Use winter project T:"), 4, 0, 1},
                         {c.winter, 4, 1, 1}};
            for (const auto& cell : cells)
            {
                ASSERT_NE(cell.window, nullptr);
                // Puts the label of the window into a failure message, since all the cells share
                // the same checks.
                SCOPED_TRACE(cell.window->GetLabel());
                wxGBSizerItem* item = grid->FindItem(cell.window);
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->GetPos(), wxGBPosition(cell.row, cell.column));
                EXPECT_EQ(item->GetSpan(), wxGBSpan(1, cell.columns));
            }
            // The button must not be taller than the field beside it, or it would stretch the
            // altitude row.
            EXPECT_LE(c.grab->GetSize().GetHeight(), c.altitudeHolder->GetSize().GetHeight());
            EXPECT_LE(c.country->GetMaxSize().GetWidth(), 200);
            EXPECT_TRUE(c.altitude->HasFlag(wxTE_RIGHT));
            press(*c.cancel);
        });
    ClimaticZoneDlg::showDlg(frame, wxPoint(40, 60), countries, layout, "dew", "air_temperature", map);
}

// Opens the picker three times from one zone dialog: once with a town chosen, once cancelled and
// once confirmed with an empty list. The last two must leave the first result alone, which the
// final map confirms with town 12 and 410 m.
TEST_F(ClimaticZoneDlgTest, TheTownPickerGivesItsTownAndAltitudeAndKeepsTheCity)
{
    const std::string t = "air_temperature";
    ci::ParameterMap map{{t + "_climatic_country", 0}, {t + "_climatic_city_id", std::wstring(L"A2")}};
    ci::test::ModalDialogAnswers dialogs;
    // Declared outside the callbacks so that the town names outlive the picker and can be compared
    // at the end.
    std::vector<wxString> listed;
    dialogs.whileShown(
        [&](wxDialog& dialog)
        {
            ZoneControls c = zoneControls(dialog);
            // The answer for the picker is registered before >> is pressed, because that press
            // opens a second modal dialog and returns after it has closed. The checks after the
            // press therefore already see the picker's result.
            dialogs.whileShown(
                [&](wxDialog& picker)
                {
                    TownControls towns = townControls(picker);
                    const wxArrayString strings = towns.list->GetStrings();
                    listed.assign(strings.begin(), strings.end());
                    // Row 2 is the town at 410 m. The city stays at position 1, whose own altitude
                    // is 250, so the 410 can come from nowhere but the town.
                    towns.list->SetSelection(2);
                    press(*towns.ok);
                });
            press(*c.grab);
            EXPECT_EQ(c.altitude->GetValue(), "410");
            EXPECT_EQ(c.city->GetSelection(), 1);
            // Cancel in the picker changes nothing, and neither does OK with no
            // town listed: its altitude 0 would stand for the city's.
            dialogs.answer(wxID_CANCEL);
            press(*c.grab);
            EXPECT_EQ(c.altitude->GetValue(), "410");
            dialogs.whileShown(
                [&](wxDialog& picker)
                {
                    TownControls towns = townControls(picker);
                    // A search text that matches no town empties the list, which leaves OK with
                    // nothing to select.
                    towns.search->SetValue("nowhere");
                    EXPECT_EQ(towns.list->GetCount(), 0u);
                    press(*towns.ok);
                });
            press(*c.grab);
            EXPECT_EQ(c.altitude->GetValue(), "410");
            press(*c.ok);
        });
    ASSERT_TRUE(ClimaticZoneDlg::showDlg(frame, wxPoint(-1, -1), countries, layout, "flows", t, map));
    EXPECT_EQ(listed, (std::vector<wxString>{"A, Aldon Hill, 300 m a.s.l.", "A, Brent Low, 120 m a.s.l.",
                                             "A, Corvo Top, 410 m a.s.l."}));
    // The order proves that each of the three presses really opened the picker; without it, an
    // unchanged altitude could also mean that nothing had happened.
    EXPECT_EQ(dialogs.titles(), (std::vector<wxString>{"Climatic Zone", "Towns", "Towns", "Towns"}));
    expectWritten(map, t, {0, L"A2", 12, 410.0f, true, false});
}

// Goes past showDlg and its map: the dialog is built directly, run, and asked for its values. It
// lives on the stack, so the accessors can still be read once the modal loop has ended.
TEST_F(ClimaticZoneDlgTest, ACallerThatBuildsTheDialogReadsTheChoiceAfterOK)
{
    // Starts without a country, city or town, so the values read below come from the picks inside
    // the callback.
    ClimaticZoneDlg dialog(frame, countries, layout, -1, -1, -1, 0.0f, true, false);
    const int result = ci::test::runModal(dialog,
                                          [&]
                                          {
                                              ZoneControls c = zoneControls(dialog);
                                              choose(*c.country, 2);
                                              choose(*c.city, 1);
                                              // Typed after the city pick, which would otherwise
                                              // put that city's 80 m into the field. Reading 95
                                              // afterwards shows that the later entry wins.
                                              c.altitude->SetValue("95");
                                              press(*c.ok);
                                          });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.country(), 2);
    EXPECT_EQ(dialog.city(), 1);
    // No town was picked, and choosing a country and a city does not supply one.
    EXPECT_EQ(dialog.town(), -1);
    EXPECT_FLOAT_EQ(dialog.altitude(), 95.0f);
    EXPECT_TRUE(dialog.affectedByAltitude());
    EXPECT_FALSE(dialog.useWinterProjectT());
}

} // namespace climatic_zone_dlg_test
