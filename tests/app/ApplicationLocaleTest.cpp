/*
 * Runs the application's locale setup against message catalogues compiled on the spot and reads
 * the outcome back through the two string translators. The fixture writes catalogue sources into a
 * scratch folder, has msgfmt compile them, and its tests hand that folder to initLocale. A
 * wxLocale puts the previous locale back when it is destroyed, so translated texts are read while
 * it is still in scope. The remaining checks cover the C numeric locale, what gets logged, and the
 * order of the catalogue names.
 */
#include "ApplicationLocale.h"
#include "ShellTestSupport.h"

#include "ProcessLog.h"
#include "Translation.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <clocale>
#include <cstdio>

namespace
{

namespace fs = std::filesystem;
using ci::test::ShellScratch;
using ci::test::writeText;
using TorviKastelworksWidgets::initLocale;

// Records what the toolkit logs, so that a warning (shown as a box by a GUI
// application) is seen.
class RecordingLog : public wxLog
{
public:
    std::vector<wxString> m_messages;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        // wxWidgets numbers its levels upwards from fatal errors at 0, so errors, warnings and
        // plain messages are kept while status, info, debug and trace texts are dropped.
        if (level <= wxLOG_Message)
            m_messages.push_back(text);
    }
};

std::string poFile(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // The entry with the empty id is the gettext header; its charset makes the two UTF-8 bytes of
    // the degree sign one character. Ids and translations are inserted unescaped, so they must
    // hold no quotes or backslashes.
    std::string text = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    for (const auto& [id, translation] : entries)
        text += "msgid \"" + id + "\"\nmsgstr \"" + translation + "\"\n\n";
    return text;
}

class ApplicationLocaleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TorviKastelworksWidgets::installTranslators();
        // Two catalogues of the list for Italian, in both folder layouts of
        // the loader, and one for German.
        compile(m_resources.path() / "it" / "veltrin.mo",
                poFile({{"Settings", "Impostazioni"}, {"Temperature °C", "Temperatura °C"}}));
        compile(m_resources.path() / "it_IT" / "LC_MESSAGES" / "ci.mo", poFile({{"Material", "Materiale"}}));
        compile(m_resources.path() / "de" / "veltrin.mo", poFile({{"Settings", "Einstellungen"}}));
    }

    void compile(const fs::path& mo, const std::string& po) const
    {
        fs::path source = mo;
        source.replace_extension(".po");
        writeText(source, po);
        ASSERT_EQ(ci::test::runProgram({"msgfmt", "-o", mo.string(), source.string()}), 0) << "msgfmt failed";
    }

    ShellScratch m_resources;
};

std::wstring wide(const wchar_t* text)
{
    // No test expects this start value, so it shows up if the translator leaves the result alone;
    // a null text has to overwrite it with an empty string.
    std::wstring result = L"unset";
    ciStringTranslator(text, result);
    return result;
}

std::wstring narrow(const char* text)
{
    std::wstring result = L"unset";
    ciStringTranslatorC(text, result);
    return result;
}

TEST_F(ApplicationLocaleTest, ItalianTranslatesThroughBothHooksAndMissingTextsStayEnglish)
{
    wxLocale locale;
    initLocale(locale, "it_IT", m_resources.text());
    EXPECT_EQ(wide(L"Settings"), L"Impostazioni");
    EXPECT_EQ(narrow("Settings"), L"Impostazioni");
    // The literal is split because a hex escape swallows every hex digit after it: "\xB0C" would
    // be one escape.
    EXPECT_EQ(narrow("Temperature \xC2\xB0"
                     "C"),
              L"Temperatura \u00B0C");
    EXPECT_EQ(wide(L"Material"), L"Materiale"); // second catalogue, LC_MESSAGES layout
    EXPECT_EQ(std::wstring(ci::Translation::getTranslation("Material")), L"Materiale");
    EXPECT_EQ(wide(L"Not in any catalogue"), L"Not in any catalogue");
    EXPECT_EQ(narrow("Not in any catalogue"), L"Not in any catalogue");
    EXPECT_EQ(wide(nullptr), L"");
    EXPECT_EQ(narrow(nullptr), L"");
}

TEST_F(ApplicationLocaleTest, UnknownOrEmptyCodesGiveTheSystemLanguage)
{
    EXPECT_EQ(TorviKastelworksWidgets::languageOfCode("en_US"), wxLANGUAGE_ENGLISH);
    EXPECT_EQ(TorviKastelworksWidgets::languageOfCode("zh_CN"), wxLANGUAGE_CHINESE_SIMPLIFIED);
    // A catalogue for the system's own language shows that it was chosen.
    const wxString system = wxLocale::GetLanguageCanonicalName(wxLocale::GetSystemLanguage());
    if (system.empty())
        GTEST_SKIP() << "the system's language is not known";
    compile(m_resources.path() / system.utf8_string() / "veltrin.mo", poFile({{"Settings", "System settings"}}));
    // German has a catalogue and the last two codes resemble "it_IT", so a lookup by language
    // alone or without regard to case would show up here.
    for (const char* code : {"de_DE", "", "it", "IT_it"})
    {
        EXPECT_EQ(TorviKastelworksWidgets::languageOfCode(code), wxLANGUAGE_DEFAULT) << code;
        wxLocale locale;
        initLocale(locale, code, m_resources.text());
        EXPECT_EQ(wide(L"Settings"), L"System settings") << code; // neither Italian nor German
    }
}

TEST_F(ApplicationLocaleTest, NumbersKeepThePointAfterRussian)
{
    wxLocale locale;
    initLocale(locale, "ru_RU", m_resources.text());
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(ApplicationLocaleTest, AMissingSystemLocaleIsOneErrorLogLineAndNoToolkitMessage)
{
    auto* recording = new RecordingLog;
    wxLog* previous = wxLog::SetActiveTarget(recording);
    const std::size_t before = errorLogText().size();
    {
        // The inner scope destroys the locale while the recorder is still active, so messages from
        // its destructor count too.
        wxLocale locale;
        initLocale(locale, "cs_CZ", m_resources.text());
    }
    wxLog::SetActiveTarget(previous);
    EXPECT_TRUE(recording->m_messages.empty()) << recording->m_messages.front();
    delete recording;

    const std::string added = errorLogText().substr(before);
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the returned string, so it is copied before the probe
    // for Czech changes the locale.
    const std::string saved = old ? old : "C";
    const bool systemHasCzech = std::setlocale(LC_ALL, "cs_CZ.UTF-8") != nullptr;
    std::setlocale(LC_ALL, saved.c_str());
    if (!systemHasCzech)
    {
        EXPECT_NE(added.find("\"cs_CZ\""), std::string::npos) << added;
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << added;
    }
}

TEST(ApplicationLocaleCatalogueTest, TwentyCataloguesInOrder)
{
    const std::vector<wxString> names = TorviKastelworksWidgets::catalogueNames();
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "wxTorviSoftware1App.mo");
    EXPECT_EQ(names[1], "veltrin.mo");
    EXPECT_EQ(names[2], "ci.mo");
    EXPECT_EQ(names.back(), "wxTorviISOGasMixture.mo");
}

} // namespace
