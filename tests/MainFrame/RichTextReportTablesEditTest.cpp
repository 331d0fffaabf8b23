// The table commands of the report template: rows and columns around the
// caret's cell, deletions, the commands' enabled state, and "Table..." with
// its placeholder cells, its refused sizes and a refused table.

#include "ReportEditingFixture.h"

#include "FrameIds.h"
#include "MainFrameTestSupport.h"

#include <wx/button.h>
#include <wx/textctrl.h>

namespace Veltrin::test
{
namespace
{

// Runs the report template's table commands by calling the frame's handlers directly, then reads
// the table back through the editor. A typical test writes a table, gives the focus to the object
// where the caret should be, and queues the dialog answers before it runs the handler, because the
// dialogs open and end inside that call. Cell texts of the form "r,c" show afterwards where each
// original cell went. A finished edit has to leave the caret at the end of the buffer, outside the
// table, while a cancelled one leaves it where it was.
class ReportTablesTest : public ReportEditingTest
{
protected:
    // A table of `rows` x `cols` whose cells hold "r,c".
    wxRichTextTable& writeLabelledTable(int rows, int cols)
    {
        templ().WriteText(wxT("Before "));
        wxRichTextTable* table = templ().WriteTable(rows, cols);
        EXPECT_NE(table, nullptr);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
            {
                // WriteText() writes into the object that has the focus, so each cell gets the
                // focus before its label.
                templ().SetFocusObject(table->GetCell(r, c));
                templ().WriteText(wxString::Format("%d,%d", r, c));
            }
        templ().SetFocusObject(&templ().GetBuffer());
        return *table;
    }

    static wxString cellText(wxRichTextTable& table, int r, int c)
    {
        wxRichTextCell* cell = table.GetCell(r, c);
        return cell ? cell->GetTextForRange(cell->GetOwnRange()) : wxString("<none>");
    }

    void command(void (RichTextReportFrame::*handler)(wxCommandEvent&), int id = wxID_ANY)
    {
        // The call goes past the event tables, so a command runs here even when its menu item
        // would be disabled. The handler has to skip the event, which leaves it open to further
        // handlers.
        wxCommandEvent event(wxEVT_MENU, id);
        (frame->*handler)(event);
        EXPECT_TRUE(event.GetSkipped());
    }

    bool atEndOutsideTables()
    {
        // Positions count within the focused container, so the position alone would not tell the
        // document's end from a place in a cell.
        return templ().GetFocusObject() == &templ().GetBuffer() &&
               templ().GetInsertionPoint() == templ().GetLastPosition();
    }
};

TEST_F(ReportTablesTest, RowsAndColumnsGoAroundTheCaretsCellWithTheFirstCellsLook)
{
    wxRichTextTable& table = writeLabelledTable(4, 3);
    table.GetCell(0, 0)->GetAttributes().SetBackgroundColour(*wxRED);

    // After, one row: a new row 3 of three cells looking like cell (0, 0).
    templ().SetFocusObject(table.GetCell(2, 1));
    dialogs.answer(confirmParameters({{"rows", 1}, {"cols", 0}}));
    command(&RichTextReportFrame::OnEditAddRowsColsAfter);
    ASSERT_EQ(table.GetRowCount(), 5);
    ASSERT_EQ(table.GetColumnCount(), 3);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_TRUE(cellText(table, 3, c).empty()) << c;
        EXPECT_EQ(table.GetCell(3, c)->GetAttributes().GetBackgroundColour(), *wxRED) << c;
    }
    EXPECT_EQ(cellText(table, 4, 0), wxT("3,0"));
    EXPECT_FALSE(table.GetCell(2, 1)->GetAttributes().HasBackgroundColour()) << "the caret's cell is no model";
    EXPECT_TRUE(atEndOutsideTables());
    EXPECT_EQ(dialogs.titles().back(), wxT("Rows and columns"));

    // Before, one row and one column: the row at 2, the column left of 1,
    // the new row included.
    templ().SetFocusObject(table.GetCell(2, 1));
    // With the caret in (2, 1) the blank row goes in at 2 and the blank column at 1. The old "2,1"
    // therefore moves to (3, 2), "2,0" to (3, 0), and the row added earlier from 3 to 4.
    dialogs.answer(confirmParameters({{"rows", 1}, {"cols", 1}}));
    command(&RichTextReportFrame::OnEditAddRowsColsBefore);
    ASSERT_EQ(table.GetRowCount(), 6);
    ASSERT_EQ(table.GetColumnCount(), 4);
    EXPECT_TRUE(cellText(table, 2, 0).empty());
    EXPECT_EQ(cellText(table, 3, 0), wxT("2,0"));
    EXPECT_TRUE(cellText(table, 3, 1).empty()) << "the new column";
    EXPECT_EQ(cellText(table, 3, 2), wxT("2,1"));
    EXPECT_TRUE(cellText(table, 2, 1).empty());
    EXPECT_TRUE(atEndOutsideTables());

