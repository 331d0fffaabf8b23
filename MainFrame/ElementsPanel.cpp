#include "ElementsPanel.h"

#include "AuiArt.h"
#include "ConstructionLinesAreasOperations.h"
#include "ElementsPanelRules.h"
#include "FrameUf.h"
#include "GLCanvas.h"
#include "GUIBridgesInst.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "MaterialSelectionDlg.h"
#include "SimulatorEvent.h"
#include "TaskManager.h"
#include "Util.h"
#include "ValidatorGraphInst.h"

#include "Graph2DElementsGUIManagerInst.h"

#include "Translation.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/SectionElement.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wx_utility/ClientData.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>
#include <boost/weak_ptr.hpp>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace Veltrin
{

namespace
{

using elements_tab::SectionElementTool;
using ElementsEditor = ci::geometry::ElementsGUIManager;
using TorviKastelworksWidgets::palette::Tool;

constexpr const char* kElementsBitmapSourceKey = "original_bitmap_filename";

wxString elementsText(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

// The graph an elements-group node holds; null without one.
boost::shared_ptr<ci::geometry::Graph2DBase>
groupGraph(const ci::heat_conduction_2d::ValidatorGraph<double>& graph, int section, int group)
{
    const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        graph.getElementsGroupValidator(section, group));
    return node ? node->getGraph() : nullptr;
}

} // namespace

ElementsPanel::ElementsPanel(wxWindow* parent)
    : ElementsPanelBase(parent, ID_ELEMENTS_PANEL, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      TabPanel(ID_ELEMENTS_PANEL)
{
    registerFeatureButton(FEATURE_ADVANCED, m_featureAdvancedButton);
    registerFeatureButton(FEATURE_GLASER, m_featureGlaserButton);
}

ElementsPanel::~ElementsPanel()
{
    if (m_elementsGroupsBridge)
        Unbind(wxEVT_BUTTON, &ElementsPanel::OnButtonClicked, this);
    m_elementsGroupParamsPanel->setParamsChangedCallback({});
    // An editor may outlive the tab (the canvas and the project's next
    // generation share them): it must not call back into it.
    for (const EditorRow& section : m_elementsGroupsManagers)
        for (const EditorPtr& entry : section)
            if (const auto editor = boost::dynamic_pointer_cast<ElementsEditor>(entry))
            {
                editor->setOperationStartedCallback({});
                editor->setModifyElementCallback({});
                editor->setModifiedElementCallback({});
            }
    m_stop.clear();
    m_simulatorNode.clear();
    m_resultsModified.clear();
    // The bridge leaves the palette, a child window still alive here.
    m_elementsGroupsBridge.reset();
    m_elementsGroupsManagers.clear();
}

void ElementsPanel::init(const TabPanelInitStruct& initStruct)
{
    MainFrame* frame = initStruct.mainFrame;
    if (frame == nullptr)
    {
        init(initStruct, {}, {}, {});
        return;
    }
    init(
        initStruct, [frame] { frame->stopOperations(true); },
        [frame]() -> boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
        { return frame->getCurrentSimulatorValidator(); },
        [frame] { frame->simulationResultsModified(); });
}

void ElementsPanel::init(const TabPanelInitStruct& initStruct, boost::function<void()> stop,
                         SimulatorNodeFunction simulatorNode, boost::function<void()> resultsModified)
{
    TabPanel::init(initStruct);
    m_stop = std::move(stop);
    m_simulatorNode = std::move(simulatorNode);
    m_resultsModified = std::move(resultsModified);
    if (m_elementsGroupsBridge)
        return;
    m_elementsGroupsBridge = boost::make_shared<ElementsClosedPathsBridge>(m_graph2DPrimitivesPanel);
    if (const boost::shared_ptr<TaskManager> tasks = initStruct.taskManager)
        m_graph2DPrimitivesPanel->m_isBusy = [tasks] { return tasks->hasRunningTasks(); };
    Bind(wxEVT_BUTTON, &ElementsPanel::OnButtonClicked, this);
}

void ElementsPanel::applySettings()
{
    if (m_initStruct.unitsManager)
        m_elementsGroupParamsPanel->setUnitsManager(m_initStruct.unitsManager);
}

TorviKastelworksWidgets::TorviParamsPanel* ElementsPanel::getElementsGroupsParamsPanel() const
{
    return m_elementsGroupParamsPanel;
}

EditorPtr ElementsPanel::getCurrentElementsManager() const
{
    return entryAt(m_elementsGroupsManagers, m_iCurrentConstructionLines, m_iCurrentElementsGroup);
}

bool ElementsPanel::nonZeroPsiAnd10077InsulationPanel() const
{
    const auto editor = boost::dynamic_pointer_cast<ElementsEditor>(getCurrentElementsManager());
    return editor && editor->nonZeroPsiAnd10077InsulationPanel();
}

void ElementsPanel::initAui()
{
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    // Colours set on the tab do not reach the section choices on GTK; themed
    // here, they keep the tab's colours while the 2D window leaves them empty.
    layout->initControl(m_sectionsComboBox);
    m_titlePanel->SetBackgroundColour(AuiArt::getToolBarBgColor());
    const struct
    {
        wxBitmapButton* button;
        const char* source;
    } buttons[] = {
        {m_featureAdvancedButton, "VeltrinFeatureAdvanced_16x16.png"},
        {m_featureGlaserButton, "VeltrinFeatureGlaser_16x16.png"},
        {m_newSectionElementButton, "VeltrinNewSectionElement_48x48.png"},
        {m_removeSectionElementButton, "VeltrinRemoveSectionElement_48x48.png"},
        {m_moveSectionElementButton, "VeltrinMoveSectionElement_48x48.png"},
        {m_modifySectionElementButton, "VeltrinModifySectionElement_48x48.png"},
        {m_newLinearSectionElementButton, "VeltrinNewLinearSectionElement_48x48.png"},
        {m_newAreaSectionElementButton, "VeltrinNewAreaSectionElement_48x48.png"},
        {m_remove3DSectionElementButton, "VeltrinRemoveSectionElement_48x48.png"},
        {m_move3DSectionElementButton, "VeltrinMoveSectionElement_48x48.png"},
        {m_modify3DSectionElementButton, "VeltrinModifySectionElement_48x48.png"},
    };
    for (const auto& entry : buttons)
    {
        entry.button->SetClientObject(new ci::wx::ClientData(kElementsBitmapSourceKey, entry.source));
        layout->initControl(entry.button, true);
    }
    layout->initControl(m_importFromAreasButton);
    m_elementsGroupParamsPanel->setGraphicLayout(layout);
    m_graph2DPrimitivesPanel->setGraphicLayout(layout);
    m_elementsGroupParamsPanel->setDescriptors(
        ci::heat_conduction_2d::ValidatorGraph<double>::getElementsGroupParamDescriptors(),
        ci::ParameterMap());
}

void ElementsPanel::versionLayout()
{
    m_mainSizer->Show(m_elementsGroupSizer, false, true);
    m_mainSizer->Show(m_sectionElement3DSizer, false, true);
    Layout();
}

void ElementsPanel::updateControls()
{
    m_elementsGroupChoice->Clear();
    const int groups =
        m_initStruct.validatorGraph
            ? m_initStruct.validatorGraph->getNumElementsGroupValidators(m_iCurrentConstructionLines)
            : 0;
    for (int i = 0; i < groups; ++i)
        m_elementsGroupChoice->Append(elementsText("Elements group") + wxString::Format(" %i", i + 1));
    if (m_iCurrentElementsGroup >= 0 && m_iCurrentElementsGroup < groups)
        m_elementsGroupChoice->SetSelection(m_iCurrentElementsGroup);

    const auto editor = boost::dynamic_pointer_cast<ElementsEditor>(getCurrentElementsManager());
    const bool editable = m_iCurrentElementsGroup != -1 && editor;
    m_graph2DPrimitivesPanel->Enable(editable);
    m_newSectionElementButton->Enable(editable);
    m_importFromAreasButton->Enable(editable);
    if (!editable)
        return;
    wxCommandEvent none;
    if (editor->getSectionElements().empty())
        OnNewSectionElement(none);
    else
        OnMoveSectionElement(none);
}

void ElementsPanel::updateGUIManager()
{
    if (!m_initStruct.validatorGraph || !m_initStruct.validatorGraph->getElementsGroupValidator(
                                            m_iCurrentConstructionLines, m_iCurrentElementsGroup))
    {
        // No group left: the editor of a removed group must not take Undo,
        // canvas input or parameter edits any more.
        if (m_elementsGroupsBridge)
            m_elementsGroupsBridge->setGraphManager(nullptr);
        if (GLCanvas* canvas = m_initStruct.glCanvas)
        {
            canvas->setElementsGroupsEditor(nullptr);
            canvas->setCurrentGraphManager();
        }
        m_elementsGroupParamsPanel->setParamsChangedCallback({});
        return;
    }
    const EditorPtr current = getCurrentElementsManager();
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->setElementsGroupsEditor(current);
        canvas->setCurrentGraphManager();
        canvas->setElementsGroupsEditors(
            m_iCurrentConstructionLines >= 0 &&
                    static_cast<std::size_t>(m_iCurrentConstructionLines) < m_elementsGroupsManagers.size()
                ? m_elementsGroupsManagers[static_cast<std::size_t>(m_iCurrentConstructionLines)]
                : EditorRow());
    }
    if (m_elementsGroupsBridge)
        m_elementsGroupsBridge->setGraphManager(current);
    const auto editor = boost::dynamic_pointer_cast<ElementsEditor>(current);
    if (editor)
    {
        editor->setOperationStartedCallback([this](ElementsEditor::OperationMode mode)
                                            { sectionElementOperationStarted(mode); });
        editor->setModifyElementCallback([this](ci::ParameterMap& parameters, bool newElement)
                                         { return modifySectionElement(parameters, newElement); });
        editor->setModifiedElementCallback(
            [this](const boost::shared_ptr<ci::heat_conduction_2d::SectionElement>& element)
            { modifiedSectionElement(element); });
    }
    showGroupParameters();
    const boost::weak_ptr<ci::geometry::Graph2DGUIManagerBase<double>> weakEditor = current;
    m_elementsGroupParamsPanel->setParamsChangedCallback(
        [weakEditor]
        {
            if (const auto target = weakEditor.lock())
                target->invalidateGraph();
        });
}

void ElementsPanel::showGroupParameters()
{
    if (!m_initStruct.validatorGraph)
        return;
    if (const auto graph =
            groupGraph(*m_initStruct.validatorGraph, m_iCurrentConstructionLines, m_iCurrentElementsGroup))
        m_elementsGroupParamsPanel->setParameters(graph->getParameterMapPtr());
}

void ElementsPanel::stopOperations()
{
    for (const EditorRow& section : m_elementsGroupsManagers)
        for (const EditorPtr& editor : section)
            if (editor)
                editor->stopOperations();
    m_graph2DPrimitivesPanel->stopOperations();
    resetSectionElementsButtons();
}

void ElementsPanel::enableFeature(int feature, bool enabled)
{
    TabPanel::enableFeature(feature, enabled);
    if (feature == FEATURE_ADVANCED)
    {
        const bool shown = elements_tab::advancedControlsShown(
            enabled, m_sectionsComboBox->GetSelection(), static_cast<int>(m_sectionsComboBox->GetCount()));
        m_graph2DPrimitivesPanel->Show(shown);
        m_importFromAreasButton->Show(shown);
        m_elementsGroupParamsPanel->Show(shown);
    }
    Layout();
    Refresh();
}

void ElementsPanel::OnFeatureAdvancedButton(wxCommandEvent&)
{
    toggleFeature(FEATURE_ADVANCED);
}

void ElementsPanel::OnFeatureGlaserButton(wxCommandEvent&)
{
    toggleFeature(FEATURE_GLASER);
}

void ElementsPanel::resetSectionElementsButtons()
{
    const auto layout = AuiArt::getGraphicLayout();
    for (wxBitmapButton* button : {m_newSectionElementButton, m_removeSectionElementButton,
                                   m_moveSectionElementButton, m_modifySectionElementButton})
        layout->highlightButton(false, button);
}

void ElementsPanel::startSectionElementTool(SectionElementTool tool, wxBitmapButton* button)
{
    const auto editor = boost::dynamic_pointer_cast<ElementsEditor>(getCurrentElementsManager());
    if (!editor)
        return;
    const elements_tab::SectionElementToolSpec behaviour = elements_tab::sectionElementToolSpec(tool);
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->stopOperations();
        canvas->SetCursor(getCursor(behaviour.cursor));
    }
    m_graph2DPrimitivesPanel->stopOperations();
    resetSectionElementsButtons();
    AuiArt::getGraphicLayout()->highlightButton(true, button);
    editor->startOperation(static_cast<ElementsEditor::OperationMode>(behaviour.editorMode));
}

