#pragma once

#include <wx/aui/framemanager.h>
#include <wx/dialog.h>

class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxPanel;
class wxScrolledWindow;

namespace TorviKastelworksWidgets
{
class TorviParamsPanel;
class TorviScrollBar;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

class BridgeGeneratorControl;

// The layout of the thermal-bridge generator: the preview above a row of OK,
// Cancel, the template, load and save buttons and the "Draw labels" box
// (checked), and the generator's parameters to the right, centred in height
// and scrolled vertically when they are higher than the dialog.
// Every event reaches a virtual handler that only skips it.
class BridgeGeneratorBaseDlg : public wxDialog
{
public:
    // How many handlers the form connects.
    static constexpr int handlerCount = 5;

    BridgeGeneratorBaseDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                           const wxSize& size, long style);
    ~BridgeGeneratorBaseDlg() override;
    BridgeGeneratorBaseDlg(const BridgeGeneratorBaseDlg&) = delete;
    BridgeGeneratorBaseDlg& operator=(const BridgeGeneratorBaseDlg&) = delete;

protected:
    wxPanel* m_panel = nullptr;
    BridgeGeneratorControl* m_bridgeGeneratorControl = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxBitmapButton* m_templateButton = nullptr;
    wxBitmapButton* m_loadButton = nullptr;
    wxBitmapButton* m_saveButton = nullptr;
    wxCheckBox* m_drawLabelsCheckBox = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_paramsPanel = nullptr;
    // The scrolled column that holds the parameter panel, and its bar.
    wxScrolledWindow* m_paramsWindow = nullptr;
    TorviKastelworksWidgets::TorviScrollBar* m_paramsScrollBar = nullptr;
    wxAuiManager m_mgr;

    virtual void OnClose(wxCloseEvent& event) { event.Skip(); }
    virtual void OnTemplateButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLoadButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDrawLabelsCheckBox(wxCommandEvent& event) { event.Skip(); }

private:
    // Binds (or unbinds) the handlers in their declared order; the number of
    // connections made (or removed).
    int connectHandlers(bool connect);
};

} // namespace Veltrin
