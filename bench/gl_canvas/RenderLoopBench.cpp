// The canvas's whole frame at 1920 x 1080 into a framebuffer object (llvmpipe under Xvfb), timed to
// glFinish, for the result views of a 2 m x 1 m section refined to 10,000 and 100,000 (and, when
// asked, 1,000,000) second-order triangles with a quadratic field, and for the model views of a grid
// of areas filled with as many triangles, their outlines drawn as construction lines:
// - mode 0, the construction lines;
// - mode 3, the areas;
// - mode 5, the temperature map through the result shaders and through their fixed-function fallback;
// - mode 6, the map with 50 labelled isotherms;
// - mode 9, condensation over the result areas;
// - mode 12, the subdivision.
// Per mode three figures, frames alternated in one run: the canvas's frame (render()), the view
// mode's drawing function alone in the same frame set-up (camera matrices, the frame's records), and
// a reference draw of the same triangles with per-vertex colours from one vertex array (the areas'
// fill triangles for modes 0 and 3). The frame minus the drawing function is the render loop's own
// cost.
//
// Usage: xvfb-run -a -s '-screen 0 1920x1080x24' render_loop_bench [frames [largest triangle count
// [view mode name part]]]; with the last, only the rows whose name contains it (for profiling one).
// llvmpipe runs with LP_NUM_THREADS threads, 8 unless the environment says.

#include <GL/glew.h>

#include "../common/AreaGridModel.h"
#include "../common/IsothermResultModel.h"
#include "../common/Timing.h"
#include "../common/ToolkitMain.h"
#include "Camera2DGUIManager.h"
#include "GLCanvas.h"
#include "GLShaders.h"
#include "Rendering.h"
#include "RenderingContext.h"
#include "RenderingResults.h"
#include "Settings.h"
#include "SimulationResultGUIManager.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{

namespace hc = ci::heat_conduction_2d;
using bench::Clock;
using bench::median;
using Vec3 = ci::math::vec3<double>;
using Data = hc::SimulationSubRenderingData<double>;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The canvas drawing into a framebuffer of its own size.
class BenchCanvas : public Veltrin::GLCanvas
{
public:
    using GLCanvas::GLCanvas;
    bool begin()
    {
        if (!m_bGLInitialized || !setContextCurrent())
            return false;
        if (m_framebuffer == 0)
        {
            glGenFramebuffers(1, &m_framebuffer);
            glGenRenderbuffers(2, m_buffers);
            glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, m_buffers[0]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_buffers[0]);
            glBindRenderbuffer(GL_RENDERBUFFER, m_buffers[1]);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_buffers[1]);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    int paints = 0;
    void onPaint(wxPaintEvent& event) override
    {
        GLCanvas::onPaint(event);
        ++paints;
    }

private:
    GLuint m_framebuffer = 0;
    GLuint m_buffers[2] = {0, 0};
};

