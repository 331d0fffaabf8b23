// Redraw of the GL canvas at 1920 x 1080 on the running display (llvmpipe under Xvfb): a
// temperature map of about 100,000 second-order triangles with per-vertex colours, drawn by a render
// callback through the canvas's paint cycle (context, frame set-up with the extents and the camera
// matrices, the callback, glFinish, swap), against a plain draw of the same vertex arrays in a bare
// canvas of the base; frames alternate between the two in one run. Then an animated camera move
// (a timer tick and a frame each) against the same reference frames, and the zoom to extents on
// that result.
//
// Usage: xvfb-run -a -s '-screen 0 3840x1080x24' canvas_redraw_bench [frames] (the two canvases lie side
// by side)

#include <GL/glew.h>

#include "../common/TemperatureMapCanvas.h"
#include "../common/ToolkitMain.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <vector>

namespace
{

using namespace bench_canvas;

void tick(Veltrin::GLCanvas& canvas)
{
    wxTimer timer(&canvas, Veltrin::GLCanvasCameraAnimation::timerId);
    wxTimerEvent event(timer);
    canvas.ProcessWindowEvent(event);
}

int run(int frames)
{
    Model model;
    const Data& data = model.editor->getCurrentTemperatureData();
    std::printf("%zu triangles, %zu vertices, %d x %d\n", data.indices.size() / 3, data.positions.size(),
                kWidth, kHeight);

    SideBySide shown("canvas redraw", data);
    wxFrame* frame = shown.frame;
    auto* reference = shown.reference;
    auto* canvas = shown.canvas;
    canvas->setResultsManager(model.editor);
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    canvas->setRenderCallback(
        [&data]
        {
            drawArrays(data);
            readCentre(0);
        });
    shown.waitUntilShown();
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
    std::vector<double> zooms;
    for (int r = 0; r < 21; ++r)
    {
        const Clock::time_point start = Clock::now();
        canvas->zoomExtent(false, 1.0, false);
        zooms.push_back(milliseconds(Clock::now() - start));
    }

    std::vector<double> still;
    std::vector<double> plain;
    for (int r = 0; r < frames; ++r)
    {
        // Which canvas paints first changes every frame, so that neither gains from the order.
        const bool ok = r % 2 == 0 ? paintOnce(*canvas) && paintOnce(*reference)
                                   : paintOnce(*reference) && paintOnce(*canvas);
        if (!ok)
            return 1;
        still.push_back(milliseconds(canvas->last));
        plain.push_back(milliseconds(reference->last));
    }

    // An animated move: the camera zooms in by 2 over many ticks, each tick followed by a frame.
    std::vector<double> moving;
    std::vector<double> plainMoving;
    for (int r = 0; r < frames; ++r)
    {
        if (!canvas->getAnimation().running())
        {
            // As a saved view is applied: the named view becomes current, the view on screen the
            // previous one, and the move starts from there.
            Veltrin::CameraView target = *canvas->getCamera()->getCurrentView();
            target.zoom *= r % 2 == 0 ? 0.5 : 2.0;
            canvas->getCamera()->setView(L"bench", target);
            canvas->getCamera()->setCurrentView(std::wstring(L"bench"));
            canvas->startCameraInterpolation(true);
        }
        const Clock::time_point start = Clock::now();
        tick(*canvas);
        const double ticked = milliseconds(Clock::now() - start);
        if (!paintOnce(*canvas) || !paintOnce(*reference))
            return 1;
        moving.push_back(ticked + milliseconds(canvas->last));
        plainMoving.push_back(milliseconds(reference->last));
    }

    const double s = median(still);
    const double p = median(plain);
    const double m = median(moving);
    const double pm = median(plainMoving);
    std::printf("median of %d frames each, alternated\n", frames);
    std::printf("canvas frame:           %8.2f ms\n", s);
    std::printf("reference frame:        %8.2f ms\n", p);
    std::printf("ratio:                  %8.3f (target at most 1.15)\n", s / p);
    std::printf("animated canvas frame:  %8.2f ms (tick and frame)\n", m);
    std::printf("reference frame:        %8.2f ms\n", pm);
    std::printf("ratio:                  %8.3f (target at most 1.2)\n", m / pm);
    std::printf("zoom to extents:        %8.4f ms (target under 5 ms)\n", median(zooms));
    frame->Destroy();
    pump();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 31;
    return bench::runWithToolkit(argv, [&] { return run(frames); });
}
