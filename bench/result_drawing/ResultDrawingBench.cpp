// Redraw of the result drawing at 1920 x 1080 (llvmpipe under Xvfb), timed to glFinish, frames
// alternated with a reference in one run. A 2 m x 1 m section refined to about 100,000 second-order
// triangles carries a quadratic field; the results editor builds its rendering data as the
// Simulation tab does. Drawn by renderTemperatureFlowIsotherms:
// - the temperature map through the result shaders (per-pixel polynomials);
// - the same map through the fixed-function fallback (per-vertex colours);
// - the isotherm view: the map with 50 isotherms and their labels;
// each against one glDrawElements of the same triangles with the data's per-vertex colours from one
// vertex array under the same camera.
//
// Usage: xvfb-run -a -s '-screen 0 1920x1080x24' result_drawing_bench [frames]
// llvmpipe runs with LP_NUM_THREADS threads (8 when the environment does not say).

#include <GL/glew.h>

#include "../common/IsothermResultModel.h"
#include "../common/OffscreenGL.h"
#include "../common/ResultDrawingSetup.h"
#include "../common/Timing.h"
#include "../common/ToolkitMain.h"
#include "Camera2DGUIManager.h"
#include "GLShaders.h"
#include "RenderingResults.h"
#include "SimulationAnalisysInst.h"
#include "SimulationResultGUIManager.h"
#include "algorithm_validator/DictionaryAlgorithmValidator.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "heat_conduction_2d/algorithm_validator/SimulatorValidator.h"
#include "parameter/Parameters.h"
#include "rendering/OGLText.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <list>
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

double timed(const std::function<void()>& draw)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Clock::time_point start = Clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void compare(const char* what, int frames, const std::function<void()>& draw,
             const std::function<void()>& plain)
{
    std::vector<double> drawn;
    std::vector<double> reference;
    timed(draw);
    timed(plain);
    for (int i = 0; i < frames; ++i)
    {
        drawn.push_back(timed(draw));
        reference.push_back(timed(plain));
    }
    const double a = median(drawn);
    const double b = median(reference);
    std::printf("%-34s %8.2f ms   reference %8.2f ms   ratio %.2f\n", what, a, b, a / b);
}

// The reference: the record's triangles with its per-vertex colours, one draw.
void drawPlain(const Data& data)
{
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, data.positions.data());
    glColorPointer(4, GL_FLOAT, 0, data.colors.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(data.indices.size()), GL_UNSIGNED_INT,
                   data.indices.data());
    glDisableClientState(GL_COLOR_ARRAY);
}

int run(int frames)
{
    const bench::OffscreenGL gl("result drawing", kWidth, kHeight);
    if (!gl.ready())
        return 1;
    glClearColor(1, 1, 1, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);

    const bench_common::IsothermResultModel model(100000);
    const Data& data = model.editor->getCurrentTemperatureData();
    const auto& isotherms = model.editor->getCurrentIsothermsData(false);
    std::size_t labels = 0;
    for (const auto& perIsotherm : isotherms.labelAnchors)
        for (const auto& strip : perIsotherm)
            labels += strip.size();
    std::printf("%zu triangles, %zu vertices; %zu isotherms, %zu labels; %d x %d\n", data.indices.size() / 3,
                data.positions.size(), isotherms.points.size(), labels, kWidth, kHeight);

    Veltrin::RenderingObjects objects;
    if (!objects.initGL(VELTRIN_DEFAULT_RESOURCES) || !objects.shaders->isReady())
    {
        std::fprintf(stderr, "the result shaders did not load\n");
        return 1;
    }
    Veltrin::RenderingObjects fallback = objects;
    // A shader set that never started draws through the fixed-function path.
    fallback.shaders = boost::make_shared<Veltrin::GLShaders>();

    const auto camera = bench_common::resultCamera(kWidth, kHeight);
    objects.camera = camera;
    fallback.camera = camera;

    Veltrin::TextData text;
    if (!bench_common::labelText(text, VELTRIN_FONTS_DIR "/en_US/font1.ogf", kWidth, kHeight))
        return 1;
    Veltrin::RenderingSettings settings;
    settings.constructionLinesColor = {0, 0, 0, 1};

    const auto framed = [&camera](const std::function<void()>& draw)
    { return bench_common::inResultFrame(camera, draw); };
    const auto map = [&](Veltrin::RenderingObjects& o, Veltrin::SubRenderMode mode)
    {
        return framed(
            [&o, &settings, &text, &model, mode]
            {
                text.placedLabels.clear();
                Veltrin::renderTemperatureFlowIsotherms(settings, o, text, {}, {}, model.editor,
                                                        Vec3(2, 1, 0), mode);
            });
    };
    const auto plain = framed([&data] { drawPlain(data); });

    compare("temperature map, shaders", frames, map(objects, Veltrin::subRenderTemperature), plain);
    compare("temperature map, fallback", frames, map(fallback, Veltrin::subRenderTemperature), plain);
    compare("map with 50 labelled isotherms", frames, map(objects, Veltrin::subRenderIsotherms), plain);
    std::printf("labels placed in the last isotherm frame: %zu\n", text.placedLabels.size());

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    if (std::getenv("LP_NUM_THREADS") == nullptr)
        setenv("LP_NUM_THREADS", "8", 0);
    return bench::runWithToolkit(argv, [frames] { return run(frames); });
}
