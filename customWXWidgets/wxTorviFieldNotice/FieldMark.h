#pragma once

// The mark of a field whose typed value was replaced: a frame of the theme's
// warning colour inside the field's edge and the notice as its tooltip,
// sent on to the main window's status bar. The control owning the field
// owns its mark; the mark holds the field weakly, so a field destroyed first
// leaves nothing behind.

#include <wx/colour.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <map>
#include <memory>

class wxGrid;
class wxTextCtrl;

namespace TorviKastelworksWidgets
{

// The colour a mark is drawn in: `themed` when the theme set it, else amber.
wxColour fieldWarningColour(const wxColour& themed);

// Whether `field` shows a mark's frame (for checks of the look).
bool isFieldMarked(wxWindow& field);

class FieldMark
{
public:
    FieldMark() = default;
    // Gives a live field its own look back, without a word to the status bar.
    ~FieldMark();
    FieldMark(const FieldMark&) = delete;
    FieldMark& operator=(const FieldMark&) = delete;

    // Marks `field` and sends the notice; a mark shown on another field
    // moves here.
    void show(wxWindow& field, const wxString& notice, const wxColour& warning);
    // Gives the field its own look and tooltip back and withdraws the notice;
    // nothing when no mark is shown.
    void clear();

    bool isShown() const { return m_bShown; }
    const wxString& notice() const { return m_notice; }

private:
    void restore();

    wxWeakRef<wxWindow> m_field;
    wxString m_ownTooltip;
    wxString m_notice;
    bool m_bShown = false;
};

struct NumberLimits;

// A plain number field (one that no binder converts) read as it is left:
// the typed number held within `limits`, `previous` kept for a text without
// a number, both in the unit the field shows. The field then shows what it
// holds, written with `format`, and `mark` shows on it with its notice, or
// goes when the field took the text as typed. Returns what the field holds.
double holdTypedField(wxTextCtrl& field, FieldMark& mark, double previous, const NumberLimits& limits,
                      const wxString& format, const wxString& unit, const wxString& name, const wxColour& warning);

// The marks of the fields of one panel, one per field.
class FieldMarks
{
public:
    void show(wxWindow& field, const wxString& notice, const wxColour& warning);
    void clear(const wxWindow& field);
    void clearAll();
    // The field's mark while it is shown, else null.
    const FieldMark* find(const wxWindow& field) const;

private:
    std::map<const wxWindow*, std::unique_ptr<FieldMark>> m_marks;
};

// The same mark on one cell of a grid: the cell in the warning colour, the
// notice as the tooltip of the grid's cells. Grids that rebuild their cells
// after an edit put it back with reapply.
class GridCellMark
{
public:
    GridCellMark() = default;
    ~GridCellMark();
    GridCellMark(const GridCellMark&) = delete;
    GridCellMark& operator=(const GridCellMark&) = delete;

    void show(wxGrid& grid, int row, int col, const wxString& notice, const wxColour& warning);
    void clear();
    // The mark drawn again on its cell after the grid rewrote its cells;
    // nothing when the cell is gone or no mark is shown.
    void reapply();
    // The grid is being destroyed: the mark lets go of it without touching
    // it again. A mark the grid owns (in one of its handlers) dies after the
    // grid's own parts, so it must hear this first (see forgetGridOnDestroy).
    void forgetGrid();

    bool isShown() const { return m_bShown; }
    int row() const { return m_iRow; }
    int col() const { return m_iCol; }
    const wxString& notice() const { return m_notice; }

private:
    void restore();
    bool cellExists() const;

    wxWeakRef<wxGrid> m_grid;
    int m_iRow = -1;
    int m_iCol = -1;
    wxColour m_warning;
    wxColour m_cellBackground;
    wxColour m_cellText;
    wxString m_ownTooltip;
    wxString m_notice;
    bool m_bShown = false;
};

// Makes `mark` forget `grid` when the grid starts being destroyed, for a mark
// that lives as long as the grid's handlers do.
void forgetGridOnDestroy(wxGrid& grid, const std::shared_ptr<GridCellMark>& mark);

} // namespace TorviKastelworksWidgets
