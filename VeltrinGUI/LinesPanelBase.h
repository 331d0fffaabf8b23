#pragma once

#include "ScrollingForm.h"

#include <wx/panel.h>

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxStaticText;

namespace TorviKastelworksWidgets
{
class TorviComboBox;
class TorviGraph2DPrimitivesPanel;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

// The layout of the Lines tab: the title strip with the advanced-features
// toggle, the component row, the drawing tool palette, the heat-flow hint,
// cavity-flow and gravity rows, "Settings" and two check boxes. Every
// handler only skips its event; the Lines tab overrides them. The four
// cavity-flow buttons share one handler, and so do the six gravity buttons:
// the handler tells them apart by the event object. In a page shorter than
// the tab needs, the tab scrolls rather than squeezing its lower rows.
class LinesPanelBase : public ScrollingForm
{
public:
    static constexpr long defaultStyle = wxCLIP_CHILDREN | wxBORDER_NONE | wxTAB_TRAVERSAL;
    // How many handlers the form connects.
    static constexpr int handlerCount = 22;

    LinesPanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    ~LinesPanelBase() override;
    LinesPanelBase(const LinesPanelBase&) = delete;
    LinesPanelBase& operator=(const LinesPanelBase&) = delete;

protected:
    wxBoxSizer* m_mainSizer = nullptr;
    wxPanel* m_titlePanel = nullptr;
    wxBoxSizer* m_titleSizer = nullptr;
    wxStaticText* m_titleText = nullptr;
    wxBitmapButton* m_featureAdvancedButton = nullptr;
    wxBoxSizer* m_componentSizer = nullptr;
    wxBitmapButton* m_addSectionButton = nullptr;
    wxBitmapButton* m_removeSectionButton = nullptr;
    wxBitmapButton* m_cloneSectionButton = nullptr;
    TorviKastelworksWidgets::TorviComboBox* m_sectionsComboBox = nullptr;
    TorviKastelworksWidgets::TorviComboBox* m_snapSectionComboBox = nullptr;
    TorviKastelworksWidgets::TorviGraph2DPrimitivesPanel* m_graph2DPrimitivesPanel = nullptr;
    wxStaticText* m_flowHintText = nullptr;
    wxBoxSizer* m_flowHintSizer = nullptr;
    wxBitmapButton* m_flowHintDownButton = nullptr;
    wxBitmapButton* m_flowHintUpButton = nullptr;
    wxBitmapButton* m_flowHintLeftButton = nullptr;
    wxBitmapButton* m_flowHintRightButton = nullptr;
    wxStaticText* m_cavitiesFlowText = nullptr;
    wxBoxSizer* m_cavitiesFlowSizer = nullptr;
    wxBitmapButton* m_cavitiesFlowHorizontalButton = nullptr;
    wxBitmapButton* m_cavitiesFlowUpwardsButton = nullptr;
    wxBitmapButton* m_cavitiesFlowDownwardsButton = nullptr;
    wxBitmapButton* m_cavitiesFlowAutoButton = nullptr;
    wxStaticText* m_gravityText = nullptr;
    wxBoxSizer* m_gravitySizer = nullptr;
    wxBitmapButton* m_gravityLeftButton = nullptr;
    wxBitmapButton* m_gravityRightButton = nullptr;
    wxBitmapButton* m_gravityUpButton = nullptr;
    wxBitmapButton* m_gravityDownButton = nullptr;
    wxBitmapButton* m_gravityIntoScreenButton = nullptr;
    wxBitmapButton* m_gravityOutOfScreenButton = nullptr;
    wxButton* m_settingsButton = nullptr;
    wxCheckBox* m_useDefaultDirectionsFor3DCheckBox = nullptr;
    wxCheckBox* m_autoAdiabaticAreasCheckBox = nullptr;

    virtual void OnKeyDown(wxKeyEvent& event) { event.Skip(); }
    virtual void OnFeatureAdvancedButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAddSection(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRemoveSection(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCloneSection(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFlowDirectionHintDown(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFlowDirectionHintUp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFlowDirectionHintLeft(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFlowDirectionHintRight(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCavitiesDefaultFlowDir(wxCommandEvent& event) { event.Skip(); }
    virtual void OnGravityDirection(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSettings(wxCommandEvent& event) { event.Skip(); }
    virtual void OnUseDefaultDirectionsFor3D(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAutoAdiabaticAreas(wxCommandEvent& event) { event.Skip(); }

private:
    void buildTitleBar();
    void buildComponentRow();
    // A row of flat buttons under its label, as the table of rows gives them.
    wxBoxSizer* buildButtonRow(int firstButton, int buttonCount);
    // Binds (or unbinds) the handlers in their declared order; the number of
    // connections made (or removed).
    int connectHandlers(bool connect);
};

} // namespace Veltrin
