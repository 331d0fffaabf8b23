#pragma once

// The cases of a user library carried over from the previous version of the
// program (its settings folder "veltri3-key") at a start, for the tests of
// the pages that keep one: the folders of a case in a scratch folder, with
// the libraries the case names written.

#include "support/ScratchFolder.h"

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

} // namespace Veltrin::test
