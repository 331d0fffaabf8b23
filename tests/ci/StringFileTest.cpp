#include "StringFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace
{

std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

std::string le32(std::uint32_t v)
{
    return bytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
}

TEST(StringFileTest, RecordLayoutIsLittleEndianUtf32)
{
    std::ostringstream out;
    ASSERT_TRUE(ci::saveStringToFile(L"ab", out));
    EXPECT_EQ(out.str(), bytes({3, 0, 0, 0, 4, 0, 0, 0, 0x61, 0, 0, 0, 0x62, 0, 0, 0, 0, 0, 0, 0}));

    std::ostringstream empty;
    ci::saveStringToFile(L"", empty);
    EXPECT_EQ(empty.str(), bytes({1, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(StringFileTest, StreamAndFileFormsRoundTrip)
{
    const std::wstring text = L"Conduttivit\u00E0 \U0001F600";
    std::stringstream stream;
    ci::saveStringToFile(text, stream);
    std::wstring loaded;
    ASSERT_TRUE(ci::loadStringFromFile(loaded, stream));
    EXPECT_EQ(loaded, text);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(ci::saveStringToFile(text, file));
    std::rewind(file);
    std::wstring fromFile;
    EXPECT_TRUE(ci::loadStringFromFile(fromFile, file));
    EXPECT_EQ(fromFile, text);
    std::fclose(file);
}

struct RecordCase
{
    const char* name;
    std::string record;
    std::wstring expected;
};

TEST(StringFileTest, NarrowerCharacterSizesDecode)
{
    const RecordCase cases[] = {
        {"utf16", le32(3) + le32(2) + bytes({0x61, 0, 0x62, 0, 0, 0}), L"ab"},
        {"utf16 surrogate pair", le32(3) + le32(2) + bytes({0x3D, 0xD8, 0x00, 0xDE, 0, 0}), L"\U0001F600"},
        {"utf16 lone surrogate", le32(3) + le32(2) + bytes({0x3D, 0xD8, 0x41, 0, 0, 0}), L"\uFFFDA"},
        {"single bytes", le32(3) + le32(1) + bytes({0x61, 0xE8, 0}), L"a\u00E8"},
        {"stops at first nul", le32(4) + le32(4) + le32('x') + le32(0) + le32('y') + le32(0), L"x"},
    };
    for (const auto& c : cases)
    {
        std::istringstream in(c.record);
        std::wstring loaded = L"old";
        EXPECT_TRUE(ci::loadStringFromFile(loaded, in)) << c.name;
        EXPECT_EQ(loaded, c.expected) << c.name;
    }
}

TEST(StringFileTest, BadRecordsLeaveTheStringUnchanged)
{
    const RecordCase cases[] = {
        {"count 0", le32(0) + le32(4), L"old"},
        {"count over bound", le32(1000001) + le32(4), L"old"},
        {"character size 0", le32(2) + le32(0), L"old"},
        {"character size 8", le32(2) + le32(8) + std::string(16, 'a'), L"old"},
        {"longer than the stream", le32(500000) + le32(4) + le32('a'), L"old"},
        {"truncated header", bytes({3, 0, 0}), L"old"},
    };
    for (const auto& c : cases)
    {
        std::istringstream in(c.record);
        std::wstring loaded = L"old";
        EXPECT_FALSE(ci::loadStringFromFile(loaded, in)) << c.name;
        EXPECT_EQ(loaded, c.expected) << c.name;
    }

    // A zero count reads just the two header words; the next record still loads.
    std::istringstream in(le32(0) + le32(4) + le32(2) + le32(4) + le32('z') + le32(0));
    std::wstring loaded = L"old";
    EXPECT_FALSE(ci::loadStringFromFile(loaded, in));
    EXPECT_TRUE(ci::loadStringFromFile(loaded, in));
    EXPECT_EQ(loaded, L"z");
}

TEST(StringFileTest, GridsRoundTripWithRaggedRows)
{
    const ci::StringGrid grid = {{L"a", L"", L"\u00B0C"}, {}};
    std::stringstream stream;
    ASSERT_TRUE(ci::saveStringGridToFile(grid, stream));
    ci::StringGrid loaded = {{L"stale"}};
    ASSERT_TRUE(ci::loadStringGridFromFile(loaded, stream));
    EXPECT_EQ(loaded, grid);
}

TEST(StringFileTest, GridCountsAreBoundedBeforeAllocation)
{
    const ci::StringGrid original = {{L"keep"}};

    ci::StringGrid grid = original;
    std::istringstream tooManyRows(le32(100001));
    EXPECT_FALSE(ci::loadStringGridFromFile(grid, tooManyRows));
    EXPECT_EQ(grid, original);

    // A plausible count that the stream cannot hold is refused the same way.
    grid = original;
    std::istringstream shortStream(le32(50000) + le32(0));
    EXPECT_FALSE(ci::loadStringGridFromFile(grid, shortStream));
    EXPECT_EQ(grid, original);

    grid = original;
    std::istringstream tooManyCells(le32(1) + le32(90000) + le32(1) + le32(4) + le32(0));
    EXPECT_FALSE(ci::loadStringGridFromFile(grid, tooManyCells));
}

} // namespace

namespace
{

TEST(StringFileTest, BufferFormReadsRecordsAndRefusesBadOnes)
{
    const std::string two = le32(3) + le32(4) + le32(0x61) + le32(0x1F600) + le32(0) + le32(3) + le32(2) +
                            bytes({0x3D, 0xD8, 0x00, 0xDE, 0, 0});
    const char* cursor = two.data();
    const char* end = two.data() + two.size();
    std::wstring text;
    ASSERT_TRUE(ci::loadStringFromBuffer(text, cursor, end));
    EXPECT_EQ(text, std::wstring(L"a\U0001F600"));
    ASSERT_TRUE(ci::loadStringFromBuffer(text, cursor, end)) << "a UTF-16 record";
    EXPECT_EQ(text, std::wstring(L"\U0001F600"));
    EXPECT_EQ(cursor, end);

    const struct
    {
        const char* name;
        std::string record;
    } cases[] = {
        {"count 0", le32(0) + le32(4)},
        {"count over bound", le32(1000001) + le32(4)},
        {"character size 0", le32(2) + le32(0)},
        {"character size 8", le32(2) + le32(8) + std::string(16, 'a')},
        {"longer than the buffer", le32(3) + le32(4) + le32('a') + le32(0)},
        {"count near the 32-bit limit", le32(0xFFFFFFFF) + le32(4)},
        {"truncated header", bytes({3, 0, 0, 0, 4, 0})},
        {"empty", ""},
    };
    for (const auto& c : cases)
    {
        const char* at = c.record.data();
        std::wstring loaded = L"old";
        EXPECT_FALSE(ci::loadStringFromBuffer(loaded, at, c.record.data() + c.record.size())) << c.name;
        EXPECT_EQ(loaded, L"old") << c.name;
        EXPECT_EQ(at, c.record.data()) << c.name;
    }
}

} // namespace
