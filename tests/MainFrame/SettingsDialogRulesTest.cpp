// The settings dialogs' rules without a window: which warnings an accepted
// edit shows, what the accepted map keeps of the one before, and which
// fields refuse what the user types.

#include "SettingsDialogRules.h"

#include "ProjectData.h"
#include "Settings.h"

#include "parameter/Descriptors.h"
#include "parameter/ParameterMapVector.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Veltrin;

// These repeat the full wording of the warnings, so a change of the text in the rules must be made
// here too.
const char* const languageWarning = "The new selected language will be fully applied at next program run.";
const char* const nextRunWarning = "New settings will be applied at next program run.";

// Gives the nested map of a group for editing in place, adding an empty one when the group is
// missing. The reference points into `settings`, so it must not be used after that map is gone or
// the group's entry is replaced.
ci::ParameterMap& group(ci::ParameterMap& settings, const char* bind)
{
    ci::ParameterMap* found = ci::pparam(bind, settings);
    if (!found)
    {
        settings[bind] = ci::ParameterMap();
        // The lookup is repeated because the reference must be to the map now stored in
        // `settings`, not to the temporary assigned to it.
        found = ci::pparam(bind, settings);
    }
    return *found;
}

// A missing group or value is recorded as a failure and gives an empty T, so the calling test goes
// on.
template <class T> T valueIn(const ci::ParameterMap& settings, const char* groupBind, const char* bind)
{
    T value{};
    const ci::ParameterMap* found = ci::pparam(groupBind, settings);
    // The null check comes first, so a missing group is never dereferenced.
    EXPECT_TRUE(found && ci::get_param(bind, *found, value)) << groupBind << "/" << bind;
    return value;
}

// Vectors of character pointers would compare addresses; as strings they compare by content.
std::vector<std::string> texts(const std::vector<const char*>& warnings)
{
    return {warnings.begin(), warnings.end()};
}

TEST(SettingsDialogRulesTest, WarningsFollowWhatChanged)
{
    const ci::ParameterMap previous = Settings().m_parameters;
    struct Case
    {
        const char* what;
        const char* groupBind;
        const char* bind;
        std::string value;
        std::vector<std::string> warnings;
    };
    // The first case writes back the value just read from the defaults, so setting a value without
    // changing it must give no warning.
    const std::vector<Case> cases{
        {"nothing", "gui", "fsaa", valueIn<std::string>(previous, "gui", "fsaa"), {}},
        {"the language", "localization", "language", "it_IT", {languageWarning}},
        // A stored French language reads as English for resources, but it is
        // still another language for the interface.
        {"the language to French", "localization", "language", "fr_FR", {languageWarning}},
        {"the multisampling", "gui", "fsaa", "very_high", {nextRunWarning}},
        {"the colour scheme", "gui", "color_scheme", "a scheme of its own", {nextRunWarning}},
        // Units, grid, backups and the rest take effect at once.
        {"the units", "localization", "units", "US", {}},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a new copy, so its warnings come from its one edit.
        ci::ParameterMap edited = previous;
        ci::set_param(c.bind, group(edited, c.groupBind), c.value);
        EXPECT_EQ(texts(settingsChangeWarnings(previous, edited)), c.warnings) << c.what;
    }

    // With both kinds of change, both warnings are shown, the language one first.
    ci::ParameterMap both = previous;
    ci::set_param("language", group(both, "localization"), std::string("it_IT"));
    ci::set_param("color_scheme", group(both, "gui"), std::string("another"));
    EXPECT_EQ(texts(settingsChangeWarnings(previous, both)),
              (std::vector<std::string>{languageWarning, nextRunWarning}));

    // A settings map without a language is in English: setting English is no change.
    ci::ParameterMap noLanguage = previous;
    group(noLanguage, "localization").erase("language");
    // Copied after the erasure, so the two maps differ just by the explicit "en_US".
    ci::ParameterMap english = noLanguage;
    ci::set_param("language", group(english, "localization"), std::string("en_US"));
    EXPECT_TRUE(settingsChangeWarnings(noLanguage, english).empty());
}

