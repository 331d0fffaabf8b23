// The label layout of one frame: checkLabelVisibility over 1,000 labels of
// 60 x 18 pixels in one dense row (2 pixels apart) and over 10,000 scattered
// at random over a 1920 x 1080 screen, each from an empty record as a frame
// starts; then, in the same run, the accepted labels drawn through
// glWriteString into a 1920 x 1080 framebuffer object (frame time = draws and
// glFinish). Targets: under 1 ms and under 10 ms for the overlap tests; the
// report gives the overlap test's share of the labels' frame time.
//
// Usage: xvfb-run -a -s '-screen 0 1280x800x24' labels_bench [repeats [font file]]

#include <GL/glew.h>

#include "../common/OffscreenGL.h"
#include "../common/ToolkitMain.h"
#include "RenderingText.h"
#include "rendering/OGLText.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using Vec2 = ci::math::vec2<double>;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kLabelWidth = 60.0;
constexpr double kLabelHeight = 18.0;

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median milliseconds of one frame's overlap tests; `accepted` gets the
// positions accepted in the last round.
double timeLayout(const std::vector<Vec2>& positions, Veltrin::TextData& data, int repeats,
                  std::vector<Vec2>& accepted)
{
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r)
    {
        accepted.clear();
        accepted.reserve(positions.size());
        const auto start = Clock::now();
        data.placedLabels.clear();
        for (const Vec2& p : positions)
            if (Veltrin::checkLabelVisibility(p, kLabelWidth, kLabelHeight, data))
                accepted.push_back(p);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return medianOf(times);
}

double timeDrawing(const std::vector<Vec2>& accepted, Veltrin::TextData& data, int repeats)
{
    const ci::math::vec4<float> white(1.0f, 1.0f, 1.0f, 1.0f);
    const ci::math::vec4<float> inverse(-1.0f, -1.0f, -1.0f, -1.0f);
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        const auto start = Clock::now();
        for (const Vec2& p : accepted)
            Veltrin::glWriteString(ci::math::vec2<float>(static_cast<float>(p.x), static_cast<float>(p.y)),
                                   white, L"12.50 mm", data, -1, inverse);
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return medianOf(times);
}

int run(int repeats, const std::wstring& fontFile)
{
    const bench::OffscreenGL gl("labels bench", kWidth, kHeight, bench::OffscreenGL::Depth::None);
    if (!gl.ready())
        return 1;
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    {
        auto font = boost::make_shared<Veltrin::Font>();
        if (font->init(fontFile, Veltrin::Font::mipmapFlag) != 1)
        {
            std::fprintf(stderr, "the font did not load\n");
            return 1;
        }
        Veltrin::TextData data;
        data.font = font;
        data.fonts = {font};
        data.textScale = 1.0;
        data.screenWidth = kWidth;
        data.screenHeight = kHeight;

        std::vector<Vec2> row;
        for (int i = 0; i < 1000; ++i)
            row.emplace_back(2.0 * i, 500.0);
        std::mt19937 random(69);
        std::uniform_real_distribution<double> x(0.0, kWidth);
        std::uniform_real_distribution<double> y(0.0, kHeight);
        std::vector<Vec2> scattered;
        for (int i = 0; i < 10000; ++i)
            scattered.emplace_back(x(random), y(random));

        std::printf("%s; %d x %d target, median of %d frames, labels %.0f x %.0f px\n",
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)), kWidth, kHeight, repeats,
                    kLabelWidth, kLabelHeight);
        std::printf("%-22s %8s %10s %8s %12s %12s %8s\n", "case", "labels", "overlap ms", "target",
                    "accepted", "drawing ms", "share");
        struct Case
        {
            const char* name;
            const std::vector<Vec2>* positions;
            double target;
        };
        for (const Case& c :
             {Case{"1,000 in a dense row", &row, 1.0}, Case{"10,000 scattered", &scattered, 10.0}})
        {
            std::vector<Vec2> accepted;
            timeLayout(*c.positions, data, 2, accepted); // warm-up
            const double layout = timeLayout(*c.positions, data, repeats, accepted);
            timeDrawing(accepted, data, 2); // warm-up
            const double drawing = timeDrawing(accepted, data, repeats);
            std::printf("%-22s %8zu %10.3f %8.1f %12zu %12.3f %7.1f%%\n", c.name, c.positions->size(), layout,
                        c.target, accepted.size(), drawing, 100.0 * layout / (layout + drawing));
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string font = argc > 2 ? argv[2] : VELTRIN_FONTS_DIR "/en_US/font1.ogf";
    return bench::runWithToolkit(argv, [&] { return run(repeats, std::wstring(font.begin(), font.end())); });
}
