#pragma once

// The "3D Structure" tab: the stack of 2D sections that makes the 3D model.
// It lists the levels, chooses the 2D section of a level, edits the level's
// extrusion and its start and end transformations, hides and shows levels,
// chooses how the canvas draws the structure and switches the editor's move
// operation and its axis locks.
//
// The tab owns no model data: the stack is the extrusion step's input, and
// every change goes through the structure editor, one undo step each (a
// removal of several levels is one step; hiding and showing are one step per
// level). Undo and redo reach the tab through its extrusion bridge, which
// refreshes it. GUI thread only.

#include "NB3DPanelBase.h"
#include "TabPanel.h"

#include <boost/shared_ptr.hpp>

#include <vector>

class wxStaticText;

namespace ci::geometry
{
template <class T> class Graph2DGUIManagerBase;
class GraphExtrusionGUIManager;
class GraphExtrusionInput;
} // namespace ci::geometry

namespace Veltrin
{

class GraphExtrusionBridge;

class NB3DPanel : public NB3DPanelBase, public TabPanel
{
public:
    using GraphManager = ci::geometry::Graph2DGUIManagerBase<double>;
    using StructureEditor = ci::geometry::GraphExtrusionGUIManager;

    explicit NB3DPanel(wxWindow* parent);
    ~NB3DPanel() override;

    // The mixin's start-up record, the units of the three panels and a new
    // bridge (the editor is handed to it by the next setGraphExtrusionManager).
    void init(const TabPanelInitStruct& initStruct) override;
    void initAui() override;
    void versionLayout() override {}
    // The three panels and the level list shown again in the units the settings now name.
    void applySettings();
    // Rebuilds the list, the section choice and the three panels.
    void updateControls() override { updateControls(false); }
    // With `keepList` the list and its selection stay as they are.
    void updateControls(bool keepList);
    // The structure editor becomes the canvas's editor of the 3D structure.
    void updateGUIManager() override;
    // Ends the editor's operation and enables the tab again.
    void stopOperations() override;
    // The advanced feature also shows the two transformation panels.
    void enableFeature(int feature, bool enabled) override;

    // Keeps the structure editor (the tab ignores another kind of editor,
    // which the bridge still drives) and hands it to the bridge.
    void setGraphExtrusionManager(const boost::shared_ptr<GraphManager>& manager);
    const boost::shared_ptr<StructureEditor>& getGraphExtrusionManager() const { return m_editor; }
    const boost::shared_ptr<GraphExtrusionBridge>& getGraphExtrusionBridge() const { return m_bridge; }

    // The View menu's "Hide selected components" and "Show all components".
    bool hasSelectedVisibleSections() const;
    bool hasHiddenSections() const;
    void hideSelectedSections();
    void unhideAllSections();

    // Clears the selection, then selects `index` unless it is -1.
    void setListBoxSingleSelection(int index);
    // The one selected entry, or -1 with none or several selected.
    int getListBoxSingleSelection() const;
    void resetRenderStyleButtons();

    // What the tab shows, for the main window and its tests.
    wxListBox* getSectionsListBox() const { return m_3DStructureSectionsListBox; }
    wxBitmapButton* getAddLevelButton() const { return m_addSectionButton; }
    TorviKastelworksWidgets::TorviComboBox* getSectionChoice() const { return m_3DStructureSectionChoice; }
    TorviKastelworksWidgets::TorviParamsPanel* getSectionParamsPanel() const
    {
        return m_3DSectionParamsPanel;
    }
    TorviKastelworksWidgets::TorviParamsPanel* getStartTransformationPanel() const
    {
        return m_3DSectionStartTransParamsPanel;
    }
    TorviKastelworksWidgets::TorviParamsPanel* getEndTransformationPanel() const
    {
        return m_3DSectionEndTransParamsPanel;
    }
    // The main window changes the canvas cursor when the move button is pressed.
    wxBitmapButton* getMoveButton() const { return m_moveButton; }
    // The refusal shown beside the section parameters; empty when none.
    wxString getParameterRefusal() const;

    // The parameter panels' change notifications.
    void graphParamsPanelChangedCallback();
    void startTransParamsPanelChangedCallback();
    void endTransParamsPanelChangedCallback();

    void On3DStructureSectionsListBox(wxCommandEvent& event) override;
    void OnDeselectAll3DStructure(wxCommandEvent& event) override;
    void OnAdd3DStructureSection(wxCommandEvent& event) override;
    void OnRemove3DStructureSection(wxCommandEvent& event) override;
    void OnRemove3DStructureSectionUpdateUI(wxUpdateUIEvent& event) override;
    void OnMoveUp3DStructureSection(wxCommandEvent& event) override;
    void OnMoveUp3DStructureSectionUpdateUI(wxUpdateUIEvent& event) override;
    void OnMoveDown3DStructureSection(wxCommandEvent& event) override;
    void OnMoveDown3DStructureSectionUpdateUI(wxUpdateUIEvent& event) override;
    void On3DStructureSectionChoice(wxCommandEvent& event);
    void On3DStructureSectionUpdateUI(wxUpdateUIEvent& event);
    void OnFeatureAdvancedButton(wxCommandEvent& event) override;
    void OnRenderStyleFill(wxCommandEvent& event) override;
    void OnRenderStyleWire(wxCommandEvent& event) override;
    void OnRenderStyleXRay(wxCommandEvent& event) override;
    void OnMove(wxCommandEvent& event) override;
    void OnMoveX(wxCommandEvent& event) override;
    void OnMoveY(wxCommandEvent& event) override;
    void On3DSectionStartTransParamsPanelUpdateUI(wxUpdateUIEvent&) override {}
    void On3DSectionEndTransParamsPanelUpdateUI(wxUpdateUIEvent&) override {}

private:
    // The stack of the project's extrusion step; null without a 3D project.
    boost::shared_ptr<ci::geometry::GraphExtrusionInput> stack() const;
    std::vector<int> selectedLevels() const;
    // Selects `level` alone, makes it the editor's current level and refreshes.
    void showLevel(int level);
    void setRenderStyle(int style, wxBitmapButton* button);
    void highlightMoveButtons();
    void showRefusal(const wxString& text);
    void refreshCanvas();
    // The canvas fitted to the stack, as View > Fit does: after the stack
    // gained a level or a level its new extrusion.
    void fitCanvas();

    boost::shared_ptr<StructureEditor> m_editor;
    boost::shared_ptr<GraphExtrusionBridge> m_bridge;
    wxStaticText* m_refusalText = nullptr; // owned by the scrolled area
};

} // namespace Veltrin
