// Times TorviBoundaryPanel::setBoundary with a change of type, as the bridge
// calls it when the user selects another boundary: the three property panels
// refresh, their base lists are rebuilt from every boundary name, their rows
// are regenerated and both notebooks are sized. Run for 10, 100 and 500
// boundary conditions in one process; the ratios 100/10 and 500/10 show how
// the refresh grows with the list.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/boundary_panel/boundary_panel_bench

#include "LayoutColours.h"
#include "../common/Timing.h"
#include "../common/ToolkitEvents.h"
#include "wxTorviBoundaryPanel/BoundaryPropertyChoices.h"
#include "wxTorviBoundaryPanel/TorviBoundaryPanel.h"
#include "wxTorviGraphicLayout/TorviGraphicLayout.h"

#include "heat_conduction_2d/Boundary.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using bench::Clock;
using bench::flushEvents;
constexpr int kRuns = 21;

// Median milliseconds of one setBoundary that changes the type, with `count`
// boundaries in the list.
double timeSetBoundary(int count, const std::vector<std::string>& types)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "boundary panel benchmark", wxPoint(0, 0), wxSize(520, 900));
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    auto* panel = new TorviKastelworksWidgets::TorviBoundaryPanel(frame, ci::test::themedLayout(wxColour(80, 82, 84)));
    frame->GetSizer()->Add(panel, 1, wxEXPAND);
    panel->setGraphicLayout();
    frame->Show();
    flushEvents();

    std::vector<std::wstring> names;
    std::vector<ci::ParameterMap> boundaries;
    for (int i = 0; i < count; ++i)
    {
        ci::ParameterMap boundary;
        ci::heat_conduction_2d::Boundary::makeDefault(boundary);
        names.push_back(L"Boundary " + std::to_wstring(i));
        ci::set_param("name", boundary, names.back());
        ci::set_param("id", boundary, i);
        boundaries.push_back(boundary);
    }
    panel->m_boundaryModifiedNotification = [] {};
    panel->setGetBoundariesCallback([&boundaries](std::vector<ci::ParameterMap>& out) { out = boundaries; });
    panel->updateBoundariesList(names, 0);
    panel->setBoundary(boundaries[0], 0);
    flushEvents();

    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run)
    {
        const int row = run % count;
        ci::ParameterMap boundary = boundaries[static_cast<std::size_t>(row)];
        ci::set_param("type", boundary, types[static_cast<std::size_t>(run % 2 == 0 ? 1 : 0)]);
        const Clock::time_point start = Clock::now();
        panel->setBoundary(boundary, row);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        flushEvents();
    }
    frame->Destroy();
    flushEvents();
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr, "The toolkit did not start: is there a display?\n");
        return 1;
    }
    wxInitAllImageHandlers();
    wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
    ci::heat_conduction_2d::Boundary::applyStartUpLayouts();

    // Two types that both show the variants (an adiabatic boundary hides them).
    std::vector<std::string> types;
    for (const auto& choice : TorviKastelworksWidgets::boundary_choices::typeChoices("type", {}))
        if (choice.second != "adiabatic" && types.size() < 2)
            types.push_back(choice.second);
    if (types.size() < 2)
        return 1;
    std::printf("setBoundary with a change of type (%s <-> %s), median of %d\n", types[0].c_str(),
                types[1].c_str(), kRuns);
    const double t10 = timeSetBoundary(10, types);
    const double t100 = timeSetBoundary(100, types);
    const double t500 = timeSetBoundary(500, types);
    std::printf("   10 conditions: %8.2f ms\n", t10);
    std::printf("  100 conditions: %8.2f ms (target < 100 ms)\n", t100);
    std::printf("  500 conditions: %8.2f ms\n", t500);
    std::printf("ratio 100/10: %.2f   ratio 500/10: %.2f\n", t100 / t10, t500 / t10);
    wxEntryCleanup();
    return 0;
}
