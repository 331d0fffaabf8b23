#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>

namespace ci::test
{

// A real FTP server (pyftpdlib, started with Debian's Python) serving `root`
// on 127.0.0.1 at a free port, for the lifetime of this object. The server
// also ends by itself after a minute, should the test die first.
class FtpTestServer
{
public:
    FtpTestServer(const std::filesystem::path& root, const std::string& user, const std::string& password,
                  const std::string& mode = "normal");
    ~FtpTestServer();

    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    // The port as a service name for FTP::connect.
    std::string service() const { return std::to_string(m_port); }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

} // namespace ci::test
