// The Help menu's commands, the links of the help window and the system
// information a support request needs.

#include "MainFrame.h"

#include "ApplicationServices.h"
#include "ApplicationVersion.h"
#include "FormResources.h"
#include "HelpLinkRules.h"
#include "SystemInformationFile.h"

#include <wx/filedlg.h>
#include <wx/html/helpctrl.h>
#include <wx/html/htmlwin.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <map>
#include <string>

namespace Veltrin
{

void MainFrame::OnDocumentationMenuItem(wxCommandEvent&)
{
    // Without an installed book the help window opens empty: the books are
    // resources, and a missing one was logged when the help was built.
    if (m_helpController)
        m_helpController->DisplayContents();
}

void MainFrame::OnHtmlHelpLink(wxHtmlLinkEvent& event)
{
    wxString documentationFolder;
    getDocFolder(documentationFolder);
    if (const std::optional<wxString> address =
            help_rules::browserAddress(event.GetLinkInfo().GetHref(), m_strAppFolder, documentationFolder))
        openInBrowser(*address);
    else
        event.Skip();
}

void MainFrame::openInBrowser(const wxString& address)
{
    // The toolkit says itself when no browser could be started.
    wxLaunchDefaultBrowser(address);
}

void MainFrame::OnCheckUpdates(wxCommandEvent& event)
{
    event.Skip();
    checkUpdates();
}

void MainFrame::OnSaveSystemInformationMenuItem(wxCommandEvent& event)
{
    event.Skip();
    std::map<std::string, std::string> information;
    TorviKastelworksWidgets::systemInformation(TorviKastelworksWidgets::ApplicationVersion{},
                                               m_application.getDeviceInformation(), information);
    wxFileDialog dialog(this, translated("Select a file"), wxEmptyString, wxEmptyString,
                        translated("Text files (*.txt)|*.txt"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::text) != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    // A support request must not go out without its file: a failed write is said.
    if (!writeSystemInformationFile(path, information))
        wxMessageBox(wxString::Format(translated("The file could not be written: %s"), path), translated("Error"),
                     wxOK | wxICON_ERROR, this);
}

} // namespace Veltrin
