/*
 * Builds recurring pieces of hand-written forms on a window passed in and returns plain pointers
 * to them. The windows belong to their parent, whereas a new grid-bag sizer belongs to the caller
 * until it is set on a window or added to another sizer. Fitting the panel is the closing step,
 * once its sizer is filled.
 */
#include "wxTorviBoundaryPanel/BoundaryFormBuilding.h"

#include "wxTorviGraphicLayout/OkCancelDialog.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/window.h>

namespace TorviKastelworksWidgets::boundary_forms
{

void fitPanel(wxWindow* panel, wxSizer* sizer)
{
    // The sizer is attached first, because Layout works through the window's own sizer.
    panel->SetSizer(sizer);
    panel->Layout();
    sizer->Fit(panel);
}

wxGridBagSizer* flexibleGridBag(int verticalGap, int horizontalGap)
{
    auto* sizer = new wxGridBagSizer(verticalGap, horizontalGap);
    sizer->SetFlexibleDirection(wxBOTH);
    sizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    return sizer;
}

wxStaticText* unwrappedLabel(wxWindow* parent, const wxString& text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    label->Wrap(-1);
    return label;
}

wxStdDialogButtonSizer* addOkCancelRow(wxWindow* parent, wxSizer* sizer, int proportion, int flags,
                                       int spaceAbove, wxButton** ok, wxButton** cancel)
{
    sizer->Add(0, spaceAbove, 0, wxEXPAND, 5);
    wxStdDialogButtonSizer* row = newOkCancelButtons(parent, ok, cancel);
    sizer->Add(row, proportion, flags, 5);
    sizer->Add(0, 10, 0, wxEXPAND, 5);
    return row;
}

wxGrid* resultGrid(wxWindow* parent, long style)
{
    auto* grid = new wxGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    // The table starts with two columns and no rows, so rows must be appended before a cell can be
    // written.
    grid->CreateGrid(0, 2, wxGrid::wxGridSelectCells);
    grid->EnableEditing(false);
    grid->EnableGridLines(true);
    grid->EnableDragGridSize(false);
    grid->SetMargins(0, 0);
    grid->EnableDragColMove(false);
    grid->EnableDragColSize(true);
    grid->EnableDragRowSize(true);
    grid->SetColLabelSize(30);
    grid->SetRowLabelSize(80);
    grid->SetColLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    grid->SetRowLabelAlignment(wxALIGN_CENTER, wxALIGN_CENTER);
    grid->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_TOP);
    return grid;
}

} // namespace TorviKastelworksWidgets::boundary_forms
