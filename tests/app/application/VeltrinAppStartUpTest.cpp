// The real application object after its OnInit, each test in a process of
// its own with a user of its own: the state the start-up leaves (image
// handlers, settings, language, layouts, countries, interpreter, project
// document, folders) and the settings of a custom settings folder.

#include "ApplicationTestSupport.h"

#include "ModalDialogAnswers.h"
#include "ProjectData.h"
#include "Settings.h"
#include "VeltrinApp.h"
#include "python/PythonContext.h"

#include "geometry/graph2D/algorithm_validator/PSLGBoundaryParameters.h"
#include "heat_conduction_2d/Climatic.h"
#include "image/bmp_image.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/image.h>

#include <set>

namespace veltrin_app_test
{
namespace
{

// Passed to configFolder() to find where settings.bin is written before a start. The tests that
// expect their own values back in m_settings depend on this being the folder the application
// reads.
const char* const testExecutable = "veltrin_application_tests";

// A missing group gives an empty string, so a test that expects a named value fails with a
// readable message and no null map is dereferenced.
std::string stringSetting(const Veltrin::Settings& settings, const char* group, const char* key)
{
    std::string value;
    if (const ci::ParameterMap* map = ci::pparam(group, settings.m_parameters))
        ci::get_param(key, *map, value);
    return value;
}

// The value is stored with exactly the type handed in, and it has to be the type the reader asks
// for. That is why callers wrap text in std::string: a bare literal would be held as a character
// pointer. The group must already exist in the settings.
void setSetting(Veltrin::Settings& settings, const char* group, const char* key, const boost::any& value)
{
    ci::pparam(group, settings.m_parameters)->operator[](key) = value;
}

// A settings file of the defaults with the changes `edit` makes.
void writeSettings(const std::filesystem::path& file, const std::function<void(Veltrin::Settings&)>& edit)
{
    // Creating a folder that exists already is not an error, so the same file can be written
    // twice, as the custom folder test does.
    std::filesystem::create_directories(file.parent_path());
    Veltrin::Settings settings;
    edit(settings);
    // A fatal assertion needs a function that returns void, and it leaves only this helper; the
    // calling test records the failure and goes on.
    ASSERT_EQ(settings.save(file.wstring()), 1);
}

// Gathers the names of the descriptors that share the bind "cavity_detection", one for each
// alternative. Duplicates are kept, so a caller's count of 1 shows an alternative neither missing
// nor registered twice.
std::vector<std::string> cavityDetectionChoices()
{
    std::vector<std::string> names;
    for (const ci::ParameterMap& descriptor : ci::geometry::PSLGBoundaryParameters::getParameterDescriptors())
    {
        // Both strings start empty for each descriptor, so one without a bind can't pass for its
        // predecessor.
        std::string bind;
        std::string name;
        ci::get_param("bind", descriptor, bind);
        if (bind == "cavity_detection" && ci::get_param("__descriptor_name__", descriptor, name))
            names.push_back(name);
    }
    return names;
}

TEST(VeltrinAppStartUpTest, TheStartUpLeavesTheProgramReadyForItsWindow)
{
    // The rest changes state that belongs to the whole process, such as the working directory and
    // the application object, so it has to stay behind this check.
    if (!inOwnProcess())
        return;
    ScratchUser user;
    // The user's settings choose the light scheme; the project document must
    // not take them.
    writeSettings(user.configFolder(testExecutable) / "settings.bin",
                  [](Veltrin::Settings& s) { setSetting(s, "gui", "color_scheme", std::string("light")); });
    // A relative input file is the start folder's.
    const ci::test::ShellScratch start;
    // Has to come before the start: start-up moves the working directory to the resource folder,
    // yet "p.plq" is expected below as a path in this start folder.
    ASSERT_TRUE(wxSetWorkingDirectory(start.text()));
    // Set up before the start so that a box opened during it would be recorded; the list of titles
    // is expected empty at the end.
    ci::test::ModalDialogAnswers dialogs;
    Veltrin::VeltrinApp* app = startApplication({"p.plq"});
    ASSERT_NE(app, nullptr);

    std::vector<wxBitmapType> handlers;
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node;
         node = node->GetNext())
        handlers.push_back(static_cast<wxImageHandler*>(node->GetData())->GetType());
    // The vectors are compared element by element, so a handler that is extra, repeated or in
    // another order fails too.
    const std::vector<wxBitmapType> expected = {wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_PNG,  wxBITMAP_TYPE_TGA,
                                                wxBITMAP_TYPE_GIF, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_ICO,
                                                wxBITMAP_TYPE_CUR};
    EXPECT_EQ(handlers, expected);

