// Timed program (not part of the test run), under an X display:
//   startup_time_bench [rounds, default 5]
// Starts `veltrin` without arguments as a child process with a user of its
// own (HOME and the XDG folders in a scratch folder) and measures the time
// from the start to its main window mapped on the display; then closes it as
// a window manager does. The first start fills the per-user climatic caches
// and is not counted. Beside it, in alternating rounds, the reference: this
// program started again as a bare toolkit program that shows one frame
// (the toolkit's own start-up and first window). Reports the best and the
// median of each and their ratio; target under 3 s for the program.

#include "ChildProcess.h"
#include "TopLevelWindows.h"
#include "../common/Timing.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{

using bench::Clock;
using bench::median;
using namespace std::chrono_literals;

// The reference: the toolkit started and one frame shown, until closed.
int bareWindow(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv))
        return 1;
    wxTheApp->CallOnInit();
    (new wxFrame(nullptr, wxID_ANY, "Bare window"))->Show();
    const int result = wxTheApp->OnRun();
    wxEntryCleanup();
    (void)argc;
    return result;
}

// Seconds from the start of `command` to its window titled `title`; -1 when
// none came.
double timeToWindow(const std::vector<std::string>& command, const std::string& title,
                    const std::vector<std::string>& environment)
{
    const Clock::time_point start = Clock::now();
    ci::test::ChildProcess child(command, environment);
    const unsigned long window = ci::test::waitForTopLevelWindow(child.pid(), title, 60s);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (window == 0)
    {
        std::fprintf(stderr, "no window of %s:\n%s\n", command.front().c_str(),
                     child.standardError().c_str());
        return -1.0;
    }
    ci::test::requestWindowClose(window);
    child.wait(30s);
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--bare-window") == 0)
        return bareWindow(argc, argv);
    const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;

    std::string home = (std::filesystem::temp_directory_path() / "veltrin-startup-XXXXXX").string();
    if (::mkdtemp(home.data()) == nullptr)
        return 1;
    const std::vector<std::string> environment = {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                                  "XDG_DATA_HOME=" + home + "/.local/share",
                                                  "NO_AT_BRIDGE=1"};
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();

    // Warms the climatic caches and the file system's caches.
    if (timeToWindow({VELTRIN_EXECUTABLE}, "Veltrin", environment) < 0)
        return 1;
    std::vector<double> program;
    std::vector<double> bare;
    for (int round = 0; round < rounds; ++round)
    {
        bare.push_back(timeToWindow({self, "--bare-window"}, "Bare window", environment));
        program.push_back(timeToWindow({VELTRIN_EXECUTABLE}, "Veltrin", environment));
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (std::min(*std::min_element(program.begin(), program.end()),
                 *std::min_element(bare.begin(), bare.end())) < 0)
        return 1;
    const double best = *std::min_element(program.begin(), program.end());
    const double bestBare = *std::min_element(bare.begin(), bare.end());
    std::printf("start to shown main window, warm caches (%d rounds):\n", rounds);
    std::printf("  veltrin        best %.3f s, median %.3f s\n", best, median(program));
    std::printf("  bare window    best %.3f s, median %.3f s\n", bestBare, median(bare));
    std::printf("  ratio (best)   %.1f\n", best / bestBare);
    std::printf("  target         under 3 s: %s\n", median(program) < 3.0 ? "met" : "missed");
    return 0;
}
