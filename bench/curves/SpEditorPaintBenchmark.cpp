// One paint of the curve key editor's canvas holding an 8,760-key curve (a
// year of hourly values) beside the same canvas painting no curve, in the
// same run. Needs a display.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/curves/sp_editor_paint_bench

#include "wxTorviSpEditor/SpEditorGLCanvas.h"
#include "../common/Timing.h"
#include "../common/ToolkitEvents.h"
#include "../common/ToolkitMain.h"
#include "wxTorviSpEditor/SpEditorMainPanel.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

using namespace TorviKastelworksWidgets;
using bench::Clock;
using bench::flushEvents;
constexpr int kPaints = 30;

class Panel : public SpEditorMainPanel
{
public:
    explicit Panel(wxWindow* parent) : SpEditorMainPanel(parent)
    {
        m_pGLCanvas = new SpEditorGLCanvas(this, this, 4);
        m_pGLCanvas->SetMinSize(wxSize(800, 500));
        m_pMainSizer->Insert(1, m_pGLCanvas, 1, wxEXPAND);
        Layout();
    }
    SpEditorGLCanvas* canvas() const { return m_pGLCanvas; }
};

double medianPaint(SpEditorGLCanvas* canvas)
{
    std::vector<double> times;
    for (int i = 0; i < kPaints; ++i)
    {
        const auto start = Clock::now();
        canvas->Refresh(false);
        canvas->Update();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int run()
{
    wxInitAllImageHandlers();
    wxSetWorkingDirectory(VELTRIN_RESOURCE_DIR);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "curve editor benchmark", wxPoint(0, 0), wxSize(900, 700));
    auto* panel = new Panel(frame);
    frame->Show();
    flushEvents();

    const double empty = medianPaint(panel->canvas());
    SpEditorMainPanel::Builder year;
    for (int hour = 0; hour < 8760; ++hour)
    {
        SpEditorMainPanel::Builder::key_t key;
        key.time = 3600.0 * hour;
        key.value = 10.0 - 10.0 * std::cos(hour * 2 * M_PI / 8760) + 4.0 * std::sin(hour * 2 * M_PI / 24);
        key.in_weight = key.out_weight = 0.2;
        year.keys.push_back(key);
    }
    panel->set_curve_builder(year);
    flushEvents();
    const double full = medianPaint(panel->canvas());
    std::printf("paint, median of %d: no curve %.2f ms, 8760-key curve %.2f ms, the curve adds %.2f ms\n",
                kPaints, empty, full, full - empty);
    frame->Destroy();
    flushEvents();
    return 0;
}

} // namespace

int main(int, char** argv)
{
    return bench::runWithToolkit(argv, run);
}
