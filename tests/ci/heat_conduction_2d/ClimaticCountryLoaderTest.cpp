/*
 * Runs the country loader against real files in a scratch folder and compares the records, the
 * cache bytes and the reported messages with expected values. The fixture writes a CSV pair below
 * a resource folder, and the loader under test reads it and keeps a pair of binary caches below
 * the user folder. File times decide which pair a later load reads, so the tests set the CSV times
 * an hour back or ahead instead of relying on the order of writing. Reports from the loaders of
 * one test end up in one shared vector, which is cleared whenever a new loader is made.
 */
#include "ClimaticTestData.h"
#include "support/ScratchFolder.h"

#include "heat_conduction_2d/ClimaticCountryLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

namespace
{

namespace fs = std::filesystem;
namespace data = ci::test::climatic;
using ci::heat_conduction_2d::ClimaticCountryList;
using ci::heat_conduction_2d::ClimaticCountryLoader;
using ci::test::readFileBytes;
using ci::test::ScratchFolder;
using ci::test::writeFileBytes;

// A resource folder and a per-user folder in a scratch folder, and a loader
// over them that records what it reports.
class ClimaticCountryLoaderTest : public ::testing::Test
{
protected:
    fs::path resources() const { return m_root / "resources"; }
    fs::path user() const { return m_root / "user"; }
    // Folder names are UTF-8 in these tests, so they pass through u8path. A plain conversion would
    // read the bytes in the platform's narrow encoding, which can differ on Windows and would
    // break the test with the folder "Česko".
    fs::path csvFolder(const std::string& folder) const { return resources() / "Data" / fs::u8path(folder); }
    fs::path cacheFolder(const std::string& folder) const { return user() / "Data" / fs::u8path(folder); }

    // Writing the files again also renews their times, which makes them newer than caches written
    // earlier. A test that wants the caches to be read must therefore call touch on both CSV files
    // after this, not before.
    void writeCountry(const std::string& folder, const std::string& cities = data::citiesCsv(),
                      const std::string& towns = data::townsCsv()) const
    {
        fs::create_directories(csvFolder(folder));
        writeFileBytes(csvFolder(folder) / "climaticCities.csv", cities);
        writeFileBytes(csvFolder(folder) / "climaticTowns.csv", towns);
    }

    // Moves a file's time by `offset` from now.
    static void touch(const fs::path& path, std::chrono::seconds offset)
    {
        // Offsets of an hour are far larger than the time resolution of a file system, so the
        // comparison of CSV and cache times doesn't depend on how fast the test runs.
        fs::last_write_time(path, fs::file_time_type::clock::now() + offset);
    }

    // The callback holds `this` and appends to the fixture's vector, so a loader must not outlive
    // the fixture. Making a second loader drops the messages of the first, so a check of m_reports
    // covers just the time since the last makeLoader call or explicit clear.
    ClimaticCountryLoader makeLoader()
    {
        m_reports.clear();
        return ClimaticCountryLoader(resources(), user(),
                                     boost::shared_ptr<ClimaticCountryList>(new ClimaticCountryList),
                                     [this](const std::wstring& message) { m_reports.push_back(message); });
    }

