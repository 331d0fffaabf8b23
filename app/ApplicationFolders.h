#pragma once

// Where the program's read-only resources lie and the per-user folders that it
// creates at start-up. Computed once, before the settings are read; every
// other part of the program takes its paths from the application object.

#include <wx/string.h>

#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

// Beside an executable that runs from the build tree, the build writes a file
// of this name holding the resource folder of the source tree (one line).
extern const char* const resourceMarkerFileName;

// The folders of one installation and user, in the order of the application
// members that hold them.
struct ApplicationFolders
{
    wxString applicationFolder; // resources; the process's current folder after start-up
    wxString executableName;    // file name of the executable without extension
    wxString userConfigFolder;  // settings, recent files, climatic caches, backups
    wxString userDataFolder;
    wxString makerDataFolder;   // the downloaded math-library package
    wxString tmpFolder;
    bool inBuildTree = false;
};

// Folder (no trailing separator) and name without extension of the running
// executable.
void initApplicationFolder(wxString& executableFolder, wxString& executableName);

// The resource folder for the executable at `executablePath`: the folder named
// by the build's marker file beside it (then `inBuildTree` is true), else the
// installation's data folder "<prefix>/share/veltrin" for an executable in
// "<prefix>/bin". With a `subProjectName`, a build-tree resource folder is the
// sibling folder of that name.
void initApplicationFolder(const wxString& executablePath, const std::wstring& subProjectName,
                           wxString& applicationFolder, wxString& executableName, bool& inBuildTree);
// The same for the running executable.
void initApplicationFolder(const std::wstring& subProjectName, wxString& applicationFolder,
                           wxString& executableName, bool& inBuildTree);

// Detects the resource folder of `executablePath` and creates the per-user
// folders below the XDG configuration folder (as the toolkit gives it) and the
// XDG data home, one level at a time; folders that exist are left as they are. A folder that cannot be
// created throws std::filesystem::filesystem_error. `created` (optional)
// receives the folders made by this call, in order.
ApplicationFolders initFolders(const std::wstring& nameSuffix, const std::wstring& subProjectName,
                               const wxString& executablePath, const wxString& executableNameOverride,
                               std::vector<wxString>* created = nullptr);

// The start-up's form: the running executable.
void initFolders(const std::wstring& nameSuffix, const std::wstring& subProjectName,
                 const wxString& executableNameOverride, wxString& applicationFolder, wxString& executableName,
                 wxString& userConfigFolder, wxString& userDataFolder, wxString& makerDataFolder,
                 wxString& tmpFolder, bool& inBuildTree);
void initFolders(const std::wstring& nameSuffix, const std::wstring& subProjectName, wxString& applicationFolder,
                 wxString& executableName, wxString& userConfigFolder, wxString& userDataFolder,
                 wxString& makerDataFolder, wxString& tmpFolder, bool& inBuildTree);

} // namespace TorviKastelworksWidgets
