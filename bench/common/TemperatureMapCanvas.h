#pragma once

// The set-up of the canvas benchmarks at 1920 x 1080: a temperature map of about 100,000
// second-order triangles with per-vertex colours in a real results manager, the plain draw of its
// vertex arrays, a reference canvas of the base that draws only those arrays under the canvas
// camera's matrices, and paints timed through the toolkit's paint cycle.

#include <GL/glew.h>

#include "../common/ResultProject.h"
#include "../common/Timing.h"
#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "wxTorviGLCtrl/TorviGLCanvas.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>

namespace bench_canvas
{

namespace hc = ci::heat_conduction_2d;
using bench::Clock;
using bench::milliseconds;
using bench::median;
using Vec = ci::math::vec2<double>;
using Data = hc::SimulationSubRenderingData<double>;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The colour at the middle of the viewport after the draw, to check that both canvases drew the map.
inline unsigned char g_centre[2][4];

inline void readCentre(int which)
{
    glReadBuffer(GL_BACK);
    glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, g_centre[which]);
}

inline void drawArrays(const Data& data)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, data.positions.data());
    glColorPointer(4, GL_FLOAT, 0, data.colors.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(data.indices.size()), GL_UNSIGNED_INT,
                   data.indices.data());
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// Times the toolkit's paint of a canvas: the whole paint cycle up to the swap after glFinish.
template <class Base> class Timed : public Base
{
public:
    using Base::Base;
    void onPaint(wxPaintEvent& event) override
    {
        const Clock::time_point start = Clock::now();
        Base::onPaint(event);
        last = Clock::now() - start;
        ++paints;
    }
    Clock::duration last{};
    int paints = 0;
};

// The reference: the same arrays under the matrices the canvas's camera used for its last frame,
// so that both fill the same pixels.
class Reference : public TorviGLCanvas
{
public:
    Reference(wxWindow* parent, const int* attributes, const Data& data)
        : TorviGLCanvas(parent, wxID_ANY, attributes, wxPoint(kWidth, 0), wxSize(kWidth, kHeight)),
          m_data(data)
    {
    }
    // The same fixed state as the canvas, so that only the canvas's own work differs.
    void initGL() override
    {
        TorviGLCanvas::initGL();
        Veltrin::GLCanvas::initGLState();
    }
    void render() override
    {
        TorviGLCanvas::render();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(camera->getProjectionMatrix().data());
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixd(camera->getViewMatrix().data());
        drawArrays(m_data);
        readCentre(1);
    }

private:
    const Data& m_data;

public:
    // The canvas's camera.
    const Veltrin::Camera2DGUIManager* camera = nullptr;
};

inline void pump()
{
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

// Waits for the paint a canvas was asked for: true once its count of paints passed `before`.
inline bool waitForPaint(wxWindow& canvas, const int& paints, int before)
{
    for (int i = 0; i < 400 && paints == before; ++i)
    {
        canvas.Update();
        pump();
        if (paints == before)
            wxMilliSleep(1);
    }
    return paints > before;
}

inline void waitUntilShown(const wxWindow& window)
{
    for (int i = 0; i < 200 && !window.IsShownOnScreen(); ++i)
    {
        pump();
        wxMilliSleep(5);
    }
}

template <class C> bool paintOnce(C& canvas)
{
    const int before = canvas.paints;
    canvas.Refresh(false);
    return waitForPaint(canvas, canvas.paints, before);
}

// The section of 2 m x 1 m refined to about 100,000 second-order triangles with the field
// T = 20 - 8x + xy, and its results editor.
struct Model : bench_common::ResultProject
{
    boost::shared_ptr<hc::SimulationResultGUIManager> editor;

    Model()
    {
        const auto section = bench_common::refinedSection(3.0 / 100000.0, 95000, 30);
        simulator->getParameterMap()["simulation_1"] =
            bench_common::steadySimulation(section, [](const Vec& p) { return 20.0 - 8.0 * p.x + p.x * p.y; });
        editor = makeEditor();
    }
};

// The canvas and the reference side by side in one frame, so that neither hides the other, shown
// and laid out. The reference is made first: the canvas made second must not gain from it.
struct SideBySide
{
    wxFrame* frame = nullptr;
    Timed<Reference>* reference = nullptr;
    Timed<Veltrin::GLCanvas>* canvas = nullptr;

    SideBySide(const char* title, const Data& data)
    {
        frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), wxSize(2 * kWidth, kHeight));
        frame->Show();
        const int attributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24, 0};
        reference = new Timed<Reference>(frame, attributes, data);
        canvas =
            new Timed<Veltrin::GLCanvas>(frame, wxID_ANY, attributes, wxPoint(0, 0), wxSize(kWidth, kHeight));
        reference->camera = canvas->getCamera().get();
    }
    void waitUntilShown() const { bench_canvas::waitUntilShown(*canvas); }
};

} // namespace bench_canvas
