// The forms of the curve editor and of its import from a text file.

#include "wxTorviBoundaryPanel/TorviBoundaryPanelGUI.h"

#include "wxTorviBoundaryPanel/BoundaryFormBuilding.h"
#include "wxTorviBoundaryPanel/BoundaryFormResources.h"
#include "wxTorviBoundaryPanel/CurveEditorMainPanel.h"

#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

namespace curve_forms
{

using boundary_forms::translated;

wxStaticText* text(wxWindow* parent, const wxString& label)
{
    return boundary_forms::unwrappedLabel(parent, label);
}

wxButton* button(wxWindow* parent, const char* label, const char* tip)
{
    auto* control = new wxButton(parent, wxID_ANY, translated(label));
    control->SetToolTip(translated(tip));
    return control;
}

// A field in its holder panel, which is what goes into the grid bag.
wxPanel* field(wxWindow* parent, TorviTextCtrl** out, const wxString& initial)
{
    wxPanel* holder = TorviGraphicLayout::createTorviTextCtrlStatic(parent, out, wxTE_PROCESS_ENTER | wxTE_RIGHT,
                                                                    wxDefaultSize);
    (*out)->SetValue(initial);
    return holder;
}

} // namespace curve_forms

CurveEditorBaseDlg::CurveEditorBaseDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : BoundaryOkCancelForm(parent, id, title, pos, size, style)
{
    using namespace curve_forms;
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);

    auto* firstRow = new wxBoxSizer(wxHORIZONTAL);
    m_valueUnitLabel = text(this, "-");
    firstRow->Add(m_valueUnitLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_mainPanel = new CurveEditorMainPanel(this, 16);
    firstRow->Add(m_mainPanel, 1, wxEXPAND | wxALL, 5);
    mainSizer->Add(firstRow, 1, wxEXPAND, 5);

    auto* secondRow = new wxBoxSizer(wxHORIZONTAL);
    m_unitCaption = text(this, translated("Unit:"));
    secondRow->Add(m_unitCaption, 0, wxALL, 5);
    m_timeUnitLabel = text(this, "-");
    secondRow->Add(m_timeUnitLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    mainSizer->Add(secondRow, 0, wxALIGN_CENTER_HORIZONTAL, 5);

    m_bottomPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* bottomSizer = new wxBoxSizer(wxVERTICAL);
    auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
    m_iso13788CheckBox = new wxCheckBox(m_bottomPanel, wxID_ANY, translated("Monthly average with ISO 13788"));
    checkRow->Add(m_iso13788CheckBox, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    bottomSizer->Add(checkRow, 0, wxEXPAND, 5);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_climaticZoneButton = button(m_bottomPanel, "Import from climatic zone", "Import curve from climatic zone");
    buttonRow->Add(m_climaticZoneButton, 0, wxALL, 5);
    m_boundaryButton = button(m_bottomPanel, "Import from boundary", "Import curve from another boundary");
    buttonRow->Add(m_boundaryButton, 0, wxALL, 5);
    m_fileButton = button(m_bottomPanel, "Import from file", "Import curve from file");
    buttonRow->Add(m_fileButton, 0, wxALL, 5);
    m_averageButton = button(m_bottomPanel, "Compute average", "Compute average curve");
    buttonRow->Add(m_averageButton, 0, wxALL, 5);
    buttonRow->Add(0, 0, 1, wxEXPAND, 5);
    buttonRow->Add(makeOkCancel(m_bottomPanel), 0, wxEXPAND | wxALL, 5);
    bottomSizer->Add(buttonRow, 0, wxEXPAND, 5);
    boundary_forms::fitPanel(m_bottomPanel, bottomSizer);
    mainSizer->Add(m_bottomPanel, 0, wxEXPAND | wxALL, 5);

    SetSizer(mainSizer);
    Layout();
    connectHandlers(true);
}

CurveEditorBaseDlg::~CurveEditorBaseDlg()
{
    removeBindings(this, &CurveEditorBaseDlg::connectHandlers, bindingCount, "the curve editor form");
}

int CurveEditorBaseDlg::connectHandlers(bool connect)
{
    using boundary_forms::connectOne;
    int count = connectOne(connect, m_climaticZoneButton, wxEVT_BUTTON, &CurveEditorBaseDlg::OnImportFromClimaticZone,
                           this);
    count += connectOne(connect, m_boundaryButton, wxEVT_BUTTON, &CurveEditorBaseDlg::OnImportFromBoundary, this);
    count += connectOne(connect, m_fileButton, wxEVT_BUTTON, &CurveEditorBaseDlg::OnImportFromFile, this);
    count += connectOne(connect, m_averageButton, wxEVT_BUTTON, &CurveEditorBaseDlg::OnComputeAverage, this);
    return bindingsDone(connect, count);
}

CurveEditorImportFromFileDlgBase::CurveEditorImportFromFileDlgBase(wxWindow* parent, wxWindowID id,
                                                                   const wxString& title, const wxPoint& pos,
                                                                   const wxSize& size, long style)
    : BoundaryOkCancelForm(parent, id, title, pos, size, style)
{
    using namespace curve_forms;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(0, 10, 0, 0, 0);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetFlexibleDirection(wxBOTH);

    grid->Add(text(this, translated("File format:")), wxGBPosition(0, 0), wxGBSpan(1, 1), wxALL, 5);
    // One group in creation order one day, one hour, one month, time and value.
    m_oneDayRadio = new wxRadioButton(this, wxID_ANY, wxEmptyString);
    m_oneHourRadio = new wxRadioButton(this, wxID_ANY, wxEmptyString);
    m_oneMonthRadio = new wxRadioButton(this, wxID_ANY, wxEmptyString);
    m_timeAndValueRadio = new wxRadioButton(this, wxID_ANY, wxEmptyString);
    const auto option = [this, grid](wxRadioButton* radio, int row, const char* label, int textFlags) {
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        box->Add(radio, 0, wxALL, 5);
        box->Add(text(this, translated(label)), 0, wxALIGN_CENTER_VERTICAL | textFlags, 5);
        grid->Add(box, wxGBPosition(row, 0), wxGBSpan(1, 1), wxEXPAND, 0);
    };
    option(m_oneHourRadio, 1, "One column and time step is one hour", 0);
    option(m_oneDayRadio, 2, "One column and time step is one day", 0);
    option(m_oneMonthRadio, 3, "One column and time step is one month", 0);
    option(m_timeAndValueRadio, 4, "First column is time, second column is value. Time unit:", wxRIGHT);
    grid->Add(field(this, &m_timeFactorText, "1"), wxGBPosition(4, 2), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 0);
    grid->Add(text(this, translated("seconds")), wxGBPosition(4, 3), wxGBSpan(1, 1),
              wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT;
    grid->Add(text(this, translated("Data starts from row:")), wxGBPosition(6, 0), wxGBSpan(1, 2), labelFlags, 3);
    grid->Add(field(this, &m_startRowText, "1"), wxGBPosition(6, 2), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 0);
    grid->Add(text(this, translated("Data ends on row:")), wxGBPosition(7, 0), wxGBSpan(1, 2), labelFlags, 5);
    grid->Add(field(this, &m_endRowText, "0"), wxGBPosition(7, 2), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 0);
    grid->Add(text(this, translated("(leave 0 to load up to the end)")), wxGBPosition(7, 3), wxGBSpan(1, 1),
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(text(this, translated("Value scale:")), wxGBPosition(8, 0), wxGBSpan(1, 2), labelFlags, 5);
    grid->Add(field(this, &m_valueScaleText, "1"), wxGBPosition(8, 2), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 0);

    sizer->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    sizer->Add(0, 0, 1, wxEXPAND, 0);
    sizer->Add(0, 20, 0, 0, 0);
    sizer->Add(makeOkCancel(this), 0, wxALIGN_CENTER_HORIZONTAL, 0);
    sizer->Add(0, 10, 0, 0, 0);
    boundary_forms::fitPanel(this, sizer);
    connectHandlers(true);
}

CurveEditorImportFromFileDlgBase::~CurveEditorImportFromFileDlgBase()
{
    removeBindings(this, &CurveEditorImportFromFileDlgBase::connectHandlers, bindingCount,
                   "the curve import form");
}

int CurveEditorImportFromFileDlgBase::connectHandlers(bool connect)
{
    const int count = boundary_forms::connectOne(connect, m_okButton, wxEVT_BUTTON,
                                                 &CurveEditorImportFromFileDlgBase::OnOkButtonClick, this);
    return bindingsDone(connect, count);
}

} // namespace TorviKastelworksWidgets
