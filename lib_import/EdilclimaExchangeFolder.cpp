/*
 * Finds and deletes the program's own files in the Edilclima exchange folder. One global string
 * holds the folder, and setEdilclimaPath has to fill it before a listing can find anything.
 * Clearing goes through the same listing, a recursive walk followed by a sort, so both agree on
 * which files count. The disk calls take an error_code, so a folder or file that fails is logged
 * or passed over instead of raising an exception.
 */
#include "EdilclimaExchangeFolder.h"

#include "ProcessLog.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace Veltrin
{

std::string g_edilclimaPath;

namespace
{

namespace fs = std::filesystem;

// Deep enough for any real folder; a deeper tree is not walked further.
constexpr int maxFolderDepth = 64;

bool matchesPicture(const std::string& name)
{
    // The length test comes first so that the subtraction below cannot wrap and the two parts
    // cannot overlap: "Pallidor.png", 8 + 4 characters, is the shortest match.
    const std::string prefix = "Pallidor", extension = ".png";
    return name.size() >= prefix.size() + extension.size() && name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

void collect(const fs::path& folder, int depth, std::vector<std::string>& pictures,
             std::vector<std::string>& projects)
{
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    if (error)
    {
        errorLog() << "Edilclima exchange folder: \"" << folder.string() << "\" cannot be read ("
                   << error.message() << "); its files are skipped\n";
        return;
    }
    for (; entry != fs::directory_iterator(); entry.increment(error))
    {
        if (error)
        {
            errorLog() << "Edilclima exchange folder: reading \"" << folder.string() << "\" stopped ("
                       << error.message() << ")\n";
            return;
        }
        const fs::path& path = entry->path();
        // symlink_status describes the link itself, so a link to a folder is no directory here and
        // goes on to the name test.
        const fs::file_status status = entry->symlink_status(error);
        if (error)
            continue;
        if (fs::is_directory(status))
        {
            // The set folder has depth 0: files at depth 64 are still listed, but folders found
            // there are not opened.
            if (depth < maxFolderDepth)
                collect(path, depth + 1, pictures, projects);
            continue;
        }
        const std::string name = path.filename().string();
        if (matchesPicture(name))
            pictures.push_back(path.string());
        else if (name == "Pallidor.mlx")
            projects.push_back(path.string());
    }
}

} // namespace

void setEdilclimaPath(const std::string& path)
{
    g_edilclimaPath = path;
}

std::string getEdilclimaLocalParentPath()
{
    return {};
}

std::string getEdilclimaLocalPath()
{
    if (!g_edilclimaPath.empty())
        return g_edilclimaPath;
    return fs::path(getEdilclimaLocalParentPath()).parent_path().string() + "\\Pallidor";
}

bool getEdilclimaExportFiles(std::vector<std::string>& files)
{
    // Emptied before the early return, so a caller's old entries never pass for a result.
    files.clear();
    if (g_edilclimaPath.empty())
        return false;
    std::vector<std::string> pictures, projects;
    std::error_code error;
    if (fs::is_directory(fs::path(g_edilclimaPath), error))
        collect(fs::path(g_edilclimaPath), 0, pictures, projects);
    // Directory iteration has no specified order; sorting makes the list repeatable.
    std::sort(pictures.begin(), pictures.end());
    std::sort(projects.begin(), projects.end());
    files = std::move(pictures);
    files.insert(files.end(), projects.begin(), projects.end());
    return !files.empty();
}

void clearEdilclimaExportFiles()
{
    // The list is complete before the first removal, so no folder changes while it is being
    // walked.
    std::vector<std::string> files;
    getEdilclimaExportFiles(files);
    for (const std::string& file : files)
    {
        std::error_code error;
        fs::remove(fs::path(file), error);
        if (error)
            errorLog() << "Edilclima exchange file \"" << file << "\" cannot be removed (" << error.message()
                       << ")\n";
    }
}

bool edilclimaInstalled()
{
    return false;
}

} // namespace Veltrin
