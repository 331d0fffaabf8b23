#pragma once

#include <wx/panel.h>

class wxBitmapButton;
class wxBoxSizer;
class wxCheckBox;
class wxScrolledWindow;
class wxStaticText;
class wxUpdateUIEvent;

namespace TorviKastelworksWidgets
{
class TorviBoundaryPanel;
class TorviComboBox;
class TorviParamsPanel;
class TorviScrollBar;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

// The layout of the Boundary tab: the title strip with the advanced, dynamic,
// mould and Glaser toggles (in that order, which is not the order of the
// feature numbers), the section choice with "Show materials" and "Hide
// assigned", and a scrolled column with the boundary-condition panel and the
// cavity-colour parameters. Every handler only skips its event; the Boundary
// tab overrides them. The shared graphic layout is handed to the
// boundary-condition panel and not kept here.
class BoundaryPanelBase : public wxPanel
{
public:
    static constexpr long defaultStyle = wxCLIP_CHILDREN | wxTAB_TRAVERSAL;
    // How many handlers the form connects.
    static constexpr int handlerCount = 8;

    BoundaryPanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    ~BoundaryPanelBase() override;
    BoundaryPanelBase(const BoundaryPanelBase&) = delete;
    BoundaryPanelBase& operator=(const BoundaryPanelBase&) = delete;

protected:
    wxPanel* m_titlePanel = nullptr;
    wxBoxSizer* m_titleSizer = nullptr;
    wxStaticText* m_titleText = nullptr;
    wxBoxSizer* m_featuresSizer = nullptr;
    wxBitmapButton* m_featureAdvancedButton = nullptr;
    wxBitmapButton* m_featureDynamicButton = nullptr;
    wxBitmapButton* m_featureMoldButton = nullptr;
    wxBitmapButton* m_featureGlaserButton = nullptr;
    wxBoxSizer* m_sectionsSizer = nullptr;
    TorviKastelworksWidgets::TorviComboBox* m_sectionsComboBox = nullptr;
    wxCheckBox* m_showMaterialsCheckBox = nullptr;
    wxCheckBox* m_hideAssignedCheckBox = nullptr;
    wxPanel* m_separatorPanel = nullptr;
    wxScrolledWindow* m_scrolledWindow = nullptr;
    wxBoxSizer* m_scrolledSizer = nullptr;
    TorviKastelworksWidgets::TorviBoundaryPanel* m_boundaryPanel = nullptr;
    wxPanel* m_innerSeparatorPanel = nullptr;
    wxStaticText* m_cavitiesColorsText = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_cavitiesColorsParamsPanel = nullptr;
    TorviKastelworksWidgets::TorviScrollBar* m_scrollBar = nullptr;

    virtual void OnFeatureAdvancedButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFeatureDynamicButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFeatureMoldButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFeatureGlaserButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBoundarySectionsShowMaterials(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBoundarySectionsShowMaterialsUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnBoundarySectionsHideAssigned(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBoundarySectionsHideAssignedUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }

private:
    void buildTitleBar(wxBoxSizer* mainSizer);
    void buildSectionArea(wxBoxSizer* mainSizer);
    void buildScrolledArea();
    // Binds (or unbinds) the handlers in their declared order; the number of
    // connections made (or removed).
    int connectHandlers(bool connect);
};

} // namespace Veltrin