    EXPECT_EQ(stringSetting(*app->m_settings, "gui", "color_scheme"), "light");
    EXPECT_EQ(app->colourScheme(), 1);
    // Compared with freshly built settings instead of a literal, so the check follows the default
    // if that changes.
    EXPECT_EQ(stringSetting(app->m_projectData->getApplicationSettings(), "gui", "color_scheme"),
              stringSetting(Veltrin::Settings(), "gui", "color_scheme"));

    // The complete edition's layouts: the two radiosity alternatives.
    const std::vector<std::string> choices = cavityDetectionChoices();
    EXPECT_EQ(std::count(choices.begin(), choices.end(), "uni_en_10077_2_unventilated_2012"), 1);
    EXPECT_EQ(std::count(choices.begin(), choices.end(), "uni_en_10077_2_2012"), 1);

    // Fatal, because the next line reads the first element.
    ASSERT_GE(app->m_climaticCountries->size(), 3u);
    EXPECT_EQ((*app->m_climaticCountries)[0].m_strName, L"Italia (UNI 10349:1994)");
    EXPECT_TRUE(Veltrin::PythonContext::isRunning());

    // Both sides of the comparisons go through canonical(), so symbolic links or relative parts in
    // a path make no difference. It throws if the path does not exist.
    const std::filesystem::path resources = std::filesystem::canonical(buildResources());
    EXPECT_EQ(std::filesystem::canonical(app->m_applicationFolder.ToStdString()), resources);
    EXPECT_EQ(std::filesystem::canonical(wxGetCwd().ToStdString()), resources);
    EXPECT_EQ(std::filesystem::canonical(Veltrin::ProjectData::getResourceFolder()), resources);
    ASSERT_EQ(ci::image::bmp_image::m_loadPaths.size(), 1u);
    EXPECT_EQ(ci::image::bmp_image::m_loadPaths[0], app->m_applicationFolder.ToStdWstring());

    EXPECT_EQ(app->m_inputFile, start.text() + "/p.plq");
    EXPECT_EQ(app->m_exitCode, 0);
    // Start-up ends before the main window is made, so these pointers are still null.
    EXPECT_EQ(app->m_mainFrame, nullptr);
    EXPECT_EQ(app->m_oglInfo, nullptr);
    EXPECT_EQ(&wxGetApp(), app);
    EXPECT_TRUE(dialogs.titles().empty());
    endApplication(*app);
}

TEST(VeltrinAppStartUpTest, GreyStartsInTheDarkScheme)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    writeSettings(user.configFolder(testExecutable) / "settings.bin",
                  [](Veltrin::Settings& s) { setSetting(s, "gui", "color_scheme", std::string("grey")); });
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(stringSetting(*app->m_settings, "gui", "color_scheme"), "grey");
    // The stored name stays "grey" while the scheme number is 0; "light" gives 1 in the test
    // above.
    EXPECT_EQ(app->colourScheme(), 0);
    endApplication(*app);
}

