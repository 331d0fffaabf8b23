// Turning a solved 3D model on the canvas (not part of the test run):
//   xvfb-run -a -s '-screen 0 3840x1080x24' result_3d_drawing_bench [frames]
// Reference case 3 of EN ISO 10211 (the corner of two cavity walls with a slab into a balcony, as
// the validation tests draw it), solved by the real 3D driver in second order with the steps of the
// "very_high" preset and the high-quality mesh (about 250,000 tetrahedra). The canvas draws its
// temperature, isotherm (ten isotherms) and condensation views
// at 1920 x 1080 while the camera turns by 2 degrees each frame; each frame of the canvas (its
// whole paint, up to the swap after glFinish) alternates with a frame of a plain canvas beside it
// that draws the same surface triangles with one glDrawElements from per-vertex colours under the
// same camera. The camera is in its rotate operation, as during the user's Control right drag (the
// isotherm labels wait for the camera to come to rest); the isotherm view is timed at rest as well,
// its camera set to the next angle before each frame (a new placement of its labels every frame, as
// a view played back), and at rest with the camera still (the labels of one placement written
// again). Medians of the frames and their ratios are printed.

#include <GL/glew.h>

#include "../common/TemperatureMapCanvas.h"
#include "../common/ToolkitMain.h"

// First: it brings the 3D model's graph instances ahead of the 2D ones of the same name.
#include "Solved3DBlock.h"

#include "Iso10211Case3.h"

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

struct Case3Run
{
    driver_project_3d::Driver3DProject project;
    iso10211_case3::Case3 ids = iso10211_case3::buildCase3(project);
    results_3d_test::Results3DOfRun results;
};

int run(int frames)
{
    wxSetWorkingDirectory(wxString(VELTRIN_FONTS_DIR) + "/..");
    const Clock::time_point solveStart = Clock::now();
    Case3Run block;
    block.project.simulationSettings()["high_quality_mesh"] = true;
    block.project.useAdvancedSettings("quadratic", 4, 3);
    if (!block.project.simulate())
    {
        std::fprintf(stderr, "the 3D run failed: %s\n", block.project.lastRun().lastErrorString.c_str());
        return 1;
    }
    block.results.file(block.project);
    const double solveSeconds = milliseconds(Clock::now() - solveStart) / 1000.0;
    ci::ParameterMap& isotherms = block.results.settings("isotherms");
    isotherms["sequence"] = ci::ParameterMap{{"count", 10}};
    block.results.settings("temperature")["show_triangulation_in_3d"] = false;
    const auto& editor = block.results.editor;
    const Data& data = editor->getCurrentTemperatureData();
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
    canvas->setResultsManager(editor);
    waitUntilShown(*canvas);
    canvas->setViewMode(Veltrin::ViewTemperature, false);
    canvas->enable3DView(true, false);
    canvas->zoomExtent(false, 1.0, false);
    if (!paintOnce(*canvas) || !paintOnce(*plain))
    {
        std::fprintf(stderr, "a canvas was never painted\n");
        return 1;
    }
    const Veltrin::CameraView start = *canvas->getCamera()->getCurrentView();
    Vec3 low;
    Vec3 high;
    canvas->getProjectExtents(low, high, false);
    const Vec3 centre = (low + high) * 0.5;

    struct Row
    {
        const char* name;
        int mode;
        bool turning;
        bool still;
        double target;
        double canvas = 0;
        double plain = 0;
    } rows[] = {{"temperature", Veltrin::ViewTemperature, true, false, 2.0},
                {"isotherms", Veltrin::ViewIsotherms, true, false, 2.5},
                {"condensation", Veltrin::ViewCondensation, true, false, 2.5},
                {"isotherms at rest", Veltrin::ViewIsotherms, false, false, 0.0},
                {"isotherms, still", Veltrin::ViewIsotherms, false, true, 0.0}};
    Veltrin::Camera2DGUIManager& camera = *canvas->getCamera();
    for (Row& row : rows)
    {
        canvas->setViewMode(row.mode, false);
        camera.startOperation(row.turning ? Veltrin::Camera2DGUIManager::OperationRotate
                                          : Veltrin::Camera2DGUIManager::OperationNone);
        // The first frame of a view builds its data: not timed.
        if (!paintOnce(*canvas) || !paintOnce(*plain))
            return 1;
        std::vector<double> drawn;
        std::vector<double> reference;
        for (int r = 0; r < frames; ++r)
        {
            const double angle = row.still ? 0.0 : 2.0 * M_PI / 180.0 * r;
            camera.setCurrentView(Veltrin::CameraView(centre, start.zoom, angle, 0.9, 0.0, 0.0, centre, true));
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
    camera.startOperation(Veltrin::Camera2DGUIManager::OperationNone);
    std::printf("median of %d frames each, alternated, camera turning 2 degrees a frame\n", frames);
    for (const Row& row : rows)
    {
        std::printf("%-18s canvas %8.2f ms, plain %8.2f ms, ratio %6.2f", row.name, row.canvas, row.plain,
                    row.canvas / row.plain);
        if (row.target > 0.0)
            std::printf(" (target at most %.1f)", row.target);
        std::printf("\n");
    }
    frame->Destroy();
    pump();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    return bench::runWithToolkit(argv, [&] { return run(frames); });
}
