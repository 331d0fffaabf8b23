/*
 * Formats a list of parameter maps into cells and shows them in a wxGrid. The constructor reads
 * the columns, set() checks the value and fills m_cells, and sort() writes those cells to the grid
 * through the row permutation m_order. set() may run before createGUI(): it then keeps only the
 * value and its cells, and createGUI() sets the stored value again at its end. A header click
 * changes the grid's sorting column and m_order, while m_value and m_cells stay in the table's own
 * order.
 */
#include "wxTorviParamsPanel/ParamDescriptorGUI/GridDescriptorGUI.h"

#include "wxTorviParamsPanel/ControlsCreator.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ParamDescriptorGUIUtil.h"
#include "wxTorviParamsPanel/ParamDescriptorGUI/ZEZFlexGrid.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"

#include "wxTorviGraphicLayout/NativeStyling.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "parameter/ParameterComparison.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"
#include "units_manager/UnitsManager.h"

#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include <algorithm>

namespace TorviKastelworksWidgets
{

namespace grid_control_detail
{

// An empty pointer stands for no creator, so createGUI() tests the layout before it styles the
// grid with it.
boost::shared_ptr<TorviGraphicLayout> gridTheme(const ControlsCreator* creator)
{
    return creator != nullptr ? creator->getGraphicLayout() : boost::shared_ptr<TorviGraphicLayout>();
}

std::wstring wideKey(const ci::ParameterMap& descriptor, const char* key)
{
    std::wstring text;
    ci::get_param(key, descriptor, text);
    return text;
}

} // namespace grid_control_detail

GridDescriptorGUI::GridDescriptorGUI(const ci::ParameterMap& descriptor,
                                     const ChangedCallback& changedCallback,
                                     const ButtonCallback& buttonCallback,
                                     const boost::shared_ptr<ci::UnitsManager>& unitsManager,
                                     int descriptorChoice)
    : ParamDescriptorGUI(descriptor, changedCallback, buttonCallback, unitsManager, descriptorChoice)
{
    // m_columns and m_columnBinds grow together, so index j means the same column in both and in
    // the grid. A column without "bind" still adds an empty entry, which keeps the indexes
    // aligned.
    const ci::ParameterMapVector columns("grid_cols", m_descriptor);
    for (int j = 0; j < static_cast<int>(columns.size()); ++j)
    {
        m_columns.push_back(columns[j]);
        std::string bind;
        ci::get_param("bind", columns[j], bind);
        m_columnBinds.push_back(bind);
    }
}

void GridDescriptorGUI::checkValue(boost::any& value) const
{
    // The pointer form of any_cast gives null on another type instead of throwing, and it matches
    // the exact type only. An empty value therefore takes the fallback too.
    if (boost::any_cast<std::vector<ci::ParameterMap>>(&value) != nullptr ||
        boost::any_cast<std::vector<boost::any>>(&value) != nullptr)
        return;
    std::vector<ci::ParameterMap> fallback;
    ci::get_param("default", m_descriptor, fallback);
    value = fallback;
}

void GridDescriptorGUI::set(const boost::any& value)
{
    // checkValue() rewrites its argument in place, so it works on a copy of the caller's value.
    boost::any checked = value;
    checkValue(checked);
    const ci::ParameterMapVector table(checked);
    // m_value is empty until the first call, so the first table is not compared with anything.
    // createGUI() empties it again to get past this test.
    if (!m_value.empty() && sameTable(ci::ParameterMapVector(m_value), table))
        return;
    m_value = checked;

    // Texts are made once here and sort() only rearranges them. Every row gets exactly one cell
    // per column, in column order, which is what lets sort() index a row by the sorting column.
    m_cells.assign(table.size(), std::vector<GridCell>());
    for (int k = 0; k < static_cast<int>(table.size()); ++k)
    {
        std::vector<GridCell>& cells = m_cells[static_cast<size_t>(k)];
        cells.reserve(m_columns.size());
        for (const ci::ParameterMap& column : m_columns)
            cells.push_back(gridCell(table[k], column, m_unitsManager));
    }
    // Without a grid the work ends here: m_order is not filled until createGUI() calls set()
    // again.
    if (m_pGrid == nullptr)
        return;

    // sort() writes grid rows 0 to m_cells.size() - 1 and adds none itself, so the grid must have
    // its new row count first.
    m_pGrid->BeginBatch();
    if (m_pGrid->GetNumberRows() > 0)
        m_pGrid->DeleteRows(0, m_pGrid->GetNumberRows());
    m_pGrid->AppendRows(static_cast<int>(m_cells.size()));
    m_pGrid->EndBatch();
    sort();

    // Sizing comes after sort() because it measures the texts now in the cells. The false argument
    // keeps the measured sizes from becoming the minimum sizes of columns and rows.
    m_pGrid->BeginBatch();
    m_pGrid->AutoSizeColumns(false);
    m_pGrid->AutoSizeRows(false);
    int width = 0;
    for (int j = 0; j < m_pGrid->GetNumberCols(); ++j)
        width += m_pGrid->GetColSize(j);
    int height = 0;
    for (int k = 0; k < m_pGrid->GetNumberRows(); ++k)
        height += m_pGrid->GetRowSize(k);
    // The current minimum goes in as a lower bound, so a narrower table set later does not make
    // the control's minimum width shrink.
    m_pGrid->SetMinSize(gridMinSize(width, height, m_pGrid->GetColLabelSize(), m_pGrid->GetRowLabelSize(),
                                    m_pGrid->GetMinSize()));
    m_pGrid->EndBatch();
    m_pGrid->Layout();
}

// Compares the stored entries, not the formatted cells. Entries that no column binds to are not
// looked at, so a table differing only in those leaves m_value as it was.
bool GridDescriptorGUI::sameTable(const ci::ParameterMapVector& shown,
                                  const ci::ParameterMapVector& table) const
{
    if (shown.size() != table.size())
        return false;
    // The comparison of rows under the column descriptors, cell by cell with
    // the binds read once: a long table set again costs little.
    for (int k = 0; k < static_cast<int>(table.size()); ++k)
    {
        const ci::ParameterMap& a = shown[k];
        const ci::ParameterMap& b = table[k];
        for (size_t j = 0; j < m_columns.size(); ++j)
        {
            const auto x = a.find(m_columnBinds[j]);
            const auto y = b.find(m_columnBinds[j]);
            const bool inA = x != a.end();
            // An entry missing from both rows counts as equal, one missing from a single row as
            // different. With a column default of 0, a row without the entry and a row holding 0
            // show the same text, yet the table is rebuilt.
            if (inA != (y != b.end()))
                return false;
            if (inA && !ci::equal(x->second, y->second, m_columns[j]))
                return false;
        }
    }
    return true;
}

void GridDescriptorGUI::getTopLeftCorner(wxPoint& corner) const
{
    // Before createGUI() there is no label and the caller's corner stays untouched.
    if (m_pLabel != nullptr)
        corner = m_pLabel->GetPosition();
}

void GridDescriptorGUI::enableInputs(bool enable)
{
    if (m_pGrid != nullptr)
        m_pGrid->Enable(enable);
}

void GridDescriptorGUI::createGUI(wxWindow* parent, wxGridBagSizer* sizer,
                                  const ParamDescriptorGUIStyle& style, int row, int col)
{
    const boost::shared_ptr<TorviGraphicLayout> layout = grid_control_detail::gridTheme(m_pControlsCreator);
    bool centred = true;
    ci::get_param("center_horizontal", m_descriptor, centred);
    wxSize size;
    getSize(m_descriptor, "size", size, layout);

    addLabel(m_descriptor, layout, parent, sizer, style, row, col, false, centred, 4, &m_pLabel, true);

    // A width of -1 is the wxWidgets mark for "not set". A centred table is a plain wxGrid only in
    // that case; a given width or a table that is not centred takes the flexible grid.
    if (centred && size.x == -1)
        m_pGrid = new wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid");
    else
        m_pGrid = new ZEZFlexGrid(parent);
    if (layout)
        layout->initControl(m_pGrid);
    // A table wider than its window scrolls with a bar a user can take.
    TIWGLShowFullScrollBars(m_pGrid);

    // This minimum is what set() later hands to gridMinSize() as the current size.
    m_pGrid->SetMinSize(size);
    // CreateGrid() has to come before the other table calls. The grid starts empty: the columns
    // are appended below and the rows by set().
    m_pGrid->CreateGrid(0, 0, wxGrid::wxGridSelectCells);
    m_pGrid->EnableEditing(false);
    m_pGrid->EnableGridLines(true);
    m_pGrid->EnableDragGridSize(false);
    m_pGrid->SetMargins(0, 0);
    m_pGrid->EnableDragColMove(false);
    m_pGrid->EnableDragColSize(false);
    // A starting height only: setColumn() raises it for a header that needs more and does not
    // lower it.
    m_pGrid->SetColLabelSize(30);
    m_pGrid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_pGrid->EnableDragRowSize(false);
    m_pGrid->SetRowLabelSize(0);
    m_pGrid->SetRowLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_pGrid->SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_TOP);

