#pragma once

// The rules of opening projects and of the start-up that need no window: the
// road a start-up file takes, the Edilclima path of the start-up option, the
// bookkeeping of the start-up update check ("lastRun.bin"), the window title,
// the folders the settings lead to and the reason a load failed. The window
// applies them; the tests check them as tables.

#include "parameter/ParameterMap.h"

#include <wx/string.h>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Veltrin
{

// Roads from a file named at start-up to the window.
enum class StartupRoad
{
    Project, // read by the document itself
    Merge,   // a 2D project merged into the 3D document
    Import   // a drawing or exchange file
};

// ".plz" and ".plq" read as the document (a full read keeps results, views
// and the report, which a merge drops; the 3D document reads a ".plq" as a
// project of one section); ".osq" merges; anything else is imported.
// Extensions are compared lower-cased; the road is the same for both
// documents.
StartupRoad startupRoad(const wxString& path, bool document3D);

// The path of "edilclima_path=..." in the start-up option: the text after the
// first "=", without one leading and one trailing double quote; empty for any
// other option.
wxString edilclimaPath(const wxString& startupOption);

// "lastRun.bin": the time of the start-up that wrote it and of the last update
// check, in whole seconds since 1970 (-1 for a clock before 1970).
struct LastRun
{
    std::int64_t lastRun = 0;
    std::int64_t lastCheck = 0;
};

// Values that cannot be read count as 0.
LastRun readLastRun(std::istream& in);
// Two lines, the first ending in a newline, the second without one.
void writeLastRun(std::ostream& out, const LastRun& lastRun);
// Whole seconds since 1970; -1 for a time before 1970.
std::int64_t startupSeconds(std::int64_t secondsSinceEpoch);

// What the start-up check does with the "updates"/"check" setting.
struct StartupCheckPlan
{
    bool touchFile = false; // false: "never", nothing is read or written
    bool checkUpdates = false;
    LastRun written;
};

// Interval in days: "every_run" 0, "every_day" 1, "every_week" 7, else 0.
int updateCheckIntervalDays(const std::string& check);
StartupCheckPlan planStartupCheck(const std::string& check, const LastRun& read, std::int64_t now);

// The program version, "4.0.5".
wxString programVersion();

// A template title as shown: UTF-8 decoded, each backslash-n pair " - ".
wxString templateTitleText(const std::string& utf8Title);

// What the title shows of the open project.
struct TitleInput
{
    wxString baseTitle;
    wxString projectPath; // empty for a new project
    bool asTemplate = false;
    wxString templateTitle; // from the template's information; may be empty
    wxString storedVersion; // the version that saved the file; may be empty
};

// The name shown for the project (empty without a path) and the whole title:
// base title, " - " and the name, then " (v" + stored version + ")" when the
// file was saved by another version (never for templates).
wxString projectTitleName(const TitleInput& input);
wxString projectTitle(const TitleInput& input);

// The folders the settings lead to, each for the current language (the
// resources' language: "fr_FR" and "es_ES" are "en_US" already).
struct SettingsFolders
{
    wxString dataLanguage;
    wxString applicationData;
    wxString userData;
    wxString fonts;
    wxString documentation;   // ends with "/"
    wxString reportTemplates; // ends with "/"
};

SettingsFolders settingsFolders(const wxString& applicationFolder, const wxString& userFolder,
                                const std::string& currentLanguage, bool useUserDataDefaultFolder,
                                const wxString& userDataFolder);
// The same read from the settings map.
SettingsFolders settingsFolders(const wxString& applicationFolder, const wxString& userFolder,
                                const ci::ParameterMap& settings);

// The custom settings folder to load "settings.bin" from: set when the current
// "gui" group switches "settings_default_folder" off against the previous one
// (whose value, when missing, is the current one).
std::optional<wxString> chosenCustomSettingsFolder(const ci::ParameterMap& current,
                                                   const ci::ParameterMap& previous);

// The auto-backup timer: its period in milliseconds, or nothing when off.
std::optional<int> autoBackupPeriod(const ci::ParameterMap& settings);

// Why a file could not be opened, from the text the reading threw; `exists`
// tells whether the file is there at all.
wxString loadFailureReason(const std::string& what, bool exists = true);

} // namespace Veltrin
