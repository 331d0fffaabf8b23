// The glazing system window on real windows: what it shows of a system, the
// panel's layers and presets, edits through the grid's cell editors (typos
// among them), "Click to fill", hiding, a changed unit set, and systems read
// from projects that are malformed or cannot be solved.

#include "GlazingFrameDriving.h"
#include "GlazingReferenceValues.h"

#include "wxTorviFieldNotice/FieldMark.h"

#include "ModalDialogAnswers.h"

#include <wx/button.h>

namespace glazing_system_frame_test
{

using namespace glazing_frame_test;

// Zero-based and the last of the eight columns the first test counts, so a loop over c < kFill
// covers the value columns and leaves the fill cell out.
constexpr int kFill = 7;

// Goes through the rows from top to bottom, so comparing the result with a whole vector checks the
// number of rows along with their texts. Two panes give three entries: pane, gap, pane.
std::vector<wxString> column(const ShownFrame& shown, int col)
{
    std::vector<wxString> values;
    for (int row = 0; row < shown.grid().GetNumberRows(); ++row)
        values.push_back(shown.cell(row, col));
    return values;
}

std::vector<wxString> rowLabels(const ShownFrame& shown)
{
    std::vector<wxString> labels;
    for (int row = 0; row < shown.grid().GetNumberRows(); ++row)
        labels.push_back(shown.grid().GetRowLabelValue(row));
    return labels;
}

// ShownFrame hands the frame an empty system pointer here, so the rows come from the system the
// frame provides for itself.
TEST(GlazingSystemFrameTest, TheDefaultSystemShowsItsRowsColumnsAndGlobalValues)
{
    ShownFrame shown;
    wxGrid& grid = shown.grid();
    EXPECT_EQ(shown.frame->GetTitle(), "ISO 15099 Glazing System");
    // An assertion rather than an expectation, because the loop below reads column labels 0 to 7
    // and would ask the grid for labels it lacks if there were fewer.
    ASSERT_EQ(grid.GetNumberCols(), 8);
    const std::vector<wxString> headers = {"Name", "Thickness [mm]", "Flip", "τir", "ε1",
                                           "ε2",   "λ [W/mK]",       ""};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(grid.GetColLabelValue(c), headers[c]);
    EXPECT_EQ(rowLabels(shown), (std::vector<wxString>{"Glass 1", "Gap 1", "Glass 2"}));
    EXPECT_EQ(column(shown, 0), (std::vector<wxString>{"Glass", "Air", "Glass"}));
    EXPECT_EQ(column(shown, 1), (std::vector<wxString>{"4.0000", "12.0000", "4.0000"}));
    EXPECT_EQ(column(shown, 2), (std::vector<wxString>{"no", "", "no"}));
    EXPECT_EQ(column(shown, 4), (std::vector<wxString>{"0.8400", "", "0.8400"}));
    // A pane's λ is a stored input and has a fixed text. The gap's λ comes out of the solver, so
    // here it only has to be present; its size is checked against a reference value in the test of
    // malformed systems.
    EXPECT_EQ(column(shown, 6)[0], "1.0000");
    EXPECT_FALSE(column(shown, 6)[1].empty());
    EXPECT_EQ(column(shown, kFill),
              (std::vector<wxString>{"Click to fill", "Click to fill", "Click to fill"}));
    // Gap rows edit only their gas and width; the results and fill cells none.
    EXPECT_FALSE(grid.IsReadOnly(1, 0));
    EXPECT_FALSE(grid.IsReadOnly(1, 1));
    for (int c = 2; c <= kFill; ++c)
        EXPECT_TRUE(grid.IsReadOnly(1, c)) << c;
    for (int c = 0; c < kFill; ++c)
        EXPECT_FALSE(grid.IsReadOnly(0, c)) << c;
    EXPECT_TRUE(grid.IsReadOnly(0, kFill));
    // Three backgrounds have to stay distinct: a gap cell that has no value, the gap's computed
    // conductivity, and the fill cell.
    EXPECT_EQ(grid.GetCellBackgroundColour(1, 3), wxColour(40, 40, 40));
    EXPECT_EQ(grid.GetCellBackgroundColour(1, 6), wxColour(55, 40, 40));
    EXPECT_EQ(grid.GetCellBackgroundColour(0, kFill), wxColour(60, 60, 60));
    EXPECT_EQ(grid.GetRowLabelSize(), 150);

    const ci::ParameterMap& parameters = shown.frame->getParamsPanel()->getParameters(false);
    EXPECT_EQ(ci::dparam("tilt", parameters), 90.0);
    EXPECT_EQ(ci::iparam("layers", parameters), 2);
    // The stored height of 1 m is shown in millimetres. The conversion may round in the last bits,
    // hence the tolerant comparison.
    EXPECT_DOUBLE_EQ(ci::dparam("height", parameters), 1000.0);
    EXPECT_EQ(environmentShown(*shown.frame), "nfrc_100_2010_winter");
    // No database: no Browse button and no Browse column.
    EXPECT_FALSE(shown.frame->getBrowseButton()->IsShown());
    EXPECT_EQ(shown.frame->getBrowseColumn(), -1);
}

// n panes make 2n - 1 rows, panes on the even rows and gaps on the odd ones: 4 layers give 7 rows,
// 2 layers give 3. A pane on row r is therefore pane r / 2 in the system's lists, counted from
// zero.
TEST(GlazingSystemFrameTest, LayersAddNewPanesAndAirGapsAndDropTheLastOnes)
{
    ShownFrame shown;
    // Name and emissivity are moved off their defaults first. Otherwise the checks after shrinking
    // could not tell a kept first pane from one rebuilt with default values.
    typeCell(shown.grid(), 0, 0, "Outer pane");
    typeCell(shown.grid(), 0, 4, "0.1");
    typeParameter(*shown.frame, "layers", "4");
    ASSERT_EQ(shown.grid().GetNumberRows(), 7);
    EXPECT_EQ(column(shown, 1), (std::vector<wxString>{"4.0000", "12.0000", "4.0000", "12.0000", "4.0000",
                                                       "12.0000", "4.0000"}));
    EXPECT_EQ(rowLabels(shown)[6], "Glass 4");
    EXPECT_EQ(rowLabels(shown)[5], "Gap 3");
    // Rows 4 and 6 are the third and fourth panes, the ones just added. They must carry the
    // defaults and not copy the edited first pane.
    for (int row : {4, 6})
    {
        EXPECT_EQ(shown.cell(row, 0), "Glass");
        EXPECT_EQ(shown.cell(row, 2), "no");
        EXPECT_EQ(shown.cell(row, 3), "0.0000");
        EXPECT_EQ(shown.cell(row, 4), "0.8400");
        EXPECT_EQ(shown.cell(row, 5), "0.8400");
        EXPECT_EQ(shown.cell(row, 6), "1.0000");
    }
    for (int row : {3, 5})
        EXPECT_EQ(shown.cell(row, 0), "Air");
    EXPECT_EQ(shown.frame->getGapResults().size(), 3u);

    typeParameter(*shown.frame, "layers", "2");
    ASSERT_EQ(shown.grid().GetNumberRows(), 3);
    EXPECT_EQ(shown.cell(0, 0), "Outer pane");
    EXPECT_EQ(shown.cell(0, 4), "0.1000");
    // The lists have different lengths per pane: 2 panes need 3 thicknesses (pane, gap, pane) but
    // 4 emissivities, two for each pane. Both lists have to shrink together with the rows.
    EXPECT_EQ(shown.system().thickness.size(), 3u);
    EXPECT_EQ(shown.system().e.size(), 4u);
    EXPECT_EQ(shown.frame->getGapResults().size(), 1u);
}

TEST(GlazingSystemFrameTest, PresetsShowBothWaysAndAnyOtherSystemIsRewrittenAsWinterAtTheNextChange)
{
    {
        // Three fields are enough to make a system the summer preset; the remaining fields take no
        // part in recognising it.
        auto summer = boost::make_shared<hc::ISO15099GlazingSystem>();
        summer->t_in = 24.0;
        summer->t_ex = 32.0;
        summer->h_ex_c = 15.2;
        ShownFrame shown(summer);
        EXPECT_EQ(environmentShown(*shown.frame), "nfrc_100_2010_summer");
        // The choice's entries are addressed by position: 0 is winter and 1 is summer. Reordering
        // them would break this test and the failed solve test, which picks winter by the same
        // index.
        chooseEnvironment(*shown.frame, 0);
        EXPECT_EQ(shown.system().t_in, 21.0);
        EXPECT_EQ(shown.system().t_ex, -18.0);
        EXPECT_EQ(shown.system().h_ex_c, 26.0);
        chooseEnvironment(*shown.frame, 1);
        EXPECT_EQ(environmentShown(*shown.frame), "nfrc_100_2010_summer");
        EXPECT_EQ(shown.system().t_in, 24.0);
        EXPECT_EQ(shown.system().t_ex, 32.0);
        EXPECT_EQ(shown.system().h_ex_c, 15.2);
    }
    {
        // These values match neither preset. The panel still has to show one of its two entries,
        // and it falls back to winter.
        auto other = boost::make_shared<hc::ISO15099GlazingSystem>();
        other->t_in = 20.0;
        other->t_ex = 0.0;
        other->h_ex_c = 20.0;
        ShownFrame shown(other);
        EXPECT_EQ(environmentShown(*shown.frame), "nfrc_100_2010_winter");
        // Shown, not yet written.
        EXPECT_EQ(shown.system().t_in, 20.0);
        // The edit concerns only the second emissivity of the first pane, yet it also writes the
        // panel's environment into the system: 20, 0 and 20 become 21, -18 and 26. Opening a
        // window alone must not do that, which is why the stored value is checked before this
        // edit.
        typeCell(shown.grid(), 0, 5, "0.5");
        EXPECT_EQ(shown.system().e[1], 0.5);
        EXPECT_EQ(shown.system().t_in, 21.0);
        EXPECT_EQ(shown.system().t_ex, -18.0);
        EXPECT_EQ(shown.system().h_ex_c, 26.0);
    }
}

// Numbers typed into cells: the leading number of the text counts; a text
// without one, or one that is not finite, keeps the stored value, and the
// cell shows it again.
TEST(GlazingSystemFrameTest, TypedNumbersTakeTheirLeadingNumberAndTyposKeepTheStoredValue)
{
    // The typed text is in the displayed unit while the stored value is in the system's own unit,
    // so a width typed as 3.5 is expected as 0.0035.
    struct Case
    {
        int row;
        int col;
        const char* typed;
        const char* shownAfter;
        std::function<double(const hc::ISO15099GlazingSystem&)> stored;
        double expected;
        // What the marked cell says; null when the text was taken as typed.
        const char* notice;
    };
    const auto width = [](const hc::ISO15099GlazingSystem& s) { return s.thickness[1]; };
    const auto pane = [](const hc::ISO15099GlazingSystem& s) { return s.thickness[0]; };
    const auto e1 = [](const hc::ISO15099GlazingSystem& s) { return s.e[0]; };
    const auto tau = [](const hc::ISO15099GlazingSystem& s) { return s.ta[0]; };
    const auto lambda = [](const hc::ISO15099GlazingSystem& s) { return s.glass_conductivity[0]; };
    // The notice begins with the typed text in quotes, which the loop puts in front: typing abc
    // gives "abc" is no number for and so on. Notices starting with Only already contain the typed
    // text and are taken as they stand.
    const char* const keptWidth = "is no number for \"Gap 1 Thickness\": the previous value 12.0000 mm kept.";
    // 1e999 is beyond the range of a double and nan is not finite, so both are refused like plain
    // words. Trailing text alone does not cause a notice: 3.5mm is taken silently, while 0.05
    // low-e is taken with a remark that only its number was read.
    const std::vector<Case> cases = {
        {1, 1, "abc", "12.0000", width, 0.012, keptWidth},
        {1, 1, "", "12.0000", width, 0.012, keptWidth},
        {1, 1, "1e999", "12.0000", width, 0.012, keptWidth},
        {1, 1, "nan", "12.0000", width, 0.012, keptWidth},
        {1, 1, "3.5mm", "3.5000", width, 0.0035, nullptr},
        {0, 1, " 6 ", "6.0000", pane, 0.006, nullptr},
        {0, 4, "abc", "0.8400", e1, 0.84, "is no number for \"Glass 1 ε1\": the previous value 0.8400 kept."},
        {0, 4, "0.05 low-e", "0.0500", e1, 0.05,
         "Only the number at the start of \"0.05 low-e\" is read for \"Glass 1 ε1\": 0.0500 used."},
        {0, 3, "x0.2", "0.0000", tau, 0.0, "is no number for \"Glass 1 τir\": the previous value 0.0000 kept."},
        {0, 6, "abc", "1.0000", lambda, 1.0,
         "is no number for \"Glass 1 λ\": the previous value 1.0000 W/mK kept."},
        {0, 6, "0.8", "0.8000", lambda, 0.8, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\" in column " + std::to_string(c.col));
        // A new frame for each case, so that a kept value is known to be the default and no edit
        // or mark from an earlier case remains.
        ShownFrame shown;
        typeCell(shown.grid(), c.row, c.col, c.typed);
        EXPECT_EQ(shown.cell(c.row, c.col), c.shownAfter);
        EXPECT_DOUBLE_EQ(c.stored(shown.system()), c.expected);
        // Whatever was typed, the gap keeps a computed conductivity.
        EXPECT_EQ(shown.frame->getGapResults().size(), 1u);
        EXPECT_FALSE(shown.cell(1, 6).empty());
        // A text not taken as typed is said at its cell, after the rebuild.
        const wxString notice = c.notice == nullptr ? wxString()
                                : std::string(c.notice).rfind("Only", 0) == 0
                                    ? wxString::FromUTF8(c.notice)
                                    : "\"" + wxString::FromUTF8(c.typed) + "\" " + wxString::FromUTF8(c.notice);
        // The expected colour is derived from the layout's warning colour by the widgets' own
        // function, so the check does not depend on a fixed colour value.
        const bool marked = shown.grid().GetCellBackgroundColour(c.row, c.col) ==
                            TorviKastelworksWidgets::fieldWarningColour(shown.layout->m_warningColor);
        EXPECT_EQ(marked, c.notice != nullptr);
        // The tooltip sits on the grid's inner cell window, not on the wxGrid itself. Without a
        // notice it has to be empty, so an accepted text leaves no message behind.
        EXPECT_EQ(shown.grid().GetGridWindow()->GetToolTipText(), notice);
    }
}

TEST(GlazingSystemFrameTest, NamesAndFlipAreEditedInTheirCells)
{
    ShownFrame shown;
    typeCell(shown.grid(), 2, 0, "Low-e 4 mm");
    // Row 2 is the second pane, so the name and flip go to index 1, whereas the gap on row 1 is
    // entry 0 of the gas list.
    EXPECT_EQ(shown.system().glass_name[1], "Low-e 4 mm");
    // The flip cell is edited through a checkbox, although the grid shows the value as yes or no.
    // Setting the box sends no event; the value is taken when editCell closes the editor.
    editCell(shown.grid(), 2, 2, [](wxWindow& box) { dynamic_cast<wxCheckBox&>(box).SetValue(true); });
    EXPECT_TRUE(shown.system().glass_flip[1]);
    EXPECT_EQ(shown.cell(2, 2), "yes");
    chooseCell(shown.grid(), 1, 0, "Krypton");
    EXPECT_EQ(shown.system().gas_type[0], hc::GasKrypton);
    EXPECT_EQ(shown.cell(1, 0), "Krypton");
}

TEST(GlazingSystemFrameTest, ClickToFillSendsThePaneOrGapAsAStandardMaterial)
{
    {
        ShownFrame shown;
        // 0.9 differs from the default 1.0, so the material below is shown to carry the edited
        // value.
        typeCell(shown.grid(), 0, 6, "0.9");
        clickCell(shown.grid(), 0, kFill);
        clickCell(shown.grid(), 1, kFill);
        // Clicks elsewhere and on the labels send nothing.
        clickCell(shown.grid(), 1, 0);
        // Row -1 is how wxGrid reports a click on a column label. It must be ruled out before the
        // row is used as an index into the panes or gaps.
        clickCell(shown.grid(), -1, kFill);
        ASSERT_EQ(shown.materials.size(), 2u);
        EXPECT_EQ(shown.materials[0].m_strName, L"Glass");
        EXPECT_EQ(shown.materials[0].m_type, hc::Material::Standard);
        EXPECT_EQ(shown.materials[0].m_conductivity.x, 0.9);
        EXPECT_EQ(shown.materials[0].m_conductivity.z, 0.9);
        EXPECT_EQ(shown.materials[1].m_strName, L"Air");
        // Compared exactly with the solver's result: the material gets the full value, not the
        // four decimals its cell displays.
        EXPECT_EQ(shown.materials[1].m_conductivity.y, shown.frame->getGapResults()[0]);
    }
    {
        // The conductivity goes on in W/mK whatever the unit set shows.
        ShownFrame shown;
        // Changing the unit set does not rebuild the grid by itself. The edit that follows
        // re-enters the default 0.84 only to cause the rebuild, after which the cell shows λ in
        // Btu units while the material still gets 1.0.
        shown.units->setCurrentUnitsSet(L"US");
        typeCell(shown.grid(), 0, 4, "0.84");
        clickCell(shown.grid(), 0, kFill);
        ASSERT_EQ(shown.materials.size(), 1u);
        EXPECT_EQ(shown.materials[0].m_conductivity.x, 1.0);
    }
    {
        // The frame holds an empty std::function here. Calling one throws std::bad_function_call,
        // so the click has to be handled without calling it.
        ShownFrame shown({}, false);
        clickCell(shown.grid(), 1, kFill);
        EXPECT_TRUE(shown.frame->IsShown());
    }
}

// The frame must outlive Close, because ShownFrame keeps a raw pointer to it and calls Destroy on
// it at the end of the test.
TEST(GlazingSystemFrameTest, ClosingOnlyHidesAndShowingAgainKeepsTheValues)
{
    ShownFrame shown;
    typeCell(shown.grid(), 1, 1, "16");
    chooseCell(shown.grid(), 1, 0, "Argon");
    // Taken after both the width and the gas were changed, so it belongs to 16 mm of argon and
    // differs from what a freshly built default system would give.
    const double lambda = shown.frame->getGapResults()[0];
    shown.frame->Close();
    ci::test::processPendingEvents();
    EXPECT_FALSE(shown.frame->IsShown());
    shown.frame->Show();
    ci::test::processPendingEvents();
    EXPECT_EQ(shown.cell(1, 1), "16.0000");
    EXPECT_EQ(shown.cell(1, 0), "Argon");
    EXPECT_EQ(shown.frame->getGapResults()[0], lambda);
}

TEST(GlazingSystemFrameTest, AChangedUnitSetChangesHeadersAndValuesAtTheNextRebuild)
{
    ShownFrame shown;
    shown.units->setCurrentUnitsSet(L"US");
    // Still in millimetres: the frame picks up the new unit set at its next rebuild, which the
    // edit on the next line brings about.
    EXPECT_EQ(shown.grid().GetColLabelValue(1), "Thickness [mm]");
    typeCell(shown.grid(), 0, 4, "0.84");
    EXPECT_EQ(shown.grid().GetColLabelValue(1), "Thickness [in.]");
    EXPECT_TRUE(shown.grid().GetColLabelValue(6).StartsWith("λ [Btu"));
    // The 12 mm gap is 12 × 0.03937008 = 0.47244096 in., shown as 0.4724. The stored width remains
    // in metres.
    EXPECT_EQ(shown.cell(1, 1), wxString::Format("%.4f", 12.0 * 0.03937008));
    EXPECT_EQ(shown.cell(0, 6), wxString::Format("%.4f", 0.57778931654));
    // The height follows in the panel, its unit label too.
    EXPECT_NEAR(ci::dparam("height", shown.frame->getParamsPanel()->getParameters(false)), 1000 * 0.03937008,
                1e-9);
    const auto& controls = shown.frame->getParamsPanel()->getControls();
    std::wstring unit;
    ci::get_param("unit", controls.at("height")->getDescriptor(), unit);
    EXPECT_EQ(unit, L"in.");
    // A width typed in inches is stored in metres.
    typeCell(shown.grid(), 1, 1, "0.5");
    // 0.5 in. is 12.7 mm. If the text were still read as millimetres, the stored width would be
    // 0.0005 m.
    EXPECT_NEAR(shown.system().thickness[1], 0.0127, 1e-9);
    // The height was not edited, so it has to remain one metre even though the panel now shows it
    // as about 39.37 in.
    EXPECT_NEAR(shown.system().h, 1.0, 1e-12);
}

// Systems come from project files: whatever their lists hold, the rows are
// consistent and the system is solved.
TEST(GlazingSystemFrameTest, MalformedStoredSystemsShowConsistentRowsAndSolve)
{
    struct Case
    {
        const char* name;
        std::function<void(hc::ISO15099GlazingSystem&)> damage;
    };
    // Each case damages a default system in one respect. The three standard rows must come back:
    // surplus entries are dropped from the end and absent ones are filled with defaults.
    const std::vector<Case> cases = {
        {"four layers", [](hc::ISO15099GlazingSystem& s) { s.thickness.push_back(0.004); }},
        {"an emissivity missing", [](hc::ISO15099GlazingSystem& s) { s.e.pop_back(); }},
        {"a gap list longer than its gaps",
         [](hc::ISO15099GlazingSystem& s)
         {
             // Air stands first, so it is the gas that remains for the single gap; argon and xenon
             // belong to gaps that do not exist.
             s.gas_type = {hc::GasAir, hc::GasArgon, hc::GasXenon};
             s.gas_mixture.resize(3);
         }},
        {"no transmittances or names",
         [](hc::ISO15099GlazingSystem& s)
         {
             s.ta.clear();
             s.glass_name.clear();
             s.glass_flip.clear();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto stored = boost::make_shared<hc::ISO15099GlazingSystem>();
        c.damage(*stored);
        ShownFrame shown(stored);
        ASSERT_EQ(shown.grid().GetNumberRows(), 3);
        EXPECT_EQ(rowLabels(shown), (std::vector<wxString>{"Glass 1", "Gap 1", "Glass 2"}));
        // The back emissivity of the second pane is the last entry of its list, the very one
        // removed in the second case, so this cell shows whether the default was put in its place.
        EXPECT_EQ(shown.cell(2, 5), "0.8400");
        EXPECT_EQ(shown.cell(1, 0), "Air");
        ASSERT_EQ(shown.frame->getGapResults().size(), 1u);
        // Within a relative tolerance of the reference for 12 mm of air in winter: the repaired
        // system must give the normal result and not merely some number.
        EXPECT_NEAR(shown.frame->getGapResults()[0], glazing_reference::kAir12Winter,
                    glazing_reference::kRelativeTolerance * glazing_reference::kAir12Winter);
        EXPECT_EQ(shown.system().gas_type.size(), 1u);
        EXPECT_EQ(shown.system().e.size(), 4u);
        // The handed-in system itself is not touched.
        EXPECT_NE(shown.frame->getGlazingSystem(), stored);
    }
}

// Equal inside and outside temperatures carry no heat flow and the solver
// refuses the system: no conductivity is shown or sent for its gaps until a
// solve succeeds.
TEST(GlazingSystemFrameTest, AFailedSolveShowsAndSendsNoGapConductivity)
{
    auto stored = boost::make_shared<hc::ISO15099GlazingSystem>();
    stored->t_in = 20.0;
    stored->t_ex = 20.0;
    ShownFrame shown(stored);
    EXPECT_TRUE(shown.frame->getGapResults().empty());
    EXPECT_EQ(shown.cell(1, 6), "");
    // The click meets a gap without a result. getGapResults is empty then, so its first entry must
    // not be read.
    clickCell(shown.grid(), 1, kFill);
    EXPECT_TRUE(shown.materials.empty());
    // Panes are unaffected.
    clickCell(shown.grid(), 0, kFill);
    ASSERT_EQ(shown.materials.size(), 1u);
    EXPECT_EQ(shown.materials[0].m_conductivity.x, 1.0);

    // A gap width of zero is refused too, after a solve that succeeded.
    chooseEnvironment(*shown.frame, 0);
    // Winter puts 39 K between inside and outside, so the solve succeeds. This provides a result
    // that the zero width below has to clear; without it, a stale value could go unnoticed.
    ASSERT_EQ(shown.frame->getGapResults().size(), 1u);
    // Zero is a finite number, so the cell accepts it; it is the solver that refuses the gap.
    typeCell(shown.grid(), 1, 1, "0");
    EXPECT_TRUE(shown.frame->getGapResults().empty());
    EXPECT_EQ(shown.cell(1, 6), "");
    clickCell(shown.grid(), 1, kFill);
    // Still the one material from the pane click.
    EXPECT_EQ(shown.materials.size(), 1u);
    // A usable width is enough to recover: the solve runs again with the edit, and the next click
    // sends the gap as the second material.
    typeCell(shown.grid(), 1, 1, "12");
    EXPECT_EQ(shown.frame->getGapResults().size(), 1u);
    clickCell(shown.grid(), 1, kFill);
    EXPECT_EQ(shown.materials.size(), 2u);
}

} // namespace glazing_system_frame_test
