// Writing the project: File > "Save", "Save as...", "Save compact version...",
// the periodic backup and File > "Open backup...". Every write goes through
// the document's save, which replaces a file only once the new one is
// complete; the window changes its own state only after a write succeeded.

#include "MainFrame.h"

#include "LabelToolFrame.h"
#include "ViewsFrame.h"

#include "ApplicationServices.h"
#include "FailureMessage.h"
#include "LinesPanel.h"
#include "MainFrameLoadRules.h"
#include "MainFrameSaveRules.h"
#include "ProcessLog.h"
#include "ProjectData.h"
#include "ScopedFlag.h"
#include "Settings.h"
#include "TaskManager.h"
#include "Translation.h"

#include "parameter/Parameters.h"

#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <exception>
#include <filesystem>
#include <system_error>

namespace Veltrin
{

namespace main_frame_save
{

wxString tr(const char* english)
{
    return wxString(ci::Translation::getTranslation(english));
}

// The error_code overload does not throw: a path that cannot be queried counts as absent. The
// signature is the one backupFolderOf expects for its `exists` callback.
bool pathExists(const std::wstring& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path), error);
}

// The entries of `folder`, or none when it cannot be listed.
std::vector<BackupFolderEntry> listFolder(const std::filesystem::path& folder)
{
    std::vector<BackupFolderEntry> entries;
    std::error_code error;
    // Both the opening and each step report through `error`, so a failure ends the loop without an
    // exception. Entries read before a failing step are still returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        BackupFolderEntry entry;
        entry.name = it->path().filename().u8string();
        std::error_code ignored;
        entry.directory = it->is_directory(ignored);
        // A time that cannot be read comes back as the smallest file time, which makes the entry
        // rank as the oldest in nextBackupName.
        entry.modified = it->last_write_time(ignored);
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace main_frame_save

wxString MainFrame::getSaveFileExtension() const
{
    return wxT(".plq");
}

wxString MainFrame::getSaveLongFileExtension() const
{
    return wxString(saveFileFilter());
}

void MainFrame::OnSaveMenuItem(wxCommandEvent& event)
{
    event.Skip();
    saveToProjectFile();
}

// Writes straight to the current file only when its name has this window's own extension. A
// project without a file, or one opened from "house.osq", goes through the dialog instead, so the
// foreign file is not overwritten in another format.
bool MainFrame::saveToProjectFile()
{
    const wxString extension = getSaveFileExtension();
    if (m_strProjectFile.length() > 3 && m_strProjectFile.EndsWith(extension))
        return saveProject(m_strProjectFile, 0);
    return saveProjectAs(0);
}

void MainFrame::OnSaveAsMenuItem(wxCommandEvent& event)
{
    event.Skip();
    saveProjectAs(0);
}

void MainFrame::OnSaveCompactAsMenuItem(wxCommandEvent& event)
{
    event.Skip();
    saveProjectAs(1);
    const int lines = pagePosition(ID_LINES_PANEL);
    // The position is tested first because a negative one would turn into a huge index in the
    // cast. The page is selected whether or not the save went through.
    if (lines >= 0)
        m_mainNotebook->SetSelection(static_cast<std::size_t>(lines));
}

// Returns false both for a cancelled dialog and for a failed write; the file history takes the
// path only after a successful write.
bool MainFrame::saveProjectAs(int mode)
{
    wxFileDialog dialog(this, main_frame_save::tr("Select a file"), wxEmptyString, wxEmptyString,
                        getSaveLongFileExtension(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (ci::wx::showFileDialog(dialog, ci::wx::file_kind::project) != wxID_OK)
        return false;
    const wxString path = dialog.GetPath();
    if (!saveProject(path, mode))
        return false;
    m_application.getFileHistory().AddFileToHistory(path);
    return true;
}

// The common frame of a project write: it waits for the tasks, asks `confirm` if there is one,
// stamps the program version into the report parameters and calls `write`. A `write` that returns
// false and one that throws a std::exception end the same way, with the old report parameters put
// back and false returned.
bool MainFrame::writeProjectFile(const wxString& path, const std::string& what, const std::function<bool()>& confirm,
                                 const std::function<bool()>& write)
{
    updateISO1099GlazingSystemParams();
    // A save requested while another is under way, for instance from an event handled while a
    // message box is open, ends here without a message.
    if (m_bSaving)
        return false;
    const ScopedFlag saving(m_bSaving);
    // No task thread may change the graph while it is written.
    if (m_taskManager)
    {
        m_taskManager->flushTasks();
        m_taskManager->waitForTasksEnd();
    }
    // Asked before the report parameters change, so a refusal leaves nothing to undo.
    if (confirm && !confirm())
        return false;
    const wxBusyCursor busy;

    // The version has to be in the project before `write` runs, since it is stored with it. This
    // copy lets a failed write leave the report as it was.
    const ci::ParameterMap previousReport = m_project->getReportParams();
    ci::ParameterMap report = previousReport;
    ci::set_param("software_version", report, programVersion().ToStdWstring());
    m_project->setReportParams(report);

    bool written = false;
    wxString reason;
    try
    {
        written = write();
        if (!written)
            reason = wxString::FromUTF8(m_project->getSaveFailure());
    }
    catch (const std::exception& error)
    {
        errorLog() << what << " failed: " << error.what() << '\n';
        reason = wxString::FromUTF8(error.what());
    }
    if (!written)
    {
        // The rollback does not depend on the verbose flag; only the message box does.
        m_project->setReportParams(previousReport);
        if (m_bVerbose)
            wxMessageBox(
                failureMessage(main_frame_save::tr("Can't save file. Operation aborted."), path, reason),
                main_frame_save::tr("Error"), wxOK | wxICON_ERROR, this);
    }
    return written;
}

bool MainFrame::saveProject(const wxString& path, int mode)
{
    const std::string what = "Saving " + std::string(path.ToUTF8().data());
    if (!writeProjectFile(path, what, {}, [&] { return m_project->save(path.ToStdWstring(), mode); }))
        return false;
    // Reached only after a successful write. After a failed "Save as" the project keeps its former
    // file, and the next "Save" goes there.
    m_strProjectFile = path;
    updateProjectTitle(false);
    return true;
}

void MainFrame::getBackupFolder(wxString& folder) const
{
    folder = wxString(backupFolderOf(m_strUserFolder.ToStdWstring(), m_settings->m_parameters,
                                     &main_frame_save::pathExists));
}

bool MainFrame::backupProject() const
{
    // One backup file is used when the settings have no "backup" group. nextBackupName raises
    // values below 1, so the count needs no check here.
    int count = 1;
    if (const ci::ParameterMap* backup = ci::pparam("backup", m_settings->m_parameters))
        ci::get_param("num_auto_backup_files", *backup, count);
    wxString folderName;
    getBackupFolder(folderName);
    const std::filesystem::path folder(folderName.ToStdWstring());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is no error for create_directories. The second call writes to
    // `error` too, so a failed query supplies its own message; the fixed text below serves when
    // the path is simply not a folder.
    if (error || !std::filesystem::is_directory(folder, error))
    {
        const std::string reason = error ? error.message() : std::string("it is not a folder");
        errorLog() << "Backup folder " << folder.u8string() << " cannot be created (" << reason
                   << "); no backup was written\n";
        tellBackupFailure(wxString(folder.wstring()), wxString::FromUTF8(reason));
        return false;
    }

    // The open project's own file, when it is one of the backups, is never overwritten.
    std::string taken;
    if (!m_strProjectFile.empty())
    {
        const std::filesystem::path own(m_strProjectFile.ToStdWstring());
        std::error_code ignored;
        // Compares the folders on disk rather than their spelling, so a relative path or a link to
        // the backup folder is recognised. If the comparison fails, `taken` stays empty.
        if (std::filesystem::equivalent(own.parent_path(), folder, ignored))
            taken = own.filename().u8string();
    }
    const std::string name = nextBackupName(main_frame_save::listFolder(folder), count,
                                            std::string(getSaveFileExtension().ToUTF8()), taken);
    const std::filesystem::path target = folder / std::filesystem::u8path(name);
    // A copy: a backup is no save of the project, which stays as modified as it was.
    const bool written = m_project->save(target.wstring(), 4);
    if (written)
    {
        // A success rearms the message box, so the next failure after it is told again.
        m_bBackupFailureTold = false;
        return true;
    }
    errorLog() << "The backup " << target.u8string()
               << " could not be written: " << m_project->getSaveFailure() << '\n';
    tellBackupFailure(wxString(target.wstring()), wxString::FromUTF8(m_project->getSaveFailure()));
    return false;
}

// The backup setting is read at each tick. A project without changes is left alone before any task
// is waited for, and the result of backupProject is not needed here because it logs and tells its
// own failures.
void MainFrame::autoBackupTimer()
{
    // The glazing window's edits belong to the project a backup writes.
    updateISO1099GlazingSystemParams();
    if (!m_project->isDirty())
        return;
    if (m_taskManager)
    {
        m_taskManager->flushPendingTasks();
        m_taskManager->waitForTasksEnd();
    }
    bool autoBackup = false;
    if (const ci::ParameterMap* backup = ci::pparam("backup", m_settings->m_parameters))
        ci::get_param("auto_backup", *backup, autoBackup);
    if (!autoBackup)
        return;
    saveLibraries(true);
    backupProject();
}

void MainFrame::OnOpenBackupMenuItem(wxCommandEvent& event)
{
    event.Skip();
    // Comes before the dialog: whoever cancels the question about unsaved changes is not asked for
    // a file.
    if (!checkModifiedProject())
        return;
    wxString folder;
    getBackupFolder(folder);
    wxString path;
    // The backups have the window's project extension: ".plz" in the 3D window.
    if (showOpenDialog(event, path, !holds3DDocument(), folder))
        loadProject(path, true, false);
}

void MainFrame::tellBackupFailure(const wxString& path, const wxString& reason) const
{
    if (!m_bVerbose || m_bBackupFailureTold)
        return;
    // Set before the box opens, because a modal box keeps handling events and another timer tick
    // could fail meanwhile and open a second one. The callers write to the log each time, so
    // repeated failures still leave a trace.
    m_bBackupFailureTold = true;
    wxMessageBox(
        failureMessage(main_frame_save::tr("The automatic backup could not be written."), path, reason),
        main_frame_save::tr("Error"), wxOK | wxICON_ERROR, const_cast<MainFrame*>(this));
}

void MainFrame::rememberDialogFolder(const std::string& kind, const wxString& chosenFile)
{
    ci::wx::FileDialogFolders::shared().remember(kind, chosenFile);
}

} // namespace Veltrin
