// File > "Import..." and "Export...": the window's side of the import entry
// (its editors, indices and clears as functions), the end of a drawing's
// import, and the DXF and Edilclima exports.

#include "MainFrame.h"

#include "AreasPanel.h"
#include "EdilclimaExport.h"
#include "GLCanvas.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "MainFrameIds.h"
#include "MainFrameImport.h"
#include "ProjectData.h"
#include "SimulationPanel.h"
#include "TabPanel.h"
#include "Translation.h"
#include "ValidatorGraphInst.h"
#include "ViewMode.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"
#include "geometry/graph2D/algorithm_validator/Graph2DAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"

#include <boost/pointer_cast.hpp>

#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <map>
#include <vector>

namespace Veltrin
{

namespace import_export_detail
{

wxString tr(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

} // namespace import_export_detail

void MainFrame::clearProjectDXF(bool defaultBoundaries)
{
    if (m_strTemplateFile.empty())
    {
        clearProject(defaultBoundaries);
        return;
    }
    // The drawing goes into the last template, with the tabs' toggles as the user left them, not
    // as the template stores them: an import keeps them, as a new project does.
    std::vector<std::map<int, bool>> kept;
    for (const TabPanel* panel : m_tabPanels)
        kept.push_back(panel->featureStates());
    loadLastTemplate();
    for (std::size_t i = 0; i < m_tabPanels.size() && i < kept.size(); ++i)
        m_tabPanels[i]->reapplyFeatures(kept[i]);
}

void MainFrame::importIntoProject(const wxString& path, const wxString& edilclimaPath)
{
    mainFrameImport(
        this, m_project,
        [this] {
            return boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(
                getCurrentConstructionLinesManager());
        },
        [this]
        { return boost::dynamic_pointer_cast<ci::geometry::AreasGUIManager>(getCurrentAreasManager()); },
        [this] { return getCurrentGlobalParametersValidator(); }, m_taskManager, m_unitsManager,
        m_climaticCountries, m_glCanvas,
        m_areasPanel ? m_areasPanel->getConstructionMaterialsPanel() : nullptr,
        [this]
        {
            return SectionIndices{getCurrentConstructionLines(), getCurrentElementsGroup(), getCurrentAreas(),
                                  getCurrentBoundary()};
        },
        [this] { clearProjectDXF(true); }, [this] { clearProject(true); },
        [this](const std::wstring& chosen)
        {
            // A file named at start-up too: the next import's dialog starts beside it.
            rememberDialogFolder(ci::wx::file_kind::import, wxString(chosen));
            const int lines = pagePosition(ID_LINES_PANEL);
            if (lines >= 0)
                m_mainNotebook->SetSelection(static_cast<std::size_t>(lines));
        },
        [this](const BridgeGeneratorInput& input) { openImportedBridge(input); }, path.ToStdWstring(),
        edilclimaPath.ToStdWstring(),
        [this](const std::wstring& file, const boost::function<std::string()>& failure)
        { importStarted(file, failure); },
        [this](const std::vector<std::string>& defaultMaterialLayers)
        { showImportedDrawing(defaultMaterialLayers); });
}

void MainFrame::showConstructionLines()
{
    stopOperations(true);
    m_glCanvas->setViewMode(ViewConstructionLines, true);
    m_glCanvas->zoomExtent(false, 1.0, true);
    m_glCanvas->SetFocus();
}

void MainFrame::showImportedDrawing(const std::vector<std::string>& defaultMaterialLayers)
{
    using import_export_detail::tr;
    if (const auto lines =
            boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(getCurrentConstructionLinesManager()))
        lines->selectInvert();
    showConstructionLines();
    updateControls(-1);
    if (defaultMaterialLayers.empty() || !m_bVerbose)
        return;
    wxMessageBox(wxString(defaultMaterialsNotice(defaultMaterialLayers, m_unitsManager.get())), tr("Warning"),
                 wxOK | wxICON_WARNING, this);
}

void MainFrame::importStarted(const std::wstring& file, const boost::function<std::string()>& failure)
{
    m_strImportFile = file;
    m_importFailure = failure;
}

void MainFrame::openImportedBridge(const BridgeGeneratorInput& input)
{
    // The import asked about unsaved changes before it read the file (a
    // start-up import has none): the generator does not ask a second time.
    openBridgeGenerator(input);
}

void MainFrame::OnImportMenuItem(wxCommandEvent& event)
{
    event.Skip();
    if (!checkModifiedProject())
        return;
    importIntoProject(wxEmptyString, wxEmptyString);
}

void MainFrame::OnExportMenuItem(wxCommandEvent& event)
{
    using import_export_detail::tr;
    event.Skip();
    wxFileDialog dialog(this, wxFileSelectorPromptStr, wxEmptyString, wxEmptyString,
                        wxT("dxf files (*.dxf)|*.dxf|Edilclima mlz files (*.mlz)|*.mlz"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::exported) != wxID_OK)
        return;
    if (dialog.GetFilterIndex() == 0)
    {
        const auto node = boost::dynamic_pointer_cast<ci::geometry::Graph2DAlgorithmValidator>(
            m_project->getValidatorGraph()->getConstructionLinesValidator(getCurrentConstructionLines()));
        const auto graph =
            node ? boost::dynamic_pointer_cast<ci::geometry::LinesGraph2D>(node->getGraph()) : nullptr;
        if (!exportToDXF(dialog.GetPath().ToStdWstring(), graph, this) && m_bVerbose)
            wxMessageBox(tr("Unable to export to DXF. Operation aborted."), tr("Error"), wxOK, this);
        return;
    }
    const wxScopedCharBuffer utf8 = dialog.GetPath().ToUTF8();
    const std::string path = utf8.data() ? std::string(utf8.data(), utf8.length()) : std::string();
    const bool exported =
        exportEdilclimaZip(getCurrentSimulatorValidator(), m_simulationPanel->getCurrentSimulationManager(),
                           m_glCanvas, m_simulationPanel->getViewsManager(), path);
    if (!exported && m_bVerbose)
        wxMessageBox(tr("Unable to export to Edilclima. Operation aborted."), tr("Error"), wxOK, this);
}

} // namespace Veltrin
