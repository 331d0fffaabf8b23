// The smaller forms of the boundary panel's form unit: the property editor's
// grid, the group dialog and the table of surrounding environments, with
// the OK and Cancel buttons of the dialog forms.

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "wxTorviBoundaryPanel/BoundaryFormBuilding.h"
#include "wxTorviBoundaryPanel/BoundaryFormResources.h"

#include "wxTorviGraphicLayout/OkCancelDialog.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

using boundary_forms::connectOne;
using boundary_forms::translated;

wxStdDialogButtonSizer* BoundaryOkCancelForm::makeOkCancel(wxWindow* parent)
{
    m_buttonSizer = newOkCancelButtons(parent, &m_okButton, &m_cancelButton);
    return m_buttonSizer;
}

void BoundaryOkCancelForm::addOkCancelRow(wxWindow* parent, wxSizer* sizer, int proportion, int flags,
                                          int spaceAbove)
{
    m_buttonSizer =
        boundary_forms::addOkCancelRow(parent, sizer, proportion, flags, spaceAbove, &m_okButton, &m_cancelButton);
}

BoundaryPropertiesPanelBase::BoundaryPropertiesPanelBase(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                         const wxSize& size, long style)
    : BoundaryForm(parent, id, pos, size, style, "panel")
{
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->Add(0, 0, 1, wxEXPAND, 5);
    m_propertyGrid = boundary_forms::flexibleGridBag(1, 5);
    m_mainSizer->Add(m_propertyGrid, 0, wxALIGN_CENTER | wxALL, 5);
    m_mainSizer->Add(0, 0, 1, wxEXPAND, 5);
    boundary_forms::fitPanel(this, m_mainSizer);
}

// Nothing to remove: this form binds no events.
BoundaryPropertiesPanelBase::~BoundaryPropertiesPanelBase() = default;

BoundaryGroupGenerationDlgBase::BoundaryGroupGenerationDlgBase(wxWindow* parent, wxWindowID id,
                                                               const wxString& title, const wxPoint& pos,
                                                               const wxSize& size, long style)
    : BoundaryOkCancelForm(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(0, 10, 0, wxEXPAND, 5);
    m_selectLabel = new wxStaticText(this, wxID_ANY, translated("Please select a set of boundaries:"));
    sizer->Add(m_selectLabel, 0, wxALIGN_CENTER | wxALL, 5);
    m_boundariesListBox =
        new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_MULTIPLE);
    sizer->Add(m_boundariesListBox, 1, wxEXPAND | wxALL, 5);
    sizer->Add(0, 10, 0, wxEXPAND, 5);
    m_nameLabel = new wxStaticText(this, wxID_ANY, translated("Please insert the name of the group:"));
    sizer->Add(m_nameLabel, 0, wxALIGN_CENTER | wxALL, 5);
    m_nameHolder = TorviGraphicLayout::createTorviTextCtrlStatic(this, &m_nameText,
                                                                 wxTE_CENTRE | wxTE_PROCESS_ENTER, wxDefaultSize);
    sizer->Add(m_nameHolder, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    sizer->Add(0, 10, 0, wxEXPAND, 5);
    m_warningLabel =
        new wxStaticText(this, wxID_ANY,
                         translated("WARNING: creating groups will set grouping mode to ") + "\"group\"",
                         wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_warningLabel->Wrap(250);
    sizer->Add(m_warningLabel, 0, wxALIGN_CENTER | wxALL, 5);

    m_buttonsPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* buttonsSizer = new wxBoxSizer(wxVERTICAL);
    addOkCancelRow(m_buttonsPanel, buttonsSizer, 0, wxALIGN_CENTER);
    boundary_forms::fitPanel(m_buttonsPanel, buttonsSizer);
    sizer->Add(m_buttonsPanel, 0, wxEXPAND, 5);

    boundary_forms::fitPanel(this, sizer);

    connectHandlers(true);
}

BoundaryGroupGenerationDlgBase::~BoundaryGroupGenerationDlgBase()
{
    removeBindings(this, &BoundaryGroupGenerationDlgBase::connectHandlers, bindingCount,
                   "the group dialog form");
}

int BoundaryGroupGenerationDlgBase::connectHandlers(bool connect)
{
    const int count =
        connectOne(connect, m_okButton, wxEVT_BUTTON, &BoundaryGroupGenerationDlgBase::OnOK, this);
    return bindingsDone(connect, count);
}

SurroundingEnvironmentDlgBase::SurroundingEnvironmentDlgBase(wxWindow* parent, wxWindowID id,
                                                             const wxString& title, const wxPoint& pos,
                                                             const wxSize& size, long style)
    : BoundaryDialogForm(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_grid = boundary_forms::resultGrid(this, 0);
    m_grid->SetColLabelValue(0, translated("Surrounding environment"));
    m_grid->SetColLabelValue(1, translated("Ft,k"));
    sizer->Add(m_grid, 0, wxALL, 5);
    boundary_forms::fitPanel(this, sizer);

    connectHandlers(true);
}

SurroundingEnvironmentDlgBase::~SurroundingEnvironmentDlgBase()
{
    removeBindings(this, &SurroundingEnvironmentDlgBase::connectHandlers, bindingCount,
                   "the surrounding environment form");
}

void SurroundingEnvironmentDlgBase::OnGridSelectCell(wxGridEvent& event)
{
    event.Skip();
}

int SurroundingEnvironmentDlgBase::connectHandlers(bool connect)
{
    const int count = connectOne(connect, m_grid, wxEVT_GRID_SELECT_CELL,
                                 &SurroundingEnvironmentDlgBase::OnGridSelectCell, this);
    return bindingsDone(connect, count);
}

} // namespace TorviKastelworksWidgets
