// The framing of a project file: the header bytes written for a summary, the
// acceptance rules of a stored header (version byte, writer version, damaged
// entries) and the recognition of a file's project type by magic and name.

#include "ProjectFileFormat.h"

#include "../ci/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Veltrin
{
namespace
{

namespace pf = project_file;
namespace fs = std::filesystem;

// Shifting takes the lowest byte first whatever the host's byte order: 3 becomes 03 00 00 00.
std::string le32(std::uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

// Copies the double's bit pattern into an integer, since shifts need one, then emits it lowest
// byte first like le32.
std::string le64double(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    std::string bytes;
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return bytes;
}

// A string record as the system writes it: UTF-32LE with the terminator.
std::string keyRecord(const std::string& ascii)
{
    // The count includes the terminator and is followed by the unit width of 4. "width" gives 6, 4
    // and six units, so 8 + 24 = 32 bytes.
    std::string bytes = le32(static_cast<std::uint32_t>(ascii.size() + 1)) + le32(4);
    for (const char c : ascii)
        bytes += le32(static_cast<unsigned char>(c));
    return bytes + le32(0);
}

// The doubles start at odd offsets such as 1 and 9, so the value is copied out rather than read
// through a cast pointer, which would be misaligned. The bytes are taken in host order, so the
// expected values hold on a little-endian host.
double readDoubleAt(const std::string& bytes, std::size_t offset)
{
    double value = 0;
    std::memcpy(&value, bytes.data() + offset, 8);
    return value;
}

// The layout checked here is one version byte, six doubles (1 + 48 = 49), three writer bytes (52)
// and a four-byte entry count (56), after which the entries start. Of the seven summary values,
// uf, psi, lf2d and dp belong to the fixed slots, which leaves three entries. The summary is
// listed out of order on purpose, so that the key order of the output is really tested.
TEST(ProjectFileHeaderTest, FixedPartAndEntriesInKeyOrder)
{
    const ci::ParameterMap summary{{"uf", 1.25},
                                   {"psi", -0.5},
                                   {"lf2d", 0.75},
                                   {"width", 0.3},
                                   {"leq_a", 2.0},
                                   {"additional_cpu", std::string("x86")},
                                   {"dp", std::string("not a double")}};
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(pf::writeHeader(out, summary));
    const std::string bytes = out.str();

    // Offsets as in the file, less the 36-byte magic.
    ASSERT_GE(bytes.size(), pf::fixedHeaderEnd - pf::magicLength);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 3);
    EXPECT_EQ(readDoubleAt(bytes, 1), 0.75);  // lf2d
    EXPECT_EQ(readDoubleAt(bytes, 9), 1.25);  // uf
    EXPECT_EQ(readDoubleAt(bytes, 17), 0.0);  // bf missing
    EXPECT_EQ(readDoubleAt(bytes, 25), 0.0);  // bp missing
    EXPECT_EQ(readDoubleAt(bytes, 33), 0.0);  // dp not a double
    EXPECT_EQ(readDoubleAt(bytes, 41), -0.5); // psi
    EXPECT_EQ(bytes.substr(49, 3), std::string("\x03\x00\x05", 3));
    EXPECT_EQ(bytes.substr(52, 4), le32(3));

    // The string value of additional_cpu is written as eight zero bytes: the key is kept, but the
    // text "x86" is not. The records take 76, 40 and 40 bytes.
    const std::string entries = keyRecord("additional_cpu") + std::string(8, '\0') + keyRecord("leq_a") +
                                le64double(2.0) + keyRecord("width") + le64double(0.3);
    EXPECT_EQ(bytes.substr(56), entries);
    EXPECT_EQ(bytes.size() + pf::magicLength, pf::fixedHeaderEnd + entries.size());
}

// The marker word directly after the header shows where reading stopped: one byte too many or too
// few would change the word extracted. The string-valued entry makes sure that its zero
// placeholder is consumed too.
TEST(ProjectFileHeaderTest, WrittenHeaderReadsBackAndStopsAtItsEnd)
{
    const ci::ParameterMap summary{{"width", 0.3}, {"additional_os", std::string("Linux")}};
    std::stringstream io(std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(pf::writeHeader(io, summary));
    io << "ARCHIVE";
    EXPECT_TRUE(pf::readHeader(io));
    std::string rest;
    io >> rest;
    EXPECT_EQ(rest, "ARCHIVE");
}

// A complete file's header ends its entries with the report length, which the
// reader hands back; a summary entry of the same key is never written, and
// readers that do not ask skip the entry like any other.
TEST(ProjectFileHeaderTest, ReportLengthIsTheLastEntryAndReadsBack)
{
    // The summary's own 5.0 under the reserved key must give way to the length passed as an
    // argument, so the count is 2 and not 3.
    const ci::ParameterMap summary{{"width", 0.3}, {pf::reportLengthKey, 5.0}};
    std::stringstream io(std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(pf::writeHeader(io, summary, 1234567u));
    const std::string bytes = io.str();
    EXPECT_EQ(bytes.substr(52, 4), le32(2));
    EXPECT_EQ(bytes.substr(56),
              keyRecord("width") + le64double(0.3) + keyRecord(pf::reportLengthKey) + le64double(1234567.0));

    std::optional<std::uint64_t> length;
    io << "ARCHIVE";
    EXPECT_TRUE(pf::readHeader(io, &length));
    EXPECT_EQ(length, std::optional<std::uint64_t>(1234567u));
    std::string rest;
    io >> rest;
    EXPECT_EQ(rest, "ARCHIVE");

    // Reading without an output pointer must still consume the length entry, so nothing may be
    // left in the stream.
    std::istringstream plain(bytes, std::ios::binary);
    EXPECT_TRUE(pf::readHeader(plain));
    EXPECT_EQ(plain.peek(), std::char_traits<char>::eof());

    std::ostringstream withoutLength(std::ios::binary);
    ASSERT_TRUE(pf::writeHeader(withoutLength, summary));
    std::istringstream older(withoutLength.str(), std::ios::binary);
    // Starting from 7 shows that the reader clears the caller's value when the entry is absent,
    // rather than leaving it untouched.
    length = 7u;
    EXPECT_TRUE(pf::readHeader(older, &length));
    EXPECT_FALSE(length.has_value()) << "a file without the entry has no stored length";
}

// The length is stored as a double, so only whole, non-negative values up to 2^53 count as a
// length; up to there a double holds every integer exactly. 1e17 is whole as well but lies past
// that bound, while zero and 2^53 itself are still accepted.
TEST(ProjectFileHeaderTest, AReportLengthThatIsNoByteCountIsDamage)
{
    struct Case
    {
        const char* name;
        double value;
        bool damaged;
    };
    const Case cases[] = {
        {"zero", 0.0, false},
        {"2^53", 9007199254740992.0, false},
        {"negative", -1.0, true},
        {"fraction", 12.5, true},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), true},
        {"infinite", std::numeric_limits<double>::infinity(), true},
        {"beyond 2^53", 1e17, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string entries = le32(1) + keyRecord(pf::reportLengthKey) + le64double(c.value);
        // The zero byte of the writer version is added as a one-character string, because
        // appending a plain literal would stop at its first zero.
        std::istringstream in(std::string(1, '\x03') + std::string(48, '\0') + "\x03" + std::string(1, '\0') +
                                  "\x05" + entries,
                              std::ios::binary);
        std::optional<std::uint64_t> length;
        if (c.damaged)
        {
            EXPECT_THROW(pf::readHeader(in, &length), std::runtime_error);
        }
        else
        {
            EXPECT_TRUE(pf::readHeader(in, &length));
            EXPECT_EQ(length, std::optional<std::uint64_t>(static_cast<std::uint64_t>(c.value)));
        }
    }
}

// A header of the given version byte and writer version, without entries
// beyond `entries`.
std::string header(unsigned char version, const std::string& writer = std::string("\x03\x00\x05", 3),
                   const std::string& entries = le32(0))
{
    // With the defaults this gives 1 + 48 + 3 + 4 = 56 bytes, a complete header with no entries.
    std::string bytes(1, static_cast<char>(version));
    bytes += std::string(48, '\0');
    return bytes + writer + entries;
}

// readHeader has three ways to end: it returns true, returns false for a header it declines, or
// throws for one it can't parse. The tests need the last two kept apart.
enum class Outcome
{
    Accepted,
    Refused,
    Damaged,
};

// Turns the three endings into one value that a table can compare. The rest is filled only when
// readHeader returns, so it stays as the caller left it after a throw. An exception that isn't a
// runtime_error passes through and fails the test.
Outcome readOutcome(const std::string& bytes, std::string* rest = nullptr)
{
    std::istringstream in(bytes, std::ios::binary);
    try
    {
        const bool accepted = pf::readHeader(in);
        // Stream buffer iterators take the remaining bytes raw, whereas >> would skip whitespace
        // and stop at it.
        if (rest)
            *rest = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return accepted ? Outcome::Accepted : Outcome::Refused;
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Unsupported file format");
        return Outcome::Damaged;
    }
}

// Writers up to 3.0.5 are accepted and anything newer is refused, with the three parts compared in
// order: 2.9.9 passes although its later parts are larger. The forged cases claim far more data
// than follows and must end as damage. In "forged width", six units of 0x7FFFFFFF bytes exceed 32
// bits, with only four bytes behind them. "Count cut short" keeps 53 bytes, which is just one byte
// of the count.
TEST(ProjectFileHeaderTest, AcceptanceTable)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        Outcome outcome;
        std::string rest; // what follows the header as read
    };
    const std::string tail = "TAIL";
    const Case cases[] = {
        {"version 3, writer 3.0.5", header(3) + tail, Outcome::Accepted, tail},
        {"writer 2.9.9", header(3, std::string("\x02\x09\x09", 3)) + tail, Outcome::Accepted, tail},
        {"writer 3.0.6", header(3, std::string("\x03\x00\x06", 3)), Outcome::Refused, ""},
        {"writer 3.1.0", header(3, std::string("\x03\x01\x00", 3)), Outcome::Refused, ""},
        {"writer 4.0.0", header(3, std::string("\x04\x00\x00", 3)), Outcome::Refused, ""},
        {"version byte '0'", header(0x30), Outcome::Refused, ""},
        // Version 1: six doubles only; version 2 adds the writer, no entries.
        {"version 1", std::string(1, '\x01') + std::string(48, '\0') + tail, Outcome::Accepted, tail},
        {"version 2",
         std::string(1, '\x02') + std::string(48, '\0') + "\x03" + std::string(1, '\0') + "\x05" + tail,
         Outcome::Accepted, tail},
        {"version 0x80 as six doubles", std::string(1, '\x80') + std::string(48, '\0') + tail,
         Outcome::Accepted, tail},
        {"version 0x7F read as 3", header(0x7F) + tail, Outcome::Accepted, tail},
        {"one entry",
         header(3, std::string("\x03\x00\x05", 3), le32(1) + keyRecord("width") + le64double(1)) + tail,
         Outcome::Accepted, tail},
        {"empty file", "", Outcome::Damaged, ""},
        {"doubles cut short", std::string(1, '\x03') + std::string(20, '\0'), Outcome::Damaged, ""},
        {"count cut short", header(3).substr(0, 53), Outcome::Damaged, ""},
        {"forged count",
         header(3, std::string("\x03\x00\x05", 3), le32(0xFFFFFFFFu) + keyRecord("width") + le64double(1)),
         Outcome::Damaged, ""},
        {"forged width",
         header(3, std::string("\x03\x00\x05", 3), le32(1) + le32(6) + le32(0x7FFFFFFF) + tail),
         Outcome::Damaged, ""},
        {"forged length",
         header(3, std::string("\x03\x00\x05", 3), le32(1) + le32(0xFFFFFFF0u) + le32(4) + tail),
         Outcome::Damaged, ""},
        {"entry value cut short",
         header(3, std::string("\x03\x00\x05", 3), le32(1) + keyRecord("width") + "1234"), Outcome::Damaged,
         ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string rest;
        EXPECT_EQ(readOutcome(c.bytes, &rest), c.outcome);
        // Where a refused or damaged header leaves the stream is not part of the contract tested
        // here, so the rest is compared for accepted ones only.
        if (c.outcome == Outcome::Accepted)
        {
            EXPECT_EQ(rest, c.rest);
        }
    }
}

// Googletest builds a new fixture for each test, so each one works in its own scratch folder and
// file names can't collide between tests.
class ProjectTypeTest : public ::testing::Test
{
protected:
    std::wstring write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = m_folder / name;
        ci::test::writeFileBytes(path, bytes);
        return path.wstring();
    }

    ci::test::ScratchFolder m_folder;
};

// A known magic decides the type before the name does: "a.any" is still a PqProject, and "b.plq"
// follows its magic. Without one, the extension ".plq" in lower case makes the file an import,
// provided the file is long enough. The padding brings those files to 64 bytes or more, while
// "g.plq" with 20 and "h.plq" with exactly 36 fall short.
TEST_F(ProjectTypeTest, RecognitionTable)
{
    const std::string padding(64, 'x');
    struct Case
    {
        const char* name;
        std::string bytes;
        int type; // -1: "Unknown file format"
    };
    const Case cases[] = {
        {"a.plq", std::string(pf::pqMagic) + padding, pf::PqProject},
        {"a.any", std::string(pf::pqMagic) + padding, pf::PqProject},
        {"b.plq", std::string(pf::oxMagic) + padding, pf::OxProject},
        {"c.ox1", std::string(pf::firstGenerationMagic) + padding, pf::FirstGenerationProject},
        {"d.plq", padding, pf::PlqImport},
        {"e.PLQ", padding, -1},
        {"f.txt", padding, -1},
        {"g.plq", std::string(20, 'x'), -1},
        {"h.plq", std::string(pf::pqMagic), -1}, // 36 bytes: shorter than 37
        {"i.plz", std::string(pf::magic3D) + padding, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::wstring path = write(c.name, c.bytes);
        if (c.type < 0)
        {
            try
            {
                pf::recognizeProjectType(path);
                // Reached only when no exception came, so a file that is wrongly recognised fails
                // here instead of passing silently.
                ADD_FAILURE() << "recognised";
            }
            catch (const std::runtime_error& error)
            {
                EXPECT_STREQ(error.what(), "Unknown file format");
            }
        }
        else
        {
            EXPECT_EQ(pf::recognizeProjectType(path), c.type);
        }
    }
}

TEST_F(ProjectTypeTest, PlqAloneAndMissingFile)
{
    // A path that is ".plq" alone has no character before the extension (the
    // test names the file relative to the folder it is in).
    write(".plq", std::string(64, 'x'));
    // The working directory belongs to the whole process, so it is saved here and put back after
    // the check; later relative paths would otherwise resolve inside the scratch folder.
    const fs::path previous = fs::current_path();
    fs::current_path(m_folder.path());
    try
    {
        pf::recognizeProjectType(L".plq");
        ADD_FAILURE() << "recognised";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Unknown file format");
    }
    fs::current_path(previous);
    // A name of one character before the extension qualifies.
    EXPECT_EQ(pf::recognizeProjectType(write("a.plq", std::string(64, 'x'))), pf::PlqImport);

    // A file that can't be opened has its own message, distinct from the one for unknown content,
    // even though the name ends in ".plq".
    try
    {
        pf::recognizeProjectType((m_folder / "missing.plq").wstring());
        ADD_FAILURE() << "opened";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Can't open file");
    }
}

// The characters cover UTF-8 sequences of one, two and four bytes: U+00E9 becomes c3 a9, and
// U+1F600, outside the basic plane, becomes f0 9f 98 80. The test sets no locale, so the result
// must not depend on one.
TEST(ProjectFilePathTest, WidePathsBecomeUtf8WhateverTheLocale)
{
    EXPECT_EQ(pf::narrowPath(L"/tmp/\u00e9t\u00e9 \u03a9/\U0001F600.plq"),
              "/tmp/\xc3\xa9t\xc3\xa9 \xce\xa9/\xf0\x9f\x98\x80.plq");
}

} // namespace
} // namespace Veltrin
