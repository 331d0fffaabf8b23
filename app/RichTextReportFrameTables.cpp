// The table commands of the report window's template editor: a new table at
// the caret, rows and columns around the caret's cell, and the deletion of
// its row or column. Every change goes through the table's own operations,
// which record it for undo.

#include "RichTextReportFrame.h"

#include "FormResources.h"
#include "Translation.h"
#include "parameter/Parameters.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"

#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>

namespace Veltrin
{

namespace
{

ci::ParameterMap sizeDescriptor(const char* bind, const char* name, int defaultValue, int min, int max)
{
    // Strict: a number typed outside the range is refused at OK, with its
    // message, instead of being quietly moved to the nearest limit.
    return ci::ParameterMap{{"bind", std::string(bind)},
                            {"name", ci::Translation::getTranslation(name)},
                            {"type", std::string("int")},
                            {"default", defaultValue},
                            {"min", min},
                            {"max", max},
                            {"strict", true}};
}

void setPixels(wxTextAttrDimension& dimension, int value)
{
    dimension.SetValue(value, wxTEXT_ATTR_UNITS_PIXELS);
}

void setAllPixels(wxTextAttrDimensions& dimensions, int value)
{
    setPixels(dimensions.GetLeft(), value);
    setPixels(dimensions.GetRight(), value);
    setPixels(dimensions.GetTop(), value);
    setPixels(dimensions.GetBottom(), value);
}

} // namespace

bool RichTextReportFrame::askTableSize(const char* title, int defaultRows, int defaultCols, int min, int max,
                                       int& rows, int& cols)
{
    const std::vector<ci::ParameterMap> descriptors{sizeDescriptor("rows", "Rows", defaultRows, min, max),
                                                    sizeDescriptor("cols", "Columns", defaultCols, min, max)};
    TorviKastelworksWidgets::TorviParamsDlg dialog(
        this, descriptors, ci::ParameterMap(),
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN,
        TorviKastelworksWidgets::ParamDescriptorGUIStyle(), wxEmptyString, nullptr, nullptr, {});
    dialog.SetTitle(wxString(ci::Translation::getTranslation(title)));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    rows = defaultRows;
    cols = defaultCols;
    ci::get_param("rows", dialog.getParameters(), rows);
    ci::get_param("cols", dialog.getParameters(), cols);
    // The fields refuse such numbers; this guards values that reached the
    // dialog's parameters another way.
    for (const auto& [value, name] : {std::pair{rows, "Rows"}, std::pair{cols, "Columns"}})
        if (value < min || value > max)
        {
            wxMessageBox(wxString::Format(translated("%s must be between %d and %d."), translated(name), min, max),
                         translated("Error"), wxOK | wxICON_ERROR, this);
            return false;
        }
    return true;
}

wxRichTextTable* RichTextReportFrame::getSelectedTable() const
{
    wxRichTextParagraphLayoutBox* focus = m_templateRichTextCtrl->GetFocusObject();
    if (auto* table = dynamic_cast<wxRichTextTable*>(focus))
        return table;
    if (auto* cell = dynamic_cast<wxRichTextCell*>(focus))
        return dynamic_cast<wxRichTextTable*>(cell->GetParent());
    return nullptr;
}

void RichTextReportFrame::getTableSelection(wxRichTextTable& table, std::set<int>& rows, std::set<int>& cols) const
{
    const wxRichTextParagraphLayoutBox* focus = m_templateRichTextCtrl->GetFocusObject();
    for (int row = 0; row < table.GetRowCount(); ++row)
        for (int col = 0; col < table.GetColumnCount(); ++col)
            if (table.GetCell(row, col) == focus)
            {
                rows.insert(row);
                cols.insert(col);
            }
}

void RichTextReportFrame::refreshAfterTableChange(wxRichTextTable& table)
{
    table.Invalidate(wxRICHTEXT_ALL);
    m_templateRichTextCtrl->SetFocusObject(&m_templateRichTextCtrl->GetBuffer(), true);
    m_templateRichTextCtrl->MoveEnd();
    m_templateRichTextCtrl->LayoutContent(false);
    m_templateRichTextCtrl->Refresh(true);
}

void RichTextReportFrame::addRowsColsToTable(wxRichTextTable* table, bool before)
{
    if (!table)
        return;
    int rows = 1;
    int cols = 0;
    if (!askTableSize("Rows and columns", 1, 0, 0, 100, rows, cols))
        return;
    std::set<int> selectedRows;
    std::set<int> selectedCols;
    getTableSelection(*table, selectedRows, selectedCols);
    int anchorRow = 0;
    int anchorCol = 0;
    if (!selectedRows.empty() && !selectedCols.empty())
    {
        anchorRow = *selectedRows.begin();
        anchorCol = *selectedCols.begin();
    }
    // A table without cells takes none: the toolkit's undo step fails on
    // rows added to it. A start beyond the table adds nothing; the table's
    // own operations would refuse it too, but through a toolkit assertion.
    if (table->GetRowCount() > 0 && table->GetColumnCount() > 0)
    {
        // New cells look like the table's first cell, not the caret's.
        const wxRichTextAttr cellAttr = table->GetCell(0, 0)->GetAttributes();
        const int offset = before ? 0 : 1;
        if (rows > 0 && anchorRow + offset <= table->GetRowCount())
            table->AddRows(anchorRow + offset, rows, cellAttr);
        if (cols > 0 && anchorCol + offset <= table->GetColumnCount())
            table->AddColumns(anchorCol + offset, cols, cellAttr);
    }
    refreshAfterTableChange(*table);
}

void RichTextReportFrame::OnEditAddRowsColsBefore(wxCommandEvent& event)
{
    event.Skip();
    addRowsColsToTable(getSelectedTable(), true);
}

void RichTextReportFrame::OnEditAddRowsColsAfter(wxCommandEvent& event)
{
    event.Skip();
    addRowsColsToTable(getSelectedTable(), false);
}

void RichTextReportFrame::deleteSelectedTableLines(bool rows)
{
    wxRichTextTable* table = getSelectedTable();
    if (!table)
        return;
    std::set<int> selectedRows;
    std::set<int> selectedCols;
    getTableSelection(*table, selectedRows, selectedCols);
    // The focus leaves the cells before they go.
    m_templateRichTextCtrl->SetFocusObject(&m_templateRichTextCtrl->GetBuffer(), false);
    // From the last line back, so the indices of the others stay valid.
    const std::set<int>& lines = rows ? selectedRows : selectedCols;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    {
        if (rows)
            table->DeleteRows(*line, 1);
        else
            table->DeleteColumns(*line, 1);
    }
    refreshAfterTableChange(*table);
}

void RichTextReportFrame::enableWithSelectedTable(wxUpdateUIEvent& event) const
{
    event.Enable(getSelectedTable() != nullptr);
}

void RichTextReportFrame::OnEditDeleteRows(wxCommandEvent& event)
{
    event.Skip();
    deleteSelectedTableLines(true);
}

void RichTextReportFrame::OnEditDeleteCols(wxCommandEvent& event)
{
    event.Skip();
    deleteSelectedTableLines(false);
}

void RichTextReportFrame::OnEditAddRowsColsBeforeUpdateUI(wxUpdateUIEvent& event)
{
    enableWithSelectedTable(event);
}

void RichTextReportFrame::OnEditAddRowsColsAfterUpdateUI(wxUpdateUIEvent& event)
{
    enableWithSelectedTable(event);
}

void RichTextReportFrame::OnEditDeleteRowsUpdateUI(wxUpdateUIEvent& event)
{
    enableWithSelectedTable(event);
}

void RichTextReportFrame::OnEditDeleteColsUpdateUI(wxUpdateUIEvent& event)
{
    enableWithSelectedTable(event);
}

wxRichTextTable* RichTextReportFrame::writeTable(int rows, int cols, const wxRichTextAttr& tableAttr,
                                                 const wxRichTextAttr& cellAttr)
{
    wxRichTextTable* table = m_templateRichTextCtrl->WriteTable(rows, cols, tableAttr, cellAttr);
    // The control gives a new table its own margins and no border: the
    // table takes the attributes asked for.
    if (table)
        table->SetAttributes(tableAttr);
    return table;
}

void RichTextReportFrame::OnInsertTable(wxCommandEvent& event)
{
    int rows = 3;
    int cols = 3;
    if (askTableSize("Table parameters", 3, 3, 1, 200, rows, cols))
    {
        wxRichTextAttr tableAttr;
        tableAttr.SetTextColour(*wxBLACK);
        wxTextBoxAttr& box = tableAttr.GetTextBoxAttr();
        setAllPixels(box.GetMargins(), 0);
        setAllPixels(box.GetPadding(), 0);
        // The cells are copied before the table gets its border: they have none.
        wxRichTextAttr cellAttr(tableAttr);
        setPixels(cellAttr.GetTextBoxAttr().GetWidth(), 50);
        box.GetBorder().SetColour(*wxBLACK);
        box.GetBorder().SetWidth(1, wxTEXT_ATTR_UNITS_PIXELS);
        box.GetBorder().SetStyle(wxTEXT_BOX_ATTR_BORDER_SOLID);

        // No table comes back when the editor refuses it: nothing to fill.
        wxRichTextTable* table = writeTable(rows, cols, tableAttr, cellAttr);
        if (table)
        {
            const wxString text = translated("This is cell");
            for (int row = 0; row < rows; ++row)
                for (int col = 0; col < cols; ++col)
                {
                    m_templateRichTextCtrl->SetFocusObject(table->GetCell(row, col));
                    m_templateRichTextCtrl->WriteText(text + wxString::Format(wxT("%d, %d"), row + 1, col + 1));
                }
            m_templateRichTextCtrl->SetFocusObject(&m_templateRichTextCtrl->GetBuffer());
            m_templateRichTextCtrl->MoveEnd();
        }
    }
    event.Skip();
}

} // namespace Veltrin
