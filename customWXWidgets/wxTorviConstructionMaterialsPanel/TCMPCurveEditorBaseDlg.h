#pragma once

// The layout of the property curve editor: the value unit beside the key
// editor, the time unit under it, OK and Cancel below.

#include <wx/dialog.h>

class wxButton;
class wxPanel;
class wxStaticText;
class wxStdDialogButtonSizer;

namespace TorviKastelworksWidgets
{

class TCMPCurveEditorMainPanel;

class TCMPCurveEditorBaseDlg : public wxDialog
{
public:
    TCMPCurveEditorBaseDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(-1, -1),
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~TCMPCurveEditorBaseDlg() override;

    wxStaticText* m_pValueUnitLabel = nullptr;
    TCMPCurveEditorMainPanel* m_pMainPanel = nullptr;
    wxStaticText* m_pTimeUnitLabel = nullptr;
    wxPanel* m_pButtonPanel = nullptr;
    wxStdDialogButtonSizer* m_pButtonSizer = nullptr;
    wxButton* m_pOKButton = nullptr;
    wxButton* m_pCancelButton = nullptr;
};

} // namespace TorviKastelworksWidgets
