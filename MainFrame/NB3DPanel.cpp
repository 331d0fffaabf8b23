#include "NB3DPanel.h"

#include "AuiArt.h"
#include "GLCanvas.h"
#include "GraphExtrusionBridge.h"
#include "MainFrameIds.h"
#include "NB3DPanelRules.h"
#include "ProjectData.h"
#include "ValidatorGraphInst.h"

#include "Graph2DGUIManagerBaseInst.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "geometry/graph_extrusion/GraphExtrusionInput.h"
#include "geometry/graph_extrusion/GraphExtrusionValidator.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wx_utility/ClientData.h"

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <wx/bmpbuttn.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>

namespace Veltrin
{

namespace
{

constexpr const char* kBitmapSourceKey = "original_bitmap_filename";

using Graph3D = ci::heat_conduction_3d::ValidatorGraph<double>;

} // namespace

NB3DPanel::NB3DPanel(wxWindow* parent)
    : NB3DPanelBase(parent, ID_3D_STRUCTURE_PANEL, wxDefaultPosition, wxDefaultSize,
                    wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      TabPanel(ID_3D_STRUCTURE_PANEL)
{
    registerFeatureButton(FEATURE_ADVANCED, m_featureAdvancedButton);
    m_3DSectionParamsPanel->setParamsChangedCallback([this] { graphParamsPanelChangedCallback(); });
    m_3DSectionStartTransParamsPanel->setParamsChangedCallback([this]
                                                               { startTransParamsPanelChangedCallback(); });
    m_3DSectionEndTransParamsPanel->setParamsChangedCallback([this]
                                                             { endTransParamsPanelChangedCallback(); });

    // A refused value is named right below the section parameters.
    m_refusalText = new wxStaticText(m_scrolledWindow, wxID_ANY, wxString());
    m_refusalText->SetForegroundColour(*wxRED);
    m_refusalText->Hide();
    if (wxSizer* sizer = m_3DSectionParamsPanel->GetContainingSizer())
    {
        int index = 0;
        for (const wxSizerItem* item : sizer->GetChildren())
        {
            ++index;
            if (item->GetWindow() == m_3DSectionParamsPanel)
                break;
        }
        sizer->Insert(static_cast<std::size_t>(index), m_refusalText, 0, wxALIGN_CENTER | wxLEFT | wxRIGHT,
                      5);
    }
}

NB3DPanel::~NB3DPanel()
{
    m_3DSectionParamsPanel->setParamsChangedCallback({});
    m_3DSectionStartTransParamsPanel->setParamsChangedCallback({});
    m_3DSectionEndTransParamsPanel->setParamsChangedCallback({});
}

void NB3DPanel::init(const TabPanelInitStruct& initStruct)
{
    TabPanel::init(initStruct);
    for (TorviKastelworksWidgets::TorviParamsPanel* panel :
         {m_3DSectionParamsPanel, m_3DSectionStartTransParamsPanel, m_3DSectionEndTransParamsPanel})
        panel->setUnitsManager(initStruct.unitsManager);
    m_bridge = boost::make_shared<GraphExtrusionBridge>(this);
}

void NB3DPanel::applySettings()
{
    // The panels were built before the settings chose the unit set: giving them the shared
    // manager again redraws their labels, and the empty fields are emptied again after it.
    if (!m_initStruct.unitsManager)
        return;
    for (TorviKastelworksWidgets::TorviParamsPanel* panel :
         {m_3DSectionParamsPanel, m_3DSectionStartTransParamsPanel, m_3DSectionEndTransParamsPanel})
        panel->setUnitsManager(m_initStruct.unitsManager);
    updateControls(false);
}

void NB3DPanel::initAui()
{
    const auto layout = AuiArt::getGraphicLayout();
    layout->initControl(static_cast<wxWindow*>(m_headerPanel));
    layout->initControl(static_cast<wxWindow*>(m_scrolledWindow));
    layout->initControl(static_cast<wxWindow*>(m_3DStructureSectionsListBox));
    layout->initControl(m_3DStructureSectionChoice);
    const struct
    {
        wxBitmapButton* button;
        const char* source;
    } buttons[] = {
        {m_featureAdvancedButton, "VeltrinFeatureAdvanced_16x16.png"},
        {m_deselectAllButton, "VeltrinDeselect3DSections_24x24.png"},
        {m_addSectionButton, "tiw_zuv_boundaryPlus_24x24.png"},
        {m_removeSectionButton, "tiw_zuv_boundaryMinus_24x24.png"},
        {m_moveUpSectionButton, "tiw_zuv_boundaryUp_24x24.png"},
        {m_moveDownSectionButton, "tiw_zuv_boundaryDown_24x24.png"},
        {m_renderStyleFillButton, "VeltrinRenderStyleFill_48x48.png"},
        {m_renderStyleWireButton, "VeltrinRenderStyleWire_48x48.png"},
        {m_renderStyleXRayButton, "VeltrinRenderStyleXRay_48x48.png"},
        {m_moveButton, "VeltrinMove3DSection_48x48.png"},
        {m_moveXButton, "VeltrinMove3DSectionX_48x48.png"},
        {m_moveYButton, "VeltrinMove3DSectionY_48x48.png"},
    };
    for (const auto& entry : buttons)
    {
        entry.button->SetClientObject(new ci::wx::ClientData(kBitmapSourceKey, entry.source));
        layout->initControl(entry.button, true);
    }
    for (TorviKastelworksWidgets::TorviParamsPanel* panel :
         {m_3DSectionParamsPanel, m_3DSectionStartTransParamsPanel, m_3DSectionEndTransParamsPanel})
        panel->setGraphicLayout(layout);
    m_3DSectionParamsPanel->setDescriptors(ci::geometry::GraphExtrusionInput::getGraphDescriptors(),
                                           ci::ParameterMap());
    m_3DSectionStartTransParamsPanel->setDescriptors(
        ci::geometry::GraphExtrusionInput::getTransformationDescriptors(), ci::ParameterMap());
    m_3DSectionEndTransParamsPanel->setDescriptors(
        ci::geometry::GraphExtrusionInput::getTransformationDescriptors(), ci::ParameterMap());
    m_headerPanel->SetBackgroundColour(AuiArt::getToolBarBgColor());
    m_separatorPanel->SetBackgroundColour(layout->m_gridColor);
    m_3DStructureSectionChoice->Bind(wxEVT_COMBOBOX, &NB3DPanel::On3DStructureSectionChoice, this);
    m_3DStructureSectionChoice->Bind(wxEVT_UPDATE_UI, &NB3DPanel::On3DStructureSectionUpdateUI, this);
    layout->highlightButton(true, m_renderStyleFillButton);
}

void NB3DPanel::setGraphExtrusionManager(const boost::shared_ptr<GraphManager>& manager)
{
    m_editor = boost::dynamic_pointer_cast<StructureEditor>(manager);
    if (m_bridge)
        m_bridge->setGraphManager(manager);
}

boost::shared_ptr<ci::geometry::GraphExtrusionInput> NB3DPanel::stack() const
{
    const auto graph = boost::dynamic_pointer_cast<Graph3D>(m_initStruct.validatorGraph);
    const auto step = graph ? graph->getExtrusionValidator() : nullptr;
    return step ? step->getGraphExtrusionInput() : nullptr;
}

void NB3DPanel::updateControls(bool keepList)
{
    const auto levels = stack();
    const ProjectData* project = m_initStruct.project.get();
    const auto sectionName = [project](int section)
    {
        std::wstring name;
        if (project)
            project->getSectionName(section, name);
        return wxString(name);
    };

    if (!keepList)
    {
        m_3DStructureSectionsListBox->Clear();
        for (int i = 0; levels && i < levels->size(); ++i)
            m_3DStructureSectionsListBox->Append(
                levelListLabel(std::wstring(sectionName(
                                   static_cast<int>(levels->getGraphIDs()[static_cast<std::size_t>(i)]))),
                               levelExtrusion(levels->getGraphParams(i)), m_initStruct.unitsManager.get()));
    }
    m_3DStructureSectionChoice->Clear();
    for (int s = 0; project && s < project->getNumSections(); ++s)
        m_3DStructureSectionChoice->Append(sectionName(s));

    const int current = m_editor && levels && m_editor->getCurrentSection() < levels->size()
                            ? m_editor->getCurrentSection()
                            : -1;
    if (!keepList)
        setListBoxSingleSelection(current);
    const bool shown = current != -1;
    if (shown)
    {
        m_3DStructureSectionChoice->SetSelection(
            static_cast<int>(levels->getGraphIDs()[static_cast<std::size_t>(current)]));
        m_3DSectionParamsPanel->setParameters(levels->getGraphParams(current));
        m_3DSectionStartTransParamsPanel->setParameters(levels->getStartTransformationParams(current));
        m_3DSectionEndTransParamsPanel->setParameters(levels->getEndTransformationParams(current));
    }
    else
        m_3DStructureSectionChoice->SetSelection(-1);
    for (TorviKastelworksWidgets::TorviParamsPanel* panel :
         {m_3DSectionParamsPanel, m_3DSectionStartTransParamsPanel, m_3DSectionEndTransParamsPanel})
    {
        // Without a level the fields would show the last level's values, or
        // the defaults, as if some level had them.
        if (!shown)
            panel->showNoValues();
        panel->enableInputs(shown);
    }
    showRefusal({});
    highlightMoveButtons();
}

void NB3DPanel::updateGUIManager()
{
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->setGraphExtrusionEditor(m_editor);
        canvas->setCurrentGraphManager();
    }
}

void NB3DPanel::stopOperations()
{
    AuiArt::getGraphicLayout()->highlightButton(false, m_moveButton);
    Enable(true);
    if (m_editor)
        m_editor->stopOperations();
}

void NB3DPanel::enableFeature(int feature, bool enabled)
{
    TabPanel::enableFeature(feature, enabled);
    if (feature == FEATURE_ADVANCED)
    {
        m_transformationSizer->ShowItems(enabled);
        m_separatorPanel->Show(enabled);
    }
    m_scrolledWindow->FitInside();
    m_scrolledWindow->Layout();
    Layout();
    Refresh();
}

// Visibility ------------------------------------------------------------------

bool NB3DPanel::hasSelectedVisibleSections() const
{
    const auto levels = stack();
    if (!levels)
        return false;
    for (int level : selectedLevels())
        if (level < levels->size() && levelVisible(levels->getGraphParams(level)))
            return true;
    return false;
}

bool NB3DPanel::hasHiddenSections() const
{
    const auto levels = stack();
    for (int i = 0; levels && i < levels->size(); ++i)
        if (!levelVisible(levels->getGraphParams(i)))
            return true;
    return false;
}

void NB3DPanel::hideSelectedSections()
{
    const auto levels = stack();
    if (!m_editor || !levels)
        return;
    for (int level : selectedLevels())
    {
        if (level >= levels->size())
            continue;
        ci::ParameterMap params = levels->getGraphParams(level);
        params["visible"] = false;
        m_editor->setGraphParams(level, params);
    }
    refreshCanvas();
    updateControls();
}

void NB3DPanel::unhideAllSections()
{
    const auto levels = stack();
    if (!m_editor || !levels)
        return;
    for (int level = 0; level < levels->size(); ++level)
    {
        ci::ParameterMap params = levels->getGraphParams(level);
        params["visible"] = true;
        m_editor->setGraphParams(level, params);
    }
    refreshCanvas();
    updateControls();
}

// The list --------------------------------------------------------------------

std::vector<int> NB3DPanel::selectedLevels() const
{
    wxArrayInt selections;
    m_3DStructureSectionsListBox->GetSelections(selections);
    return std::vector<int>(selections.begin(), selections.end());
}

void NB3DPanel::setListBoxSingleSelection(int index)
{
    for (int selected : selectedLevels())
        m_3DStructureSectionsListBox->Deselect(selected);
    if (index != -1 && index < static_cast<int>(m_3DStructureSectionsListBox->GetCount()))
        m_3DStructureSectionsListBox->SetSelection(index);
}

int NB3DPanel::getListBoxSingleSelection() const
{
    const std::vector<int> selected = selectedLevels();
    return selected.size() == 1 ? selected.front() : -1;
}

void NB3DPanel::showLevel(int level)
{
    setListBoxSingleSelection(level);
    if (m_editor)
        m_editor->setCurrentSection(level);
    updateControls();
    refreshCanvas();
}

void NB3DPanel::On3DStructureSectionsListBox(wxCommandEvent& event)
{
    if (m_editor)
        m_editor->setCurrentSection(getListBoxSingleSelection());
    updateControls(true);
    refreshCanvas();
    event.Skip();
}

void NB3DPanel::OnDeselectAll3DStructure(wxCommandEvent& event)
{
    setListBoxSingleSelection(-1);
    On3DStructureSectionsListBox(event);
}

void NB3DPanel::OnAdd3DStructureSection(wxCommandEvent& event)
{
    event.Skip();
    if (!m_editor)
        return;
    const int position = levelInsertPosition(getListBoxSingleSelection(),
                                             static_cast<int>(m_3DStructureSectionsListBox->GetCount()));
    m_editor->insertGraphID(0, position);
    showLevel(position);
    fitCanvas();
}

void NB3DPanel::OnRemove3DStructureSection(wxCommandEvent& event)
{
    event.Skip();
    if (!m_editor)
        return;
    const std::vector<int> selected = selectedLevels();
    if (selected.empty())
        return;
    m_editor->removeGraphIDs(selected);
    setListBoxSingleSelection(-1);
    m_editor->setCurrentSection(-1);
    updateControls();
    refreshCanvas();
}

void NB3DPanel::OnRemove3DStructureSectionUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(!selectedLevels().empty());
}

