/*
 * Makes the decisions behind saving, backups and closing from plain values, so the caller does the
 * listing, the asking and the writing. For a backup, the caller gets the folder from one function,
 * lists it, and hands the entries to another that picks a free name or the oldest file to
 * overwrite, using a strict name test to leave foreign files alone. The closing and
 * unsaved-changes rules turn a stored choice or an answer into one outcome. No state is kept
 * between calls.
 */
#include "MainFrameSaveRules.h"

#include "parameter/Parameters.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Veltrin
{

bool isBackupFileName(const std::string& name, const std::string& extension)
{
    const std::string prefix = kBackupPrefix;
    // The name must be longer than prefix and extension together, so at least one character is
    // left for the index. "autoback.plq" has 12 characters, equal to 8 + 4, and is refused;
    // without this the digit test would accept the empty index.
    if (name.size() <= prefix.size() + extension.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        return false;
    const std::string index = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    if (!std::all_of(index.begin(), index.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    // "%i" writes no leading zeros: "autoback01.plq" is no name of ours.
    return index.size() == 1 || index[0] != '0';
}

std::string nextBackupName(const std::vector<BackupFolderEntry>& entries, int count, const std::string& extension,
                           const std::string& taken)
{
    const std::size_t wanted = static_cast<std::size_t>(std::max(count, 1));
    std::set<std::string> names;
    std::vector<const BackupFolderEntry*> backups;
    for (const BackupFolderEntry& entry : entries)
    {
        // Every name is recorded, folders and foreign files included, so that a free index never
        // collides with one of them.
        names.insert(entry.name);
        if (!entry.directory && isBackupFileName(entry.name, extension))
            backups.push_back(&entry);
    }
    // Gaps are filled first: with autoback0.plq and autoback2.plq present and a count of 3, the
    // result is autoback1.plq.
    if (backups.size() < wanted)
        for (long index = 0;; ++index)
        {
            const std::string name = kBackupPrefix + std::to_string(index) + extension;
            if (names.count(name) == 0 && name != taken)
                return name;
        }

    const BackupFolderEntry* oldest = nullptr;
    for (const BackupFolderEntry* backup : backups)
    {
        if (backup->name == taken)
            continue;
        if (oldest == nullptr || backup->modified < oldest->modified ||
            (backup->modified == oldest->modified && backup->name < oldest->name))
            oldest = backup;
    }
    // Nothing is left to overwrite when the single backup is `taken`. With only autoback0.plq
    // there and a count of 1, the call below asks for 2, finds 1 below 2 and returns
    // autoback1.plq, so it recurses just once.
    if (oldest != nullptr)
        return oldest->name;
    // The only backup is the open project itself: a new index keeps it.
    return nextBackupName(entries, static_cast<int>(backups.size()) + 1, extension, taken);
}

std::wstring backupFolderOf(const std::wstring& userFolder, const ci::ParameterMap& settings,
                            bool (*exists)(const std::wstring&))
{
    std::wstring folder = userFolder + L"/Backup";
    if (const ci::ParameterMap* backup = ci::pparam("backup", settings))
    {
        bool defaultFolder = true;
        ci::get_param("backup_default_folder", *backup, defaultFolder);
        std::wstring custom;
        // `exists` comes last and is asked only about a custom folder that is in use and not
        // empty. If one condition fails, the default folder stands.
        if (!defaultFolder && ci::get_param("backup_custom_folder", *backup, custom) && !custom.empty() &&
            exists(custom))
            folder = custom;
    }
    return folder;
}

SettingsOnClose settingsOnClose(const std::string& choice, bool fromProject, bool verbose)
{
    const SettingsOnClose ask = verbose ? SettingsOnClose::Ask : SettingsOnClose::Write;
    if (choice == "never")
        return SettingsOnClose::Keep;
    if (choice == "not_l_project")
        return fromProject ? SettingsOnClose::Keep : SettingsOnClose::Write;
    if (choice == "ask")
        return ask;
    if (choice == "ask_l_project")
        return fromProject ? ask : SettingsOnClose::Write;
    return SettingsOnClose::Write; // "always" and any other value
}

bool modifiedProjectMayGoOn(bool verbose, bool dirty, std::optional<UnsavedAnswer> answer, bool dirtyAfterSave)
{
    // The answer is dereferenced below, so an empty one has to leave here.
    if (!verbose || !dirty || !answer)
        return true;
    switch (*answer)
    {
    case UnsavedAnswer::Yes:
        // A save that failed or was cancelled in its dialog leaves the project modified, and then
        // the command stops.
        return !dirtyAfterSave;
    case UnsavedAnswer::No:
        return true;
    case UnsavedAnswer::Cancel:
        break;
    }
    return false;
}

std::wstring saveFileFilter()
{
    return L"Pallidor Suite project files (*.plq)|*.plq";
}

std::wstring openFileFilter(bool only2D)
{
    const std::wstring twoD = L"Pallidor Suite project files (*.plq)|*.plq|Ostrel Suite project files (*.osq)|*.osq";
    // The file dialog preselects its first filter, so the 3D files are put in front.
    return only2D ? twoD : L"Pallidor Suite 3D project files (*.plz)|*.plz|" + twoD;
}

} // namespace Veltrin
