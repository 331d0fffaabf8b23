// The heating and monthly-value dialogs on real windows: their windows, the
// values shown and read back in the display unit, Copy All, the imports
// from a climatic city and from the temperature import, and Cancel. Unit
// factors are those of the "US" set: °F = 1.8 °C + 32.

#include "BoundaryPanelTestSupport.h"
#include "ClimaticZoneTestSupport.h"
#include "CurveEditorTestSupport.h"
#include "MonthlyValuesTestSupport.h"
#include "../StatusNotice.h"

#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"

#include "wxTorviBoundaryPanel/HeatingDlg.h"
#include "wxTorviBoundaryPanel/PerMonthFlowRateDlg.h"
#include "wxTorviBoundaryPanel/PerMonthHumidityDlg.h"
#include "wxTorviBoundaryPanel/PerMonthTemperatureDlg.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include "units_manager/UnitsManager.h"

#include <boost/make_shared.hpp>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace monthly_value_dlgs_test
{

using climatic_zone_test::press;
using curve_editor_test::buttonLabelled;
using monthly_values_test::climaticBoundary;
using monthly_values_test::isoSaturationPressure;
using monthly_values_test::monthlyCountries;
using namespace TorviKastelworksWidgets;

// Expected row labels, row 0 being January. The notices checked further down quote the same names.
const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};

// Common ground of the dialog tests. A test builds its dialog on `frame`, drives it through run()
// and then reads the dialog's public result members, so the dialog has to outlive the run() call.
class MonthlyValueDlgsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = boundary_panel_test::shownFrame("monthly values", wxSize(400, 300));
        layout = boundary_panel_test::testLayout();
        units = boost::make_shared<ci::UnitsManager>();
        // The column titles and cell texts follow the current unit set, so each test starts from
        // SI. A test of the display unit switches to "US" before it builds its dialog.
        units->setCurrentUnitsSet(L"SI");
    }
    void TearDown() override
    {
        frame->Destroy();
        // Destroy() on a top-level window only queues the deletion. Running the pending events
        // here lets it happen before the next test opens its own frame.
        ci::test::processPendingEvents();
    }

    // Shows the dialog modally; `during` acts in it and must end it.
    int run(wxDialog& dialog, std::function<void(wxDialog&)> during)
    {
        ci::test::ModalDialogAnswers dialogs;
        // Published so that `during` can queue the answer to a second dialog opened from the first
        // one. The object lives on this stack frame, hence the reset once ShowModal() has
        // returned.
        answers = &dialogs;
        dialogs.whileShown(std::move(during));
        const int result = dialog.ShowModal();
        answers = nullptr;
        return result;
    }

    // Returned by value although a window cannot be copied: the returned temporary is built
    // directly in the caller's variable. With no `boundaries` the import has no zone to start
    // from, which is enough for tests that do not import.
    PerMonthTemperatureDlg temperatureDialog(const std::vector<float>& values,
                                             const std::vector<ci::ParameterMap>& boundaries = {})
    {
        return PerMonthTemperatureDlg(frame, "flows", values, monthlyCountries(), layout, boundaries, {}, {},
                                      {}, {}, units);
    }

    // Finds the button by its standard id, so it serves the dialog under test as well as an import
    // dialog opened from it.
    static void ok(wxDialog& dialog) { press(*dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK))); }

    // Raw pointer without ownership here: wxWidgets deletes the frame after TearDown() calls
    // Destroy().
    wxFrame* frame = nullptr;
    boost::shared_ptr<TorviGraphicLayout> layout;
    boost::shared_ptr<ci::UnitsManager> units;
    // Set only while run() is showing a dialog; code outside `during` finds it null.
    ci::test::ModalDialogAnswers* answers = nullptr;
};

