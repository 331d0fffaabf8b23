// Edit > "Generate bridge...": a generated thermal-bridge detail as a new
// project.

#include "MainFrame.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "BridgeGeneratorInput.h"
#include "GLCanvas.h"
#include "GenerateBridgeCommand.h"
#include "MainFrameIds.h"
#include "ProjectData.h"

#include "image/gl/ImageLibraryOGL.h"

namespace Veltrin
{

void MainFrame::OnGenerateBridgeMenuItem(wxCommandEvent& event)
{
    event.Skip();
    generateBridgeGUI(BridgeGeneratorInput());
}

void MainFrame::generateBridgeGUI(const BridgeGeneratorInput& input)
{
    if (!checkModifiedProject())
        return;
    const BridgeGeneratorInput detail = input.empty() ? m_project->getBridgeGeneratorInput() : input;

    // The clear below leaves the project without a file while the generator
    // shows: its file dialogs (".brg" load and save) start where the project
    // it was opened from lies.
    const wxString openedFrom = m_strProjectFile;
    const ci::wx::FileDialogFolders::ProjectRegistration generatorProject(
        ci::wx::FileDialogFolders::shared(), [openedFrom] { return openedFrom; });

    m_bLoading = true;
    clearProject(true);
    m_bLoading = false;

    m_project->setBridgeGeneratorInput(detail);
    const auto& projectImages = m_project->getImageLibrary();
    if (projectImages && detail.imageLibrary && projectImages != detail.imageLibrary)
    {
        projectImages->clear();
        static_cast<ci::image::ImageLibrary&>(*projectImages) = *detail.imageLibrary;
    }

    if (!generateBridge(this, m_areasPanel ? m_areasPanel->getConstructionMaterialsPanel() : nullptr,
                        m_boundaryPanel ? m_boundaryPanel->getBoundaryParamsPanel() : nullptr, m_project,
                        m_unitsManager, getCurrentGlobalParametersValidator(), m_climaticCountries,
                        getCurrentConstructionLines(), getCurrentElementsGroup(), getCurrentAreas(),
                        getCurrentBoundary()))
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
