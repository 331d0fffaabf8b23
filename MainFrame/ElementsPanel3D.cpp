#include "ElementsPanel3D.h"

#include "AuiArt.h"
#include "GLCanvas.h"
#include "MainFrame3DRules.h"
#include "Util.h"
#include "ValidatorGraphInst.h"

#include "Translation.h"
#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph_extrusion/gui_manager/ElementsGraphExtrusionGUIManager.h"
#include "heat_conduction_3d/SectionElement.h"
#include "heat_conduction_3d/validator_graph_def/ValidatorGraph.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DBridge.h"
#include "wxTorviGraph2DPrimitivesPanel/TorviGraph2DPrimitivesPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"
#include "wxTorviParamsPanel/ParamDescriptorGUIStyle.h"
#include "wxTorviParamsPanel/TorviParamsDlg.h"
#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "wx_utility/gui/WindowPlacement.h"

#include <boost/pointer_cast.hpp>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/sizer.h>

namespace Veltrin
{

namespace
{

using ExtrusionElementsEditor = ci::geometry::ElementsGraphExtrusionGUIManager;

} // namespace

ElementsPanel3D::ElementsPanel3D(wxWindow* parent) : ElementsPanel(parent) {}

ElementsPanel3D::~ElementsPanel3D() = default;

void ElementsPanel3D::initAui()
{
    ElementsPanel::initAui();
    AuiArt::getGraphicLayout()->initControl(m_sectionsComboBox);
}

bool ElementsPanel3D::isIn3D() const
{
    return frame3d::isOn3DItem(m_sectionsComboBox->GetSelection(),
                               static_cast<int>(m_sectionsComboBox->GetCount()));
}

void ElementsPanel3D::updateControls()
{
    const bool in3D = isIn3D();
    if (!in3D)
        ElementsPanel::updateControls();
    if (isFeatureEnabled(FEATURE_ADVANCED))
    {
        m_importFromAreasButton->Show(!in3D);
        m_graph2DPrimitivesPanel->Show(!in3D);
        m_elementsGroupParamsPanel->Show(!in3D);
    }
    m_mainSizer->Show(m_sectionElementSizer, !in3D, true);
    m_mainSizer->Show(m_sectionElement3DSizer, in3D, true);
    Layout();
}

void ElementsPanel3D::updateGUIManager()
{
    if (isIn3D())
        return;
    ElementsPanel::updateGUIManager();
}

void ElementsPanel3D::updateGUIManager3D()
{
    const auto graph = boost::dynamic_pointer_cast<ci::heat_conduction_3d::ValidatorGraph<double>>(
        m_initStruct.validatorGraph);
    const auto group = graph ? boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
                                   graph->get3DElementsGroupValidator(m_iCurrentElementsGroup))
                             : nullptr;
    if (!group)
        return;
    if (const BridgePtr bridge = getElementsGroupsBridge())
        bridge->setGraphManager(m_elementsExtrusionManager);
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->setElementsGroupsEditor(m_elementsExtrusionManager);
        canvas->setCurrentGraphManager();
        canvas->setElementsGroupsEditors({m_elementsExtrusionManager});
    }
    if (m_elementsExtrusionManager)
    {
        m_elementsExtrusionManager->setCallbacks(
            [this](ExtrusionElementsEditor::element_ptr_t element) { return modifySectionElement(element); },
            [this](ExtrusionElementsEditor::element_ptr_t element) { modifiedSectionElement(element); });
        m_elementsExtrusionManager->setOperationStartedCallback([this] { sectionElementOperationStarted(); });
    }
    m_elementsGroupParamsPanel->setParameters(boost::shared_ptr<ci::ParameterMap>());
    m_elementsGroupParamsPanel->setParameters(group->getParameterMap());
    m_elementsGroupParamsPanel->setParamsChangedCallback([this] { elementsGroupsParamsChanged(); });
}

void ElementsPanel3D::elementsGroupsParamsChanged()
{
    const auto graph = boost::dynamic_pointer_cast<ci::heat_conduction_3d::ValidatorGraph<double>>(
        m_initStruct.validatorGraph);
    if (!graph)
        return;
    if (const auto group = boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
            graph->get3DElementsGroupValidator(m_iCurrentElementsGroup)))
        group->setParameterMap(m_elementsGroupParamsPanel->getParameters(false), true);
}

void ElementsPanel3D::stopOperations()
{
    ElementsPanel::stopOperations();
    if (m_elementsExtrusionManager)
        m_elementsExtrusionManager->stopOperations();
    reset3DSectionElementsButtons();
}

