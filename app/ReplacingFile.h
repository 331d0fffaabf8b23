#pragma once

// Replaces a file safely: the new content goes into a temporary file in the
// same folder, created readable and writable by its owner only, and is renamed
// over the target only after it was written, flushed to disk and closed
// without error. Until then, and whenever a step fails, the target stays as
// it was; an uncommitted temporary file is removed.

#include <string>

namespace Veltrin
{

class ReplacingFile
{
public:
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();

    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file; false when it cannot be created.
    bool open();
    // Appends the bytes; false on any write error (a full disk, a file-size limit).
    bool write(const std::string& bytes);
    // Flushes, closes and renames over the target; false when any step fails.
    bool commit();

private:
    void discard();
    void syncFolder() const;

    std::string m_target;
    std::string m_temporary;
    int m_descriptor = -1;
    bool m_bFailed = false;
};

} // namespace Veltrin
