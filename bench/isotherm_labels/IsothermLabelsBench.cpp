// The label pass of the 3D isotherm labels, renderIsothermsLabels3D: the
// isotherm index image of a 100,000-triangle second-order result drawn
// offscreen at 512 x 512, read back and scanned, with 20 labelled isotherms;
// beside it, the frame it is added to: the temperature map of the same
// triangles by GLShaders::renderTemperature at 1920 x 1080. Each is timed from
// its first call to glFinish; frames alternate, medians are reported. Then
// the frames at rest that follow a pass, which write the kept labels again.
//
// Usage: xvfb-run -a -s '-screen 0 1280x800x24' isotherm_labels_bench [frames]
// llvmpipe runs with LP_NUM_THREADS threads, 8 unless the environment says.

#include "../common/Timing.h"

#include <GL/glew.h>

#include "../common/IsothermResultModel.h"
#include "../common/OffscreenGL.h"
#include "../common/ResultDrawingSetup.h"
#include "../common/ToolkitMain.h"
#include "Camera2DGUIManager.h"
#include "GLShaders.h"
#include "RenderingResults.h"
#include "RenderingResultsRules.h"
#include "SimulationIsothermsSubRenderingData.h"
#include "rendering/OGLText.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using Vec3 = ci::math::vec3<double>;
using Isotherms3D = ci::heat_conduction_3d::SimulationIsothermsSubRenderingData<double>;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

double timed(const std::function<void()>& draw)
{
    const Clock::time_point start = Clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The index gradient of isotherms at gradient coordinates `values`: 128
// texels, alpha flipping at each isotherm's texel, its index in the colour
// channels around it.
std::vector<unsigned char> indexGradient(const std::vector<double>& values)
{
    const int n = 128;
    std::vector<unsigned char> texels(4 * n, 0);
    int p = 0;
    int alpha = 0;
    for (std::size_t j = 0; j < values.size(); ++j)
    {
        const int e = std::min(n, static_cast<int>(values[j] * n));
        const int limit = j + 1 == values.size() ? n : e;
        const int middle = (p + e) / 2;
        for (int t = p; t < limit; ++t)
        {
            const int index = t >= middle ? static_cast<int>(j) : std::max(0, static_cast<int>(j) - 1);
            for (int c = 0; c < 3; ++c)
                texels[static_cast<std::size_t>(4 * t + c)] = static_cast<unsigned char>(index);
            texels[static_cast<std::size_t>(4 * t + 3)] = static_cast<unsigned char>(alpha);
            if (t == e - 1)
                alpha = 255 - alpha;
        }
        p = std::max(p, limit);
    }
    return texels;
}

int run(int frames)
{
    const bench::OffscreenGL gl("isotherm labels", kWidth, kHeight);
    if (!gl.ready())
        return 1;
    glClearColor(1, 1, 1, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_DEPTH_TEST);

    const bench_common::IsothermResultModel model(100000);
    const auto& data = model.editor->getCurrentTemperatureData();
    // The colour range of the field (the model's records leave the scale's
    // ends unset): 20 - 8x + 1.5x^2 + 2xy over [0, 2] x [0, 1] spans 10 to 20 °C.
    const double offset = 10.0;
    const double scale = Veltrin::colorRangeScale(10.0, 20.0);

    // 20 isotherms evenly over the colour range, all labelled.
    auto isotherms = boost::make_shared<Isotherms3D>();
    std::vector<double> values;
    for (int j = 0; j < 20; ++j)
    {
        values.push_back((j + 0.5) / 20.0);
        ci::heat_conduction_2d::SimulationRenderingDataIsothermSettings<double> iso;
        iso.temperature = offset + values.back() / scale;
        isotherms->settings.push_back(iso);
    }
    isotherms->textures = {std::vector<unsigned char>(4 * 256, 0), indexGradient(values)};
    isotherms->textureIds = {-1, 9001};
    isotherms->dirty = false;
    model.editor->getRenderingDataManager(0, -1)->isothermsData = isotherms;
    std::printf("%zu triangles, %zu vertices; %zu isotherms; map %d x %d, index image 512 x 512\n",
                data.indices.size() / 3, data.positions.size(), isotherms->settings.size(), kWidth, kHeight);

    Veltrin::RenderingObjects objects;
    if (!objects.initGL(VELTRIN_DEFAULT_RESOURCES) || !objects.shaders->isReady())
    {
        std::fprintf(stderr, "the result shaders did not load\n");
        return 1;
    }
    const auto camera = bench_common::resultCamera(kWidth, kHeight);
    objects.camera = camera;

    Veltrin::TextData text;
    if (!bench_common::labelText(text, VELTRIN_FONTS_DIR "/en_US/font1.ogf", kWidth, kHeight))
        return 1;
    Veltrin::RenderingSettings settings;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    settings.screenshotFramebuffer = framebuffer;

    const auto framed = [&camera](const std::function<void()>& draw)
    { return bench_common::inResultFrame(camera, draw); };
    // The whole pass: the kept placement is dropped first, as a moved camera
    // or new isotherms drop it.
    const auto labels = framed(
        [&]
        {
            text.placedLabels.clear();
            objects.isothermLabels3D->invalidate();
            Veltrin::renderIsothermsLabels3D(settings, objects, text, model.editor, offset, scale);
        });
    // A frame at rest after a pass: the kept labels written again.
    const auto kept = framed(
        [&]
        {
            text.placedLabels.clear();
            Veltrin::renderIsothermsLabels3D(settings, objects, text, model.editor, offset, scale);
        });
    const auto map = framed(
        [&]
        {
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            const auto& origin = data.coefficientsOffset;
            objects.shaders->renderTemperature(
                data.positions, data.normals, data.colors, data.coefficients, data.indices,
                camera->getViewProjectionMatrix(), camera->getInvViewProjectionMatrix(),
                camera->getViewMatrix(), camera->getInvViewMatrix(), camera->getProjectionMatrix(),
                static_cast<float>(offset), static_cast<float>(scale), ci::math::vec2<float>(kWidth, kHeight),
                ci::math::vec3<double>(origin.x, origin.y, origin.z), data.auxPositions,
                Veltrin::GLShaders::temperatureMap);
        });

    timed(labels);
    timed(map);
    std::vector<double> labelTimes;
    std::vector<double> mapTimes;
    for (int i = 0; i < frames; ++i)
    {
        labelTimes.push_back(timed(labels));
        mapTimes.push_back(timed(map));
    }
    const double a = bench::median(labelTimes);
    const double b = bench::median(mapTimes);
    const std::size_t placed = text.placedLabels.size();
    std::printf("label pass %8.2f ms   temperature map %8.2f ms   ratio %.2f   (%zu labels placed)\n", a, b,
                a / b, placed);
    std::vector<double> keptTimes;
    timed(labels);
    for (int i = 0; i < frames; ++i)
        keptTimes.push_back(timed(kept));
    const double k = bench::median(keptTimes);
    std::printf("kept labels at rest %8.3f ms   ratio to the map %.3f   (%zu labels written)\n", k, k / b,
                text.placedLabels.size());
    std::map<int, int> seen;
    const std::vector<unsigned char>& pixels = objects.isothermLabels3D->pixels;
    for (std::size_t i = 0; 4 * i < pixels.size(); ++i)
        ++seen[pixels[4 * i]];
    std::printf("index image: %zu distinct values (isotherms seen: %zu)\n", seen.size(),
                seen.size() - (seen.count(255) != 0 ? 1 : 0));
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
