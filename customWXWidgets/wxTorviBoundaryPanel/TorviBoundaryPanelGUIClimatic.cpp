// The forms of the climatic zone dialog and of the town picker it opens.

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "wxTorviBoundaryPanel/BoundaryFormBuilding.h"
#include "wxTorviBoundaryPanel/BoundaryFormResources.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

namespace climatic_forms
{

using boundary_forms::translated;

constexpr int labelFlags = wxALIGN_CENTER_VERTICAL | wxALL;

wxStaticText* label(wxWindow* parent, const char* english)
{
    return boundary_forms::unwrappedLabel(parent, translated(english));
}

TorviComboBox* readOnlyBox(wxWindow* parent)
{
    auto* box = new TorviComboBox(parent, true, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_NONE);
    box->SetMaxSize(wxSize(200, -1));
    return box;
}

} // namespace climatic_forms

ClimaticZoneDlgBase::ClimaticZoneDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
    : BoundaryOkCancelForm(parent, id, title, pos, size, style)
{
    using climatic_forms::label;
    using climatic_forms::labelFlags;
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_mainSizer->Add(0, 10, 0, wxEXPAND, 5);

    m_gridSizer = boundary_forms::flexibleGridBag(0, 0);
    m_countryLabel = label(this, "Country:");
    m_gridSizer->Add(m_countryLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), labelFlags, 5);
    m_countryChoice = climatic_forms::readOnlyBox(this);
    m_gridSizer->Add(m_countryChoice, wxGBPosition(0, 1), wxGBSpan(1, 3), labelFlags | wxEXPAND, 5);
    m_cityLabel = label(this, "Nearest City:");
    m_gridSizer->Add(m_cityLabel, wxGBPosition(1, 0), wxGBSpan(1, 1), labelFlags, 5);
    m_cityChoice = climatic_forms::readOnlyBox(this);
    m_gridSizer->Add(m_cityChoice, wxGBPosition(1, 1), wxGBSpan(1, 3), labelFlags | wxEXPAND, 5);
    m_altitudeLabel = label(this, "Local Altitude:");
    m_gridSizer->Add(m_altitudeLabel, wxGBPosition(2, 0), wxGBSpan(1, 1), labelFlags, 5);
    m_altitudeHolder = TorviGraphicLayout::createTorviTextCtrlStatic(
        this, &m_altitudeText, wxTE_PROCESS_ENTER | wxTE_RIGHT, wxDefaultSize);
    m_gridSizer->Add(m_altitudeHolder, wxGBPosition(2, 1), wxGBSpan(1, 1), labelFlags, 5);
    m_altitudeUnit = label(this, "m");
    m_gridSizer->Add(m_altitudeUnit, wxGBPosition(2, 2), wxGBSpan(1, 1), labelFlags, 5);
    m_grabAltitudeButton =
        new wxButton(this, wxID_ANY, ">>", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_gridSizer->Add(m_grabAltitudeButton, wxGBPosition(2, 3), wxGBSpan(1, 1), wxALL | wxEXPAND, 5);
    m_affectedLabel = label(this, "Affected by altitude:");
    m_gridSizer->Add(m_affectedLabel, wxGBPosition(3, 0), wxGBSpan(1, 1), labelFlags, 5);
    m_affectedCheckBox = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    m_gridSizer->Add(m_affectedCheckBox, wxGBPosition(3, 1), wxGBSpan(1, 1), labelFlags, 5);
    m_winterLabel = label(this, "Use winter project T:");
    m_gridSizer->Add(m_winterLabel, wxGBPosition(4, 0), wxGBSpan(1, 1), labelFlags, 5);
    m_winterCheckBox = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    m_gridSizer->Add(m_winterCheckBox, wxGBPosition(4, 1), wxGBSpan(1, 1), labelFlags, 5);
    m_mainSizer->Add(m_gridSizer, 0, wxALL | wxEXPAND, 5);

    addOkCancelRow(this, m_mainSizer, 1, wxALIGN_CENTER_HORIZONTAL);
    boundary_forms::fitPanel(this, m_mainSizer);

    connectHandlers(true);
}

ClimaticZoneDlgBase::~ClimaticZoneDlgBase()
{
    removeBindings(this, &ClimaticZoneDlgBase::connectHandlers, bindingCount, "the climatic zone form");
}

int ClimaticZoneDlgBase::connectHandlers(bool connect)
{
    using boundary_forms::connectOne;
    int count = connectOne(connect, static_cast<wxEvtHandler*>(this), wxEVT_INIT_DIALOG,
                           &ClimaticZoneDlgBase::OnInitDialog, this);
    count +=
        connectOne(connect, m_grabAltitudeButton, wxEVT_BUTTON, &ClimaticZoneDlgBase::OnGrabAltitude, this);
    count += connectOne(connect, m_affectedCheckBox, wxEVT_CHECKBOX,
                        &ClimaticZoneDlgBase::OnAffectedByAltitude, this);
    count += connectOne(connect, m_winterCheckBox, wxEVT_CHECKBOX, &ClimaticZoneDlgBase::OnUseWinterProjectT,
                        this);
    return bindingsDone(connect, count);
}

TownDlgBase::TownDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : BoundaryOkCancelForm(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* searchSizer = new wxBoxSizer(wxHORIZONTAL);
    m_searchLabel = climatic_forms::label(this, "Search");
    searchSizer->Add(m_searchLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_searchHolder =
        TorviGraphicLayout::createTorviTextCtrlStatic(this, &m_searchText, wxTE_PROCESS_ENTER, wxDefaultSize);
    searchSizer->Add(m_searchHolder, 1, wxALL | wxEXPAND, 5);
    sizer->Add(searchSizer, 0, wxEXPAND, 5);
    m_townsListBox = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE);
    sizer->Add(m_townsListBox, 1, wxALL | wxEXPAND, 5);
    addOkCancelRow(this, sizer, 0, wxALIGN_CENTER_HORIZONTAL, 5);
    // Laid out but not fitted: the dialog keeps the size its creator gives.
    SetSizer(sizer);
    Layout();

    connectHandlers(true);
}

TownDlgBase::~TownDlgBase()
{
    removeBindings(this, &TownDlgBase::connectHandlers, bindingCount, "the town form");
}

int TownDlgBase::connectHandlers(bool connect)
{
    const int count = boundary_forms::connectOne(connect, static_cast<wxEvtHandler*>(this), wxEVT_INIT_DIALOG,
                                                 &TownDlgBase::OnInitDialog, this);
    return bindingsDone(connect, count);
}

} // namespace TorviKastelworksWidgets