    // The declaration order matters: m_root is initialised from m_scratch.path(), and members are
    // initialised in the order they are declared.
    ScratchFolder m_scratch;
    fs::path m_root = m_scratch.path();
    std::vector<std::wstring> m_reports;
};

// Three loaders stand for three program starts over the same folders: the first finds no caches,
// the second finds newer caches, and the third finds one CSV file newer than its cache.
TEST_F(ClimaticCountryLoaderTest, FirstLoadWritesCachesInTheirByteLayoutAndTheSecondReadsThem)
{
    writeCountry("tl_TL");
    auto first = makeLoader();
    ASSERT_TRUE(first.loadClimaticCountry(L"tl_TL", L"Testland", L"TL", true));
    EXPECT_TRUE(m_reports.empty());
    ASSERT_EQ(first.countries()->size(), 1u);
    const auto& country = first.countries()->front();
    EXPECT_EQ(country.m_strName, L"Testland");
    EXPECT_EQ(country.m_strCode, L"TL");
    EXPECT_TRUE(data::sameRecords(country, data::expectedCities(), data::expectedTowns()));

    // The comparison is byte for byte, so a change in the cache format shows up here even if
    // writing and reading still agree with each other. The 5 is the number of towns, which is
    // stored in the cities cache and not in the towns cache.
    EXPECT_EQ(readFileBytes(cacheFolder("tl_TL") / "climaticCities.bin"),
              data::citiesCacheBytes(data::expectedCities(), 5));
    EXPECT_EQ(readFileBytes(cacheFolder("tl_TL") / "climaticTowns.bin"),
              data::townsCacheBytes(data::expectedTowns()));
    // A finished load must leave no temporary file beside the cache.
    EXPECT_FALSE(fs::exists(cacheFolder("tl_TL") / "climaticCities.bin.tmp"));

    // Other CSV content, older than the caches: the second load reads the caches.
    writeCountry("tl_TL", data::citiesCsv().substr(0, data::citiesCsv().find("North,BB")), data::townsCsv());
    // writeCountry has just given the CSV files a fresh time. Without these two calls the loader
    // would read the shortened CSV text, and the check for four cities below would fail.
    touch(csvFolder("tl_TL") / "climaticCities.csv", std::chrono::seconds(-3600));
    touch(csvFolder("tl_TL") / "climaticTowns.csv", std::chrono::seconds(-3600));
    auto second = makeLoader();
    ASSERT_TRUE(second.loadClimaticCountry(L"tl_TL", L"Testland", L"TL", true));
    EXPECT_TRUE(
        data::sameRecords(second.countries()->front(), data::expectedCities(), data::expectedTowns()));
    // The id lookup must work after a load from the cache too, not just after a parse. DD is the
    // fourth city, hence index 3.
    EXPECT_EQ(second.countries()->front().getCityIdx(L"DD"), 3);

    // A CSV file newer than its cache is read again, and both caches are rewritten.
    touch(csvFolder("tl_TL") / "climaticCities.csv", std::chrono::seconds(3600));
    auto third = makeLoader();
    ASSERT_TRUE(third.loadClimaticCountry(L"tl_TL", L"Testland", L"TL", true));
    // The shortened CSV text ends before the second city's line, so one city is left. The
    // rewritten cities cache still carries the count of 5, because the towns did not change.
    EXPECT_EQ(third.countries()->front().m_cities.size(), 1u);
    EXPECT_EQ(readFileBytes(cacheFolder("tl_TL") / "climaticCities.bin"),
              data::citiesCacheBytes({data::expectedCities()[0]}, 5));
}

// Each row spoils one good pair of caches. The load must still succeed with the full records from
// the CSV files, stay silent, and leave good caches behind.
TEST_F(ClimaticCountryLoaderTest, DamagedCachesFallBackToTheCsvFiles)
{
    // The cities cache starts with a file version at offset 0 and the city count at 4, and ends
    // with the town count in its last four bytes. The offsets used below hold for the undamaged
    // bytes, which is why every row starts from a fresh copy.
    const std::string goodCities = data::citiesCacheBytes(data::expectedCities(), 5);
    const std::string goodTowns = data::townsCacheBytes(data::expectedTowns());
    // Offsets into the cities cache: 8 is the first city's record version, 12 its name's count.
    const std::size_t townCountAt = goodCities.size() - 4;
    using Damage = std::function<void(std::string & cities, std::string & towns)>;
    // Writes the value with its lowest byte first, the byte order of the cache. For example,
    // setWord(c, 4, 0x7FFFFFFF) puts FF FF FF 7F at offsets 4 to 7.
    auto setWord = [](std::string& bytes, std::size_t at, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // The counts must fit the data exactly. With a city count of 5 for four records, the town
    // count would be taken as the start of a fifth city; with 3, the fourth city would stand where
    // the town count belongs. Flipping 0x40 in byte 7 turns the count 4 into 1073741828, which
    // must be refused and not used as a size to allocate. A towns cache with just its header is
    // damaged as well, since the cities cache still promises 5 towns.
    const struct
    {
        const char* what;
        Damage damage;
    } cases[] = {
        {"empty cities cache", [](std::string& c, std::string&) { c.clear(); }},
        {"cities cache cut in a city record", [](std::string& c, std::string&) { c.resize(100); }},
        {"cities cache without the town count", [&](std::string& c, std::string&) { c.resize(townCountAt); }},
        {"towns cache cut in a town record", [](std::string&, std::string& t) { t.resize(t.size() - 3); }},
        {"towns cache with its header only", [](std::string&, std::string& t) { t.resize(4); }},
        {"trailing bytes after the towns", [](std::string&, std::string& t) { t += "xxxx"; }},
        {"trailing bytes after the town count", [](std::string& c, std::string&) { c += "yyyy"; }},
        {"huge city count", [&](std::string& c, std::string&) { setWord(c, 4, 0x7FFFFFFF); }},
        {"negative city count", [&](std::string& c, std::string&) { setWord(c, 4, 0xFFFFFFFF); }},
        {"high bit flipped in the city count", [](std::string& c, std::string&) { c[7] ^= 0x40; }},
        {"one city too many", [&](std::string& c, std::string&) { setWord(c, 4, 5); }},
        {"one city too few", [&](std::string& c, std::string&) { setWord(c, 4, 3); }},
        {"huge town count", [&](std::string& c, std::string&) { setWord(c, townCountAt, 0x10000000); }},
        {"town count one too high", [&](std::string& c, std::string&) { setWord(c, townCountAt, 6); }},
        {"town count one too low", [&](std::string& c, std::string&) { setWord(c, townCountAt, 4); }},
        {"unknown city record version", [&](std::string& c, std::string&) { setWord(c, 8, 3); }},
        {"negative town record version", [&](std::string&, std::string& t) { setWord(t, 4, 0xFFFFFFFF); }},
        {"unknown file version", [&](std::string& c, std::string&) { setWord(c, 0, 1); }},
        {"string of count 0", [&](std::string& c, std::string&) { setWord(c, 12, 0); }},
        {"string longer than the file", [&](std::string& c, std::string&) { setWord(c, 12, 900000); }},
        {"string count above the record limit",
         [&](std::string& c, std::string&) { setWord(c, 12, 0xFFFFFFF0); }},
        {"impossible character width", [&](std::string& c, std::string&) { setWord(c, 16, 7); }},
        {"character width bit-flipped to 0", [](std::string& c, std::string&) { c[16] ^= 0x04; }},
    };

    writeCountry("tl_TL");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string cities = goodCities;
        std::string towns = goodTowns;
        c.damage(cities, towns);
        // Guards against a row that changes nothing, which would pass without testing a damaged
        // cache.
        ASSERT_TRUE(cities != goodCities || towns != goodTowns);
        fs::create_directories(cacheFolder("tl_TL"));
        writeFileBytes(cacheFolder("tl_TL") / "climaticCities.bin", cities);
        writeFileBytes(cacheFolder("tl_TL") / "climaticTowns.bin", towns);
        // The CSV files must be older than the spoiled caches. Otherwise the loader would go to
        // the CSV files because of their times, and the damage would never be looked at.
        touch(csvFolder("tl_TL") / "climaticCities.csv", std::chrono::seconds(-3600));
        touch(csvFolder("tl_TL") / "climaticTowns.csv", std::chrono::seconds(-3600));

        auto loader = makeLoader();
        ASSERT_TRUE(loader.loadClimaticCountry(L"tl_TL", L"Testland", L"TL", true));
        // A damaged cache is no error for the user as long as the CSV files can be read, so
        // nothing is reported.
        EXPECT_TRUE(m_reports.empty());
        EXPECT_TRUE(
            data::sameRecords(loader.countries()->front(), data::expectedCities(), data::expectedTowns()));
        // Both caches must be good again, also the one that was not damaged, so that the next
        // start can read them as a pair.
        EXPECT_EQ(readFileBytes(cacheFolder("tl_TL") / "climaticCities.bin"), goodCities);
        EXPECT_EQ(readFileBytes(cacheFolder("tl_TL") / "climaticTowns.bin"), goodTowns);
    }
}

// One loader runs through all rows, so the row order matters: the expected number of countries
// builds up from row to row, and the second row relies on the first having loaded.
TEST_F(ClimaticCountryLoaderTest, ReportsAndResults)
{
    writeCountry("tl_TL");
    writeCountry("bad_city", data::citiesCsv() + "x,EE,1,Eta,10,1,2\n");
    writeCountry("bad_town", data::citiesCsv(), data::townsCsv() + "L9,AA,Short\n");
    writeCountry("bad_number", data::citiesCsv(), data::townsCsv() + "L9,AA,Bad,high,1,2\n");
    fs::create_directories(csvFolder("no_towns"));
    writeFileBytes(csvFolder("no_towns") / "climaticCities.csv", data::citiesCsv());
    writeCountry("bad_utf8", data::citiesCsv() + "x,EE,1,\xFF\xFE,10" + data::monthlyColumns(0) + "\n");
    writeCountry("nan_city", data::citiesCsv() + "x,EE,1,Eta,nan" + data::monthlyColumns(0) + "\n");
    writeCountry("inf_town", data::citiesCsv(), data::townsCsv() + "L9,AA,Hot,120,inf,7\n");
    writeCountry("after", data::citiesCsv());

    auto loader = makeLoader();
    struct Case
    {
        const wchar_t* folder;
        const wchar_t* name;
        bool loaded;
        std::size_t countries;
        std::wstring report;
    };
    // Missing files and malformed files end differently. A country without its two files adds no
    // entry, so the count stays at 1, while one with a bad line adds an empty entry and the count
    // goes up. A line with too few columns gives the bare message; a bad number also gives the
    // file, line and column, both counted from 1.
    const Case cases[] = {
        {L"tl_TL", L"Testland", true, 1, L""},
        {L"tl_TL", L"Testland", false, 1, L"tl_TL has already been loaded"},
        {L"missing", L"Nowhere", false, 1, L"Can't find climatic data of country Nowhere"},
        {L"no_towns", L"Half", false, 1, L"Can't find climatic data of country Half"},
        {L"bad_city", L"Badcity", false, 2, L"Error loading climatic data of country Badcity"},
        {L"bad_town", L"Badtown", false, 3, L"Error loading climatic data of country Badtown"},
        {L"bad_number", L"Badnumber", false, 4,
         L"Error loading climatic data of country Badnumber\n\"" +
             (csvFolder("bad_number") / "climaticTowns.csv").wstring() +
             L"\": line 7, column 4: \"high\" is not a number"},
        // Ill-formed UTF-8 is replaced, not refused.
        {L"bad_utf8", L"Badtext", true, 5, L""},
        {L"nan_city", L"Nanland", false, 6,
         L"Error loading climatic data of country Nanland\n\"" +
             (csvFolder("nan_city") / "climaticCities.csv").wstring() +
             L"\": line 6, column 5: \"nan\" is not a finite number"},
        {L"inf_town", L"Infland", false, 7,
         L"Error loading climatic data of country Infland\n\"" +
             (csvFolder("inf_town") / "climaticTowns.csv").wstring() +
             L"\": line 7, column 5: \"inf\" is not a finite number"},
        {L"after", L"After", true, 8, L""},
        {L"../resources", L"Escape", false, 8, L"Can't find climatic data of country Escape"},
    };
    for (const Case& c : cases)
    {
        // Copies the wide characters one by one into a narrow string, which works because the
        // folder names in this table are plain ASCII.
        SCOPED_TRACE(std::string(c.folder, c.folder + std::wcslen(c.folder)));
        m_reports.clear();
        EXPECT_EQ(loader.loadClimaticCountry(c.folder, c.name, L"XX", true), c.loaded);
        EXPECT_EQ(loader.countries()->size(), c.countries);
        EXPECT_EQ(m_reports,
                  c.report.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.report});
        // The test on the count keeps the second row out: it fails too, and the last entry has its
        // name, but that entry is the real Testland with its records. Rows that add no entry after
        // that are left out by the name, as with Escape, where the last entry is After.
        if (!c.loaded && c.countries > 1 && loader.countries()->back().m_strName == c.name)
        {
            // A placeholder: name and code, no records, no caches.
            EXPECT_TRUE(loader.countries()->back().m_cities.empty());
            EXPECT_TRUE(loader.countries()->back().m_towns.empty());
            EXPECT_EQ(loader.countries()->back().m_strCode, L"XX");
        }
    }
    // A country that failed to parse must leave no cache. A cache left here would be newer than
    // the CSV file and could be read at the next start.
    EXPECT_FALSE(fs::exists(cacheFolder("bad_city") / "climaticCities.bin"));
    EXPECT_FALSE(fs::exists(cacheFolder("nan_city") / "climaticCities.bin"));
    // Index 4 is the country loaded from bad_utf8, after Testland and three empty entries. Its
    // last city was named with the bytes FF FE, and each of them became one replacement character.
    EXPECT_EQ((*loader.countries())[4].m_cities.back().m_strName, L"\uFFFD\uFFFD");

