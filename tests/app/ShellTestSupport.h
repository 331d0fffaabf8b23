#pragma once

// Scratch folders and environment overrides for the tests of the application
// shell: each test gets its own folders and its own HOME and XDG folders.

#include <wx/string.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace ci::test
{

// A fresh folder below the system's temporary folder, removed with everything in it.
class ShellScratch
{
public:
    ShellScratch()
    {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() /
                 ("veltrin-shell-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~ShellScratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ShellScratch(const ShellScratch&) = delete;
    ShellScratch& operator=(const ShellScratch&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    wxString text() const { return wxString::FromUTF8(m_path.u8string()); }

private:
    std::filesystem::path m_path;
};

// Sets (or, without a value, removes) an environment variable for the
// object's lifetime.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

inline void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace ci::test

#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace ci::test
{

// Runs a program found on PATH with separate arguments and waits for it; its
// exit status, or -1 when it could not start.
inline int runProgram(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace ci::test

// Readable wxString values in test failures.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_string() << '"';
}
