// The stored form of single values, checked byte by byte against archives
// written by hand from the layout of Boost 1.74 binary archives.

#include "ValueArchive.h"

#include "AnySerializationTypes.h"

#include "heat_conduction_2d/DynamicLagResults.h"
#include "math/vec4.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{

using ci::test::anyStart;
using ci::test::classInfo;
using ci::test::rawBytes;
using ci::test::text;
using ci::test::u64;

// Saves values held in boost::any and compares the resulting bytes with strings put together by
// hand, then goes the other way and loads stored or hand-made bytes. Each stored value opens with
// its type name, so the types are registered once for the suite before its first test runs. The
// tests share no other state and may run in any order. Since the expected bytes fix the stored
// layout, a failure here means that existing files may no longer read the same.
class AnySerializerBytesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Veltrin::addAnySerializationTypes(); }
};

TEST_F(AnySerializerBytesTest, ValuesWithAFixedStoredForm)
{
    // The same NaN serves two cases with different results: as a single double it is stored as
    // +0.0, inside a vector of doubles it keeps its bits.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        boost::any value;
        std::string expected;
    };
    // The UTF-8 case turns five characters into six bytes, because U+00E4 becomes C3 A4. The NUL
    // case passes the length 5 explicitly, as the constructor taking only a pointer would itself
    // stop after "ab" and prove nothing. 0x110000 is the first value past the last code point, and
    // 0xD800 is half of a surrogate pair; both end up as the three bytes EF BF BD.
    const Case cases[] = {
        {"empty value", boost::any(), anyStart("empty")},
        {"double", boost::any(-2.5), anyStart("double") + rawBytes(-2.5)},
        {"double NaN stored as +0.0", boost::any(nan), anyStart("double") + rawBytes(0.0)},
        {"float NaN stored as +0.0f", boost::any(std::numeric_limits<float>::quiet_NaN()),
         anyStart("float") + rawBytes(0.0f)},
        {"bool", boost::any(true), anyStart("bool") + std::string(1, '\1')},
        {"int", boost::any(-7), anyStart("int") + rawBytes(-7)},
        {"long", boost::any(-7L), anyStart("long") + rawBytes(-7L)},
        {"size_t", boost::any(std::size_t(7)), anyStart("size_t") + rawBytes(std::size_t(7))},
        {"wide text as UTF-8", boost::any(std::wstring(L"W\u00e4rme")),
         anyStart("string") + text("W\xc3\xa4rme")},
        {"wide text up to its first NUL", boost::any(std::wstring(L"ab\0cd", 5)),
         anyStart("string") + text("ab")},
        {"wide text above U+10FFFF is written as U+FFFD", boost::any(std::wstring(1, wchar_t(0x110000))),
         anyStart("string") + text("\xef\xbf\xbd")},
        {"a lone surrogate is written as U+FFFD", boost::any(std::wstring(1, wchar_t(0xD800))),
         anyStart("string") + text("\xef\xbf\xbd")},
        {"vec4f after its class information", boost::any(ci::math::vec4<float>(1, 2, 3, 4)),
         anyStart("vec4f") + classInfo(0) + rawBytes(1.0f) + rawBytes(2.0f) + rawBytes(3.0f) +
             rawBytes(4.0f)},
        // Vectors of numbers carry no class information of their own.
        {"double vector keeps NaN", boost::any(std::vector<double>{nan}),
         anyStart("double_vector") + u64(1) + rawBytes(nan)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Comparing the whole string also catches surplus bytes at the end, which a search for a
        // part would miss.
        EXPECT_EQ(ci::test::saveBytes(c.value), c.expected);
    }
}

TEST_F(AnySerializerBytesTest, WideTextsInsidePairsOfAnyStayWide)
{
    using AnyPairs = std::vector<std::pair<std::wstring, boost::any>>;
    // The wide form is an 8-byte count followed by the raw wchar_t values, here 8 + 5 * 4 = 28
    // bytes. The test looks for it in one archive and for its absence in the other.
    const std::string wideWord =
        u64(5) + rawBytes(L'W') + rawBytes(L'\u00e4') + rawBytes(L'r') + rawBytes(L'm') + rawBytes(L'e');

    // The key of the pair is the wide text here; the inner value is a boost::any of its own and is
    // stored with its own type name.
    const std::string pairs = ci::test::saveBytes(boost::any(AnyPairs{{L"W\u00e4rme", boost::any(1.5)}}));
    EXPECT_EQ(ci::test::storedTypeName(pairs), "string_any_pair_vector");
    EXPECT_NE(pairs.find(wideWord), std::string::npos) << "4-byte characters, not converted";
    EXPECT_NE(pairs.find(text("double") + rawBytes(1.5)), std::string::npos) << "the inner value by name";

    const std::string texts = ci::test::saveBytes(boost::any(std::vector<std::wstring>{L"W\u00e4rme"}));
    EXPECT_EQ(ci::test::storedTypeName(texts), "string_vector");
    EXPECT_NE(texts.find(text("W\xc3\xa4rme")), std::string::npos);
    // A vector of wide texts, unlike the pairs above, is converted, so the wide form must not
    // appear beside the UTF-8 one.
    EXPECT_EQ(texts.find(wideWord), std::string::npos);
}