void NB3DPanel::OnMoveUp3DStructureSection(wxCommandEvent& event)
{
    event.Skip();
    const int level = getListBoxSingleSelection();
    if (!m_editor || !canMoveLevelUp(level))
        return;
    m_editor->swapGraphIDs(level, level - 1);
    showLevel(level - 1);
}

void NB3DPanel::OnMoveUp3DStructureSectionUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(canMoveLevelUp(getListBoxSingleSelection()));
}

void NB3DPanel::OnMoveDown3DStructureSection(wxCommandEvent& event)
{
    event.Skip();
    const int level = getListBoxSingleSelection();
    if (!m_editor || !canMoveLevelDown(level, static_cast<int>(m_3DStructureSectionsListBox->GetCount())))
        return;
    m_editor->swapGraphIDs(level, level + 1);
    showLevel(level + 1);
}

void NB3DPanel::OnMoveDown3DStructureSectionUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(canMoveLevelDown(getListBoxSingleSelection(),
                                  static_cast<int>(m_3DStructureSectionsListBox->GetCount())));
}

void NB3DPanel::On3DStructureSectionChoice(wxCommandEvent& event)
{
    event.Skip();
    const int level = getListBoxSingleSelection();
    const int section = m_3DStructureSectionChoice->GetSelection();
    if (!m_editor || level == -1 || section == -1)
        return;
    m_editor->setGraphID(section, level);
    updateControls();
    refreshCanvas();
}

