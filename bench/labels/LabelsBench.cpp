// The label layout of one frame by the label box rule (placeLabels, as the
// canvas lays its labels out): 1,000 labels of 60 x 18 pixels in one dense
// row (2 pixels apart) and 10,000 scattered at random over a 1920 x 1080
// screen, each one box that stays where it is; and 100 isotherm values on 50
// isotherms 6 pixels apart (1,000 points each, two values per isotherm, each
// moving along its own line). Each from an empty record as a frame starts;
// then, in the same run, the placed labels drawn through glWriteString into
// a 1920 x 1080 framebuffer object (frame time = draws and glFinish).
// Targets: under 1 ms, 10 ms and 1 ms for the layouts; the report gives the
// layout's share of the labels' frame time.
//
// Usage: xvfb-run -a -s '-screen 0 1280x800x24' labels_bench [repeats [font file]]

#include <GL/glew.h>

#include "../common/LabelText.h"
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
#include <cmath>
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

// Median milliseconds of one frame's layout; `placed` gets the top-left
// corners of the labels placed in the last round.
double timeLayout(const std::vector<ci::geometry::LabelRequest>& requests, Veltrin::TextData& data,
                  int repeats, std::vector<Vec2>& placed)
{
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r)
    {
        placed.clear();
        placed.reserve(requests.size());
        const auto start = Clock::now();
        data.placedLabels.clear();
        const auto placements = Veltrin::placeLabels(requests, data, Veltrin::labelGap(data));
        for (const auto& placement : placements)
            if (placement.placed())
                placed.emplace_back(placement.box.x, placement.box.y);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return bench::median(times);
}

std::vector<ci::geometry::LabelRequest> fixedBoxes(const std::vector<Vec2>& positions)
{
    std::vector<ci::geometry::LabelRequest> requests;
    for (const Vec2& p : positions)
    {
        ci::geometry::LabelRequest request;
        request.candidates.push_back({p.x, p.y, kLabelWidth, kLabelHeight});
        requests.push_back(std::move(request));
    }
    return requests;
}

// Isotherms down the screen, 6 pixels apart and gently waving, with a value
// at each end, centred on its line and free to move along it.
std::vector<ci::geometry::LabelRequest> isothermValues()
{
    std::vector<ci::geometry::LabelRequest> requests;
    for (int i = 0; i < 50; ++i)
    {
        ci::geometry::LabelPath path;
        for (int k = 0; k < 1000; ++k)
        {
            const double y = 40.0 + k;
            path.points.push_back({660.0 + 6.0 * i + 3.0 * std::sin(y / 50.0), y});
        }
        for (const bool last : {false, true})
        {
            path.start = last ? 999.0 - kLabelHeight : kLabelHeight;
            const auto at = ci::geometry::labelPathPoint(path.points, path.start);
            ci::geometry::LabelRequest request;
            request.candidates.push_back(
                {at.x - 0.5 * kLabelWidth, at.y - 0.5 * kLabelHeight, kLabelWidth, kLabelHeight});
            request.priority = last ? 0 : 1;
            request.path = path;
            requests.push_back(std::move(request));
        }
    }
    return requests;
}

double timeDrawing(const std::vector<Vec2>& accepted, Veltrin::TextData& data, int repeats)
{
    const ci::math::vec4<float> white(1.0f, 1.0f, 1.0f, 1.0f);
    const ci::math::vec4<float> inverse(-1.0f, -1.0f, -1.0f, -1.0f);
    return bench_common::medianTextFrame(repeats,
                                         [&]
                                         {
                                             for (const Vec2& p : accepted)
                                                 Veltrin::glWriteString(
                                                     ci::math::vec2<float>(static_cast<float>(p.x),
                                                                           static_cast<float>(p.y)),
                                                     white, L"12.50 mm", data, -1, inverse);
                                         });
}

int run(int repeats, const std::wstring& fontFile)
{
    const bench::OffscreenGL gl("labels bench", kWidth, kHeight, bench::OffscreenGL::Depth::None);
    if (!gl.ready())
        return 1;
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    {
        const auto font = bench_common::loadFont(fontFile, Veltrin::Font::mipmapFlag);
        if (!font)
            return 1;
        Veltrin::TextData data;
        bench_common::setLabelText(data, font, kWidth, kHeight);

        std::vector<Vec2> row;
        for (int i = 0; i < 1000; ++i)
            row.emplace_back(2.0 * i, 500.0);
        std::mt19937 random(69);
        std::uniform_real_distribution<double> x(0.0, kWidth);
        std::uniform_real_distribution<double> y(0.0, kHeight);
        std::vector<Vec2> scattered;
        for (int i = 0; i < 10000; ++i)
            scattered.emplace_back(x(random), y(random));
        const std::vector<ci::geometry::LabelRequest> rowLabels = fixedBoxes(row);
        const std::vector<ci::geometry::LabelRequest> scatteredLabels = fixedBoxes(scattered);
        const std::vector<ci::geometry::LabelRequest> isothermLabels = isothermValues();

        std::printf("%s; %d x %d target, median of %d frames, labels %.0f x %.0f px\n",
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)), kWidth, kHeight, repeats,
                    kLabelWidth, kLabelHeight);
        std::printf("%-26s %8s %10s %8s %10s %12s %8s\n", "case", "labels", "layout ms", "target", "placed",
                    "drawing ms", "share");
        struct Case
        {
            const char* name;
            const std::vector<ci::geometry::LabelRequest>* requests;
            double target;
        };
        for (const Case& c :
             {Case{"1,000 in a dense row", &rowLabels, 1.0}, Case{"10,000 scattered", &scatteredLabels, 10.0},
              Case{"100 on 50 close isotherms", &isothermLabels, 1.0}})
        {
            std::vector<Vec2> placed;
            timeLayout(*c.requests, data, 2, placed); // warm-up
            const double layout = timeLayout(*c.requests, data, repeats, placed);
            timeDrawing(placed, data, 2); // warm-up
            const double drawing = timeDrawing(placed, data, repeats);
            std::printf("%-26s %8zu %10.3f %8.1f %10zu %12.3f %7.1f%%\n", c.name, c.requests->size(), layout,
                        c.target, placed.size(), drawing, 100.0 * layout / (layout + drawing));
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