void ElementsPanel::OnNewSectionElement(wxCommandEvent&)
{
    // Not skipped: the creation tool ends here.
    startSectionElementTool(SectionElementTool::create, m_newSectionElementButton);
}

void ElementsPanel::OnRemoveSectionElement(wxCommandEvent& event)
{
    startSectionElementTool(SectionElementTool::remove, m_removeSectionElementButton);
    event.Skip();
}

void ElementsPanel::OnMoveSectionElement(wxCommandEvent& event)
{
    startSectionElementTool(SectionElementTool::move, m_moveSectionElementButton);
    event.Skip();
}

void ElementsPanel::OnModifySectionElement(wxCommandEvent& event)
{
    startSectionElementTool(SectionElementTool::modify, m_modifySectionElementButton);
    event.Skip();
}

void ElementsPanel::OnSetSectionElementUpdateUI(wxUpdateUIEvent& event)
{
    if (m_initStruct.taskManager && m_initStruct.taskManager->hasRunningTasks())
        return;
    const auto editor = boost::dynamic_pointer_cast<ElementsEditor>(getCurrentElementsManager());
    event.Enable(editor && !editor->getSectionElements().empty());
}

void ElementsPanel::sectionElementOperationStarted(int mode)
{
    wxCommandEvent none;
    switch (elements_tab::modeReaction(mode))
    {
    case elements_tab::ModeReaction::moveTool:
        OnMoveSectionElement(none);
        break;
    case elements_tab::ModeReaction::createTool:
        OnNewSectionElement(none);
        break;
    case elements_tab::ModeReaction::stop:
        if (m_stop)
            m_stop();
        break;
    case elements_tab::ModeReaction::none:
        break;
    }
}

