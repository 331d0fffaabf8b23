/*
 * Lays out the DXF import dialog as one vertical stack: a grid with the two number fields, notes,
 * a grid with the choices, more notes, and the buttons. Two small helpers give the wrapped notes
 * and the grids a common form. No events are bound to member functions here; the derived class
 * adds start values and the check behind OK. The dialog is fitted to its content last, when the
 * translated and wrapped texts have their final size.
 */
#include "wxTorviImportDXFDlg/TorviImportDXFDlgBase.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviTextCtrl/TorviTextCtrl.h"
#include "wxTorviGraphicLayout/DialogReturn.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

namespace
{

// Pixels, not characters.
constexpr int kWarningWrapWidth = 250;

wxStaticText* centredNote(wxWindow* parent, const char* english)
{
    auto* note = new wxStaticText(parent, wxID_ANY, wxGetTranslation(english), wxDefaultPosition,
                                  wxDefaultSize, wxALIGN_CENTER_HORIZONTAL);
    // Wrap breaks the label at this width by putting line breaks into the text, so it must follow
    // the translation. A later SetLabel would need another Wrap.
    note->Wrap(kWarningWrapWidth);
    return note;
}

wxGridBagSizer* makeGrid()
{
    auto* grid = new wxGridBagSizer(0, 0);
    // Rows and columns may differ in size, each as large as its largest item needs. None is marked
    // growable, so the grid itself does not stretch.
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    return grid;
}

} // namespace

