// A parameter panel showing a flat list of 80 descriptors (check boxes and
// choices, alternating): one setDescriptors, then 1000 setParameters with
// fitting values (only values pushed into the controls) beside 1000 full
// rebuilds (setDescriptors again) in the same run. Also checks that the value
// updates create and destroy no window.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/widgets/params_panel_bench

#include "wxTorviParamsPanel/TorviParamsPanel.h"
#include "../common/Timing.h"

#include "parameter/ParameterMap.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr int kDescriptors = 80;
constexpr int kRuns = 1000;

using bench::Clock;
using bench::millisecondsSince;
using TorviKastelworksWidgets::ParamDescriptorGUIStyle;
using TorviKastelworksWidgets::TorviParamsPanel;

std::vector<ci::ParameterMap> makeDescriptors()
{
    const std::vector<std::pair<std::wstring, std::string>> choices{
        {L"Concrete", "concrete"}, {L"Brick", "brick"}, {L"Timber", "timber"}, {L"Steel", "steel"}};
    std::vector<ci::ParameterMap> descriptors;
    for (int i = 0; i < kDescriptors; ++i)
    {
        const std::string bind = "p" + std::to_string(i);
        const std::wstring name = L"Parameter " + std::to_wstring(i);
        if (i % 2 == 0)
            descriptors.push_back(
                {{"bind", bind}, {"type", std::string("bool")}, {"name", name}, {"default", false}});
        else
            descriptors.push_back({{"bind", bind},
                                   {"type", std::string("choice")},
                                   {"name", name},
                                   {"choices", choices},
                                   {"default", std::string("brick")}});
    }
    return descriptors;
}

ci::ParameterMap makeValues(int run)
{
    static const char* const keys[] = {"concrete", "brick", "timber", "steel"};
    ci::ParameterMap values;
    for (int i = 0; i < kDescriptors; ++i)
    {
        const std::string bind = "p" + std::to_string(i);
        if (i % 2 == 0)
            values[bind] = ((i + run) % 3) == 0;
        else
            values[bind] = std::string(keys[(i + run) % 4]);
    }
    return values;
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "params_panel_bench: the toolkit did not start (is a display set? run under xvfb-run)\n");
        return 1;
    }
    int status = 0;
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "params panel bench", wxDefaultPosition, wxSize(800, 900));
        auto* panel = new TorviParamsPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, 0, 0,
                                           0, 5, 5, "TorviParamsPanel", ParamDescriptorGUIStyle(), {});
        frame->Show();
        const std::vector<ci::ParameterMap> descriptors = makeDescriptors();

        const Clock::time_point firstStart = Clock::now();
        panel->setDescriptors(descriptors, makeValues(0));
        const double firstBuild = millisecondsSince(firstStart);

        const size_t windows = panel->GetChildren().size();
        std::vector<ci::ParameterMap> values;
        for (int run = 0; run < kRuns; ++run)
            values.push_back(makeValues(run));

        const Clock::time_point updateStart = Clock::now();
        for (int run = 0; run < kRuns; ++run)
            panel->setParameters(values[static_cast<size_t>(run)]);
        const double updates = millisecondsSince(updateStart);
        const bool sameWindows = panel->GetChildren().size() == windows;

        const Clock::time_point rebuildStart = Clock::now();
        for (int run = 0; run < kRuns; ++run)
        {
            panel->setDescriptors(descriptors, values[static_cast<size_t>(run)]);
            wxTheApp->ProcessPendingEvents();
        }
        const double rebuilds = millisecondsSince(rebuildStart);

        std::printf("params panel, %d descriptors (bool and choice)\n", kDescriptors);
        std::printf("  setDescriptors, first build      %10.2f ms   (target < 300 ms)\n", firstBuild);
        std::printf("  setParameters, per call          %10.3f ms   (target < 10 ms)\n", updates / kRuns);
        std::printf("  setDescriptors rebuild, per call %10.3f ms\n", rebuilds / kRuns);
        std::printf("  rebuild / update ratio           %10.1f\n", rebuilds / updates);
        std::printf("  windows unchanged by updates     %10s\n", sameWindows ? "yes" : "NO");
        if (!sameWindows || firstBuild >= 300.0 || updates / kRuns >= 10.0)
            status = 2;
        frame->Destroy();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
