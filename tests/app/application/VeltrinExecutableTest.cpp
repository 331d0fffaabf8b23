// The `veltrin` program itself, started as a child process on the test's
// display with a user of its own: its window, its ends, the recent-files
// file it leaves, and the start-up failures of a batch run.

#include "ApplicationTestSupport.h"

#include "ProjectData.h"
#include "Settings.h"
#include "parameter/Parameters.h"

#include "AnySerializationTypes.h"
#include "heat_conduction_2d/Climatic.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include <signal.h>

namespace veltrin_app_test
{
namespace
{

using namespace std::chrono_literals;

const char* const title = "Veltrin";

std::filesystem::path programConfigFolder(const ScratchUser& user)
{
    return user.configFolder("veltrin");
}

std::vector<std::string> userEnvironment(const ScratchUser& user)
{
    return {"HOME=" + user.home().string(), "XDG_CONFIG_HOME=" + (user.home() / ".config").string(),
            "XDG_DATA_HOME=" + (user.home() / ".local/share").string(), "NO_AT_BRIDGE=1"};
}

// Closes the program's window as a window manager does, and asks again while
// the program keeps it open (it does while a task of its start-up runs) until
// the program has ended; its exit code.
std::optional<int> closeUntilEnded(ChildProcess& program, unsigned long window)
{
    const auto end = std::chrono::steady_clock::now() + 90s;
    while (program.running() && std::chrono::steady_clock::now() < end)
    {
        requestWindowClose(window);
        for (int i = 0; i < 20 && program.running(); ++i)
            std::this_thread::sleep_for(50ms);
    }
    return program.wait(30s);
}

// Runs the program until its window is shown, then closes it; its exit code.
std::optional<int> runAndClose(const std::vector<std::string>& arguments, const ScratchUser& user,
                               std::string* standardError = nullptr)
{
    std::vector<std::string> commandLine = {VELTRIN_EXECUTABLE};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    ChildProcess program(commandLine, userEnvironment(user));
    const unsigned long window = waitForTopLevelWindow(program.pid(), title, 90s);
    EXPECT_NE(window, 0u) << "no window appeared; standard error:\n" << program.standardError();
    const std::optional<int> code = window != 0 ? closeUntilEnded(program, window) : program.wait(30s);
    if (standardError != nullptr)
        *standardError = program.standardError();
    return code;
}

// The program as a child process cannot be answered from here: its runs start with a settings file
// that turns the template chooser of a start without a file off.
void withoutTemplateChooser(const ScratchUser& user)
{
    const auto file = programConfigFolder(user) / "settings.bin";
    std::filesystem::create_directories(file.parent_path());
    Veltrin::Settings settings;
    (*ci::pparam("gui", settings.m_parameters))["startup_template_selection"] = false;
    ASSERT_EQ(settings.save(file.wstring()), 1);
}

TEST(VeltrinExecutableTest, ShowsItsWindowAndEndsWithZeroWhenClosed)
{
    ScratchUser user;
    withoutTemplateChooser(user);
    EXPECT_EQ(runAndClose({}, user), std::optional<int>(0));
    const std::string history = ci::test::readText(programConfigFolder(user) / "fileHistory.bin");
    for (int place = 1; place <= 9; ++place)
        EXPECT_NE(history.find("file" + std::to_string(place) + "=\n"), std::string::npos) << history;
}

TEST(VeltrinExecutableTest, TheRecentFilesOfOneRunAreThoseOfTheNext)
{
    ScratchUser user;
    withoutTemplateChooser(user);
    // A project opened from the command line enters the list.
    Veltrin::addAnySerializationTypes();
    Veltrin::ProjectData::setResourceFolder(buildResources());
    const auto project = user.home() / "wall.plq";
    {
        // A project as the program writes one: a new project of one section.
        Veltrin::ProjectData document(boost::make_shared<const std::vector<ci::heat_conduction_2d::ClimaticCountry>>(),
                                      Veltrin::Settings(), Veltrin::ProjectDataSettings());
        document.clear(true, false, std::string());
        ASSERT_TRUE(document.save(project.wstring(), 0));
    }
    EXPECT_EQ(runAndClose({project.string()}, user), std::optional<int>(0));
    const auto file = programConfigFolder(user) / "fileHistory.bin";
    EXPECT_NE(ci::test::readText(file).find("file1=" + project.string()), std::string::npos)
        << ci::test::readText(file);
    // The next run without a file reads the list and writes it back.
    EXPECT_EQ(runAndClose({}, user), std::optional<int>(0));
    EXPECT_NE(ci::test::readText(file).find("file1=" + project.string()), std::string::npos)
        << ci::test::readText(file);
}

// The user's files of that name below the home folder.
std::vector<std::filesystem::path> userFilesNamed(const ScratchUser& user, const std::string& name)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(user.home()))
        if (entry.is_regular_file() && entry.path().filename() == name)
            found.push_back(entry.path());
    return found;
}