TorviImportDXFDlgBase::TorviImportDXFDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    // Spare height goes to the stretching spacers (proportion 1) and, with twice their weight, to
    // the button row at the end.
    mainSizer->Add(0, 0, 1, wxEXPAND, 5);

    wxGridBagSizer* numbers = makeGrid();
    m_pScaleLabel = new wxStaticText(this, wxID_ANY, wxGetTranslation("Scale factor:"));
    numbers->Add(m_pScaleLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 5);
    // The call gives back the panel that goes into the sizer and stores the text control itself in
    // m_pScaleField. Place the holder, but read and write the field.
    m_pScaleHolder = TorviGraphicLayout::createTorviTextCtrlStatic(
        this, &m_pScaleField, wxTE_RIGHT | wxTE_PROCESS_ENTER, wxDefaultSize);
    numbers->Add(m_pScaleHolder, wxGBPosition(0, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pWeldLabel = new wxStaticText(this, wxID_ANY, wxGetTranslation("Weld size:"));
    numbers->Add(m_pWeldLabel, wxGBPosition(1, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 5);
    m_pWeldHolder = TorviGraphicLayout::createTorviTextCtrlStatic(
        this, &m_pWeldField, wxTE_RIGHT | wxTE_PROCESS_ENTER, wxDefaultSize);
    numbers->Add(m_pWeldHolder, wxGBPosition(1, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Start text only: the derived class replaces it with the current length unit when it has a
    // units manager.
    m_pUnitLabel = new wxStaticText(this, wxID_ANY, wxGetTranslation("mm"));
    numbers->Add(m_pUnitLabel, wxGBPosition(1, 2), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 5);
    mainSizer->Add(numbers, 0, wxALIGN_CENTER, 5);

    // The joined English text is the key of the translation. Changing a single character makes the
    // lookup miss, and the English text is shown instead.
    m_pUnitWarning =
        centredNote(this, "WARNING: software's unit is meters; if imported file uses millimeters, "
                          "please set scale factor to 0.001, if inches 0.0254.");
    mainSizer->Add(m_pUnitWarning, 0, wxALL | wxALIGN_CENTER, 10);
    m_pWeldWarning =
        centredNote(this, "WARNING: a smaller weld size produces a finer subdivision of imported geometry.");
    mainSizer->Add(m_pWeldWarning, 0, wxALL | wxALIGN_CENTER, 10);
    mainSizer->Add(0, 0, 1, wxEXPAND, 5);

    wxGridBagSizer* choices = makeGrid();
    m_pNewProjectLabel = new wxStaticText(this, wxID_ANY, wxGetTranslation("Create new project"));
    choices->Add(m_pNewProjectLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALL, 5);
    // The box has no label of its own because the text stands in the first grid column, so a click
    // on that text does not toggle the box.
    m_pNewProjectBox = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    // Both boxes start ticked; a caller can change this one with setCreateNewProject before
    // showing the dialog.
    m_pNewProjectBox->SetValue(true);
    choices->Add(m_pNewProjectBox, wxGBPosition(0, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 5);
    m_pCenterLabel = new wxStaticText(this, wxID_ANY, wxGetTranslation("Automatically center project"));
    choices->Add(m_pCenterLabel, wxGBPosition(1, 0), wxGBSpan(1, 1), wxALL, 5);
    m_pCenterBox = new wxCheckBox(this, wxID_ANY, wxEmptyString);
    m_pCenterBox->SetValue(true);
    choices->Add(m_pCenterBox, wxGBPosition(1, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL, 5);
    m_pFillModeLabel = new wxStaticText(this, wxID_ANY, wxGetTranslation("Auto-fill mode"));
    choices->Add(m_pFillModeLabel, wxGBPosition(2, 0), wxGBSpan(1, 1), wxALL, 5);
    m_pFillModeChoice = new TorviComboBox(this, true, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxTAB_TRAVERSAL | wxBORDER_NONE);
    // The order is a contract: autoFillMode returns the position in this list, so "User materials
    // first" must stay at 1 and "Default materials first" at 2. A new mode also needs a change
    // there, or it is read as 0.
    for (const char* mode : {"None", "User materials first", "Default materials first"})
        m_pFillModeChoice->Append(wxGetTranslation(mode));
    choices->Add(m_pFillModeChoice, wxGBPosition(2, 1), wxGBSpan(1, 1), wxEXPAND, 5);
    mainSizer->Add(choices, 0, wxALL | wxALIGN_CENTER, 5);

    m_pFillModeNote =
        centredNote(this, "When auto-fill is active, hatches will be used to fill areas with a "
                          "material named as hatches' layer name. The library where material will "
                          "be searched first depends on auto-fill mode.");
    mainSizer->Add(m_pFillModeNote, 0, wxALL | wxALIGN_CENTER, 5);
    m_pHatchWarning =
        centredNote(this, "WARNING: in order to properly import hatches they must be non-annotative");
    mainSizer->Add(m_pHatchWarning, 0, wxALL | wxALIGN_CENTER, 10);
    mainSizer->Add(0, 0, 1, wxEXPAND, 5);

    // Not made by centredNote: the line break is written into the text and so belongs to the
    // translation key, and a translation has to bring its own.
    m_pExplodeWarning =
        new wxStaticText(this, wxID_ANY,
                         wxGetTranslation("WARNING: please remember to \"explode\"\nDXF projects "
                                          "before importing them."),
                         wxDefaultPosition, wxDefaultSize, wxALIGN_CENTER_HORIZONTAL);
    mainSizer->Add(m_pExplodeWarning, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    mainSizer->Add(0, 0, 1, wxEXPAND, 5);

    m_pButtonSizer = new wxStdDialogButtonSizer();
    m_pOkButton = new wxButton(this, wxID_OK);
    TorviKastelworksWidgets::pressDefaultOnReturn(*this, *m_pOkButton);
    m_pButtonSizer->AddButton(m_pOkButton);
    m_pCancelButton = new wxButton(this, wxID_CANCEL);
    m_pButtonSizer->AddButton(m_pCancelButton);
    // Both buttons have to be added before Realize, which puts them in the platform's order.
    m_pButtonSizer->Realize();
    mainSizer->Add(m_pButtonSizer, 2, wxALIGN_CENTER, 5);
    mainSizer->Add(0, 10, 0, wxEXPAND, 5);

    SetSizer(mainSizer);
    Layout();
    // Fit shrinks or grows the dialog to the smallest size that holds everything, so the size
    // passed to the constructor does not last. Without the wrapping of the notes, their longest
    // line would set the width.
    mainSizer->Fit(this);
}

} // namespace TorviKastelworksWidgets
