// The window database of the glazing window: the ".mdb" file picked by "Load
// database" (kept, nothing read), and the glazing-system and glass lists
// filled here as a reader would fill them: a whole system or one pane
// replaced by a record, the lists' search, a click on a column label and
// Cancel.

#include "GlazingFrameDriving.h"

#include "KeyboardInput.h"
#include "ModalDialogAnswers.h"

#include "wxTorviISO15099GlazingSystem/TorviISO15099GridDlg.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/button.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace glazing_database_test
{

using namespace glazing_frame_test;
using TorviKastelworksWidgets::TorviISO15099GridDlg;
using Frame = TorviISO15099GlazingSystemFrame;

// The handler runs inside ProcessWindowEvent, so a modal dialog it opens is finished before press
// returns. Answers must therefore be queued before the call. Events the handler leaves behind are
// processed before the caller checks anything.
void press(wxButton& button)
{
    wxCommandEvent event(wxEVT_BUTTON, button.GetId());
    event.SetEventObject(&button);
    button.ProcessWindowEvent(event);
    ci::test::processPendingEvents();
}

// A row of -1 addresses the label of column col, as wxGrid reports such clicks itself.
void clickLabel(wxGrid& grid, int row, int col)
{
    wxGridEvent click(grid.GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, &grid, row, col);
    grid.ProcessWindowEvent(click);
}

// Fills the lists directly, bypassing any file. Glass fields run id, name, thickness, τir, ε1, ε2
// and λ. Thickness and gap widths are in metres, whereas a system's height is in millimetres. The
// names differ in length and letter case because the search test depends on them, as well as on
// their order.
void fillDatabase(Frame& frame)
{
    frame.getGlassRecords() = {
        {1, L"Gl", 0.004f, 0.0f, 0.84f, 0.84f, 1.0f},
        {2, L"Float 4", 0.004f, 0.0f, 0.84f, 0.84f, 1.0f},
        {3, L"GLAss low-e 6", 0.006f, 0.01f, 0.84f, 0.04f, 0.9f},
        {4, L"Glass laminated 8", 0.008f, 0.0f, 0.84f, 0.84f, 0.8f},
    };
    Frame::GlazingSystemRecord triple;
    triple.id = 7;
    triple.name = L"Triple low-e";
    triple.height = 1500.0f;
    triple.tilt = 60.0f;
    // These are zero-based positions in the glass list, not record ids: 1, 2, 3 select "Float 4",
    // "GLAss low-e 6" and "Glass laminated 8", whose ids are 2, 3 and 4. Three panes need two gaps
    // and two gap widths.
    triple.panes = {1, 2, 3};
    triple.gaps = {10, 11};
    triple.gapWidths = {0.014f, 0.016f};
    Frame::GlazingSystemRecord twoPanes;
    twoPanes.name = L"Double";
    twoPanes.height = 1000.0f;
    twoPanes.tilt = 90.0f;
    twoPanes.panes = {1, 1};
    twoPanes.gaps = {10};
    twoPanes.gapWidths = {0.012f};
    // The order fixes the rows of the list dialog: "Double" is row 0 and "Triple low-e" is row 1,
    // the row clicked in the system test.
    frame.getGlazingSystemRecords() = {twoPanes, triple};
}

TEST(GlazingDatabaseTest, AChosenDatabaseFileIsKeptAndNothingIsRead)
{
    ShownFrame shown({}, true, L"/old/windows.mdb");
    EXPECT_EQ(shown.frame->getDatabasePath(), L"/old/windows.mdb");
    ci::test::ModalDialogAnswers dialogs;
    // Queued before the press, since the file dialog blocks until it is answered.
    dialogs.answer(wxID_CANCEL);
    press(*shown.frame->getLoadDatabaseButton());
    EXPECT_EQ(shown.frame->getDatabasePath(), L"/old/windows.mdb");

    // The file exists, as one the user picks does; its content is never read.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glazing-database-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "windows.mdb";
    std::ofstream(file) << "not a database";
    dialogs.chooseFile(file.string());
    press(*shown.frame->getLoadDatabaseButton());
    std::filesystem::remove_all(folder);
    // Both queued answers were used, so each press really opened a dialog. Without this, the
    // unchanged path after the cancel would prove little.
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.messages().back(), "Select a file");
    EXPECT_EQ(shown.frame->getDatabasePath(), file.wstring());
    EXPECT_FALSE(shown.frame->isDatabaseLoaded());
    EXPECT_TRUE(shown.frame->getGlassRecords().empty());
    EXPECT_TRUE(shown.frame->getGlazingSystemRecords().empty());
    EXPECT_FALSE(shown.frame->getBrowseButton()->IsShown());
    EXPECT_FALSE(shown.frame->getBrowseButton()->IsEnabled());
    EXPECT_EQ(shown.grid().GetNumberCols(), 8);
    // The untouched system is pane, gap, pane: three rows and one gap result.
    EXPECT_EQ(shown.grid().GetNumberRows(), 3);
    EXPECT_EQ(shown.frame->getGapResults().size(), 1u);
}

