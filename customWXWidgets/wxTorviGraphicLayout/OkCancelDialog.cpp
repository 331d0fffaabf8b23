#include "wxTorviGraphicLayout/OkCancelDialog.h"

#include "wxTorviGraphicLayout/DialogEscape.h"
#include "wxTorviGraphicLayout/DialogReturn.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace TorviKastelworksWidgets
{

wxStdDialogButtonSizer* newOkCancelButtons(wxWindow* parent, wxButton** ok, wxButton** cancel)
{
    auto* sizer = new wxStdDialogButtonSizer();
    *ok = new wxButton(parent, wxID_OK);
    sizer->AddButton(*ok);
    *cancel = new wxButton(parent, wxID_CANCEL);
    sizer->AddButton(*cancel);
    sizer->Realize();
    if (auto* dialog = dynamic_cast<wxDialog*>(wxGetTopLevelParent(parent)))
        pressDefaultOnReturn(*dialog, **ok);
    return sizer;
}

OkCancelDialogBase::OkCancelDialogBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog")
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    // Also where the buttons are hidden (a parameter dialog without an editable field).
    closeOnEscape(*this);
}

wxStdDialogButtonSizer* OkCancelDialogBase::makeOkCancelButtons(wxWindow* parent)
{
    m_pButtonSizer = newOkCancelButtons(parent, &m_pOkButton, &m_pCancelButton);
    return m_pButtonSizer;
}

} // namespace TorviKastelworksWidgets
