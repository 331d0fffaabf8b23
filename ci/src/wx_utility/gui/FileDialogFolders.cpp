#include "wx_utility/gui/FileDialogFolders.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>

namespace ci::wx
{

std::wstring fileDialogStartFolder(const std::wstring& filesFolder, const std::wstring& lastOfKind,
                                   const std::wstring& projectFile, const std::wstring& home,
                                   const std::function<bool(const std::wstring&)>& isFolder)
{
    if (!filesFolder.empty() && isFolder(filesFolder))
        return filesFolder;
    if (!lastOfKind.empty() && isFolder(lastOfKind))
        return lastOfKind;
    if (!projectFile.empty())
    {
        const std::wstring projectFolder = std::filesystem::path(projectFile).parent_path().wstring();
        if (!projectFolder.empty() && isFolder(projectFolder))
            return projectFolder;
    }
    return home;
}

FileDialogFolders& FileDialogFolders::shared()
{
    // Used from the UI thread only.
    static FileDialogFolders folders;
    return folders;
}

wxString FileDialogFolders::projectFile() const
{
    if (m_projectSources.empty() || !m_projectSources.back().second)
        return wxString();
    return m_projectSources.back().second();
}

wxString FileDialogFolders::startFolder(const std::string& kind, const wxString& filesFolder) const
{
    const auto last = m_folders.find(kind);
    return wxString(fileDialogStartFolder(
        filesFolder.ToStdWstring(), last != m_folders.end() ? last->second.ToStdWstring() : std::wstring(),
        projectFile().ToStdWstring(), wxGetHomeDir().ToStdWstring(),
        [](const std::wstring& path) { return wxDirExists(wxString(path)); }));
}

void FileDialogFolders::remember(const std::string& kind, const wxString& chosen)
{
    if (chosen.empty())
        return;
    const wxString folder = wxDirExists(chosen) ? chosen : wxFileName(chosen).GetPath();
    if (!folder.empty())
        m_folders[kind] = folder;
}

FileDialogFolders::ProjectRegistration::ProjectRegistration(FileDialogFolders& folders,
                                                            ProjectFileSource source)
    : m_folders(folders), m_iId(++folders.m_iLastProjectSourceId)
{
    m_folders.m_projectSources.emplace_back(m_iId, std::move(source));
}

FileDialogFolders::ProjectRegistration::~ProjectRegistration()
{
    // Registrations may end in any order: only this one's source goes.
    auto& sources = m_folders.m_projectSources;
    sources.erase(std::remove_if(sources.begin(), sources.end(),
                                 [this](const auto& source) { return source.first == m_iId; }),
                  sources.end());
}

int showFileDialog(wxFileDialog& dialog, const std::string& kind, const wxString& filesFolder)
{
    FileDialogFolders& folders = FileDialogFolders::shared();
    dialog.SetDirectory(folders.startFolder(kind, filesFolder));
    const int answer = dialog.ShowModal();
    if (answer != wxID_OK)
        return answer;
    if (dialog.HasFlag(wxFD_MULTIPLE))
    {
        wxArrayString paths;
        dialog.GetPaths(paths);
        if (!paths.empty())
            folders.remember(kind, paths[0]);
    }
    else
        folders.remember(kind, dialog.GetPath());
    return answer;
}

int showDirDialog(wxDirDialog& dialog, const std::string& kind)
{
    FileDialogFolders& folders = FileDialogFolders::shared();
    dialog.SetPath(folders.startFolder(kind));
    const int answer = dialog.ShowModal();
    if (answer == wxID_OK)
        folders.remember(kind, dialog.GetPath());
    return answer;
}

} // namespace ci::wx
