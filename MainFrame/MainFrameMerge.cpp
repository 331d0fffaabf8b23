// The merge road of opening a project: a 2D project file merged into the
// open document instead of replacing it (".osq" files always, ".plq" files
// into a 3D document). The file is read once into a scratch document before
// anything of the open project is touched, so a file that fails costs
// nothing; only then is the project cleared (when asked) and the scratch
// document merged into it, synchronously.

#include "MainFrame.h"

#include "ApplicationServices.h"

#include "AreasPanel.h"
#include "BoundaryPanel.h"
#include "GLCanvas.h"
#include "MergeValidator.h"
#include "ProjectData.h"
#include "RichTextReportFrame.h"
#include "Translation.h"

#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"

#include <boost/make_shared.hpp>

#include <wx/msgdlg.h>

namespace Veltrin
{

void MainFrame::projectMergeEnded()
{
    if (const auto linesEditor =
            boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(getCurrentConstructionLinesManager()))
        linesEditor->invalidateRenderingData();
    m_areasPanel->projectMerged();
    m_boundaryPanel->projectMerged();
    if (m_glCanvas)
    {
        m_glCanvas->Refresh();
        m_glCanvas->zoomExtent(false, 1.0, true);
    }
}

bool MainFrame::mergeProjectFile(const wxString& path, bool clear, bool asTemplate)
{
    // A task may still validate the nodes that the merge changes.
    waitForTasksEnd();
    const boost::shared_ptr<ProjectData> source = MergeValidator::makeSourceProject(*m_project);
    wxString reason;
    bool reported = false;
    if (!readProjectFile(path, source, false, reason, reported))
    {
        if (!reported)
            showLoadFailure(path, reason);
        return false;
    }

    if (clear)
        clearProject(false);
    m_strProjectFile = path;
    MainFrame* const window = this;
    const auto step = boost::make_shared<MergeValidator>(
        path.ToStdWstring(), source, ci::ParameterMap(), getCurrentConstructionLines(),
        getCurrentElementsGroup(), getCurrentAreas(), getCurrentBoundary(), ci::ParameterMap(), true,
        std::vector<ci::math::vec2<double>>(),
        [window](const std::wstring& text, const std::string& key) { window->showWarningDlg(text, key); },
        m_project, m_reportFrame ? m_reportFrame->getReportTagFactory() : nullptr,
        boost::dynamic_pointer_cast<ci::geometry::LinesGUIManager>(getCurrentConstructionLinesManager()),
        boost::dynamic_pointer_cast<ci::geometry::AreasGUIManager>(getCurrentAreasManager()));
    if (!step->isReady() || !step->validate())
    {
        // The read succeeded, so the merge itself was refused; the reason is
        // in the error log.
        m_strProjectFile.clear();
        if (m_bVerbose)
            wxMessageBox(wxString(ci::Translation::getTranslation("Unable to merge. Operation aborted.")),
                         wxString(ci::Translation::getTranslation("Error")), wxOK, this);
        return false;
    }

    // The merge may have added elements groups and labels: their editors
    // join the ones kept for the unchanged graphs.
    m_bLoading = true;
    generateProjectManagers(false, true);
    m_bLoading = false;
    projectMergeEnded();
    m_project->makeUndirty();
    if (!asTemplate)
        m_application.getFileHistory().AddFileToHistory(m_strProjectFile);
    enableFeatures();
    updateControls(-1);
    updateProjectTitle(asTemplate);
    if (asTemplate)
        m_strProjectFile.clear();
    return true;
}

} // namespace Veltrin
