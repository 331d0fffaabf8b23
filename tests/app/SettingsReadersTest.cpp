// Readers of single settings and the anti-aliasing choices.

#include "Settings.h"
#include "SettingsTestSupport.h"

#include "parameter/Descriptors.h"
#include "parameter/Parameters.h"
#include "rendering/DeviceInfoOGL.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

namespace Veltrin
{
namespace
{

using ci::ParameterMap;

// Looks the descriptor up afresh on each call, so the result reflects whatever the last
// updateFSAA() left in the shared table. The table must hold an entry at gui, fsaa, because the
// found pointer is dereferenced directly.
ci::ChoiceList fsaaChoices()
{
    ci::ChoiceList choices;
    ci::getDescriptorChoices(
        *ci::getDescriptorByBindPath(Settings::getParameterDescriptors(), {"gui", "fsaa"}, ""), choices);
    return choices;
}

// One device paired with one stored key. The last three fields are expectations: the keys on offer
// in table order, the key left after checkFSAAParameter(), and the sample count read after that
// check.
struct FSAACase
{
    const char* name;
    bool multisample;
    int maxSamples;
    const char* stored;
    std::vector<std::string> offered;
    const char* afterCheck;
    int samples;
};

class SettingsFSAATest : public ::testing::TestWithParam<FSAACase>
{
protected:
    // Rebuilds the table afterwards: the choices are changed in the table itself.
    test::ScopedSystemLanguage m_language{wxLANGUAGE_ENGLISH_US};
};

TEST_P(SettingsFSAATest, ChoicesFollowTheDevice)
{
    const FSAACase& c = GetParam();
    ci::DeviceInfoOGL device;
    device.m_bMultisample = c.multisample;
    device.m_iMaxSamples = c.maxSamples;
    // Changes the shared descriptor table, so it has to run before fsaaChoices() reads the choices
    // back.
    Settings::updateFSAA(&device);

    std::vector<std::string> offered;
    for (const auto& choice : fsaaChoices())
        offered.push_back(choice.second);
    EXPECT_EQ(offered, c.offered);

    Settings settings;
    // Wrapped in std::string because the any_cast below asks for exactly that type and would throw
    // on a stored character pointer.
    ci::set_param("fsaa", test::group(settings, "gui"), std::string(c.stored));
    settings.checkFSAAParameter();
    EXPECT_EQ(boost::any_cast<std::string>(test::group(settings, "gui").at("fsaa")), c.afterCheck);
    EXPECT_EQ(settings.getFSAASamples(), c.samples);
}

// A limit of 8 keeps the keys worth 0, 2 and 8 samples and drops high (16) and very_high (32). A
// stored very_high then falls back to none with 0 samples, not to medium, the best remaining
// choice. Without multisampling the limit of 16 counts for nothing and only none is offered.
INSTANTIATE_TEST_SUITE_P(
    Devices, SettingsFSAATest,
    ::testing::Values(
        FSAACase{
            "eight samples, very high stored", true, 8, "very_high", {"none", "low", "medium"}, "none", 0},
        FSAACase{"eight samples, medium stored", true, 8, "medium", {"none", "low", "medium"}, "medium", 8},
        FSAACase{"no multisampling", false, 16, "low", {"none"}, "none", 0},
        FSAACase{"thirty-two samples",
                 true,
                 32,
                 "very_high",
                 {"none", "low", "medium", "high", "very_high"},
                 "very_high",
                 32},
        FSAACase{
            "unknown key", true, 32, "ultra", {"none", "low", "medium", "high", "very_high"}, "none", 0}));

TEST(SettingsFSAASamplesTest, TableAndUnknownKey)
{
    const auto& rows = Settings::fsaaSamples();
    // Has to stop the test on a mismatch: the loop below runs to rows.size() but also indexes
    // expected, which has five entries.
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::pair<std::string, int>> expected{
        {"none", 0}, {"low", 2}, {"medium", 8}, {"high", 16}, {"very_high", 32}};
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].value, expected[i].first);
        EXPECT_EQ(rows[i].samples, expected[i].second);
    }
    EXPECT_EQ(rows[2].caption, L"Medium");

    // No check against the choices: a key outside the table gives 0 samples.
    Settings settings;
    ci::set_param("fsaa", test::group(settings, "gui"), std::string("ultra"));
    EXPECT_EQ(settings.getFSAASamples(), 0);
    // With the whole group gone the reader still answers 0 instead of throwing.
    settings.m_parameters.erase("gui");
    EXPECT_EQ(settings.getFSAASamples(), 0);
}

TEST(SettingsLanguageTest, LocaleAndResourceLanguage)
{
    struct Case
    {
        boost::any stored; // empty: no "language" key
        const char* locale;
        const char* resources;
    };
    // The two readers differ for fr_FR and es_ES: the locale keeps the stored value while the
    // resource language falls back to en_US. Only it_IT and en_US pass through both. A wide string
    // is accepted like a narrow one, and a missing key or a value of another type, such as the
    // integer 7, gives en_US from both.
    const std::vector<Case> cases{{std::string("fr_FR"), "fr_FR", "en_US"},
                                  {std::string("es_ES"), "es_ES", "en_US"},
                                  {std::string("it_IT"), "it_IT", "it_IT"},
                                  {std::string("en_US"), "en_US", "en_US"},
                                  {std::wstring(L"it_IT"), "it_IT", "it_IT"},
                                  {boost::any(), "en_US", "en_US"},
                                  {7, "en_US", "en_US"}};
    for (const Case& c : cases)
    {
        ParameterMap localization;
        if (!c.stored.empty())
            localization["language"] = c.stored;
        // Starting from a text that no case expects proves that the readers write their output
        // even when they fall back.
        std::string locale = "before";
        std::string resources = "before";
        Settings::getCurrentLocaleLanguage(localization, locale);
        Settings::getCurrentLanguage(localization, resources);
        EXPECT_EQ(locale, c.locale);
        EXPECT_EQ(resources, c.resources);

        Settings settings;
        settings.m_parameters["localization"] = localization;
        settings.getCurrentLocaleLanguage(locale);
        settings.getCurrentLanguage(resources);
        EXPECT_EQ(locale, c.locale);
        EXPECT_EQ(resources, c.resources);
    }

    Settings withoutGroup;
    withoutGroup.m_parameters.erase("localization");
    std::string language;
    withoutGroup.getCurrentLocaleLanguage(language);
    EXPECT_EQ(language, "en_US");
}

TEST(SettingsTemplateTest, StartUpTemplate)
{
    Settings settings;
    // A non-empty start separates the two outcomes: an empty setting returns false and still
    // overwrites the output with an empty string, whereas a missing group, tested last, does not
    // touch it.
    std::wstring file = L"unchanged";
    EXPECT_FALSE(settings.getTemplateFileName(file)) << "the default is empty";
    EXPECT_EQ(file, L"");

    // The stored name is UTF-8: the two bytes c3 a9 must come back as the single wide character
    // U+00E9.
    ci::set_param("file_name", test::group(settings, "template"), std::string("/t/\xc3\xa9.vt"));
    EXPECT_TRUE(settings.getTemplateFileName(file));
    EXPECT_EQ(file, L"/t/\u00e9.vt");

    // True does not prove that a template was configured: here it comes back with the caller's own
    // earlier text.
    settings.m_parameters.erase("template");
    file = L"kept";
    EXPECT_TRUE(settings.getTemplateFileName(file)) << "a missing group leaves the output alone";
    EXPECT_EQ(file, L"kept");
}

} // namespace
} // namespace Veltrin
