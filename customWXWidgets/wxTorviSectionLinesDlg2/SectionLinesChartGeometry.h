#pragma once

// The geometry shared by the section-line charts: graph rectangle, material
// ranges, layer widths and columns, material bands and names, value axis,
// shadowed segments and value labels.
//
// Layers are indexed by position: position 0 is a placeholder, position k
// (1 to L) stands for layer k - 1 of the record.

#include "heat_conduction_2d/SectionElementResultsInput.h"
#include "wxTorviChartLayout/ChartAxisScale.h"
#include "wxTorviChartLayout/ChartLabelLayout.h"
#include "wxTorviSectionLinesDlg2/ChartSurface.h"

#include <boost/shared_ptr.hpp>

#include <wx/gdicmn.h>

#include <string>
#include <utility>
#include <vector>

namespace ci
{
class UnitsManager;
}

namespace TorviKastelworksWidgets
{

class ChartTexts;

// (first, end) positions of each band; entry 0 is always (0, 0).
using MaterialRanges = std::vector<std::pair<int, int>>;

// `copy` takes the drawing rectangle unchanged; `graph` the area of bands and
// curves. The Glaser charts (`tall`) keep seven rows more below it for their texts.
void getRects(const wxRect& rect, int h, bool tall, wxRect& copy, wxRect& graph);

// The first and the last material keep ranges of their own; equal neighbours
// between them merge into one band.
void computeMaterialRanges(const ci::heat_conduction_2d::SectionElementResultsInput& record,
                           MaterialRanges& ranges);

// Samples per position and the pixel width of one sample of each position.
// `total` is the length that `primary` (or `thicknesses` for the real width
// type) adds up to. Outputs stay empty when there is nothing to lay out: fewer
// than two primary entries, a thickness list that does not match, a total or
// graph width that is not positive, or a width that is not finite.
void computeIntersectionsSamples(const wxRect& graph, double total, const std::vector<double>& primary,
                                 const std::vector<double>& thicknesses,
                                 ci::heat_conduction_2d::GlaserWidthType widthType, int& sampleCount,
                                 const MaterialRanges& ranges, std::vector<int>& samples,
                                 std::vector<float>& widths);

// Pixel columns of the layer boundaries: entry j is the right edge of
// position j, entry 0 the graph's left edge (accumulated in double, then truncated).
std::vector<int> layerColumns(int left, const std::vector<int>& samples, const std::vector<float>& widths);

// The width in pixels of position k (single-precision product).
double layerWidth(const std::vector<int>& samples, const std::vector<float>& widths, std::size_t k);

// Bands in the materials' colours with grey separators; the material names
// go into `texts`, each up its band above the baseline, every fourth starting
// at the band's top, the others at its foot (moved along the band, or
// shortened, where that is taken); `a` and `b` are h and 3h.
void renderLabels(ChartSurface& surface, ChartTexts& texts, const wxRect& graph,
                  const ci::heat_conduction_2d::SectionElementResultsInput& record, int a, int b,
                  const MaterialRanges& ranges, const std::vector<int>& samples,
                  const std::vector<float>& widths);

// A band colour: each channel of "color" trunc(c * 255) modulo 256; white when
// the map has no colour or a channel is not finite.
ChartColour bandColour(const ci::ParameterMap& materialParameters);

// One segment of a curve over its shadow one row lower; no text covers either.
void drawLine(ChartSurface& surface, ChartTexts& texts, const ChartColour& front, const ChartColour& shadow,
              int x0, int y0, int x1, int y1);

// The graph's value axis line up its left edge and its baseline, which no
// text covers.
void drawAxes(ChartSurface& surface, ChartTexts& texts, const wxRect& graph, int h);

// The vertical mapping of every curve of a chart. Values are mapped in the
// unit shown (display = factor * value + offset), so that the ticks are round
// numbers in that unit.
struct ValueAxis
{
    double minimum = 0.0; // shown unit, the scale's low end
    double maximum = 0.0; // shown unit, its high end
    double scale = 0.0;   // pixels per shown unit
    int baseline = 0;
    double factor = 1.0;
    double offset = 0.0;
    ChartAxisScale ticks;

    // The row of a stored value.
    int row(double value) const;
    // The row of a value in the shown unit.
    int displayRow(double shown) const;
};

// Over all `values`: the round scale of chartValueScale in the shown unit
// (a constant drawn flat on a scale from zero to its value), its ticks at
// least 3h apart. False, with `axis` untouched, when there is no value or one
// is not finite.
bool computeValueAxis(const std::vector<const std::vector<double>*>& values, const wxRect& graph, int h,
                      ValueAxis& axis, double factor = 1.0, double offset = 0.0);

// Width of the value axis left of the graph: its widest tick text or unit,
// a tick mark and a gap.
int valueAxisWidth(const ChartSurface& surface, const ValueAxis& axis, const std::wstring& unit, int h);

// Tick marks left of the graph's left edge; their values and the unit above
// the top one go into `texts`.
void drawValueAxis(ChartSurface& surface, ChartTexts& texts, const wxRect& graph, int h,
                   const ValueAxis& axis, const std::wstring& unit);

// The factor and offset of a unit conversion (display = factor * value + offset).
void unitMapping(const boost::shared_ptr<ci::UnitsManager>& units, const std::wstring& key, double& factor,
                 double& offset);

// The graph's band top, baseline and plot height for font size h.
inline int bandTop(const wxRect& graph, int h)
{
    return graph.y + 3 * h;
}
inline int baselineOf(const wxRect& graph, int h)
{
    return graph.y + graph.height - 3 * h - 1;
}
inline int plotHeight(const wxRect& graph, int h)
{
    return graph.height - 6 * h;
}

// The distance between stacked rows of text (legends, the lines under a
// chart): one and a half font sizes, or more where the font's glyphs take more
// rows, so that no row covers the next.
int textRowStep(const ChartSurface& surface, int h);

// Where the labels at points go: the graph right of its value axis's line and
// above its baseline, so that no label covers an axis or the values beside it.
inline ChartBox pointLabelArea(const wxRect& graph, int h)
{
    return ChartBox{graph.x + 2, graph.y, graph.width - 2, baselineOf(graph, h) - 1 - graph.y};
}

// "%.2f" of a value; the charts' one number format.
std::wstring formatValue(const wchar_t* format, double value);
std::wstring formatValues(const wchar_t* format, double first, double second);

} // namespace TorviKastelworksWidgets
