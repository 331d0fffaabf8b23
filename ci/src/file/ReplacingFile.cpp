/*
 * Writes a file's new content under a temporary name and renames it over the target once
 * everything has succeeded. The order of calls is open, any number of writes, then commit; a
 * ReplacingFile destroyed before a successful commit closes its descriptor and deletes the
 * temporary file. The first failed write blocks later writes and the commit, and the first
 * recorded reason is kept for the caller. ReplacingFileBuffer puts a std::ostream in front of
 * this: it gathers small pieces in memory and passes them on through ReplacingFile::write, so it
 * must be flushed before the commit.
 */
#include "file/ReplacingFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ci
{

namespace
{

// The kernel gives the mask in octal on a line such as "Umask: 0022". When it cannot be read, 0177
// is returned, which turns 0666 into 0600, so that the file is open to its owner only.
mode_t processUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.rfind("Umask:", 0) == 0)
        {
            try
            {
                // stoul skips the blank after the colon and throws if no digits follow; that leads
                // to the fallback below.
                return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
            }
            catch (const std::exception&)
            {
                break;
            }
        }
    }
    return 0177;
}

} // namespace

ReplacingFile::ReplacingFile(std::string target, Permissions permissions)
    : m_target(std::move(target)), m_permissions(permissions)
{
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

void ReplacingFile::fail()
{
    // Taken first, because later library calls may overwrite errno.
    const int error = errno;
    m_bFailed = true;
    if (m_failure.empty())
        m_failure = error != 0 ? std::strerror(error) : "the file could not be written";
}

bool ReplacingFile::open()
{
    // A refused second open does not set m_bFailed, so the file that is already open can still be
    // written and committed.
    if (m_target.empty() || m_descriptor >= 0)
    {
        if (m_failure.empty())
            m_failure = m_target.empty() ? "no file name was given" : "the file is open already";
        return false;
    }
    struct stat existing
    {
    };
    if (::stat(m_target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    {
        // A device or a pipe: there is nothing to replace, and renaming over
        // it would put a plain file in the device's place.
        const int descriptor = ::open(m_target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (descriptor < 0)
        {
            fail();
            return false;
        }
        m_descriptor = descriptor;
        // m_temporary stays empty on this path, so discard has nothing to delete.
        m_bInPlace = true;
        m_bFailed = false;
        return true;
    }
    // mkostemp writes the chosen name into its argument, hence a writable, terminated copy.
    // "/a/b.dxf" becomes "/a/b.dxf.XXXXXX"; staying in the target's folder keeps the later rename
    // within one file system.
    std::vector<char> name(m_target.begin(), m_target.end());
    for (const char c : std::string(".XXXXXX"))
        name.push_back(c);
    name.push_back('\0');
    // mkstemp creates the file with mode 0600 and O_EXCL.
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0)
    {
        fail();
        return false;
    }
    m_descriptor = descriptor;
    m_temporary.assign(name.data());
    m_bFailed = false;
    return true;
}

bool ReplacingFile::write(const std::string& bytes)
{
    return write(bytes.data(), bytes.size());
}

bool ReplacingFile::write(const char* data, std::size_t size)
{
    if (m_descriptor < 0 || m_bFailed)
        return false;
    std::size_t remaining = size;
    while (remaining > 0)
    {
        // A single call may take fewer bytes than offered. If 4 of 10 are written, data moves on
        // by 4 and the loop offers the other 6. An interrupted call is simply repeated.
        const ssize_t written = ::write(m_descriptor, data, remaining);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            // A return of zero sets no errno, so one is supplied for fail to put into words.
            if (written == 0)
                errno = ENOSPC;
            fail();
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
    if (m_bInPlace)
    {
        const bool closed = ::close(m_descriptor) == 0;
        m_descriptor = -1;
        if (!closed)
            fail();
        return closed;
    }
    // The permissions are set before the sync, so that the new mode is flushed together with the
    // content and is in force when the file appears under the target's name.
    const bool synced = applyPermissions() && ::fsync(m_descriptor) == 0;
    if (!synced)
        fail();
    const bool closed = ::close(m_descriptor) == 0;
    if (!closed)
        fail();
    // Reset even when close failed, because the descriptor must not be closed a second time by
    // discard.
    m_descriptor = -1;
    if (!synced || !closed)
        return false;
    // The rename replaces the target in one step, so a reader sees either the old file or the new
    // one. If it fails, m_temporary keeps its name and discard deletes the file.
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
    {
        fail();
        return false;
    }
    // The temporary name no longer exists; clearing it keeps discard from trying to unlink it.
    m_temporary.clear();
    syncFolder();
    return true;
}

bool ReplacingFile::applyPermissions() const
{
    if (m_permissions == Permissions::OwnerOnly)
        return true;
    mode_t mode = 0;
    struct stat existing
    {
    };
    if (::stat(m_target.c_str(), &existing) == 0)
    {
        mode = existing.st_mode & 07777;
    }
    else
    {
        // What creating the file directly would have given. The mask is read
        // from /proc rather than through umask(), which would change it for
        // every thread for a moment; without it the file stays owner-only.
        mode = 0666 & ~processUmask();
    }
    return ::fchmod(m_descriptor, mode) == 0;
}

void ReplacingFile::syncFolder() const
{
    // Makes the rename itself durable; the new content is in place either way.
    const std::size_t slash = m_target.find_last_of('/');
    // "b.dxf" gives ".", "/b.dxf" gives "/" and "/a/b.dxf" gives "/a".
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

} // namespace ci

namespace ci
{

// At least one byte is needed, since overflow stores its character in the buffer right after
// draining it.
ReplacingFileBuffer::ReplacingFileBuffer(ReplacingFile& file, std::size_t capacity)
    : m_file(file), m_buffer(capacity > 0 ? capacity : 1)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

bool ReplacingFileBuffer::flushed()
{
    return drain();
}

bool ReplacingFileBuffer::drain()
{
    const std::ptrdiff_t pending = pptr() - pbase();
    if (pending > 0 && !m_bFailed && !m_file.write(pbase(), static_cast<std::size_t>(pending)))
        m_bFailed = true;
    // The buffer is emptied even after a failure. The bytes in it are then lost, and m_bFailed
    // keeps reporting that.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return !m_bFailed;
}

ReplacingFileBuffer::int_type ReplacingFileBuffer::overflow(int_type c)
{
    if (!drain())
        return traits_type::eof();
    // Called with eof, overflow is only a request to flush; not_eof reports success without
    // storing a character.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize ReplacingFileBuffer::xsputn(const char* data, std::streamsize count)
{
    if (count <= 0)
        return 0;
    const auto room = epptr() - pptr();
    // With 65536 bytes of buffer and 65000 pending, a block of 1000 does not fit into the 536
    // left. The pending bytes are then drained first, which keeps the output in order, and the
    // block is written directly.
    if (count <= room)
    {
        std::copy(data, data + count, pptr());
        pbump(static_cast<int>(count));
        return count;
    }
    // A large block (the mesh arrays of a result) goes straight to the file.
    if (!drain() || !m_file.write(data, static_cast<std::size_t>(count)))
    {
        m_bFailed = true;
        return 0;
    }
    return count;
}

int ReplacingFileBuffer::sync()
{
    return drain() ? 0 : -1;
}

} // namespace ci
