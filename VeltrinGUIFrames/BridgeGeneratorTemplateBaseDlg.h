#pragma once

#include <wx/dialog.h>

class wxButton;
class wxGridBagSizer;
class wxPanel;
class wxStaticText;
class wxStdDialogButtonSizer;

namespace Veltrin
{

// The layout of the bridge generator's template chooser: a captioned grid
// of configurations, a captioned grid of sub-configurations (three growable
// columns) and OK and Cancel. The grids start empty; the dialog fills them
// when it is initialised.
class BridgeGeneratorTemplateBaseDlg : public wxDialog
{
public:
    BridgeGeneratorTemplateBaseDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style);
    ~BridgeGeneratorTemplateBaseDlg() override;
    BridgeGeneratorTemplateBaseDlg(const BridgeGeneratorTemplateBaseDlg&) = delete;
    BridgeGeneratorTemplateBaseDlg& operator=(const BridgeGeneratorTemplateBaseDlg&) = delete;

protected:
    wxPanel* m_configurationPanel = nullptr;
    wxStaticText* m_configurationStaticText = nullptr;
    wxGridBagSizer* m_configurationSizer = nullptr;
    wxPanel* m_subConfigurationPanel = nullptr;
    wxStaticText* m_subConfigurationStaticText = nullptr;
    wxGridBagSizer* m_subConfigurationSizer = nullptr;
    wxPanel* m_buttonPanel = nullptr;
    wxStdDialogButtonSizer* m_buttonSizer = nullptr;
    wxButton* m_buttonSizerOK = nullptr;
    wxButton* m_buttonSizerCancel = nullptr;

    virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
};

} // namespace Veltrin
