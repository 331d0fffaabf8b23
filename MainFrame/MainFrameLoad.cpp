// The roads from a file to the shown project: the start-up file, the check
// that sends 2D files into a 3D document through the merge, and the load
// itself. The document reads the whole file before it replaces anything, so
// the window touches nothing of the open project until the read succeeded.

#include "MainFrame.h"

#include "GLCanvas.h"
#include "LinesPanel.h"
#include "LoadProjectValidator.h"
#include "MainFrameLoadRules.h"
#include "ProcessLog.h"
#include "ProjectData.h"
#include "RichTextReportFrame.h"
#include "TabPanel.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "Translation.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <exception>

namespace Veltrin
{

namespace
{

wxString tr(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

// The roads whose readers come with the import and merge commands.
wxString notAvailableReason()
{
    return tr("This kind of file cannot be opened by this version of the program.");
}

} // namespace

void MainFrame::loadProjectStartup(const wxString& path)
{
    if (startupRoad(path, holds3DDocument()) != StartupRoad::Import)
    {
        loadProject3DCheck(path, false, false);
        return;
    }
    // Drawings and exchange files are imported with the import commands;
    // until then the window keeps the exchange path it was given.
    m_strEdilclimaPath = edilclimaPath(m_strStartupOption);
    showLoadFailure(notAvailableReason());
    enableFeatures();
}

bool MainFrame::loadProject3DCheck(const wxString& path, bool clear, bool asTemplate)
{
    if (startupRoad(path, holds3DDocument()) == StartupRoad::Merge)
    {
        // The merge reads the file into a scratch document first; it comes
        // with the project-level steps, and the open project stays as it is.
        showLoadFailure(notAvailableReason());
        return false;
    }
    return loadProject(path, clear, asTemplate);
}

bool MainFrame::loadProject(const wxString& path, bool clear, bool asTemplate)
{
    // A task may still validate the nodes that the read replaces.
    waitForTasksEnd();
    wxString reason;
    if (!readProjectFile(path, m_project, false, reason))
    {
        showLoadFailure(reason);
        return false;
    }
    if (clear)
    {
        m_bLoading = true;
        clearWindowForLoadedProject();
        m_bLoading = false;
    }
    m_strProjectFile = path;
    m_bLoadAsTemplate = asTemplate;
    loadProjectSuccess();
    m_bLoadAsTemplate = false;
    if (asTemplate)
        m_strProjectFile.clear();
    return true;
}

bool MainFrame::loadProject(const wxString& path, const boost::shared_ptr<ProjectData>& project,
                            bool runAsTask)
{
    wxString reason;
    return readProjectFile(path, project, runAsTask, reason);
}

bool MainFrame::readProjectFile(const wxString& path, const boost::shared_ptr<ProjectData>& project,
                                bool runAsTask, wxString& reason)
{
    const std::wstring file = path.ToStdWstring();
    int projectType = -1;
    try
    {
        project->getProjectType(file, projectType);
    }
    catch (const std::exception& error)
    {
        reason = loadFailureReason(error.what());
        if (m_bVerbose)
            wxMessageBox(tr("Cannot open file") + wxT(" \"") + path + wxT("\". ") + tr("Operation aborted."),
                         tr("Error"), wxOK, this);
        return false;
    }

    switch (projectType)
    {
    case ProjectData::ProjectTypeOX2:
    case ProjectData::ProjectTypePQ2:
    case ProjectData::ProjectType3D:
    {
        const auto step = boost::make_shared<LoadProjectValidator>(file, project);
        if (runAsTask)
        {
            // A new step starts valid, and the task manager only reports the
            // end of a valid chain: the load must run.
            step->invalidate();
            m_taskManager->startTask(step, LOAD_PROJECT_TASK_ID,
                                     ci::Translation::getTranslation("Loading project"),
                                     TaskManager::WAIT_FOR_TASKS);
            return true;
        }
        if (step->validate())
            return true;
        reason = loadFailureReason(step->getFailure());
        return false;
    }
    default:
        // First-generation files are read by their imports, which come with
        // the import commands; nothing here may count them as read.
        errorLog() << "Project file " << path.ToUTF8().data() << " of type " << projectType
                   << " is not read by this version\n";
        reason = notAvailableReason();
        return false;
    }
}

void MainFrame::connectReportWindow()
{
    RichTextReportFrame* report = m_reportFrame;
    if (!report)
        return;
    m_project->setSaveReportFunction([report](wxOutputStream& stream) { report->saveTemplateWX(stream); });
    m_project->setLoadReportFunction([report](wxInputStream& stream) { report->loadTemplateWX(stream); });
}

void MainFrame::showLoadFailure(const wxString& reason) const
{
    if (!m_bVerbose)
        return;
    wxString message = tr("Can't open file. Operation aborted.");
    if (!reason.empty())
        message += wxT("\n") + reason;
    wxMessageBox(message, tr("Error"), wxOK, const_cast<MainFrame*>(this));
}

void MainFrame::clearWindowForLoadedProject()
{
    // The document was replaced by the read; what follows is the window's
    // own state of the previous project. Editors, title and scripts follow
    // in loadProjectSuccess.
    if (m_taskManager)
        m_taskManager->clear();
    stopOperations(true);
    clearCanvasFeaturesAndShowLines();
    m_linesPanel->setNeutralDirections();
    destroyGlazingSystemFrame();
    m_statusText2->SetLabel(wxEmptyString);
}

} // namespace Veltrin
