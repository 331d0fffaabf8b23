// The commands that replace the open project: File > "New", "Open...", the
// recent files, and the question about unsaved changes that guards them all.

#include "MainFrame.h"

#include "ApplicationServices.h"
#include "MainFrameSaveRules.h"
#include "ProjectData.h"
#include "Translation.h"

#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/msgdlg.h>

namespace Veltrin
{

namespace main_frame_open
{
wxString tr(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}
} // namespace main_frame_open

bool MainFrame::checkModifiedProject()
{
    const std::optional<UnsavedAnswer> answer = askAboutUnsavedChanges();
    if (!answer)
        return true;
    return modifiedProjectMayGoOn(true, true, answer,
                                  *answer == UnsavedAnswer::Yes ? m_project->isDirty() : true);
}

std::optional<UnsavedAnswer> MainFrame::askAboutUnsavedChanges()
{
    // An edit in the glazing window counts as a change of the project.
    updateISO1099GlazingSystemParams();
    if (!m_bVerbose || !m_project->isDirty())
        return std::nullopt;
    const int answer =
        wxMessageBox(main_frame_open::tr("Project has been modified. Do you want to save its changes?"),
                     main_frame_open::tr("Warning"), wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (answer == wxYES)
    {
        saveToProjectFile();
        return UnsavedAnswer::Yes;
    }
    return answer == wxNO ? UnsavedAnswer::No : UnsavedAnswer::Cancel;
}

void MainFrame::OnNewMenuItem(wxCommandEvent& event)
{
    event.Skip();
    if (!checkModifiedProject())
        return;
    clearProject(true);
    loadTemplate();
}

void MainFrame::OnOpenMenuItem(wxCommandEvent& event)
{
    event.Skip();
    if (!checkModifiedProject())
        return;
    wxString path;
    // While the window holds the 2D document only its own files are offered;
    // the 3D window opens 3D projects too.
    if (showOpenDialog(event, path, !holds3DDocument(), wxEmptyString))
        loadProject3DCheck(path, true, false);
}

wxString MainFrame::getOpenLongFileExtension(bool only2D) const
{
    return wxString(openFileFilter(only2D));
}

bool MainFrame::showOpenDialog(wxCommandEvent&, wxString& path, bool only2D, const wxString& folder)
{
    wxFileDialog dialog(this, main_frame_open::tr("Select a file"), wxEmptyString, wxEmptyString,
                        getOpenLongFileExtension(only2D), wxFD_OPEN);
    // A backup folder from a setting may be written with backslashes.
    wxString backups = folder;
    backups.Replace(wxT("\\"), wxT("/"));
    const int answer = backups.empty() ? ci::wx::showFileDialog(dialog, ci::wx::file_kind::project)
                                       : ci::wx::showFileDialog(dialog, ci::wx::file_kind::backup, backups);
    if (answer != wxID_OK)
        return false;
    path = dialog.GetPath();
    return true;
}

void MainFrame::OnMRUFile(wxCommandEvent& event)
{
    wxFileHistory& history = m_application.getFileHistory();
    const int index = event.GetId() - history.GetBaseId();
    if (index < 0 || static_cast<std::size_t>(index) >= history.GetCount())
        return;
    const wxString path = history.GetHistoryFile(static_cast<std::size_t>(index));
    if (path.empty() || !checkModifiedProject())
        return;
    if (!loadProject3DCheck(path, true, false))
    {
        // A Yes to the question saves, which can add a file to the list and move this entry.
        for (std::size_t i = 0; i < history.GetCount(); ++i)
            if (history.GetHistoryFile(i) == path)
            {
                history.RemoveFileFromHistory(i);
                break;
            }
    }
}

} // namespace Veltrin