// A logout's SIGTERM, or the SIGHUP of a closed terminal, while the window is
// open: the program writes its libraries as an exit writes them (the same
// bytes as a close of the same start) and ends by that signal.
TEST(VeltrinExecutableTest, ALogoutsSignalWritesTheLibrariesAsAnExitAndEndsByIt)
{
    const std::vector<std::string> libraries = {"customMaterials.bin", "boundaries.bin"};
    ScratchUser closed;
    withoutTemplateChooser(closed);
    ASSERT_EQ(runAndClose({}, closed), std::optional<int>(0));
    std::vector<std::string> written;
    for (const std::string& name : libraries)
    {
        const auto files = userFilesNamed(closed, name);
        ASSERT_EQ(files.size(), 1u) << name;
        written.push_back(ci::test::readText(files.front()));
    }

    for (const int signal : {SIGTERM, SIGHUP})
    {
        SCOPED_TRACE(strsignal(signal));
        ScratchUser user;
        withoutTemplateChooser(user);
        ChildProcess program({VELTRIN_EXECUTABLE}, userEnvironment(user));
        const unsigned long window = waitForTopLevelWindow(program.pid(), title, 90s);
        ASSERT_NE(window, 0u) << "no window appeared; standard error:\n" << program.standardError();
        for (const std::string& name : libraries)
            EXPECT_TRUE(userFilesNamed(user, name).empty())
                << name << " is written at the end, not at the start";
        ASSERT_EQ(::kill(program.pid(), signal), 0);
        EXPECT_EQ(program.wait(60s), std::nullopt) << "no exit code: the end by the signal";
        EXPECT_EQ(program.endingSignal(), signal) << program.standardError();
        for (std::size_t i = 0; i < libraries.size(); ++i)
        {
            const auto files = userFilesNamed(user, libraries[i]);
            ASSERT_EQ(files.size(), 1u) << libraries[i];
            EXPECT_EQ(ci::test::readText(files.front()), written[i]) << libraries[i];
            // The safe write leaves no temporary file beside it.
            for (const auto& entry : std::filesystem::directory_iterator(files.front().parent_path()))
                EXPECT_EQ(entry.path().filename().string().find(libraries[i] + "."), std::string::npos)
                    << entry.path();
        }
    }
}

TEST(VeltrinExecutableTest, ThreeArgumentsPrintTheUsageWithoutAWindow)
{
    ScratchUser user;
    ChildProcess program({VELTRIN_EXECUTABLE, "a.plq", "b", "c"}, userEnvironment(user));
    const std::optional<int> code = program.wait(90s);
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0);
    EXPECT_NE((program.standardError() + program.standardOutput()).find("Usage"), std::string::npos)
        << program.standardError();
    EXPECT_EQ(findTopLevelWindow(program.pid(), title), 0u);
}

