#include "LinesPanel.h"

#include "ParameterDialogStyle.h"

#include "AuiArt.h"
#include "FormResources.h"
#include "GLCanvas.h"
#include "GUIBridgesInst.h"
#include "LinesTabRules.h"
#include "MainFrameIds.h"
#include "MessageDlg.h"
#include "TaskManager.h"
#include "Util.h"

#include "Graph2DGUIManagerInst.h"
#include "PSLGAlgorithmValidatorInst.h"
#include "ValidatorGraphInst.h"

#include "wxTorviConstructionLayersDlg/TorviConstructionLayersDlg.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wx_utility/ClientData.h"

#include <boost/make_shared.hpp>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include <string>

namespace Veltrin
{

namespace
{

using TorviKastelworksWidgets::palette::Tool;

constexpr const char* kBitmapSourceKey = "original_bitmap_filename";

boost::shared_ptr<ci::geometry::LinesGUIManager> asLinesEditor(const EditorPtr& editor)
{
    return boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(editor);
}

} // namespace

LinesPanel::LinesPanel(wxWindow* parent)
    : LinesPanelBase(parent, ID_LINES_PANEL, wxDefaultPosition, wxDefaultSize,
                     wxTAB_TRAVERSAL | wxBORDER_NONE | wxCLIP_CHILDREN),
      TabPanel(ID_LINES_PANEL), m_hintButtons{m_flowHintDownButton, m_flowHintUpButton, m_flowHintLeftButton,
                                              m_flowHintRightButton},
      m_cavityButtons{m_cavitiesFlowHorizontalButton, m_cavitiesFlowUpwardsButton,
                      m_cavitiesFlowDownwardsButton, m_cavitiesFlowAutoButton},
      m_gravityButtons{m_gravityLeftButton, m_gravityRightButton,      m_gravityUpButton,
                       m_gravityDownButton, m_gravityIntoScreenButton, m_gravityOutOfScreenButton}
{
    registerFeatureButton(FEATURE_ADVANCED, m_featureAdvancedButton);
    Bind(wxEVT_BUTTON, &LinesPanel::OnButtonClicked, this);
    Bind(wxEVT_CHILD_FOCUS, &LinesPanel::OnChildFocusLock, this);
}

LinesPanel::~LinesPanel()
{
    Unbind(wxEVT_BUTTON, &LinesPanel::OnButtonClicked, this);
    Unbind(wxEVT_CHILD_FOCUS, &LinesPanel::OnChildFocusLock, this);
}

void LinesPanel::init(const TabPanelInitStruct& initStruct)
{
    TabPanel::init(initStruct);
    const auto bridge = boost::make_shared<LinesPrimitivesBridge>(
        m_graph2DPrimitivesPanel, initStruct.unitsManager, AuiArt::getGraphicLayout());
    // "Create new layers" asks for the layers of a wall; the editor then
    // places their lines where the user clicks.
    bridge->m_layersDialog = [units = initStruct.unitsManager](std::vector<ci::math::vec2<double>>& points,
                                                                std::vector<int>& indices)
    {
        TorviKastelworksWidgets::TorviConstructionLayersDlg dialog(nullptr, units, AuiArt::getGraphicLayout());
        if (dialog.ShowModal() != wxID_OK)
            return false;
        points = dialog.m_points;
        indices = dialog.m_indices;
        return true;
    };
    // A typed rectangle outside the view brings the drawing into view.
    bridge->m_bringIntoView = [this](const ci::math::vec2<double>& min, const ci::math::vec2<double>& max)
    {
        if (m_initStruct.glCanvas)
            m_initStruct.glCanvas->bringIntoView(min, max);
    };
    m_primitivesBridge = bridge;
    if (const boost::shared_ptr<TaskManager> tasks = initStruct.taskManager)
        m_graph2DPrimitivesPanel->m_isBusy = [tasks] { return tasks->hasRunningTasks(); };
}

void LinesPanel::initAui()
{
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(this));
    // Colours set on the tab do not reach the section choices on GTK; themed
    // here, they keep the tab's colours while the 2D window leaves them empty.
    for (TorviKastelworksWidgets::TorviComboBox* combo : {m_sectionsComboBox, m_snapSectionComboBox})
        layout->initControl(combo);
    const struct
    {
        wxBitmapButton* button;
        const char* stem;
    } buttons[] = {
        {m_addSectionButton, "VeltrinAddSection"},
        {m_removeSectionButton, "VeltrinRemoveSection"},
        {m_cloneSectionButton, "VeltrinCloneSection"},
        {m_flowHintDownButton, "VeltrinHeatFlowDown"},
        {m_flowHintUpButton, "VeltrinHeatFlowUp"},
        {m_flowHintLeftButton, "VeltrinHeatFlowLeft"},
        {m_flowHintRightButton, "VeltrinHeatFlowRight"},
        {m_cavitiesFlowHorizontalButton, "VeltrinCavityFlowHorizontal"},
        {m_cavitiesFlowUpwardsButton, "VeltrinCavityFlowUpwards"},
        {m_cavitiesFlowDownwardsButton, "VeltrinCavityFlowDownwards"},
        {m_cavitiesFlowAutoButton, "VeltrinCavityFlowAuto"},
        {m_gravityLeftButton, "VeltrinGLeft"},
        {m_gravityRightButton, "VeltrinGRight"},
        {m_gravityUpButton, "VeltrinGUp"},
        {m_gravityDownButton, "VeltrinGDown"},
        {m_gravityIntoScreenButton, "VeltrinGIntoScreen"},
        {m_gravityOutOfScreenButton, "VeltrinGOutOfScreen"},
    };
    m_featureAdvancedButton->SetClientObject(
        new ci::wx::ClientData(kBitmapSourceKey, "VeltrinFeatureAdvanced_16x16.png"));
    layout->initControl(m_featureAdvancedButton, true);
    for (const auto& entry : buttons)
    {
        entry.button->SetClientObject(
            new ci::wx::ClientData(kBitmapSourceKey, std::string(entry.stem) + "_48x48.png"));
        layout->initControl(entry.button, true);
    }
    layout->initControl(m_useDefaultDirectionsFor3DCheckBox);
    layout->initControl(m_settingsButton);
    m_titlePanel->SetBackgroundColour(AuiArt::getToolBarBgColor());
    m_graph2DPrimitivesPanel->setGraphicLayout(layout);
}

