#include "MainFrameLoadRules.h"

#include "FormResources.h"
#include "Settings.h"

#include "parameter/Parameters.h"

#include <wx/filename.h>

#include <istream>
#include <ostream>
#include <sstream>

namespace Veltrin
{

StartupRoad startupRoad(const wxString& path, bool)
{
    const wxString lower = path.Lower();
    if (lower.EndsWith(wxT(".plz")))
        return StartupRoad::Project;
    // The 3D document reads a 2D project in full, as a project of one
    // section, so that its results, views and report stay.
    if (lower.EndsWith(wxT(".plq")))
        return StartupRoad::Project;
    if (lower.EndsWith(wxT(".osq")))
        return StartupRoad::Merge;
    return StartupRoad::Import;
}

wxString edilclimaPath(const wxString& startupOption)
{
    if (!startupOption.StartsWith(wxT("edilclima_path")))
        return wxString();
    const int equals = startupOption.Find(wxT('='));
    if (equals == wxNOT_FOUND)
        return wxString();
    wxString path = startupOption.Mid(static_cast<std::size_t>(equals) + 1);
    if (path.StartsWith(wxT("\"")))
        path.Remove(0, 1);
    if (path.EndsWith(wxT("\"")))
        path.RemoveLast();
    return path;
}

LastRun readLastRun(std::istream& in)
{
    LastRun lastRun;
    std::int64_t value = 0;
    if (!(in >> value))
        return lastRun;
    lastRun.lastRun = value;
    if (in >> value)
        lastRun.lastCheck = value;
    return lastRun;
}

void writeLastRun(std::ostream& out, const LastRun& lastRun)
{
    out << lastRun.lastRun << '\n' << lastRun.lastCheck;
}

std::int64_t startupSeconds(std::int64_t secondsSinceEpoch)
{
    return secondsSinceEpoch < 0 ? -1 : secondsSinceEpoch;
}

int updateCheckIntervalDays(const std::string& check)
{
    if (check == "every_day")
        return 1;
    if (check == "every_week")
        return 7;
    return 0;
}

StartupCheckPlan planStartupCheck(const std::string& check, const LastRun& read, std::int64_t now)
{
    StartupCheckPlan plan;
    if (check == "never")
        return plan;
    plan.touchFile = true;
    plan.written.lastRun = now;
    plan.written.lastCheck = read.lastCheck;
    const std::int64_t days = (now - read.lastCheck) / 86400;
    if (days >= updateCheckIntervalDays(check))
    {
        plan.checkUpdates = true;
        plan.written.lastCheck = now;
    }
    return plan;
}

wxString programVersion()
{
    return wxString::Format(wxT("%i.%i.%i"), 4, 0, 5);
}

wxString templateTitleText(const std::string& utf8Title)
{
    wxString title = wxString::FromUTF8(utf8Title.data(), utf8Title.size());
    title.Replace(wxT("\\n"), wxT(" - "));
    return title;
}

wxString projectTitleName(const TitleInput& input)
{
    if (input.projectPath.empty())
        return wxString();
    if (input.asTemplate && !input.templateTitle.empty())
        return input.templateTitle;
    const wxFileName file(input.projectPath);
    return input.asTemplate ? file.GetName() : file.GetFullName();
}

wxString projectTitle(const TitleInput& input)
{
    wxString title = input.baseTitle;
    if (!input.projectPath.empty())
        title += wxT(" - ") + projectTitleName(input);
    if (!input.asTemplate && !input.storedVersion.empty() && input.storedVersion != programVersion())
        title += wxT(" (v") + input.storedVersion + wxT(")");
    return title;
}

SettingsFolders settingsFolders(const wxString& applicationFolder, const wxString& userFolder,
                                const std::string& currentLanguage, bool useUserDataDefaultFolder,
                                const wxString& userDataFolder)
{
    const wxString language = wxString::FromUTF8(currentLanguage.c_str());
    SettingsFolders folders;
    folders.dataLanguage =
        currentLanguage == "it_IT" || currentLanguage == "en_US" ? language : wxString(wxT("en_US"));
    folders.applicationData = applicationFolder + wxT("/Data/") + folders.dataLanguage;
    folders.userData =
        useUserDataDefaultFolder ? userFolder + wxT("/Data/") + folders.dataLanguage : userDataFolder;
    folders.fonts = applicationFolder + wxT("/Fonts/") + language;
    folders.documentation = applicationFolder + wxT("/Doc/") + language + wxT("/");
    folders.reportTemplates = applicationFolder + wxT("/Reports/Pallidor Suite/") + language + wxT("/");
    return folders;
}

SettingsFolders settingsFolders(const wxString& applicationFolder, const wxString& userFolder,
                                const ci::ParameterMap& settings)
{
    std::string language = "en_US";
    if (const ci::ParameterMap* localization = ci::pparam("localization", settings))
        Settings::getCurrentLanguage(*localization, language);
    bool useDefault = true;
    std::wstring custom;
    if (const ci::ParameterMap* gui = ci::pparam("gui", settings))
    {
        ci::get_param("use_user_data_default_folder", *gui, useDefault);
        ci::get_param("user_data_default_folder", *gui, custom);
    }
    return settingsFolders(applicationFolder, userFolder, language, useDefault, wxString(custom));
}

std::optional<wxString> chosenCustomSettingsFolder(const ci::ParameterMap& current,
                                                   const ci::ParameterMap& previous)
{
    bool currentDefault = true;
    std::wstring folder;
    if (const ci::ParameterMap* gui = ci::pparam("gui", current))
    {
        ci::get_param("settings_default_folder", *gui, currentDefault);
        ci::get_param("settings_custom_folder", *gui, folder);
    }
    bool previousDefault = currentDefault;
    if (const ci::ParameterMap* gui = ci::pparam("gui", previous))
        ci::get_param("settings_default_folder", *gui, previousDefault);
    if (currentDefault || !previousDefault)
        return std::nullopt;
    return wxString(folder);
}

std::optional<int> autoBackupPeriod(const ci::ParameterMap& settings)
{
    const ci::ParameterMap* backup = ci::pparam("backup", settings);
    bool on = false;
    int minutes = 5;
    if (backup)
    {
        ci::get_param("auto_backup", *backup, on);
        ci::get_param("auto_backup_interval", *backup, minutes);
    }
    if (!on)
        return std::nullopt;
    return minutes * 60000;
}

wxString loadFailureReason(const std::string& what, bool exists)
{
    if (!exists)
        return translated("The file does not exist.");
    if (what == "Obsolete software")
        return translated("The file was saved by a newer version of the program.");
    if (what == "Can't open file")
        return translated("The file cannot be read.");
    return translated("The file is damaged or is not a project file.");
}

} // namespace Veltrin