TEST(VeltrinExecutableTest, AHomeWithoutPerUserFoldersEndsABatchRunOnStandardError)
{
    ScratchUser user;
    // A home below a plain file: no folder can be made there, whoever runs the test.
    ci::test::writeText(user.home() / "plain", "");
    const std::string home = (user.home() / "plain" / "home").string();
    ChildProcess program({VELTRIN_EXECUTABLE, (user.home() / "batch.py").string()},
                         {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                          "XDG_DATA_HOME=" + home + "/.local/share", "NO_AT_BRIDGE=1"});
    const std::optional<int> code = program.wait(90s);
    ASSERT_TRUE(code.has_value()) << program.standardError();
    EXPECT_NE(*code, 0);
    EXPECT_NE(program.standardError().find("cannot be created"), std::string::npos)
        << program.standardError();
    EXPECT_NE(program.standardError().find(home), std::string::npos) << program.standardError();
    EXPECT_EQ(findTopLevelWindow(program.pid(), ""), 0u);
}

TEST(VeltrinExecutableTest, ADamagedBuiltInCountryOfABatchRunIsReportedOnStandardError)
{
    // The resources with a Data folder whose built-in country "it_IT" does not parse.
    ScratchResources resources({"Data"});
    const auto data = resources.path() / "Data";
    for (const auto& entry : std::filesystem::directory_iterator(buildResources() / "Data"))
    {
        const auto name = entry.path().filename();
        if (name != "it_IT")
        {
            std::filesystem::create_directories(data);
            std::filesystem::create_directory_symlink(std::filesystem::canonical(entry.path()), data / name);
            continue;
        }
        for (const auto& file : std::filesystem::directory_iterator(entry.path()))
        {
            std::filesystem::create_directories(data / name);
            std::filesystem::create_symlink(std::filesystem::canonical(file.path()),
                                            data / name / file.path().filename());
        }
    }
    // Too few columns: the cities do not parse.
    ci::test::writeText(data / "it_IT" / "climaticCities.csv", "Region,ID,Zone,Name,Altitude\nNorth,AA\n");
    ci::test::writeText(data / "it_IT" / "climaticTowns.csv",
                        "Label,City,Name,Altitude,Column5,Column6,Code\nL1,AA,Town A,120,1.5,7,1001\n");
    LinkedExecutable program(VELTRIN_EXECUTABLE, resources.path());
    ScratchUser user;
    ci::test::writeText(user.home() / "batch.py", "pass\n");
    ChildProcess child({program.path().string(), (user.home() / "batch.py").string()}, userEnvironment(user));
    // No box stops the start-up: the main window comes, and the report is on standard error.
    const unsigned long window = waitForTopLevelWindow(child.pid(), title, 90s);
    EXPECT_NE(window, 0u) << child.standardError();
    EXPECT_NE(child.standardError().find("Error loading climatic data of country Italia (UNI 10349:2016)"),
              std::string::npos)
        << child.standardError();
    const std::optional<int> code = window != 0 ? closeUntilEnded(child, window) : child.wait(30s);
    EXPECT_EQ(code, std::optional<int>(0)) << child.standardError();
}

TEST(VeltrinExecutableTest, WithoutItsMathLibrariesABatchRunEndsWithAnErrorAndNoWindow)
{
    // Outside the build tree and without an installation beside it, the
    // program finds no math libraries.
    const ci::test::ShellScratch outside;
    LinkedExecutable program(VELTRIN_EXECUTABLE, buildResources(), outside.path());
    ScratchUser user;
    ci::test::writeText(user.home() / "batch.py", "pass\n");
    ChildProcess child({program.path().string(), (user.home() / "batch.py").string()}, userEnvironment(user));
    const std::optional<int> code = child.wait(90s);
    ASSERT_TRUE(code.has_value()) << child.standardError();
    EXPECT_EQ(*code, 1);
    EXPECT_NE(child.standardError().find("IPP Load Error: "), std::string::npos) << child.standardError();
    EXPECT_EQ(findTopLevelWindow(child.pid(), ""), 0u);
}

} // namespace
} // namespace veltrin_app_test