bool ElementsPanel::modifySectionElement(ci::ParameterMap& parameters, bool newElement)
{
    ci::DescriptorList descriptors = ci::heat_conduction_2d::SectionElement::getParamDescriptors();
    const bool glaser = isFeatureEnabled(FEATURE_GLASER);
    const std::vector<std::string> hidden =
        elements_tab::hiddenSectionElementBinds(isFeatureEnabled(FEATURE_ADVANCED), glaser);
    elements_tab::hideDescriptors(descriptors, hidden);
    elements_tab::applyGlaserDefault(parameters, glaser, newElement);
    const ci::ParameterMap original = parameters;

    const TorviKastelworksWidgets::ParamDescriptorGUIStyle style{0, 0, 0, 2, 5, true, true, true, true};
    TorviKastelworksWidgets::TorviParamsDlg dialog(
        this, descriptors, parameters, wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN, style, wxEmptyString,
        m_initStruct.unitsManager, AuiArt::getGraphicLayout(), {});
    dialog.SetTitle(elementsText("Section Element"));
    // Beside the tab, level with its top: the element just drawn stays in sight.
    dialog.place(ci::wx::besidePaneLevelWith(*this, dialog.GetSize()));
    dialog.selectInputContent({"name"});
    if (dialog.ShowModal() != wxID_OK)
        return false;
    parameters = dialog.getParameters();
    elements_tab::restoreHiddenBinds(parameters, original, hidden);
    return true;
}

