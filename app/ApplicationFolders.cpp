/*
 * Works out where the program's resources lie and creates the per-user folders it writes to. The
 * resource folder comes from a marker file beside the executable or, without one, from the
 * installed layout relative to it. The executable's name, or an override, then names one folder
 * under the user's configuration home and one under the data home. The remaining overloads fill in
 * the running executable's path or hand the results out one by one. Folders are created parent
 * first, and a failure to create one leaves as a filesystem exception.
 */
#include "ApplicationFolders.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace TorviKastelworksWidgets
{

// Looked up beside the executable; its presence with a non-blank first line is what selects the
// build tree layout.
const char* const resourceMarkerFileName = "veltrin-resources.txt";

namespace
{

namespace fs = std::filesystem;

const wchar_t makerFolderName[] = L"TorviKastelworks";

// Goes through UTF-8 in both directions, so names with accents don't depend on the current locale.
fs::path toPath(const wxString& text)
{
    return fs::u8path(text.utf8_string());
}

wxString fromPath(const fs::path& path)
{
    return wxString::FromUTF8(path.u8string());
}

// The first line of the marker file, or empty when there is none.
wxString readMarker(const wxString& executableFolder)
{
    // A file that can't be opened counts as no marker, as does a blank first line or one that
    // isn't valid UTF-8, which converts to an empty string.
    std::ifstream in(toPath(executableFolder + "/" + resourceMarkerFileName));
    std::string line;
    if (!in || !std::getline(in, line))
        return {};
    // getline leaves the carriage return of a CRLF line in place, and it would become part of the
    // folder name.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    wxString folder = wxString::FromUTF8(line);
    // A relative entry counts from the executable, not from the working directory: "../data" read
    // in "/build/bin" gives "/build/bin/../data".
    if (!folder.empty() && !wxFileName(folder).IsAbsolute())
        folder = executableFolder + "/" + folder;
    return folder;
}

void splitExecutablePath(const wxString& executablePath, wxString& folder, wxString& name)
{
    const wxFileName file(executablePath);
    folder = file.GetPath(wxPATH_GET_VOLUME);
    // GetName drops the extension, so "app.exe" gives "app", but "app-1.2" also loses its last
    // part and gives "app-1".
    name = file.GetName();
}

// The XDG data home ($XDG_DATA_HOME, else ~/.local/share): the parent of the
// per-application data folder. The toolkit's per-application data folder
// keeps the classic "~/.<app>" even with its XDG layout, so it is taken here.
wxString userDataHome()
{
    wxString home;
    // A relative or empty value is ignored and the default under the home folder is used instead.
    if (wxGetEnv("XDG_DATA_HOME", &home) && wxFileName(home).IsAbsolute())
        return home;
    return wxFileName::GetHomeDir() + "/.local/share";
}

// Creates one folder whose parent exists; an existing folder is left alone.
void createFolder(const wxString& folder, std::vector<wxString>* created)
{
    // create_directory makes one level only and throws when the parent is missing, so callers must
    // go from parent to child. It returns false for a folder that already exists, which therefore
    // never enters the list.
    if (fs::create_directory(toPath(folder)) && created)
        created->push_back(folder);
}

} // namespace

void initApplicationFolder(wxString& executableFolder, wxString& executableName)
{
    splitExecutablePath(wxStandardPaths::Get().GetExecutablePath(), executableFolder, executableName);
}

void initApplicationFolder(const wxString& executablePath, const std::wstring& subProjectName,
                           wxString& applicationFolder, wxString& executableName, bool& inBuildTree)
{
    inBuildTree = false;
    wxString executableFolder;
    splitExecutablePath(executablePath, executableFolder, executableName);

    const wxString marked = readMarker(executableFolder);
    if (!marked.empty())
    {
        applicationFolder = marked;
        // The sub-project is a sibling of the marked folder: "/src/app" with "tool" gives
        // "/src/app/../tool". The installed layout below doesn't use the name.
        if (!subProjectName.empty())
            applicationFolder += "/../" + wxString(subProjectName);
        inBuildTree = true;
        return;
    }
    // Installed: "<prefix>/bin/<executable>" with its resources in "<prefix>/share/veltrin".
    applicationFolder = executableFolder + "/../share/veltrin";
    // Resolves ".." in the text alone, without touching the disk: "/usr/bin/../share/veltrin"
    // becomes "/usr/share/veltrin", whether or not it exists.
    const fs::path normal = toPath(applicationFolder).lexically_normal();
    applicationFolder = fromPath(normal);
    // The size test keeps a bare "/" from being emptied.
    while (applicationFolder.size() > 1 && applicationFolder.EndsWith("/"))
        applicationFolder.RemoveLast();
}

void initApplicationFolder(const std::wstring& subProjectName, wxString& applicationFolder,
                           wxString& executableName, bool& inBuildTree)
{
    initApplicationFolder(wxStandardPaths::Get().GetExecutablePath(), subProjectName, applicationFolder,
                          executableName, inBuildTree);
}

ApplicationFolders initFolders(const std::wstring& nameSuffix, const std::wstring& subProjectName,
                               const wxString& executablePath, const wxString& executableNameOverride,
                               std::vector<wxString>* created)
{
    ApplicationFolders folders;
    initApplicationFolder(executablePath, subProjectName, folders.applicationFolder, folders.executableName,
                          folders.inBuildTree);
    // Replaced before the per-user name is built, so an override also moves the user's folders,
    // but not the resource folder found above.
    if (!executableNameOverride.empty())
        folders.executableName = executableNameOverride;
    // Shared by the configuration and the data side: executable "app" with suffix "2" gives
    // "app2-key".
    const wxString perUserName = folders.executableName + wxString(nameSuffix) + "-" + "key";

    wxStandardPaths& paths = wxStandardPaths::Get();
    // Must come before GetUserConfigDir, whose answer depends on the layout. The object is shared
    // by the whole program, so later callers get the XDG layout too.
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);

    // The XDG base folders may be missing on a fresh account; they are the
    // system's, so they are made as a whole and not counted as ours.
    const wxString configHome = paths.GetUserConfigDir();
    const wxString dataHome = userDataHome();
    fs::create_directories(toPath(configHome));
    fs::create_directories(toPath(dataHome));

    const wxString makerConfigFolder = configHome + "/" + makerFolderName;
    folders.userConfigFolder = makerConfigFolder + "/" + perUserName;
    createFolder(makerConfigFolder, created);
    createFolder(folders.userConfigFolder, created);
    // "/Data" has to precede its language folders, as createFolder makes no parents.
    for (const char* sub : {"/Backup", "/Data", "/Data/it_IT", "/Data/en_US", "/Data/es_ES"})
        createFolder(folders.userConfigFolder + sub, created);
    folders.tmpFolder = folders.userConfigFolder + "/tmp";
    createFolder(folders.tmpFolder, created);

    folders.makerDataFolder = dataHome + "/" + makerFolderName;
    folders.userDataFolder = folders.makerDataFolder + "/" + perUserName;
    createFolder(folders.makerDataFolder, created);
    createFolder(folders.userDataFolder, created);
    for (const char* sub : {"/Data", "/Data/it_IT", "/Data/en_US", "/Data/es_ES"})
        createFolder(folders.userDataFolder + sub, created);
    return folders;
}