// The dialogs are only constructed here, not shown, so titles, labels and buttons must be complete
// after the constructor.
TEST_F(MonthlyValueDlgsTest, TheThreeWindowsShowTwelveMonthRows)
{
    PerMonthTemperatureDlg temperature = temperatureDialog(std::vector<float>(12, 0.0f));
    PerMonthHumidityDlg humidity(frame, layout, std::vector<float>(12, 0.0f), monthlyCountries());
    PerMonthFlowRateDlg flowRate(frame, layout, std::vector<float>(12, 0.0f), units);
    // The grid is listed beside its dialog because grid() belongs to the concrete classes and
    // cannot be reached through the wxDialog reference.
    const struct
    {
        wxDialog& dialog;
        wxGrid* grid;
        const char* column;
        const char* title;
        bool import;
    } cases[] = {
        {temperature, temperature.grid(), "Temperature [°C]", "Temperatures", true},
        {humidity, humidity.grid(), "Humidity (%)", "Humidity", true},
        {flowRate, flowRate.grid(), "Flow rate [W/m²]", "Flow rate", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.dialog.GetTitle(), c.title);
        // Fatal on purpose, as the loop over the labels below asks for rows 0 to 11.
        ASSERT_EQ(c.grid->GetNumberRows(), 12);
        EXPECT_EQ(c.grid->GetNumberCols(), 1);
        EXPECT_EQ(c.grid->GetColLabelValue(0), wxString::FromUTF8(c.column));
        for (int row = 0; row < 12; ++row)
            EXPECT_EQ(c.grid->GetRowLabelValue(row), months[row]);
        EXPECT_NE(buttonLabelled(c.dialog, "Copy All"), nullptr);
        // buttonLabelled() gives null when no such button exists, so this checks both presence and
        // absence: the flow rate dialog must not offer the import.
        EXPECT_EQ(buttonLabelled(c.dialog, "Import from climatic zone") != nullptr, c.import);
    }
}

// Values are held in °C and only the cells are in °F. 20 °C is shown as 1.8 × 20 + 32 = 68.00, and
// on OK the typed 212 °F comes back as (212 - 32) / 1.8 = 100 °C. January and April are left
// untouched and must survive the round trip.
TEST_F(MonthlyValueDlgsTest, TemperaturesAreShownAndReadInTheDisplayUnit)
{
    units->setCurrentUnitsSet(L"US");
    std::vector<float> values(12, 10.0f);
    values[0] = 20.0f;
    PerMonthTemperatureDlg dialog = temperatureDialog(values);
    EXPECT_EQ(dialog.grid()->GetColLabelValue(0), wxString::FromUTF8("Temperature [°F]"));
    wxString shown;
    const int result = run(dialog,
                           [&](wxDialog&)
                           {
                               shown = dialog.grid()->GetCellValue(0, 0);
                               // An empty cell counts as 0 in the display unit, not as 0 °C: (0 -
                               // 32) / 1.8 = -160/9, about -17.78 °C.
                               dialog.grid()->SetCellValue(1, 0, "");
                               // A unit behind the number does not disturb the reading.
                               dialog.grid()->SetCellValue(2, 0, "212 F");
                               ok(dialog);
                           });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(shown, "68.00");
    EXPECT_NEAR(dialog.m_vValues[0], 20.0f, 1e-4);
    EXPECT_NEAR(dialog.m_vValues[1], -160.0f / 9.0f, 1e-4);
    EXPECT_NEAR(dialog.m_vValues[2], 100.0f, 1e-4);
    EXPECT_NEAR(dialog.m_vValues[3], 10.0f, 1e-4);
}

// No month colder than absolute zero: -273.15 °C, -459.67 °F (1.8 × -273.15 + 32).
TEST_F(MonthlyValueDlgsTest, ATypedTemperatureBelowAbsoluteZeroIsHeldThereInTheDisplayUnit)
{
    units->setCurrentUnitsSet(L"US");
    PerMonthTemperatureDlg dialog = temperatureDialog(std::vector<float>(12, 10.0f));
    const widgets_test::StatusNotice status(*frame);
    const int result = run(dialog,
                           [&](wxDialog&)
                           {
                               wxGrid& grid = *dialog.grid();
                               // typeIntoCell() enters the text as a user would, which brings the
                               // correction and its notice. SetCellValue(), used in other tests,
                               // changes the cell without a cell-changed event.
                               ci::test::typeIntoCell(grid, 0, 0, "-500");
                               EXPECT_EQ(grid.GetCellValue(0, 0), "-459.67");
                               EXPECT_EQ(status.text(), wxString::FromUTF8("-500 is below the minimum -459.67 °F of "
                                                                           "\"January\": -459.67 °F used."));
                               // With a decimal comma this is 0.07 °F above the minimum, so the
                               // text stays exactly as typed instead of being rewritten with a
                               // point.
                               ci::test::typeIntoCell(grid, 1, 0, "-459,6");
                               EXPECT_EQ(grid.GetCellValue(1, 0), "-459,6");
                               ok(dialog);
                           });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_NEAR(dialog.m_vValues[0], -273.15f, 1e-3);
    // (-459.6 - 32) / 1.8 is about -273.111 °C. The tolerance of 0.001 is narrow enough to tell it
    // from the limit of -273.15.
    EXPECT_NEAR(dialog.m_vValues[1], (-459.6f - 32.0f) / 1.8f, 1e-3);
    EXPECT_NEAR(dialog.m_vValues[2], 10.0f, 1e-4);
}