void ElementsPanel::modifiedSectionElement(const boost::shared_ptr<ci::heat_conduction_2d::SectionElement>&)
{
    // The main window's check runs once this handler (and the editor's
    // operation that called it) has returned.
    const auto queueCheck = [this]
    { queueSimulatorEvent(GetParent(), SimulatorEvent::RESIMULATION_CHECK, 0, false, {}); };
    const auto editor = boost::dynamic_pointer_cast<ElementsEditor>(getCurrentElementsManager());
    const boost::shared_ptr<ci::ParameterMapAlgorithmValidator> simulator =
        m_simulatorNode ? m_simulatorNode() : nullptr;
    if (!editor || !simulator || !m_initStruct.validatorGraph)
    {
        queueCheck();
        return;
    }
    ci::ParameterMap outputs = simulator->getParameterMap();
    const auto boundaryNode = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
        m_initStruct.validatorGraph->getIncreasedResistanceBoundaryValidator(
            m_iCurrentConstructionLines, m_iCurrentAreas, m_iCurrentBoundary));
    auto boundaryGraph =
        boundaryNode ? boost::dynamic_pointer_cast<ci::geometry::BoundaryGraph2D>(boundaryNode->getGraph())
                     : nullptr;
    elements_tab::FrameResults results;
    if (solveUf(outputs, editor->getSectionElements(), boundaryGraph, results.uf, results.utj, results.bf,
                results.bp, results.dp, results.psi, results.psij))
    {
        elements_tab::writeFrameResults(outputs, results);
        // Patched in place: the node keeps counting as valid, while the
        // project records that its results changed.
        simulator->getParameterMap() = outputs;
        if (m_resultsModified)
            m_resultsModified();
    }
    queueCheck();
}

