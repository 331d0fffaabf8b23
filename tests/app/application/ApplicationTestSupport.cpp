/*
 * Restarts the current test in a child process and, inside that child, drives the application
 * object from its start to the toolkit's end. Parent and child run the same code and tell
 * themselves apart by environment variables, which also carry the phase name and the home folder
 * of runInPhases. In the child, startApplication comes first, followed by either runApplication or
 * endApplication. Both of these end the toolkit, after which the application object must not be
 * used.
 */
#include "ApplicationTestSupport.h"

#include "TemplateDlg.h"

#include "GuiTestEnvironment.h"
#include "VeltrinApp.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// No POSIX header has to declare this, and posix_spawn needs it to hand the variables set here on
// to the child.
extern char** environ;

namespace veltrin_app_test
{

namespace
{

// Its presence marks a child; the value is not looked at.
constexpr const char* childVariable = "VELTRIN_APP_TEST_CHILD";
// Read by tools/own-display.sh too.
constexpr const char* screenVariable = "VELTRIN_SCREEN_SIZE";

// The link in /proc gives the absolute path of the running executable, whatever the working folder
// or the name it was started by.
std::string selfPath()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

} // namespace

std::filesystem::path buildResources()
{
    return VELTRIN_BUILD_RESOURCES;
}

ScratchResources::ScratchResources(const std::vector<std::string>& replaced)
{
    for (const auto& entry : std::filesystem::directory_iterator(buildResources()))
    {
        // Only the top level is linked, so a folder that is not replaced leads straight into the
        // build's own: a test that writes below it changes the build's resources. The targets are
        // made absolute because a relative one would be resolved from the scratch folder.
        const std::string name = entry.path().filename().string();
        if (std::find(replaced.begin(), replaced.end(), name) == replaced.end())
            std::filesystem::create_directory_symlink(std::filesystem::canonical(entry.path()),
                                                      m_scratch.path() / name);
    }
}

LinkedExecutable::LinkedExecutable(const std::filesystem::path& executable,
                                   const std::filesystem::path& resourceFolder,
                                   const std::filesystem::path& parent)
{
    // Beside the executable by default, so that a hard link is possible: the program
    // finds its resources from its own path, which a symbolic link would not change.
    static int count = 0;
    // The process id keeps parallel test processes apart and the counter separates several links
    // of one process, as in "linked-4711-1" and "linked-4711-2".
    m_folder = (parent.empty() ? executable.parent_path() : parent) /
               ("linked-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::filesystem::create_directories(m_folder);
    m_path = m_folder / executable.filename();
    // With an error code the failed link does not throw, for instance when `parent` lies on
    // another file system, and the copy takes its place.
    std::error_code failed;
    std::filesystem::create_hard_link(executable, m_path, failed);
    if (failed)
        std::filesystem::copy_file(executable, m_path);
    ci::test::writeText(m_folder / "veltrin-resources.txt", resourceFolder.string() + "\n");
}

LinkedExecutable::~LinkedExecutable()
{
    // A destructor must not throw, so a folder that cannot be removed is left behind silently.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

bool inOwnProcess(const std::filesystem::path& resourceFolder, int endSignal)
{
    // This comes before anything is started: a child that missed it would start itself again
    // without end.
    if (std::getenv(childVariable) != nullptr)
        return true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Declared at function level so that the linked folder outlives the child; it is removed only
    // after waitpid has returned.
    std::optional<LinkedExecutable> linked;
    if (!resourceFolder.empty())
        linked.emplace(selfPath(), resourceFolder);
    std::vector<std::string> arguments = {linked ? linked->path().string() : selfPath(),
                                          std::string("--gtest_filter=") + test->test_suite_name() + "." +
                                              test->name()};
    // A screen of its own size: the child runs on a display of its own.
    if (const char* screen = std::getenv(screenVariable); screen != nullptr && *screen != '\0')
        arguments.insert(arguments.begin(), {"/bin/bash", VELTRIN_OWN_DISPLAY});
    // These pointers refer to the strings in `arguments`, which must therefore be complete by now
    // and stay unchanged until the child is started.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Lasts for this call only. If it stayed set, the next call from runInPhases would take the
    // parent for a child and return true.
    ci::test::ScopedEnvironment child(childVariable, std::string("1"));
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    {
        ADD_FAILURE() << "the test's own process could not start";
        return false;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (endSignal == 0)
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the test failed in its own process (its output is above); status " << status;
    else
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == endSignal)
            << "the test's own process did not end by signal " << endSignal
            << " (its output is above); status " << status;
    return false;
}

ScreenSize::ScreenSize(int width, int height)
    : m_size(screenVariable, std::to_string(width) + "x" + std::to_string(height))
{
}

void runInPhases(const char* phaseVariable, const char* folderVariable, const std::vector<Phase>& phases)
{
    // The phase variable is set only around a child's start, so finding it means this process has
    // to run that one phase.
    if (const char* current = std::getenv(phaseVariable))
    {
        for (const Phase& phase : phases)
            if (phase.name == current)
                return phase.run(std::filesystem::path(std::getenv(folderVariable)));
        ADD_FAILURE() << "no phase " << current;
        return;
    }
    // One user serves all phases: what a phase leaves in the home folder is there for the next,
    // and the children inherit HOME and the XDG folders from here.
    ScratchUser user;
    const ci::test::ScopedEnvironment folder(folderVariable, user.home().string());
    for (const Phase& phase : phases)
    {
        const ci::test::ScopedEnvironment current(phaseVariable, phase.name);
        inOwnProcess(phase.resources, phase.endSignal);
        if (::testing::Test::HasFailure())
            break;
    }
}

// The scratch folder is declared before the variables, so it exists when their values are formed
// and is removed after they are gone.
ScratchUser::ScratchUser()
    : m_home("HOME", m_scratch.path().string()),
      m_config("XDG_CONFIG_HOME", (m_scratch.path() / ".config").string()),
      m_data("XDG_DATA_HOME", (m_scratch.path() / ".local/share").string()),
      m_cache("XDG_CACHE_HOME", (m_scratch.path() / ".cache").string())
{
}

std::filesystem::path ScratchUser::configFolder(const std::string& executableName) const
{
    return home() / ".config" / "TorviKastelworks" / (executableName + "-key");
}

// Both answers are queued in the order the dialogs appear, so this has to be called before the
// start that shows them. The chooser reports its choice through m_bLoadProject although it closes
// with wxID_CANCEL.
void leaveTheTemplateChooser(ci::test::ModalDialogAnswers& dialogs)
{
    dialogs.answer(
        [](wxDialog& dialog)
        {
            if (auto* chooser = dynamic_cast<Veltrin::TemplateDlg*>(&dialog))
                chooser->m_bLoadProject = true;
            else
                ADD_FAILURE() << "the dialog is not the template chooser";
            return wxID_CANCEL;
        });
    // "Load project" opens the Open dialog, cancelled: the empty project stays.
    dialogs.answer(wxID_CANCEL);
}

Veltrin::VeltrinApp* startApplication(const std::vector<std::string>& arguments, bool* initialised)
{
    std::vector<std::string> commandLine = {std::filesystem::path(selfPath()).filename().string()};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    // Allocated with new because the toolkit takes the object over and deletes it at its end.
    auto* app = new Veltrin::VeltrinApp;
    ci::test::startToolkit(app, commandLine);
    const bool ok = app->CallOnInit();
    if (initialised != nullptr)
        *initialised = ok;
    return ok ? app : nullptr;
}

} // namespace veltrin_app_test

namespace veltrin_app_test
{

int runApplication(Veltrin::VeltrinApp& app, std::function<void(Veltrin::VeltrinApp&)> during,
                   std::function<void(Veltrin::VeltrinApp&)> afterRun)
{
    // A run that hangs ends the test half a minute before the suite's time-out
    // for a test under a display would. It ends the test's process at once:
    // whatever hangs (a nested event loop, a task being waited for) may still
    // be using the window, so the window is not destroyed under it.
    constexpr int guardSeconds = VELTRIN_DISPLAY_TEST_TIMEOUT - 30;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER,
               [guardSeconds](wxTimerEvent&)
               {
                   ADD_FAILURE() << "the run did not end within " << guardSeconds << " s";
                   // _Exit does not flush the C streams, so without these two calls the failure
                   // message could be lost.
                   std::fflush(stdout);
                   std::fflush(stderr);
                   std::_Exit(1);
               });
    guard.StartOnce(guardSeconds * 1000);
    // Queued before the loop; it waits until the window is shown, should
    // anything process events while the window is built.
    std::function<void()> start;
    // While the window is not shown, the function queues itself again through the captured
    // reference. `start` must therefore stay alive until OnRun has returned.
    start = [&app, &start, during]
    {
        if (app.m_mainFrame == nullptr || !app.m_mainFrame->IsShown())
            app.CallAfter(start);
        else
            during(app);
    };
    app.CallAfter(start);
    const int result = app.OnRun();
    // The guard covers the event loop only; OnExit and `afterRun` run without it.
    guard.Stop();
    app.OnExit();
    if (afterRun)
        afterRun(app);
    wxEntryCleanup();
    return result;
}

void endApplication(Veltrin::VeltrinApp& app)
{
    app.OnExit();
    wxEntryCleanup();
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Screen.
void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.width << " x " << screen.height;
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, hence "1280x800"
// without the spaces that PrintTo writes.
std::string screenName(const ::testing::TestParamInfo<Screen>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

} // namespace veltrin_app_test
