// The rules of opening projects and of the start-up, without a window: the
// road of a start-up file, the Edilclima path, "lastRun.bin", the title, the
// folders of the settings and the settings folder switch.

#include "MainFrameLoadRules.h"
#include "TemplateRules.h"

#include "Settings.h"

#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

namespace
{

using namespace Veltrin;

// The road depends on the extension alone, whatever its case: each project extension is tried with
// document3D both false and true and gives the same road. An extension with no road of its own,
// such as ".dxf", falls to Import, and so does a name with none. "/p/plz" pins the dot: a file
// merely called "plz" is no project.
TEST(MainFrameLoadRulesTest, StartupRoadFollowsTheLowerCasedExtension)
{
    const struct
    {
        const wchar_t* path;
        bool document3D;
        StartupRoad road;
    } cases[] = {
        {L"/p/Wall.PLZ", false, StartupRoad::Project}, {L"/p/wall.plz", true, StartupRoad::Project},
        {L"/p/wall.plq", false, StartupRoad::Project}, {L"/p/wall.PlQ", true, StartupRoad::Project},
        {L"/p/wall.osq", false, StartupRoad::Merge},   {L"/p/wall.OSQ", true, StartupRoad::Merge},
        {L"/p/wall.dxf", false, StartupRoad::Import},  {L"/p/wall.thmx", false, StartupRoad::Import},
        {L"/p/wall", false, StartupRoad::Import},      {L"/p/plz", false, StartupRoad::Import},
    };
    for (const auto& c : cases)
        EXPECT_EQ(startupRoad(c.path, c.document3D), c.road) << wxString(c.path);
}

// The option's value is what follows the first '=', so "/a=b/c" keeps its own '='. At most one
// quote is dropped at each end, independently, which leaves one of three quotes and accepts a
// value quoted on one side. The key must start the option exactly: a leading space, another key or
// a missing '=' gives an empty path.
TEST(MainFrameLoadRulesTest, EdilclimaPathOfTheStartupOption)
{
    const struct
    {
        const wchar_t* option;
        const wchar_t* path;
    } cases[] = {
        {L"edilclima_path=\"/home/u/ex change/\"", L"/home/u/ex change/"},
        {L"edilclima_path=\"/home/u/x", L"/home/u/x"},
        {L"edilclima_path=/home/u/x\"", L"/home/u/x"},
        {L"edilclima_path=/a=b/c", L"/a=b/c"},
        {L"edilclima_path=\"\"\"", L"\""},
        {L"edilclima_path", L""},
        {L"other_option=/home/u/x", L""},
        {L" edilclima_path=/x", L""},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(edilclimaPath(c.option), wxString(c.path)) << wxString(c.option);
}

TEST(MainFrameLoadRulesTest, LastRunFileReadsAndWritesSixtyFourBitTimes)
{
    // 2^31 is 2147483648, so this is 2147495993, past the last second a signed 32-bit count can
    // hold. Any narrowing on the way out or back in would change it.
    const std::int64_t past2038 = (std::int64_t{1} << 31) + 12345;
    std::ostringstream out;
    writeLastRun(out, {past2038, past2038 - 86400});
    // The last run comes first and the last check second, with no newline at the end. Reading goes
    // by this order, as the file carries no labels.
    EXPECT_EQ(out.str(), "2147495993\n2147409593");
    std::istringstream in(out.str());
    const LastRun read = readLastRun(in);
    EXPECT_EQ(read.lastRun, past2038);
    EXPECT_EQ(read.lastCheck, past2038 - 86400);

    // Reading stops at the first value that isn't a number, and what wasn't read is 0: in
    // "abc\n12" the 12 isn't taken for either field, while "15\nxyz" keeps its 15. A negative
    // number is a valid reading and comes back as it stands.
    const struct
    {
        const char* text;
        std::int64_t lastRun;
        std::int64_t lastCheck;
    } damaged[] = {{"", 0, 0}, {"abc\n12", 0, 0}, {"15\nxyz", 15, 0}, {"-1\n0", -1, 0}, {"7", 7, 0}};
    for (const auto& c : damaged)
    {
        std::istringstream text(c.text);
        const LastRun value = readLastRun(text);
        EXPECT_EQ(value.lastRun, c.lastRun) << c.text;
        EXPECT_EQ(value.lastCheck, c.lastCheck) << c.text;
    }
    // A negative time becomes -1 whatever its size, while a large one passes through uncut.
    EXPECT_EQ(startupSeconds(-5), -1);
    EXPECT_EQ(startupSeconds(past2038), past2038);
}

TEST(MainFrameLoadRulesTest, StartupCheckPlanByInterval)
{
    const std::int64_t now = 1'800'000'000;
    const std::int64_t day = 86400;
    // The interval ends inclusively: a check 86400 seconds old is due under "every_day", one of
    // 86399 is not. A word that names no interval acts like "every_run", so "sometimes" checks
    // even when the last check was this very second.
    const struct
    {
        const char* check;
        std::int64_t lastCheck;
        bool checks;
    } cases[] = {
        {"every_run", now, true},
        {"every_day", now - day + 1, false},
        {"every_day", now - day, true},
        {"every_week", now - 7 * day + 3600, false}, // 6 days and 23 hours
        {"every_week", now - 7 * day, true},
        {"every_week", 0, true}, // a missing or unreadable file
        {"sometimes", now, true},
    };
    for (const auto& c : cases)
    {
        // The last run is set ten seconds back, so a plan that measured from it instead of from
        // the last check would fail the rows that are due by age.
        const StartupCheckPlan plan = planStartupCheck(c.check, {now - 10, c.lastCheck}, now);
        EXPECT_TRUE(plan.touchFile) << c.check;
        EXPECT_EQ(plan.checkUpdates, c.checks) << c.check << ' ' << c.lastCheck;
        EXPECT_EQ(plan.written.lastRun, now);
        // Without a check the old check time is written back. If it moved with each start, someone
        // who opens the program daily would never reach the seven days of "every_week".
        EXPECT_EQ(plan.written.lastCheck, c.checks ? now : c.lastCheck);
    }
    // With "never" the file is left alone as well, even though a last check of 0 would be due
    // under any interval.
    const StartupCheckPlan never = planStartupCheck("never", {1, 0}, now);
    EXPECT_FALSE(never.touchFile);
    EXPECT_FALSE(never.checkUpdates);
}

TEST(MainFrameLoadRulesTest, TitleOfTheOpenProject)
{
    const wxString base = wxT("Veltrin Suite");
    // The version is added when it is known and differs from the running one, so "4.0.5" and an
    // empty version leave the title bare. A template never shows a version: it shows its own title
    // or, lacking one, the file name without extension.
    const struct
    {
        const wchar_t* path;
        bool asTemplate;
        const wchar_t* templateTitle;
        const wchar_t* version;
        const wchar_t* title;
    } cases[] = {
        {L"", false, L"", L"", L"Veltrin Suite"},
        {L"", false, L"", L"3.0.5", L"Veltrin Suite (v3.0.5)"},
        {L"/p/wall.plq", false, L"", L"4.0.5", L"Veltrin Suite - wall.plq"},
        {L"/p/wall.plq", false, L"", L"", L"Veltrin Suite - wall.plq"},
        {L"/p/wall.plq", false, L"", L"3.0.5", L"Veltrin Suite - wall.plq (v3.0.5)"},
        {L"/t/corner.plq", true, L"A - B", L"3.0.5", L"Veltrin Suite - A - B"},
        {L"/t/corner.plq", true, L"", L"", L"Veltrin Suite - corner"},
    };
    for (const auto& c : cases)
    {
        TitleInput input{base, c.path, c.asTemplate, c.templateTitle, c.version};
        EXPECT_EQ(projectTitle(input), wxString(c.title)) << wxString(c.path);
    }
    // The "4.0.5" row above holds only while this is the program's version, so the two must change
    // together.
    EXPECT_EQ(programVersion(), wxT("4.0.5"));
}

TEST(MainFrameLoadRulesTest, TemplateInformationTitle)
{
    // The title reads the template information through the chooser's parser.
    EXPECT_EQ(templateInfoPath(wxString(wxT("/t/corner.plq"))), wxT("/t/corner.txt"));
    // Without a ".plq" ending there is nothing to replace, so ".txt" is appended. The dot counts
    // as part of the ending: ".plq" turns into ".txt", but "plq" is a plain name and gives
    // "plq.txt".
    EXPECT_EQ(templateInfoPath(wxString(wxT("/t/corner"))), wxT("/t/corner.txt"));
    EXPECT_EQ(templateInfoPath(wxString(wxT(".plq"))), wxT(".txt"));
    EXPECT_EQ(templateInfoPath(wxString(wxT("plq"))), wxT("plq.txt"));

    // Empty fields are skipped, so ",,title,,Wall,ignored" reads as title and Wall, and further
    // fields are dropped. The first title line wins, spaces are kept, and a key without a value
    // counts as absent. The "\\n" is a backslash and an n in the text, which the parser leaves
    // untouched.
    const struct
    {
        const char* text;
        const char* title; // null: none
    } cases[] = {
        {"order,2\ntitle,A\\nB\n", "A\\nB"},
        {",,title,,Wall,ignored\r\ntitle,Second\n", "Wall"},
        {"title, Wall\n", " Wall"},
        {"title\norder,1\n", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases)
    {
        TemplateInfo info;
        parseTemplateInfoText(c.text, info);
        const std::optional<std::string> title = templateInfoValue(info, "title");
        // This must be an ASSERT, because the title is dereferenced below and an empty optional
        // may not be.
        ASSERT_EQ(title.has_value(), c.title != nullptr) << c.text;
        if (c.title)
        {
            EXPECT_EQ(*title, c.title);
        }
    }
    // Here the two-character "\\n" marks become " - ", each one separately, so that a title of
    // several lines fits in the window's title.
    EXPECT_EQ(templateTitleText("A\\nB\\nC"), wxT("A - B - C"));
    // The bytes are read as UTF-8 whatever the system's locale; c3 a8 is one accented letter.
    EXPECT_EQ(templateTitleText("Parete \xc3\xa8"), wxString::FromUTF8("Parete \xc3\xa8"));
}

TEST(MainFrameLoadRulesTest, FoldersOfTheCurrentLanguage)
{
    // Two fallbacks differ: data folders exist for it_IT and en_US, while fonts, documentation and
    // reports also know ru_RU. A Russian user therefore gets en_US data beside ru_RU fonts. Any
    // other language, or none, gives en_US for both.
    const struct
    {
        const char* language; // null: unset
        const wchar_t* data;
        const wchar_t* own; // fonts, documentation and report templates
    } cases[] = {
        {"it_IT", L"it_IT", L"it_IT"}, {"en_US", L"en_US", L"en_US"}, {"ru_RU", L"en_US", L"ru_RU"},
        {"fr_FR", L"en_US", L"en_US"}, {"es_ES", L"en_US", L"en_US"}, {nullptr, L"en_US", L"en_US"},
    };
    for (const auto& c : cases)
    {
        ci::ParameterMap settings;
        ci::ParameterMap localization;
        if (c.language)
            ci::set_param("language", localization, std::string(c.language));
        settings["localization"] = localization;
        const SettingsFolders folders = settingsFolders(wxT("/app"), wxT("/user"), settings);
        const wxString data(c.data);
        const wxString own(c.own);
        EXPECT_EQ(folders.dataLanguage, data) << (c.language ? c.language : "unset");
        EXPECT_EQ(folders.applicationData, wxT("/app/Data/") + data);
        EXPECT_EQ(folders.userData, wxT("/user/Data/") + data);
        EXPECT_EQ(folders.fonts, wxT("/app/Fonts/") + own);
        // Documentation and report folders end in a slash, the data and font folders do not; code
        // that joins file names to them depends on which it has.
        EXPECT_EQ(folders.documentation, wxT("/app/Doc/") + own + wxT("/"));
        EXPECT_EQ(folders.reportTemplates, wxT("/app/Reports/Pallidor Suite/") + own + wxT("/"));
    }

    // With the default switched off, the chosen folder is taken as it is, with neither "Data" nor
    // a language added.
    ci::ParameterMap settings;
    ci::ParameterMap gui;
    ci::set_param("use_user_data_default_folder", gui, false);
    ci::set_param("user_data_default_folder", gui, std::wstring(L"/elsewhere"));
    settings["gui"] = gui;
    EXPECT_EQ(settingsFolders(wxT("/app"), wxT("/user"), settings).userData, wxT("/elsewhere"));
}

// A nullopt leaves the key out instead of storing a value, so the reader's own default comes into
// play.
ci::ParameterMap guiSettings(std::optional<bool> defaultFolder, const wchar_t* customFolder)
{
    ci::ParameterMap gui;
    if (defaultFolder)
        ci::set_param("settings_default_folder", gui, *defaultFolder);
    ci::set_param("settings_custom_folder", gui, std::wstring(customFolder));
    ci::ParameterMap settings;
    settings["gui"] = gui;
    return settings;
}

TEST(MainFrameLoadRulesTest, CustomSettingsFolderOnlyWhenJustChosen)
{
    // A folder is returned just on the change from default to custom, which takes both maps to
    // see: current false and previous true.
    const struct
    {
        std::optional<bool> current;
        std::optional<bool> previous; // nullopt: an empty previous map
        bool loads;
    } cases[] = {
        {false, true, true},                                        // just chosen
        {false, false, false},                                      // still chosen: loaded once already
        {true, false, false},                                       // back to the default folder
        {true, true, false},          {false, std::nullopt, false}, // start-up: no previous settings
        {std::nullopt, false, false},                               // the current default counts as true
    };
    for (const auto& c : cases)
    {
        const ci::ParameterMap current = guiSettings(c.current, L"/custom");
        // The previous custom folder is left blank, so the "/custom" expected below can come from
        // the current settings alone.
        const ci::ParameterMap previous = c.previous ? guiSettings(c.previous, L"") : ci::ParameterMap();
        const std::optional<wxString> folder = chosenCustomSettingsFolder(current, previous);
        EXPECT_EQ(folder.has_value(), c.loads);
        if (folder)
        {
            EXPECT_EQ(*folder, wxT("/custom"));
        }
    }
}

TEST(MainFrameLoadRulesTest, AutoBackupPeriod)
{
    // The period is in milliseconds: 5 minutes * 60000 = 300000. Switched off, there is no period
    // even though an interval is set.
    const struct
    {
        bool on;
        int minutes;
        std::optional<int> period;
    } cases[] = {{true, 5, 300000}, {true, 1, 60000}, {true, 60, 3600000}, {false, 5, std::nullopt}};
    for (const auto& c : cases)
    {
        ci::ParameterMap backup;
        ci::set_param("auto_backup", backup, c.on);
        ci::set_param("auto_backup_interval", backup, c.minutes);
        ci::ParameterMap settings;
        settings["backup"] = backup;
        EXPECT_EQ(autoBackupPeriod(settings), c.period) << c.minutes;
    }
    // Settings without a "backup" section mean no automatic backup, not an error.
    EXPECT_EQ(autoBackupPeriod(ci::ParameterMap()), std::nullopt);
}

} // namespace
