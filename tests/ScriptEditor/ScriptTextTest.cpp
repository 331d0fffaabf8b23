/*
 * Checks the functions that find a script location in a traceback row, replace text, and read and
 * write script files. The first two tests run tables of inputs against expected results and touch
 * no disk. The ScriptFileTest cases work on real files in a scratch folder and compare raw bytes,
 * directory entries and access rights with what readScriptFile and writeScriptFile report. Failure
 * shows as an empty optional from the reader and as false from the writer, and a failed write must
 * leave what was there before.
 */
#include "ScriptText.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

using ScriptEditor::parseTracebackRow;
using ScriptEditor::readScriptFile;
using ScriptEditor::replaceAllOccurrences;
using ScriptEditor::writeScriptFile;

TEST(ScriptTextTest, TracebackRowsNameAScriptAndALine)
{
    struct Case
    {
        std::string row;
        std::optional<std::pair<std::string, int>> expected;
    };
    // The two numbers around 2147483647 mark the edge of a 32-bit int: the largest value is
    // accepted, while one more gives no location instead of a wrapped or clipped line number. The
    // other rejected rows each break one part of the pattern, such as the quotes, the comma or the
    // word "line".
    const std::vector<Case> cases = {
        {"  File \"results.py\", line 12, in <module>", {{"results.py", 12}}},
        {"  File \"simulation.py\", line 3", {{"simulation.py", 3}}},
        {"  File \"r\xC3\xA9sultats.py\", line 7, in f", {{"r\xC3\xA9sultats.py", 7}}},
        {"  File \"results.py\", line 2147483647", {{"results.py", 2147483647}}},
        {"  File \"results.py\", line 2147483648", std::nullopt},
        {"  File \"results.py\", line 99999999999999999999999999", std::nullopt},
        {"  File results.py, line 12", std::nullopt},
        {"  File \"results.py\" line 12", std::nullopt},
        {"  File \"results.py\", 12", std::nullopt},
        {"File \"results.py\", line 12", std::nullopt}, // nothing before "File"
        {"  File \"results.py\", line x", std::nullopt},
        {"NameError: name 'x' is not defined", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
    {
        const auto location = parseTracebackRow(c.row);
        // Fatal on purpose: once both sides agree on having a value, c.expected can be
        // dereferenced below whenever location is set.
        ASSERT_EQ(location.has_value(), c.expected.has_value()) << c.row;
        if (location)
        {
            EXPECT_EQ(location->scriptName, c.expected->first) << c.row;
            EXPECT_EQ(location->line, c.expected->second) << c.row;
        }
    }
}

TEST(ScriptTextTest, ReplaceAllIsAPlainCaseSensitiveReplacement)
{
    struct Case
    {
        wxString text, search, replacement, expected;
    };
    // In the "aaa" row the first two letters become "aab" and the last "a" is copied, giving
    // "aaba". That result starts with "aa" again, so a search that restarted from the beginning
    // would not come to an end.
    const std::vector<Case> cases = {
        {"ABC abc", "abc", "x", "ABC x"},
        {"abcabc", "abc", "", ""},
        {"aaaa", "aa", "b", "bb"},    // left to right, no overlaps
        {"aaa", "aa", "aab", "aaba"}, // replacements are not searched again
        {"no match", "xyz", "q", "no match"},
        {"abc", "", "x", "abc"}, // an empty search text replaces nothing
        {wxString::FromUTF8("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC t"), "t", wxString::FromUTF8("\xC3\x9F"),
         wxString::FromUTF8("\xC3\xA9\xC3\x9F\xC3\xA9 \xE2\x82\xAC \xC3\x9F")},
        {"", "a", "b", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replaceAllOccurrences(c.text, c.search, c.replacement), c.expected)
            << c.text << " / " << c.search;
}

class ScriptFileTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture object for each test, so files made by one test are not seen
    // by the next.
    ci::test::ScratchFolder folder;
    // The names passed in are plain ASCII, which keeps the conversion to wxString independent of
    // the locale.
    wxString path(const std::string& name) const { return wxString((folder / name).string()); }
};

TEST_F(ScriptFileTest, RoundTripsNonAsciiTextAsUtf8WithoutByteOrderMark)
{
    const wxString text = wxString::FromUTF8("# Temp\xC3\xA9rature \xE2\x84\x83\nprint('\xE4\xB8\xAD')\n");
    ASSERT_TRUE(writeScriptFile(path("s.py"), text));
    // Comparing the bytes on disk catches an encoding mistake that reader and writer share, which
    // the round trip alone would hide.
    EXPECT_EQ(ci::test::readFileBytes(folder / "s.py"),
              "# Temp\xC3\xA9rature \xE2\x84\x83\nprint('\xE4\xB8\xAD')\n");
    const auto back = readScriptFile(path("s.py"));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, text);
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(ScriptFileTest, ReadsEmptyFilesAndDropsAByteOrderMark)
{
    ci::test::writeFileBytes(folder / "empty.py", "");
    ci::test::writeFileBytes(folder / "bom.py", "\xEF\xBB\xBFx = 1\n");
    // An empty file is a success with an empty string, distinct from the empty optional that
    // stands for a failed read.
    EXPECT_EQ(readScriptFile(path("empty.py")), std::optional<wxString>(wxString()));
    EXPECT_EQ(readScriptFile(path("bom.py")), std::optional<wxString>(wxString("x = 1\n")));
}

TEST_F(ScriptFileTest, UnreadableOrInvalidFilesGiveNothing)
{
    // In UTF-8 the byte E9 opens a three-byte sequence, but the "r" after it is no continuation
    // byte, so decoding must fail as a whole and not return part of the text.
    ci::test::writeFileBytes(folder / "latin1.py", "# Temp\xE9rature\n");
    // The path exists here but is a directory, a different failure from the missing file.
    std::filesystem::create_directory(folder / "folder.py");
    EXPECT_FALSE(readScriptFile(path("missing.py")).has_value());
    EXPECT_FALSE(readScriptFile(path("latin1.py")).has_value());
    EXPECT_FALSE(readScriptFile(path("folder.py")).has_value());
}

TEST_F(ScriptFileTest, FailedWriteLeavesTheExistingFile)
{
    // A folder where the file should go cannot be replaced by a file.
    std::filesystem::create_directory(folder / "taken.py");
    EXPECT_FALSE(writeScriptFile(path("taken.py"), "x = 1\n"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.py"));
    // Also rules out a file written into the folder instead of over it.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "taken.py"));

    EXPECT_FALSE(writeScriptFile(path("no/such/folder/s.py"), "x = 1\n"));

    if (geteuid() != 0) // root writes into read-only folders
    {
        std::filesystem::create_directory(folder / "locked");
        ci::test::writeFileBytes(folder / "locked" / "s.py", "good = True\n");
        // Without write permission on the folder, entries can't be created, renamed or removed in
        // it, though s.py itself stays writable. A writer that opened s.py in place would succeed
        // and fail this test.
        std::filesystem::permissions(folder / "locked",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(writeScriptFile(wxString((folder / "locked" / "s.py").string()), "bad\n"));
        // Restored before the checks because removing s.py later needs write permission on its
        // folder. The expectation above is not fatal, so this line runs even when it fails.
        std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_all);
        EXPECT_EQ(ci::test::readFileBytes(folder / "locked" / "s.py"), "good = True\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "locked"), {}), 1);
    }
}

TEST_F(ScriptFileTest, ReplacingAFileKeepsItsAccessRights)
{
    ci::test::writeFileBytes(folder / "s.py", "old\n");
    // These rights are 0644. Setting them explicitly keeps the test independent of the process's
    // umask.
    const auto rights = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                        std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    std::filesystem::permissions(folder / "s.py", rights);
    ASSERT_TRUE(writeScriptFile(path("s.py"), "new\n"));
    EXPECT_EQ(ci::test::readFileBytes(folder / "s.py"), "new\n");
    // Compares the full set of rights, so a replacement file that came out narrower, for example
    // 0600, would be noticed.
    EXPECT_EQ(std::filesystem::status(folder / "s.py").permissions(), rights);
}

} // namespace