void NB3DPanel::On3DStructureSectionUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(getListBoxSingleSelection() != -1);
}

// The parameter panels -----------------------------------------------------------

wxString NB3DPanel::getParameterRefusal() const
{
    return m_refusalText->IsShown() ? m_refusalText->GetLabel() : wxString();
}

void NB3DPanel::showRefusal(const wxString& text)
{
    if (text == getParameterRefusal())
        return;
    m_refusalText->SetLabel(text);
    m_refusalText->Show(!text.empty());
    m_scrolledWindow->Layout();
}

void NB3DPanel::graphParamsPanelChangedCallback()
{
    const int level = getListBoxSingleSelection();
    if (!m_editor || level == -1)
        return;
    const ci::ParameterMap& params = m_3DSectionParamsPanel->getParameters(false);
    // A level of no depth gives a flat or inside-out volume that fails only
    // at meshing: the stack keeps its value and the field says why.
    const wxString refusal = levelParamsRefusal(params);
    if (!refusal.empty())
    {
        showRefusal(refusal);
        return;
    }
    m_editor->setGraphParams(level, params);
    fitCanvas();
    updateControls();
}

void NB3DPanel::startTransParamsPanelChangedCallback()
{
    const int level = getListBoxSingleSelection();
    if (!m_editor || level == -1)
        return;
    m_editor->setStartTransformationParams(level, m_3DSectionStartTransParamsPanel->getParameters(false));
    refreshCanvas();
}