// The factor from W/m² to the US unit is 0.31699832732, so 100 is shown as 31.6998, with four
// decimals where temperatures have two. A typed 1 goes back the other way, to about 3.1546 W/m².
TEST_F(MonthlyValueDlgsTest, FlowRatesAreShownAndReadInTheDisplayUnit)
{
    units->setCurrentUnitsSet(L"US");
    PerMonthFlowRateDlg dialog(frame, layout, std::vector<float>(12, 100.0f), units);
    wxString shown;
    run(dialog,
        [&](wxDialog&)
        {
            shown = dialog.grid()->GetCellValue(0, 0);
            dialog.grid()->SetCellValue(1, 0, "1");
            ok(dialog);
        });
    EXPECT_EQ(shown, "31.6998");
    // The tolerance leaves room for a value read back from the rounded cell text: 31.6998 /
    // 0.31699832732 is about 99.9999.
    EXPECT_NEAR(dialog.m_vValues[0], 100.0f, 1e-3);
    EXPECT_NEAR(dialog.m_vValues[1], 1.0 / 0.31699832732, 1e-4);
}

// Covers the reading done by OK alone, since SetCellValue() leaves the odd texts in the cells as
// they are. Leading blanks are skipped and trailing letters ignored. Text without a number, an
// empty cell and a number too large to represent (1e999) all give 0, not the previous 50.
TEST_F(MonthlyValueDlgsTest, TypedHumiditiesKeepTheirLeadingNumber)
{
    PerMonthHumidityDlg dialog(frame, layout, std::vector<float>(12, 50.0f), monthlyCountries());
    const struct
    {
        int row;
        const char* text;
        float expected;
    } rows[] = {{0, "12abc", 12.0f}, {1, "abc", 0.0f}, {2, "  7.5", 7.5f}, {3, "", 0.0f}, {4, "1e999", 0.0f}};
    run(dialog,
        [&](wxDialog&)
        {
            for (const auto& r : rows)
                dialog.grid()->SetCellValue(r.row, 0, r.text);
            ok(dialog);
        });
    for (const auto& r : rows)
        EXPECT_EQ(dialog.m_vValues[static_cast<std::size_t>(r.row)], r.expected) << r.text;
    // June was not edited and keeps its value, so the zeros above come from the texts and not from
    // a general reset.
    EXPECT_EQ(dialog.m_vValues[5], 50.0f);
}