    // The columns must exist before setColumn() labels them and before one of them can become the
    // sorting column.
    m_pGrid->AppendCols(static_cast<int>(m_columns.size()));
    for (int j = 0; j < static_cast<int>(m_columns.size()); ++j)
        setColumn(j, m_columns[static_cast<size_t>(j)]);

    std::string sortingBind;
    if (ci::get_param("sorting_col", m_descriptor, sortingBind))
    {
        // The first column with this bind wins. Without a match the click handler is not bound and
        // the rows keep the table's order. Testing get_param() as well keeps a column without
        // "bind" from matching an empty "sorting_col".
        const auto found = std::find_if(m_columns.begin(), m_columns.end(),
                                        [&sortingBind](const ci::ParameterMap& column)
                                        {
                                            std::string bind;
                                            return ci::get_param("bind", column, bind) && bind == sortingBind;
                                        });
        if (found != m_columns.end())
        {
            bool ascending = true;
            ci::get_param("sorting_ascending", m_descriptor, ascending);
            m_pGrid->Bind(wxEVT_GRID_COL_SORT, &GridDescriptorGUI::OnGridColSort, this);
            m_pGrid->SetSortingColumn(static_cast<int>(found - m_columns.begin()), ascending);
        }
    }

    wxGBSpan span(1, 4);
    getSpan(m_descriptor, span);
    const int flags =
        centred ? wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL | wxALL : wxEXPAND | wxALL;
    // The label stands in `row` and the grid in the row below it, hence two rows in use. The span
    // is four columns unless the descriptor changes it.
    sizer->Add(m_pGrid, wxGBPosition(row + 1, col), span, flags, style.border);
    m_iRows = 2;
    m_iCols = span.GetColspan();

