#pragma once

#include <wx/panel.h>

class wxBitmapButton;
class wxBoxSizer;
class wxGridBagSizer;
class wxListBox;
class wxScrolledWindow;
class wxStaticText;

namespace TorviKastelworksWidgets
{
class TorviComboBox;
class TorviParamsPanel;
class TorviScrollBar;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

// The layout of the 3D structure tab: a dark header with the title and the
// advanced-features toggle, then a scrolled area with the list of the 3D
// sections and its buttons, the section choice, the section's parameters, the
// start and end transformations and the render-style and move buttons, with a
// slim scroll bar to its right. Every control event reaches a virtual handler
// that only skips it. The section choice is left unbound: the tab binds its
// selection itself.
class NB3DPanelBase : public wxPanel
{
public:
    // How many handlers the form connects.
    static constexpr int handlerCount = 18;

    NB3DPanelBase(wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~NB3DPanelBase() override;
    NB3DPanelBase(const NB3DPanelBase&) = delete;
    NB3DPanelBase& operator=(const NB3DPanelBase&) = delete;

protected:
    wxPanel* m_headerPanel = nullptr;
    wxStaticText* m_titleStaticText = nullptr;
    wxBitmapButton* m_featureAdvancedButton = nullptr;
    wxScrolledWindow* m_scrolledWindow = nullptr;
    wxListBox* m_3DStructureSectionsListBox = nullptr;
    wxBitmapButton* m_deselectAllButton = nullptr;
    wxBitmapButton* m_addSectionButton = nullptr;
    wxBitmapButton* m_removeSectionButton = nullptr;
    wxBitmapButton* m_moveUpSectionButton = nullptr;
    wxBitmapButton* m_moveDownSectionButton = nullptr;
    TorviKastelworksWidgets::TorviComboBox* m_3DStructureSectionChoice = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_3DSectionParamsPanel = nullptr;
    wxGridBagSizer* m_transformationSizer = nullptr;
    wxStaticText* m_startTransStaticText = nullptr;
    wxStaticText* m_endTransStaticText = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_3DSectionStartTransParamsPanel = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_3DSectionEndTransParamsPanel = nullptr;
    wxPanel* m_separatorPanel = nullptr;
    wxStaticText* m_renderStyleStaticText = nullptr;
    wxBitmapButton* m_renderStyleFillButton = nullptr;
    wxBitmapButton* m_renderStyleWireButton = nullptr;
    wxBitmapButton* m_renderStyleXRayButton = nullptr;
    wxStaticText* m_moveStaticText = nullptr;
    wxBitmapButton* m_moveButton = nullptr;
    wxBitmapButton* m_moveXButton = nullptr;
    wxBitmapButton* m_moveYButton = nullptr;
    TorviKastelworksWidgets::TorviScrollBar* m_scrollBar = nullptr;

    virtual void OnFeatureAdvancedButton(wxCommandEvent& event) { event.Skip(); }
    virtual void On3DStructureSectionsListBox(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDeselectAll3DStructure(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAdd3DStructureSection(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRemove3DStructureSection(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRemove3DStructureSectionUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnMoveUp3DStructureSection(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMoveUp3DStructureSectionUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnMoveDown3DStructureSection(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMoveDown3DStructureSectionUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void On3DSectionStartTransParamsPanelUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void On3DSectionEndTransParamsPanelUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnRenderStyleFill(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRenderStyleWire(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRenderStyleXRay(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMove(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMoveX(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMoveY(wxCommandEvent& event) { event.Skip(); }

private:
    void buildHeader(wxBoxSizer& tabSizer);
    void buildScrolledArea();
    // Binds (or unbinds) the handlers in their declared order; the number of
    // connections made (or removed).
    int connectHandlers(bool connect);
};

} // namespace Veltrin
