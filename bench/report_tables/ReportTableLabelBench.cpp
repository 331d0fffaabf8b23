// A drawing label holding a grid tag of 100 rows (name, two values and a
// colour cell per row), redrawn frame after frame once laid out, beside the
// same cell texts, colour fills and separator lines drawn straight through the
// bitmap font and GL in one batch each, from positions worked out beforehand.
// Frame time = the draws and glFinish, into a framebuffer object.
// Target: the label at most 1.3 times the reference.
//
// Usage: xvfb-run -a -s '-screen 0 1280x800x24' report_table_label_bench [frames [font file]]

#include <GL/glew.h>

#include "../common/AnchoredLabel.h"
#include "../common/OffscreenGL.h"
#include "../common/Timing.h"
#include "../common/ToolkitMain.h"
#include "GridReportTag.h"
#include "LabelValidator.h"
#include "ReportTagFactory.h"
#include "rendering/OGLText.h"
#include "units_manager/UnitsManager.h"

#include "math/vec4.h"
#include "parameter/Parameters.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using Vec2f = ci::math::vec2<float>;
using Vec4f = ci::math::vec4<float>;

constexpr int kWidth = 1024;
constexpr int kHeight = 2048;
constexpr int kRows = 100;

ci::ParameterMap column(const char* bind, const wchar_t* name, const char* type)
{
    ci::ParameterMap c{{"bind", std::string(bind)}, {"name", std::wstring(name)}, {"type", std::string(type)}};
    if (std::string(type) == "double")
        c["format"] = std::wstring(L"%.3f");
    return c;
}

ci::ParameterMap gridDescriptor()
{
    return {{"type", std::string("grid")},
            {"bind", std::string("layers")},
            {"name", std::wstring(L"Layers")},
            {"__tag__", std::wstring(L"layers")},
            {"grid_cols", ci::DescriptorList{column("name", L"Name", "string"), column("d", L"Thickness", "double"),
                                             column("l", L"Conductivity", "double"),
                                             column("c", L"Colour", "color")}}};
}

std::vector<ci::ParameterMap> gridRows()
{
    std::vector<ci::ParameterMap> rows;
    for (int r = 0; r < kRows; ++r)
        rows.push_back({{"name", L"Layer " + std::to_wstring(r + 1)},
                        {"d", 0.01 * r},
                        {"l", 0.125 * r + 1.0 / 3.0},
                        {"c", Vec4f(static_cast<float>(r) / kRows, 0.5f, 0.25f, 1.0f)}});
    return rows;
}

// What the reference draws: the cell texts at their pen positions, the fills
// and the separator end points, from a tag laid out like the label's.
struct DirectGrid
{
    struct Text
    {
        std::wstring text;
        float x = 0.0f;
        float y = 0.0f;
    };
    std::vector<Text> texts;
    std::vector<float> fills;       // x, y per corner, four corners per cell
    std::vector<float> fillColours; // rgb per corner
    std::vector<float> lines;       // x, y per end
};

DirectGrid directGrid(const Veltrin::GridCache& cache, float x, float y, float padding)
{
    DirectGrid out;
    const float top = y + cache.height;
    float rowTop = top;
    for (std::size_t i = 0; i < cache.texts.size(); ++i)
    {
        float left = x;
        for (std::size_t j = 0; j < cache.texts[i].size(); ++j)
        {
            if (!cache.texts[i][j].empty())
                out.texts.push_back({cache.texts[i][j], left + padding, rowTop - cache.rowOffsets[i]});
            left += cache.columnWidths[j];
        }
        rowTop -= cache.rowHeights[i];
    }
    for (const Veltrin::GridColourCell& fill : cache.colourCells)
    {
        float left = x;
        for (int j = 0; j < fill.column; ++j)
            left += cache.columnWidths[static_cast<std::size_t>(j)];
        float cellTop = top;
        for (int i = 0; i < fill.row; ++i)
            cellTop -= cache.rowHeights[static_cast<std::size_t>(i)];
        const float r = left + cache.columnWidths[static_cast<std::size_t>(fill.column)];
        const float b = cellTop - cache.rowHeights[static_cast<std::size_t>(fill.row)];
        out.fills.insert(out.fills.end(), {left, cellTop, left, b, r, b, r, cellTop});
        for (int k = 0; k < 4; ++k)
            out.fillColours.insert(out.fillColours.end(), {fill.red, fill.green, fill.blue});
    }
    const float bottom = top - cache.height;
    float at = x;
    for (std::size_t k = 0; k + 1 < cache.columnWidths.size(); ++k)
    {
        at += cache.columnWidths[k];
        out.lines.insert(out.lines.end(), {at, bottom - padding, at, top + padding});
    }
    at = top;
    for (std::size_t k = 0; k + 1 < cache.rowHeights.size(); ++k)
    {
        at -= cache.rowHeights[k];
        out.lines.insert(out.lines.end(), {x - padding, at, x + cache.width + padding, at});
    }
    return out;
}