EditorPtr LinesPanel::getCurrentConstructionLinesManager() const
{
    return entryAt(m_constructionLinesManagers, m_iCurrentConstructionLines);
}

void LinesPanel::updateGUIManager()
{
    const EditorPtr editor = getCurrentConstructionLinesManager();
    if (!editor)
    {
        // The canvas must not go on editing a section that is gone.
        if (m_initStruct.glCanvas)
            m_initStruct.glCanvas->setConstructionLinesEditor(editor);
        return;
    }
    if (const auto lines = asLinesEditor(editor))
    {
        // The editor may outlive the tab: once the tab is gone the originals stay.
        const wxWeakRef<LinesPanel> tab(this);
        lines->setKeepOriginalGeometryCallback([tab] { return !tab || tab->keepOriginalGeometryCallback(); });
    }
    if (m_primitivesBridge)
        m_primitivesBridge->setGraphManager(editor);
    if (m_initStruct.glCanvas)
    {
        m_initStruct.glCanvas->setConstructionLinesEditor(editor);
        m_initStruct.glCanvas->setCurrentGraphManager();
    }
}

void LinesPanel::stopOperations()
{
    for (const EditorPtr& editor : m_constructionLinesManagers)
        if (editor)
            editor->stopOperations();
    m_graph2DPrimitivesPanel->stopOperations();
}

void LinesPanel::enableFeature(int feature, bool enabled)
{
    TabPanel::enableFeature(feature, enabled);
    if (feature != FEATURE_ADVANCED)
        return;
    m_mainSizer->Show(m_cavitiesFlowText, enabled);
    m_mainSizer->Show(m_cavitiesFlowSizer, enabled);
    m_mainSizer->Show(m_settingsButton, enabled);
    Layout();
    Refresh();
}

void LinesPanel::OnFeatureAdvancedButton(wxCommandEvent& event)
{
    toggleFeature(FEATURE_ADVANCED);
    event.Skip();
}

