// The "Towns" picker on real windows: its list, the filter as the user types,
// and the town and altitude it gives for the selected line.

#include "ClimaticZoneTestSupport.h"

#include "BoundaryPanelTestSupport.h"
#include "GuiTestEnvironment.h"
#include "KeyboardInput.h"

#include "wxTorviBoundaryPanel/TownDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>

#include <vector>

namespace town_dlg_test
{

using namespace climatic_zone_test;
using ci::heat_conduction_2d::ClimaticTown;
using TorviKastelworksWidgets::TownDlg;

// Each test hands run() a list of towns and a lambda. run() builds a fresh dialog over the frame
// and shows it modally, and the lambda drives it through its controls, checks what town() and
// altitude() answer, and presses OK or Cancel as its last step. The checks sit inside the lambda
// because the dialog is gone once run() returns.
class TownDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = boundary_panel_test::shownFrame("towns", wxSize(800, 600));
        layout = boundary_panel_test::testLayout();
    }
    void TearDown() override
    {
        // Destroy() on a top-level window only schedules its deletion, so the events are pumped
        // here to keep the frame from living on into the next test.
        frame->Destroy();
        ci::test::processPendingEvents();
    }

    // Runs the picker on `towns`; `during` acts on its controls and ends it.
    int run(const std::vector<ClimaticTown>& towns,
            const std::function<void(TownDlg&, TownControls&)>& during)
    {
        // The dialog lives on the stack of this call, so the references that `during` receives
        // must not be kept beyond it.
        TownDlg dialog(frame, towns, layout);
        return ci::test::runModal(dialog,
                                  [&]
                                  {
                                      TownControls controls = townControls(dialog);
                                      during(dialog, controls);
                                  });
    }

    wxFrame* frame = nullptr;
    boost::shared_ptr<TorviKastelworksWidgets::TorviGraphicLayout> layout;
    // "Hill" stands at the end, at the start and in lower case inside a name, which gives the
    // filter three separated matches. 210.4 is the one altitude whose shown text, 210, differs
    // from the stored value.
    const std::vector<ClimaticTown> towns = {
        town(L"A", L"Aldon Hill", 300.0f), town(L"A", L"Brent Low", 120.0f), town(L"B", L"Hillcrest", 80.0f),
        town(L"B", L"école", 210.4f),      town(L"C", L"Corvo Top", 410.0f), town(L"C", L"Underhill", 55.0f)};
};

std::vector<wxString> lines(const wxListBox& list)
{
    // Copied into a vector so that one comparison checks count, order and text together.
    const wxArrayString strings = list.GetStrings();
    return std::vector<wxString>(strings.begin(), strings.end());
}

// Same order as `towns`, so an index here is also the town's index in the full list.
const std::vector<wxString> allLines = {L"A, Aldon Hill, 300 m a.s.l.", L"A, Brent Low, 120 m a.s.l.",
                                        L"B, Hillcrest, 80 m a.s.l.",   L"B, école, 210 m a.s.l.",
                                        L"C, Corvo Top, 410 m a.s.l.",  L"C, Underhill, 55 m a.s.l."};

TEST_F(TownDlgTest, OpensAt400By300CentredWithEveryTownAndTheFirstSelected)
{
    run(towns,
        [&](TownDlg& dialog, TownControls& c)
        {
            EXPECT_EQ(dialog.GetTitle(), "Towns");
            EXPECT_EQ(dialog.GetSize(), wxSize(400, 300));
            // Centred on its parent, not shrunk to its content.
            const wxRect parent = frame->GetRect();
            const wxRect shown = dialog.GetRect();
            // Halving the sizes drops odd pixels, hence a tolerance of 2 instead of equality.
            EXPECT_NEAR(shown.GetLeft() + shown.GetWidth() / 2, parent.GetLeft() + parent.GetWidth() / 2, 2);
            EXPECT_NEAR(shown.GetTop() + shown.GetHeight() / 2, parent.GetTop() + parent.GetHeight() / 2, 2);
            EXPECT_EQ(lines(*c.list), allLines);
            EXPECT_EQ(c.list->GetSelection(), 0);
            // The fifth line is town 4.
            c.list->SetSelection(4);
            EXPECT_EQ(dialog.town(), 4);
            EXPECT_FLOAT_EQ(dialog.altitude(), 410.0f);
            press(*c.ok);
        });
}

TEST_F(TownDlgTest, TheFilterListsEveryMatchingLineInAnyCaseAndMapsItBackToTheFullList)
{
    const struct
    {
        const char* typed;
        std::vector<wxString> listed;
        int pick;
        int town;
        float altitude;
    } cases[] = {
        {"HILL", {allLines[0], allLines[2], allLines[5]}, 2, 5, 55.0f},
        {"ÉCOLE", {allLines[3]}, 0, 3, 210.4f},
        {"m a.s.l.", allLines, 1, 1, 120.0f},
        {"nowhere", {}, -1, -1, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const int result =
            run(towns,
                [&](TownDlg& dialog, TownControls& controls)
                {
                    // SetValue() sends a text event, which ChangeValue() would not, so the filter
                    // runs without keystrokes.
                    controls.search->SetValue(wxString::FromUTF8(c.typed));
                    EXPECT_EQ(lines(*controls.list), c.listed);
                    // Filtering selects the first remaining line, so a town is chosen before the
                    // user clicks one.
                    EXPECT_EQ(controls.list->GetSelection(), c.listed.empty() ? wxNOT_FOUND : 0);
                    if (c.pick >= 0)
                        controls.list->SetSelection(c.pick);
                    EXPECT_EQ(dialog.town(), c.town);
                    EXPECT_FLOAT_EQ(dialog.altitude(), c.altitude);
                    press(*controls.ok);
                });
        // OK closes the dialog with wxID_OK even for "nowhere", where no town is selected, so a
        // caller has to check town() for -1 as well as the result.
        EXPECT_EQ(result, wxID_OK);
    }
}

TEST_F(TownDlgTest, ClearingTheFilterRestoresTheFullListInItsOrder)
{
    run(towns,
        [&](TownDlg& dialog, TownControls& c)
        {
            // "co" matches inside "école" and, in another case, at the start of "Corvo Top".
            ci::test::typeInto(*c.search, "co");
            EXPECT_EQ(lines(*c.list), (std::vector<wxString>{allLines[3], allLines[4]}));
            c.search->SetValue(wxEmptyString);
            EXPECT_EQ(lines(*c.list), allLines);
            c.list->SetSelection(3);
            EXPECT_EQ(dialog.town(), 3);
            press(*c.cancel);
        });
}

TEST_F(TownDlgTest, AnEmptyListSelectsNothing)
{
    run({},
        [&](TownDlg& dialog, TownControls& c)
        {
            EXPECT_EQ(c.list->GetCount(), 0u);
            EXPECT_EQ(c.list->GetSelection(), wxNOT_FOUND);
            EXPECT_EQ(dialog.town(), -1);
            EXPECT_FLOAT_EQ(dialog.altitude(), 0.0f);
            // Filtering a list that was empty from the start must also leave it without a town.
            c.search->SetValue("a");
            EXPECT_EQ(dialog.town(), -1);
            press(*c.ok);
        });
}

} // namespace town_dlg_test