void drawDirect(const DirectGrid& grid, const ci::rendering::OGLText<wchar_t>& font)
{
    glDisable(GL_DEPTH_TEST);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, font.getTexture());
    glBegin(GL_QUADS);
    for (const DirectGrid::Text& t : grid.texts)
        font.draw(t.text, t.x, t.y, 1.0f);
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    for (std::size_t k = 0; k < grid.fills.size() / 2; ++k)
    {
        glColor3fv(&grid.fillColours[3 * k]);
        glVertex2fv(&grid.fills[2 * k]);
    }
    glEnd();
    glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    glBegin(GL_LINES);
    for (std::size_t k = 0; k < grid.lines.size() / 2; ++k)
        glVertex2fv(&grid.lines[2 * k]);
    glEnd();
}

// Pixels that differ from the white background: both sides must draw the grid.
long inkedPixels()
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    long inked = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i] != 255 || pixels[i + 1] != 255 || pixels[i + 2] != 255)
            ++inked;
    return inked;
}

template <class Draw> double medianFrame(int frames, Draw draw)
{
    std::vector<double> times;
    for (int f = 0; f < frames + 2; ++f)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        const auto start = bench::Clock::now();
        draw();
        glFinish();
        if (f >= 2) // two warm-up frames
            times.push_back(bench::millisecondsSince(start));
    }
    return bench::median(times);
}

int run(int frames, const std::wstring& fontFile)
{
    bench::OffscreenGL gl("report table label bench", kWidth, kHeight);
    if (!gl.ready())
        return 1;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, kWidth, 0.0, kHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);

    auto font = boost::make_shared<ci::rendering::OGLText<wchar_t>>();
    if (font->init(fontFile, ci::rendering::OGLText<wchar_t>::mipmapFlag) != 1)
    {
        std::fprintf(stderr, "the font did not load\n");
        return 1;
    }
    int status = 0;
    {
        const auto units = boost::make_shared<ci::UnitsManager>();
        units->setCurrentUnitsSet(L"SI");
        auto factory = boost::make_shared<Veltrin::ReportTagFactory>(units);
        factory->generateTags({{"layers", gridRows()}}, {gridDescriptor()}, nullptr, L"Benchmark");

        // The label's box grows up and to the right from its anchor.
        const Vec2f anchor(20.0f, 20.0f);
        bench::AnchoredLabel label(L"grid label", anchor);
        label.setReportTagFactory(factory);
        label.setLabelParam("text", std::wstring(L"<layers>"));
        // Black text and grey lines on white, as the reference draws them.
        label.setLabelParam("background_active", false);
        label.setLabelParam("foreground_color", Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
        label.setLabelParam("border_color", Vec4f(0.5f, 0.5f, 0.5f, 1.0f));
        const Veltrin::LabelValidator::Fonts fonts{font};
        Veltrin::LabelScreenSettings screen;
        screen.m_width = kWidth;
        screen.m_height = kHeight;
        const Vec4f highlight(1.0f, 1.0f, 0.0f, 1.0f);

        // The reference's positions, from a tag laid out as the label lays its own.
        const Veltrin::GridReportTag tag(L"", {}, units, gridRows(), gridDescriptor());
        const float padding = 2.0f;
        float w = 0.0f;
        float h = 0.0f;
        tag.getRenderSize({}, font, 1.0, padding, 0.0f, w, h);
        const DirectGrid direct = directGrid(*tag.getCache(), anchor.x, anchor.y, padding);
        std::size_t glyphs = 0;
        for (const auto& t : direct.texts)
            glyphs += t.text.size();

        const auto drawLabel = [&] { label.drawGL(fonts, screen, false, highlight, false); };
        const auto drawReference = [&] { drawDirect(direct, *font); };

        glClear(GL_COLOR_BUFFER_BIT);
        drawLabel();
        const long labelInk = inkedPixels();
        glClear(GL_COLOR_BUFFER_BIT);
        drawReference();
        const long referenceInk = inkedPixels();

        std::printf("%d rows x 4 columns: %zu cell texts of %zu glyphs, %zu fills, %zu lines; grid %.0f x %.0f px\n",
                    kRows, direct.texts.size(), glyphs, direct.fills.size() / 8, direct.lines.size() / 4, w, h);
        std::printf("inked pixels: label %ld (%zu embedded tag), reference %ld\n", labelInk, label.embeddedTags(),
                    referenceInk);
        if (labelInk < referenceInk / 2)
        {
            std::fprintf(stderr, "the label did not draw its grid\n");
            status = 1;
        }

        // Interleaved rounds, so that both sides see the same machine load.
        std::vector<double> labelRounds;
        std::vector<double> referenceRounds;
        for (int round = 0; round < 5; ++round)
        {
            labelRounds.push_back(medianFrame(frames, drawLabel));
            referenceRounds.push_back(medianFrame(frames, drawReference));
        }
        const double labelTime = bench::median(labelRounds);
        const double referenceTime = bench::median(referenceRounds);
        std::printf("frame: label %.3f ms, direct quads %.3f ms, ratio %.3f (target <= 1.3), median of 5 rounds "
                    "of %d frames\n",
                    labelTime, referenceTime, labelTime / referenceTime, frames);
    }
    const GLuint texture = font->getTexture();
    glDeleteTextures(1, &texture);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const std::string font = argc > 2 ? argv[2] : VELTRIN_FONTS_DIR "/en_US/font1.ogf";
    return bench::runWithToolkit(argv, [&] { return run(frames, std::wstring(font.begin(), font.end())); });
}
