// Redraw of the GL canvas at 1920 x 1080 on the running display (llvmpipe under Xvfb): the canvas's
// own frame of a temperature map of about 100,000 second-order triangles through its paint cycle
// (context, render loop, glFinish, swap), against a plain draw of the same vertex arrays with
// per-vertex colours in a bare canvas of the base; frames alternate between the two in one run. Then an
// animated camera move (a timer tick and a frame each) against the same reference frames, and the zoom to
// extents on that result.
//
// Usage: xvfb-run -a -s '-screen 0 3840x1080x24' canvas_redraw_bench [frames] (the two canvases lie side
// by side)

#include <GL/glew.h>

#include "../common/QuadraticResult.h"
#include "../common/ToolkitMain.h"
#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "SimulationAnalisysInst.h"
#include "SimulationResultGUIManager.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "wxTorviGLCtrl/TorviGLCanvas.h"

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

namespace hc = ci::heat_conduction_2d;
using Clock = std::chrono::steady_clock;
using Vec = ci::math::vec2<double>;
using Data = hc::SimulationSubRenderingData<double>;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void drawArrays(const Data& data)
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
    }

private:
    const Data& m_data;

public:
    // The canvas's camera.
    const Veltrin::Camera2DGUIManager* camera = nullptr;
};

void pump()
{
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

template <class C> bool paintOnce(C& canvas)
{
    const int before = canvas.paints;
    canvas.Refresh(false);
    for (int i = 0; i < 400 && canvas.paints == before; ++i)
    {
        canvas.Update();
        pump();
        if (canvas.paints == before)
            wxMilliSleep(1);
    }
    return canvas.paints > before;
}

struct Model
{
    boost::shared_ptr<ci::DictionaryAlgorithmValidator> dictionary =
        boost::make_shared<ci::DictionaryAlgorithmValidator>("dictionary");
    boost::shared_ptr<hc::RenderingSettingsValidator> rendering =
        boost::make_shared<hc::RenderingSettingsValidator>("rendering");
    boost::shared_ptr<hc::SimulatorValidator> simulator =
        boost::make_shared<hc::SimulatorValidator>("simulator");
    boost::shared_ptr<hc::SimulationResultGUIManager> editor;

    Model()
    {
        auto graph = boost::make_shared<ci::geometry::BoundaryGraph2D>();
        hc::Material m;
        m.m_conductivity = ci::math::vec3<double>(1.0, 1.0, 1.0);
        auto* cycle = graph->addCycle(std::list<Vec>{Vec(0, 0), Vec(2, 0), Vec(2, 1), Vec(0, 1)}, nullptr);
        graph->updateCycle(cycle, m);
        auto mesh = boost::make_shared<hc::SimulationData2D>(graph, boost::shared_ptr<hc::BoundarySolver>(),
                                                             hc::Material::FlowHorizontal,
                                                             hc::Material::ConvectionRadiation, false);
        for (int round = 0; round < 30 && mesh->getTriangles().size() < 95000; ++round)
        {
            hc::SimulationAnalysis2D analysis;
            mesh->refine(std::vector<double>(mesh->getTriangles().size(), 3.0 / 100000.0), analysis, 0);
        }
        auto result =
            bench_common::quadraticResult(*mesh, [](const Vec& p) { return 20.0 - 8.0 * p.x + p.x * p.y; });
        auto analysis = boost::make_shared<hc::SimulationAnalysis2D>(
            mesh, result, boost::make_shared<hc::SimulationAnalysis2D>(Vec(1, 0)), false, 1, 3);
        simulator->getParameterMap()["simulation_1"] = ci::ParameterMap{{"simulation_data", mesh},
                                                                        {"simulation_result", result},
                                                                        {"simulation_analysis", analysis},
                                                                        {"boundary_graph", graph}};
        dictionary->connect(rendering, "settings", "rendering");
        editor = boost::make_shared<hc::SimulationResultGUIManager>(boost::shared_ptr<ci::UnitsManager>(),
                                                                    simulator, dictionary);
    }
};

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

    // Side by side, so that neither hides the other.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "canvas redraw", wxPoint(0, 0), wxSize(2 * kWidth, kHeight));
    frame->Show();
    const int attributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24, 0};
    // The reference is made first: the canvas made second must not gain from it.
    auto* reference = new Timed<Reference>(frame, attributes, data);
    auto* canvas =
        new Timed<Veltrin::GLCanvas>(frame, wxID_ANY, attributes, wxPoint(0, 0), wxSize(kWidth, kHeight));
    reference->camera = canvas->getCamera().get();
    canvas->setResultsManager(model.editor);
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i)
    {
        pump();
        wxMilliSleep(5);
    }
    if (!paintOnce(*canvas) || !paintOnce(*reference) || !paintOnce(*canvas) || !paintOnce(*reference))
    {
        std::fprintf(stderr, "a canvas was never painted\n");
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