    m_reports.clear();
    // Neither folder exists, so both calls fail in the same way as the missing row above, but with
    // reporting turned off by the last argument.
    EXPECT_FALSE(loader.loadClimaticCountry(L"missing", L"Nowhere", L"XX", false));
    EXPECT_FALSE(loader.loadClimaticCountry(L"bad_city_again", L"Quiet", L"XX", false));
    EXPECT_TRUE(m_reports.empty()) << "without reporting, nothing is reported";
}

// The same bytes give the same name on both roads: read from the CSV file,
// and read back from the cache written from it at the next start.
TEST_F(ClimaticCountryLoaderTest, IllFormedNamesReadTheSameFromTheCsvAndFromTheCache)
{
    struct Name
    {
        const char* what;
        std::string bytes;
        std::wstring text;
    };
    // The number of replacement characters is part of the expectation. A sequence that starts well
    // and is cut short gives one for the whole piece, so E2 82 before "y" becomes a single U+FFFD.
    // Bytes that cannot form the start of a valid sequence give one each, so C0 AF becomes two and
    // F4 90 80 80 becomes four.
    const Name names[] = {
        {"a byte that never starts a character", "Ab\xFFx", L"Ab\uFFFDx"},
        {"a lone continuation byte", "\x80y", L"\uFFFDy"},
        {"a sequence cut by an ASCII byte", "z\xE2\x82y", L"z\uFFFDy"},
        {"an overlong form", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"a number above U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"a sequence cut at the end of the field", "Ort\xC3", L"Ort\uFFFD"},
        {"well-formed text", "K\xC3\xB6ln \xF0\x9F\x8C\xA1", L"K\u00F6ln \U0001F321"},
    };
    std::string cities = data::citiesCsv();
    std::string towns = data::townsCsv();
    int line = 0;
    for (const Name& name : names)
    {
        // The ids N0 to N7 keep the added cities apart in the id lookup, and each town refers to
        // the city with the same name bytes.
        const std::string id = "N" + std::to_string(line++);
        cities += "x," + id + ",1," + name.bytes + ",10" + data::monthlyColumns(0) + "\n";
        towns += "L," + id + "," + name.bytes + ",120,1.5,7\n";
    }
    writeCountry("tl_TL", cities, towns);

    auto fromCsv = makeLoader();
    ASSERT_TRUE(fromCsv.loadClimaticCountry(L"tl_TL", L"Testland", L"TL", true));
    touch(csvFolder("tl_TL") / "climaticCities.csv", std::chrono::seconds(-3600));
    touch(csvFolder("tl_TL") / "climaticTowns.csv", std::chrono::seconds(-3600));
    // The CSV files change, the caches stay newer: the second start reads the caches.
    writeCountry("tl_TL", data::citiesCsv(), data::townsCsv());
    touch(csvFolder("tl_TL") / "climaticCities.csv", std::chrono::seconds(-3600));
    touch(csvFolder("tl_TL") / "climaticTowns.csv", std::chrono::seconds(-3600));
    auto fromCache = makeLoader();
    ASSERT_TRUE(fromCache.loadClimaticCountry(L"tl_TL", L"Testland", L"TL", true));
    EXPECT_TRUE(m_reports.empty());

    const auto& csvCountry = fromCsv.countries()->front();
    const auto& cacheCountry = fromCache.countries()->front();
    // Equal sizes also prove that the second loader read the caches: these hold 4 + 8 = 12 cities,
    // while the CSV file now has just 4.
    ASSERT_EQ(cacheCountry.m_cities.size(), csvCountry.m_cities.size());
    ASSERT_EQ(cacheCountry.m_towns.size(), csvCountry.m_towns.size());
    // The added records follow the standard ones, so name k is at 4 + k among the cities and at 5
    // + k among the towns.
    const std::size_t firstCity = data::expectedCities().size();
    const std::size_t firstTown = data::expectedTowns().size();
    for (std::size_t k = 0; k < std::size(names); ++k)
    {
        SCOPED_TRACE(names[k].what);
        EXPECT_EQ(csvCountry.m_cities[firstCity + k].m_strName, names[k].text);
        EXPECT_EQ(cacheCountry.m_cities[firstCity + k].m_strName, names[k].text);
        EXPECT_EQ(csvCountry.m_towns[firstTown + k].m_strName, names[k].text);
        EXPECT_EQ(cacheCountry.m_towns[firstTown + k].m_strName, names[k].text);
    }
}

// A cache holding a value that is not finite is refused like any damaged
// cache: the CSV files are read again and the caches written anew.
TEST_F(ClimaticCountryLoaderTest, ACacheWithAValueThatIsNotFiniteIsReadAgainFromTheCsvFiles)
{
    writeCountry("tl_TL");
    // Set once before the loop, since the loader doesn't write the CSV files. The caches written
    // in each round are then an hour newer, so they are the first choice.
    touch(csvFolder("tl_TL") / "climaticCities.csv", std::chrono::seconds(-3600));
    touch(csvFolder("tl_TL") / "climaticTowns.csv", std::chrono::seconds(-3600));
    auto cities = data::expectedCities();
    cities[1].m_fT[6] = std::numeric_limits<float>::quiet_NaN();
    auto towns = data::expectedTowns();
    towns[2].m_fAltitude = -std::numeric_limits<float>::infinity();
    // Just one file of each pair is spoiled: a monthly temperature in the cities, then an altitude
    // in the towns. The layout is correct in both, so the value itself must lead to the refusal.
    const std::pair<std::string, std::string> caches[] = {
        {data::citiesCacheBytes(cities, 5), data::townsCacheBytes(data::expectedTowns())},
        {data::citiesCacheBytes(data::expectedCities(), 5), data::townsCacheBytes(towns)},
    };
    for (const auto& [cityBytes, townBytes] : caches)
    {
        fs::create_directories(cacheFolder("tl_TL"));
        writeFileBytes(cacheFolder("tl_TL") / "climaticCities.bin", cityBytes);
        writeFileBytes(cacheFolder("tl_TL") / "climaticTowns.bin", townBytes);
        auto loader = makeLoader();
        ASSERT_TRUE(loader.loadClimaticCountry(L"tl_TL", L"Testland", L"TL", true));
        EXPECT_TRUE(
            data::sameRecords(loader.countries()->front(), data::expectedCities(), data::expectedTowns()));
        EXPECT_EQ(readFileBytes(cacheFolder("tl_TL") / "climaticCities.bin"),
                  data::citiesCacheBytes(data::expectedCities(), 5));
        EXPECT_EQ(readFileBytes(cacheFolder("tl_TL") / "climaticTowns.bin"),
                  data::townsCacheBytes(data::expectedTowns()));
    }
}

// The three built-in countries come first in a fixed order, then the other folders in Data sorted
// by name. A country that can't be loaded keeps its place as an empty entry, so the ones after it
// don't move.
TEST_F(ClimaticCountryLoaderTest, StartUpKeepsEveryCountryAtItsIndex)
{
    writeCountry("zz_Last");
    writeCountry("aa_First");
    writeCountry(u8"Česko");
    writeCountry("mm_Broken", data::citiesCsv() + "x,EE\n");
    // A plain file in Data must not become a country.
    writeFileBytes(resources() / "Data" / "not_a_folder.csv", "x");

    auto loader = makeLoader();
    loader.loadStartUpCountries();
    const ClimaticCountryList& list = *loader.countries();
    // The folders were written in another order, so this order must come from sorting. "Česko"
    // comes last because its first letter has a higher code than "z".
    const std::vector<std::wstring> names{L"Italia (UNI 10349:1994)",
                                          L"España",
                                          L"Italia (UNI 10349:2016)",
                                          L"aa_First",
                                          L"mm_Broken",
                                          L"zz_Last",
                                          L"Česko"};
    ASSERT_EQ(list.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(list[i].m_strName, names[i]) << i;
    EXPECT_EQ(list[0].m_strCode, L"IT");
    EXPECT_EQ(list[1].m_strCode, L"ES");
    EXPECT_EQ(list[2].m_strCode, L"IT");
    // The first three have no files and index 4 has a short city line. Unlike a direct call of
    // loadClimaticCountry, start-up adds an entry for missing files too.
    for (std::size_t i : {0u, 1u, 2u, 4u})
        EXPECT_TRUE(list[i].m_cities.empty()) << i;
    // A country found as a folder takes the folder name as both its name and its code.
    EXPECT_EQ(list[3].m_strCode, L"aa_First");
    EXPECT_EQ(list[3].m_cities.size(), 4u);
    EXPECT_EQ(list[5].m_cities.size(), 4u);
    EXPECT_EQ(list[6].m_cities.size(), 4u) << "a folder name outside ASCII loads as it is";
    EXPECT_TRUE(fs::exists(cacheFolder(u8"Česko") / "climaticTowns.bin"));

    // Only the built-ins report, each once: their files are missing.
    EXPECT_EQ(m_reports,
              (std::vector<std::wstring>{L"Can't find climatic data of country Italia (UNI 10349:1994)",
                                         L"Can't find climatic data of country España",
                                         L"Can't find climatic data of country Italia (UNI 10349:2016)"}));
}

// Malformed files of a built-in country must have the same effect on the indexes as missing ones:
// Spain stays at 1 as an empty entry, and the 2016 Italian data stays at 2.
TEST_F(ClimaticCountryLoaderTest, MalformedBuiltInKeepsTheNextBuiltInAtIndexTwo)
{
    writeCountry("it_IT_10349_1994");
    writeCountry("es_ES", data::citiesCsv(), data::townsCsv() + "L9,AA\n");
    writeCountry("it_IT");
    auto loader = makeLoader();
    loader.loadStartUpCountries();
    const ClimaticCountryList& list = *loader.countries();
    // Three and not six: the folders of the built-in countries are not added a second time when
    // the other folders are listed.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_cities.size(), 4u);
    EXPECT_EQ(list[1].m_strName, L"España");
    EXPECT_TRUE(list[1].m_cities.empty());
    EXPECT_TRUE(list[1].m_towns.empty());
    EXPECT_EQ(list[2].m_strName, L"Italia (UNI 10349:2016)");
    EXPECT_EQ(list[2].m_towns.size(), 5u);
    EXPECT_EQ(m_reports, (std::vector<std::wstring>{L"Error loading climatic data of country España"}));
}

} // namespace