void NB3DPanel::endTransParamsPanelChangedCallback()
{
    const int level = getListBoxSingleSelection();
    const auto levels = stack();
    if (!m_editor || !levels || level == -1)
        return;
    m_editor->setEndTransformationParams(level, m_3DSectionEndTransParamsPanel->getParameters(false));
    // Setting an end transformation may adjust the level's own parameters.
    if (level < levels->size())
        m_3DSectionParamsPanel->setParameters(levels->getGraphParams(level));
    refreshCanvas();
}

// Buttons ---------------------------------------------------------------------

void NB3DPanel::OnFeatureAdvancedButton(wxCommandEvent& event)
{
    toggleFeature(FEATURE_ADVANCED);
    event.Skip();
}

void NB3DPanel::resetRenderStyleButtons()
{
    const auto layout = AuiArt::getGraphicLayout();
    for (wxBitmapButton* button : {m_renderStyleFillButton, m_renderStyleWireButton, m_renderStyleXRayButton})
        layout->highlightButton(false, button);
}

void NB3DPanel::setRenderStyle(int style, wxBitmapButton* button)
{
    resetRenderStyleButtons();
    AuiArt::getGraphicLayout()->highlightButton(true, button);
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->set3DRenderStyle(style);
        canvas->Refresh();
    }
}

