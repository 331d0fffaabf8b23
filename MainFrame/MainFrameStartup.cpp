// The check made once after start-up (whether to look for updates, kept in
// "lastRun.bin" of the user folder) and the start-up templates.

#include "MainFrame.h"

#include "ApplicationServices.h"
#include "LabelGUIManager.h"
#include "MainFrameLoadRules.h"
#include "ProcessLog.h"
#include "ProjectData.h"
#include "RichTextReportFrame.h"
#include "SimulationPanel.h"
#include "Settings.h"
#include "TemplateDlg.h"
#include "StartUpMessages.h"
#include "UpdateCheck.h"
#include "ViewsFrame.h"
#include "ViewsGUIManager.h"

#include "parameter/Parameters.h"

#include <wx/stdpaths.h>

#include <chrono>
#include <fstream>

namespace Veltrin
{

void MainFrame::startupChecks()
{
    std::string check = "never";
    if (const ci::ParameterMap* updates = ci::pparam("updates", m_settings->m_parameters))
        ci::get_param("check", *updates, check);
    if (check == "never")
        return;
    if (m_strUserFolder.empty())
    {
        errorLog() << "No user folder for lastRun.bin: the start-up update check is skipped\n";
        return;
    }

    const wxString path = m_strUserFolder + wxT("/lastRun.bin");
    LastRun read;
    {
        std::ifstream in(path.fn_str());
        if (in)
            read = readLastRun(in);
    }
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t now = startupSeconds(std::chrono::duration_cast<std::chrono::seconds>(since).count());
    const StartupCheckPlan plan = planStartupCheck(check, read, now);
    {
        std::ofstream out(path.fn_str(), std::ios::out | std::ios::trunc);
        writeLastRun(out, plan.written);
        if (!out)
            errorLog() << "Cannot write " << path.ToUTF8().data() << '\n';
    }
    if (plan.checkUpdates)
        checkUpdates();
}

void MainFrame::loadTemplate()
{
    TemplateDlg dialog(this, m_settings);
    const int code = dialog.ShowModal();
    // Only a template the user picked counts: closing the chooser leaves the
    // template the settings name, or the empty project when they name none;
    // "Load project" asks for a file instead, so that cancelling the file
    // dialog leaves the empty project.
    const bool chosen = !dialog.m_bLoadProject && code == wxID_OK && !dialog.getTemplatePath().empty();
    if (chosen)
    {
        m_strTemplateFile = wxString::FromUTF8(dialog.getTemplatePath().string());
        m_templateReports = dialog.getTemplateReports();
        loadLastTemplate();
    }

    ci::ParameterMap settings = m_settings->m_parameters;
    ci::ParameterMap gui;
    ci::get_param("gui", settings, gui);
    ci::set_param("startup_template_selection", gui, dialog.getShowAtStartup());
    ci::set_param("gui", settings, gui);
    m_settings->m_parameters = settings;

    if (dialog.m_bLoadProject)
    {
        wxCommandEvent open(wxEVT_MENU);
        OnOpenMenuItem(open);
    }
    else if (!chosen)
        loadDefaultTemplate(false);
}

void MainFrame::loadLastTemplate()
{
    if (!loadProject3DCheck(m_strTemplateFile, true, true))
        return;
    if (!m_templateReports.empty() && m_simulationPanel && m_viewsFrame)
    {
        // The template's views give way to the library views it names, in
        // their order; a path that names none is passed over.
        if (const boost::shared_ptr<ViewsGUIManager>& views = m_simulationPanel->getViewsManager())
            views->removeAllViews();
        for (const wxString& path : m_templateReports)
            m_viewsFrame->addViewFromLibrary(0, std::string(path.ToUTF8().data()));
        m_viewsFrame->updateControls(false);
    }
    m_project->makeUndirty();
}

bool MainFrame::loadDefaultTemplate(bool clear)
{
    std::wstring file;
    if (!m_settings->getTemplateFileName(file) || file.empty())
        return false;
    if (!loadProject(wxString(file), clear, false))
        return false;
    const ci::ParameterMap* group = ci::pparam("template", m_settings->m_parameters);
    const auto flag = [group](const char* key)
    {
        bool value = true;
        if (group != nullptr)
            ci::get_param(key, *group, value);
        return value;
    };
    if (!flag("rendering_settings") && m_simulationPanel)
        m_simulationPanel->defaultRenderingSettings();
    if (!flag("labels"))
        if (const boost::shared_ptr<LabelGUIManager> labels = getCurrentLabelManager())
            labels->removeAllLabels(false);
    if (!flag("print_report") && m_reportFrame)
        m_reportFrame->clear();
    if (!flag("views"))
        m_project->removeAllViews();
    m_strProjectFile.clear();
    return true;
}

void MainFrame::checkUpdates()
{
    const ci::ParameterMap* updates = ci::pparam("updates", m_settings->m_parameters);
    TorviKastelworksWidgets::UpdateCheckContext context;
    context.applicationFolder = m_application.getResourceFolder();
    context.inBuildTree = m_application.isDevelopmentBuild();
    context.executablePath = wxStandardPaths::Get().GetExecutablePath();
    const TorviKastelworksWidgets::StartUpMessages messages;
    TorviKastelworksWidgets::checkUpdates(updates ? *updates : ci::ParameterMap(), context, messages);
}

} // namespace Veltrin
