#pragma once

// The rules of saving, backups and closing that need no window: which file the
// next backup goes to, where backups go, what closing does with "settings.bin"
// and whether a command may replace a modified project. The window applies
// them; the tests check them as tables.

#include "parameter/ParameterMap.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Veltrin
{

// The prefix of every backup file the program writes.
inline constexpr const char* kBackupPrefix = "autoback";

// One entry of the backup folder as listed.
struct BackupFolderEntry
{
    std::string name; // the file name, UTF-8
    bool directory = false;
    std::filesystem::file_time_type modified{};
};

// Whether `name` is a backup the program writes: "autoback", a decimal index
// without leading zeros, then `extension` (".plq"), compared exactly.
bool isBackupFileName(const std::string& name, const std::string& extension);

// The file name of the next backup among `entries`: while fewer than `count`
// backups exist, the lowest free index; then the backup written longest ago
// (equal times: the first name in name order). Only the program's own backup
// files are counted or overwritten; `taken` (the open project's own file
// name when it lies in that folder, else empty) is never chosen. A count
// below 1 counts as 1.
std::string nextBackupName(const std::vector<BackupFolderEntry>& entries, int count, const std::string& extension,
                           const std::string& taken);

// The folder of backups: the user folder's "Backup", or the "backup" group's
// custom folder when "backup_default_folder" is false and `exists` says the
// custom folder is there.
std::wstring backupFolderOf(const std::wstring& userFolder, const ci::ParameterMap& settings,
                            bool (*exists)(const std::wstring&));

// What closing does with "settings.bin".
enum class SettingsOnClose
{
    Write, // the running settings are written
    Keep,  // the stored file keeps its settings; only the choice goes into it
    Ask    // the user decides (Yes writes, No keeps)
};

// The "overwrite_default_settings" choice applied: `fromProject` when
// settings were taken from a loaded project during this run. Without the
// verbose flag nothing is asked: "ask" and "ask_l_project" write.
SettingsOnClose settingsOnClose(const std::string& choice, bool fromProject, bool verbose);

// The answers to "Project has been modified. Do you want to save its changes?".
enum class UnsavedAnswer
{
    Yes,
    No,
    Cancel
};

// Whether a command that replaces the project may go on: without the verbose
// flag or a modified project, yes without a question (`answer` empty); after
// Yes only when the project is clean once the save ran (`dirtyAfterSave`
// false); after No yes; after Cancel no.
bool modifiedProjectMayGoOn(bool verbose, bool dirty, std::optional<UnsavedAnswer> answer,
                            bool dirtyAfterSave);

// The save dialog's filter and the open dialogs' filters of the 2D document.
std::wstring saveFileFilter();
std::wstring openFileFilter(bool only2D);

} // namespace Veltrin
