// Redraw of the model drawing at 1920 x 1080 (llvmpipe under Xvfb), timed to glFinish, frames
// alternated with a reference in one run:
// - an areas graph of 2,000 areas of 50 triangles each (100,000 triangles; material colours, one
//   translucent and one textured area, outlines) drawn by renderAreas, against one glDrawElements of the same
//   top-face triangles with flat per-vertex colours from one vertex array;
// - 200,000 construction lines drawn by renderConstructionLines, against one glDrawArrays of the
//   same segments, and against those segments followed by their ends as points of the node size
//   (the same picture as the construction lines, which show their nodes), also in the other order
//   (points first, as renderConstructionLines draws them);
// - the plain picture (points, then segments), and the node points alone, against the plain
//   segments alone: what showing the nodes costs on top of the segments-only reference, and the
//   least ratio any drawing that shows them can reach against it.
//
// Usage: xvfb-run -a -s '-screen 0 1920x1080x24' model_drawing_bench [frames]

#include <GL/glew.h>

#include "../common/OffscreenGL.h"
#include "../common/Timing.h"
#include "Camera2DGUIManager.h"
#include "CyclicRenderingDataManagerInst.h"
#include "Graph2DCyclicGUIManagerInst.h"
#include "Graph2DGUIManagerInst.h"
#include "Graph2DGroupsCyclesSyncValidatorInst.h"
#include "Rendering.h"
#include "geometry/ConstructionAxes.h"
#include "image/bmp_image.h"
#include "image/gl/ImageLibraryOGL.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <list>
#include <vector>