void initFolders(const std::wstring& nameSuffix, const std::wstring& subProjectName,
                 const wxString& executableNameOverride, wxString& applicationFolder, wxString& executableName,
                 wxString& userConfigFolder, wxString& userDataFolder, wxString& makerDataFolder,
                 wxString& tmpFolder, bool& inBuildTree)
{
    // The caller's variables are assigned only after every folder is in place, so an exception
    // leaves them unchanged.
    const ApplicationFolders folders = initFolders(nameSuffix, subProjectName,
                                                   wxStandardPaths::Get().GetExecutablePath(),
                                                   executableNameOverride);
    applicationFolder = folders.applicationFolder;
    executableName = folders.executableName;
    userConfigFolder = folders.userConfigFolder;
    userDataFolder = folders.userDataFolder;
    makerDataFolder = folders.makerDataFolder;
    tmpFolder = folders.tmpFolder;
    inBuildTree = folders.inBuildTree;
}

void initFolders(const std::wstring& nameSuffix, const std::wstring& subProjectName, wxString& applicationFolder,
                 wxString& executableName, wxString& userConfigFolder, wxString& userDataFolder,
                 wxString& makerDataFolder, wxString& tmpFolder, bool& inBuildTree)
{
    // The empty override keeps the executable's own name.
    initFolders(nameSuffix, subProjectName, wxString(), applicationFolder, executableName, userConfigFolder,
                userDataFolder, makerDataFolder, tmpFolder, inBuildTree);
}

} // namespace TorviKastelworksWidgets
