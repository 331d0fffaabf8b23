// The canvas camera's work beside the cheapest frame of the same canvas, in
// one run on a 1920 x 1080 GL canvas:
// - an empty frame: clear of colour and depth, swap, finish (the reference);
// - one motion event in a 3D view during a rotation: the 2 x 2 depth read
//   under the cursor, the 2D and 3D conversions and the rotation update,
//   right after a drawn and swapped frame (as when the user drags) and
//   again with no frame between;
// - one grid drawing at the densest spacing the canvas uses (points 10
//   pixels apart, 193 x 109 of them), from the cache and after a resize
//   that rebuilds the lattice, each finished.
// Target: a motion event under 1 ms.
//
// Usage: xvfb-run -a -s '-screen 0 1920x1080x24' camera_navigation_bench [repetitions]

#include <GL/glew.h>

#include "../common/Timing.h"
#include "../common/ToolkitMain.h"
#include "Camera2DGUIManager.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/init.h>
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
using Veltrin::Camera2DGUIManager;
using Veltrin::CameraView;
using Vec2i = ci::math::vec2<int>;
using Vec3 = ci::math::vec3<double>;

void pump()
{
    for (int i = 0; i < 5; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

const Vec3 kSceneMin(-1.0, -1.0, -0.2);
const Vec3 kSceneMax(1.0, 1.0, 0.2);

// A frame of the 3D view: a slab that fills most of the picture, so that
// the pick under the cursor hits geometry.
void drawScene(Camera2DGUIManager& camera)
{
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera.startGL(1.0, (kSceneMin + kSceneMax) / 2.0, kSceneMin, kSceneMax, true);
    glEnable(GL_DEPTH_TEST);
    glColor3f(0.8f, 0.6f, 0.2f);
    glBegin(GL_QUADS);
    glVertex3d(-1.0, -1.0, 0.1);
    glVertex3d(1.0, -1.0, 0.1);
    glVertex3d(1.0, 1.0, -0.1);
    glVertex3d(-1.0, 1.0, -0.1);
    glEnd();
    glDisable(GL_DEPTH_TEST);
    camera.endGL();
}

int run(int repetitions)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "camera bench", wxPoint(0, 0), wxDefaultSize);
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().MinRGBA(8, 8, 8, 8).DoubleBuffer().Depth(24).EndList();
    auto* canvas = new wxGLCanvas(frame, attributes, wxID_ANY, wxPoint(0, 0), wxSize(1920, 1080));
    frame->SetClientSize(1920, 1080);
    frame->Show();
    for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i)
    {
        pump();
        wxMilliSleep(5);
    }
    pump();
    wxGLContextAttrs contextAttributes;
    contextAttributes.PlatformDefaults().CompatibilityProfile().EndList();
    auto context = std::make_unique<wxGLContext>(canvas, nullptr, &contextAttributes);
    if (!context->IsOK() || !canvas->SetCurrent(*context))
    {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK)
    {
        std::fprintf(stderr, "GLEW did not initialise\n");
        return 1;
    }
    glGetError();

    const wxSize size = canvas->GetClientSize();
    const int w = size.x;
    const int h = size.y;
    std::printf("canvas %d x %d (%s)\n", w, h, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    Camera2DGUIManager camera(2.0, 1.2, static_cast<double>(0.01f), 170.0, 0.005);
    camera.resize({w, h});
    CameraView view;
    view.is3D = true;
    ci::math::matrix4x4<double> tilt;
    tilt.rotate_z(0.4);
    tilt.rotate_x(-0.7);
    tilt.get_rotation(view.q);
    view.zoom = 0.45;
    camera.setCurrentView(view);
    glEnableClientState(GL_VERTEX_ARRAY);

    // Warm up, then start a rotation under the cursor.
    for (int i = 0; i < 3; ++i)
    {
        drawScene(camera);
        canvas->SwapBuffers();
    }
    camera.OnMouseMotion(Vec2i(w / 2, h / 2), 4.0, true);
    camera.setControlKeyPressed(true);
    camera.OnMouseRightDown();

    std::vector<double> emptyFrames;
    std::vector<double> motionsAfterFrame;
    std::vector<double> motions;
    std::vector<double> grids;
    std::vector<double> gridRebuilds;
    int overGeometry = 0;
    // The densest grid: cells of exactly 10 pixels.
    const double zoom2D = 0.5;
    const double step = 10.0 / (zoom2D * w);
    const int motionsPerRound = 20;

    for (int r = 0; r < repetitions; ++r)
    {
        glFinish();
        Clock::time_point start = Clock::now();
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        canvas->SwapBuffers();
        glFinish();
        emptyFrames.push_back(milliseconds(Clock::now() - start));

        // Motion right after a frame: the read waits for that frame's depth.
        drawScene(camera);
        canvas->SwapBuffers();
        const Vec2i cursor(w / 2 + (r % 7) * 3, h / 2 + (r % 5) * 2);
        start = Clock::now();
        camera.OnMouseMotion(cursor, 4.0, true);
        motionsAfterFrame.push_back(milliseconds(Clock::now() - start));
        overGeometry += camera.m_mouseOverGeometry ? 1 : 0;

        // Motions with no frame between.
        start = Clock::now();
        for (int i = 0; i < motionsPerRound; ++i)
            camera.OnMouseMotion(Vec2i(cursor.x + i, cursor.y - i), 4.0, true);
        motions.push_back(milliseconds(Clock::now() - start) / motionsPerRound);

        // The grid of a flat view, from the cache and rebuilt.
        CameraView flat;
        flat.zoom = zoom2D;
        flat.center = Vec3(0.001 * r, -0.002 * r, 0.0);
        CameraView spatial = *camera.getCurrentView();
        camera.setCurrentView(flat);
        for (const bool rebuild : {false, true})
        {
            if (rebuild)
                camera.resize({w, h});
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            camera.startGL(1.0, Vec3(), kSceneMin, kSceneMax, false);
            glColor3f(0.7f, 0.7f, 0.7f);
            glPointSize(1.0f);
            double multiplier = 0.0;
            // The first draw of the run builds the cache.
            if (r == 0 && !rebuild)
                camera.drawGridGL(step, 10, &multiplier);
            glFinish();
            start = Clock::now();
            camera.drawGridGL(step, 10, &multiplier);
            glFinish();
            (rebuild ? gridRebuilds : grids).push_back(milliseconds(Clock::now() - start));
            camera.endGL();
            if (multiplier != 1.0)
            {
                std::fprintf(stderr, "the grid is not at its densest (multiplier %g)\n", multiplier);
                return 1;
            }
        }
        canvas->SwapBuffers();
        camera.setCurrentView(spatial);
    }
    camera.OnMouseRightUp();

    const double empty = median(emptyFrames);
    const double motionAfterFrame = median(motionsAfterFrame);
    const double motion = median(motions);
    const double grid = median(grids);
    const double gridRebuild = median(gridRebuilds);
    const std::size_t points = camera.getGridPoints().size();
    std::printf("median of %d runs; %d of them picked geometry\n", repetitions, overGeometry);
    std::printf("empty frame (clear, swap, finish):          %8.3f ms  (reference)\n", empty);
    std::printf("motion event right after a frame, 3D view:  %8.3f ms  (%5.1f %% of the empty frame)\n",
                motionAfterFrame, 100.0 * motionAfterFrame / empty);
    std::printf("motion event, no frame between:            %8.3f ms  (%5.1f %% of the empty frame)\n",
                motion, 100.0 * motion / empty);
    std::printf("grid, %zu points, cached:                %8.3f ms  (%5.1f %% of the empty frame)\n", points,
                grid, 100.0 * grid / empty);
    std::printf("grid, %zu points, lattice rebuilt:       %8.3f ms  (%5.1f %% of the empty frame)\n", points,
                gridRebuild, 100.0 * gridRebuild / empty);
    std::printf("target: a motion event under 1 ms: %s\n", motionAfterFrame < 1.0 ? "met" : "NOT met");
    context.reset();
    frame->Destroy();
    pump();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    return bench::runWithToolkit(argv, [&] { return run(repetitions); });
}