void ElementsPanel::refreshCanvas()
{
    if (GLCanvas* canvas = m_initStruct.glCanvas)
        canvas->Refresh();
}

void ElementsPanel::OnElementsGroupChoice(wxCommandEvent& event)
{
    m_iCurrentElementsGroup = m_elementsGroupChoice->GetSelection();
    if (m_stop)
        m_stop();
    const EditorPtr editor = getCurrentElementsManager();
    if (m_elementsGroupsBridge)
        m_elementsGroupsBridge->setGraphManager(editor);
    showGroupParameters();
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->setElementsGroupsEditor(editor);
        canvas->setCurrentGraphManager();
        canvas->Refresh();
    }
    event.Skip();
}

void ElementsPanel::OnAddElementsGroup(wxCommandEvent& event)
{
    event.Skip();
    if (!m_initStruct.validatorGraph)
        return;
    m_initStruct.validatorGraph->addElementsGroup(m_iCurrentConstructionLines);
    m_iCurrentElementsGroup = static_cast<int>(m_elementsGroupChoice->GetCount());
    if (m_initStruct.regenerateManagers)
        m_initStruct.regenerateManagers();
    updateControls();
    if (m_stop)
        m_stop();
    m_elementsGroupChoice->SetSelection(m_iCurrentElementsGroup);
    refreshCanvas();
}

void ElementsPanel::OnRemoveElementsGroup(wxCommandEvent& event)
{
    event.Skip();
    const auto& graph = m_initStruct.validatorGraph;
    const int groups = graph ? graph->getNumElementsGroupValidators(m_iCurrentConstructionLines) : 0;
    if (groups <= 0 || m_iCurrentElementsGroup < 0 || m_iCurrentElementsGroup >= groups)
        return;
    if (m_bVerbose && wxMessageBox(elementsText("Do you really want to remove selected elements group?"),
                                   elementsText("Warning"), wxYES_NO | wxICON_WARNING, this) != wxYES)
        return;
    graph->eraseElementsGroup(m_iCurrentConstructionLines, m_iCurrentElementsGroup);
    m_iCurrentElementsGroup = elements_tab::groupAfterRemoval(
        m_iCurrentElementsGroup, graph->getNumElementsGroupValidators(m_iCurrentConstructionLines));
    if (m_initStruct.regenerateManagers)
        m_initStruct.regenerateManagers();
    updateControls();
    if (m_stop)
        m_stop();
    refreshCanvas();
}

void ElementsPanel::OnImportClosedPathFromAreas(wxCommandEvent& event)
{
    event.Skip();
    const auto editor = boost::dynamic_pointer_cast<ElementsEditor>(getCurrentElementsManager());
    if (!editor)
        return;
    std::vector<std::wstring> names;
    getAreasMaterialNames(m_initStruct.validatorGraph, m_iCurrentConstructionLines, m_iCurrentAreas, names);
    MaterialSelectionDlg dialog(this, names);
    ci::wx::PlacementHold placement(dialog);
    placement.place(ci::wx::besideControl(*m_importFromAreasButton, ci::wx::paneRect(*this), dialog.GetSize()));
    if (dialog.ShowModal() != wxID_OK)
        return;
    importClosedPathsFromAreas(m_initStruct.validatorGraph, m_iCurrentConstructionLines, m_iCurrentAreas,
                               editor, dialog.m_selectedNames);
    refreshCanvas();
}

void ElementsPanel::OnButtonClicked(wxCommandEvent& event)
{
    event.Skip();
    Tool tool;
    if (!m_graph2DPrimitivesPanel->toolOfId(event.GetId(), tool))
        return;
    const int cursor = elements_tab::paletteToolCursor(tool);
    if (cursor < 0 || !getCurrentElementsManager())
        return;
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->stopOperations();
        canvas->SetCursor(getCursor(static_cast<CursorType>(cursor)));
    }
}

} // namespace Veltrin
