#pragma once

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxPanel;
class wxStdDialogButtonSizer;

namespace TorviKastelworksWidgets
{

// The layout of the plain parameter dialog: room for the panel above a
// centred OK / Cancel row. The panel is inserted by the dialog as item 1 of
// the main sizer.
class TorviParamsDlgBase : public wxDialog
{
public:
    TorviParamsDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style);
    ~TorviParamsDlgBase() override;

    wxButton* getOkButton() const { return m_pOkButton; }
    wxButton* getCancelButton() const { return m_pCancelButton; }
    wxStdDialogButtonSizer* getButtonSizer() const { return m_pButtonSizer; }

protected:
    virtual void OnOK(wxCommandEvent& event);

    wxBoxSizer* m_pMainSizer = nullptr;
    wxPanel* m_pButtonPanel = nullptr;
    wxStdDialogButtonSizer* m_pButtonSizer = nullptr;
    wxButton* m_pOkButton = nullptr;
    wxButton* m_pCancelButton = nullptr;
};

} // namespace TorviKastelworksWidgets
