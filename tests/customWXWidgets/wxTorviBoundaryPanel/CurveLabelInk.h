#pragma once

// The ink of the curve editor's month labels in a picture of its canvas: for
// each label the box its glyphs cover (from the font's cells at the place
// the canvas writes it), and how many of the box's pixels are lit and dark.
// Text on the canvas's dark background has both; a label drawn as a filled
// box has no dark pixel.

#include "wxTorviBoundaryPanel/CurveEditorGLCanvas.h"
#include "wxTorviBoundaryPanel/CurveTimeGrid.h"

#include "font/OGLTextTable.h"
#include "heat_conduction_2d/simulation_data_2/BoundarySolver.h"

#include <wx/image.h>

#include <algorithm>
#include <string>
#include <vector>

namespace curve_editor_test
{

struct LabelInk
{
    std::wstring text;
    int lit = 0;
    int dark = 0;
};

// Empty when the font does not load or the picture is not the canvas's.
inline std::vector<LabelInk> monthLabelInk(const TorviKastelworksWidgets::CurveEditorGLCanvas& canvas,
                                           const wxImage& image, const std::wstring& fontFile)
{
    namespace curve_grid = TorviKastelworksWidgets::curve_grid;
    std::vector<LabelInk> labels;
    ci::rendering::OGLTextTable<wchar_t> font;
    std::vector<unsigned char> texels;
    if (!image.IsOk() || font.load(fontFile, texels) != 1)
        return labels;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    std::vector<std::wstring> names;
    ci::heat_conduction_2d::BoundarySolver::getMonthsName(names);
    float left = 0.0f, right = 0.0f, unused = 0.0f;
    canvas.clientToWorld(0, 0, left, unused);
    canvas.clientToWorld(width, 0, right, unused);
    const curve_grid::Ticks ticks = curve_grid::timeTicks(left, right, canvas.monthStarts(), names);
    for (std::size_t i = 0; i < ticks.positions.size(); ++i)
    {
        int x0 = 0, y = 0;
        canvas.worldToClient(float(ticks.positions[i]), 0.0f, x0, y);
        float textWidth = 0.0f;
        float textHeight = 0.0f;
        for (const wchar_t c : ticks.labels[i])
            if (const auto* cell = font.findCharacter(c))
            {
                textWidth += cell->width;
                textHeight = std::max(textHeight, cell->height);
            }
        // Labels alternate between the top edge and the band 16 pixels high
        // along the bottom edge, starting at their line (left out: it is grey).
        const bool top = (ticks.parity + long(i)) % 2 == 0;
        const int y0 = top ? 0 : height - 16;
        const int y1 = std::min(height, y0 + int(textHeight));
        const int x1 = std::min(width, x0 + int(textWidth));
        if (x0 < 0 || x0 + 2 >= x1)
            continue;
        LabelInk ink;
        ink.text = ticks.labels[i];
        for (int px = x0 + 1; px < x1; ++px)
            for (int py = y0; py < y1; ++py)
            {
                const int r = image.GetRed(px, py), g = image.GetGreen(px, py), b = image.GetBlue(px, py);
                ink.lit += r > 150 && g > 150 && b > 150 ? 1 : 0;
                ink.dark += r < 60 && g < 60 && b < 60 ? 1 : 0;
            }
        labels.push_back(ink);
    }
    return labels;
}

} // namespace curve_editor_test
