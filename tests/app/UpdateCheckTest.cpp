/*
 * Runs the update check against a web server on this machine and looks at what it starts, logs and
 * leaves on disk. The fixture puts a shell script in place of the updater, publishes its SHA-256
 * digest through the server and writes the configuration that points there. A started script
 * appends its arguments to args.txt in its own folder, and the tests poll that file because the
 * script runs as a separate process. Refusals show in the outcome, the lines added to the error
 * log, unchanged file modes and the absence of args.txt.
 */
#include "Settings.h"
#include "ShellTestSupport.h"
#include "UpdateCheck.h"

#include "../gui_support/LocalPorts.h"
#include "ProcessLog.h"
#include "parameter/Parameters.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ci::test::canConnect;
using ci::test::freePort;
using ci::test::readText;
using ci::test::ShellScratch;
using ci::test::writeText;
using TorviKastelworksWidgets::checkUpdates;
using TorviKastelworksWidgets::StartUpMessages;
using TorviKastelworksWidgets::UpdateCheckContext;
using TorviKastelworksWidgets::UpdateCheckOutcome;

// The two test updaters and their SHA-256 digests (computed with sha256sum).
const char updaterScript[] = "#!/bin/sh\n"
                             "# Test updater: records its arguments, one a line, then a line \"--\".\n"
                             "printf '%s\\n' \"$@\" -- >> \"$(dirname \"$0\")/args.txt\"\n";
const char updaterDigest[] = "ead2bc6fb89cb441acdf2a58c4a8fa8660f9d264b46c7086e51f276482382390";
const char replacementScript[] = "#!/bin/sh\n"
                                 "# Replacement test updater.\n"
                                 "printf '%s\\n' \"$@\" -- >> \"$(dirname \"$0\")/args.txt\"\n";
const char replacementDigest[] = "a53f4e6ff5167a8b4a9f14f3668afdf92f5dbf6249223e6746c511ef54535a21";

const char betaCode[] = "Secret-Beta-7731";

