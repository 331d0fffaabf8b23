#pragma once

// The Elements tab: the page where the elements groups of a section are
// edited. For the current group it hands the group's editor to the
// closed-paths bridge of its palette, to the canvas and to the group
// parameter panel; it runs the section-element tools, opens the
// section-element dialog the editor asks for, recomputes the frame results
// (Uf, psi and their companions) from the existing simulation results when a
// section element changes, and imports closed paths from the filled areas of
// chosen materials.
//
// Without a current editor (after the last group went) the tools and the
// import are disabled and do nothing. GUI thread only.

#include "EditorTables.h"
#include "ElementsPanelBase.h"
#include "TabPanel.h"

#include "parameter/ParameterMap.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <vector>

namespace ci
{
class ParameterMapAlgorithmValidator;
namespace heat_conduction_2d
{
class SectionElement;
}
} // namespace ci

namespace Veltrin
{

namespace elements_tab
{
enum class SectionElementTool;
}

class ElementsPanel : public ElementsPanelBase, public TabPanel
{
public:
    using SimulatorNodeFunction = boost::function<boost::shared_ptr<ci::ParameterMapAlgorithmValidator>()>;

    explicit ElementsPanel(wxWindow* parent);
    ~ElementsPanel() override;

    // The initializer's call: the three callbacks go to the main window of
    // the record (none without one).
    void init(const TabPanelInitStruct& initStruct) override;
    // `stop` stops every operation of the window, `simulatorNode` gives the
    // current section's simulator node and `resultsModified` tells the
    // window that the results changed. Creates the palette bridge once.
    void init(const TabPanelInitStruct& initStruct, boost::function<void()> stop,
              SimulatorNodeFunction simulatorNode, boost::function<void()> resultsModified);
    void applySettings();

    void initAui() override;
    // Hides the elements-group row and the 3D section-element row.
    void versionLayout() override;
    // Lists the groups, selects the current one and makes a section-element
    // tool active: "new" for a group without elements, else "move".
    void updateControls() override;
    // Connects the current group's editor to the canvas, the bridge, the
    // parameter panel and this tab.
    void updateGUIManager() override;
    void stopOperations() override;
    // The advanced feature shows the palette, the import and the group
    // parameters unless the section choice stands at its last entry.
    void enableFeature(int feature, bool enabled) override;

    TorviKastelworksWidgets::TorviGraph2DPrimitivesPanel* getElementsGroupsPanel() const
    {
        return m_graph2DPrimitivesPanel;
    }
    TorviKastelworksWidgets::TorviParamsPanel* getElementsGroupsParamsPanel() const;
    EditorTable2& getElementsGroupsManagers() { return m_elementsGroupsManagers; }
    BridgePtr getElementsGroupsBridge() const { return m_elementsGroupsBridge; }
    // Null when the current group is -1 or past the section's editors.
    EditorPtr getCurrentElementsManager() const;
    // The current group evaluates an EN ISO 10077-2 insulation panel and one
    // of its section elements subtracts a non-zero psi; false without a group.
    bool nonZeroPsiAnd10077InsulationPanel() const;
    void resetSectionElementsButtons();

    // The editor's callbacks.
    void sectionElementOperationStarted(int mode);
    // The section-element dialog over `parameters`; true when confirmed,
    // with the hidden entries kept as they were.
    bool modifySectionElement(ci::ParameterMap& parameters, bool newElement);
    // Recomputes the frame results of the current group into the simulator
    // node and asks the main window for its re-simulation check.
    void modifiedSectionElement(const boost::shared_ptr<ci::heat_conduction_2d::SectionElement>& element);

    // The handlers, public for the main window's scripting and its tests.
    void OnFeatureAdvancedButton(wxCommandEvent& event) override;
    void OnFeatureGlaserButton(wxCommandEvent& event) override;
    void OnElementsGroupChoice(wxCommandEvent& event) override;
    void OnAddElementsGroup(wxCommandEvent& event) override;
    void OnRemoveElementsGroup(wxCommandEvent& event) override;
    void OnNewSectionElement(wxCommandEvent& event) override;
    void OnRemoveSectionElement(wxCommandEvent& event) override;
    void OnSetSectionElementUpdateUI(wxUpdateUIEvent& event) override;
    void OnMoveSectionElement(wxCommandEvent& event) override;
    void OnModifySectionElement(wxCommandEvent& event) override;
    void OnImportClosedPathFromAreas(wxCommandEvent& event) override;
    // Every button event of the tab: the palette's closed-path tools set the canvas cursor.
    void OnButtonClicked(wxCommandEvent& event);

private:
    // Stops the canvas, sets its cursor, highlights `button` alone and
    // starts the editor's mode; nothing without an editor.
    void startSectionElementTool(elements_tab::SectionElementTool tool, wxBitmapButton* button);
    // Shows the current group's parameters in the parameter panel.
    void showGroupParameters();
    void refreshCanvas();

    EditorTable2 m_elementsGroupsManagers;
    BridgePtr m_elementsGroupsBridge;
    boost::function<void()> m_stop;
    SimulatorNodeFunction m_simulatorNode;
    boost::function<void()> m_resultsModified;
};

} // namespace Veltrin
