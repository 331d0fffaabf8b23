#pragma once

// The cases of a user library carried over from the previous version of the
// program (its settings folder "veltri3-key") at a start, for the tests of
// the pages that keep one: the folders of a case in a scratch folder, with
// the libraries the case names written.

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Veltrin::test
{

struct LibraryCarryOverCase
{
    const char* name;
    const char* stem; // the user folder's last component
    bool userFolder;  // the user folder exists
    const char* user; // its library before the start (null: none)
    const char* previous;
    const char* expected; // the user library after the start (null: none)
    int logLines;
};

inline std::string fileContents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text written into `file`, its folders made first.
inline void writeFile(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The user's folder "config/<stem>" (made where the case has one) and the
// previous version's "config/veltri3-key" below a scratch folder, with the
// case's libraries written into them as `library`.
class LibraryCarryOverFolders
{
public:
    LibraryCarryOverFolders(const LibraryCarryOverCase& c, const char* library)
        : user(m_scratch.path() / "config" / c.stem), previous(m_scratch.path() / "config" / "veltri3-key")
    {
        if (c.userFolder)
            std::filesystem::create_directories(user);
        if (c.user)
            writeFile(user / library, c.user);
        if (c.previous)
            writeFile(previous / library, c.previous);
    }

private:
    ci::test::ScratchFolder m_scratch;

public:
    const std::filesystem::path user;
    const std::filesystem::path previous;
};

// What a second start leaves in the user's folder. The materials page leaves
// the user's library as the first start left it; the boundary page's library
// window saves what it read back into the user's file, so there the check is
// only that the previous version's newer library was not copied again.
enum class SecondStart
{
    LeavesTheLibrary,
    CopiesNothingNewer
};

// Runs the case over two starts of a page: `start(user)` applies the settings
// with the user's folder, `carryOverLines(logged)` counts the carry-over's own
// lines in the text `logText()` gained. After the first start the user's
// `library` is the case's expected one or none; then the previous version's
// library is made newer and the page started again.
template <class Start, class LogText, class CountLines>
void checkCarryOver(const LibraryCarryOverCase& c, const char* library, Start start, LogText logText,
                    CountLines carryOverLines, SecondStart second)
{
    const LibraryCarryOverFolders folders(c, library);
    const std::filesystem::path file = folders.user / library;
    const std::size_t logBefore = logText().size();

    start(folders.user);
    const std::string logged = logText().substr(logBefore);
    EXPECT_EQ(carryOverLines(logged), c.logLines) << c.name << ": " << logged;
    if (c.expected)
    {
        EXPECT_EQ(fileContents(file), c.expected) << c.name;
    }
    else
    {
        EXPECT_FALSE(std::filesystem::exists(file)) << c.name;
    }

    if (c.previous)
        writeFile(folders.previous / library, "newer");
    start(folders.user);
    if (second == SecondStart::LeavesTheLibrary)
    {
        if (c.expected)
        {
            EXPECT_EQ(fileContents(file), c.expected) << c.name << " (second start)";
        }
    }
    else if (c.userFolder)
    {
        EXPECT_NE(fileContents(file), "newer") << c.name << " (second start)";
    }
}

} // namespace Veltrin::test
