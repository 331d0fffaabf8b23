/*
 * Checks how CSV text becomes cities, towns and countries, from single lines up to whole files,
 * and how the finished records are looked up. Most tests convert UTF-8 text to wide text and pass
 * it to a parse method, then compare the fields or the type of the exception. Two kinds of failure
 * are kept apart: std::runtime_error for a line that can't be split into enough columns, and
 * boost::bad_lexical_cast for a column that isn't a usable number. One test replaces the global
 * locale while it runs, to show that parsing doesn't depend on it.
 */
#include "ClimaticTestData.h"

#include "heat_conduction_2d/Climatic.h"

#include "StringUtils.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace
{

using ci::heat_conduction_2d::ClimaticCity;
using ci::heat_conduction_2d::ClimaticCountry;
using ci::heat_conduction_2d::ClimaticTown;
namespace data = ci::test::climatic;

// A numeric punctuation with a decimal comma and a point between thousands,
// as many European locales have.
template <class Char> class DecimalComma : public std::numpunct<Char>
{
protected:
    Char do_decimal_point() const override { return Char(','); }
    Char do_thousands_sep() const override { return Char('.'); }
    // The character with value 3, not the digit "3", gives the group size. It repeats to the left,
    // so 1234567 is written as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

// Makes the decimal-comma locale the process's global C++ locale for its lifetime.
class DecimalCommaLocale
{
public:
    // Both facets are needed because narrow and wide streams look up their own numpunct. The
    // locale object owns the facets and deletes them. std::locale::global returns the locale it
    // replaces, which is kept for the destructor.
    DecimalCommaLocale()
        : m_previous(std::locale::global(std::locale(
              std::locale(std::locale::classic(), new DecimalComma<char>), new DecimalComma<wchar_t>)))
    {
    }
    // Runs also when a failed ASSERT leaves the test early, so later tests get their old locale
    // back.
    ~DecimalCommaLocale() { std::locale::global(m_previous); }

private:
    std::locale m_previous;
};

std::wstring wideFromUtf8(const std::string& utf8)
{
    std::wstring text;
    ci::UTF8ToWString(utf8, text);
    return text;
}

// An exception from parse goes through to the caller and the partly filled country is lost. A test
// that wants to look at the records read before the error has to build its own country.
ClimaticCountry parseTestland(const std::string& cities, const std::string& towns)
{
    ClimaticCountry country(L"Testland", L"TL");
    std::wistringstream cityStream(wideFromUtf8(cities));
    std::wistringstream townStream(wideFromUtf8(towns));
    country.parse(cityStream, townStream);
    return country;
}

// Gives 5 leading columns and 24 monthly ones, 29 in all. The tail must bring its own comma:
// ",1/200,-7.5" adds the gradient as column 30 and the winter temperature as column 31, while "\r"
// just extends column 29.
std::string cityLine(const std::string& tail)
{
    return "x,ZZ,3,Zeta,10" + data::monthlyColumns(0) + tail;
}

TEST(ClimaticCsvTest, SyntheticCountryUnderADecimalCommaLocale)
{
    // The object needs a name to last until the end of the test; a temporary would restore the old
    // locale at the end of this statement.
    const DecimalCommaLocale locale;
    // A stream takes the global locale when it is constructed. This proves the comma locale is
    // active, since otherwise the parse below would pass without showing anything.
    std::wostringstream check;
    check << 1.5;
    ASSERT_EQ(check.str(), L"1,5") << "the global locale writes decimal commas";

    const ClimaticCountry country = parseTestland(data::citiesCsv(), data::townsCsv());
    EXPECT_TRUE(data::sameRecords(country, data::expectedCities(), data::expectedTowns()));
    EXPECT_EQ(country.m_cities[1].m_strName, L"Beta, upper");
    EXPECT_EQ(country.m_cities[1].m_fWinterProjectT, -5.5f);
    EXPECT_EQ(country.m_cities[1].m_fGradient, 0.005f);
    EXPECT_FALSE(country.m_cities[2].validWinterProjectT());
    EXPECT_EQ(country.m_towns[0].m_iCode, 1001);
    EXPECT_EQ(country.m_towns[4].m_iCode, 1005);
}

TEST(ClimaticCsvTest, LineEndingsDoNotChangeTheRecords)
{
    std::string lfOnly = data::citiesCsv();
    std::string townsLf = data::townsCsv();
    // Erases the CR of each pair and leaves the LF, so the records must come out the same from
    // both kinds of line ending.
    for (std::string* text : {&lfOnly, &townsLf})
        for (std::size_t at = text->find("\r\n"); at != std::string::npos; at = text->find("\r\n"))
            text->erase(at, 1);
    EXPECT_TRUE(
        data::sameRecords(parseTestland(lfOnly, townsLf), data::expectedCities(), data::expectedTowns()));
}

TEST(ClimaticCsvTest, CityLines)
{
    enum Outcome
    {
        Parsed,
        MissingFields,
        NotANumber,
        NotFinite,
    };
    struct Case
    {
        const char* what;
        std::string line;
        Outcome outcome;
        float gradient;
        float winter;
    };
    const float none = ClimaticCity::noWinterProjectT;
    // The gradient drops its first two characters and takes one divided by the rest: "1/200" gives
    // 1/200 = 0.005 and "xx4" gives 1/4 = 0.25. Both the divisor and the result must be finite:
    // 1/inf would be 0 but is refused for its divisor, and 1e-45 is a valid float whose inverse
    // overflows. The winter temperature is more lenient: text that isn't a number counts as no
    // value, but NaN and infinity still fail the line.
    const Case cases[] = {
        {"29 columns", cityLine(""), Parsed, 0.0f, none},
        {"29 columns ending in CR", cityLine("\r"), Parsed, 0.0f, none},
        {"gradient 1/200", cityLine(",1/200"), Parsed, 0.005f, none},
        {"gradient with any two leading characters", cityLine(",xx4"), Parsed, 0.25f, none},
        {"winter temperature", cityLine(",1/200,-7.5"), Parsed, 0.005f, -7.5f},
        {"winter temperature ending in CR", cityLine(",1/200,-7.5\r"), Parsed, 0.005f, -7.5f},
        {"empty winter temperature", cityLine(",1/200,"), Parsed, 0.005f, none},
        {"non-numeric winter temperature", cityLine(",1/200,cold"), Parsed, 0.005f, none},
        {"winter temperature with a decimal comma", cityLine(",1/200,\"-7,5\""), Parsed, 0.005f, none},
        {"empty gradient", cityLine(","), NotANumber, 0, 0},
        {"gradient of two characters", cityLine(",1/"), NotANumber, 0, 0},
        {"non-numeric gradient", cityLine(",1/abc"), NotANumber, 0, 0},
        {"eleven temperatures", "x,ZZ,3,Zeta,10,1,2,3,4,5,6,7,8,9,10,11", MissingFields, 0, 0},
        {"eleven vapour pressures", "x,ZZ,3,Zeta,10,1,2,3,4,5,6,7,8,9,10,11,12,1,2,3,4,5,6,7,8,9,10,11",
         MissingFields, 0, 0},
        {"five columns", "x,ZZ,3,Zeta,10", MissingFields, 0, 0},
        {"empty line", "", MissingFields, 0, 0},
        {"zone with a decimal point", "x,ZZ,3.0,Zeta,10" + data::monthlyColumns(0), NotANumber, 0, 0},
        {"altitude with a decimal comma", "x,ZZ,3,Zeta,\"1,5\"" + data::monthlyColumns(0), NotANumber, 0, 0},
        {"altitude with a blank", "x,ZZ,3,Zeta, 10" + data::monthlyColumns(0), NotANumber, 0, 0},
        {"altitude with an exponent but no digits", "x,ZZ,3,Zeta,1e" + data::monthlyColumns(0), NotANumber, 0,
         0},
        {"backslash before a letter", "x,Z\\Z,3,Zeta,10" + data::monthlyColumns(0), MissingFields, 0, 0},
        {"backslash at the end", cityLine("\\"), MissingFields, 0, 0},
        // A value that is not finite is refused, also in the optional columns.
        {"gradient 1/0", cityLine(",1/0"), NotFinite, 0, 0},
        {"gradient 1/-0", cityLine(",1/-0"), NotFinite, 0, 0},
        {"gradient beyond the floats", cityLine(",1/1e-45"), NotFinite, 0, 0},
        {"gradient 1/inf", cityLine(",1/inf"), NotFinite, 0, 0},
        {"winter temperature NaN", cityLine(",1/200,nan"), NotFinite, 0, 0},
        {"winter temperature -inf", cityLine(",1/200,-inf\r"), NotFinite, 0, 0},
        {"a monthly temperature of infinity",
         "x,ZZ,3,Zeta,10,Infinity" + data::monthlyColumns(0).substr(data::monthlyColumns(0).find(',', 1)),
         NotFinite, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClimaticCity city;
        const std::wstring line = wideFromUtf8(c.line);
        switch (c.outcome)
        {
        case Parsed:
            ASSERT_NO_THROW(city.parse(line));
            EXPECT_EQ(city.m_strID, L"ZZ");
            EXPECT_EQ(city.m_iGradientZone, 3);
            EXPECT_EQ(city.m_fAltitude, 10.0f);
            // The last pressure is column 29, so a shift by one column anywhere before it would
            // show here.
            EXPECT_EQ(city.m_fPv[11], 1155.5f);
            EXPECT_EQ(city.m_fGradient, c.gradient);
            EXPECT_EQ(city.m_fWinterProjectT, c.winter);
            break;
        case MissingFields:
            EXPECT_THROW(city.parse(line), std::runtime_error);
            break;
        case NotANumber:
            EXPECT_THROW(city.parse(line), boost::bad_lexical_cast);
            break;
        case NotFinite:
            EXPECT_THROW(city.parse(line), boost::bad_lexical_cast);
            break;
        }
    }
}

TEST(ClimaticCsvTest, NumberForms)
{
    struct Case
    {
        const char* altitude;
        float value;
    };
    const Case cases[] = {{"+12", 12.0f}, {"-0.5", -0.5f}, {".5", 0.5f},
                          {"2.", 2.0f},   {"1e2", 100.0f}, {"1.5E-1", 0.15f}};
    for (const Case& c : cases)
    {
        ClimaticCity city;
        city.parse(wideFromUtf8(std::string("x,ZZ,3,Zeta,") + c.altitude + data::monthlyColumns(0)));
        EXPECT_EQ(city.m_fAltitude, c.value) << c.altitude;
    }
    // Reused after failed parses; its fields are not looked at until a line has parsed.
    ClimaticCity city;
    // NaN and the infinities in every form lexical_cast knows: refused as not
    // finite, naming the column and the text.
    for (const char* bad : {"NaN", "-nan", "nan(0x1)", "inf", "+INF", "-Infinity"})
    {
        try
        {
            // The altitude is the fifth column counted from 1, which gives the "column 5" in the
            // expected message.
            city.parse(wideFromUtf8(std::string("x,ZZ,3,Zeta,") + bad + data::monthlyColumns(0)));
            ADD_FAILURE() << bad << " was read";
        }
        catch (const ci::heat_conduction_2d::ClimaticNumberError& error)
        {
            EXPECT_EQ(std::string(error.what()),
                      std::string("column 5: \"") + bad + "\" is not a finite number");
        }
    }
    // The quotes keep "1,5" in one column, so it fails as a number and doesn't shift the columns
    // after it.
    for (const char* bad : {"1e50", "0x10", "1 ", "1,5", "--1", "1e+"})
        EXPECT_THROW(
            city.parse(wideFromUtf8(std::string("x,ZZ,3,Zeta,\"") + bad + "\"" + data::monthlyColumns(0))),
            boost::bad_lexical_cast)
            << bad;
    // The zone is an int. 2147483648 is one more than the largest 32-bit value, and "1.000" must
    // not be read as a thousand with a separator.
    for (const char* bad : {"2147483648", "1.000", "+", ""})
        EXPECT_THROW(
            city.parse(wideFromUtf8(std::string("x,ZZ,\"") + bad + "\",Zeta,1" + data::monthlyColumns(0))),
            boost::bad_lexical_cast)
            << bad;
    city.parse(wideFromUtf8("x,ZZ,-2147483648,Zeta,1" + data::monthlyColumns(0)));
    // Written as a subtraction because 2147483648 doesn't fit an int, so the negated literal would
    // have a wider type.
    EXPECT_EQ(city.m_iGradientZone, -2147483647 - 1);
}

TEST(ClimaticCsvTest, TownLines)
{
    struct Case
    {
        const char* line;
        bool parses;
        int code;
    };
    // The seventh column is an optional code. If it is absent or empty the code is -1, and the
    // line with eight columns gives -1 too, but "4.2" alone in that place fails the whole line.
    // The sixth column is a required integer, so 7.5 is refused.
    const Case cases[] = {
        {"L,AA,Town,120,1.5,7", true, -1},     {"L,AA,Town,120,1.5,7\r", true, -1},
        {"L,AA,Town,120,1.5,7,42", true, 42},  {"L,AA,Town,120,1.5,7,42\r", true, 42},
        {"L,AA,Town,120,1.5,7,", true, -1},    {"L,AA,Town,120,1.5,7,4.2", false, -1},
        {"L,AA,Town,120,1.5,7,x,y", true, -1}, {"L,AA,Town,120,1.5", false, -1},
        {"L,AA,Town,120,1.5,7.5", false, -1},  {"L,AA,Town,high,1.5,7", false, -1},
        {"L,AA,Town,nan,1.5,7", false, -1},    {"L,AA,Town,120,-inf,7", false, -1},
    };
    for (const Case& c : cases)
    {
        ClimaticTown town;
        if (!c.parses)
        {
            EXPECT_ANY_THROW(town.parse(wideFromUtf8(c.line))) << c.line;
            continue;
        }
        ASSERT_NO_THROW(town.parse(wideFromUtf8(c.line))) << c.line;
        EXPECT_EQ(town.m_strLabel, L"L");
        EXPECT_EQ(town.m_strCityID, L"AA");
        EXPECT_EQ(town.m_strName, L"Town");
        EXPECT_EQ(town.m_fAltitude, 120.0f);
        EXPECT_EQ(town.m_fColumn5, 1.5f);
        EXPECT_EQ(town.m_iColumn6, 7);
        EXPECT_EQ(town.m_iCode, c.code) << c.line;
        EXPECT_EQ(town.m_iID, -1);
    }
    ClimaticTown town;
    // The table above accepts any exception. This pins down the type for a line with too few
    // columns.
    EXPECT_THROW(town.parse(wideFromUtf8("L,AA,Town,120,1.5")), std::runtime_error);
}

TEST(ClimaticCsvTest, MalformedLinesNameTheCountryAndTheLine)
{
    const std::string cities = data::citiesCsv() + "x,EE,1,Eta,10,1,2,3\n";
    try
    {
        parseTestland(cities, data::townsCsv());
        FAIL() << "a short city line must fail";
    }
    catch (const std::runtime_error& error)
    {
        // The number counts records after the header: the short line follows 4 good cities, so it
        // is 5 here although it is the sixth line of the text.
        EXPECT_STREQ(error.what(), "Parse error on climatic city loading country Testlandat line 5");
    }

    const std::string towns = data::townsCsv() + "L6,AA,Short,1\n";
    ClimaticCountry country(L"Testland", L"TL");
    std::wistringstream cityStream(wideFromUtf8(data::citiesCsv()));
    std::wistringstream townStream(wideFromUtf8(towns));
    try
    {
        country.parse(cityStream, townStream);
        FAIL() << "a short town line must fail";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Parse error on climatic city loading country Testlandat line 6");
    }
    // Records read before the bad line stay in the country after the exception, so a caller must
    // not take a filled country as a sign of success.
    EXPECT_EQ(country.m_cities.size(), 4u);
    EXPECT_EQ(country.m_towns.size(), 5u);

    const std::string badNumber = data::townsCsv() + "L6,AA,Bad,high,1,2\n";
    EXPECT_THROW(parseTestland(data::citiesCsv(), badNumber), boost::bad_lexical_cast);
}

// A towns text with no records is valid and gives a country with cities only.
TEST(ClimaticCsvTest, TownsFileWithOnlyItsHeader)
{
    const ClimaticCountry country = parseTestland(data::citiesCsv(), "Label,City,Name\n");
    EXPECT_EQ(country.m_cities.size(), 4u);
    EXPECT_TRUE(country.m_towns.empty());
    EXPECT_EQ(country.getTownIdx(0), -1);
}

TEST(ClimaticCsvTest, Lookups)
{
    ClimaticCountry country = parseTestland(data::citiesCsv(), data::townsCsv());
    struct Case
    {
        int value;
        int townIdx;
        int byCode;
    };
    // getTownIdx looks for the town's position in the file, and getClimaticTown for its code. The
    // code -1 finds index 3, because that town has no code and -1 is stored for it like a real
    // one.
    const Case cases[] = {{0, 0, -1}, {4, 4, -1}, {5, -1, -1}, {-1, -1, 3}, {1001, -1, 0}, {1005, -1, 4}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(country.getTownIdx(c.value), c.townIdx) << c.value;
        EXPECT_EQ(country.getClimaticTown(c.value), c.byCode) << c.value;
    }
    EXPECT_EQ(country.getCityIdx(L"CC"), 2);
    EXPECT_EQ(country.getCityIdx(L"XX"), -1);

    // Repeated ids and codes: the later record wins.
    country.m_cities.push_back(country.m_cities[0]);
    // Adding to m_cities doesn't update the lookup by id; initMaps has to run again before the
    // copy at index 4 is found.
    country.initMaps();
    EXPECT_EQ(country.getCityIdx(L"AA"), 4);

    // Taken after the push_back, which may move the cities in memory and leave earlier references
    // invalid.
    const ClimaticCity& beta = country.m_cities[1];
    EXPECT_EQ(beta.getT(0, true), -5.5f);
    EXPECT_EQ(beta.getT(6, false), 6.0f);
    EXPECT_EQ(country.m_cities[0].getT(0, true), -2.5f) << "no winter temperature: the month's mean";
}

TEST(ClimaticCsvTest, Pre2016CityIndexes)
{
    ClimaticCountry italy(L"Italia", L"IT");
    // The order is deliberately not alphabetical, so an old index can't match a position in this
    // list by chance.
    for (const wchar_t* id : {L"VT", L"AG", L"PA", L"MO", L"PE", L"PT", L"XX"})
    {
        ClimaticCity city;
        city.m_strID = id;
        italy.m_cities.push_back(city);
    }
    italy.initMaps();
    struct Case
    {
        int oldIndex;
        int city;
    };
    // An old index stands for a province id, which is then looked up among the cities: 0 leads to
    // AG at position 1, and 100 to VT at position 0. Index 1 is in range, but its province isn't
    // in this list, so it gives -1 like the values out of range.
    const Case cases[] = {{0, 1}, {50, 3}, {57, 2}, {60, 4}, {67, 5}, {100, 0}, {101, -1}, {-1, -1}, {1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(italy.getPre10349_2016CityIdx(c.oldIndex), c.city) << c.oldIndex;

    // For Spain there is nothing to translate, so the index comes back unchanged, even a negative
    // one.
    const ClimaticCountry spain(L"España", L"ES");
    EXPECT_EQ(spain.getPre10349_2016CityIdx(7), 7);
    EXPECT_EQ(spain.getPre10349_2016CityIdx(-5), -5);
}

} // namespace
