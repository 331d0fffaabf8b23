#include "ClimaticStartUp.h"
#include "ModalDialogAnswers.h"
#include "ShellTestSupport.h"

#include "ProcessLog.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

namespace fs = std::filesystem;
using ci::test::ModalDialogAnswers;
using ci::test::ShellScratch;
using ci::test::writeText;
using TorviKastelworksWidgets::StartUpMessages;
using Veltrin::ClimaticStartUp;

// One city and one town, in the files' own column layout.
const char citiesCsv[] = "Region,ID,Zone,Name,Altitude,T1,T2,T3,T4,T5,T6,T7,T8,T9,T10,T11,T12,"
                         "P1,P2,P3,P4,P5,P6,P7,P8,P9,P10,P11,P12,Gradient,Winter\n"
                         "North,AA,1,Alpha,100,-2,-1,0,1,2,3,4,5,6,7,8,9,"
                         "600,650,700,750,800,850,900,950,1000,1050,1100,1150\n";
const char townsCsv[] = "Label,City,Name,Altitude,Column5,Column6,Code\n"
                        "L1,AA,Town A,120,1.5,7,1001\n";
// Too few columns: parsing fails.
const char brokenCitiesCsv[] = "Region,ID,Zone,Name,Altitude\nNorth,AA\n";

class ClimaticStartUpTest : public ::testing::Test
{
protected:
    fs::path resources() const { return m_scratch.path() / "resources"; }

    void writeCountry(const std::string& folder, const char* cities = citiesCsv) const
    {
        writeText(resources() / "Data" / folder / "climaticCities.csv", cities);
        writeText(resources() / "Data" / folder / "climaticTowns.csv", townsCsv);
    }

    ClimaticStartUp makeStartUp() const
    {
        return ClimaticStartUp(wxString::FromUTF8(resources().u8string()), m_scratch.text() + "/user",
                               m_messages);
    }

    static std::vector<std::wstring> names(const ClimaticStartUp& startUp)
    {
        std::vector<std::wstring> result;
        for (const auto& country : *startUp.countries())
            result.push_back(country.m_strName + L"|" + country.m_strCode);
        return result;
    }

    ShellScratch m_scratch;
    std::ostringstream m_batchOutput;
    StartUpMessages m_messages{&m_batchOutput};
    ModalDialogAnswers m_answers; // a box without a queued answer fails the test
};

TEST_F(ClimaticStartUpTest, BuiltInCountriesFirstThenTheScannedFoldersInSortedOrder)
{
    writeCountry("it_IT_10349_1994");
    writeCountry("es_ES");
    writeCountry("it_IT");
    writeCountry("de_DE");
    writeCountry("at_AT");
    fs::create_directories(resources() / "Data" / "empty_folder"); // no CSV files
    writeText(resources() / "Data" / "fr_FR", "a plain file is not a country");

    ClimaticStartUp startUp = makeStartUp();
    startUp.loadStartUpCountries();
    EXPECT_EQ(names(startUp), (std::vector<std::wstring>{L"Italia (UNI 10349:1994)|IT", L"Espa\u00f1a|ES",
                                                          L"Italia (UNI 10349:2016)|IT", L"at_AT|at_AT",
                                                          L"de_DE|de_DE"}));
    for (const auto& country : *startUp.countries())
        EXPECT_EQ(country.getCityIdx(L"AA"), 0) << country.m_strName;
    EXPECT_TRUE(m_answers.messages().empty());
    EXPECT_TRUE(m_batchOutput.str().empty());
}

TEST_F(ClimaticStartUpTest, MissingBuiltInCountriesArePlaceholdersWithLogLinesAndNoBox)
{
    writeCountry("es_ES");
    writeCountry("de_DE");
    const std::size_t before = errorLogText().size();
    ClimaticStartUp startUp = makeStartUp();
    startUp.loadStartUpCountries();

    ASSERT_EQ(startUp.countries()->size(), 4u);
    EXPECT_TRUE((*startUp.countries())[0].m_cities.empty());
    EXPECT_EQ((*startUp.countries())[0].m_strName, L"Italia (UNI 10349:1994)");
    EXPECT_FALSE((*startUp.countries())[1].m_cities.empty());
    EXPECT_TRUE((*startUp.countries())[2].m_cities.empty());
    EXPECT_EQ((*startUp.countries())[3].m_strName, L"de_DE");
    const std::string added = errorLogText().substr(before);
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 2) << added;
    EXPECT_NE(added.find("Italia (UNI 10349:1994)"), std::string::npos);
    EXPECT_NE(added.find("Italia (UNI 10349:2016)"), std::string::npos);
    EXPECT_TRUE(m_answers.messages().empty());
}

TEST_F(ClimaticStartUpTest, CountriesThatDoNotParseKeepTheirIndexAsPlaceholders)
{
    writeCountry("it_IT_10349_1994");
    writeCountry("es_ES", brokenCitiesCsv);
    writeCountry("it_IT");
    writeCountry("aa_AA", brokenCitiesCsv);
    writeCountry("de_DE");
    m_answers.answer(wxID_OK); // the built-in one is reported; the folder one is silent

    ClimaticStartUp startUp = makeStartUp();
    startUp.loadStartUpCountries();
    EXPECT_EQ(names(startUp), (std::vector<std::wstring>{L"Italia (UNI 10349:1994)|IT", L"Espa\u00f1a|ES",
                                                          L"Italia (UNI 10349:2016)|IT", L"aa_AA|aa_AA",
                                                          L"de_DE|de_DE"}));
    EXPECT_TRUE((*startUp.countries())[1].m_cities.empty());
    EXPECT_TRUE((*startUp.countries())[3].m_cities.empty());
    EXPECT_FALSE((*startUp.countries())[4].m_cities.empty());
    ASSERT_EQ(m_answers.messages().size(), 1u);
    EXPECT_EQ(m_answers.messages()[0], wxString(L"Error loading climatic data of country Espa\u00f1a"));
    EXPECT_EQ(m_answers.pending(), 0u);
}

TEST_F(ClimaticStartUpTest, InBatchModeEveryMessageGoesToStandardError)
{
    writeCountry("es_ES", brokenCitiesCsv);
    m_messages.setBatchMode(true);
    ClimaticStartUp startUp = makeStartUp();
    startUp.loadStartUpCountries();
    EXPECT_FALSE(startUp.loadClimaticCountry(L"es_ES", L"Espa\u00f1a", L"ES", true));
    EXPECT_EQ(startUp.countries()->size(), 3u);

    const std::string text = m_batchOutput.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find("Error loading climatic data of country Espa\xC3\xB1"
                        "a"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("es_ES has already been loaded"), std::string::npos) << text;
    EXPECT_TRUE(m_answers.messages().empty());
}

} // namespace
