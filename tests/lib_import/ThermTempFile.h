#pragma once

// A THERM document written to a temporary file for the import step, removed when the object goes.

#include <unistd.h>

#include <cstdio>
#include <string>

namespace import_section
{

class ThermTempFile
{
public:
    explicit ThermTempFile(const std::string& text)
    {
        char name[] = "/tmp/therm_import_XXXXXX";
        const int fd = mkstemp(name);
        m_strPath = name;
        const ssize_t written = write(fd, text.data(), text.size());
        (void)written;
        close(fd);
    }
    ~ThermTempFile() { std::remove(m_strPath.c_str()); }
    ThermTempFile(const ThermTempFile&) = delete;
    ThermTempFile& operator=(const ThermTempFile&) = delete;

    std::wstring path() const { return std::wstring(m_strPath.begin(), m_strPath.end()); }
    const std::string& narrowPath() const { return m_strPath; }

private:
    std::string m_strPath;
};

} // namespace import_section
