// The 2D temperature map of quadratic elements as the result drawing makes
// it: GLShaders::renderTemperature with 6 coefficients per vertex, once with
// the programs (per-pixel polynomials) and once through the fixed-function
// fallback (per-vertex colours) of the same call, filling a 1920 x 1080
// framebuffer object with 100,000 and 1,000,000 triangles. A frame is the
// clear, the draw and glFinish.
//
// Usage: xvfb-run -a -s '-screen 0 1280x800x24' result_shaders_bench [frames [resource folder]]
// llvmpipe runs with LP_NUM_THREADS threads, 8 unless the environment says.

#include <GL/glew.h>

#include "../common/OffscreenGL.h"
#include "../common/ToolkitMain.h"
#include "GLShaders.h"
#include "SimulationRenderingDataManagerBase.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using Matrix = ci::math::matrix4x4<double>;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Mesh
{
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> colors;
    std::vector<float> coefficients;
    std::vector<float> offsets;
    std::vector<unsigned int> indices;
};

// About `triangles` triangles in a grid over the target's world rectangle
// [0, 1920] x [0, 1080] (two per cell, their own three vertices each as the
// result data give them), every element with its own quadratic polynomial
// T = 0.5 + 0.3 X' + 0.2 Y' - 0.4 X'^2 + 0.1 X'Y' + 0.25 Y'^2 in
// coordinates X' = x / 1920, Y' = y / 1080 written out in world units.
Mesh makeMesh(int triangles)
{
    const double aspect = static_cast<double>(kWidth) / kHeight;
    const int rows = std::max(1, static_cast<int>(std::lround(std::sqrt(triangles / 2.0 / aspect))));
    const int columns = std::max(1, triangles / 2 / rows);
    const double dx = static_cast<double>(kWidth) / columns;
    const double dy = static_cast<double>(kHeight) / rows;
    const double sx = 1.0 / kWidth;
    const double sy = 1.0 / kHeight;
    const float c[6] = {0.5f,
                        static_cast<float>(0.3 * sx),
                        static_cast<float>(0.2 * sy),
                        static_cast<float>(-0.4 * sx * sx),
                        static_cast<float>(0.1 * sx * sy),
                        static_cast<float>(0.25 * sy * sy)};
    Mesh mesh;
    const std::size_t vertices = static_cast<std::size_t>(rows) * columns * 6;
    mesh.positions.reserve(3 * vertices);
    mesh.normals.assign(3 * vertices, 0.0f);
    mesh.colors.reserve(4 * vertices);
    mesh.coefficients.reserve(6 * vertices);
    mesh.indices.reserve(vertices);
    const auto vertex = [&](double x, double y)
    {
        mesh.indices.push_back(static_cast<unsigned int>(mesh.positions.size() / 3));
        mesh.positions.insert(mesh.positions.end(), {static_cast<float>(x), static_cast<float>(y), 0.0f});
        const double X = x * sx;
        const double Y = y * sy;
        ci::math::vec4<float> colour;
        ci::heat_conduction_2d::SimulationRenderingDataManagerBase<double>::getTemperatureGradientColor(
            0.5 + 0.3 * X + 0.2 * Y - 0.4 * X * X + 0.1 * X * Y + 0.25 * Y * Y, colour);
        mesh.colors.insert(mesh.colors.end(), {colour.x, colour.y, colour.z, colour.w});
        mesh.coefficients.insert(mesh.coefficients.end(), c, c + 6);
    };
    for (int r = 0; r < rows; ++r)
        for (int q = 0; q < columns; ++q)
        {
            const double x0 = q * dx;
            const double y0 = r * dy;
            vertex(x0, y0);
            vertex(x0 + dx, y0);
            vertex(x0 + dx, y0 + dy);
            vertex(x0, y0);
            vertex(x0 + dx, y0 + dy);
            vertex(x0, y0 + dy);
        }
    return mesh;
}

Matrix ortho()
{
    Matrix m;
    m[0] = 2.0 / kWidth;
    m[5] = 2.0 / kHeight;
    m[10] = -1.0;
    m[12] = -1.0;
    m[13] = -1.0;
    return m;
}

