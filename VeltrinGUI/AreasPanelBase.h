#pragma once

#include <wx/panel.h>

class wxBitmapButton;
class wxBoxSizer;
class wxScrolledWindow;
class wxStaticText;

namespace TorviKastelworksWidgets
{
class TorviComboBox;
class TorviConstructionMaterialsPanel;
class TorviParamsPanel;
class TorviScrollBar;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

// The layout of the Areas tab: the title strip with the advanced, dynamic and
// Glaser toggles, the section and snap-section choices and a scrolled column
// with the material properties editor and the boundary-algorithm parameters.
// The three toggles reach handlers that only skip the event; the Areas tab
// overrides them. The shared graphic layout is handed to the material editor
// and not kept here.
class AreasPanelBase : public wxPanel
{
public:
    static constexpr long defaultStyle = wxCLIP_CHILDREN | wxTAB_TRAVERSAL;
    // How many handlers the form connects.
    static constexpr int handlerCount = 3;

    AreasPanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    ~AreasPanelBase() override;
    AreasPanelBase(const AreasPanelBase&) = delete;
    AreasPanelBase& operator=(const AreasPanelBase&) = delete;

protected:
    wxPanel* m_titlePanel = nullptr;
    wxBoxSizer* m_titleSizer = nullptr;
    wxStaticText* m_titleText = nullptr;
    wxBoxSizer* m_featuresSizer = nullptr;
    wxBitmapButton* m_featureAdvancedButton = nullptr;
    wxBitmapButton* m_featureDynamicButton = nullptr;
    wxBitmapButton* m_featureGlaserButton = nullptr;
    TorviKastelworksWidgets::TorviComboBox* m_sectionsComboBox = nullptr;
    TorviKastelworksWidgets::TorviComboBox* m_snapSectionComboBox = nullptr;
    wxPanel* m_separatorPanel = nullptr;
    wxScrolledWindow* m_scrolledWindow = nullptr;
    wxBoxSizer* m_scrolledSizer = nullptr;
    TorviKastelworksWidgets::TorviConstructionMaterialsPanel* m_constructionMaterialsPanel = nullptr;
    wxPanel* m_innerSeparatorPanel = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_boundaryAlgorithmParamsPanel = nullptr;
    TorviKastelworksWidgets::TorviScrollBar* m_scrollBar = nullptr;

    virtual void OnFeatureAdvancedButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFeatureDynamicButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFeatureGlaserButton(wxCommandEvent& event) { event.Skip(); }

private:
    // Binds (or unbinds) the handlers in their declared order; the number of
    // connections made (or removed).
    int connectHandlers(bool connect);
};

} // namespace Veltrin
