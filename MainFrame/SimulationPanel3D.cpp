/*
 * Chooses between one section's results and the whole model's by asking isCurrentSimulation3D at
 * the moment of each call, so there is no separate mode flag to keep in step with the section
 * choice. The 3D results editor is held under a more general pointer type and is cast where the
 * results interface is needed; an empty or failed cast gives null, which callers must expect.
 * Base-class code reaches the 3D behaviour through the overridden methods.
 */
#include "SimulationPanel3D.h"

#include "AuiArt.h"
#include "GLCanvas.h"
#include "LambdaEqDlg.h"
#include "ProjectData3D.h"
#include "SimulationContext.h"
#include "SimulationResultGUIManagerBase.h"
#include "SimulationResultsActionsRules.h"
#include "ViewsGUIManager.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "wxTorviComboBox/TorviComboBox.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include <boost/pointer_cast.hpp>

#include <wx/event.h>

namespace Veltrin
{

SimulationPanel3D::SimulationPanel3D(wxWindow* parent) : SimulationPanel(parent) {}

void SimulationPanel3D::init(const TabPanelInitStruct& initStruct, SimulationTimePanel* timePanel,
                             TorviKastelworksWidgets::TorviParamsPanel* elementsGroupsParamsPanel,
                             LabelToolFrame* labelToolFrame, ViewsFrame* viewsFrame, Callback toolsAndMenus,
                             Callback cleanSimulationData, Callback resultsModified)
{
    SimulationPanel::init(initStruct, timePanel, elementsGroupsParamsPanel, labelToolFrame, viewsFrame,
                          std::move(toolsAndMenus), std::move(cleanSimulationData),
                          std::move(resultsModified));
    // The base init creates the views manager, so the callback can be attached only after it. The
    // callback holds a plain this pointer and may run only while the tab exists.
    if (const auto& views = getViewsManager())
        views->m_sectionCallback = [this](int section) { setCurrentSimulationSection(section); };
}

void SimulationPanel3D::initAui()
{
    SimulationPanel::initAui();
    AuiArt::getGraphicLayout()->initControl(m_sectionsComboBox);
}

void SimulationPanel3D::updateGUIManager()
{
    SimulationPanel::updateGUIManager();
    if (const auto& views = getViewsManager())
        views->setCurrentSection(m_sectionsComboBox->GetSelection(), false);
}

void SimulationPanel3D::updateGUIManager3D()
{
    // A missing editor gives null, and the null is still passed on below, so neither the canvas
    // nor the saved views keep an earlier editor.
    const SimulationManagerPtr results =
        boost::dynamic_pointer_cast<SimulationManagerPtr::element_type>(m_simulationManager3D);
    if (GLCanvas* canvas = m_initStruct.glCanvas)
    {
        canvas->setResultsManager(results);
        canvas->setCurrentGraphManager();
    }
    if (const auto& views = getViewsManager())
        views->m_results = results;
    updateSimulationGradientControls();
}

void SimulationPanel3D::stopOperations()
{
    SimulationPanel::stopOperations();
    // Stopped whichever entry is chosen, so that an operation begun in 3D does not live on after a
    // switch to a section.
    if (m_simulationManager3D)
        m_simulationManager3D->stopOperations();
}

bool SimulationPanel3D::isCurrentSimulation3D() const
{
    const int count = static_cast<int>(m_sectionsComboBox->GetCount());
    // With 4 entries, index 3 is the whole model and 0 to 2 are sections. No selection is -1, so
    // an empty choice would pass the comparison (-1 >= -1) without the test of the count.
    return count > 0 && m_sectionsComboBox->GetSelection() >= count - 1;
}

SimulationPanel::SimulationManagerPtr SimulationPanel3D::getCurrentSimulationManager() const
{
    if (isCurrentSimulation3D())
        return boost::dynamic_pointer_cast<SimulationManagerPtr::element_type>(m_simulationManager3D);
    return SimulationPanel::getCurrentSimulationManager();
}

boost::shared_ptr<ci::ParameterMapAlgorithmValidator>
SimulationPanel3D::getCurrentGlobalParametersValidator() const
{
    // Asks the 3D editor directly instead of getCurrentSimulationManager, so the answer does not
    // change while a section is chosen.
    const auto results =
        boost::dynamic_pointer_cast<SimulationManagerPtr::element_type>(m_simulationManager3D);
    const auto simulator = results ? results->getSimulatorValidator() : nullptr;
    return simulator ? simulator->getGlobalParametersValidator() : nullptr;
}

void SimulationPanel3D::setCurrentSimulationSection(int index)
{
    const int count = static_cast<int>(m_sectionsComboBox->GetCount());
    if (index == -1 || index >= count || index == m_sectionsComboBox->GetSelection())
        return;
    // Selected before the callback runs, so that a handler asking isCurrentSimulation3D gets the
    // answer for the new entry.
    m_sectionsComboBox->SetSelection(index);
    if (!m_sectionCallback)
        return;
    // Id 0 tells the main window that no click on the saved-views list made it.
    wxCommandEvent event(wxEVT_COMBOBOX, 0);
    event.SetEventObject(m_sectionsComboBox);
    event.SetInt(index);
    m_sectionCallback(event);
}

void SimulationPanel3D::computeSimulatorLambdaEqParameters()
{
    LambdaEqDlg::updateLambdaEq(m_lambdaEqParameters, isCurrentSimulation3D());
}

const ci::DescriptorList& SimulationPanel3D::getLamdaEqDescriptors() const
{
    return isCurrentSimulation3D() ? LambdaEqDlg::getParamDescriptors3D()
                                   : LambdaEqDlg::getParamDescriptors();
}

void SimulationPanel3D::showLambdaEqDlg()
{
    if (!isCurrentSimulation3D())
    {
        SimulationPanel::showLambdaEqDlg();
        return;
    }
    const auto simulator = getCurrentSimulatorValidator();
    if (!simulator || !updateLambdaEqParameters(true))
        return;
    bool autoUpdate = true;
    ci::get_param("auto_update", m_lambdaEqParameters, autoUpdate);
    if (autoUpdate)
    {
        // The refresh fills a scratch map, so only l3d is taken over and the other values prepared
        // for the dialog stay as they are. Without l3d in the results the earlier value remains.
        ci::ParameterMap scratch;
        const ci::ParameterMap* results = refreshLambdaEq(simulator->getParameterMap(), true, scratch);
        double l3d = 0.0;
        if (results && ci::get_param("l3d", *results, l3d))
            m_lambdaEqParameters["l3d"] = l3d;
    }
    LambdaEqDlg dialog(this, m_lambdaEqParameters, m_initStruct.unitsManager, true);
    placeBesideTab(dialog);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_lambdaEqParameters = dialog.getParameters();
    updateSimulatorLambdaEqParameters();
    if (const Callback& resultsModified = getResultsModifiedCallback())
        resultsModified();
}

boost::shared_ptr<SimulationContext> SimulationPanel3D::currentSimulationContext() const
{
    const auto project = boost::dynamic_pointer_cast<ProjectData3D>(m_initStruct.project);
    // The whole model, a project of another type and a negative section index all use the base
    // class's context. Otherwise the call below may create the section's context, although this
    // method is const.
    if (!project || isCurrentSimulation3D() || m_iCurrentConstructionLines < 0)
        return SimulationPanel::currentSimulationContext();
    return boost::dynamic_pointer_cast<SimulationContext>(
        project->getOrCreateSectionSimulationContext(m_iCurrentConstructionLines));
}

} // namespace Veltrin
