// The labels of one frame at 1920 x 1080: 500 labels with texts of about 40
// characters.
//   1. The frame's layout check of every label and a hit-test scan over all of
//      them, with the layout caches valid (nothing changed since the last
//      frame) against the same pass with every cache invalid (laid out anew).
//      Target: the cached pass at most a tenth of the uncached one.
//   2. The 500 labels drawn with drawGL into a framebuffer object against the
//      same texts drawn through glWriteString as the labels bench draws them
//      (frame time = draws and glFinish). Target: at most twice the reference.
//   3. getTextGrid of a 100-row, 10-column text of about 10,000 characters
//      against one pass that measures the same characters with the font.
//      Target: at most three times.
//
// Usage: xvfb-run -a -s '-screen 0 1280x800x24' label_layout_bench [repeats [font file]]

#include <GL/glew.h>

#include "../common/AnchoredLabel.h"
#include "../common/LabelText.h"
#include "../common/OffscreenGL.h"
#include "../common/ToolkitMain.h"
#include "LabelValidator.h"
#include "RenderingText.h"
#include "ReportTagFactory.h"
#include "rendering/OGLText.h"
#include "units_manager/UnitsManager.h"

#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
using Vec2f = ci::math::vec2<float>;

// The projection, the offscreen target, the range of the anchors and the screen settings all take
// their size from these two constants, so changing one here keeps them in step.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kLabels = 500;

using Labels = std::vector<boost::shared_ptr<bench::AnchoredLabel>>;