TEST_F(MonthlyValueDlgsTest, ACellNotTakenAsTypedShowsWhatOkStoresAndSaysSo)
{
    PerMonthHumidityDlg dialog(frame, layout, std::vector<float>(12, 50.0f), monthlyCountries());
    // The dialog is not shown in this test, so the initialisation that normally comes with showing
    // it is started by hand.
    dialog.InitDialog();
    wxGrid& grid = *dialog.grid();
    const widgets_test::StatusNotice status(*frame);
    // The rows run in order on one grid and build on each other. February is entered twice:
    // "12,5,1" leaves it corrected and marked, then "45 %" is accepted and must clear both the
    // mark and the notice.
    const struct
    {
        int row;
        const char* typed;
        const char* shown;
        const char* notice; // null: taken as typed
    } cells[] = {
        {0, "abc", "0.00", "\"abc\" is no number for \"January\": the default 0.00 % used."},
        {1, "12,5,1", "12.50", "Only the number at the start of \"12,5,1\" is read for \"February\": 12.50 % used."},
        {1, "45 %", "45 %", nullptr},
        {2, "65,5", "65,5", nullptr},
        {3, "150", "100.00", "150 is above the maximum 100.00 % of \"April\": 100.00 % used."},
        {4, "-2", "0.00", "-2 is below the minimum 0.00 % of \"May\": 0.00 % used."},
    };
    for (const auto& c : cells)
    {
        ci::test::typeIntoCell(grid, c.row, 0, c.typed);
        EXPECT_EQ(grid.GetCellValue(c.row, 0), c.shown) << c.typed;
        // The warning colour is the mark of a corrected cell. It is compared in both directions,
        // so an accepted entry must not carry it.
        const bool marked = grid.GetCellBackgroundColour(c.row, 0) == layout->m_warningColor;
        EXPECT_EQ(marked, c.notice != nullptr) << c.typed;
        // An accepted entry must leave the status text empty, which also shows that the notice of
        // the entry before it is gone.
        EXPECT_EQ(status.text(), c.notice != nullptr ? wxString::FromUTF8(c.notice) : wxString()) << c.typed;
        if (c.notice != nullptr)
        {
            EXPECT_EQ(grid.GetGridWindow()->GetToolTipText(), wxString::FromUTF8(c.notice));
        }
    }
    dialog.Destroy();
}

// Copy All takes its text from the row of the grid cursor. The first press happens without a
// cursor and must change nothing; the second must copy the text verbatim, neither read as 3.5 nor
// formatted as "3.50".
TEST_F(MonthlyValueDlgsTest, CopyAllWritesTheCursorsTextUnchanged)
{
    PerMonthHumidityDlg dialog(frame, layout, std::vector<float>(12, 50.0f), monthlyCountries());
    dialog.InitDialog();
    wxGrid& grid = *dialog.grid();
    // Precondition of the first press: with a cursor already on a row, the unchanged cells below
    // would prove nothing, as every row holds "50.00".
    ASSERT_LT(grid.GetGridCursorRow(), 0) << "a new grid has no cursor";
    press(*buttonLabelled(dialog, "Copy All"));
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(grid.GetCellValue(row, 0), "50.00");

    grid.SetCellValue(2, 0, " 3.5x");
    grid.SetGridCursor(2, 0);
    press(*buttonLabelled(dialog, "Copy All"));
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(grid.GetCellValue(row, 0), " 3.5x");
    dialog.Destroy();
}

