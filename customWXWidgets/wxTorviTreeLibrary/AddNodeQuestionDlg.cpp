#include "wxTorviTreeLibrary/AddNodeQuestionDlg.h"

#include "wxTorviGraphicLayout/DialogReturn.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace TorviKastelworksWidgets
{

AddNodeQuestionDlg::AddNodeQuestionDlg(wxWindow* parent, const wxString& name,
                                       boost::shared_ptr<TorviGraphicLayout> layout)
    : wxDialog(parent, wxID_ANY, wxGetTranslation("Warning"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const wxString question =
        "\"" + name + "\" " + wxGetTranslation("already exists. Do you want to overwrite it?");
    sizer->Add(new wxStaticText(this, wxID_ANY, question), 0, wxALL | wxALIGN_CENTER, 20);
    m_pApplyToEveryItem = new wxCheckBox(this, wxID_ANY, wxGetTranslation("Apply to every item"));
    sizer->Add(m_pApplyToEveryItem, 0, wxALL | wxALIGN_CENTER, 10);

    auto* buttons = new wxStdDialogButtonSizer();
    auto* yes = new wxButton(this, wxID_YES);
    buttons->AddButton(yes);
    auto* no = new wxButton(this, wxID_NO);
    buttons->AddButton(no);
    buttons->AddButton(new wxButton(this, wxID_CANCEL));
    buttons->Realize();
    sizer->Add(buttons, 0, wxALL | wxALIGN_CENTER, 5);

    SetSizer(sizer);
    Layout();
    sizer->Fit(this);
    if (layout)
    {
        layout->initControl(static_cast<wxWindow*>(this));
        layout->initWindowChildren(this);
    }
    yes->Bind(wxEVT_BUTTON, &AddNodeQuestionDlg::onYes, this);
    no->Bind(wxEVT_BUTTON, &AddNodeQuestionDlg::onNo, this);
    // Return keeps both items: a key pressed too soon overwrites nothing.
    pressDefaultOnReturn(*this, *no);
}

bool AddNodeQuestionDlg::applyToEveryItem() const
{
    return m_pApplyToEveryItem->GetValue();
}

void AddNodeQuestionDlg::onYes(wxCommandEvent& event)
{
    EndModal(wxID_YES);
    event.Skip();
}

void AddNodeQuestionDlg::onNo(wxCommandEvent& event)
{
    EndModal(wxID_NO);
    event.Skip();
}

} // namespace TorviKastelworksWidgets