// One frame's layout check (as drawing does it first) and a hit-test scan.
double timeLayoutAndHits(const Labels& labels, const Veltrin::LabelValidator::Fonts& fonts,
                         const Veltrin::LabelScreenSettings& screen, bool invalid, int repeats, int& hits)
{
    // One entry per round. The median needs at least one sample, so repeats must be 1 or more,
    // which main sees to.
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r)
    {
        // The caches are dropped before the clock starts, so the invalid case pays for the new
        // layout but not for the invalidation. With invalid false nothing is touched, and the pass
        // meets the layouts the previous call left behind.
        if (invalid)
            for (const auto& label : labels)
                label->invalidateLayout();
        // Set back in each round, so the caller gets the count of the last round and not a sum
        // over all repeats.
        hits = 0;
        const auto start = Clock::now();
        for (const auto& label : labels)
        {
            const ci::ParameterMap& params = label->getLabelParams();
            // getOGLText runs inside the clock as well, so its cost is part of both the cached and
            // the uncached figure.
            label->validateLayoutCache(params, label->getOGLText(fonts, params), screen);
        }
        // The middle, (960, 540), lies inside the range the anchors are drawn from, so the scan
        // can meet labels as well as miss them.
        const ci::math::vec2<double> mouse(kWidth / 2.0, kHeight / 2.0);
        for (const auto& label : labels)
        {
            // Only the returned bool is counted; sub, point and world are passed because hitTest
            // takes them, and their values are dropped.
            int sub = 0;
            Vec2f point;
            ci::math::vec3<float> world;
            if (label->hitTest(mouse, {}, 3.0, fonts, screen, sub, point, world))
                ++hits;
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    // The median keeps one disturbed round from moving the result: 1, 1 and 9 ms give 1 ms, where
    // the mean would give 3.7 ms.
    return bench::median(times);
}

double timeLabelDrawing(const Labels& labels, const Veltrin::LabelValidator::Fonts& fonts,
                        const Veltrin::LabelScreenSettings& screen, int repeats)
{
    const ci::math::vec4<float> selection(1.0f, 1.0f, 0.0f, 1.0f);
    return bench_common::medianTextFrame(repeats,
                                         [&]
                                         {
                                             for (const auto& label : labels)
                                                 label->drawGL(fonts, screen, false, selection, false);
                                         });
}

// labels and texts run in parallel: texts[i] is the text of labels[i]. The index is not checked,
// so texts must have at least as many entries as labels.
double timeReferenceDrawing(const Labels& labels, const std::vector<std::wstring>& texts,
                            Veltrin::TextData& data, int repeats)
{
    const ci::math::vec4<float> white(1.0f, 1.0f, 1.0f, 1.0f);
    const ci::math::vec4<float> inverse(-1.0f, -1.0f, -1.0f, -1.0f);
    return bench_common::medianTextFrame(repeats,
                                         [&]
                                         {
                                             for (std::size_t i = 0; i < labels.size(); ++i)
                                                 Veltrin::glWriteString(labels[i]->anchor(), white, texts[i],
                                                                        data, -1, inverse);
                                         });
}

// Results go out through grid and reference, both medians in milliseconds, and characters. The
// text is built once, before any clock starts.
void timeGrid(const Veltrin::LabelValidator& label, const Veltrin::LabelValidator::Font& font, int repeats,
              double& grid, double& reference, std::size_t& characters)
{
    std::wstring text;
    for (int row = 0; row < 100; ++row)
    {
        // A row holds ten cells of 8 or 9 characters, nine two-character separators (a backslash
        // and a t) and a newline. Rows 0 to 9 have 99 characters and rows 10 to 99 have 109, which
        // makes 10,800 in all.
        for (int column = 0; column < 10; ++column)
        {
            if (column > 0)
                text += L"\\t";
            text += L"Cell " + std::to_wstring(row) + L"," + std::to_wstring(column);
        }
        text += L"\n";
    }
    characters = text.size();
    std::vector<std::vector<std::wstring>> cells;
    std::vector<float> rows, columns;
    std::vector<bool> automatic;
    std::vector<double> gridTimes, referenceTimes;
    // Writing the sum to a volatile keeps the compiler from dropping the measuring loop, whose
    // result nothing else uses.
    volatile float sink = 0.0f;
    for (int r = 0; r < repeats; ++r)
    {
        auto start = Clock::now();
        label.getTextGrid(font, text, 1.0, 2.0, cells, rows, columns, automatic);
        gridTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // The clock is started anew after the grid's time has been stored, so neither measurement
        // contains the other.
        start = Clock::now();
        float width = 0.0f;
        // A character the font has no glyph for gives a null pointer and adds no width, but its
        // lookup is still timed.
        for (const wchar_t c : text)
            if (const auto* glyph = font->findCharacter(c))
                width += glyph->width;
        sink = sink + width;
        referenceTimes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    grid = bench::median(gridTimes);
    reference = bench::median(referenceTimes);
}

// Returns 1 when the GL target or the font cannot be had, before anything is measured, and 0
// otherwise. The targets are only printed: a ratio beyond one does not change the exit code.
int run(int repeats, const std::wstring& fontFile)
{
    const bench::OffscreenGL gl("label layout bench", kWidth, kHeight, bench::OffscreenGL::Depth::None);
    if (!gl.ready())
        return 1;
    // One unit becomes one pixel, with the origin at the bottom left and y upwards. GL_MODELVIEW
    // is left as the current matrix, set to identity.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, kWidth, 0.0, kHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    // This sets the factors only; they act where GL_BLEND is enabled.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    {
        // The font, the labels and the text data live in an inner block, so they are destroyed
        // before gl, which is declared outside it.
        const auto font = bench_common::loadFont(fontFile, Veltrin::Font::mipmapFlag);
        if (!font)
            return 1;
        const Veltrin::LabelValidator::Fonts fonts{font};
        auto factory = boost::make_shared<Veltrin::ReportTagFactory>(boost::make_shared<ci::UnitsManager>());
        factory->generateTags({}, {}, nullptr, L"Bench");

        // The fixed seed gives the same build the same anchors on every run, so hit counts and
        // times can be compared between runs.
        std::mt19937 random(180);
        // The margins hold anchors at least 300 pixels from the right edge, 20 from the bottom and
        // 40 from the top, which leaves room for the text.
        std::uniform_real_distribution<float> x(0.0f, kWidth - 300.0f);
        std::uniform_real_distribution<float> y(20.0f, kHeight - 40.0f);
        Labels labels;
        std::vector<std::wstring> texts;
        for (int i = 0; i < kLabels; ++i)
        {
            auto label = boost::make_shared<bench::AnchoredLabel>(L"label", Vec2f(x(random), y(random)));
            label->setReportTagFactory(factory);
            // The node number makes every text different. Label 7 reads "Surface temperature 17.7
            // C at node 1007", 39 characters; from i % 100 = 10 on there are 40.
            texts.push_back(L"Surface temperature 17." + std::to_wstring(i % 100) + L" C at node " +
                            std::to_wstring(1000 + i));
            label->setLabelParam("text", texts.back());
            // This parameter reaches the drawGL side only; the reference takes its settings from
            // data.
            label->setLabelParam("background_active", true);
            labels.push_back(label);
        }
        Veltrin::LabelScreenSettings screen;
        screen.m_width = kWidth;
        screen.m_height = kHeight;

        std::size_t characters = 0;
        for (const std::wstring& t : texts)
            characters += t.size();
        // The division is done in double: 19,950 characters over 500 labels print as 39.9, where
        // integers would give 39.
        std::printf("%s; %d x %d target, median of %d frames, %d labels of %.1f characters on average\n",
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)), kWidth, kHeight, repeats,
                    kLabels, static_cast<double>(characters) / kLabels);

        int hits = 0;
        timeLayoutAndHits(labels, fonts, screen, true, 2, hits); // warm-up
        // The uncached rounds must come first: the last of them leaves every layout valid, and the
        // cached rounds below start from that. hits is overwritten by the second call, so the
        // printed count is that of the cached pass.
        const double uncached = timeLayoutAndHits(labels, fonts, screen, true, repeats, hits);
        const double cached = timeLayoutAndHits(labels, fonts, screen, false, repeats, hits);
        std::printf(
            "layout check + hit scan: cached %.3f ms, invalid caches %.3f ms, ratio %.3f (target <= 0.1); "
            "%d hits\n",
            cached, uncached, cached / uncached, hits);

        Veltrin::TextData data;
        bench_common::setLabelText(data, font, kWidth, kHeight);
        timeLabelDrawing(labels, fonts, screen, 2); // warm-up
        const double drawn = timeLabelDrawing(labels, fonts, screen, repeats);
        timeReferenceDrawing(labels, texts, data, 2); // warm-up
        const double reference = timeReferenceDrawing(labels, texts, data, repeats);
        std::printf("drawing: drawGL %.3f ms, glWriteString %.3f ms, ratio %.3f (target <= 2)\n", drawn,
                    reference, drawn / reference);

        double grid = 0.0;
        double measuring = 0.0;
        std::size_t gridCharacters = 0;
        // This needs a label, so it has to run before labels is cleared below.
        timeGrid(*labels.front(), font, repeats, grid, measuring, gridCharacters);
        std::printf("getTextGrid of 100 x 10 cells (%zu characters): %.3f ms, one measuring pass %.3f ms, "
                    "ratio %.3f (target <= 3)\n",
                    gridCharacters, grid, measuring, grid / measuring);
        // The labels go first, while the font's texture still exists. The texture name is then
        // copied to a variable because glDeleteTextures takes an address.
        labels.clear();
        const GLuint texture = font->getTexture();
        glDeleteTextures(1, &texture);
    }
    // Binds the default framebuffer again before gl goes out of scope.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, and max lifts that and negative counts to 1, so the
    // medians are never taken of nothing.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const std::string font = argc > 2 ? argv[2] : VELTRIN_FONTS_DIR "/en_US/font1.ogf";
    // Each byte of the path becomes one wide character, which leaves an ASCII path unchanged.
    return bench::runWithToolkit(argv, [&] { return run(repeats, std::wstring(font.begin(), font.end())); });
}
