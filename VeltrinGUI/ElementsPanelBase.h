#pragma once

#include <wx/panel.h>

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxChoice;
class wxStaticText;

namespace TorviKastelworksWidgets
{
class TorviComboBox;
class TorviGraph2DPrimitivesPanel;
class TorviParamsPanel;
} // namespace TorviKastelworksWidgets

namespace Veltrin
{

// The layout of the Elements tab: the title strip with the advanced and
// Glaser toggles, the section choice, the elements-group row, the rows of 2D
// and 3D section-element buttons, the palette of the move and closed-path
// tools, "Import from areas" and the parameter panel of the current group.
// Every handler only skips its event; the Elements tab overrides them. The
// remove, move and modify buttons of a row also share their row's update-UI
// handler, which receives the button as the event object.
class ElementsPanelBase : public wxPanel
{
public:
    static constexpr long defaultStyle = wxCLIP_CHILDREN | wxTAB_TRAVERSAL;
    // How many handlers the form connects.
    static constexpr int handlerCount = 21;

    ElementsPanelBase(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    ~ElementsPanelBase() override;
    ElementsPanelBase(const ElementsPanelBase&) = delete;
    ElementsPanelBase& operator=(const ElementsPanelBase&) = delete;

protected:
    wxBoxSizer* m_mainSizer = nullptr;
    wxPanel* m_titlePanel = nullptr;
    wxBoxSizer* m_titleSizer = nullptr;
    wxStaticText* m_titleText = nullptr;
    wxBitmapButton* m_featureAdvancedButton = nullptr;
    wxBitmapButton* m_featureGlaserButton = nullptr;
    TorviKastelworksWidgets::TorviComboBox* m_sectionsComboBox = nullptr;
    wxBoxSizer* m_elementsGroupSizer = nullptr;
    wxStaticText* m_elementsGroupText = nullptr;
    wxChoice* m_elementsGroupChoice = nullptr;
    wxButton* m_addElementsGroupButton = nullptr;
    wxButton* m_removeElementsGroupButton = nullptr;
    wxBoxSizer* m_sectionElementSizer = nullptr;
    wxBitmapButton* m_newSectionElementButton = nullptr;
    wxBitmapButton* m_removeSectionElementButton = nullptr;
    wxBitmapButton* m_moveSectionElementButton = nullptr;
    wxBitmapButton* m_modifySectionElementButton = nullptr;
    wxBoxSizer* m_sectionElement3DSizer = nullptr;
    wxBitmapButton* m_newLinearSectionElementButton = nullptr;
    wxBitmapButton* m_newAreaSectionElementButton = nullptr;
    wxBitmapButton* m_remove3DSectionElementButton = nullptr;
    wxBitmapButton* m_move3DSectionElementButton = nullptr;
    wxBitmapButton* m_modify3DSectionElementButton = nullptr;
    TorviKastelworksWidgets::TorviGraph2DPrimitivesPanel* m_graph2DPrimitivesPanel = nullptr;
    wxButton* m_importFromAreasButton = nullptr;
    TorviKastelworksWidgets::TorviParamsPanel* m_elementsGroupParamsPanel = nullptr;

    virtual void OnFeatureAdvancedButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFeatureGlaserButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnElementsGroupChoice(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAddElementsGroup(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRemoveElementsGroup(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNewSectionElement(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRemoveSectionElement(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSetSectionElementUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnMoveSectionElement(wxCommandEvent& event) { event.Skip(); }
    virtual void OnModifySectionElement(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNewLinearSectionElement(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNewAreaSectionElement(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRemove3DSectionElement(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSet3DSectionElementUpdateUI(wxUpdateUIEvent& event) { event.Skip(); }
    virtual void OnMove3DSectionElement(wxCommandEvent& event) { event.Skip(); }
    virtual void OnModify3DSectionElement(wxCommandEvent& event) { event.Skip(); }
    virtual void OnImportClosedPathFromAreas(wxCommandEvent& event) { event.Skip(); }

private:
    void buildTitleBar();
    void buildElementsGroupRow();
    void buildSectionElementRows();
    // Binds (or unbinds) the handlers in their declared order; the number of
    // connections made (or removed).
    int connectHandlers(bool connect);
};

} // namespace Veltrin
