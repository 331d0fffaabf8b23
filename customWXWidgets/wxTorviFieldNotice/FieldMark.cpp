/*
 * Shows that a field or a grid cell no longer holds what was typed, and later puts its own look
 * back. holdTypedField serves plain number fields: it lets holdTyped judge the text, then either
 * clears the mark or rewrites the field and shows it. Both kinds of mark save the target's own
 * look on the first show, overwrite it, and give it back in restore, which clear and the
 * destructors share; clear also withdraws the notice through sendFieldNotice. The targets are held
 * by weak references, tested before restore touches them, since a field or grid may be gone by
 * then.
 */
#include "wxTorviFieldNotice/FieldMark.h"

#include "wxTorviFieldNotice/FieldNotice.h"
#include "wxTorviFieldNotice/FieldNumberText.h"
#include "wxTorviGraphicLayout/NativeRules.h"
#include "wxTorviGraphicLayout/NativeStyleSheets.h"

#include <wx/grid.h>
#include <wx/textctrl.h>

namespace TorviKastelworksWidgets
{

wxColour fieldWarningColour(const wxColour& themed)
{
    return themed.IsOk() ? themed : wxColour(240, 165, 40);
}

bool isFieldMarked(wxWindow& field)
{
    return native::hasRules(field, native::RuleLayer::mark);
}

double holdTypedField(wxTextCtrl& field, FieldMark& mark, double previous, const NumberLimits& limits,
                      const wxString& format, const wxString& unit, const wxString& name, const wxColour& warning)
{
    const wxString typed = field.GetValue();
    const HeldNumber held = holdTyped(typed, limits, unit, previous);
    if (held.asTyped)
    {
        mark.clear();
        return held.value;
    }
    // ChangeValue, unlike SetValue, sends no text event, so this rewrite does not run the field's
    // handlers as if the user had typed again.
    field.ChangeValue(formatFieldNumber(format, held.value));
    FieldNotice notice;
    notice.kind = held.kind;
    notice.typed = wxString(typed).Trim(true).Trim(false);
    notice.name = name;
    // Read back from the field so that the notice shows the same rounding. With the format "%.2f",
    // the unit "s" and a minimum of 0, typing -5 gives a held value of 0, the field shows 0.00 and
    // the notice says 0.00 s. At a crossed limit the held value is the limit itself, so one text
    // serves for both.
    notice.value = noticeQuantity(wxString(field.GetValue()).Trim(true), unit);
    notice.limit = notice.value;
    notice.previousKept = held.kind == FieldNoticeKind::noNumber;
    mark.show(field, fieldNoticeText(notice), warning);
    return held.value;
}

FieldMark::~FieldMark()
{
    if (m_bShown)
        restore();
}

void FieldMark::show(wxWindow& field, const wxString& notice, const wxColour& warning)
{
    // A mark whose old field was destroyed comes through here too: the weak reference is null then
    // and differs from &field, so clear lowers the flag and the new field's tooltip is saved
    // below.
    if (m_bShown && m_field.get() != &field)
        clear();
    // Saved on the first show only. On a repeated one the tooltip is already a notice, which would
    // later come back as the field's own.
    if (!m_bShown)
        m_ownTooltip = field.GetToolTipText();
    m_field = &field;
    m_notice = notice;
    m_bShown = true;
    const wxColour colour = fieldWarningColour(warning);
    native::setRules(field, native::RuleLayer::mark,
                     [&](const std::string& selector) { return native::markedFieldSheet(selector, colour); });
    field.SetToolTip(notice);
    sendFieldNotice(field, notice, true);
}

void FieldMark::clear()
{
    if (!m_bShown)
        return;
    wxWindow* field = m_field.get();
    // The look goes back before the withdrawal is sent, so a handler already finds isShown false.
    // m_notice is emptied last because the event still needs its text.
    restore();
    if (field != nullptr && !field->IsBeingDeleted())
        sendFieldNotice(*field, m_notice, false);
    m_notice.clear();
}

void FieldMark::restore()
{
    m_bShown = false;
    wxWindow* field = m_field.get();
    if (field == nullptr || field->IsBeingDeleted())
        return;
    native::clearRules(*field, native::RuleLayer::mark);
    if (m_ownTooltip.empty())
        field->UnsetToolTip();
    else
        field->SetToolTip(m_ownTooltip);
}

void FieldMarks::show(wxWindow& field, const wxString& notice, const wxColour& warning)
{
    // A new field gets an empty entry here, filled below. Cleared marks stay in the map for reuse,
    // which is why find also tests isShown.
    std::unique_ptr<FieldMark>& mark = m_marks[&field];
    if (!mark)
        mark = std::make_unique<FieldMark>();
    mark->show(field, notice, warning);
}

void FieldMarks::clear(const wxWindow& field)
{
    const auto found = m_marks.find(&field);
    if (found != m_marks.end())
        found->second->clear();
}

void FieldMarks::clearAll()
{
    for (auto& entry : m_marks)
        entry.second->clear();
}

const FieldMark* FieldMarks::find(const wxWindow& field) const
{
    const auto found = m_marks.find(&field);
    return found != m_marks.end() && found->second->isShown() ? found->second.get() : nullptr;
}

GridCellMark::~GridCellMark()
{
    if (m_bShown)
        restore();
}

// Rows or columns may have been deleted since the mark was shown, so the stored cell is checked
// against the grid's present size before its colours are touched.
bool GridCellMark::cellExists() const
{
    const wxGrid* grid = m_grid.get();
    return grid != nullptr && !grid->IsBeingDeleted() && m_iRow >= 0 && m_iCol >= 0 &&
           m_iRow < grid->GetNumberRows() && m_iCol < grid->GetNumberCols();
}

void GridCellMark::show(wxGrid& grid, int row, int col, const wxString& notice, const wxColour& warning)
{
    if (m_bShown && (m_grid.get() != &grid || m_iRow != row || m_iCol != col))
        clear();
    if (!m_bShown)
    {
        // The tooltip belongs to the window of all the cells, while the colours are those of this
        // one cell. All three are saved only while no mark is shown, or the warning colours would
        // be taken for the cell's own.
        m_ownTooltip = grid.GetGridWindow()->GetToolTipText();
        m_cellBackground = grid.GetCellBackgroundColour(row, col);
        m_cellText = grid.GetCellTextColour(row, col);
    }
    m_grid = &grid;
    m_iRow = row;
    m_iCol = col;
    m_notice = notice;
    m_warning = fieldWarningColour(warning);
    m_bShown = true;
    // Must come after the members are set: reapply draws from them alone and does nothing while
    // m_bShown is false.
    reapply();
    sendFieldNotice(grid, notice, true);
}

void GridCellMark::reapply()
{
    if (!m_bShown || !cellExists())
        return;
    wxGrid& grid = *m_grid.get();
    grid.SetCellBackgroundColour(m_iRow, m_iCol, m_warning);
    // Dark text reads on the amber of either scheme.
    grid.SetCellTextColour(m_iRow, m_iCol, *wxBLACK);
    grid.GetGridWindow()->SetToolTip(m_notice);
    grid.RefreshBlock(m_iRow, m_iCol, m_iRow, m_iCol);
}

void GridCellMark::clear()
{
    if (!m_bShown)
        return;
    wxGrid* grid = m_grid.get();
    restore();
    if (grid != nullptr && !grid->IsBeingDeleted())
        sendFieldNotice(*grid, m_notice, false);
    m_notice.clear();
}

void GridCellMark::forgetGrid()
{
    // With the flag down the destructor skips restore, and a later clear or reapply returns at
    // once.
    m_bShown = false;
    m_grid = nullptr;
}

void forgetGridOnDestroy(wxGrid& grid, const std::shared_ptr<GridCellMark>& mark)
{
    // The destroy event comes while the grid is still whole; its handlers,
    // and what they hold, go only after the grid's own parts are gone.
    // Children's destroy events come up to the grid too: only its own counts.
    const wxGrid* const own = &grid;
    grid.Bind(wxEVT_DESTROY,
              [own, mark](wxWindowDestroyEvent& event)
              {
                  event.Skip();
                  if (event.GetEventObject() == own)
                      mark->forgetGrid();
              });
}

void GridCellMark::restore()
{
    m_bShown = false;
    if (!cellExists())
        return;
    wxGrid& grid = *m_grid.get();
    grid.SetCellBackgroundColour(m_iRow, m_iCol, m_cellBackground);
    grid.SetCellTextColour(m_iRow, m_iCol, m_cellText);
    if (m_ownTooltip.empty())
        grid.GetGridWindow()->UnsetToolTip();
    else
        grid.GetGridWindow()->SetToolTip(m_ownTooltip);
    grid.RefreshBlock(m_iRow, m_iCol, m_iRow, m_iCol);
}

} // namespace TorviKastelworksWidgets