// The import turns a city's monthly temperature and vapour pressure into relative humidity, 100 ×
// pressure / saturation pressure, held between 0 and 100 %. Cancelling the zone dialog must leave
// the humidities alone, even though the outer dialog is closed with OK in both cases.
TEST_F(MonthlyValueDlgsTest, HumiditiesImportedFromAClimaticCity)
{
    const struct
    {
        const char* name;
        bool accept;
    } cases[] = {{"accepted", true}, {"cancelled", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PerMonthHumidityDlg dialog(frame, layout, std::vector<float>(12, 50.0f), monthlyCountries());
        std::vector<wxString> shown;
        const int result = run(dialog,
                               [&](wxDialog&)
                               {
                                   // Queued before the button is pressed, because the press opens
                                   // the zone dialog modally and returns only after that dialog
                                   // has closed.
                                   answers->whileShown(
                                       [&](wxDialog& zone)
                                       {
                                           climatic_zone_test::ZoneControls controls =
                                               climatic_zone_test::zoneControls(zone);
                                           // City 1 is "Wet", whose January and February lie
                                           // outside the normal range while its other months are
                                           // plain.
                                           boundary_panel_test::choose(*controls.city, 1);
                                           press(c.accept ? *controls.ok : *controls.cancel);
                                       });
                                   press(*buttonLabelled(dialog, "Import from climatic zone"));
                                   // Collected before OK, so that the imported cell texts and the
                                   // stored values can be checked separately.
                                   for (int row = 0; row < 12; ++row)
                                       shown.push_back(dialog.grid()->GetCellValue(row, 0));
                                   ok(dialog);
                               });
        EXPECT_EQ(result, wxID_OK);
        if (!c.accept)
        {
            EXPECT_EQ(dialog.m_vValues, std::vector<float>(12, 50.0f));
            continue;
        }
        // Above saturation in January, no saturation pressure in February.
        EXPECT_EQ(shown[0], "100.00");
        EXPECT_EQ(shown[1], "0.00");
        // At 10 °C the saturation pressure is about 1227.3 Pa, so 600 Pa gives about 48.89 %.
        // January's 5000 Pa would give some 407 % and is held at 100.
        const double march = 100.0 * 600.0 / isoSaturationPressure(10.0);
        EXPECT_EQ(shown[2], wxString::Format("%.2f", march));
        EXPECT_EQ(dialog.m_vValues[0], 100.0f);
        EXPECT_EQ(dialog.m_vValues[1], 0.0f);
        // The stored value may come from the two-decimal text in the cell, which is off by up to
        // 0.005.
        EXPECT_NEAR(dialog.m_vValues[2], march, 0.006);
    }
}

// City temperatures arrive in °C, are shown in °F and are stored in °C again. Month i of Mona has
// i °C, so April (i = 3) shows 1.8 × 3 + 32 = 37.40 and stores 3. These Fahrenheit values need
// only one decimal, so the two shown lose nothing and the tight tolerance holds.
TEST_F(MonthlyValueDlgsTest, TemperatureImportShownInTheDisplayUnitAndReturnedInCelsius)
{
    units->setCurrentUnitsSet(L"US");
    // The zone of the first boundary: Mona, 0 to 11 °C.
    PerMonthTemperatureDlg dialog = temperatureDialog(std::vector<float>(12, 0.0f),
                                                      {climaticBoundary(0, L"Outside", L"M1", 100.0f, 20.0)});
    std::vector<wxString> shown;
    run(dialog,
        [&](wxDialog&)
        {
            // The import dialog is accepted as it opens, so the city used is the one preselected
            // from the boundary.
            answers->whileShown([](wxDialog& import) { ok(import); });
            press(*buttonLabelled(dialog, "Import from climatic zone"));
            for (int row = 0; row < 12; ++row)
                shown.push_back(dialog.grid()->GetCellValue(row, 0));
            ok(dialog);
        });
    for (std::size_t i = 0; i < 12; ++i)
    {
        EXPECT_EQ(shown[i], wxString::Format("%.2f", 1.8 * static_cast<double>(i) + 32.0));
        EXPECT_NEAR(dialog.m_vValues[i], static_cast<float>(i), 1e-4);
    }
}

// The boundary has a name but no "flows", hence no city to import from. Accepting the import still
// refills the grid from the stored values, and the 99 typed before it is lost because OK had not
// yet stored it.
TEST_F(MonthlyValueDlgsTest, AnImportWithoutAZoneRewritesTheRowsFromTheValues)
{
    PerMonthTemperatureDlg dialog =
        temperatureDialog(std::vector<float>(12, 5.0f), {ci::ParameterMap{{"name", std::wstring(L"Plain")}}});
    wxString afterImport;
    run(dialog,
        [&](wxDialog&)
        {
            dialog.grid()->SetCellValue(0, 0, "99");
            answers->whileShown([](wxDialog& import) { ok(import); });
            press(*buttonLabelled(dialog, "Import from climatic zone"));
            afterImport = dialog.grid()->GetCellValue(0, 0);
            ok(dialog);
        });
    EXPECT_EQ(afterImport, "5.00");
    EXPECT_EQ(dialog.m_vValues, std::vector<float>(12, 5.0f));
}

// The values are written on OK only: the 8 in the cell must not reach m_vValues.
TEST_F(MonthlyValueDlgsTest, CancelReadsNothingBack)
{
    PerMonthFlowRateDlg dialog(frame, layout, std::vector<float>(12, 3.0f), units);
    const int result = run(dialog,
                           [&](wxDialog&)
                           {
                               dialog.grid()->SetCellValue(0, 0, "8");
                               press(*dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL)));
                           });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(dialog.m_vValues, std::vector<float>(12, 3.0f));
}

