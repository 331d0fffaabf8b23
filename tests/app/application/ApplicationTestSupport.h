#pragma once

// The application object is one per process, so every test that runs it
// runs in a process of its own: the test starts its executable again with a
// filter naming only itself, and that child runs the test's body. The body
// gets a user of its own (HOME and the XDG folders in a scratch folder) and
// the project's resource folder, through the executable's build-tree marker.

#include "ChildProcess.h"
#include "ShellTestSupport.h"
#include "ModalDialogAnswers.h"
#include "TopLevelWindows.h"

#include <wx/string.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/types.h>

namespace Veltrin
{
class VeltrinApp;
}

namespace veltrin_app_test
{

using ci::test::ChildProcess;
using ci::test::findTopLevelWindow;
using ci::test::requestWindowClose;
using ci::test::waitForTopLevelWindow;

// In the parent: runs the current test alone in a child process and expects
// it to pass; false, and the caller returns. In the child: true. With a
// `resourceFolder`, the child is a link of the executable in a folder of its
// own whose marker names that folder as the resources. While the parent's
// VELTRIN_SCREEN_SIZE names a screen size (as ScreenSize sets it), the child
// runs on an X display of its own of that size (tools/own-display.sh). With
// an `endSignal`, the child must end by that signal (as a logout ends the
// program) instead of with 0: a child that failed before the signal came
// ends otherwise, and the parent fails.
bool inOwnProcess(const std::filesystem::path& resourceFolder = {}, int endSignal = 0);

// The size of the screen of the child processes that inOwnProcess starts, for
// the object's lifetime: "1600x1000".
class ScreenSize
{
public:
    ScreenSize(int width, int height);

private:
    ci::test::ScopedEnvironment m_size;
};

// A test of several runs of the program, over one user: in the parent, runs
// the current test once per phase, in order, each in a process of its own
// (with the phase's resource folder when it names one, as inOwnProcess),
// with `phaseVariable` naming the phase and `folderVariable` the user's home
// folder, and stops at the first that fails; in a child, the run of its
// phase, given the home folder.
struct Phase
{
    std::string name;
    std::function<void(const std::filesystem::path& folder)> run;
    std::filesystem::path resources = {};
    // The signal that must end the phase's process (inOwnProcess); 0: it ends with 0.
    int endSignal = 0;
};
void runInPhases(const char* phaseVariable, const char* folderVariable, const std::vector<Phase>& phases);

// The screen size of a test parameterised over screens, run on a display of
// that size (ScreenSize) and named after it ("1280x800").
struct Screen
{
    int width;
    int height;
};
void PrintTo(const Screen& screen, std::ostream* out);
std::string screenName(const ::testing::TestParamInfo<Screen>& info);

// Every test of a fixture derived from this runs the program on a screen of its parameter's size.
class OnScreenOfParameter : public ::testing::TestWithParam<Screen>
{
protected:
    const ScreenSize screen{GetParam().width, GetParam().height};
};

// The build's resource folder.
std::filesystem::path buildResources();

// A resource folder of links to the build's resources, but for the entries
// named in `replaced`, which the test fills itself.
class ScratchResources
{
public:
    explicit ScratchResources(const std::vector<std::string>& replaced = {});
    const std::filesystem::path& path() const { return m_scratch.path(); }

private:
    ci::test::ShellScratch m_scratch;
};

// `executable` linked into a scratch folder whose marker names
// `resourceFolder` as its resources; the link's path.
class LinkedExecutable
{
public:
    // `parent` (default: the executable's folder) holds the link's folder.
    LinkedExecutable(const std::filesystem::path& executable, const std::filesystem::path& resourceFolder,
                     const std::filesystem::path& parent = {});
    ~LinkedExecutable();
    LinkedExecutable(const LinkedExecutable&) = delete;
    LinkedExecutable& operator=(const LinkedExecutable&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
};

// A user without history: HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and
// XDG_CACHE_HOME below a scratch folder, for the object's lifetime.
class ScratchUser
{
public:
    ScratchUser();
    const std::filesystem::path& home() const { return m_scratch.path(); }
    // Where the program keeps settings.bin and fileHistory.bin.
    std::filesystem::path configFolder(const std::string& executableName) const;

private:
    ci::test::ShellScratch m_scratch;
    ci::test::ScopedEnvironment m_home;
    ci::test::ScopedEnvironment m_config;
    ci::test::ScopedEnvironment m_data;
    ci::test::ScopedEnvironment m_cache;
};

// Queues the answers to the template chooser that a start without a file shows: "Load project",
// then Cancel in the Open dialog it opens, which leaves the empty project of the start.
void leaveTheTemplateChooser(ci::test::ModalDialogAnswers& dialogs);

// Starts the toolkit with a new application object and `arguments` after the
// program's name, and runs its OnInit; the object, or null when OnInit
// returned false.
Veltrin::VeltrinApp* startApplication(const std::vector<std::string>& arguments, bool* initialised = nullptr);

} // namespace veltrin_app_test

namespace veltrin_app_test
{

// Runs the object's OnRun, with `during` called from inside its event loop
// once the main window is up; `during` ends the run (a close request to the
// window). Then OnExit, and `afterRun` (when given) while the object still
// exists: the toolkit's end deletes it. The result is what OnRun returned.
int runApplication(Veltrin::VeltrinApp& app, std::function<void(Veltrin::VeltrinApp&)> during,
                   std::function<void(Veltrin::VeltrinApp&)> afterRun = {});
// OnExit and the toolkit's end, for a test that ran only OnInit.
void endApplication(Veltrin::VeltrinApp& app);

} // namespace veltrin_app_test
