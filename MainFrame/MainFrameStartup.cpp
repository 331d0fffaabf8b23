// The check made once after start-up (whether to look for updates, kept in
// "lastRun.bin" of the user folder) and the start-up templates.

#include "MainFrame.h"

#include "ApplicationServices.h"
#include "MainFrameLoadRules.h"
#include "ProcessLog.h"
#include "ProjectData.h"
#include "Settings.h"
#include "TemplateDlg.h"
#include "StartUpMessages.h"
#include "UpdateCheck.h"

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
    // "Load project" asks for a file instead: the category's default template must not be loaded
    // under it, so that cancelling the file dialog leaves the empty project.
    const bool chosen = !dialog.m_bLoadProject && (code == wxID_OK || !dialog.getTemplatePath().empty());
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
    // "Load project" and the default template come with the Open command; until then the chooser
    // closed without a template leaves the empty project that clearProject made.
}

void MainFrame::loadLastTemplate()
{
    if (!loadProject3DCheck(m_strTemplateFile, true, true))
        return;
    if (!m_templateReports.empty())
        errorLog() << "The template " << m_strTemplateFile.ToUTF8().data() << " names " << m_templateReports.size()
                   << " view(s) of the views library, which this version does not hold: the template keeps the "
                      "views saved in its own file.\n";
    m_project->makeUndirty();
}

void MainFrame::loadDefaultTemplate(bool)
{
    // Reading the default template comes with the templates; the empty
    // project stays until then.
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
