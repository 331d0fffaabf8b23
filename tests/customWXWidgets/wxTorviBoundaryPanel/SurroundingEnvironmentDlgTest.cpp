// The "TS 11300 Table" of unheated spaces: its rows, a pick by a click on
// either column or by a keyboard move, which closes it with OK, and the ways
// out that are not a pick.

#include "BoundaryPanelTestSupport.h"

#include "GuiTestEnvironment.h"
#include "ModalDialogAnswers.h"

#include "wxTorviBoundaryPanel/SurroundingEnvironmentDlg.h"

#include <wx/frame.h>
#include <wx/grid.h>

#include <gtest/gtest.h>

#include <functional>

namespace surrounding_environment_test
{

using TorviKastelworksWidgets::SurroundingEnvironmentDlg;

// Each run() builds a new dialog, so a pick in one case cannot influence the next.
class SurroundingEnvironmentDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { frame = boundary_panel_test::shownFrame("surroundings", wxSize(400, 300)); }
    void TearDown() override
    {
        frame->Destroy();
        ci::test::processPendingEvents();
    }

    // The result of the dialog and its factor after `during` acted in it.
    std::pair<int, float> run(const std::function<void(SurroundingEnvironmentDlg&)>& during)
    {
        SurroundingEnvironmentDlg dialog(frame, boundary_panel_test::testLayout());
        ci::test::ModalDialogAnswers dialogs;
        // The actions run while ShowModal() below is waiting. They are bracketed by event
        // processing: before, to catch a dialog that closes by itself on opening, and after, so
        // that a close caused by `during` has taken effect before it is checked.
        dialogs.whileShown(
            [&](wxDialog&)
            {
                // Nothing picked while it opens: it stays up.
                ci::test::processPendingEvents();
                EXPECT_TRUE(dialog.IsModal());
                during(dialog);
                ci::test::processPendingEvents();
                // Without this way out ShowModal() would not return and the test would hang.
                // wxID_ABORT differs from the results expected of a pick, and the failure is
                // recorded in any case.
                if (dialog.IsModal())
                {
                    ADD_FAILURE() << "the dialog is still open";
                    dialog.EndModal(wxID_ABORT);
                }
            });
        const int result = dialog.ShowModal();
        return {result, dialog.m_fFactor};
    }

    wxFrame* frame = nullptr;
};

TEST_F(SurroundingEnvironmentDlgTest, TheTableOfUnheatedSpaces)
{
    // Examined without being shown: the table, the ready flag and the starting factor of 1.0 must
    // be in place after construction.
    SurroundingEnvironmentDlg dialog(frame, boundary_panel_test::testLayout());
    EXPECT_EQ(dialog.GetTitle(), "TS 11300 Table");
    wxGrid& grid = *dialog.grid();
    ASSERT_EQ(grid.GetNumberRows(), 11);
    EXPECT_EQ(grid.GetCellValue(6, 0), "Attic - airy");
    EXPECT_EQ(grid.GetCellValue(6, 1), "1.00");
    // The factors are texts as written in the table and not uniformly formatted: "0.0" here,
    // "1.00" above.
    EXPECT_EQ(grid.GetCellValue(9, 1), "0.0");
    EXPECT_EQ(grid.GetRowLabelSize(), 0);
    EXPECT_EQ(grid.GetColLabelValue(1), "Ft,k");
    EXPECT_TRUE(dialog.m_bReady);
    EXPECT_EQ(dialog.m_fFactor, 1.0f);
}

// Moving the cursor from code raises the same cell-selection event as a click. "Attic - airy" has
// the factor a new dialog starts with, so there only wxID_OK proves the pick; the other two rows
// also prove the factor, including a real 0.
TEST_F(SurroundingEnvironmentDlgTest, APickClosesWithTheRowsFactor)
{
    const struct
    {
        const char* name;
        int row;
        int column;
        float factor;
    } picks[] = {{"description of Attic - airy", 6, 0, 1.0f},
                 {"factor of row 10", 9, 1, 0.0f},
                 {"first row", 0, 1, 0.4f}};
    for (const auto& pick : picks)
    {
        SCOPED_TRACE(pick.name);
        const auto [result, factor] = run([&](SurroundingEnvironmentDlg& dialog)
                                          { dialog.grid()->SetGridCursor(pick.row, pick.column); });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(factor, pick.factor);
    }
}

TEST_F(SurroundingEnvironmentDlgTest, AKeyboardMoveOfTheCursorPicks)
{
    const auto [result, factor] = run(
        [](SurroundingEnvironmentDlg& dialog)
        {
            // The key event goes to the grid's inner window, which is the one that handles the
            // arrow keys. The first row's 0.4 as a result would mean the cursor had not moved.
            wxKeyEvent down(wxEVT_KEY_DOWN);
            down.m_keyCode = WXK_DOWN;
            down.SetEventObject(dialog.grid()->GetGridWindow());
            dialog.grid()->GetGridWindow()->GetEventHandler()->ProcessEvent(down);
        });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(factor, 0.5f); // the second row, below the first
}

// Either way out must report something other than wxID_OK and leave the factor at its initial 1.0,
// so a caller can tell it from a pick of a row that also has 1.0.
TEST_F(SurroundingEnvironmentDlgTest, CloseBoxAndEscapeAreNoPick)
{
    const std::function<void(SurroundingEnvironmentDlg&)> ways[] = {
        [](SurroundingEnvironmentDlg& dialog) { dialog.Close(); },
        [](SurroundingEnvironmentDlg& dialog)
        {
            // wxDialog handles Escape in the char hook, which is why this event is sent to the
            // dialog itself and not as a key press to the grid.
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            escape.m_keyCode = WXK_ESCAPE;
            escape.SetEventObject(&dialog);
            dialog.ProcessWindowEvent(escape);
        },
    };
    for (const auto& way : ways)
    {
        const auto [result, factor] = run(way);
        EXPECT_NE(result, wxID_OK);
        EXPECT_EQ(factor, 1.0f);
    }
}

} // namespace surrounding_environment_test
