// Turning a solved 3D model on the canvas (not part of the test run):
//   xvfb-run -a -s '-screen 0 3840x1080x24' result_3d_drawing_bench [frames] [quality] [thickness]
// A block of one material (x 0 to `thickness` m, 1 m high, 1 m deep; 1.0 m by default) between room
// and outside air, solved by the real 3D driver at the given quality ("very_high" by default) in
// second order. The canvas draws its temperature, isotherm (ten isotherms) and condensation views
// at 1920 x 1080 while the camera turns by 2 degrees each frame; each frame of the canvas (its
// whole paint, up to the swap after glFinish) alternates with a frame of a plain canvas beside it
// that draws the same surface triangles with one glDrawElements from per-vertex colours under the
// same camera. Medians of the frames and their ratios are printed.

#include <GL/glew.h>

#include "../common/TemperatureMapCanvas.h"
#include "../common/ToolkitMain.h"

#include "Solved3DBlock.h"

#include "CameraView.h"
#include "Settings.h"
#include "geometry/graph_extrusion/GraphExtrusionGUIManager.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/filefn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using namespace bench_canvas;
using Vec3 = ci::math::vec3<double>;

// The plain frame: the surface triangles of the temperature record with their per-vertex colours,
// depth-tested, under the canvas camera's matrices of its last frame.
class Plain : public TorviGLCanvas
{
public:
    Plain(wxWindow* parent, const int* attributes, const Data& data)
        : TorviGLCanvas(parent, wxID_ANY, attributes, wxPoint(kWidth, 0), wxSize(kWidth, kHeight)), m_data(data)
    {
    }
    void initGL() override
    {
        TorviGLCanvas::initGL();
        Veltrin::GLCanvas::initGLState();
    }
    void render() override
    {
        TorviGLCanvas::render();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixd(camera->getProjectionMatrix().data());
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixd(camera->getViewMatrix().data());
        drawArrays(m_data);
        glFinish();
    }
    const Veltrin::Camera2DGUIManager* camera = nullptr;

private:
    const Data& m_data;
};

int run(int frames, const std::string& quality, double thickness)
{
    wxSetWorkingDirectory(wxString(VELTRIN_FONTS_DIR) + "/..");
    const Clock::time_point solveStart = Clock::now();
    results_3d_test::Solved3DBlock block(quality, thickness);
    if (!block.solved)
    {
        std::fprintf(stderr, "the 3D run failed: %s\n", block.error.c_str());
        return 1;
    }
    const double solveSeconds = milliseconds(Clock::now() - solveStart) / 1000.0;
    ci::ParameterMap& isotherms = block.settings("isotherms");
    isotherms["sequence"] = ci::ParameterMap{{"count", 10}};
    block.settings("temperature")["show_triangulation_in_3d"] = false;
    const Data& data = block.editor->getCurrentTemperatureData();
    const std::size_t vertices = data.positions.size();
    std::printf("%d tetrahedra (run %.1f s), %zu surface triangles, %zu coefficients per vertex, %d x %d\n",
                boost::any_cast<int>(block.project.lastRun().output.at("tetrahedrons")), solveSeconds,
                data.indices.size() / 3, vertices > 0 ? data.coefficients.size() / vertices : 0, kWidth,
                kHeight);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "3D results", wxPoint(0, 0), wxSize(2 * kWidth, kHeight));
    frame->Show();
    const int attributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 24, 0};
    auto* plain = new Timed<Plain>(frame, attributes, data);
    auto* canvas = new Timed<Veltrin::GLCanvas>(frame, wxID_ANY, attributes, wxPoint(0, 0), wxSize(kWidth, kHeight));
    plain->camera = canvas->getCamera().get();
    auto settings = boost::make_shared<Veltrin::Settings>();
    settings->m_parameters = ci::ParameterMap{
        {"localization", ci::ParameterMap{{"language", std::string("en_US")}}},
        {"grid_and_axis", ci::ParameterMap{{"grid_visible", false}, {"axis_visible", false}}}};
    canvas->setSettings(settings);
    canvas->setResourceFolder(VELTRIN_DEFAULT_RESOURCES);
    const auto stack = block.project.graph->getExtrusionValidator();
    canvas->setGraphExtrusionEditor(
        boost::make_shared<ci::geometry::GraphExtrusionGUIManager>(nullptr, stack->getGraphExtrusionInput(), stack, 40));
    canvas->setResultsManager(block.editor);
    for (int i = 0; i < 200 && !canvas->IsShownOnScreen(); ++i)
    {
        pump();
        wxMilliSleep(5);
    }
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    canvas->enable3DView(true, false);
    canvas->zoomExtent(false, 1.0, false);
    if (!paintOnce(*canvas) || !paintOnce(*plain))
    {
        std::fprintf(stderr, "a canvas was never painted\n");
        return 1;
    }
    const Veltrin::CameraView start = *canvas->getCamera()->getCurrentView();
    const Vec3 centre(0.5 * thickness, 0.5, 0.5);

    struct Row
    {
        const char* name;
        int mode;
        double target;
        double canvas = 0;
        double plain = 0;
    } rows[] = {{"temperature", Veltrin::ViewTemperature, 2.0},
                {"isotherms", Veltrin::ViewIsotherms, 2.5},
                {"condensation", Veltrin::ViewCondensation, 2.5}};
    for (Row& row : rows)
    {
        canvas->setViewMode(row.mode, false);
        // The first frame of a view builds its data: not timed.
        if (!paintOnce(*canvas) || !paintOnce(*plain))
            return 1;
        std::vector<double> drawn;
        std::vector<double> reference;
        for (int r = 0; r < frames; ++r)
        {
            const double angle = 2.0 * M_PI / 180.0 * r;
            canvas->getCamera()->setCurrentView(
                Veltrin::CameraView(centre, start.zoom, angle, 0.9, 0.0, 0.0, centre, true));
            // Which canvas paints first changes every frame, so that neither gains from the order.
            const bool ok = r % 2 == 0 ? paintOnce(*canvas) && paintOnce(*plain)
                                       : paintOnce(*plain) && paintOnce(*canvas);
            if (!ok)
                return 1;
            drawn.push_back(milliseconds(canvas->last));
            reference.push_back(milliseconds(plain->last));
        }
        row.canvas = median(drawn);
        row.plain = median(reference);
    }
    std::printf("median of %d frames each, alternated, camera turning 2 degrees a frame\n", frames);
    for (const Row& row : rows)
        std::printf("%-13s canvas %8.2f ms, plain %8.2f ms, ratio %6.2f (target at most %.1f)\n", row.name,
                    row.canvas, row.plain, row.canvas / row.plain, row.target);
    frame->Destroy();
    pump();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    const std::string quality = argc > 2 ? argv[2] : "very_high";
    const double thickness = argc > 3 ? std::atof(argv[3]) : 1.0;
    return bench::runWithToolkit(argv, [&] { return run(frames, quality, thickness); });
}
