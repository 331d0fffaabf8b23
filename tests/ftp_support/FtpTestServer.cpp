/*
 * Runs a Python FTP server as a child process and learns its port from the line it prints into a
 * pipe. The constructor returns only after reading that line, so service() has a port from then
 * on. The destructor kills the child and reaps it.
 */
#include "FtpTestServer.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace ci::test
{

namespace
{

// Debian's interpreter, which has pyftpdlib; another python may stand first on PATH.
constexpr const char* kDebianPython = "/usr/bin/python3";

std::string ftpServerScript()
{
    return std::string(VELTRIN_TEST_DATA_DIR) + "/ftp_test_server.py";
}

} // namespace

FtpTestServer::FtpTestServer(const std::filesystem::path& root, const std::string& user,
                             const std::string& password, const std::string& mode)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        throw std::runtime_error("FtpTestServer: pipe failed");
    const std::string script = ftpServerScript();
    const std::string rootText = root.string();
    std::vector<std::string> args = {kDebianPython, script,   "--root", rootText, "--user",     user,
                                     "--password",  password, "--mode", mode,     "--lifetime", "60"};
    // These pointers refer to the strings in args, so args must stay unchanged until execv.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    m_pid = ::fork();
    if (m_pid < 0)
        throw std::runtime_error("FtpTestServer: fork failed");
    if (m_pid == 0)
    {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execv(kDebianPython, argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);

    // Wait (bounded) for the "PORT <n>" line.
    std::string line;
    pollfd fd{pipeFds[0], POLLIN, 0};
    // The 15 seconds limit each wait for data, not the whole loop.
    while (line.find('\n') == std::string::npos && ::poll(&fd, 1, 15000) > 0)
    {
        char c[64];
        const ssize_t n = ::read(pipeFds[0], c, sizeof c);
        // Zero means end of file, as when execv fails; it arrives because the parent closed its
        // own write end.
        if (n <= 0)
            break;
        line.append(c, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    // A timeout leaves the line empty, which also fails here. The child is reaped here because a
    // throwing constructor runs no destructor.
    if (line.compare(0, 5, "PORT ") != 0)
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        throw std::runtime_error("FtpTestServer: the server did not start (is python3-pyftpdlib installed?)");
    }
    // For "PORT 2121\n", stoi reads "2121\n" and stops at the newline, giving 2121.
    m_port = std::stoi(line.substr(5));
}

FtpTestServer::~FtpTestServer()
{
    if (m_pid > 0)
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

} // namespace ci::test