void NB3DPanel::OnRenderStyleFill(wxCommandEvent& event)
{
    setRenderStyle(0, m_renderStyleFillButton);
    event.Skip();
}

void NB3DPanel::OnRenderStyleWire(wxCommandEvent& event)
{
    setRenderStyle(1, m_renderStyleWireButton);
    event.Skip();
}

void NB3DPanel::OnRenderStyleXRay(wxCommandEvent& event)
{
    setRenderStyle(2, m_renderStyleXRayButton);
    event.Skip();
}

void NB3DPanel::highlightMoveButtons()
{
    const auto layout = AuiArt::getGraphicLayout();
    layout->highlightButton(m_editor && m_editor->getOperationMode() == StructureEditor::OperationMoveSection,
                            m_moveButton);
    layout->highlightButton(m_editor && m_editor->getAxisX(), m_moveXButton);
    layout->highlightButton(m_editor && m_editor->getAxisY(), m_moveYButton);
}

void NB3DPanel::OnMove(wxCommandEvent& event)
{
    event.Skip();
    if (!m_editor)
        return;
    m_editor->startOperation(m_editor->getOperationMode() == StructureEditor::OperationMoveSection
                                 ? StructureEditor::OperationNone
                                 : StructureEditor::OperationMoveSection);
    highlightMoveButtons();
}

void NB3DPanel::OnMoveX(wxCommandEvent& event)
{
    event.Skip();
    if (!m_editor)
        return;
    m_editor->setAxisX(!m_editor->getAxisX());
    highlightMoveButtons();
}

void NB3DPanel::OnMoveY(wxCommandEvent& event)
{
    event.Skip();
    if (!m_editor)
        return;
    m_editor->setAxisY(!m_editor->getAxisY());
    highlightMoveButtons();
}

void NB3DPanel::refreshCanvas()
{
    if (GLCanvas* canvas = m_initStruct.glCanvas)
        canvas->Refresh();
}

void NB3DPanel::fitCanvas()
{
    if (GLCanvas* canvas = m_initStruct.glCanvas)
        canvas->zoomExtent(false, 1.0, true);
}

} // namespace Veltrin