TEST(VeltrinAppStartUpTest, SettingsComeFromTheCustomFolderWhenTheSettingsSaySo)
{
    if (!inOwnProcess())
        return;
    ScratchUser user;
    const ci::test::ShellScratch custom;
    const ci::test::ShellScratch emptyCustom;
    const auto userSettings = user.configFolder(testExecutable) / "settings.bin";
    // Rewrites the user's file to name the given custom folder. The light scheme serves as a
    // marker: it is set only in this file, so reading it back tells which file the settings came
    // from.
    const auto pointTo = [&userSettings](const ci::test::ShellScratch& folder)
    {
        writeSettings(userSettings,
                      [&folder](Veltrin::Settings& s)
                      {
                          setSetting(s, "gui", "settings_default_folder", false);
                          setSetting(s, "gui", "settings_custom_folder", folder.path().wstring());
                          setSetting(s, "gui", "color_scheme", std::string("light"));
                      });
    };
    // Changes only the units. After the start the units are "US" and the scheme is "dark", not the
    // user's "light": the custom file replaces the user's settings as a whole and is not merged
    // into them.
    writeSettings(custom.path() / "settings.bin",
                  [](Veltrin::Settings& s) { setSetting(s, "localization", "units", std::string("US")); });
    pointTo(custom);
    ci::test::ModalDialogAnswers dialogs;
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(stringSetting(*app->m_settings, "localization", "units"), "US");
    EXPECT_EQ(stringSetting(*app->m_settings, "gui", "color_scheme"), "dark"); // the custom file's default

    // A custom folder without a file: the settings stay as read, without a box.
    pointTo(emptyCustom);
    *app->m_settings = Veltrin::Settings();
    // Reads the user's file directly and then calls the custom folder step by itself, which
    // repeats that part of the start-up without a second application in this process.
    ASSERT_EQ(app->m_settings->load(userSettings.wstring()), 1);
    app->loadCustomFolderSettings();
    EXPECT_EQ(stringSetting(*app->m_settings, "localization", "units"), "SI");
    EXPECT_EQ(stringSetting(*app->m_settings, "gui", "color_scheme"), "light");
    EXPECT_TRUE(dialogs.titles().empty());
    endApplication(*app);
}

// The catalogue of the test's resource folder translates one caption of the
// settings table.
TEST(VeltrinAppStartUpTest, TheSettingsTableIsRebuiltInTheLanguageOfTheSettings)
{
    // The resource folder and its compiled catalogue are made before the process check, because
    // the folder's path is the argument of that check.
    ScratchResources resources;
    const auto po = resources.path() / "it" / "veltrin.po";
    // The entry with the empty msgid is the catalogue's header; it declares the character set of
    // the translations.
    ci::test::writeText(po, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                            "msgid \"Color scheme\"\nmsgstr \"Schema colori\"\n");
    ASSERT_EQ(ci::test::runProgram(
                  {"msgfmt", "-o", (resources.path() / "it" / "veltrin.mo").string(), po.string()}),
              0);
    if (!inOwnProcess(resources.path()))
        return;
    ScratchUser user;
    // The setting holds the full locale "it_IT", while the catalogue lies in the folder "it".
    writeSettings(user.configFolder(testExecutable) / "settings.bin", [](Veltrin::Settings& s)
                  { setSetting(s, "localization", "language", std::string("it_IT")); });
    Veltrin::VeltrinApp* app = startApplication({});
    ASSERT_NE(app, nullptr);
    std::wstring caption;
    // The table is read after the start, since the captions are expected in the language the
    // settings chose. Groups without a nested "parameter_map" are skipped, and if no entry has the
    // bind "color_scheme" the caption stays empty and the check below fails.
    for (const ci::ParameterMap& group : Veltrin::Settings::getParameterDescriptors())
    {
        const std::vector<ci::ParameterMap>* entries = nullptr;
        if (!ci::get_param("parameter_map", group, entries))
            continue;
        for (const ci::ParameterMap& entry : *entries)
        {
            std::string bind;
            ci::get_param("bind", entry, bind);
            if (bind == "color_scheme")
                ci::get_param("name", entry, caption);
        }
    }
    EXPECT_EQ(caption, L"Schema colori");
    endApplication(*app);
}

} // namespace
} // namespace veltrin_app_test
