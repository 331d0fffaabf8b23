#include "ApplicationTestSupport.h"

#include "GuiTestEnvironment.h"
#include "VeltrinApp.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace veltrin_app_test
{

namespace
{

constexpr const char* childVariable = "VELTRIN_APP_TEST_CHILD";

std::string selfPath()
{
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (std::string& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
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
        const std::string name = entry.path().filename().string();
        if (std::find(replaced.begin(), replaced.end(), name) == replaced.end())
            std::filesystem::create_directory_symlink(std::filesystem::canonical(entry.path()),
                                                      m_scratch.path() / name);
    }
}

LinkedExecutable::LinkedExecutable(const std::filesystem::path& executable,
                                   const std::filesystem::path& resourceFolder)
{
    // Beside the executable, so that a hard link is possible: the program
    // finds its resources from its own path, which a symbolic link would not change.
    static int count = 0;
    m_folder = executable.parent_path() /
               ("linked-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::filesystem::create_directories(m_folder);
    m_path = m_folder / executable.filename();
    std::error_code failed;
    std::filesystem::create_hard_link(executable, m_path, failed);
    if (failed)
        std::filesystem::copy_file(executable, m_path);
    ci::test::writeText(m_folder / "veltrin-resources.txt", resourceFolder.string() + "\n");
}

LinkedExecutable::~LinkedExecutable()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

bool inOwnProcess(const std::filesystem::path& resourceFolder)
{
    if (std::getenv(childVariable) != nullptr)
        return true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::optional<LinkedExecutable> linked;
    if (!resourceFolder.empty())
        linked.emplace(selfPath(), resourceFolder);
    std::vector<std::string> arguments = {
        linked ? linked->path().string() : selfPath(),
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()};
    std::vector<char*> argv = pointers(arguments);
    ci::test::ScopedEnvironment child(childVariable, std::string("1"));
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
    {
        ADD_FAILURE() << "the test's own process could not start";
        return false;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test failed in its own process (its output is above); status " << status;
    return false;
}

ScratchUser::ScratchUser()
    : m_home("HOME", m_scratch.path().string()), m_config("XDG_CONFIG_HOME", (m_scratch.path() / ".config").string()),
      m_data("XDG_DATA_HOME", (m_scratch.path() / ".local/share").string()),
      m_cache("XDG_CACHE_HOME", (m_scratch.path() / ".cache").string())
{
}

std::filesystem::path ScratchUser::configFolder(const std::string& executableName) const
{
    return home() / ".config" / "TorviKastelworks" / (executableName + "-key");
}

Veltrin::VeltrinApp* startApplication(const std::vector<std::string>& arguments, bool* initialised)
{
    std::vector<std::string> commandLine = {std::filesystem::path(selfPath()).filename().string()};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    auto* app = new Veltrin::VeltrinApp;
    ci::test::startToolkit(app, commandLine);
    const bool ok = app->CallOnInit();
    if (initialised != nullptr)
        *initialised = ok;
    return ok ? app : nullptr;
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    std::vector<std::string> names = arguments;
    std::vector<char*> argv = pointers(names);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable)
        variables.emplace_back(*variable);
    for (const std::string& added : environment)
    {
        const std::string key = added.substr(0, added.find('=') + 1);
        variables.erase(std::remove_if(variables.begin(), variables.end(),
                                       [&key](const std::string& v) { return v.rfind(key, 0) == 0; }),
                        variables.end());
        variables.push_back(added);
    }
    std::vector<char*> envp = pointers(variables);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = (m_scratch.path() / "stdout").string();
    const std::string err = (m_scratch.path() / "stderr").string();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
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
}

bool ChildProcess::running()
{
    return m_pid > 0 && !m_ended && ::waitpid(m_pid, nullptr, WNOHANG) == 0;
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout)
{
    if (m_pid <= 0 || m_ended)
        return std::nullopt;
    const auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (true)
    {
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid)
            break;
        if (std::chrono::steady_clock::now() > end)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            m_ended = true;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_ended = true;
    if (!WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

std::string ChildProcess::standardError() const
{
    return ci::test::readText(m_scratch.path() / "stderr");
}

std::string ChildProcess::standardOutput() const
{
    return ci::test::readText(m_scratch.path() / "stdout");
}

namespace
{

bool windowOf(Display* display, Window window, pid_t pid, const std::string& title)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", True);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", True);
    if (pidAtom == None || nameAtom == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool ours = false;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && count == 1)
        ours = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    if (data != nullptr)
        XFree(data);
    if (!ours)
        return false;
    data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, nameAtom, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr)
        name.assign(reinterpret_cast<char*>(data), count);
    if (data != nullptr)
        XFree(data);
    XWindowAttributes attributes;
    const bool mapped = XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    return mapped && name.rfind(title, 0) == 0;
}

} // namespace

unsigned long findTopLevelWindow(pid_t pid, const std::string& title)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    {
        for (unsigned int i = 0; i < count && found == 0; ++i)
            if (windowOf(display, children[i], pid, title))
                found = children[i];
        if (children != nullptr)
            XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

unsigned long waitForTopLevelWindow(pid_t pid, const std::string& title, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end)
    {
        if (const unsigned long window = findTopLevelWindow(pid, title))
            return window;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

void requestWindowClose(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
}

} // namespace veltrin_app_test

namespace veltrin_app_test
{

int runApplication(Veltrin::VeltrinApp& app, std::function<void(Veltrin::VeltrinApp&)> during)
{
    // A run that hangs ends the test instead of the time-out.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER,
               [&app](wxTimerEvent&)
               {
                   ADD_FAILURE() << "the run did not end within 90 s";
                   if (app.m_mainFrame != nullptr)
                       app.m_mainFrame->Destroy();
                   app.ExitMainLoop();
               });
    guard.StartOnce(90000);
    // Queued before the loop; it waits until the window is shown, should
    // anything process events while the window is built.
    std::function<void()> start;
    start = [&app, &start, during]
    {
        if (app.m_mainFrame == nullptr || !app.m_mainFrame->IsShown())
            app.CallAfter(start);
        else
            during(app);
    };
    app.CallAfter(start);
    const int result = app.OnRun();
    guard.Stop();
    app.OnExit();
    wxEntryCleanup();
    return result;
}

void endApplication(Veltrin::VeltrinApp& app)
{
    app.OnExit();
    wxEntryCleanup();
}

} // namespace veltrin_app_test
