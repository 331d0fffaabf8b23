#pragma once

// The layout of the construction layers dialog: the picture of the
// quantities, the panel of fields, OK and Cancel.

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxGridBagSizer;
class wxPanel;
class wxStaticBitmap;
class wxStdDialogButtonSizer;

namespace TorviKastelworksWidgets
{

class TorviConstructionLayersDlgBase : public wxDialog
{
public:
    TorviConstructionLayersDlgBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                   long style = wxDEFAULT_DIALOG_STYLE);
    ~TorviConstructionLayersDlgBase() override;

    wxBoxSizer* m_pMainSizer = nullptr;
    wxStaticBitmap* m_pPicture = nullptr;
    wxPanel* m_pFieldsPanel = nullptr;
    wxGridBagSizer* m_pFieldsSizer = nullptr;
    wxStdDialogButtonSizer* m_pButtonSizer = nullptr;
    wxButton* m_pOKButton = nullptr;
    wxButton* m_pCancelButton = nullptr;
};

} // namespace TorviKastelworksWidgets