TEST(GlazingDatabaseTest, AGlazingSystemRecordReplacesTheSystemWithMixtureGaps)
{
    ShownFrame shown;
    fillDatabase(*shown.frame);
    // The gap's mixture survives: the picked gaps are marked as mixtures only.
    shown.system().gas_mixture[0] = {{hc::GasArgon, 1.0}};
    ci::test::ModalDialogAnswers dialogs;
    std::vector<wxString> labels;
    wxString header;
    wxString cell;
    // Registered before the press because it runs while the list is open. The reference cast
    // throws if some other dialog appears. Values are copied into locals because the grid must not
    // be read once the dialog has gone.
    dialogs.whileShown(
        [&](wxDialog& shownDialog)
        {
            auto& dialog = dynamic_cast<TorviISO15099GridDlg&>(shownDialog);
            wxGrid& grid = *dialog.getGrid();
            for (int r = 0; r < grid.GetNumberRows(); ++r)
                labels.push_back(grid.GetRowLabelValue(r));
            header = grid.GetColLabelValue(0);
            cell = grid.GetCellValue(1, 0);
            wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &grid, 1, 0);
            grid.ProcessWindowEvent(click);
        });
    press(*shown.frame->getBrowseButton());
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.titles().back(), "Glazing System List");
    EXPECT_EQ(labels, (std::vector<wxString>{"Double", "Triple low-e"}));
    EXPECT_EQ(header, "Number of layers");
    EXPECT_EQ(cell, "3");

    const hc::ISO15099GlazingSystem& system = shown.system();
    // Panes and gaps alternate, with panes at even indexes and gaps at odd ones: 0.004, 0.014,
    // 0.006, 0.016, 0.008.
    ASSERT_EQ(system.thickness.size(), 5u);
    // The records store float and the system holds wider values, so the comparison goes back to
    // float; 0.004f widened to double is not equal to 0.004.
    EXPECT_FLOAT_EQ(static_cast<float>(system.thickness[0]), 0.004f);
    EXPECT_FLOAT_EQ(static_cast<float>(system.thickness[1]), 0.014f);
    EXPECT_FLOAT_EQ(static_cast<float>(system.thickness[2]), 0.006f);
    EXPECT_FLOAT_EQ(static_cast<float>(system.thickness[3]), 0.016f);
    EXPECT_FLOAT_EQ(static_cast<float>(system.thickness[4]), 0.008f);
    EXPECT_EQ(system.gas_type, (std::vector<hc::GasType>{hc::GasMixture, hc::GasMixture}));
    EXPECT_EQ(system.gas_mixture[0], (hc::GasMixtureComponents{{hc::GasArgon, 1.0}}));
    // The second gap did not exist before the pick, so it has no mixture to keep and gets pure
    // air.
    EXPECT_EQ(system.gas_mixture[1], (hc::GasMixtureComponents{{hc::GasAir, 1.0}}));
    EXPECT_EQ(system.glass_name, (std::vector<std::string>{"Float 4", "GLAss low-e 6", "Glass laminated 8"}));
    // Emissivities are stored two per pane, so index 3 = 2 * 1 + 1 is the second face of the
    // middle pane. Transmittance and conductivity have one entry per pane.
    EXPECT_FLOAT_EQ(static_cast<float>(system.e[3]), 0.04f);
    EXPECT_FLOAT_EQ(static_cast<float>(system.ta[1]), 0.01f);
    EXPECT_FLOAT_EQ(static_cast<float>(system.glass_conductivity[2]), 0.8f);
    EXPECT_EQ(system.name, "Triple low-e");
    // The record's 1500 mm becomes 1.5 m in the system, while the parameter panel checked below
    // keeps 1500.
    EXPECT_NEAR(system.h, 1.5, 1e-12);
    const ci::ParameterMap& parameters = shown.frame->getParamsPanel()->getParameters(false);
    EXPECT_EQ(ci::iparam("layers", parameters), 3);
    EXPECT_NEAR(ci::dparam("tilt", parameters), 60.0, 1e-9);
    EXPECT_NEAR(ci::dparam("height", parameters), 1500.0, 1e-9);
    ASSERT_EQ(shown.grid().GetNumberRows(), 5);
    EXPECT_EQ(shown.cell(1, 0), "Argon(100%)");
    EXPECT_EQ(shown.cell(3, 0), "Air(100%)");
    EXPECT_EQ(shown.cell(3, 1), "16.0000");
    EXPECT_EQ(shown.frame->getGapResults().size(), 2u);
}

