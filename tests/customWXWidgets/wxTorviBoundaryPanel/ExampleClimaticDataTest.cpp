// The made-up country of tests/data/climatic/Example, loaded as the program
// loads a country folder of its resources: the values its README.md lists
// must be what the loader reads, so that a broken sample fails the suite.

#include "heat_conduction_2d/Climatic.h"
#include "heat_conduction_2d/ClimaticCountryLoader.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace example_climatic_data_test
{

namespace fs = std::filesystem;
using ci::heat_conduction_2d::ClimaticCity;
using ci::heat_conduction_2d::ClimaticCountryList;
using ci::heat_conduction_2d::ClimaticCountryLoader;

// Gives a test its own resources and user folders under the system's temporary directory, with the
// sample country copied in, so the loader works on a copy and not on the test data itself. The
// test runs the loader's start-up pass over these folders and compares the country it appends with
// tables of expected cities and towns. The folders are removed after the test, also when an
// assertion ends it early.
class ExampleClimaticDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture's address is part of the name, so two fixtures alive in one process never
        // share a folder.
        root =
            fs::temp_directory_path() /
            ("veltrin-example-climatic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // Has to come before the copy: fs::copy creates the Example folder itself but not missing
        // parents.
        fs::create_directories(root / "resources" / "Data");
        fs::create_directories(root / "user");
        fs::copy(fs::path(VELTRIN_TEST_DATA_DIR) / "climatic" / "Example",
                 root / "resources" / "Data" / "Example", fs::copy_options::recursive);
    }
    void TearDown() override
    {
        // With an error code remove_all reports a failed deletion here instead of throwing, so
        // leftover files do not fail the test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Everything the test writes lies below this folder, so removing it is the whole clean-up.
    fs::path root;
};

TEST_F(ExampleClimaticDataTest, LoadsAsTheFourthCountryWithTheValuesItsReadmeLists)
{
    // Declared before the loader, whose callback holds a reference to it, so it is destroyed after
    // the loader.
    std::vector<std::wstring> reports;
    // The loader fills this shared list, and the test reads the results from it.
    auto countries = boost::make_shared<ClimaticCountryList>();
    ClimaticCountryLoader loader(root / "resources", root / "user", countries,
                                 [&reports](const std::wstring& message) { reports.push_back(message); });
    loader.loadStartUpCountries();

    // The three built-in countries stay placeholders in front of it.
    ASSERT_EQ(countries->size(), 4u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE((*countries)[i].m_cities.empty());
    const auto& example = (*countries)[3];
    EXPECT_EQ(example.m_strName, L"Example");
    // Reports about other countries are allowed; only one that names Example fails the test.
    for (const std::wstring& report : reports)
        EXPECT_EQ(report.find(L"Example"), std::wstring::npos) << std::string(report.begin(), report.end());

    // A fatal check, because the loop below indexes three cities; a shorter list must stop the
    // test here.
    ASSERT_EQ(example.m_cities.size(), 3u);
    const struct
    {
        const wchar_t* id;
        const wchar_t* name;
        float altitude;
        int zone;
        float gradient;
        bool winter;
        // Compared only where winter is true; the 0.0f of the other rows is a filler and not an
        // expected value.
        float winterT;
        float januaryT;
        float januaryPv;
    } cities[] = {{L"EXA", L"Ardenvale", 100.0f, 1, 0.0f, false, 0.0f, 1.5f, 620.0f},
                  {L"EXB", L"Velmorth", 350.0f, 2, 1.0f / 180.0f, true, -7.0f, -1.0f, 520.0f},
                  {L"EXC", L"Quillstead", 20.0f, 0, 1.0f / 170.0f, false, 0.0f, 6.0f, 800.0f}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const ClimaticCity& city = example.m_cities[i];
        EXPECT_EQ(city.m_strID, cities[i].id);
        EXPECT_EQ(city.m_strName, cities[i].name);
        EXPECT_FLOAT_EQ(city.m_fAltitude, cities[i].altitude);
        EXPECT_EQ(city.m_iGradientZone, cities[i].zone);
        // The table's quotients, such as 1/180, are rounded to float, so the comparison allows for
        // a few units in the last place.
        EXPECT_FLOAT_EQ(city.m_fGradient, cities[i].gradient);
        EXPECT_EQ(city.validWinterProjectT(), cities[i].winter);
        if (cities[i].winter)
        {
            EXPECT_FLOAT_EQ(city.m_fWinterProjectT, cities[i].winterT);
        }
        // Index 0 is January, the only month compared here; a wrong value in a later month would
        // pass this test.
        EXPECT_FLOAT_EQ(city.m_fT[0], cities[i].januaryT);
        EXPECT_FLOAT_EQ(city.m_fPv[0], cities[i].januaryPv);
    }

    ASSERT_EQ(example.m_towns.size(), 5u);
    const struct
    {
        const wchar_t* label;
        const wchar_t* city;
        // One name starts with a letter outside ASCII, written as an escape, so the test also
        // notices when the loader decodes the file's text wrongly.
        const wchar_t* name;
        float altitude;
    } towns[] = {{L"AV1", L"EXA", L"Brindlemoor", 300.0f},
                 {L"AV2", L"EXA", L"\u00C9lanford", 150.0f},
                 {L"VM1", L"EXB", L"Morrowdene", 480.0f},
                 {L"VM2", L"EXB", L"Fennick Hollow", 520.0f},
                 {L"QS1", L"EXC", L"Saltmere", 35.0f}};
    for (std::size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        // The ID is the town's position in the country's whole list and does not restart with each
        // city: VM1, the first town of EXB, has 2.
        EXPECT_EQ(example.m_towns[i].m_iID, static_cast<int>(i));
        EXPECT_EQ(example.m_towns[i].m_strLabel, towns[i].label);
        // Ties the town to its city by the city's ID string, EXA, EXB or EXC, not by an index.
        EXPECT_EQ(example.m_towns[i].m_strCityID, towns[i].city);
        EXPECT_EQ(example.m_towns[i].m_strName, towns[i].name);
        EXPECT_FLOAT_EQ(example.m_towns[i].m_fAltitude, towns[i].altitude);
    }
    // The town the road test takes lies 200 m above its city.
    EXPECT_FLOAT_EQ(example.m_towns[0].m_fAltitude - example.m_cities[0].m_fAltitude, 200.0f);
}

} // namespace example_climatic_data_test
