// The first-generation framing of the checked binary input archive: the
// header and the 32-bit counts and lengths of the product family's first
// project archives, built here byte by byte for each library version that
// wrote them.

#include "serialization/CheckedBinaryIArchive.h"

#include <gtest/gtest.h>

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace first_generation_framing_test
{

using ci::serialization::ArchiveFraming;
using ci::serialization::CheckedBinaryIArchive;

struct Leaf
{
    int value = 0;
    template <class Archive> void serialize(Archive& ar, const unsigned int /*version*/) { ar& value; }
};

// Little-endian bytes of a first-generation archive.
class Bytes
{
public:
    Bytes& u8(unsigned v)
    {
        m_strData.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& u16(unsigned v) { return raw(static_cast<std::uint16_t>(v)); }
    Bytes& u32(std::uint32_t v) { return raw(v); }
    Bytes& i32(std::int32_t v) { return raw(v); }
    Bytes& f64(double v) { return raw(v); }
    Bytes& text(const std::string& t)
    {
        u32(static_cast<std::uint32_t>(t.size()));
        m_strData += t;
        return *this;
    }
    Bytes& wide(const std::wstring& t)
    {
        u32(static_cast<std::uint32_t>(t.size()));
        for (const wchar_t c : t)
            u32(static_cast<std::uint32_t>(c));
        return *this;
    }
    // Tracking flag and class version in front of a class's first object.
    Bytes& classInfo(unsigned libraryVersion, bool tracking, unsigned classVersion)
    {
        u8(tracking ? 1 : 0);
        if (libraryVersion >= 8)
            return u32(classVersion);
        if (libraryVersion == 6)
            return u16(classVersion);
        if (libraryVersion >= 3)
            return u8(classVersion);
        return u32(classVersion);
    }
    const std::string& str() const { return m_strData; }

private:
    template <class T> Bytes& raw(T v)
    {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        m_strData.append(b, sizeof(T));
        return *this;
    }
    std::string m_strData;
};

struct Header
{
    unsigned libraryVersion = 17;
    unsigned intSize = 4;
    unsigned longSize = 8;
    unsigned floatSize = 4;
    unsigned doubleSize = 8;
    std::int32_t one = 1;
    bool paddingAfterVersion7 = true;
};

Bytes header(const Header& h)
{
    Bytes b;
    b.text("serialization::archive").u8(h.libraryVersion);
    if (h.libraryVersion == 6 || h.libraryVersion >= 8 || (h.libraryVersion == 7 && h.paddingAfterVersion7))
        b.u8(0);
    b.u8(h.intSize).u8(h.longSize).u8(h.floatSize).u8(h.doubleSize).i32(h.one);
    return b;
}

std::string failureOf(const std::string& bytes, const std::function<void(CheckedBinaryIArchive&)>& read)
{
    std::istringstream in(bytes);
    try
    {
        CheckedBinaryIArchive ar(in, 0, ArchiveFraming::FirstGeneration);
        read(ar);
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return "";
}

const auto readNothing = [](CheckedBinaryIArchive&) {};

TEST(FirstGenerationFramingTest, ReadsTextsListsAndRecordsOfEveryLibraryVersion)
{
    struct Case
    {
        unsigned libraryVersion;
        bool paddingAfterVersion7;
        bool tracking;
    };
    const Case cases[] = {{3, true, false}, {4, true, true},  {5, true, false}, {6, true, true},
                          {7, true, false}, {7, false, true}, {8, true, false}, {17, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "library version " << c.libraryVersion << " padding "
                                        << c.paddingAfterVersion7 << " tracking " << c.tracking);
        Header h;
        h.libraryVersion = c.libraryVersion;
        h.paddingAfterVersion7 = c.paddingAfterVersion7;
        Bytes b = header(h);
        b.text("abc").wide(L"x\u00e9");
        // A list of doubles: count, item version only at library versions 4
        // and 5, then the raw values.
        b.u32(2);
        if (c.libraryVersion == 4 || c.libraryVersion == 5)
            b.u32(0);
        b.f64(1.5).f64(-2.25);
        // A list of flags: count, then a byte each.
        b.u32(3).u8(1).u8(0).u8(1);
        // A list of records: its class, count, item version from library
        // version 4 on, the first element's class, then the elements, each
        // behind its object id when its class is tracked.
        b.classInfo(c.libraryVersion, false, 0).u32(3);
        if (c.libraryVersion >= 4)
            b.u32(0);
        b.classInfo(c.libraryVersion, c.tracking, 0);
        const std::int32_t stored[] = {7, -8, 9};
        for (std::uint32_t id = 0; id < 3; ++id)
        {
            if (c.tracking)
                b.u32(id);
            b.i32(stored[id]);
        }

        std::istringstream in(b.str());
        std::string narrow;
        std::wstring wide;
        std::vector<double> values;
        std::vector<bool> flags;
        std::vector<Leaf> leaves;
        try
        {
            CheckedBinaryIArchive ar(in, 0, ArchiveFraming::FirstGeneration);
            EXPECT_EQ(static_cast<unsigned>(ar.get_library_version()), c.libraryVersion);
            ar >> narrow >> wide;
            ci::serialization::loadCheckedVectorBody(ar, values);
            ci::serialization::loadCheckedBoolVectorBody(ar, flags);
            ar >> leaves;
        }
        catch (const std::runtime_error& e)
        {
            ADD_FAILURE() << e.what() << " at byte " << in.tellg();
            continue;
        }
        EXPECT_EQ(narrow, "abc");
        EXPECT_EQ(wide, L"x\u00e9");
        EXPECT_EQ(values, (std::vector<double>{1.5, -2.25}));
        EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
        ASSERT_EQ(leaves.size(), 3u);
        EXPECT_EQ(leaves[0].value, 7);
        EXPECT_EQ(leaves[2].value, 9);
        EXPECT_EQ(in.peek(), std::char_traits<char>::eof()) << "every byte read";
    }
}

TEST(FirstGenerationFramingTest, ChecksTheHeaderButNotTheSizeOfLong)
{
    struct Case
    {
        const char* name;
        std::function<void(Header&)> change;
        const char* failure;
    };
    const Case cases[] = {
        {"long of 4 bytes", [](Header& h) { h.longSize = 4; }, ""},
        {"long of 8 bytes", [](Header& h) { h.longSize = 8; }, ""},
        {"library version 0", [](Header& h) { h.libraryVersion = 0; }, ""},
        {"library version 18", [](Header& h) { h.libraryVersion = 18; }, "Obsolete software"},
        {"int of 2 bytes", [](Header& h) { h.intSize = 2; }, "Unsupported file format"},
        {"float of 8 bytes", [](Header& h) { h.floatSize = 8; }, "Unsupported file format"},
        {"double of 4 bytes", [](Header& h) { h.doubleSize = 4; }, "Unsupported file format"},
        {"big-endian writer", [](Header& h) { h.one = 0x01000000; }, "Unsupported file format"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Header h;
        c.change(h);
        EXPECT_EQ(failureOf(header(h).str(), readNothing), c.failure);
    }
}

TEST(FirstGenerationFramingTest, RefusesCutHeadersAndOtherSignatures)
{
    const std::string whole = header(Header{}).str();
    for (std::size_t n = 0; n < whole.size(); ++n)
        EXPECT_EQ(failureOf(whole.substr(0, n), readNothing), "Unsupported file format") << "cut at " << n;

    std::string renamed = whole;
    renamed[4 + 3] = 'X';
    EXPECT_EQ(failureOf(renamed, readNothing), "Unsupported file format");

    // An archive of this program stores 64-bit lengths: its signature length
    // is followed by four zero bytes, not by the signature.
    std::ostringstream own;
    {
        boost::archive::binary_oarchive ar(own);
        const std::string t = "abc";
        ar << t;
    }
    EXPECT_EQ(failureOf(own.str(), readNothing), "Unsupported file format");
}

TEST(FirstGenerationFramingTest, StoredCountsAndLengthsRunningPastTheDataAreRefused)
{
    constexpr std::uint32_t huge = std::numeric_limits<std::uint32_t>::max();
    constexpr std::uint32_t big = std::numeric_limits<std::int32_t>::max();
    const std::string start = header(Header{}).str();
    struct Case
    {
        const char* name;
        std::string bytes;
        std::function<void(CheckedBinaryIArchive&)> read;
    };
    const Case cases[] = {
        {"text", Bytes().u32(huge).u8('a').str(),
         [](CheckedBinaryIArchive& ar)
         {
             std::string t;
             ar >> t;
         }},
        {"wide text", Bytes().u32(big).u32('a').str(),
         [](CheckedBinaryIArchive& ar)
         {
             std::wstring t;
             ar >> t;
         }},
        {"list of doubles", Bytes().u32(big).f64(1).str(),
         [](CheckedBinaryIArchive& ar)
         {
             std::vector<double> v;
             ci::serialization::loadCheckedVectorBody(ar, v);
         }},
        {"list of flags", Bytes().u32(huge).u8(1).u8(0).str(),
         [](CheckedBinaryIArchive& ar)
         {
             std::vector<bool> v;
             ci::serialization::loadCheckedBoolVectorBody(ar, v);
         }},
        {"flag neither 0 nor 1", Bytes().u32(2).u8(1).u8(2).str(),
         [](CheckedBinaryIArchive& ar)
         {
             std::vector<bool> v;
             ci::serialization::loadCheckedBoolVectorBody(ar, v);
         }},
        {"list of records",
         Bytes().classInfo(17, false, 0).u32(huge).u32(0).classInfo(17, false, 0).i32(1).str(),
         [](CheckedBinaryIArchive& ar)
         {
             std::vector<Leaf> v;
             ar >> v;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(start + c.bytes, c.read), "Unsupported file format");
    }
}

TEST(FirstGenerationFramingTest, StandardFramingKeepsItsLengths)
{
    std::ostringstream out;
    {
        boost::archive::binary_oarchive ar(out);
        const std::string t = "abc";
        const std::vector<Leaf> leaves(2);
        ar << t << leaves;
    }
    std::istringstream in(out.str());
    CheckedBinaryIArchive ar(in);
    EXPECT_EQ(ar.framing(), ArchiveFraming::Standard);
    std::string t;
    std::vector<Leaf> leaves;
    ar >> t >> leaves;
    EXPECT_EQ(t, "abc");
    EXPECT_EQ(leaves.size(), 2u);
}

} // namespace first_generation_framing_test