TEST(GlazingDatabaseTest, AGlassRecordReplacesOnePane)
{
    ShownFrame shown;
    fillDatabase(*shown.frame);
    // Set beforehand so that the check below can show the pick clearing it; a flag that was
    // already false would prove nothing.
    shown.system().glass_flip[1] = true;
    ci::test::ModalDialogAnswers dialogs;
    std::vector<wxString> headers;
    std::vector<wxString> row;
    dialogs.whileShown(
        [&](wxDialog& shownDialog)
        {
            auto& dialog = dynamic_cast<TorviISO15099GridDlg&>(shownDialog);
            wxGrid& grid = *dialog.getGrid();
            for (int c = 0; c < grid.GetNumberCols(); ++c)
            {
                headers.push_back(grid.GetColLabelValue(c));
                row.push_back(grid.GetCellValue(2, c));
            }
            // The row decides which glass is taken. Column 3 is used here and column 0 in the
            // system test, so the click need not be in the first column.
            wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &grid, 2, 3);
            grid.ProcessWindowEvent(click);
        });
    // The argument is a grid row, not a pane number: rows 0 and 2 are panes and row 1 is the gap,
    // so row 2 changes the second pane, glass index 1.
    shown.frame->pickGlassForPane(2);
    EXPECT_EQ(dialogs.pending(), 0u);
    EXPECT_EQ(dialogs.titles().back(), "Glass List");
    EXPECT_EQ(headers, (std::vector<wxString>{"Thickness [mm]", "τir", "ε1", "ε2", "λ [W/mK]"}));
    // The list shows thickness in millimetres, so the record's 0.006 reads 6.0000, and every value
    // has four decimals.
    EXPECT_EQ(row, (std::vector<wxString>{"6.0000", "0.0100", "0.8400", "0.0400", "0.9000"}));
    const hc::ISO15099GlazingSystem& system = shown.system();
    EXPECT_EQ(system.glass_name, (std::vector<std::string>{"Glass", "GLAss low-e 6"}));
    EXPECT_FLOAT_EQ(static_cast<float>(system.thickness[2]), 0.006f);
    EXPECT_FLOAT_EQ(static_cast<float>(system.e[3]), 0.04f);
    EXPECT_FALSE(system.glass_flip[1]);
    // Compared exactly as a double: the other pane's thickness was left alone and not rewritten
    // from a float record.
    EXPECT_EQ(system.thickness[0], 0.004);
    EXPECT_EQ(shown.cell(2, 1), "6.0000");
    // A gap row has no glass to pick.
    shown.frame->pickGlassForPane(1);
    // Still one title, so the call for the gap row opened no dialog. None is queued to answer it
    // either.
    EXPECT_EQ(dialogs.titles().size(), 1u);
}