TEST_F(AnySerializerBytesTest, NaNAndInfinityComeBackAsStored)
{
    boost::any loaded;
    ci::test::loadBytes(ci::test::saveBytes(boost::any(std::numeric_limits<double>::quiet_NaN())), loaded);
    EXPECT_EQ(boost::any_cast<double>(loaded), 0.0);
    // 0.0 == -0.0 holds, so the comparison alone would accept a negative zero; the sign bit has to
    // be tested separately.
    EXPECT_FALSE(std::signbit(boost::any_cast<double>(loaded)));

    // Only NaN is replaced in single values; infinity passes through unchanged.
    ci::test::loadBytes(ci::test::saveBytes(boost::any(std::numeric_limits<double>::infinity())), loaded);
    EXPECT_EQ(boost::any_cast<double>(loaded), std::numeric_limits<double>::infinity());

    // The negated NaN checks that its sign does not carry over into the stored zero.
    ci::test::loadBytes(ci::test::saveBytes(boost::any(-std::numeric_limits<float>::quiet_NaN())), loaded);
    EXPECT_EQ(boost::any_cast<float>(loaded), 0.0f);
    EXPECT_FALSE(std::signbit(boost::any_cast<float>(loaded)));

    ci::test::loadBytes(ci::test::saveBytes(boost::any(std::vector<double>{1.0, std::nan("")})), loaded);
    const auto& values = boost::any_cast<const std::vector<double>&>(loaded);
    ASSERT_EQ(values.size(), 2u);
    // NaN compares unequal to itself, so isnan is the only usable test here.
    EXPECT_TRUE(std::isnan(values[1]));
}

// Wide entries are never written, but files that hold them still load into
// the wide types: each wide string as its length and 4-byte characters.
TEST_F(AnySerializerBytesTest, StoredWideEntriesLoadIntoTheWideTypes)
{
    // Two characters give 8 + 2 * 4 = 16 bytes.
    const std::string wideAb = u64(2) + rawBytes(L'a') + rawBytes(L'b');
    // A vector of class objects: its class information, the count, the item
    // version, then the first element's class information.
    const std::string vectorOfStrings = classInfo(0) + u64(1) + ci::test::u32(0);
    // Pairs are class objects with class information of their own, while wide strings have none;
    // that is the difference between the two vector prefixes.
    const std::string vectorOfPairs = vectorOfStrings + classInfo(0);
    struct Case
    {
        const char* name;
        std::string body;
        // Each row needs its own cast, hence a predicate per row. any_cast by value throws when
        // the loaded type differs, so a value that came back narrow fails the test as well.
        std::function<bool(const boost::any&)> matches;
    };
    const Case cases[] = {
        {"wstring", wideAb, [](const boost::any& v) { return boost::any_cast<std::wstring>(v) == L"ab"; }},
        {"wstring_vector", vectorOfStrings + wideAb,
         [](const boost::any& v)
         { return boost::any_cast<std::vector<std::wstring>>(v) == std::vector<std::wstring>{L"ab"}; }},
        {"wstring_float_pair", classInfo(0) + wideAb + rawBytes(0.5f),
         [](const boost::any& v) {
             return boost::any_cast<std::pair<std::wstring, float>>(v) ==
                    std::make_pair(std::wstring(L"ab"), 0.5f);
         }},
        {"wstring_string_pair_vector", vectorOfPairs + wideAb + text("cd"),
         [](const boost::any& v)
         {
             using T = std::vector<std::pair<std::wstring, std::string>>;
             return boost::any_cast<T>(v) == T{{L"ab", "cd"}};
         }},
        {"wstring_wstring_pair_vector", vectorOfPairs + wideAb + wideAb,
         [](const boost::any& v)
         {
             using T = std::vector<std::pair<std::wstring, std::wstring>>;
             return boost::any_cast<T>(v) == T{{L"ab", L"ab"}};
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        boost::any loaded;
        ASSERT_NO_THROW(ci::test::loadBytes(anyStart(c.name) + c.body, loaded));
        EXPECT_TRUE(c.matches(loaded));
    }
}

} // namespace

namespace
{

// A shared pointer inside a value: the pointer's class information (not
// tracked, version 1), the class id of the object's class, then that class's
// tracking flag (tracked) and version, and the object id.
TEST_F(AnySerializerBytesTest, DynamicResultsBehindASharedPointer)
{
    using Results = ci::heat_conduction_2d::DynamicLagResults;
    // A default-constructed object makes the body predictable: its ten doubles are all 0.0, which
    // is 80 zero bytes.
    const auto results = boost::make_shared<Results>();
    const std::string bytes = ci::test::saveBytes(boost::any(results));
    const std::string prefix = anyStart("hc2d_dynamic_lag_results_ptr") + classInfo(1) +
                               std::string("\x02\x00", 2) + std::string(1, '\1') + ci::test::u32(2) +
                               ci::test::u32(0);
    // This must stop the test on a mismatch, since substr below throws if the archive is shorter
    // than the prefix.
    ASSERT_EQ(bytes.substr(0, prefix.size()), prefix);
    // Ten doubles, then the empty list of sub-results (its class information and count).
    EXPECT_EQ(bytes.substr(prefix.size()), std::string(80, '\0') + classInfo(0) + u64(0) + ci::test::u32(1));

    std::string newer = bytes;
    // The prefix ends with the 4-byte class version and the 4-byte object id, so 8 bytes before
    // its end lies the lowest byte of the version. Changing it turns version 2 into 3 and leaves
    // the rest as saved.
    newer[prefix.size() - 8] = '\3';
    boost::any loaded;
    try
    {
        ci::test::loadBytes(newer, loaded);
        FAIL() << "version 3 must be refused";
    }
    catch (const std::runtime_error& e)
    {
        // Only a std::runtime_error with exactly this text passes; an exception of another family,
        // such as Boost's archive_exception, leaves the test and fails it.
        EXPECT_STREQ(e.what(), "Obsolete software");
    }
}

} // namespace