namespace
{

using bench::Clock;
using bench::median;
using Vec = ci::math::vec2<double>;
using Vec3 = ci::math::vec3<double>;
using Areas = ci::geometry::AreasGraph2D;
using Lines = ci::geometry::LinesGraph2D;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kColumns = 50;
constexpr int kRows = 40;
constexpr int kCorners = 52; // a 52-gon fills with 50 triangles

double timed(const std::function<void()>& draw)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Clock::time_point start = Clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Comparison
{
    std::vector<double> drawn;
    std::vector<double> reference;
};

void compare(const char* what, int frames, const std::function<void()>& draw,
             const std::function<void()>& plain)
{
    Comparison c;
    timed(draw);
    timed(plain);
    for (int i = 0; i < frames; ++i)
    {
        c.drawn.push_back(timed(draw));
        c.reference.push_back(timed(plain));
    }
    const double a = median(c.drawn);
    const double b = median(c.reference);
    std::printf("%-28s %8.2f ms   reference %8.2f ms   ratio %.2f\n", what, a, b, a / b);
}

int run(int frames)
{
    const bench::OffscreenGL gl("model drawing", kWidth, kHeight);
    if (!gl.ready())
        return 1;
    glClearColor(1, 1, 1, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // The areas: 52-gons on a grid, each in its own colour, one translucent.
    auto lines = boost::make_shared<Lines>(Vec(16, 16), true, true);
    auto areas = boost::make_shared<Areas>(Vec(64, 64), true);
    auto sync = boost::make_shared<ci::geometry::AreasGroupsCyclesSyncValidator>("groups_cycles_sync");
    const double pi = std::acos(-1.0);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
        {
            std::list<Vec> corners;
            for (int k = 0; k < kCorners; ++k)
                corners.emplace_back(column + 0.5 + 0.45 * std::cos(2 * pi * k / kCorners),
                                     row + 0.5 + 0.45 * std::sin(2 * pi * k / kCorners));
            auto* cycle = areas->addCycle(corners, nullptr);
            if (!cycle)
                continue;
            cycle->m_color = {static_cast<float>(column) / kColumns, static_cast<float>(row) / kRows, 0.5f,
                              1.0f};
            if (row == 0 && column == 0)
                cycle->m_dOpacity = 0.5;
            if (row == 1 && column == 1)
                cycle->m_iTextureID = 0;
        }
    auto areasEditor = boost::make_shared<ci::geometry::AreasGUIManager>(nullptr, lines, areas, sync, 1);
    auto& data = areasEditor->getRenderingDataManager();
    std::size_t triangles = 0;
    std::vector<float> positions;
    std::vector<float> colors;
    std::vector<unsigned int> indices;
    for (const auto& cycle : data.getCyclesData())
    {
        const auto offset = static_cast<unsigned int>(positions.size() / 3);
        for (int i = 0; i < cycle.faceVertexCount; ++i)
        {
            positions.insert(positions.end(), {static_cast<float>(cycle.positions[i].x),
                                               static_cast<float>(cycle.positions[i].y), 0.0f});
            colors.insert(colors.end(),
                          {cycle.cycle->m_color.x, cycle.cycle->m_color.y, cycle.cycle->m_color.z, 1});
        }
        for (int i = 0; i < cycle.faceIndexCount; ++i)
            indices.push_back(offset + static_cast<unsigned int>(cycle.indices[i]));
        triangles += static_cast<std::size_t>(cycle.faceIndexCount / 3);
    }
    std::printf("areas: %zu, triangles: %zu\n", data.getCyclesData().size(), triangles);

    // 200,000 construction lines: short segments on a grid.
    auto constructionLines = boost::make_shared<Lines>(Vec(16, 16), true, true);
    std::vector<float> segments;
    for (int i = 0; i < 200000; ++i)
    {
        const double x = (i % 500) * 0.1;
        const double y = (i / 500) * 0.1;
        auto* a = constructionLines->addNode(Vec(x, y), false, 0);
        auto* b = constructionLines->addNode(Vec(x + 0.08, y + 0.05), false, 0);
        constructionLines->addArch(a, b);
        segments.insert(segments.end(), {static_cast<float>(x), static_cast<float>(y),
                                         static_cast<float>(x + 0.08), static_cast<float>(y + 0.05)});
    }
    auto linesEditor = boost::make_shared<ci::geometry::LinesGUIManager>(
        boost::shared_ptr<ci::UnitsManager>(), constructionLines,
        boost::make_shared<ci::geometry::ConstructionAxes<double>>(),
        ci::geometry::LinesGUIManager::sync_validators_t(), 1, 120, 0.0001, true);
    linesEditor->getRenderingDataManager().generate();
    std::printf("construction lines: %zu\n",
                linesEditor->getRenderingDataManager().getLinesPositions().size() / 2);

    Veltrin::RenderingObjects objects;
    if (!objects.initGL(VELTRIN_DEFAULT_RESOURCES))
        std::fprintf(stderr, "the shaders did not load; translucency falls back to opaque\n");
    // An 8 x 8 checkerboard for the textured area.
    std::vector<unsigned char> rgb;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            rgb.insert(rgb.end(), 3, static_cast<unsigned char>((x + y) % 2 ? 255 : 64));
    ci::image::bmp_image image;
    image.set(ci::image::bmp_image::FORMAT_RGB, ci::image::bmp_image::TYPE_UNSIGNED_BYTE, 8, 8, rgb.data());
    objects.imageLibrary = boost::make_shared<ci::image::ImageLibraryOGL>();
    if (objects.imageLibrary->addImage(image, ci::image::ImageID(1, 192, "checkerboard"), true) != 0)
        std::fprintf(stderr, "the texture did not get index 0\n");
    auto camera = boost::make_shared<Veltrin::Camera2DGUIManager>(2, 1.2, 0.01f, 170, 0.005);
    camera->setViewportSize({kWidth, kHeight});
    objects.camera = camera;
    Veltrin::RenderingSettings settings;
    settings.constructionLinesColor = {0, 0, 0, 1};
    settings.inactiveConstructionLinesColor = {0.5f, 0.5f, 0.5f, 1};
    Veltrin::TextData text;
    text.textScale = 1.0;
    text.screenWidth = kWidth;
    text.screenHeight = kHeight;

    const auto view = [&](const Vec3& lower, const Vec3& upper, const std::function<void()>& draw)
    {
        return [&, lower, upper, draw]
        {
            camera->zoomExtent(lower, upper, 1.0, 0.0);
            camera->startGL(1.0, (lower + upper) / 2.0, lower, upper, false);
            draw();
            camera->endGL();
            glMatrixMode(GL_MODELVIEW);
        };
    };
    const auto plainTriangles = [&]
    {
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, positions.data());
        glColorPointer(4, GL_FLOAT, 0, colors.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
        glDisableClientState(GL_COLOR_ARRAY);
    };
    const auto plainLines = [&]
    {
        glColor3f(0, 0, 0);
        glVertexPointer(2, GL_FLOAT, 0, segments.data());
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(segments.size() / 2));
    };

    const Vec3 areasLower(0, 0, 0);
    const Vec3 areasUpper(kColumns, kRows, 0);
    compare("areas (renderAreas)", frames,
            view(areasLower, areasUpper,
                 [&] { Veltrin::renderAreas(settings, objects, text, areasEditor, {}, {}); }),
            view(areasLower, areasUpper, plainTriangles));
    const Vec3 linesLower(0, 0, 0);
    const Vec3 linesUpper(50, 40, 0);
    compare("construction lines", frames,
            view(linesLower, linesUpper,
                 [&] { Veltrin::renderConstructionLines(settings, objects, text, linesEditor); }),
            view(linesLower, linesUpper, plainLines));

    // The same picture as plain work: the lines, then their ends as points of the node size.
    const auto plainEnds = [&]
    {
        glPointSize(static_cast<float>(settings.pointSize));
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(segments.size() / 2));
        glPointSize(1.0f);
    };
    const auto plainLinesAndPoints = [&]
    {
        plainLines();
        plainEnds();
    };
    compare("lines vs lines and points", frames,
            view(linesLower, linesUpper,
                 [&] { Veltrin::renderConstructionLines(settings, objects, text, linesEditor); }),
            view(linesLower, linesUpper, plainLinesAndPoints));
    // The same in the order the construction lines are drawn, and the points alone.
    const auto plainPoints = [&]
    {
        glColor3f(0, 0, 0);
        glVertexPointer(2, GL_FLOAT, 0, segments.data());
        plainEnds();
    };
    const auto plainPointsAndLines = [&]
    {
        plainPoints();
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(segments.size() / 2));
    };
    compare("lines vs points and lines", frames,
            view(linesLower, linesUpper,
                 [&] { Veltrin::renderConstructionLines(settings, objects, text, linesEditor); }),
            view(linesLower, linesUpper, plainPointsAndLines));
    compare("plain: with points vs lines", frames, view(linesLower, linesUpper, plainPointsAndLines),
            view(linesLower, linesUpper, plainLines));
    compare("plain: points vs lines", frames, view(linesLower, linesUpper, plainPoints),
            view(linesLower, linesUpper, plainLines));

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    int toolkitArgc = 1;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(toolkitArgc, argv))
    {
        std::fprintf(stderr, "the toolkit did not start (is DISPLAY set?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    const int result = run(frames);
    wxEntryCleanup();
    return result;
}