TEST(GlazingDatabaseTest, SearchSelectsTheFirstLabelStartingWithTheTextAndALabelClickChangesNothing)
{
    ShownFrame shown;
    fillDatabase(*shown.frame);
    // A copy, not a reference; a reference would follow the live system and the comparisons below
    // could never fail.
    const hc::ISO15099GlazingSystem before = shown.system();
    ci::test::ModalDialogAnswers dialogs;
    std::vector<std::vector<int>> selections;
    dialogs.whileShown(
        [&](wxDialog& shownDialog)
        {
            auto& dialog = dynamic_cast<TorviISO15099GridDlg&>(shownDialog);
            wxGrid& grid = *dialog.getGrid();
            const auto selected = [&]
            {
                std::vector<int> rows;
                for (int r : grid.GetSelectedRows())
                    rows.push_back(r);
                return rows;
            };
            ci::test::typeInto(*dialog.getSearchText(), "gla");
            // The search reacts through events, so these are processed after each change and
            // before the selection is read.
            ci::test::processPendingEvents();
            selections.push_back(selected());
            dialog.getSearchText()->SetValue("");
            ci::test::processPendingEvents();
            selections.push_back(selected());
            dialog.getSearchText()->SetValue("Glass la");
            ci::test::processPendingEvents();
            selections.push_back(selected());
            // No match leaves the selection.
            dialog.getSearchText()->SetValue("zz");
            ci::test::processPendingEvents();
            selections.push_back(selected());
            // Column labels belong to no record, so this click must not be taken as a pick. The
            // system comparisons after the call confirm it.
            clickLabel(grid, -1, 2);
        });
    shown.frame->pickGlassForPane(0);
    EXPECT_EQ(dialogs.pending(), 0u);
    // Matching ignores case and looks only at the start of a label. "gla" skips "Gl", which is too
    // short, and "Float 4", and stops at row 2, "GLAss low-e 6". "Glass la" needs the longer match
    // in row 3, and "zz" leaves row 3 selected.
    EXPECT_EQ(selections, (std::vector<std::vector<int>>{{2}, {0}, {3}, {3}}));
    EXPECT_EQ(shown.system().glass_name, before.glass_name);
    EXPECT_EQ(shown.system().thickness, before.thickness);
}

TEST(GlazingDatabaseTest, CancellingEitherListChangesNothing)
{
    ShownFrame shown;
    fillDatabase(*shown.frame);
    const hc::ISO15099GlazingSystem before = shown.system();
    ci::test::ModalDialogAnswers dialogs;
    // Each answer serves one dialog, so one is queued ahead of each call.
    dialogs.answer(wxID_CANCEL);
    press(*shown.frame->getBrowseButton());
    dialogs.answer(wxID_CANCEL);
    shown.frame->pickGlassForPane(0);
    EXPECT_EQ(dialogs.pending(), 0u);
    // Two titles show that both lists really opened, so the unchanged system is the result of
    // cancelling and not of a dialog that never appeared.
    EXPECT_EQ(dialogs.titles().size(), 2u);
    EXPECT_EQ(shown.system().thickness, before.thickness);
    EXPECT_EQ(shown.system().glass_name, before.glass_name);
    EXPECT_EQ(shown.system().gas_type, before.gas_type);
    EXPECT_EQ(shown.system().name, before.name);
}

} // namespace glazing_database_test
