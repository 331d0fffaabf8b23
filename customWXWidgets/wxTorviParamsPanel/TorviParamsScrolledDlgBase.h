#pragma once

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxPanel;
class wxScrolledWindow;
class wxStdDialogButtonSizer;

namespace TorviKastelworksWidgets
{

class TorviScrollBar;

// The layout of the scrolled parameter dialog: a scrolled area (with the
// themed vertical and horizontal bars beside and below it) above a centred
// OK / Cancel row. The dialog places its panel between the two stretching
// spacers of the area's sizer, which centre it vertically.
class TorviParamsScrolledDlgBase : public wxDialog
{
public:
    TorviParamsScrolledDlgBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style);
    ~TorviParamsScrolledDlgBase() override;

    wxScrolledWindow* getScrolledArea() const { return m_pScrolledArea; }
    TorviScrollBar* getVerticalScrollBar() const { return m_pVerticalScrollBar; }
    TorviScrollBar* getHorizontalScrollBar() const { return m_pHorizontalScrollBar; }
    wxButton* getOkButton() const { return m_pOkButton; }
    wxButton* getCancelButton() const { return m_pCancelButton; }
    wxStdDialogButtonSizer* getButtonSizer() const { return m_pButtonSizer; }

protected:
    virtual void OnOK(wxCommandEvent& event);

    wxBoxSizer* m_pMainSizer = nullptr;
    wxScrolledWindow* m_pScrolledArea = nullptr;
    TorviScrollBar* m_pVerticalScrollBar = nullptr;
    TorviScrollBar* m_pHorizontalScrollBar = nullptr;
    wxPanel* m_pButtonPanel = nullptr;
    wxStdDialogButtonSizer* m_pButtonSizer = nullptr;
    wxButton* m_pOkButton = nullptr;
    wxButton* m_pCancelButton = nullptr;
};

} // namespace TorviKastelworksWidgets