void ElementsPanel3D::reset3DSectionElementsButtons()
{
    const auto layout = AuiArt::getGraphicLayout();
    for (wxBitmapButton* button :
         {m_newLinearSectionElementButton, m_newAreaSectionElementButton, m_remove3DSectionElementButton,
          m_move3DSectionElementButton, m_modify3DSectionElementButton})
        layout->highlightButton(false, button);
}

void ElementsPanel3D::start3DOperation(int mode, int cursor, wxBitmapButton* button)
{
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->stopOperations();
        canvas->SetCursor(getCursor(static_cast<CursorType>(cursor)));
    }
    m_graph2DPrimitivesPanel->stopOperations();
    reset3DSectionElementsButtons();
    AuiArt::getGraphicLayout()->highlightButton(true, button);
    if (m_elementsExtrusionManager)
        m_elementsExtrusionManager->startOperation(mode);
}

void ElementsPanel3D::OnNewLinearSectionElement(wxCommandEvent& event)
{
    start3DOperation(ExtrusionElementsEditor::OperationNewLinear, CURSOR_CREATE,
                     m_newLinearSectionElementButton);
    event.Skip();
}

void ElementsPanel3D::OnNewAreaSectionElement(wxCommandEvent& event)
{
    start3DOperation(ExtrusionElementsEditor::OperationNewArea, CURSOR_CREATE, m_newAreaSectionElementButton);
    event.Skip();
}

void ElementsPanel3D::OnRemove3DSectionElement(wxCommandEvent& event)
{
    start3DOperation(ExtrusionElementsEditor::OperationRemove, CURSOR_REMOVE, m_remove3DSectionElementButton);
    event.Skip();
}

void ElementsPanel3D::OnMove3DSectionElement(wxCommandEvent& event)
{
    start3DOperation(ExtrusionElementsEditor::OperationMove, CURSOR_MOVE, m_move3DSectionElementButton);
    event.Skip();
}

void ElementsPanel3D::OnModify3DSectionElement(wxCommandEvent& event)
{
    start3DOperation(ExtrusionElementsEditor::OperationModify, CURSOR_MODIFY, m_modify3DSectionElementButton);
    event.Skip();
}

void ElementsPanel3D::OnSet3DSectionElementUpdateUI(wxUpdateUIEvent& event)
{
    event.Enable(m_elementsExtrusionManager && !m_elementsExtrusionManager->getSectionElements().empty());
}

void ElementsPanel3D::OnElementsGroupChoice(wxCommandEvent& event)
{
    event.Skip();
}

void ElementsPanel3D::OnAddElementsGroup(wxCommandEvent& event)
{
    event.Skip();
}

void ElementsPanel3D::OnRemoveElementsGroup(wxCommandEvent& event)
{
    event.Skip();
}

void ElementsPanel3D::sectionElementOperationStarted()
{
    if (!m_elementsExtrusionManager)
        return;
    switch (m_elementsExtrusionManager->getOperationMode())
    {
    case ExtrusionElementsEditor::OperationMove:
    {
        wxCommandEvent none;
        OnMove3DSectionElement(none);
        break;
    }
    case ExtrusionElementsEditor::OperationNone:
        stopOperations();
        break;
    default:
        break;
    }
}

int ElementsPanel3D::showSectionElementDialog(const boost::shared_ptr<SectionElement3D>& element,
                                              ci::ParameterMap& parameters)
{
    const TorviKastelworksWidgets::ParamDescriptorGUIStyle style{0, 0, 0, 2, 5, true, true, true, true};
    TorviKastelworksWidgets::TorviParamsDlg dialog(
        this, element->paramDescriptors(), parameters, wxDEFAULT_DIALOG_STYLE | wxCLIP_CHILDREN, style,
        wxEmptyString, m_initStruct.unitsManager, AuiArt::getGraphicLayout(), {});
    dialog.SetTitle(wxString(ci::Translation::getTranslation("Section Element")));
    // Beside the tab, level with its top, as in the 2D window.
    dialog.place(ci::wx::besidePaneLevelWith(*this, dialog.GetSize()));
    const int answer = dialog.ShowModal();
    if (answer == wxID_OK)
        parameters = dialog.getParameters();
    return answer;
}

bool ElementsPanel3D::modifySectionElement(const boost::shared_ptr<SectionElement3D>& element)
{
    if (!element)
        return false;
    ci::ParameterMap parameters = element->getParameterMap();
    if (showSectionElementDialog(element, parameters) != wxID_OK)
        return false;
    element->setParameterMap(parameters);
    return true;
}

void ElementsPanel3D::modifiedSectionElement(const boost::shared_ptr<SectionElement3D>&) {}

} // namespace Veltrin
