// The roads from a file to the shown project: the start-up file, the check
// that sends 2D files into a 3D document through the merge, and the load
// itself. The document reads the whole file before it replaces anything, so
// the window touches nothing of the open project until the read succeeded.

#include "MainFrame.h"
#include "FailureMessage.h"

#include "GLCanvas.h"
#include "LoadProjectValidator.h"
#include "MainFrameImport.h"
#include "MainFrameIds.h"
#include "MainFrameLoadRules.h"
#include "ProcessLog.h"
#include "ProjectData.h"
#include "RichTextReportFrame.h"
#include "TabPanel.h"
#include "TaskIds.h"
#include "TaskManager.h"
#include "Translation.h"
#include "ValidatorGraphInst.h"

#include "algorithm_validator/ParameterMapAlgorithmValidator.h"

#include <boost/make_shared.hpp>

#include <wx/aui/auibook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include <exception>
#include <filesystem>
#include <system_error>

namespace Veltrin
{

namespace
{

wxString tr(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

} // namespace

namespace main_frame_load
{

bool pathExists(const std::wstring& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path), error);
}

} // namespace main_frame_load

namespace
{

// A file whose kind has no reader in this version.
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
    // A drawing or an exchange file: no file dialog, the options still ask.
    m_strEdilclimaPath = edilclimaPath(m_strStartupOption);
    importIntoProject(path, m_strEdilclimaPath);
    if (m_project->getBridgeGeneratorInput().hasMoldFeature())
        m_project->enableFeature(ID_BOUNDARY_PANEL, 3, true);
    enableFeatures();
}

bool MainFrame::loadProject3DCheck(const wxString& path, bool clear, bool asTemplate)
{
    if (isFirstGenerationFile(path))
        return importFirstGenerationProject(path);
    if (startupRoad(path, holds3DDocument()) == StartupRoad::Merge)
        return mergeProjectFile(path, clear, asTemplate);
    return loadProject(path, clear, asTemplate);
}

bool MainFrame::isFirstGenerationFile(const wxString& path) const
{
    int projectType = -1;
    try
    {
        m_project->getProjectType(path.ToStdWstring(), projectType);
    }
    catch (const std::exception&)
    {
        return false;
    }
    return projectType == ProjectData::ProjectTypeOX1 || projectType == ProjectData::ProjectTypePX1;
}

bool MainFrame::importFirstGenerationProject(const wxString& path)
{
    // Read into a document of its own first, so that a refused file costs
    // nothing; then a new project holds it, untitled: saving must never
    // write over the old file in another format.
    if (!mergeProjectFile(path, true, false))
        return false;
    m_strProjectFile.clear();
    updateProjectTitle(false);
    return true;
}

bool MainFrame::loadProject(const wxString& path, bool clear, bool asTemplate)
{
    if (isFirstGenerationFile(path))
        return importFirstGenerationProject(path);
    // A task may still validate the nodes that the read replaces.
    waitForTasksEnd();
    wxString reason;
    bool reported = false;
    if (!readProjectFile(path, m_project, false, reason, reported))
    {
        if (!reported)
            showLoadFailure(path, reason);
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
    // Opening is no change: the saved state is the project as the window
    // shows it, with whatever the rebuilt editors completed on the way.
    m_project->makeUndirty();
    return true;
}

bool MainFrame::loadProject(const wxString& path, const boost::shared_ptr<ProjectData>& project,
                            bool runAsTask)
{
    wxString reason;
    bool reported = false;
    if (readProjectFile(path, project, runAsTask, reason, reported))
        return true;
    // The merge reads the other file through here: the reading says why it failed.
    if (!reported)
        showLoadFailure(path, reason);
    return false;
}

bool MainFrame::readProjectFile(const wxString& path, const boost::shared_ptr<ProjectData>& project,
                                bool runAsTask, wxString& reason, bool& reported)
{
    const std::wstring file = path.ToStdWstring();
    int projectType = -1;
    try
    {
        project->getProjectType(file, projectType);
    }
    catch (const std::exception& error)
    {
        // The caller says it, once, with the reason.
        reason = loadFailureReason(error.what(), main_frame_load::pathExists(file));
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
            m_loadingStep = step;
            m_strLoadingFile = path;
            m_taskManager->startTask(step, LOAD_PROJECT_TASK_ID,
                                     ci::Translation::getTranslation("Loading project"),
                                     TaskManager::WAIT_FOR_TASKS);
            return true;
        }
        if (step->validate())
            return true;
        reason = loadFailureReason(step->getFailure(), main_frame_load::pathExists(file));
        return false;
    }
    case ProjectData::ProjectTypeOX1:
    case ProjectData::ProjectTypePX1:
        // The import says itself why a file was refused.
        reported = true;
        return readFirstGenerationFile(path, project, projectType, runAsTask);
    default:
        errorLog() << "Project file " << path.ToUTF8().data() << " of type " << projectType
                   << " is not read by this version\n";
        reason = notAvailableReason();
        return false;
    }
}

bool MainFrame::readFirstGenerationFile(const wxString& path, const boost::shared_ptr<ProjectData>& project,
                                        int projectType, bool runAsTask)
{
    // Another document (the merge's) is read into its first section.
    const bool current = project == m_project;
    const SectionIndices at = current ? SectionIndices{getCurrentConstructionLines(), getCurrentElementsGroup(),
                                                       getCurrentAreas(), getCurrentBoundary()}
                                      : SectionIndices();
    const auto globalParameters =
        current ? getCurrentGlobalParametersValidator()
                : boost::dynamic_pointer_cast<ci::ParameterMapAlgorithmValidator>(
                      project->getValidatorGraph()->getGlobalParametersValidator(0));
    const ReadStarted started = [this](const std::wstring& file, const boost::function<std::string()>& failure)
    { importStarted(file, failure); };
    if (projectType == ProjectData::ProjectTypeOX1)
        return mainFrameImportFromOX1(this, project, globalParameters, m_taskManager, at.section, at.areas,
                                      at.boundary, path.ToStdWstring(), runAsTask, m_bVerbose, started);
    return mainFrameImportFromPX1(this, project, globalParameters, m_taskManager, at.section, at.elementsGroup,
                                  at.areas, at.boundary, path.ToStdWstring(), runAsTask, m_bVerbose, started);
}

void MainFrame::connectReportWindow()
{
    RichTextReportFrame* report = m_reportFrame;
    if (!report)
        return;
    m_project->setSaveReportFunction([report](wxOutputStream& stream) { report->saveTemplateWX(stream); });
    m_project->setLoadReportFunction([report](wxInputStream& stream) { report->loadTemplateWX(stream); });
    m_project->setReportEditedFunction([report] { return report->isTemplateModified(); });
}

void MainFrame::showLoadFailure(const wxString& path, const wxString& reason) const
{
    if (!m_bVerbose)
        return;
    wxMessageBox(failureMessage(tr("Can't open file. Operation aborted."), path, reason), tr("Error"), wxOK,
                 const_cast<MainFrame*>(this));
}

void MainFrame::clearWindowForLoadedProject()
{
    // The document was replaced by the read; what follows is the window's
    // own state of the previous project. Editors, title and scripts follow
    // in loadProjectSuccess. Nothing here writes into the document, which is
    // the opened one already: the Lines tab's direction rows and the tabs'
    // feature toggles show its own once loadProjectSuccess has run, as a file
    // opened at start shows them.
    if (m_taskManager)
        m_taskManager->clear();
    stopOperations(true);
    clearCanvasAndShowLines();
    destroyGlazingSystemFrame();
    setStatusText(2, wxEmptyString);
}

} // namespace Veltrin
