// Edit > "Generate bridge...": a generated thermal-bridge detail as a new
// project. The open project stays as it is while the generator shows; only
// its OK replaces it.

#include "MainFrame.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "BridgeGeneratorInput.h"
#include "GLCanvas.h"
#include "GenerateBridgeCommand.h"
#include "MainFrameIds.h"
#include "MainFrameSaveRules.h"
#include "ProjectData.h"

namespace Veltrin
{

void MainFrame::OnGenerateBridgeMenuItem(wxCommandEvent& event)
{
    event.Skip();
    generateBridgeGUI(BridgeGeneratorInput());
}

void MainFrame::generateBridgeGUI(const BridgeGeneratorInput& input)
{
    // A save that did not happen after Yes costs nothing: the project is only
    // replaced on the generator's OK, and its Cancel gives it back.
    if (askAboutUnsavedChanges() == UnsavedAnswer::Cancel)
        return;
    openBridgeGenerator(input);
}

void MainFrame::openBridgeGenerator(const BridgeGeneratorInput& input)
{
    ConfirmedBridge confirmed;
    if (!showBridgeGenerator(this, m_areasPanel ? m_areasPanel->getConstructionMaterialsPanel() : nullptr,
                             m_boundaryPanel ? m_boundaryPanel->getBoundaryParamsPanel() : nullptr,
                             input.empty() ? m_project->getBridgeGeneratorInput() : input, m_unitsManager,
                             m_climaticCountries, confirmed))
        return;

    m_bLoading = true;
    clearProject(true);
    m_bLoading = false;

    const BridgeTarget target{getCurrentGlobalParametersValidator(), getCurrentConstructionLines(),
                              getCurrentElementsGroup(), getCurrentAreas(), getCurrentBoundary()};
    if (!installConfirmedBridge(this, confirmed, m_project, target))
        return;

    if (m_project->getBridgeGeneratorInput().hasMoldFeature())
        m_project->enableFeature(ID_BOUNDARY_PANEL, 3, true);
    enableFeatures();
    if (m_glCanvas)
        m_glCanvas->zoomExtent(false, 1.0, true);
    generateProjectManagers(true, true);
    updateControls(-1);
}

} // namespace Veltrin