double timed(const std::function<void()>& draw)
{
    const Clock::time_point start = Clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void pump()
{
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

// The reference: triangles with per-vertex colours, one draw, under the camera.
void drawPlain(const Veltrin::Camera2DGUIManager& camera, const void* positions, const void* colors,
               const std::vector<unsigned int>& indices)
{
    glViewport(0, 0, kWidth, kHeight);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(camera.getProjectionMatrix().data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(camera.getViewMatrix().data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glColorPointer(4, GL_FLOAT, 0, colors);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

struct Row
{
    const char* name;
    int mode;
    bool fallback;
};

int run(int frames, std::size_t largest, const std::string& only)
{
    wxSetWorkingDirectory(wxString(VELTRIN_FONTS_DIR) + "/..");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "render loop", wxPoint(0, 0), wxSize(kWidth, kHeight));
    const int attributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24, 0};
    auto* canvas = new BenchCanvas(frame, wxID_ANY, attributes, wxPoint(0, 0), wxSize(kWidth, kHeight));
    frame->SetClientSize(kWidth, kHeight);
    auto settings = boost::make_shared<Veltrin::Settings>();
    settings->m_parameters = ci::ParameterMap{
        {"localization", ci::ParameterMap{{"language", std::string("en_US")}}},
        {"color", ci::ParameterMap{{"background", ci::math::vec4<float>(1, 1, 1, 1)}}},
        {"grid_and_axis", ci::ParameterMap{{"grid_visible", false}, {"axis_visible", false}}}};
    canvas->setSettings(settings);
    canvas->setResourceFolder(VELTRIN_DEFAULT_RESOURCES);
    frame->Show();
    for (int i = 0; i < 400 && canvas->paints == 0; ++i)
    {
        canvas->Refresh(false);
        canvas->Update();
        pump();
        wxMilliSleep(2);
    }
    if (!canvas->begin())
    {
        std::fprintf(stderr, "the canvas never started GL or its framebuffer is incomplete\n");
        return 1;
    }
    std::printf("renderer: %s, LP_NUM_THREADS=%s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                std::getenv("LP_NUM_THREADS"));
    const boost::shared_ptr<Veltrin::GLShaders> shaders = canvas->getRenderingObjects()->shaders;
    const auto fallback = boost::make_shared<Veltrin::GLShaders>();

    const Row modelRows[] = {{"0 construction lines", Veltrin::ViewConstructionLines, false},
                             {"3 areas", Veltrin::ViewAreas, false}};
    const Row resultRows[] = {{"5 temperature, shaders", Veltrin::ViewTemperature, false},
                              {"5 temperature, fallback", Veltrin::ViewTemperature, true},
                              {"6 isotherms (50, labelled)", Veltrin::ViewIsotherms, false},
                              {"9 condensation", Veltrin::ViewCondensation, false},
                              {"12 subdivision", Veltrin::ViewSubdivision, false}};
    std::printf("%10s  %-28s %10s %10s %10s %8s %8s\n", "triangles", "view mode", "frame ms", "drawing",
                "reference", "frame/ref", "loop %");

    // One row: the view mode set up as the canvas shows it, then its frame, its drawing function
    // alone in the frame's set-up and records, and the reference, alternated.
    using Draw = std::function<void(Veltrin::RenderingSettings&, Veltrin::RenderingObjects&,
                                    Veltrin::TextData&, const Vec3&)>;
    using Plain = std::function<void(const Veltrin::Camera2DGUIManager&)>;
    const auto measure = [&](const Row& row, std::size_t triangles, const Draw& draw, const Plain& reference)
    {
        if (std::string(row.name).find(only) == std::string::npos)
            return;
        canvas->getRenderingObjects()->shaders = row.fallback ? fallback : shaders;
        canvas->setViewMode(row.mode, false);
        canvas->zoomExtent(false, 1.0, false);
        canvas->performRenderPrecomputation();
        Vec3 min;
        Vec3 max;
        canvas->getProjectExtents(min, max, false);
        const auto& camera = *canvas->getCamera();
        const auto drawing = [&]
        {
            Veltrin::TextData text(*canvas->getTextData());
            Veltrin::RenderingObjects objects(*canvas->getRenderingObjects());
            Veltrin::RenderingSettings records;
            canvas->initRendering(false, records, objects, text, min, max);
            glViewport(0, 0, kWidth, kHeight);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            canvas->getCamera()->startGL(1.0, Vec3(1, 0.5, 0), min, max, false);
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnable(GL_DEPTH_TEST);
            draw(records, objects, text, max);
            glDisableClientState(GL_VERTEX_ARRAY);
            canvas->getCamera()->endGL();
        };
        const auto whole = [&] { canvas->render(); };
        const auto plain = [&] { reference(camera); };
        timed(whole);
        timed(drawing);
        timed(plain);
        std::vector<double> f;
        std::vector<double> d;
        std::vector<double> p;
        for (int i = 0; i < frames; ++i)
        {
            // The order changes every round, so that none gains from coming after another.
            if (i % 2 == 0)
            {
                f.push_back(timed(whole));
                d.push_back(timed(drawing));
                p.push_back(timed(plain));
            }
            else
            {
                p.push_back(timed(plain));
                d.push_back(timed(drawing));
                f.push_back(timed(whole));
            }
        }
        const double mf = median(f);
        const double md = median(d);
        const double mp = median(p);
        std::printf("%10zu  %-28s %10.2f %10.2f %10.2f %8.2f %7.1f%%\n", triangles, row.name, mf, md, mp,
                    mf / mp, 100.0 * (mf - md) / mf);
    };

    for (std::size_t size : {std::size_t(10000), std::size_t(100000), std::size_t(1000000)})
    {
        if (size > largest)
            break;
        {
            const bench_common::AreaGridModel model(size);
            canvas->setConstructionLinesEditor(model.linesEditor);
            canvas->setAreasEditor(model.areasEditor);
            const Plain reference = [&](const Veltrin::Camera2DGUIManager& camera)
            { drawPlain(camera, model.positions.data(), model.colors.data(), model.indices); };
            for (const Row& row : modelRows)
                measure(
                    row, model.indices.size() / 3,
                    [&](Veltrin::RenderingSettings& records, Veltrin::RenderingObjects& objects,
                        Veltrin::TextData& text, const Vec3&)
                    {
                        if (row.mode == Veltrin::ViewConstructionLines)
                            Veltrin::renderConstructionLines(records, objects, text, model.linesEditor);
                        else
                            Veltrin::renderAreas(records, objects, text, model.areasEditor, model.linesEditor,
                                                 {});
                    },
                    reference);
            canvas->setConstructionLinesEditor({});
            canvas->setAreasEditor({});
        }
        bench_common::IsothermResultModel model(size);
        canvas->setResultsManager(model.editor);
        const Data& data = model.editor->getCurrentTemperatureData();
        const Plain reference = [&](const Veltrin::Camera2DGUIManager& camera)
        { drawPlain(camera, data.positions.data(), data.colors.data(), data.indices); };
        for (const Row& row : resultRows)
            measure(
                row, data.indices.size() / 3,
                [&](Veltrin::RenderingSettings& records, Veltrin::RenderingObjects& objects,
                    Veltrin::TextData& text, const Vec3& max)
                {
                    switch (row.mode)
                    {
                    case Veltrin::ViewCondensation:
                        Veltrin::renderCondensation(records, objects, text, model.editor, max, true);
                        break;
                    case Veltrin::ViewSubdivision:
                        Veltrin::renderTriangulation(model.editor, records.triangulationColor, false);
                        break;
                    default:
                        Veltrin::renderTemperatureFlowIsotherms(
                            records, objects, text, canvas->getRenderingParams(), {}, model.editor, max,
                            row.mode == Veltrin::ViewIsotherms ? Veltrin::subRenderIsotherms
                                                               : Veltrin::subRenderTemperature);
                        break;
                    }
                },
                reference);
        canvas->setResultsManager({});
    }
    canvas->getRenderingObjects()->shaders = shaders;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    frame->Destroy();
    pump();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 11;
    const std::size_t largest = argc > 2 ? static_cast<std::size_t>(std::atol(argv[2])) : 100000;
    const std::string only = argc > 3 ? argv[3] : "";
    if (std::getenv("LP_NUM_THREADS") == nullptr)
        setenv("LP_NUM_THREADS", "8", 0);
    return bench::runWithToolkit(argv, [frames, largest, only] { return run(frames, largest, only); });
}
