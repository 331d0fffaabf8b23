// A 4000 x 3000 screenshot of the OpenGL canvas base (framebuffer path, both
// the RGBA buffer and the image form that reports and image export use),
// beside one on-screen paint of the same scene: the toolkit's paint event
// through the canvas's paint cycle (make current, render, glFinish, swap).
// The scene is the one of the tests: a clear and one quad.
//
// Usage: xvfb-run -a -s '-screen 0 1280x800x24' gl_canvas_bench [repetitions]

#include <GL/glew.h>

#include "../common/Timing.h"
#include "../common/ToolkitMain.h"
#include "wxTorviGLCtrl/TorviGLCanvas.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

using bench::Clock;
using bench::milliseconds;
using bench::median;

// Times and counts its own paints, so that code outside the event handler can tell when a paint
// has happened and how long it took.
class QuadCanvas : public TorviGLCanvas
{
public:
    QuadCanvas(wxWindow* parent, const int* attributes, const wxSize& size)
        : TorviGLCanvas(parent, wxID_ANY, attributes, wxPoint(0, 0), size)
    {
        SetBackgroundColour(wxColour(30, 60, 90));
    }

    void render() override
    {
        TorviGLCanvas::render();
        // With both matrices at identity the vertices are clip coordinates, so the quad fills the
        // lower left quarter of the viewport whatever its size.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor3ub(200, 40, 20);
        glBegin(GL_QUADS);
        glVertex2f(-1, -1);
        glVertex2f(0, -1);
        glVertex2f(0, 0);
        glVertex2f(-1, 0);
        glEnd();
    }

    void onPaint(wxPaintEvent& event) override
    {
        const Clock::time_point start = Clock::now();
        TorviGLCanvas::onPaint(event);
        lastPaint = Clock::now() - start;
        // Counted last: once paintOnce sees a new count, lastPaint already holds that paint's
        // time.
        ++paints;
    }

    Clock::duration lastPaint{};
    int paints = 0;
};

// Several rounds, since handling one event can queue others.
void pump()
{
    for (int i = 0; i < 5; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

// Requests a repaint and handles events until the paint counter moves. It gives up after 200
// tries, each with a 2 ms sleep, so false comes after at least 0.4 s. If several paints ran,
// lastPaint is that of the last one.
bool paintOnce(QuadCanvas& canvas)
{
    const int before = canvas.paints;
    canvas.Refresh();
    for (int i = 0; i < 200 && canvas.paints == before; ++i)
    {
        canvas.Update();
        pump();
        if (canvas.paints == before)
            wxMilliSleep(2);
    }
    return canvas.paints > before;
}

int run(int repetitions)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "gl canvas bench", wxPoint(0, 0), wxSize(820, 620));
    auto* panel = new wxPanel(frame, wxID_ANY);
    frame->Show();
    panel->SetSize(frame->GetClientSize());
    // The list is ended by the 0.
    const int attributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24, 0};
    // The parent window deletes its children, so neither panel nor canvas is deleted here.
    auto* canvas = new QuadCanvas(panel, attributes, wxSize(800, 600));
    // Waits up to 200 times 5 ms, plus event handling. A canvas still hidden after that is caught
    // by the paints below.
    for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i)
    {
        pump();
        wxMilliSleep(5);
    }
    // Two paints are thrown away first, so that one-time set-up done in them stays out of the
    // medians.
    if (!paintOnce(*canvas) || !paintOnce(*canvas))
    {
        std::fprintf(stderr, "the canvas was never painted\n");
        return 1;
    }

    std::vector<double> paints;
    std::vector<double> buffers;
    std::vector<double> images;
    for (int r = 0; r < repetitions; ++r)
    {
        if (!paintOnce(*canvas))
            return 1;
        paints.push_back(milliseconds(canvas->lastPaint));

        // Stays null if no picture is delivered, which is the failure test below.
        unsigned char* pixels = nullptr;
        Clock::time_point start = Clock::now();
        canvas->getScreenshot(&pixels, 4000, 3000);
        buffers.push_back(milliseconds(Clock::now() - start));
        if (!pixels)
        {
            std::fprintf(stderr, "the screenshot failed\n");
            return 1;
        }
        // The caller owns the buffer. At four bytes per pixel it is 48 MB, so it is freed each
        // round before the image form is measured.
        delete[] pixels;

        wxImage image;
        start = Clock::now();
        canvas->getScreenshot(image, 4000, 3000);
        images.push_back(milliseconds(Clock::now() - start));
        if (!image.IsOk())
            return 1;
    }

    const double paint = median(paints);
    const double buffer = median(buffers);
    const double image = median(images);
    std::printf("median of %d runs\n", repetitions);
    std::printf("on-screen paint, 800 x 600:            %9.2f ms\n", paint);
    std::printf("screenshot 4000 x 3000, RGBA buffer:   %9.2f ms  (%.1f x the paint)\n", buffer,
                buffer / paint);
    std::printf("screenshot 4000 x 3000, image:         %9.2f ms  (%.1f x the paint)\n", image,
                image / paint);
    // 800 x 600 is 0.48 million pixels and 4000 x 3000 is 12 million: a paint of 24 ms gives 50 ms
    // per million.
    std::printf("per million pixels: paint %.1f ms, buffer %.1f ms, image %.1f ms\n", paint / 0.48,
                buffer / 12.0, image / 12.0);
    // Destroy on a frame only schedules its deletion, and the pump lets it happen while the
    // toolkit still runs.
    frame->Destroy();
    pump();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // At least one repetition, also for text that is not a number, so that the medians have a
    // value to work on.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    return bench::runWithToolkit(argv, [&] { return run(repetitions); });
}
