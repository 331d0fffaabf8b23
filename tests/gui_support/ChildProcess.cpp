/*
 * Runs a program through posix_spawn with its output sent to two files in a temporary folder, and
 * follows it by process id until it is reaped. The constructor builds the arguments, environment
 * and redirections; running() polls and records the end, and wait() loops on it until a deadline.
 * The process must be reaped exactly once, so m_ended guards the kill and waitpid calls, and
 * m_statusKept tells whether m_status can be decoded.
 */
#include "ChildProcess.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ci::test
{

namespace
{

// The result points into `texts`, which must outlive it and stay unchanged while it is used.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (std::string& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path newFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrin-child-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment)
    : m_folder(newFolder())
{
    std::vector<std::string> names = arguments;
    std::vector<char*> argv = pointers(names);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        variables.emplace_back(*variable);
    for (const std::string& added : environment)
    {
        // The key keeps its '=', so "PATH=x" replaces "PATH=..." but leaves "PATH_EXTRA=..."
        // alone.
        const std::string key = added.substr(0, added.find('=') + 1);
        variables.erase(std::remove_if(variables.begin(), variables.end(),
                                       [&key](const std::string& v) { return v.rfind(key, 0) == 0; }),
                        variables.end());
        variables.push_back(added);
    }
    std::vector<char*> envp = pointers(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (m_folder / "stdout").string();
    const std::string err = (m_folder / "stderr").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // argv[0] is taken as a path, with no search through PATH. After a failed start the -1 makes
    // running() false and wait() empty, and keeps the destructor from signalling.
    if (::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    if (m_pid > 0 && !m_ended)
    {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

bool ChildProcess::running()
{
    if (m_pid <= 0 || m_ended)
        return false;
    // With WNOHANG, 0 means still running, the process id means reaped just now, and -1 is an
    // error that leaves no status to keep.
    const pid_t done = ::waitpid(m_pid, &m_status, WNOHANG);
    if (done == 0)
        return true;
    // Reaped here (or gone): wait() answers from the status kept.
    m_ended = true;
    m_statusKept = done == m_pid;
    return false;
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (running())
    {
        // Checked only after running() was true, so a process that has already ended gives its
        // exit code even with a zero timeout.
        if (std::chrono::steady_clock::now() > end)
        {
            ::kill(m_pid, SIGKILL);
            int ignored = 0;
            ::waitpid(m_pid, &ignored, 0);
            // Stops later calls from waiting for or signalling an id that the system may have
            // given to another process.
            m_ended = true;
            m_statusKept = false;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!m_statusKept || !WIFEXITED(m_status))
        return std::nullopt;
    return WEXITSTATUS(m_status);
}

int ChildProcess::endingSignal() const
{
    return m_ended && m_statusKept && WIFSIGNALED(m_status) ? WTERMSIG(m_status) : 0;
}

std::string ChildProcess::standardError() const
{
    return readAll(m_folder / "stderr");
}

std::string ChildProcess::standardOutput() const
{
    return readAll(m_folder / "stdout");
}

} // namespace ci::test