void LinesPanel::enterKeyPressed()
{
    if (const auto bridge = boost::static_pointer_cast<LinesPrimitivesBridge>(m_primitivesBridge))
        bridge->enterKeyPressed();
}

bool LinesPanel::keepOriginalGeometryCallback()
{
    if (!m_bVerbose)
        return true;
    wxMessageDialog question(this, translated("Do you want to keep the original geometry?"),
                             translated("Warning"), wxYES_NO);
    return question.ShowModal() == wxID_YES;
}

bool LinesPanel::confirm(const char* message, const char* warningKey)
{
    if (!m_bVerbose)
        return true;
    MessageDlg question(this, translated(message), translated("Warning"), m_initStruct.settings, warningKey,
                        wxYES_NO);
    return question.dontShowAnymore() || question.ShowModal() == wxID_YES;
}

void LinesPanel::refreshCanvas()
{
    if (m_initStruct.glCanvas)
        m_initStruct.glCanvas->Refresh();
}

void LinesPanel::OnButtonClicked(wxCommandEvent& event)
{
    event.Skip();
    GLCanvas* canvas = m_initStruct.glCanvas;
    if (event.GetId() == 0)
    {
        if (canvas)
            canvas->SetCursor(getCursor(CURSOR_NORMAL));
        return;
    }
    Tool tool;
    if (!m_graph2DPrimitivesPanel->toolOfId(event.GetId(), tool))
        return;
    const lines_tab::ToolResponse response = lines_tab::toolResponse(tool);
    switch (response.reaction)
    {
    case lines_tab::ToolReaction::toolCursor:
        if (canvas)
        {
            canvas->stopOperations();
            canvas->SetCursor(getCursor(response.cursor));
        }
        break;
    case lines_tab::ToolReaction::refresh:
        refreshCanvas();
        break;
    case lines_tab::ToolReaction::removeAllAxes:
        removeAllConstructionAxes();
        break;
    case lines_tab::ToolReaction::none:
        break;
    }
}

void LinesPanel::removeAllConstructionAxes()
{
    const auto editor = asLinesEditor(getCurrentConstructionLinesManager());
    if (!editor ||
        !confirm("Do you really want to delete all construction axes?", "delete_construction_axes"))
        return;
    editor->removeAllConstructionAxes();
    refreshCanvas();
}

void LinesPanel::OnKeyDown(wxKeyEvent& event)
{
    // Every key ends here: none goes on to the main window.
    const int viewMode = m_initStruct.glCanvas ? m_initStruct.glCanvas->getViewMode() : -1;
    switch (lines_tab::keyAction(event.GetKeyCode(), viewMode))
    {
    case lines_tab::KeyAction::confirmEntry:
        enterKeyPressed();
        refreshCanvas();
        break;
    case lines_tab::KeyAction::deleteSelection:
        deleteSelection();
        break;
    case lines_tab::KeyAction::none:
        break;
    }
}

void LinesPanel::deleteSelection()
{
    const auto editor = asLinesEditor(getCurrentConstructionLinesManager());
    if (!editor || editor->getSelectedNodesPositions().empty() ||
        !confirm("Do you really want to delete selected vertices and lines?", "delete_lines"))
        return;
    if (editor->OnDelete())
        refreshCanvas();
}

void LinesPanel::OnSettings(wxCommandEvent& event)
{
    event.Skip();
    using Pslg = ci::geometry::LinesPSLGAlgorithmValidator;
    const auto& graph = m_initStruct.validatorGraph;
    const auto node =
        graph ? boost::dynamic_pointer_cast<Pslg>(graph->getPSLGValidator(m_iCurrentConstructionLines))
              : nullptr;
    if (!node)
        return;
    TorviKastelworksWidgets::TorviParamsDlg dialog(
        this, Pslg::getParamDescriptors(), node->getParameters(), wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN,
        parameterDialogStyle(), wxEmptyString, m_initStruct.unitsManager, AuiArt::getGraphicLayout(), {});
    if (dialog.ShowModal() == wxID_OK)
        node->setParameters(dialog.getParameters());
}

void LinesPanel::OnChildFocusLock(wxChildFocusEvent&) {}

} // namespace Veltrin