// Lists of another length: the monthly dialogs show and read at most their
// twelve rows and keep the rest; the heating dialog always has 12 flags.
TEST_F(MonthlyValueDlgsTest, ListsOfAnotherLength)
{
    std::vector<float> long20(20, 4.0f);
    // A marker behind the twelfth entry. It has no row in the grid, so it must come through OK
    // unchanged and in place.
    long20[15] = 9.0f;
    PerMonthHumidityDlg longer(frame, layout, long20, monthlyCountries());
    run(longer,
        [&](wxDialog&)
        {
            // December is the last row there is, so this edit tests the upper end of what is read
            // back.
            longer.grid()->SetCellValue(11, 0, "6");
            ok(longer);
        });
    ASSERT_EQ(longer.m_vValues.size(), 20u);
    EXPECT_EQ(longer.m_vValues[11], 6.0f);
    EXPECT_EQ(longer.m_vValues[15], 9.0f);

    PerMonthHumidityDlg shorter(frame, layout, std::vector<float>(3, 4.0f), monthlyCountries());
    // Starts with a text no cell holds; otherwise the empty string expected below could also mean
    // that the cell was not read at all.
    wxString fourthRow = "unset";
    run(shorter,
        [&](wxDialog&)
        {
            fourthRow = shorter.grid()->GetCellValue(3, 0);
            ok(shorter);
        });
    EXPECT_EQ(fourthRow, "");
    // The nine rows without a value are blank, and OK must not append them as zeros: the list
    // keeps its three entries.
    EXPECT_EQ(shorter.m_vValues, std::vector<float>(3, 4.0f));
}

// Looks at direct children only and returns them in the order they were added to `root`. The
// heating test relies on that order, taking index 0 for January and 11 for December.
std::vector<wxCheckBox*> checkBoxes(wxWindow& root)
{
    std::vector<wxCheckBox*> found;
    for (wxWindow* child : root.GetChildren())
        if (auto* box = dynamic_cast<wxCheckBox*>(child))
            found.push_back(box);
    return found;
}

// Any flag other than 0 ticks its month, missing flags leave it unticked and flags past the
// twelfth are dropped. OK writes back plain 0 and 1, so {5, 0, 1, 0, -2} becomes 1, 0, 1, 0, 1
// followed by zeros up to December. Toff follows the rules of the cells for units, decimal commas
// and absolute zero, but a text without a number gives 18.0 here and not 0.
TEST_F(MonthlyValueDlgsTest, HeatingFlagsAndToff)
{
    const struct
    {
        const char* name;
        std::vector<int> flags;
        const char* typedTOff;
        double expectedTOff;
    } cases[] = {
        {"five flags, Toff typed", {5, 0, 1, 0, -2}, "16.5 °C", 16.5},
        {"twenty flags, no number", std::vector<int>(20, 1), "warm", 18.0},
        {"a decimal comma", {1}, "16,5", 16.5},
        {"below absolute zero", {1}, "-300", -273.15},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HeatingDlg dialog(frame, layout, c.flags, 18.0);
        EXPECT_EQ(dialog.GetTitle(), "Heating");
        std::vector<bool> ticked;
        wxString tOffShown;
        const int result = run(dialog,
                               [&](wxDialog&)
                               {
                                   const auto boxes = checkBoxes(dialog);
                                   ASSERT_EQ(boxes.size(), 12u);
                                   for (wxCheckBox* box : boxes)
                                       ticked.push_back(box->GetValue());
                                   // One tick is changed by hand in each case, to show that OK
                                   // reads the boxes and does not just return the flags it was
                                   // given.
                                   boxes[11]->SetValue(true);
                                   auto* field =
                                       curve_editor_test::descendants<TorviTextCtrl>(dialog).front();
                                   tOffShown = field->GetValue();
                                   // ChangeValue() sends no text event, so the typed Toff is
                                   // evaluated when OK is pressed.
                                   field->ChangeValue(c.typedTOff);
                                   ok(dialog);
                               });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(tOffShown, "18.00");
        std::vector<int> expected(12, 0);
        // Bounded by both lengths, as the cases have fewer and more than twelve flags. Months
        // without a flag keep the 0 that `expected` starts with.
        for (std::size_t i = 0; i < 12 && i < c.flags.size(); ++i)
        {
            EXPECT_EQ(ticked[i], c.flags[i] != 0) << i;
            expected[i] = c.flags[i] != 0 ? 1 : 0;
        }
        expected[11] = 1;
        EXPECT_EQ(dialog.m_vHeatingOn, expected);
        EXPECT_EQ(dialog.m_dTOff, c.expectedTOff);
    }
}

} // namespace monthly_value_dlgs_test
