#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace ci::test
{

// A program started with its standard output and error in files of its own,
// ended by its id (never by name) when the object goes.
class ChildProcess
{
public:
    // `environment` entries ("NAME=value") replace or add to the test's own.
    explicit ChildProcess(const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // The exit code once it ended within `timeout`; nothing (and the process
    // is ended) otherwise or when a signal ended it. Asked again, the same answer.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    // False once the process has ended; it is then reaped, its status kept for wait().
    bool running();
    // The signal that ended the process, once wait() or running() saw its end;
    // 0 when it exited, is still running or was ended by this object.
    int endingSignal() const;
    std::string standardError() const;
    std::string standardOutput() const;

private:
    pid_t m_pid = -1;
    bool m_ended = false;
    // The status of an end that this object reaped itself.
    int m_status = 0;
    bool m_statusKept = false;
    std::filesystem::path m_folder;
};

} // namespace ci::test