// Python's http.server on 127.0.0.1, serving a folder, for the test's lifetime.
class LocalHttpServer
{
public:
    explicit LocalHttpServer(const fs::path& folder) : m_port(freePort())
    {
        std::vector<std::string> arguments = {"python3", "-m", "http.server", std::to_string(m_port), "--bind",
                                              "127.0.0.1", "--directory", folder.string()};
        // argv points into the strings of `arguments`, so that vector must stay unchanged until
        // the spawn has returned.
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Opened in the child only, as its standard error and output, so the server's request
        // lines stay out of the test output.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // posix_spawnp returns an error number instead of setting errno. After a failure the pid
        // is unspecified, so it is set back to 0, the mark for no child that the wait loop, the
        // destructor and running() test.
        if (::posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        // A busy machine can take several seconds to start an interpreter: wait up to 30 s.
        for (int i = 0; i < 600 && m_pid && !canConnect(m_port); ++i)
            std::this_thread::sleep_for(50ms);
    }
    ~LocalHttpServer()
    {
        // Signalling pid 0 would reach the test's whole process group, so nothing is sent without
        // a child. The waitpid() reaps the process and keeps a zombie from staying behind.
        if (m_pid)
        {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool running() const { return m_pid != 0 && canConnect(m_port); }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    int m_port;
    pid_t m_pid = 0;
};

mode_t modeOf(const fs::path& path)
{
    struct stat status{};
    ::stat(path.c_str(), &status);
    // Masks out the file type: a regular file with mode 0100700 gives 0700. If stat() failed, the
    // zeroed structure gives 0.
    return status.st_mode & 07777;
}

class UpdateCheckTest : public ::testing::Test
{
protected:
    fs::path resources() const { return m_scratch.path() / "resources"; }
    fs::path served() const { return m_scratch.path() / "served"; }
    fs::path argsFile() const { return resources() / "args.txt"; }

    // Leaves a state in which a check succeeds; the tests then change parts of it. The server is
    // already running here, because it is a member and was built before this call.
    void SetUp() override
    {
        fs::create_directories(served());
        writeUpdater("TorviUpdater", updaterScript, 0700);
        publish("TorviUpdater", std::string(updaterDigest) + "\n");
        ASSERT_TRUE(m_server.running()) << "python3 -m http.server did not start";
        configure(m_server.address());
        m_context.applicationFolder = wxString::FromUTF8(resources().u8string());
        m_context.executablePath = m_scratch.text() + "/bin/veltrin-test";
        m_context.timeoutMilliseconds = 2000;
    }

    void writeUpdater(const std::string& name, const std::string& script, mode_t mode) const
    {
        writeText(resources() / name, script);
        ::chmod((resources() / name).c_str(), mode);
    }

    void publish(const std::string& updater, const std::string& answer) const
    {
        writeText(served() / (updater + ".sha256"), answer);
    }

    void configure(const std::string& service) const
    {
        // The service address gets its closing slash here, so callers pass it without one. The
        // accepted beta code is the second digest in the list, which makes the check look past the
        // first entry.
        writeText(resources() / "updates.ini",
                  "service=" + service + "/\nproduct_code=VLT-COMPLETE\ndistributor=Test Distribution\n"
                  "beta_code_digests=" + wxString(Veltrin::Settings::secretDigest(L"another")).utf8_string() +
                      ", " + wxString(Veltrin::Settings::secretDigest(L"Secret-Beta-7731")).utf8_string() + "\n");
    }

    UpdateCheckOutcome check(bool betas, const std::wstring& code)
    {
        ci::ParameterMap updates;
        ci::set_param("enable_betas", updates, betas);
        ci::set_param("betas_password", updates, code);
        return checkUpdates(updates, m_context, m_messages);
    }

    // The argument lists the updater recorded, once it has recorded `runs`.
    std::vector<std::vector<std::string>> recordedRuns(std::size_t runs) const
    {
        // The updater runs on its own, so its output may come later than the check's return. The
        // file is read anew up to 200 times, 25 ms apart, about 5 s in all; after that the shorter
        // list is returned and the caller's size assertion fails.
        std::vector<std::vector<std::string>> recorded;
        for (int attempt = 0; attempt < 200; ++attempt)
        {
            recorded.clear();
            std::istringstream lines(readText(argsFile()));
            std::vector<std::string> current;
            // A "--" line closes a run, and std::exchange leaves `current` empty for the next.
            // Lines without a closing "--" are not returned, so a half-written run is not counted.
            for (std::string line; std::getline(lines, line);)
                if (line == "--")
                    recorded.push_back(std::exchange(current, {}));
                else
                    current.push_back(line);
            if (recorded.size() >= runs)
                break;
            std::this_thread::sleep_for(25ms);
        }
        return recorded;
    }

    std::size_t warnings() const
    {
        const std::string text = m_batchOutput.str();
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    ShellScratch m_scratch;
    // Members are built in the order of declaration: served() needs m_scratch, which therefore
    // stands above. The folder itself is created later, in SetUp().
    LocalHttpServer m_server{served()};
    UpdateCheckContext m_context;
    std::ostringstream m_batchOutput;
    StartUpMessages m_messages = [this] {
        StartUpMessages messages(&m_batchOutput);
        messages.setBatchMode(true);
        return messages;
    }();
};

std::vector<std::string> expectedArguments(const char* betas)
{
    // The product code and the distributor come from updates.ini, the fourth argument is the last
    // part of executablePath, and the last one tells whether betas are on.
    return {"VLT-COMPLETE", "null", "0", "veltrin-test", "Test Distribution", "831", betas};
}

TEST_F(UpdateCheckTest, AVerifiedUpdaterStartsOnceWithTheSevenArgumentsAndTheBetaChoice)
{
    const std::wstring typed(betaCode, betaCode + sizeof betaCode - 1);
    // A missing or wrong code does not stop the updater: it starts with "off" and one warning is
    // printed.
    const struct
    {
        bool betas;
        std::wstring code;
        const char* last;
        std::size_t warnings;
    } cases[] = {
        {false, L"", "off", 0},
        {false, typed, "off", 0}, // betas not wanted: the code is not even looked at
        {true, L"", "off", 1},
        {true, L"Secret-Beta-7732", "off", 1},
        {true, typed, "on", 0},
        {true, Veltrin::Settings::secretDigest(typed), "on", 0}, // as the settings file stores it
    };
    // The log may hold text from earlier checks, so only what follows this length is searched.
    const std::size_t logBefore = errorLogText().size();
    std::size_t run = 0;
    for (const auto& c : cases)
    {
        m_batchOutput.str("");
        const UpdateCheckOutcome outcome = check(c.betas, c.code);
        ASSERT_TRUE(outcome.started) << run;
        ++run;
        // args.txt is not cleared between the cases, so the number of runs grows with them: after
        // the third case three are expected, and back() is the newest.
        const auto runs = recordedRuns(run);
        ASSERT_EQ(runs.size(), run);
        EXPECT_EQ(runs.back(), expectedArguments(c.last)) << run;
        EXPECT_EQ(warnings(), c.warnings) << run;
        if (c.warnings)
        {
            EXPECT_NE(m_batchOutput.str().find("You've not set the correct password"), std::string::npos);
        }
        EXPECT_EQ(m_batchOutput.str().find(betaCode), std::string::npos);
    }
    EXPECT_EQ(modeOf(resources() / "TorviUpdater"), 0700u);
    EXPECT_EQ(errorLogText().find(betaCode, logBefore), std::string::npos);
    EXPECT_EQ(readText(argsFile()).find(betaCode), std::string::npos);
    EXPECT_EQ(readText(argsFile()).find("pbkdf2"), std::string::npos);
}

TEST_F(UpdateCheckTest, APresentReplacementIsVerifiedMadeExecutableAndStarted)
{
    writeUpdater("NewTorviUpdater", replacementScript, 0644);
    publish("NewTorviUpdater", std::string(replacementDigest));
    publish("TorviUpdater", "0000000000000000000000000000000000000000000000000000000000000000\n");
    const UpdateCheckOutcome outcome = check(false, L"");
    ASSERT_TRUE(outcome.started);
    EXPECT_TRUE(outcome.updater.EndsWith("/NewTorviUpdater"));
    // The file was written as 0644; the check has added the execute bits.
    EXPECT_EQ(modeOf(resources() / "NewTorviUpdater"), 0755u);
    const auto runs = recordedRuns(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs.front(), expectedArguments("off"));
}

TEST_F(UpdateCheckTest, NoVerificationStartsNothingAndChangesNoMode)
{
    // TorviUpdater is still in place with its valid digest, yet nothing may start: an unverified
    // replacement does not make the check fall back to it.
    writeUpdater("NewTorviUpdater", replacementScript, 0644);
    const struct
    {
        const char* what;
        std::string answer; // empty: not published
    } answers[] = {
        {"the digest of the other updater", std::string(updaterDigest) + "\n"},
        {"not published", ""},
        {"not hexadecimal", "this is not a digest"},
        {"too short", std::string(replacementDigest).substr(1)},
        {"two digests", std::string(replacementDigest) + " " + replacementDigest},
        {"a digest and a file name", std::string(replacementDigest) + "  NewTorviUpdater"},
    };
    for (const auto& a : answers)
    {
        // Without this the answer of the previous case would still be served in the case that
        // publishes none.
        fs::remove(served() / "NewTorviUpdater.sha256");
        if (!a.answer.empty())
            publish("NewTorviUpdater", a.answer);
        const std::size_t before = errorLogText().size();
        EXPECT_FALSE(check(false, L"").started) << a.what;
        const std::string added = errorLogText().substr(before);
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << a.what << ": " << added;
        EXPECT_EQ(modeOf(resources() / "NewTorviUpdater"), 0644u) << a.what;
    }
    // Gives a script started by mistake time to write its file, since an absence cannot be polled
    // for.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(fs::exists(argsFile()));
}

TEST_F(UpdateCheckTest, AnUnreachableOrSilentServiceEndsWithinTheTimeOut)
{
    // Nothing listens on the first port; the second accepts connections and never answers.
    const int silentFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silentFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes connections for the backlog without an accept(), so the client
    // connects, sends its request and then waits until its time runs out.
    ASSERT_EQ(::listen(silentFd, 4), 0);
    // The port was left 0, so bind() chose one; getsockname() tells which.
    socklen_t length = sizeof address;
    ::getsockname(silentFd, reinterpret_cast<sockaddr*>(&address), &length);

    for (const int port : {freePort(), static_cast<int>(ntohs(address.sin_port))})
    {
        configure("http://127.0.0.1:" + std::to_string(port));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(check(false, L"").started) << port;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(m_context.timeoutMilliseconds) + 1s);
    }
    ::close(silentFd);
    EXPECT_EQ(modeOf(resources() / "TorviUpdater"), 0700u);
    EXPECT_FALSE(fs::exists(argsFile()));
}

TEST_F(UpdateCheckTest, WithoutConfigurationOrUpdaterTheCheckOnlyLogs)
{
    const struct
    {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"no configuration", [this] { fs::remove(resources() / "updates.ini"); }},
        {"incomplete configuration", [this] { writeText(resources() / "updates.ini", "service=https://x.invalid\n"); }},
        {"plain HTTP to another host", [this] { configure("http://192.0.2.1"); }},
        {"no updater", [this] { fs::remove(resources() / "TorviUpdater"); }},
    };
    for (const auto& c : cases)
    {
        c.change();
        const std::size_t before = errorLogText().size();
        m_batchOutput.str("");
        EXPECT_FALSE(check(true, L"wrong").started) << c.what;
        const std::string added = errorLogText().substr(before);
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << c.what << ": " << added;
    }
    EXPECT_FALSE(fs::exists(argsFile()));
}

TEST_F(UpdateCheckTest, InTheBuildTreeTheUpdaterLiesBesideTheExecutable)
{
    m_context.inBuildTree = true;
    // The same script, so the digest already published for TorviUpdater matches. Another copy
    // still lies in resources(), hence the comparison of the path below.
    writeText(m_scratch.path() / "bin" / "TorviUpdater", updaterScript);
    ::chmod((m_scratch.path() / "bin" / "TorviUpdater").c_str(), 0700);
    const UpdateCheckOutcome outcome = check(false, L"");
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.updater, m_scratch.text() + "/bin/TorviUpdater");
    for (int i = 0; i < 200 && !fs::exists(m_scratch.path() / "bin" / "args.txt"); ++i)
        std::this_thread::sleep_for(25ms);
    EXPECT_TRUE(fs::exists(m_scratch.path() / "bin" / "args.txt"));
}

TEST(UpdateDigestTest, FileDigestAndRefusedAddresses)
{
    ShellScratch scratch;
    writeText(scratch.path() / "abc", "abc");
    EXPECT_EQ(TorviKastelworksWidgets::fileSha256(scratch.text() + "/abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(TorviKastelworksWidgets::fileSha256(scratch.text() + "/missing"), "");

    // The loopback address does not make another scheme acceptable, and each refusal must leave a
    // reason in `problem`.
    for (const char* url : {"http://example.com/TorviUpdater.sha256", "ftp://127.0.0.1/TorviUpdater.sha256",
                            "file:///etc/passwd", "not a url"})
    {
        std::string problem;
        EXPECT_EQ(TorviKastelworksWidgets::fetchPublishedDigest(url, 500, problem), "") << url;
        EXPECT_FALSE(problem.empty()) << url;
    }
}

} // namespace
