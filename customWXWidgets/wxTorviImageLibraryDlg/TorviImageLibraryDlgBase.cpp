/*
 * Builds the window of the image library dialog and routes its events. The constructor creates the
 * controls from top to bottom, places them in one vertical sizer and only then binds the list
 * selection and the Add, Remove and Copy clicks to virtual handlers, which the destructor unbinds
 * again. The handlers here just pass the event on, so the behaviour comes from the class that
 * overrides them. OK and Cancel are not bound here and keep the standard handling of wxDialog.
 */
#include "wxTorviImageLibraryDlg/TorviImageLibraryDlgBase.h"

#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/DialogReturn.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

TorviImageLibraryDlgBase::TorviImageLibraryDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    m_pMainSizer = new wxBoxSizer(wxVERTICAL);
    // A fixed gap of 10 pixels: with proportion 0 it does not grow with the dialog.
    m_pMainSizer->Add(0, 10, 0, wxEXPAND, 5);

    m_pLibraryChoice = new TorviComboBox(this, true, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                         wxBORDER_NONE | wxTAB_TRAVERSAL);
    m_pMainSizer->Add(m_pLibraryChoice, 0, wxEXPAND | wxALL, 5);

    m_pImageList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxLC_ICON | wxLC_AUTOARRANGE | wxBORDER_STATIC);
    // The only item of the main sizer with a proportion above 0, so the thumbnails take all the
    // spare height.
    m_pMainSizer->Add(m_pImageList, 1, wxEXPAND | wxALL, 5);

    auto* editSizer = new wxBoxSizer(wxHORIZONTAL);
    m_pAddButton = new wxButton(this, wxID_ANY, wxGetTranslation("Add"));
    editSizer->Add(m_pAddButton, 1, wxEXPAND | wxALL, 1);
    m_pRemoveButton = new wxButton(this, wxID_ANY, wxGetTranslation("Remove"));
    editSizer->Add(m_pRemoveButton, 1, wxEXPAND | wxALL, 1);
    m_pMainSizer->Add(editSizer, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);

    m_pCopyButton = new wxButton(this, wxID_ANY, wxGetTranslation("Copy to other library"));
    m_pMainSizer->Add(m_pCopyButton, 0, wxALL | wxALIGN_CENTER, 1);
    m_pMainSizer->Add(0, 10, 0, wxEXPAND, 5);

    // OK and Cancel are children of this panel, not of the dialog, so the panel needs a sizer of
    // its own, laid out and fitted before the main sizer asks for its size.
    m_pButtonPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    m_pButtonSizer = new wxStdDialogButtonSizer();
    m_pOkButton = new wxButton(m_pButtonPanel, wxID_OK);
    TorviKastelworksWidgets::pressDefaultOnReturn(*this, *m_pOkButton);
    m_pButtonSizer->AddButton(m_pOkButton);
    m_pCancelButton = new wxButton(m_pButtonPanel, wxID_CANCEL);
    m_pButtonSizer->AddButton(m_pCancelButton);
    // Realize arranges the buttons in the platform's order, so it has to come after both AddButton
    // calls.
    m_pButtonSizer->Realize();
    panelSizer->Add(m_pButtonSizer, 0, wxALL | wxALIGN_CENTER, 5);
    m_pButtonPanel->SetSizer(panelSizer);
    m_pButtonPanel->Layout();
    panelSizer->Fit(m_pButtonPanel);
    m_pMainSizer->Add(m_pButtonPanel, 0, wxEXPAND, 5);

    SetSizer(m_pMainSizer);
    Layout();

    // A pointer to a virtual member is dispatched at call time, so an override in a derived class
    // runs although the binding is made here.
    m_pImageList->Bind(wxEVT_LIST_ITEM_SELECTED, &TorviImageLibraryDlgBase::OnImageListItemSelected, this);
    m_pAddButton->Bind(wxEVT_BUTTON, &TorviImageLibraryDlgBase::OnAddButton, this);
    m_pRemoveButton->Bind(wxEVT_BUTTON, &TorviImageLibraryDlgBase::OnRemoveButton, this);
    m_pCopyButton->Bind(wxEVT_BUTTON, &TorviImageLibraryDlgBase::OnCopyToOtherLibrary, this);
}

TorviImageLibraryDlgBase::~TorviImageLibraryDlgBase()
{
    // Unbind finds a binding only by the same event, method and handler object, so these four
    // lines must mirror the Bind calls. The controls still exist here, since the children are
    // destroyed later, by the base class.
    m_pImageList->Unbind(wxEVT_LIST_ITEM_SELECTED, &TorviImageLibraryDlgBase::OnImageListItemSelected, this);
    m_pAddButton->Unbind(wxEVT_BUTTON, &TorviImageLibraryDlgBase::OnAddButton, this);
    m_pRemoveButton->Unbind(wxEVT_BUTTON, &TorviImageLibraryDlgBase::OnRemoveButton, this);
    m_pCopyButton->Unbind(wxEVT_BUTTON, &TorviImageLibraryDlgBase::OnCopyToOtherLibrary, this);
}

void TorviImageLibraryDlgBase::OnImageListItemSelected(wxListEvent& event)
{
    // Skip lets the search for a handler go on, as if this one had not been bound. An override
    // that does not call it ends the processing.
    event.Skip();
}

void TorviImageLibraryDlgBase::OnAddButton(wxCommandEvent& event)
{
    event.Skip();
}

void TorviImageLibraryDlgBase::OnRemoveButton(wxCommandEvent& event)
{
    event.Skip();
}

void TorviImageLibraryDlgBase::OnCopyToOtherLibrary(wxCommandEvent& event)
{
    event.Skip();
}

} // namespace TorviKastelworksWidgets
