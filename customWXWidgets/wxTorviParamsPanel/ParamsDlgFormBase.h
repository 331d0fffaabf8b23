#pragma once

#include "wxTorviGraphicLayout/OkCancelDialog.h"

class wxBoxSizer;
class wxPanel;

namespace TorviKastelworksWidgets
{

// What the layouts of both parameter dialogs share: a main sizer that opens
// with a spacer of 10 pixels and ends with the OK / Cancel row (a panel
// holding the platform's stock buttons, centred between spacers), the fitted
// and centred dialog, and OK bound to OnOK. A layout base adds its own part
// to m_pMainSizer in its constructor and then calls addButtonRow, so that
// its controls come before the buttons in the tab order.
class ParamsDlgFormBase : public OkCancelDialogBase
{
public:
    ~ParamsDlgFormBase() override;

protected:
    ParamsDlgFormBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                      const wxSize& size, long style);

    // Ends the layout: the button row, the fitted and centred dialog and the
    // binding of OK.
    void addButtonRow();

    virtual void OnOK(wxCommandEvent& event);

    wxBoxSizer* m_pMainSizer = nullptr;
    wxPanel* m_pButtonPanel = nullptr;
};

} // namespace TorviKastelworksWidgets
