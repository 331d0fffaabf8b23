// The grid tag written into a rich-text report as tables of five grid rows.

#include "GridReportTag.h"

#include <wx/richtext/richtextctrl.h>

#include <algorithm>

namespace Veltrin
{

namespace
{

// Measures with the font passed in, not with the control's own, because the tag may stand in text
// of another style. Results are in pixels.
void measureInControl(wxRichTextCtrl* control, const wxFont& font, const wxString& text, float& width,
                      float& height)
{
    int w = 0;
    int h = 0;
    control->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
    width = static_cast<float>(w);
    height = static_cast<float>(h);
}

void setPixels(wxTextAttrDimensions& box, int value)
{
    box.GetLeft().SetValue(value, wxTEXT_ATTR_UNITS_PIXELS);
    box.GetRight().SetValue(value, wxTEXT_ATTR_UNITS_PIXELS);
    box.GetTop().SetValue(value, wxTEXT_ATTR_UNITS_PIXELS);
    box.GetBottom().SetValue(value, wxTEXT_ATTR_UNITS_PIXELS);
}

} // namespace

void GridReportTag::toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const
{
    if (control == nullptr)
        return;
    wxRichTextAttr style;
    const long p = replaceReportTagText(control, &style);

    GridInfo info;
    getGridInfo(options, info);
    // Here a range such as 3 to 3 gives that single row, unlike in a label.
    const ci::ParameterMapVector rows = rowsInRange(info.startRow, info.endRow);
    const int tables = writeGridTables(info.columns, rows, style, control, info.border, info.minWidth);
    if (tables <= 0)
    {
        // Nothing written: the next text goes where the tag was.
        control->SetInsertionPoint(p);
        return;
    }
    wxRichTextAttr spacing = style;
    spacing.SetParagraphSpacingAfter(0);
    spacing.SetParagraphSpacingBefore(0);
    // Limits the style to the two spacings. Without it, SetStyle would also apply the font and
    // other attributes taken over from the tag's text.
    spacing.SetFlags(wxTEXT_ATTR_PARA_SPACING_AFTER | wxTEXT_ATTR_PARA_SPACING_BEFORE);
    // Each table counts for two positions, itself and a line feed, so three tables span p to p +
    // 6.
    control->SetStyle(p, p + 2 * tables, spacing);
    // The caret position is one less than the insertion point, so text typed next goes in at p + 2
    // * tables.
    control->SetCaretPosition(p + 2 * tables - 1);
}

// Measures the whole grid once and then writes it in blocks, so columns line up across the tables.
// The count returned is what toRichText works out its positions from.
int GridReportTag::writeGridTables(const std::vector<ci::ParameterMap>& columns,
                                   const ci::ParameterMapVector& rows, const wxRichTextAttr& style,
                                   wxRichTextCtrl* control, int border, int minWidth) const
{
    GridCells cells;
    generateStringGrid(columns, rows, cells);
    const int rowCount = static_cast<int>(cells.size());
    const int columnCount = cells.empty() ? 0 : static_cast<int>(cells.front().size());
    const wxFont font = style.HasFont() ? style.GetFont() : control->GetFont();
    const ReportTextMeasure measure = [control, &font](const wxString& text, float& w, float& h)
    { measureInControl(control, font, text, w, h); };

    GridGeometry geometry;
    // With no padding, the room beside a text is a tenth of its width.
    getGridGeometry(cells, minWidth == -1 ? -1.0f : static_cast<float>(minWidth), -1.0f, measure, 0.0f,
                    geometry);
    float indentWidth = 0.0f;
    float indentHeight = 0.0f;
    measure(wxString(getIndent()), indentWidth, indentHeight);

    // A grid without rows, or rows without columns, gives no table.
    if (rowCount == 0 || columnCount == 0)
        return 0;

    const bool inverted = isInverted();
    int written = 0;
    // The header counts as a grid row: eleven data rows make twelve, written as tables of 5, 5 and
    // 2. In a plain grid just the first table carries the header.
    for (int b = 0; b < rowCount; b += 5)
    {
        const int blockRows = std::min(rowCount - b, 5);
        wxRichTextAttr tableAttr(wxTextAttr(*wxBLACK, wxNullColour, wxNullFont, wxTEXT_ALIGNMENT_DEFAULT));
        tableAttr.GetFontAttributes(font);
        setPixels(tableAttr.GetTextBoxAttr().GetMargins(), 0);
        setPixels(tableAttr.GetTextBoxAttr().GetPadding(), 0);
        wxRichTextAttr cellAttr = tableAttr;
        if (border > 0)
        {
            wxTextAttrBorders& borders = cellAttr.GetTextBoxAttr().GetBorder();
            borders.SetColour(*wxBLACK);
            borders.SetWidth(border, wxTEXT_ATTR_UNITS_PIXELS);
            borders.SetStyle(wxTEXT_BOX_ATTR_BORDER_SOLID);
        }

        // Remembered because a line feed may have to go in front of the table after it is written.
        const long at = control->GetInsertionPoint();
        wxRichTextTable* table = control->WriteTable(blockRows, columnCount, tableAttr, cellAttr);
        if (table == nullptr)
        {
            // The control refused the table: what was written stays.
            break;
        }
        ++written;
        // Shifts the table by the pixel width of the indent text, as a table cannot start with
        // that text itself.
        table->GetAttributes().GetTextBoxAttr().GetMargins().GetLeft().SetValue(static_cast<int>(indentWidth),
                                                                                 wxTEXT_ATTR_UNITS_PIXELS);
        for (int i = b; i < b + blockRows; ++i)
        {
            for (int j = 0; j < columnCount; ++j)
            {
                // Table rows start at 0 in each block, while `cells` and the row heights go by the
                // row of the whole grid.
                wxRichTextCell* cell = table->GetCell(i - b, j);
                if (cell == nullptr)
                    continue;
                setPixels(cell->GetAttributes().GetTextBoxAttr().GetMargins(), 0);
                wxRichTextAttr attr = cellAttr;
                attr.GetTextBoxAttr().GetWidth().SetValue(
                    static_cast<int>(geometry.columnWidths[static_cast<std::size_t>(j)]), wxTEXT_ATTR_UNITS_PIXELS);
                attr.GetTextBoxAttr().GetHeight().SetValue(
                    static_cast<int>(geometry.rowHeights[static_cast<std::size_t>(i)]), wxTEXT_ATTR_UNITS_PIXELS);
                const wxString& text = cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
                // Tests the row of the whole grid, so the first row of a second table, row 5, is
                // treated as data. An inverted grid has header cells in each table.
                const bool header = inverted ? j == 0 : i == 0;
                wxRichTextParagraph* paragraph = cell->GetParagraphAtLine(0);
                if (header)
                {
                    if (paragraph != nullptr)
                        paragraph->InsertText(0, text);
                    attr.SetBackgroundColour(wxColour(192, 192, 192));
                }
                else if (!text.empty())
                {
                    if (paragraph != nullptr)
                        paragraph->InsertText(0, text);
                }
                else
                {
                    // Turns the grid position back into column and data row: row 3, column 1 is
                    // data row 2 of column 1, and in an inverted grid row 1, column 3 is the same
                    // value.
                    const std::size_t column = static_cast<std::size_t>(inverted ? i : j);
                    const int dataRow = (inverted ? j : i) - 1;
                    float red = 0.0f;
                    float green = 0.0f;
                    float blue = 0.0f;
                    if (column < columns.size() && dataRow >= 0 && dataRow < rows.size() &&
                        gridCellColour(columns[column], rows[dataRow], red, green, blue))
                        attr.SetBackgroundColour(
                            wxColour(reportColourByte(red), reportColourByte(green), reportColourByte(blue)));
                }
                // The cell's own attributes: going through the buffer's
                // SetStyle would recompute the ranges of the whole document
                // for every cell.
                cell->SetAttributes(attr);
            }
        }
        // The cells were changed directly, past the control, so the layout must be marked stale
        // and the ranges renumbered before positions are used again.
        table->Invalidate(wxRICHTEXT_ALL);
        control->GetFocusObject()->UpdateRanges();
        // A later table starts a new paragraph. The line feed goes in front
        // of it once it is written, so that a refused table leaves nothing.
        if (b > 0)
        {
            control->SetInsertionPoint(at);
            control->WriteText(wxS("\n"));
            // The line feed moves the table from `at` to `at + 1`, so the next block starts behind
            // it at `at + 2`.
            control->SetInsertionPoint(at + 2);
        }
    }
    return written;
}

} // namespace Veltrin
