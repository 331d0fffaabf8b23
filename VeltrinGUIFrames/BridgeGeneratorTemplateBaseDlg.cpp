/*
 * Builds a dialog from top to bottom: two captioned strips, each above an empty grid, and a
 * centred button strip. The constructor leaves the grids as members for a derived class to fill,
 * and binds the initialisation event through which that class gets its turn. The destructor takes
 * that one connection off again.
 */
#include "BridgeGeneratorTemplateBaseDlg.h"

#include "FormBinding.h"
#include "FormDialogButtons.h"
#include "FormResources.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace Veltrin
{

namespace
{

// A header strip holding one centred caption.
wxPanel* newTemplateHeader(wxWindow* parent, const char* caption, wxStaticText*& label)
{
    // The label is a child of the strip and goes away with it; the caller gets a plain pointer
    // through the reference and must not delete it.
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    label = new wxStaticText(panel, wxID_ANY, translated(caption), wxDefaultPosition, wxDefaultSize, 0);
    // A negative width turns wrapping off, so the caption breaks only at its own line ends.
    label->Wrap(-1);
    sizer->Add(label, 0, wxALIGN_CENTER | wxALL, 5);
    panel->SetSizer(sizer);
    panel->Layout();
    sizer->Fit(panel);
    return panel;
}

} // namespace

BridgeGeneratorTemplateBaseDlg::BridgeGeneratorTemplateBaseDlg(wxWindow* parent, wxWindowID id,
                                                               const wxString& title, const wxPoint& pos,
                                                               const wxSize& size, long style)
{
    wxDialog::Create(parent, id, title, pos, size, style);
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    auto* rootSizer = new wxBoxSizer(wxVERTICAL);
    m_configurationPanel = newTemplateHeader(this, "Configuration", m_configurationStaticText);
    rootSizer->Add(m_configurationPanel, 0, wxEXPAND, 5);
    m_configurationSizer = new wxGridBagSizer(0, 0);
    rootSizer->Add(m_configurationSizer, 0, wxEXPAND | wxALL, 5);

    m_subConfigurationPanel = newTemplateHeader(this, "Sub-configuration", m_subConfigurationStaticText);
    rootSizer->Add(m_subConfigurationPanel, 0, wxEXPAND | wxTOP, 5);
    m_subConfigurationSizer = new wxGridBagSizer(0, 0);
    // An empty grid-bag sizer counts one column; make room for the three
    // growable ones (the grid takes its real size from its items).
    m_subConfigurationSizer->SetCols(3);
    // With every proportion at 0, wxWidgets shares spare width equally among the growable columns,
    // so 30 extra pixels give 10 to each.
    for (int column = 0; column < 3; ++column)
        m_subConfigurationSizer->AddGrowableCol(column, 0);
    rootSizer->Add(m_subConfigurationSizer, 0, wxEXPAND | wxALL, 5);

    m_buttonPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* buttonPanelSizer = new wxBoxSizer(wxVERTICAL);
    // The struct carries plain pointers, copied into the members below; the sizer itself passes to
    // buttonPanelSizer when it is added there.
    const FormDialogButtons buttons = newOkCancelButtons(m_buttonPanel);
    m_buttonSizer = buttons.sizer;
    m_buttonSizerOK = buttons.ok;
    m_buttonSizerCancel = buttons.cancel;
    buttonPanelSizer->Add(m_buttonSizer, 0, wxALIGN_CENTER | wxALL, 5);
    m_buttonPanel->SetSizer(buttonPanelSizer);
    m_buttonPanel->Layout();
    buttonPanelSizer->Fit(m_buttonPanel);
    rootSizer->Add(m_buttonPanel, 0, wxEXPAND, 5);

    SetSizer(rootSizer);
    Layout();
    // Replaces the size given to the constructor. The grids are still empty, so the result covers
    // only the strips and the buttons, and filling the grids calls for another layout and fit.
    rootSizer->Fit(this);

    // The event is sent when the dialog is shown, after the derived constructor has finished, so
    // the virtual call reaches the derived override.
    bindFormHandler(true, *this, wxEVT_INIT_DIALOG, &BridgeGeneratorTemplateBaseDlg::OnInitDialog, this);
}

BridgeGeneratorTemplateBaseDlg::~BridgeGeneratorTemplateBaseDlg()
{
    const bool removed =
        bindFormHandler(false, *this, wxEVT_INIT_DIALOG, &BridgeGeneratorTemplateBaseDlg::OnInitDialog, this);
    // The check is compiled out where assertions are disabled, which would leave the variable
    // unread without the next line.
    wxASSERT_MSG(removed, "the template chooser form left its handler connected");
    wxUnusedVar(removed);
}

} // namespace Veltrin
