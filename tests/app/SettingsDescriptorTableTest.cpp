// The settings descriptor table, setting by setting: bind, type, caption key
// (no translator is installed, so captions are the English keys), default of
// its exact type, limits, unit, format, size, choices and hidden flags.

#include "Settings.h"
#include "SettingsTestSupport.h"

#include "Translation.h"
#include "math/vec4.h"
#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "rendering/DeviceInfoOGL.h"

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>

#include <cstring>
#include <set>

namespace Veltrin
{
namespace
{

using ci::ParameterMap;
using Colour = ci::math::vec4<float>;

// One expected setting descriptor: the keys every descriptor has, and the
// further keys it must hold (and no others).
struct Expected
{
    const char* group;
    const char* bind;
    // The text under the descriptor's "type" key, not a C++ type: "choice" and "string_list" are
    // examples.
    const char* type;
    std::wstring name;
    // Held in a boost::any so that the comparison covers the type too: an int 1 does not stand for
    // a float 1.0f.
    boost::any value;
    // Everything besides "name", "bind", "type" and "default". The key sets are compared whole, so
    // an entry missing here fails the test just as a superfluous one does.
    ParameterMap extra;
};

Expected boolRow(const char* group, const char* bind, const wchar_t* name, bool value,
                 ParameterMap extra = {})
{
    return {group, bind, "bool", name, value, std::move(extra)};
}

// The default is turned into a std::string, as the any would otherwise hold a const char* and
// differ in type. A choice pairs a wide caption with the narrow code that is stored.
Expected choiceRow(const char* group, const char* bind, const wchar_t* name, const char* value,
                   ci::ChoiceList choices)
{
    return {group, bind, "choice", name, std::string(value), {{"choices", std::move(choices)}}};
}

// Limits stay floats, while unit and format become wide strings, for the same exact comparison.
// The size is the same for all float settings, so it is set here and not passed in.
Expected floatRow(const char* group, const char* bind, const wchar_t* name, float value, float min, float max,
                  const wchar_t* unit, const wchar_t* format)
{
    return {group,
            bind,
            "float",
            name,
            value,
            {{"min", min},
             {"max", max},
             {"unit", std::wstring(unit)},
             {"format", std::wstring(format)},
             {"size", wxSize(60, -1)}}};
}

// The further keys come by value, so the limits can be added to the caller's copy. For
// auto_backup_interval this gives three entries: "unit" with the text "min", "min" with 1 and
// "max" with 60.
Expected intRow(const char* group, const char* bind, const wchar_t* name, int value, int min, int max,
                ParameterMap extra = {})
{
    extra["min"] = min;
    extra["max"] = max;
    return {group, bind, "int", name, value, std::move(extra)};
}

// Group and type share the word "color" here. Alpha is fixed at 1, so a row names just red, green
// and blue.
Expected colourRow(const char* bind, const wchar_t* name, float r, float g, float b)
{
    return {"color", bind, "color", name, Colour(r, g, b, 1.0f), {}};
}

// The default is a wide string, as for the tags. Folder settings are of type "file" as well and
// are told apart by the extra "control_type" entry.
Expected fileRow(const char* group, const char* bind, const wchar_t* name, ParameterMap extra = {})
{
    return {group, bind, "file", name, std::wstring(), std::move(extra)};
}

// Each text tag carries a short "__tag__" that differs from its bind, such as "co" for "company".
// The logo is a file setting, so its row goes through fileRow and passes its tag itself.
Expected tagRow(const char* bind, const wchar_t* name, const char* tag)
{
    return {"custom_tags", bind, "string", name, std::wstring(), {{"__tag__", std::string(tag)}}};
}

const ParameterMap folder{{"control_type", std::string("folder")}};
// A hidden setting is still in the table and still counts: this only adds "visible" with false to
// its keys.
const ParameterMap hiddenFlag{{"visible", false}};

// The folder name is the only part that changes with the language: for L"it_IT" the first path
// ends in it_IT/report1.xml. The files keep the order in which they are listed here.
std::vector<std::wstring> favourites(const wchar_t* language)
{
    std::vector<std::wstring> paths;
    for (const wchar_t* file :
         {L"report1.xml", L"areas.xml", L"boundary.xml", L"isotherms.xml", L"viewport.xml"})
        paths.push_back(std::wstring(L"/Reports/Pallidor Suite/") + language + L"/" + file);
    return paths;
}

// Rows of one group must stand in the order of the table, as EverySettingAsSpecified matches them
// by position. A new setting needs a row here, a higher count for its group in
// GroupsInDialogOrder, and a higher total in both tests.
std::vector<Expected> expectedSettings()
{
    const ci::ChoiceList precision{
        {L"Low", "low"}, {L"Medium", "medium"}, {L"High", "high"}, {L"Very high", "very_high"}};
    ParameterMap hiddenFile = hiddenFlag;
    // The values hold for the French system set by the fixture: the default language is en_US
    // although fr_FR is among the choices, and the favourites come from the en_US folder. "fsaa"
    // offers a single choice, as in a table that updateFSAA has not changed.
    return {
        choiceRow("localization", "language", L"Language", "en_US",
                  {{L"En US", "en_US"}, {L"It IT", "it_IT"}, {L"Fr FR", "fr_FR"}, {L"Es ES", "es_ES"}}),
        choiceRow("localization", "units", L"Units", "SI", {{L"SI", "SI"}, {L"US", "US"}, {L"US 2", "US2"}}),

        choiceRow("gui", "color_scheme", L"Color scheme", "dark", {{L"Dark", "dark"}, {L"Light", "light"}}),
        boolRow("gui", "startup_template_selection", L"Show template selection at startup", true),
        boolRow("gui", "material_one_click_send", L"One click custom materials selection", false),
        boolRow("gui", "save_load_settings_projects", L"Save and load settings in projects", false),
        choiceRow("gui", "overwrite_default_settings", L"Overwrite default settings", "ask_l_project",
                  {{L"Never", "never"},
                   {L"Always", "always"},
                   {L"When not loaded from project", "not_l_project"},
                   {L"Ask", "ask"},
                   {L"Ask when loaded from project, yes otherwise", "ask_l_project"}}),
        boolRow("gui", "simulation_name_on_viewport", L"Write simulation name on viewport", true),
        choiceRow("gui", "fsaa", L"Full screen anti-aliasing", "none", {{L"None", "none"}}),
        boolRow("gui", "use_user_data_default_folder", L"Use user materials and boundaries default folder",
                true),
        fileRow("gui", "user_data_default_folder", L"User materials and boundaries custom folder", folder),
        boolRow("gui", "settings_default_folder", L"Use settings default folder", true),
        fileRow("gui", "settings_custom_folder", L"Settings custom folder", folder),
        fileRow("gui", "iso_15099_glazing_database", L"ISO 15099 glazing database", hiddenFlag),
        boolRow("gui", "advanced_construction_lines", L"Advanced construction lines", false, hiddenFlag),
        boolRow("gui", "show_rendering_settings", L"Show rendering settings", false, hiddenFlag),

        boolRow("simulation", "auto_on_simulation_tab", L"Auto-simulate passing on simulation tab", false),
        choiceRow("simulation", "default_basic_quality", L"Default basic quality", "high", precision),
        floatRow("simulation", "simulation_alpha_step_t", L"Simulation color gradient step", 0.1f, 0.0f,
                 100.0f, L"\u00b0C", L"%.4f"),
        choiceRow("simulation", "default_u_computation", L"Default U computation", "standard",
                  {{L"Uf and \u03c8 only", "standard"},
                   {L"Utj and \u03c8j only", "utj_psij"},
                   {L"Uf, \u03c8, Utj and \u03c8j", "all"}}),

        boolRow("grid_and_axis", "axis_visible", L"Axis visible", false),
        boolRow("grid_and_axis", "grid_visible", L"Grid visible", false),
        floatRow("grid_and_axis", "grid_size", L"Grid size", 0.001f, 1e-05f, 1.0f, L"m", L"%.4f"),

        boolRow("snap", "grid", L"Grid", true),
        boolRow("snap", "axes", L"Axes", true),
        boolRow("snap", "vertices", L"Vertices", true),
        boolRow("snap", "lines", L"Lines", true),
        boolRow("snap", "intersections", L"Intersections", true),
        boolRow("snap", "ortho", L"Ortho", true),

        colourRow("background", L"Background", 0.12f, 0.12f, 0.12f),
        colourRow("grid", L"Grid", 0.3f, 0.3f, 0.3f),
        colourRow("axis", L"Axis", 0.3f, 0.3f, 0.3f),
        colourRow("inactive_grid", L"Inactive grid", 0.4f, 0.4f, 0.4f),
        colourRow("construction_lines", L"Construction lines", 0.9f, 0.1f, 0.0f),
        colourRow("inactive_construction_lines", L"Inactive construction lines", 0.5f, 1.0f, 0.5f),
        colourRow("residual_lines", L"Residual lines", 0.6f, 0.2f, 0.1f),
        colourRow("construction_axes", L"Construction axes", 0.2f, 0.4f, 0.8f),
        colourRow("elements", L"Elements", 0.0f, 0.55f, 0.0f),
        colourRow("elements_second", L"Elements, second length", 0.0f, 0.4f, 0.6f),

        floatRow("width", "construction_lines", L"Construction lines", 1.0f, 1.0f, 10.0f, L"px", L"%.0f"),
        floatRow("width", "residual_lines", L"Residual lines", 1.0f, 1.0f, 10.0f, L"px", L"%.0f"),
        intRow("width", "dim_d_fig", L"Dimensions decimal figures", 2, 1, 10),
        intRow("width", "sec_ele_d_fig", L"Section elements values decimal figures", 4, 1, 10),
        intRow("width", "temp_d_fig", L"Temperatures decimal figures", 2, 1, 10),
        intRow("width", "isotherms_d_fig", L"Isotherms decimal figures", 1, 1, 10),

        boolRow("warnings", "delete_lines", L"Delete lines", true),
        boolRow("warnings", "simplify_construction_lines", L"Simplify lines", true),
        boolRow("warnings", "delete_construction_axes", L"Delete construction axes", true),
        boolRow("warnings", "wrong_flow_direction_hint", L"Wrong flow direction hint", true),
        boolRow("warnings", "auto_frame_width", L"Frame width autodetect", true),
        boolRow("warnings", "unassigned_boundaries", L"Unassigned boundaries", true),
        boolRow("warnings", "settings_from_project", L"Load settings from projects", true),
        boolRow("warnings", "merge_selection_changed", L"Inserted geometry selection changed", true),
        boolRow("warnings", "non_zero_psi_10077_insulation", L"Non zero psi with 10077 insulation panel",
                true),
        boolRow("warnings", "simulation_precision", L"Simulation precision", true),
        boolRow("warnings", "box_dim_locked", L"Box dimensions locked", true),
        boolRow("warnings", "save_3d_section", L"Save component", true),

        boolRow("backup", "auto_backup", L"Auto backup", true),
        intRow("backup", "auto_backup_interval", L"Auto backup interval", 5, 1, 60,
               {{"unit", std::wstring(L"min")}}),
        intRow("backup", "num_auto_backup_files", L"Number of auto backup files", 5, 1, 10),
        boolRow("backup", "backup_default_folder", L"Use backup default folder", true),
        fileRow("backup", "backup_custom_folder", L"Backup custom folder", folder),

        {"print", "favourite_templates", "string_list", L"Favourite templates", favourites(L"en_US"), {}},

        fileRow("template", "file_name", L"Template file"),
        boolRow("template", "rendering_settings", L"Load rendering settings", true),
        boolRow("template", "labels", L"Load labels", true),
        boolRow("template", "print_report", L"Load print report", true),
        boolRow("template", "views", L"Load views", true),

        choiceRow("updates", "check", L"Check for updates", "every_week",
                  {{L"Every program run", "every_run"},
                   {L"Every day", "every_day"},
                   {L"Every week", "every_week"},
                   {L"Never", "never"}}),
        boolRow("updates", "enable_betas", L"Enable betas", false),
        {"updates", "betas_password", "string", L"Password for betas", std::wstring(), {{"password", true}}},

        tagRow("company", L"Company", "co"),
        tagRow("address", L"Address", "add"),
        tagRow("tel", L"Telephone", "tel"),
        fileRow("custom_tags", "logo_file", L"Logo file", {{"__tag__", std::string("logo_file")}}),
        tagRow("custom1", L"Custom 1", "c1"),
        tagRow("custom2", L"Custom 2", "c2"),
        tagRow("custom3", L"Custom 3", "c3"),
    };
}

// Compares the two types that are handled here, wxSize and the choice list, and leaves the others
// to test::sameValue. The expected value decides which comparison is used.
bool sameExtra(const boost::any& actual, const boost::any& expected)
{
    if (const auto* size = boost::any_cast<wxSize>(&expected))
    {
        // The pointer form of any_cast gives null for another type, so a descriptor with the wrong
        // type compares as unequal instead of throwing.
        const auto* got = boost::any_cast<wxSize>(&actual);
        return got && *got == *size;
    }
    if (const auto* choices = boost::any_cast<ci::ChoiceList>(&expected))
    {
        const auto* got = boost::any_cast<ci::ChoiceList>(&actual);
        return got && *got == *choices;
    }
    return test::sameValue(actual, expected);
}

// Comparing the keys as one set finds missing and unexpected keys at once, and a failure prints
// both sets.
std::set<std::string> keysOf(const ParameterMap& map)
{
    std::set<std::string> keys;
    for (const auto& entry : map)
        keys.insert(entry.first);
    return keys;
}

// The table behind getParameterDescriptors outlives a single test. A test that changes it must
// therefore call initDescriptors before it ends, as the two below do.
class SettingsDescriptorTableTest : public ::testing::Test
{
protected:
    // A French system: neither the language nor the report folder is Italian.
    test::ScopedSystemLanguage m_language{wxLANGUAGE_FRENCH};
};

TEST_F(SettingsDescriptorTableTest, GroupsInDialogOrder)
{
    struct Group
    {
        const char* bind;
        const wchar_t* name;
        // The number of settings in the group's nested list, hidden ones included: "gui" has 14,
        // three of them with "visible" set to false.
        int settings;
    };
    const std::vector<Group> groups{{"localization", L"Localization", 2},
                                    {"gui", L"GUI", 14},
                                    {"simulation", L"Simulation", 4},
                                    {"grid_and_axis", L"Grid and axis", 3},
                                    {"snap", L"Snap", 6},
                                    {"color", L"Color", 10},
                                    {"width", L"Width and units", 6},
                                    {"warnings", L"Warnings", 12},
                                    {"backup", L"Backup", 5},
                                    {"print", L"Print", 1},
                                    {"template", L"Template", 5},
                                    {"updates", L"Updates", 3},
                                    {"custom_tags", L"Tags", 7}};
    // A reference to the shared table, not a copy.
    const std::vector<ParameterMap>& table = Settings::getParameterDescriptors();
    // Stops the test here if the sizes differ, since the loop uses the index of the expected
    // groups for the table too.
    ASSERT_EQ(table.size(), groups.size());
    int total = 0;
    for (std::size_t i = 0; i < groups.size(); ++i)
    {
        SCOPED_TRACE(groups[i].bind);
        const ParameterMap& d = table[i];
        // The keys that each group must have. Only "print" and "custom_tags" add one, and their
        // branches check its value as well.
        std::set<std::string> keys{"name", "bind", "__descriptor_name__", "type", "size", "parameter_map"};
        if (std::string(groups[i].bind) == "print")
        {
            keys.insert("visible");
            EXPECT_EQ(boost::any_cast<bool>(d.at("visible")), false);
        }
        if (std::string(groups[i].bind) == "custom_tags")
        {
            keys.insert("__tag__");
            EXPECT_EQ(boost::any_cast<std::string>(d.at("__tag__")), "custom_tags");
        }
        EXPECT_EQ(keysOf(d), keys);
        EXPECT_EQ(boost::any_cast<std::wstring>(d.at("name")), groups[i].name);
        EXPECT_EQ(boost::any_cast<std::string>(d.at("bind")), groups[i].bind);
        // Built from the bind, so "gui" gives "__gui__". The same text is stored as an entry in
        // the group's map of a Settings.
        EXPECT_EQ(boost::any_cast<std::string>(d.at("__descriptor_name__")),
                  "__" + std::string(groups[i].bind) + "__");
        EXPECT_EQ(boost::any_cast<std::string>(d.at("type")), "parameter_map");
        EXPECT_EQ(boost::any_cast<wxSize>(d.at("size")), wxSize(800, -1));
        // The cast to a const reference avoids copying the whole nested list just to take its
        // size.
        EXPECT_EQ(boost::any_cast<const std::vector<ParameterMap>&>(d.at("parameter_map")).size(),
                  static_cast<std::size_t>(groups[i].settings));
        total += groups[i].settings;
    }
    // The same total is required of the expected list in the next test, which ties the two
    // together.
    EXPECT_EQ(total, 78);
}

TEST_F(SettingsDescriptorTableTest, EverySettingAsSpecified)
{
    const std::vector<Expected> expected = expectedSettings();
    // Each row takes a place of its own within its group, so with as many rows as the table has
    // settings, no setting is left uncompared.
    ASSERT_EQ(expected.size(), 78u);

    const std::vector<ParameterMap>& table = Settings::getParameterDescriptors();
    // Counts the rows met so far in each group; a group not yet seen starts at 0. For
    // "localization", "language" is compared with place 0 and "units" with place 1. Rows of
    // different groups could therefore be mixed without harm.
    std::map<std::string, std::size_t> nextOfGroup;
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(std::string(e.group) + "/" + e.bind);
        const int g = ci::getDescriptorByBind(e.group, table);
        // The index is checked before it is cast to an unsigned type, where a negative number
        // would become a huge one.
        ASSERT_GE(g, 0);
        const auto& settings = boost::any_cast<const std::vector<ParameterMap>&>(
            table[static_cast<std::size_t>(g)].at("parameter_map"));
        // Settings appear in the order of the expected list.
        const std::size_t position = nextOfGroup[e.group]++;
        // A group with more rows than the table has settings stops here, before the access runs
        // past the end.
        ASSERT_LT(position, settings.size());
        const ParameterMap& d = settings[position];

        // The keys common to all settings; the row adds its own. For grid_size that makes nine:
        // these four plus "min", "max", "unit", "format" and "size".
        std::set<std::string> keys{"name", "bind", "type", "default"};
        for (const auto& extra : e.extra)
            keys.insert(extra.first);
        EXPECT_EQ(keysOf(d), keys);
        EXPECT_EQ(boost::any_cast<std::string>(d.at("bind")), e.bind);
        EXPECT_EQ(boost::any_cast<std::string>(d.at("type")), e.type);
        EXPECT_EQ(boost::any_cast<std::wstring>(d.at("name")), e.name);
        // The type is part of the comparison, so the message names the type that was found; a
        // wrong type may otherwise print like the right value.
        EXPECT_TRUE(test::sameValue(d.at("default"), e.value))
            << "default of type " << d.at("default").type().name();
        for (const auto& extra : e.extra)
        {
            // at() would throw for a missing key and end the test without naming it, so the key is
            // looked for first.
            ASSERT_TRUE(d.count(extra.first)) << extra.first;
            EXPECT_TRUE(sameExtra(d.at(extra.first), extra.second)) << extra.first;
        }
    }
}

TEST_F(SettingsDescriptorTableTest, SameKeyInTwoGroupsNamesTwoSettings)
{
    const Settings settings;
    // The key "construction_lines" is a float in one group and a colour in the other. A mix-up of
    // the groups would make any_cast throw, not just give a wrong number.
    EXPECT_EQ(boost::any_cast<float>(test::group(settings, "width").at("construction_lines")), 1.0f);
    EXPECT_EQ(boost::any_cast<Colour>(test::group(settings, "color").at("construction_lines")),
              Colour(0.9f, 0.1f, 0.0f, 1.0f));
}

TEST_F(SettingsDescriptorTableTest, BuiltOnceAndRebuiltByInitDescriptors)
{
    std::vector<ParameterMap>& first = Settings::getParameterDescriptors();
    // The address is only compared, and only before the rebuild below, after which it may no
    // longer point to a descriptor.
    const ParameterMap* gui = &first[1];
    EXPECT_EQ(&Settings::getParameterDescriptors()[1], gui) << "a second call returns the same list";

    ci::DeviceInfoOGL device;
    device.m_bMultisample = true;
    device.m_iMaxSamples = 32;
    // Changes the choices in the shared table itself: they are read through the earlier reference
    // without any rebuild, and there are now five instead of one.
    Settings::updateFSAA(&device);
    ci::ChoiceList choices;
    ci::getDescriptorChoices(*ci::getDescriptorByBindPath(first, {"gui", "fsaa"}, ""), choices);
    EXPECT_EQ(choices.size(), 5u);

    // Besides being what is tested, this removes the device's choices again, so tests that run
    // later find the plain table.
    Settings::initDescriptors();
    // Emptied so that none of the five earlier choices can be left in the list that is compared.
    choices.clear();
    ci::getDescriptorChoices(
        *ci::getDescriptorByBindPath(Settings::getParameterDescriptors(), {"gui", "fsaa"}, ""), choices);
    EXPECT_EQ(choices, (ci::ChoiceList{{L"None", "none"}})) << "the rebuild offers \"None\" alone again";
}

// Captions are translated when the table is built and stay so until it is
// rebuilt; the captions of the language and unit choices never are.
TEST_F(SettingsDescriptorTableTest, CaptionsFollowTheLanguageOfTheLastBuild)
{
    struct RestoreTranslator
    {
        ~RestoreTranslator()
        {
            // The translator must go first. Rebuilding before that would leave "IT:" captions in
            // the shared table for the tests that follow. Being in a destructor, both steps also
            // run when the test ends early.
            ci::Translation::setTranslatorC({});
            Settings::initDescriptors();
        }
    } restore;

    // Fetches the table on each call, so it sees the state after a rebuild, and returns the text
    // as a copy. A path of one part, such as {"backup"}, names a group; a second part names a
    // setting in it.
    const auto caption = [](const std::vector<std::string>& path)
    {
        return boost::any_cast<std::wstring>(
            ci::getDescriptorByBindPath(Settings::getParameterDescriptors(), path, "")->at("name"));
    };
    const auto choices = [](const std::vector<std::string>& path)
    {
        ci::ChoiceList list;
        ci::getDescriptorChoices(*ci::getDescriptorByBindPath(Settings::getParameterDescriptors(), path, ""),
                                 list);
        return list;
    };

    // Makes sure the table exists before the translator is set. If this test runs first, the table
    // would otherwise be built with translated captions, and the "no rebuild yet" check would
    // fail.
    Settings::getParameterDescriptors();
    // Marks each caption with a prefix instead of a real translation. Widening the text character
    // by character is enough for the plain ASCII captions checked here.
    ci::Translation::setTranslatorC([](const char* text, std::wstring& out)
                                    { out = L"IT:" + std::wstring(text, text + std::strlen(text)); });
    EXPECT_EQ(caption({"gui", "color_scheme"}), L"Color scheme") << "no rebuild yet";

    Settings::initDescriptors();
    EXPECT_EQ(caption({"gui", "color_scheme"}), L"IT:Color scheme");
    EXPECT_EQ(caption({"backup"}), L"IT:Backup");
    // Only the captions change; the codes "dark" and "light", which are what gets stored, stay the
    // same.
    EXPECT_EQ(choices({"gui", "color_scheme"}),
              (ci::ChoiceList{{L"IT:Dark", "dark"}, {L"IT:Light", "light"}}));
    EXPECT_EQ(
        choices({"localization", "language"}),
        (ci::ChoiceList{{L"En US", "en_US"}, {L"It IT", "it_IT"}, {L"Fr FR", "fr_FR"}, {L"Es ES", "es_ES"}}));
    EXPECT_EQ(choices({"localization", "units"}),
              (ci::ChoiceList{{L"SI", "SI"}, {L"US", "US"}, {L"US 2", "US2"}}));
}

TEST_F(SettingsDescriptorTableTest, BackupDescriptorIsTheNinthGroup)
{
    // Kept in a local, because the reference that any_cast gives below points into this map.
    const ParameterMap backup = Settings::getBackupDescriptor();
    EXPECT_TRUE(
        test::sameMap(boost::any_cast<const std::vector<ParameterMap>&>(backup.at("parameter_map"))[1],
                      boost::any_cast<const std::vector<ParameterMap>&>(
                          Settings::getParameterDescriptors()[8].at("parameter_map"))[1]));
}

// The system language decides the default language and the report folder of
// the favourite templates.
struct LanguageCase
{
    // One of the wxWidgets wxLANGUAGE_ constants.
    int systemLanguage;
    const char* language;
    const wchar_t* reportFolder;
};

// Not derived from the fixture above, since that one fixes the system to French while here each
// case sets its own language.
class SettingsSystemLanguageTest : public ::testing::TestWithParam<LanguageCase>
{
};

TEST_P(SettingsSystemLanguageTest, LanguageAndFavouriteTemplates)
{
    const LanguageCase c = GetParam();
    // Must come before the Settings is made, because its defaults are taken from the system
    // language at that moment.
    const test::ScopedSystemLanguage language(c.systemLanguage);
    const Settings settings;
    std::string code;
    ci::get_param("language", test::group(settings, "localization"), code);
    EXPECT_EQ(code, c.language);
    EXPECT_TRUE(test::sameValue(test::group(settings, "print").at("favourite_templates"),
                                favourites(c.reportFolder)));
}

// Both kinds of Italian lead to it_IT. French and Spanish fall back to en_US although the language
// setting offers fr_FR and es_ES, so being among the choices does not make a language the default.
INSTANTIATE_TEST_SUITE_P(Systems, SettingsSystemLanguageTest,
                         ::testing::Values(LanguageCase{wxLANGUAGE_ITALIAN, "it_IT", L"it_IT"},
                                           LanguageCase{wxLANGUAGE_ITALIAN_SWISS, "it_IT", L"it_IT"},
                                           LanguageCase{wxLANGUAGE_FRENCH, "en_US", L"en_US"},
                                           LanguageCase{wxLANGUAGE_SPANISH, "en_US", L"en_US"},
                                           LanguageCase{wxLANGUAGE_ENGLISH_US, "en_US", L"en_US"}));

} // namespace
} // namespace Veltrin
