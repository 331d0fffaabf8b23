// Cursor motion over the GL canvas at 1920 x 1080 on the running display (llvmpipe under Xvfb): the
// temperature view of a temperature map of about 100,000 second-order triangles with per-vertex
// colours. Each motion event goes to the canvas's own handler as the toolkit delivers it (cursor
// position, snapping through the real areas editor of the model with the ruler armed, the dispatch
// to the results manager and the editors, the status events) and is followed by its repaint (the
// paint cycle up to glFinish and the swap, around a render callback drawing the map's arrays);
// against it, a plain draw of the same arrays in a bare canvas of the base. The two alternate in one
// run.
//
// Usage: xvfb-run -a -s '-screen 0 3840x1080x24' canvas_input_bench [events] (the two canvases lie side
// by side)

#include <GL/glew.h>

#include "../common/TemperatureMapCanvas.h"
#include "../common/ToolkitMain.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "Settings.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/frame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace
{

using namespace bench_canvas;
namespace geo = ci::geometry;

// The model's section as its editors see it: the outline as construction lines.
boost::shared_ptr<geo::LinesGraph2D> outline()
{
    auto lines = boost::make_shared<geo::LinesGraph2D>(Vec(16, 16), true, true);
    const Vec corners[] = {Vec(0, 0), Vec(2, 0), Vec(2, 1), Vec(0, 1)};
    for (int i = 0; i < 4; ++i)
        lines->addArch(lines->addNode(corners[i], true, 1e-9),
                       lines->addNode(corners[(i + 1) % 4], true, 1e-9));
    return lines;
}

boost::shared_ptr<Veltrin::Settings> snapEverything()
{
    auto settings = boost::make_shared<Veltrin::Settings>();
    settings->m_parameters["snap"] =
        ci::ParameterMap{{"grid", true},  {"axes", true},          {"vertices", true},
                         {"lines", true}, {"intersections", true}, {"ortho", true}};
    settings->m_parameters["grid_and_axis"] = ci::ParameterMap{{"grid_size", 0.05f}};
    return settings;
}

double mean(const std::vector<double>& v)
{
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

int run(int events)
{
    Model model;
    const Data& data = model.editor->getCurrentTemperatureData();
    std::printf("%zu triangles, %zu vertices, %d x %d\n", data.indices.size() / 3, data.positions.size(),
                kWidth, kHeight);

    SideBySide shown("canvas input", data);
    wxFrame* frame = shown.frame;
    auto* reference = shown.reference;
    auto* canvas = shown.canvas;

    const auto lines = outline();
    auto linesEditor = boost::make_shared<geo::LinesGUIManager>(
        nullptr, lines, nullptr, geo::LinesGUIManager::sync_validators_t(), 0, 32, 1e-4, false);
    auto areasEditor = boost::make_shared<geo::AreasGUIManager>(
        nullptr, lines, boost::make_shared<geo::AreasGraph2D>(Vec(64, 64), true),
        boost::weak_ptr<geo::AreasGroupsCyclesSyncValidator>(), 10);
    canvas->setSettings(snapEverything());
    canvas->setConstructionLinesEditor(linesEditor);
    canvas->setAreasEditor(areasEditor);
    canvas->setResultsManager(model.editor);
    // The editor of the result views' slot is the one the cursor snaps through: here the areas editor.
    canvas->setLabelManager(areasEditor);
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    // With the ruler armed the cursor snaps in a result view.
    canvas->enableRuler(true);
    // The same work as the reference's frame, the read-back of the centre included.
    canvas->setRenderCallback(
        [&data]
        {
            drawArrays(data);
            readCentre(0);
        });
    shown.waitUntilShown();
    canvas->zoomExtent(false, 1.0, false);
    if (!paintOnce(*canvas) || !paintOnce(*reference) || !paintOnce(*canvas) || !paintOnce(*reference))
    {
        std::fprintf(stderr, "a canvas was never painted\n");
        return 1;
    }
    if (!std::equal(g_centre[0], g_centre[0] + 4, g_centre[1]))
    {
        std::fprintf(stderr, "the two canvases drew different pictures\n");
        return 1;
    }

    std::vector<double> handlers;
    std::vector<double> withRepaint;
    std::vector<double> plain;
    int snapped = 0;
    for (int r = 0; r < events; ++r)
    {
        // A sweep to and fro over the map, one pixel row down every pass.
        const int x = 100 + (r * 7) % 1700;
        const int y = 200 + (r * 7) / 1700 + static_cast<int>(300 * std::sin(r * 0.01));
        wxMouseEvent motion(wxEVT_MOTION);
        motion.SetPosition(wxPoint(x, y));
        motion.SetEventObject(canvas);
        const auto moved = [&]
        {
            const Clock::time_point start = Clock::now();
            canvas->GetEventHandler()->ProcessEvent(motion);
            const double handler = milliseconds(Clock::now() - start);
            if (!paintOnce(*canvas))
                return false;
            handlers.push_back(handler);
            withRepaint.push_back(handler + milliseconds(canvas->last));
            snapped += canvas->isEditorSnapped() || canvas->isGridSnapped();
            return true;
        };
        const auto referenced = [&]
        {
            if (!paintOnce(*reference))
                return false;
            plain.push_back(milliseconds(reference->last));
            return true;
        };
        // Which canvas goes first changes every event, so that neither gains from the order.
        const bool ok = r % 2 == 0 ? moved() && referenced() : referenced() && moved();
        if (!ok)
        {
            std::fprintf(stderr, "a canvas was not painted\n");
            return 1;
        }
    }

    const double h = median(handlers);
    const double m = median(withRepaint);
    const double p = median(plain);
    std::printf("%d motion events, each with its repaint, alternated with as many reference frames\n",
                events);
    std::printf("cursor snapped by the editor or the grid: %d of %d\n", snapped, events);
    std::printf("handlers' own work:     %8.3f ms median, %8.3f ms mean (target under 1 ms)\n", h,
                mean(handlers));
    std::printf("motion with repaint:    %8.2f ms median\n", m);
    std::printf("reference frame:        %8.2f ms median\n", p);
    std::printf("ratio:                  %8.3f (target at most 1.2)\n", m / p);
    frame->Destroy();
    pump();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int events = argc > 1 ? std::max(3, std::atoi(argv[1])) : 1000;
    return bench::runWithToolkit(argv, [&] { return run(events); });
}
