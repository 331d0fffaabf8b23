/*
 * Writes new content to a temporary file next to the target and renames it over the target on
 * commit, so the old content stays until then. Calls go open, write as often as needed, then
 * commit. An open file shows as m_descriptor >= 0, and a non-empty m_temporary names a file that
 * discard still has to remove. A failed write sets m_bFailed, which blocks further writes and the
 * commit.
 */
#include "ReplacingFile.h"

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltrin
{

ReplacingFile::ReplacingFile(std::string target) : m_target(std::move(target)) {}

ReplacingFile::~ReplacingFile()
{
    discard();
}

bool ReplacingFile::open()
{
    if (m_target.empty() || m_descriptor >= 0)
        return false;
    // Building on the target's path keeps both files in one folder, as rename does not work across
    // file systems. mkostemp replaces the X characters in this buffer.
    std::vector<char> name(m_target.begin(), m_target.end());
    for (const char c : std::string(".XXXXXX"))
        name.push_back(c);
    name.push_back('\0');
    // mkstemp creates the file with mode 0600 and O_EXCL.
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    m_descriptor = descriptor;
    m_temporary.assign(name.data());
    m_bFailed = false;
    return true;
}

bool ReplacingFile::write(const std::string& bytes)
{
    if (m_descriptor < 0 || m_bFailed)
        return false;
    const char* data = bytes.data();
    std::size_t remaining = bytes.size();
    while (remaining > 0)
    {
        // A call may take fewer bytes than offered: after 4 of 10, the loop goes on with the other
        // 6.
        const ssize_t written = ::write(m_descriptor, data, remaining);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            m_bFailed = true;
            return false;
        }
        data += written;
        remaining -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ReplacingFile::commit()
{
    if (m_descriptor < 0 || m_bFailed)
        return false;
    // The content must reach the disk before the rename gives it the target's name. The file is
    // closed even if the sync failed.
    const bool synced = ::fsync(m_descriptor) == 0;
    const bool closed = ::close(m_descriptor) == 0;
    m_descriptor = -1;
    if (!synced || !closed || std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
    {
        // m_temporary keeps its name here, so that discard removes the file.
        m_bFailed = true;
        return false;
    }
    m_temporary.clear();
    syncFolder();
    return true;
}

void ReplacingFile::syncFolder() const
{
    // Makes the rename itself durable; the new content is in place either way.
    const std::size_t slash = m_target.find_last_of('/');
    // "/a/b" gives "/a", "/b" gives "/" and "b" gives ".".
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : m_target.substr(0, slash);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
    {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

void ReplacingFile::discard()
{
    if (m_descriptor >= 0)
    {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
    if (!m_temporary.empty())
    {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

} // namespace Veltrin
