// The window title: the product, the open project and, when the file was
// saved by another version of the program, that version.

#include "MainFrame.h"

#include "MainFrameLoadRules.h"
#include "ProjectData.h"
#include "RichTextReportFrame.h"
#include "TemplateDlg.h"

#include "parameter/Parameters.h"


namespace Veltrin
{

void MainFrame::generateVersionString(wxString& version) const
{
    version = programVersion();
}

void MainFrame::updateProjectTitle(bool asTemplate)
{
    TitleInput input;
    input.baseTitle = m_strTitle;
    input.projectPath = m_strProjectFile;
    input.asTemplate = asTemplate;
    std::wstring storedVersion;
    ci::get_param("software_version", m_project->getReportParams(), storedVersion);
    input.storedVersion = storedVersion;
    if (asTemplate && !m_strProjectFile.empty())
    {
        TemplateInfo information;
        if (TemplateDlg::getTemplateInfo(m_strProjectFile, information))
            if (const std::optional<std::string> title = templateInfoValue(information, "title"))
                input.templateTitle = templateTitleText(*title);
    }
    SetTitle(projectTitle(input));
}

} // namespace Veltrin
