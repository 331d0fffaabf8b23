// A chart of 5 curves x 10,000 points: the layout (precompute, as the report
// view's OpenGL drawing computes it once per description) and one readout at
// the mouse, beside a device-context repaint of the same chart in the same run
// (what the panel's chart window does on every paint), into a 600 x 300 bitmap.
//
// Run: xvfb-run -a -s '-screen 0 1280x800x24' build/bench/widgets/plot_bench

#include "wxTorviParamsPanel/ParamDescriptorGUI/PlotDescriptorGUIControl.h"
#include "../common/Timing.h"

#include "parameter/ParameterMap.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

constexpr int kCurves = 5;
constexpr int kPoints = 10000;
constexpr int kRuns = 20;
constexpr int kReadouts = 10000;

using bench::Clock;
using bench::millisecondsSince;
using TorviKastelworksWidgets::PlotDescriptorGUIControl;
using TorviKastelworksWidgets::PlotDescriptorGUIControlInput;
using TorviKastelworksWidgets::PlotDescriptorGUIControlPrecomputation;

boost::shared_ptr<PlotDescriptorGUIControlInput> makeChart()
{
    std::vector<boost::any> curves;
    std::vector<boost::any> legends;
    for (int c = 0; c < kCurves; ++c)
    {
        std::vector<boost::any> points;
        points.reserve(kPoints);
        for (int i = 0; i < kPoints; ++i)
        {
            const double t = i * 60.0;
            points.push_back(
                std::vector<boost::any>{boost::any(t), boost::any(20.0 + c + std::sin(t / 3600.0))});
        }
        curves.push_back(ci::ParameterMap{{"points", points}, {"color", std::string("blue")}});
        legends.push_back(ci::ParameterMap{{"value", std::wstring(L"q") + std::to_wstring(c)}});
    }
    const ci::ParameterMap map{{"title", std::wstring(L"Heat flows over time")},
                               {"unit", std::wstring(L"W/m")},
                               {"curves", curves},
                               {"legends", legends}};
    return boost::make_shared<PlotDescriptorGUIControlInput>(boost::any(map));
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
    {
        std::fprintf(stderr,
                     "plot_bench: the toolkit did not start (is a display set? run under xvfb-run)\n");
        return 1;
    }
    {
        const auto chart = makeChart();
        const wxRect rect(0, 0, 600, 300);
        wxBitmap bitmap(rect.width, rect.height);
        wxMemoryDC dc(bitmap);

        // Warm-up: fonts and the points maps are built once.
        PlotDescriptorGUIControl::render(&dc, rect, chart, {}, {});
        chart->getPointsMaps();

        const Clock::time_point repaintStart = Clock::now();
        for (int run = 0; run < kRuns; ++run)
            PlotDescriptorGUIControl::render(&dc, rect, chart, {}, {});
        const double repaint = millisecondsSince(repaintStart) / kRuns;

        PlotDescriptorGUIControlPrecomputation layout;
        const auto measure = [&dc](const wxString& text, int& w, int& h)
        { PlotDescriptorGUIControl::getTextExtent(&dc, text, w, h); };
        const Clock::time_point precomputeStart = Clock::now();
        for (int run = 0; run < kRuns; ++run)
        {
            layout = PlotDescriptorGUIControlPrecomputation();
            PlotDescriptorGUIControl::precompute(chart, {}, rect, measure, false, layout, 1.0);
        }
        const double precompute = millisecondsSince(precomputeStart) / kRuns;

        PlotDescriptorGUIControl::Points values;
        PlotDescriptorGUIControl::Points points;
        std::size_t taken = 0;
        const Clock::time_point readoutStart = Clock::now();
        for (int i = 0; i < kReadouts; ++i)
        {
            values.clear();
            points.clear();
            const float x = 300.0f + static_cast<float>(i % 200);
            const float worldX = static_cast<float>(PlotDescriptorGUIControl::toWorldX(
                x, layout.m_plotRect, layout.m_offset.x, layout.m_scale.x));
            PlotDescriptorGUIControl::sample(chart, x, worldX, layout.m_plotRect, layout.m_offset,
                                             layout.m_scale, values, points, false);
            taken += values.size();
        }
        const double readout = millisecondsSince(readoutStart) / kReadouts;

        std::printf("chart: %d curves x %d points, 600 x 300 pixels\n", kCurves, kPoints);
        std::printf("device-context repaint: %.3f ms\n", repaint);
        std::printf("precompute:             %.3f ms (%.3f of the repaint; target < 0.25)\n", precompute,
                    precompute / repaint);
        std::printf("one readout:            %.5f ms (%.5f of the repaint; target < 0.01), %zu readouts\n",
                    readout, readout / repaint, taken);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