struct FrameTimes
{
    double wall = 0.0; // median wall-clock time of a frame, ms
    // Median of the idle-machine estimate: the calling thread's processor
    // time (llvmpipe fetches and shades vertices there, one after another)
    // plus the rest of the process's processor time shared by the 8
    // rasteriser threads. An upper bound of the frame time of a machine with
    // 8 free cores, since the two parts overlap.
    double idle = 0.0;
};

double processorMilliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1e3 + now.tv_nsec * 1e-6;
}

// frames timed frames after `warmUp` untimed ones.
FrameTimes medianFrame(const Veltrin::GLShaders& shaders, const Mesh& mesh, int frames, int warmUp)
{
    const Matrix view = ortho();
    const Matrix identity;
    const ci::math::vec2<float> screen(kWidth, kHeight);
    std::vector<double> walls;
    std::vector<double> idles;
    for (int f = 0; f < warmUp + frames; ++f)
    {
        const Clock::time_point start = Clock::now();
        const double processStart = processorMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        const double threadStart = processorMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        shaders.renderTemperature(mesh.positions, mesh.normals, mesh.colors, mesh.coefficients, mesh.indices,
                                  view, view.inverse(), identity, identity, view, 0.0f, 1.0f, screen,
                                  ci::math::vec3<double>(), mesh.offsets, 0);
        glFinish();
        if (f < warmUp)
            continue;
        walls.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        const double process = processorMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
        const double thread = processorMilliseconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
        idles.push_back(thread + (process - thread) / 8.0);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(idles.begin(), idles.end());
    return {walls[walls.size() / 2], idles[idles.size() / 2]};
}

int run(int frames, const wxString& resources)
{
    const bench::OffscreenGL gl("result shaders bench", kWidth, kHeight);
    if (!gl.ready())
        return 1;
    glDisable(GL_DEPTH_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);

    {
        Veltrin::GLShaders programs;
        if (!programs.initGL(resources))
        {
            std::fprintf(stderr, "the result programs did not build\n");
            return 1;
        }
        const Veltrin::GLShaders fallback; // never initialised: per-vertex colours

        const char* threads = std::getenv("LP_NUM_THREADS");
        std::printf("%s, %s threads; 1920 x 1080 target, median of %d frames\n",
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)), threads ? threads : "?", frames);
        std::printf(
            "wall: milliseconds per frame on this machine as it is; idle: the calling thread's processor\n"
            "time plus the rest shared by 8 threads, the frame time on 8 free cores at most\n");
        std::printf("%10s %12s %12s %8s %12s %12s %8s\n", "triangles", "shader wall", "fallback", "ratio",
                    "shader idle", "fallback", "ratio");
        const std::vector<Mesh> meshes = {makeMesh(100000), makeMesh(1000000)};
        // One untimed round first: llvmpipe compiles its draw code and grows
        // its upload and binning buffers to these sizes, the arrays are paged in.
        for (const Mesh& mesh : meshes)
        {
            medianFrame(programs, mesh, 1, 2);
            medianFrame(fallback, mesh, 1, 2);
        }
        for (const Mesh& mesh : meshes)
        {
            const FrameTimes shader = medianFrame(programs, mesh, frames, 1);
            const FrameTimes fixed = medianFrame(fallback, mesh, frames, 1);
            std::printf("%10zu %12.1f %12.1f %7.2fx %12.1f %12.1f %7.2fx\n", mesh.indices.size() / 3,
                        shader.wall, fixed.wall, shader.wall / fixed.wall, shader.idle, fixed.idle,
                        shader.idle / fixed.idle);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    // llvmpipe reads its thread count when the first context is made.
    setenv("LP_NUM_THREADS", "8", 0);
    return bench::runWithToolkit(argv,
                                 [&] {
                                     return run(frames, argc > 2 ? wxString::FromUTF8(argv[2])
                                                                 : wxString(VELTRIN_DEFAULT_RESOURCES));
                                 });
}