    // A value set before the grid existed is shown now.
    if (!m_value.empty())
    {
        // m_value has to be emptied first, since set() would find the table equal to itself and
        // return before filling the grid. The copy keeps the value alive meanwhile.
        const boost::any shown = m_value;
        m_value = boost::any();
        set(shown);
    }
}

void GridDescriptorGUI::setColumn(int column, const ci::ParameterMap& descriptor)
{
    std::wstring unit = grid_control_detail::wideKey(descriptor, "unit");
    if (m_unitsManager && !unit.empty())
        unit = m_unitsManager->getCurrentUnit(unit);
    const wxString header = gridHeaderText(grid_control_detail::wideKey(descriptor, "name"), unit);
    m_pGrid->SetColLabelValue(column, header);
    // The headers are drawn in the label font: each line needs its height.
    int lineHeight = 0;
    const wxFont labelFont = m_pGrid->GetLabelFont();
    m_pGrid->GetTextExtent("X", nullptr, &lineHeight, nullptr, nullptr, &labelFont);
    // The label height is shared by all columns, so the tallest header decides it. Three lines of
    // 16 pixels need 48 and raise the initial 30; a later header of one line leaves 48.
    const int needed = gridHeaderLines(header) * lineHeight;
    if (needed > m_pGrid->GetColLabelSize())
        m_pGrid->SetColLabelSize(needed);
}

void GridDescriptorGUI::sort()
{
    if (m_pGrid == nullptr)
        return;
    const int sortColumn = m_pGrid->GetSortingColumn();
    if (sortColumn != wxNOT_FOUND && sortColumn < static_cast<int>(m_columns.size()))
    {
        // The shown texts are the sort keys, so values that format alike tie: 1.001 and 1.004 are
        // both "1.00" under "%.2f" and keep the table's order. A colour column has only empty
        // texts and so keeps that order throughout.
        std::vector<wxString> keys;
        keys.reserve(m_cells.size());
        for (const std::vector<GridCell>& cells : m_cells)
            keys.push_back(cells[static_cast<size_t>(sortColumn)].text);
        m_order = gridRowOrder(keys, m_pGrid->IsSortOrderAscending());
    }
    else
    {
        m_order.resize(m_cells.size());
        for (size_t k = 0; k < m_order.size(); ++k)
            m_order[k] = static_cast<int>(k);
    }

    m_pGrid->Freeze();
    m_pGrid->BeginBatch();
    for (int k = 0; k < static_cast<int>(m_order.size()); ++k)
    {
        // m_order maps a grid row to a table row: with {2, 0, 1}, grid row 0 shows m_cells[2].
        const std::vector<GridCell>& cells = m_cells[static_cast<size_t>(m_order[static_cast<size_t>(k)])];
        for (int j = 0; j < static_cast<int>(cells.size()); ++j)
        {
            const GridCell& cell = cells[static_cast<size_t>(j)];
            m_pGrid->SetCellValue(k, j, cell.text);
            // Every cell of a colour column has one, so each grid row takes
            // the colour of the row it now shows.
            if (cell.hasColour)
                m_pGrid->SetCellBackgroundColour(k, j, cell.colour);
        }
    }
    m_pGrid->EndBatch();
    m_pGrid->Thaw();
}

void GridDescriptorGUI::OnGridColSort(wxGridEvent& event)
{
    // A click on the current sorting column reverses the direction; another column takes over the
    // present one. From column 1 ascending, a click on 1 gives descending, and a click on 3 after
    // that sorts column 3 descending as well.
    const int column = event.GetCol();
    const bool ascending = m_pGrid->IsSortOrderAscending();
    if (m_pGrid->IsSortingBy(column))
        m_pGrid->SetSortingColumn(column, !ascending);
    else
        m_pGrid->SetSortingColumn(column, ascending);
    // sort() reads column and direction back from the grid, so it must follow SetSortingColumn().
    sort();
    // Skipped: the grid then changes no sorting state of its own.
    event.Skip();
}

} // namespace TorviKastelworksWidgets
