#pragma once

// Replaces a file safely: the new content goes into a temporary file in the
// same folder and is renamed over the target only after it was written,
// flushed to disk and closed without error. Until then, and whenever a step
// fails, the target stays as it was; an uncommitted temporary file is removed.
//
// The temporary file is created readable and writable by its owner only; with
// Permissions::KeepTarget it takes the target's permission bits before the
// rename (a new file gets those the process's umask leaves of 0666), so that
// replacing a user's document does not change who may read it.
//
// A target that exists and is not a regular file (a device, a pipe) is written
// in place instead: there is nothing to replace there, and a rename would put a
// plain file where the device was. Its write errors are reported the same way.

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

namespace ci
{

class ReplacingFile
{
public:
    enum class Permissions
    {
        OwnerOnly,
        KeepTarget,
    };

    explicit ReplacingFile(std::string target, Permissions permissions = Permissions::OwnerOnly);
    ~ReplacingFile();

    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file; false when it cannot be created.
    bool open();
    // Appends the bytes; false on any write error (a full disk, a file-size limit).
    bool write(const std::string& bytes);
    bool write(const char* data, std::size_t size);
    // Flushes, closes and renames over the target; false when any step fails.
    bool commit();

    // The temporary file's name while it exists (for diagnostics and tests).
    const std::string& temporaryName() const { return m_temporary; }
    // Why the first step that failed failed, in the system's words ("No space
    // left on device"); empty while none did.
    const std::string& failure() const { return m_failure; }

private:
    void discard();
    // Records the system's reason of the failure at hand (errno) unless an earlier one was recorded.
    void fail();
    void syncFolder() const;
    bool applyPermissions() const;

    std::string m_target;
    std::string m_temporary;
    std::string m_failure;
    Permissions m_permissions;
    int m_descriptor = -1;
    bool m_bFailed = false;
    bool m_bInPlace = false;
};

// A stream buffer that writes through a ReplacingFile, for writers that take a
// std::ostream (archives, toolkit stream adaptors). A failed write makes every
// later one fail, so the stream goes bad and stays bad; `flushed` tells whether
// everything written so far reached the file.
class ReplacingFileBuffer : public std::streambuf
{
public:
    explicit ReplacingFileBuffer(ReplacingFile& file, std::size_t capacity = 1 << 16);
    ~ReplacingFileBuffer() override = default;

    ReplacingFileBuffer(const ReplacingFileBuffer&) = delete;
    ReplacingFileBuffer& operator=(const ReplacingFileBuffer&) = delete;

    // Writes what is buffered; false when this or an earlier write failed.
    bool flushed();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

private:
    bool drain();

    ReplacingFile& m_file;
    std::vector<char> m_buffer;
    bool m_bFailed = false;
};

} // namespace ci
