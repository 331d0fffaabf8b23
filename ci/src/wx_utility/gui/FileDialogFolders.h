#pragma once

// The folder every file dialog of the program starts in: the folder where
// the program keeps the dialog's files when it has one (the backups'), else
// the folder last used for the dialog's kind of file, else the open
// project's folder, else the user's home folder; never the program's resource
// folder, which is the working directory the program runs in.

#include <wx/string.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class wxDirDialog;
class wxFileDialog;

namespace ci::wx
{

// The kinds of files whose dialogs share a remembered folder.
namespace file_kind
{
inline constexpr const char* project = "project";
inline constexpr const char* import = "import";
inline constexpr const char* exported = "export";
inline constexpr const char* script = "script";
inline constexpr const char* report = "report";
inline constexpr const char* reportTemplate = "report_template";
inline constexpr const char* image = "image";
inline constexpr const char* curve = "curve";
inline constexpr const char* curveData = "curve_data";
inline constexpr const char* bridge = "bridge";
inline constexpr const char* library = "library";
inline constexpr const char* table = "table";
inline constexpr const char* glazingDatabase = "glazing_database";
inline constexpr const char* parameterFile = "parameter_file";
inline constexpr const char* text = "text";
inline constexpr const char* backup = "backup";
} // namespace file_kind

// The rule: `filesFolder` (where the program keeps such files; mostly
// none) when `isFolder` finds it, else `lastOfKind` when found, else the
// folder of `projectFile` when found, else `home`.
std::wstring fileDialogStartFolder(const std::wstring& filesFolder, const std::wstring& lastOfKind,
                                   const std::wstring& projectFile, const std::wstring& home,
                                   const std::function<bool(const std::wstring&)>& isFolder);

// The folders remembered per kind of file for the program's run, with the
// open project's file asked of whoever registered it last. Used from the UI
// thread only.
class FileDialogFolders
{
public:
    using ProjectFileSource = std::function<wxString()>;

    // The program's one set, which every file dialog uses.
    static FileDialogFolders& shared();

    // The folder a dialog for files of `kind` starts in; `filesFolder` as
    // in fileDialogStartFolder.
    wxString startFolder(const std::string& kind, const wxString& filesFolder = wxString()) const;
    // Remembers the folder of `chosen`, a file (its folder) or a folder, for `kind`.
    void remember(const std::string& kind, const wxString& chosen);
    void forgetAll() { m_folders.clear(); }

    // Names the open project's file through `source` for as long as the
    // registration lives (the main window holds one; a command that replaces
    // the project while its own dialogs still belong to the one it started
    // from holds another). The latest living registration names the file;
    // when it ends, the one before it names it again.
    class ProjectRegistration
    {
    public:
        ProjectRegistration(FileDialogFolders& folders, ProjectFileSource source);
        ~ProjectRegistration();
        ProjectRegistration(const ProjectRegistration&) = delete;
        ProjectRegistration& operator=(const ProjectRegistration&) = delete;

    private:
        FileDialogFolders& m_folders;
        unsigned m_iId;
    };

private:
    wxString projectFile() const;

    std::map<std::string, wxString> m_folders;
    // The registrations' sources by their ids, oldest first.
    std::vector<std::pair<unsigned, ProjectFileSource>> m_projectSources;
    unsigned m_iLastProjectSourceId = 0;
};

// Shows `dialog` started in the folder of `kind` (`filesFolder` as in
// fileDialogStartFolder) and, when it ends with OK, remembers the folder of
// the chosen file (the first one of several); what ShowModal returned.
int showFileDialog(wxFileDialog& dialog, const std::string& kind, const wxString& filesFolder = wxString());
// The same for a folder chooser, which remembers the chosen folder.
int showDirDialog(wxDirDialog& dialog, const std::string& kind);

} // namespace ci::wx