    // Delete row and delete column of the caret's cell, without a question.
    templ().SetFocusObject(table.GetCell(3, 2));
    // Row 3 now holds "2,0" and "2,1". Once it is gone, the rows below move up by one, which puts
    // "3,0" at row 4.
    command(&RichTextReportFrame::OnEditDeleteRows);
    EXPECT_EQ(table.GetRowCount(), 5);
    EXPECT_TRUE(cellText(table, 3, 0).empty()) << "the row added first moved up";
    EXPECT_EQ(cellText(table, 4, 0), wxT("3,0"));
    // Column 1 is the blank one added above, so deleting it brings "0,1" back to its first place.
    templ().SetFocusObject(table.GetCell(0, 1));
    command(&RichTextReportFrame::OnEditDeleteCols);
    EXPECT_EQ(table.GetColumnCount(), 3);
    EXPECT_EQ(cellText(table, 0, 1), wxT("0,1"));
    EXPECT_TRUE(atEndOutsideTables());
    EXPECT_EQ(dialogs.titles().size(), 2u) << "deleting asks nothing";
}

TEST_F(ReportTablesTest, ATableWithoutCellsTakesNoneAndTheCaretStillMovesOn)
{
    // Adding rows to a table without cells ends in the toolkit's undo step:
    // nothing is added, and the refresh runs.
    wxRichTextTable& table = writeLabelledTable(1, 2);
    table.ClearTable();
    ASSERT_EQ(table.GetRowCount(), 0);
    templ().SetInsertionPoint(0);
    for (const bool before : {false, true})
    {
        dialogs.answer(confirmParameters({{"rows", 1}, {"cols", 1}}));
        // The table is passed in directly, since no cell is left that could hold the caret for the
        // menu command.
        frame->addRowsColsToTable(&table, before);
        EXPECT_EQ(table.GetRowCount(), 0) << before;
        EXPECT_TRUE(atEndOutsideTables()) << before;
    }
}

TEST_F(ReportTablesTest, TheTableCommandsAreEnabledOnlyWithTheCaretInATable)
{
    wxRichTextTable& table = writeLabelledTable(2, 2);
    void (RichTextReportFrame::*updates[])(wxUpdateUIEvent&) = {
        &RichTextReportFrame::OnEditAddRowsColsBeforeUpdateUI, &RichTextReportFrame::OnEditAddRowsColsAfterUpdateUI,
        &RichTextReportFrame::OnEditDeleteRowsUpdateUI, &RichTextReportFrame::OnEditDeleteColsUpdateUI};
    const auto enabled = [&](auto update)
    {
        wxUpdateUIEvent event(ID_REPORT_DELETE_ROW);
        (frame->*update)(event);
        // Shows that the handler really called Enable(); otherwise GetEnabled() would only give
        // the event's default.
        EXPECT_TRUE(event.GetSetEnabled());
        EXPECT_FALSE(event.GetSetChecked());
        return event.GetEnabled();
    };
    for (auto update : updates)
    {
        templ().SetFocusObject(table.GetCell(1, 1));
        EXPECT_TRUE(enabled(update));
        templ().SetFocusObject(&table);
        EXPECT_TRUE(enabled(update));
        templ().SetFocusObject(&templ().GetBuffer());
        EXPECT_FALSE(enabled(update));
    }
    // Outside a table the edit commands do nothing.
    const wxString before = templateText();
    // The buffer still has the focus from the loop's last pass. No dialog answer is queued, so the
    // add command has to return before it asks for sizes.
    command(&RichTextReportFrame::OnEditDeleteRows);
    command(&RichTextReportFrame::OnEditAddRowsColsAfter);
    EXPECT_EQ(templateText(), before);
}

TEST_F(ReportTablesTest, InsertTableWritesNinePlaceholderCellsInABorderedTable)
{
    templ().WriteText(wxT("Intro "));
    // No values are given, so the dialog is accepted as it opens and the 3 by 3 size checked below
    // is its default.
    dialogs.answer(confirmParameters({}));
    command(&RichTextReportFrame::OnInsertTable);
    EXPECT_EQ(dialogs.titles().back(), wxT("Table parameters"));
    auto* table = firstObject<wxRichTextTable>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetRowCount(), 3);
    ASSERT_EQ(table->GetColumnCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
        {
            // The numbers count from one, with no space before the first: cell (0, 2) reads "This
            // is cell1, 3".
            EXPECT_EQ(cellText(*table, r, c), wxString::Format("This is cell%d, %d", r + 1, c + 1));
            const wxTextBoxAttr& cell = table->GetCell(r, c)->GetAttributes().GetTextBoxAttr();
            EXPECT_EQ(cell.GetWidth().GetValue(), 50);
            EXPECT_FALSE(cell.GetBorder().GetLeft().IsValid()) << "cells have no border of their own";
        }
    const wxTextBoxAttr& box = table->GetAttributes().GetTextBoxAttr();
    EXPECT_EQ(box.GetBorder().GetTop().GetColour(), *wxBLACK);
    EXPECT_EQ(box.GetBorder().GetTop().GetWidth().GetValue(), 1);
    EXPECT_EQ(box.GetBorder().GetTop().GetWidth().GetUnits(), wxTEXT_ATTR_UNITS_PIXELS);
    EXPECT_EQ(box.GetBorder().GetTop().GetStyle(), wxTEXT_BOX_ATTR_BORDER_SOLID);
    EXPECT_EQ(box.GetMargins().GetLeft().GetValue(), 0);
    // An unset margin also reads as 0, so only IsValid() shows that the zero was set explicitly.
    EXPECT_TRUE(box.GetMargins().GetLeft().IsValid());
    EXPECT_EQ(box.GetPadding().GetTop().GetValue(), 0);
    EXPECT_EQ(table->GetAttributes().GetTextColour(), *wxBLACK);
    EXPECT_TRUE(atEndOutsideTables());
}

TEST_F(ReportTablesTest, SizesOutsideTheirLimitsAreRefusedWithAMessageAndCancelChangesNothing)
{
    templ().WriteText(wxT("Kept"));
    const wxString before = templateText();
    struct Case
    {
        void (RichTextReportFrame::*handler)(wxCommandEvent&);
        const char* typed;
        const char* message;
    };
    // One value on each side of the insert range of 1 to 200, and one just above the add limit of
    // 100, whose range starts at 0.
    const Case cases[] = {
        {&RichTextReportFrame::OnInsertTable, "0", "Rows must be between 1 and 200."},
        {&RichTextReportFrame::OnInsertTable, "201", "Rows must be between 1 and 200."},
        {&RichTextReportFrame::OnEditAddRowsColsAfter, "101", "Rows must be between 0 and 100."},
    };
    wxRichTextTable* table = nullptr;
    for (const Case& c : cases)
    {
        if (c.handler != &RichTextReportFrame::OnInsertTable)
        {
            // Written only when the add case is reached, so the insert cases run on plain text.
            // The add command needs the caret in a cell to open its dialog.
            if (!table)
                table = templ().WriteTable(2, 2);
            templ().SetFocusObject(table->GetCell(0, 0));
        }
        const int messagesBefore = int(dialogs.messages().size());
        // The user types the number into "Rows" and presses OK; the refusal
        // is confirmed, then the dialog is cancelled.
        dialogs.whileShown(
            [&](wxDialog& dialog)
            {
                wxTextCtrl* rows =
                    Veltrin::test::findIn<wxTextCtrl>(&dialog, [](wxTextCtrl&) { return true; });
                ASSERT_NE(rows, nullptr);
                rows->SetFocus();
                rows->SetValue(wxString(c.typed));
                wxWindow* ok = dialog.FindWindow(wxID_OK);
                ASSERT_NE(ok, nullptr);
                wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
                press.SetEventObject(ok);
                ok->GetEventHandler()->ProcessEvent(press);
                EXPECT_TRUE(dialog.IsModal()) << "the dialog stays open on a refused number";
                EXPECT_EQ(rows->GetValue(), wxString(c.typed)) << "the typed number is kept, not clamped";
                // Ends the modal loop from inside, since command() cannot return while the dialog
                // is open.
                dialog.EndModal(wxID_CANCEL);
            });
        dialogs.answer(wxID_OK);
        const wxString documentBefore = templateText();
        command(c.handler);
        // The count has to grow, so that back() is this case's message and not one from an earlier
        // pass.
        ASSERT_GT(int(dialogs.messages().size()), messagesBefore) << c.typed;
        EXPECT_EQ(dialogs.messages().back(), wxString(c.message)) << c.typed;
        EXPECT_EQ(templateText(), documentBefore) << c.typed;
    }
    EXPECT_EQ(table->GetRowCount(), 2);

    // Cancel in either dialog: no change, not even the caret.
    templ().SetFocusObject(table->GetCell(1, 1));
    dialogs.answer(wxID_CANCEL);
    command(&RichTextReportFrame::OnEditAddRowsColsBefore);
    EXPECT_EQ(templ().GetFocusObject(), table->GetCell(1, 1));
    EXPECT_EQ(table->GetRowCount(), 2);
    templ().SetFocusObject(&templ().GetBuffer());
    templ().SetInsertionPoint(1);
    const wxString withTable = templateText();
    dialogs.answer(wxID_CANCEL);
    command(&RichTextReportFrame::OnInsertTable);
    EXPECT_EQ(templateText(), withTable);
    EXPECT_EQ(templ().GetInsertionPoint(), 1);
    // Shows that templateText() differs with and without a table, which gives the equality checks
    // their meaning.
    EXPECT_NE(before, withTable);
}

TEST_F(ReportTablesTest, ATableTheEditorRefusesLeavesTheTemplateAsItWas)
{
    templ().WriteText(wxT("Only text"));
    const wxString before = templateText();
    // Set before the command, so the size dialog is still confirmed and no placeholder text may be
    // left behind without its table.
    frame->m_bRefuseTables = true;
    dialogs.answer(confirmParameters({}));
    command(&RichTextReportFrame::OnInsertTable);
    EXPECT_EQ(templateText(), before);
    EXPECT_EQ(firstObject<wxRichTextTable>(), nullptr);
}

} // namespace
} // namespace Veltrin::test