// acceptedSettings takes the edits from the second map but the favourite templates from the first,
// whatever list the edited map carries.
TEST(SettingsDialogRulesTest, AcceptedSettingsKeepTheFavouriteTemplates)
{
    const std::vector<std::wstring> favourites{L"/Reports/mine.xml", L"/Reports/other.xml"};
    ci::ParameterMap previous = Settings().m_parameters;
    ci::set_param("favourite_templates", group(previous, "print"), favourites);

    ci::ParameterMap edited = previous;
    // A list different from the previous one shows which of the two maps the result took it from.
    ci::set_param("favourite_templates", group(edited, "print"), std::vector<std::wstring>{L"/changed.xml"});
    ci::set_param("units", group(edited, "localization"), std::wstring(L"US"));
    const ci::ParameterMap accepted = acceptedSettings(previous, edited);
    EXPECT_EQ((valueIn<std::vector<std::wstring>>(accepted, "print", "favourite_templates")), favourites);
    EXPECT_EQ(valueIn<std::wstring>(accepted, "localization", "units"), L"US") << "the edit itself is kept";

    // Settings that had none get an empty list, not the dialog's.
    ci::ParameterMap without = previous;
    // `edited` still holds "/changed.xml", so an empty result proves that the list was not taken
    // from it. valueIn also requires the key to be present, so the empty list must really be
    // stored.
    group(without, "print").erase("favourite_templates");
    EXPECT_TRUE((valueIn<std::vector<std::wstring>>(acceptedSettings(without, edited), "print",
                                                    "favourite_templates"))
                    .empty());
}

// The field may hold either a digest or a clear code when the dialog is accepted. A digest must
// pass through unchanged, because digesting it again would store something that no longer matches
// the code.
TEST(SettingsDialogRulesTest, TheBetaCodeIsStoredAsItsDigest)
{
    const ci::ParameterMap previous = Settings().m_parameters;
    // The cases rely on secretDigest giving the same result for the same text: "open sesame" typed
    // in clear must end up equal to this value.
    const std::wstring digest = Settings::secretDigest(L"open sesame");
    struct Case
    {
        const char* what;
        std::wstring shown;
        std::wstring stored;
    };
    const std::vector<Case> cases{
        {"a stored digest left alone", digest, digest},
        {"a code typed in clear", L"open sesame", digest},
        {"a code another user typed", L"other code", Settings::secretDigest(L"other code")},
        {"the field emptied", L"", L""},
    };
    for (const Case& c : cases)
    {
        ci::ParameterMap edited = previous;
        ci::set_param("betas_password", group(edited, "updates"), c.shown);
        const std::wstring stored = valueIn<std::wstring>(acceptedSettings(previous, edited), "updates",
                                                          "betas_password");
        EXPECT_EQ(stored, c.stored) << c.what;
        // An emptied field is stored empty, not as the digest of an empty text, so the form of a
        // digest is checked just for the other cases.
        if (!stored.empty())
        {
            EXPECT_TRUE(Settings::isSecretDigest(stored)) << c.what;
        }
    }
}

// The descriptor of `path` below `descriptors`, or null.
const ci::ParameterMap* descriptorAt(const std::vector<ci::ParameterMap>& descriptors,
                                     const std::vector<std::string>& path)
{
    return ci::getDescriptorByBindPath(descriptors, path, std::string());
}

// A null descriptor and one without the flag both count as not strict, so a true answer also
// proves that the path was found.
bool isStrict(const ci::ParameterMap* descriptor)
{
    bool strict = false;
    return descriptor && ci::get_param("strict", *descriptor, strict) && strict;
}

TEST(SettingsDialogRulesTest, NumberFieldsOfTheDialogsAreStrict)
{
    // checkedDescriptors returns its own list with the number fields marked strict, while flags
    // and texts stay unmarked.
    const std::vector<ci::ParameterMap> checked = checkedDescriptors(Settings::getParameterDescriptors());
    EXPECT_TRUE(isStrict(descriptorAt(checked, {"backup", "auto_backup_interval"})));
    EXPECT_TRUE(isStrict(descriptorAt(checked, {"width", "construction_lines"}))) << "a float";
    EXPECT_FALSE(isStrict(descriptorAt(checked, {"backup", "auto_backup"}))) << "a flag";
    EXPECT_FALSE(isStrict(descriptorAt(checked, {"updates", "betas_password"}))) << "a text";
    // The application's own table is left as it is.
    EXPECT_FALSE(isStrict(descriptorAt(Settings::getParameterDescriptors(), {"backup", "auto_backup_interval"})));

    // The project's tags go through the same function, and a text such as the project name must
    // still take whatever is typed.
    const std::vector<ci::ParameterMap> tags = checkedDescriptors(ProjectData::getUserParamsDescriptors());
    EXPECT_FALSE(isStrict(descriptorAt(tags, {"project_tags", "project_name"})));
}

} // namespace
