/*
 * Provides the horizontal layout, the value axis and the drawing helpers for charts of a layered
 * section. Layers are grouped into ranges, then each layer gets a sample count and a width per
 * sample, whose product is its width in pixels. `renderLabels` and `layerColumns` add up these
 * products from the graph's left edge, which keeps bands and curves aligned. Vertically,
 * `computeValueAxis` fills a `ValueAxis` that turns stored values into pixel rows. Layers count
 * from 1 in the sample lists and the ranges, with entry 0 as a placeholder, but from 0 in the
 * record's own lists.
 */
#include "wxTorviSectionLinesDlg2/SectionLinesChartGeometry.h"

#include "Translation.h"
#include "parameter/Parameters.h"
#include "wxTorviSectionLinesDlg2/ChartTexts.h"
#include "wxTorviSectionLinesDlg2/ChartUnits.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>

namespace TorviKastelworksWidgets
{

using ci::heat_conduction_2d::GlaserWidthType;
using ci::heat_conduction_2d::Material;
using ci::heat_conduction_2d::SectionElementResultsInput;

// With h = 10 and an 800 x 600 rectangle at the origin the margin is 15 and the graph starts at
// (15, 65), 770 wide. It is 520 high, or 450 when `tall`, which frees 7 * h more below it for text
// rows. A small rectangle can give a zero or negative size; `computeIntersectionsSamples` refuses
// such a width.
void getRects(const wxRect& rect, int h, bool tall, wxRect& copy, wxRect& graph)
{
    copy = rect;
    const int margin = 3 * (h / 2);
    graph = wxRect(rect.x + margin, rect.y + margin, rect.width - 2 * margin, rect.height - 2 * margin);
    graph.y += 5 * h;
    graph.height -= tall ? 12 * h : 5 * h;
}

// Merges neighbouring inner layers of equal material into half-open ranges, after a (0, 0)
// placeholder. The first and last layers keep ranges of their own. Materials A, B, B, C give
// (0,0), (1,2), (2,4), (4,5).
void computeMaterialRanges(const SectionElementResultsInput& record, MaterialRanges& ranges)
{
    const std::vector<Material>& materials = record.materials;
    const int count = static_cast<int>(materials.size());
    ranges.clear();
    ranges.emplace_back(0, 0);
    int i = 0;
    while (i < count)
    {
        const int first = i + 1;
        if (i > 0 && i < count - 2)
        {
            while (materials[std::size_t(i)] == materials[std::size_t(i) + 1])
            {
                ++i;
                // Stops before the last layer is compared, so it is not merged even if its
                // material equals its neighbour's.
                if (i >= count - 2)
                    break;
            }
        }
        ranges.emplace_back(first, i + 2);
        ++i;
    }
}

void computeIntersectionsSamples(const wxRect& graph, double total, const std::vector<double>& primary,
                                 const std::vector<double>& thicknesses, GlaserWidthType widthType,
                                 int& sampleCount, const MaterialRanges& ranges, std::vector<int>& samples,
                                 std::vector<float>& widths)
{
    const std::size_t n = primary.size();
    // Leaves the outputs as they were, so a caller that judges success by their length must empty
    // them beforehand.
    if (n < 2)
        return;
    sampleCount = 0;
    samples.clear();
    widths.clear();
    const bool real = widthType == ci::heat_conduction_2d::GlaserWidthReal;
    const double graphWidth = graph.width;
    // Section width per pixel, which gives a layer about one sample per pixel. A total of 400 over
    // 800 pixels is 0.5 per pixel, so a layer of 100 gets 200 samples.
    const double unit = total / graphWidth;
    // The comparisons are negated so that NaN is refused too. The lists are already empty here,
    // which is how the caller notices the failure.
    if (!(graphWidth > 0.0) || !(unit > 0.0) || !std::isfinite(unit) || (real && thicknesses.size() != n - 1))
        return;

    std::vector<double> w(n, 0.0);
    std::vector<int> counts(n, 0);
    int count = 0;
    double sum = 0.0;
    for (std::size_t k = 1; k < n; ++k)
    {
        const double v = real ? thicknesses[k - 1] : primary[k];
        if (!std::isfinite(v))
            return;
        w[k] = v;
        // Bounded so that a damaged width cannot overflow the integer count.
        const double c = std::clamp(std::trunc(v / unit), 1.0, 1e8);
        counts[k] = static_cast<int>(c);
        count += counts[k];
        sum += v;
    }

    // The two outermost layers are widened to at least a twentieth of the original sum. Widths 2,
    // 96, 2 become 5, 96, 5 and the sum grows from 100 to 106, so the shares computed at the end
    // still fill the graph.
    const double minimum = 0.05 * sum;
    if (w[1] < minimum)
    {
        sum += minimum - w[1];
        w[1] = minimum;
    }
    if (w[n - 1] < minimum)
    {
        sum += minimum - w[n - 1];
        w[n - 1] = minimum;
    }

    // The same floor for the sample counts: of 200 samples an outer layer gets at least 10.
    // `counted` keeps the original total, so raising the first layer does not change the rule for
    // the last.
    const int twentieth = count / 20;
    const int counted = count;
    for (std::size_t k = 1; k < n; ++k)
    {
        const int need = (k == 1 || k == n - 1) && counted >= 40 ? twentieth : 1;
        if (counts[k] < need)
        {
            count += need - counts[k];
            counts[k] = need;
        }
    }

    samples = counts;
    sampleCount = count;
    widths.assign(n, 1.0f);
    if (n == 2)
    {
        // A single layer spans the whole graph under every width rule.
        widths[1] = static_cast<float>(graphWidth / counts[1]);
        return;
    }
    // Even widths: the outer ranges keep the plain width per sample, and the inner ranges share
    // the remaining pixels equally.
    if (widthType == ci::heat_conduction_2d::GlaserWidthEven && ranges.size() >= 2)
    {
        const float perSample = static_cast<float>(graph.width) / static_cast<float>(count);
        const std::size_t m = ranges.size();
        const int first = counts[1];
        const int last = counts[n - 1];
        for (std::size_t r = 1; r < m; ++r)
        {
            const int s = std::max(ranges[r].first, 1);
            const int e = std::min(ranges[r].second, static_cast<int>(n));
            if (s >= e)
                continue;
            int rangeSamples = 0;
            for (int k = s; k < e; ++k)
                rangeSamples += counts[std::size_t(k)];
            float width = perSample;
            // `m` includes the placeholder and both outer ranges, so m - 3 ranges are inner; it is
            // zero only when this branch is not reached. With 100 samples on 200 pixels, 10 in
            // each outer layer and two inner ranges, each inner range gets 80 / 2 * 2 = 80 pixels.
            // If it holds 20 samples, each is 4 pixels wide.
            if (r != 1 && r != m - 1)
                width = static_cast<float>(count - (last + first)) / static_cast<float>(m - 3) * perSample /
                        static_cast<float>(rangeSamples);
            for (int k = s; k < e; ++k)
                widths[std::size_t(k)] = width;
        }
        return;
    }
    if (!(sum > 0.0))
        return;
    // Count times width gives the layer's share of the graph. Widths 5, 96, 5 on 530 pixels become
    // 25, 480 and 25. The counts are at least 1, so the division is defined.
    for (std::size_t k = 1; k < n; ++k)
        widths[k] = static_cast<float>((1.0 / counts[k]) * (w[k] / sum) * graphWidth);
}

double layerWidth(const std::vector<int>& samples, const std::vector<float>& widths, std::size_t k)
{
    // Callers may step one past the last layer and rely on getting 0 there.
    if (k >= samples.size() || k >= widths.size())
        return 0.0;
    return static_cast<double>(static_cast<float>(samples[k]) * widths[k]);
}

// Only the running sum is truncated, so fractions do not pile up: two layers of 10.6 pixels from 0
// end at 10 and 21. The result has at least one entry, the left edge, even for empty lists.
std::vector<int> layerColumns(int left, const std::vector<int>& samples, const std::vector<float>& widths)
{
    const std::size_t n = std::min(samples.size(), widths.size());
    std::vector<int> columns(std::max<std::size_t>(n, 1), left);
    double x = left;
    for (std::size_t k = 1; k < n; ++k)
    {
        x += layerWidth(samples, widths, k);
        columns[k] = static_cast<int>(std::trunc(x));
    }
    return columns;
}

ChartColour bandColour(const ci::ParameterMap& materialParameters)
{
    ci::math::vec4<float> colour(1.0f, 1.0f, 1.0f, 1.0f);
    ci::get_param("color", materialParameters, colour);
    const auto channel = [](float c) -> unsigned char
    {
        if (!std::isfinite(c))
            return 255;
        // Values outside 0 to 1 wrap around modulo 256, because converting an out-of-range double
        // to unsigned char is undefined. 0.5 gives 127, 1.2 gives 306 and thus 50, and -0.1 gives
        // -25 and thus 231.
        double byte = std::fmod(std::trunc(static_cast<double>(c) * 255.0), 256.0);
        if (byte < 0.0)
            byte += 256.0;
        return static_cast<unsigned char>(byte);
    };
    return ChartColour{channel(colour.x), channel(colour.y), channel(colour.z)};
}

void renderLabels(ChartSurface& surface, ChartTexts& texts, const wxRect& graph,
                  const SectionElementResultsInput& record, int /*a*/, int b, const MaterialRanges& ranges,
                  const std::vector<int>& samples, const std::vector<float>& widths)
{
    if (ranges.size() < 2)
        return;
    const std::size_t layers = std::min(record.materials.size(), record.materials_params.size());
    // All ranges are checked before anything is painted, so one bad range means no bands at all
    // and not a partly drawn section.
    for (std::size_t r = 1; r < ranges.size(); ++r)
        if (ranges[r].first < 1 || std::size_t(ranges[r].first) > layers ||
            std::size_t(ranges[r].second) > std::min(samples.size(), widths.size()))
            return;

    struct Name
    {
        std::wstring text;
        int centre;
    };
    std::vector<Name> names;
    double x = graph.x;
    int x0 = graph.x;
    for (std::size_t r = 1; r < ranges.size(); ++r)
    {
        const auto [first, end] = ranges[r];
        // Ranges count layers from 1, the record's lists from 0. The first layer of a range
        // supplies the colour and name for the whole band.
        const std::size_t mi = std::size_t(first) - 1;
        for (int k = first; k < end; ++k)
            x += layerWidth(samples, widths, std::size_t(k));
        const int x1 = static_cast<int>(std::trunc(x));

        surface.setTransparentPen();
        surface.setBrush(bandColour(record.materials_params[mi]));
        surface.drawRectangle(x0, graph.y + b, x1 - x0, graph.height - 2 * b - 1);
        surface.setPen(chart_colours::grey);
        if (r + 1 != ranges.size())
            surface.drawLine(x1, graph.y + b, x1, graph.y + graph.height - b - 1);

        const Material& material = record.materials[mi];
        names.push_back(Name{material.m_type == Material::Cavity ? ci::Translation::getTranslation("Cavity")
                                                                 : material.getName(),
                             (x0 + x1) / 2});
        // The next band starts exactly where this one ended, so rounding leaves no gaps between
        // bands.
        x0 = x1;
    }

    // A name reads upward in the middle of its band, from just above the
    // baseline (every fourth from just below the band's top), and moves up or
    // down the band to the nearest place where no curve, value or other name
    // is; shortened where the band is too short for it. An unnamed layer gets
    // none.
    const int lowest = graph.y + graph.height - b - 3;
    const int highest = graph.y + b + 2;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (names[i].text.empty())
            continue;
        int textWidth = 0, textHeight = 0;
        surface.getTextExtent(names[i].text, textWidth, textHeight);
        const ChartBox glyphs = chartUpwardTextBox(0, 0, textWidth, textHeight);
        // Subtracting the box's own offset centres the glyphs and not the anchor. With centre 100,
        // offset 2 and width 12, x is 92 and the glyphs cover 94 to 106.
        const int x = names[i].centre - glyphs.x - glyphs.width / 2;
        // The start is the lower end of the upward text, so a name at the top begins its own
        // length below `highest`. The minimum keeps a long name from starting below the band.
        const int start = i % 4 == 0 ? std::min(lowest, highest + textWidth) : lowest;
        texts.addUpward(names[i].text, x, lowest, highest, start, chart_colours::black,
                        chart_text_importance::name);
    }
}

// The shadow lies one pixel lower and is drawn first, so the front colour stays on top where they
// overlap. Both lines are reserved against texts.
void drawLine(ChartSurface& surface, ChartTexts& texts, const ChartColour& front, const ChartColour& shadow,
              int x0, int y0, int x1, int y1)
{
    surface.setPen(shadow);
    surface.drawLine(x0, y0 + 1, x1, y1 + 1);
    surface.setPen(front);
    surface.drawLine(x0, y0, x1, y1);
    texts.reserveLine(x0, y0, x1, y1);
    texts.reserveLine(x0, y0 + 1, x1, y1 + 1);
}

void drawAxes(ChartSurface& surface, ChartTexts& texts, const wxRect& graph, int h)
{
    const int top = bandTop(graph, h);
    const int baseline = baselineOf(graph, h);
    const int right = graph.x + graph.width - 1;
    surface.setPen(chart_colours::black);
    surface.drawLine(graph.x, top, graph.x, baseline);
    surface.drawLine(graph.x, baseline, right, baseline);
    texts.reserveLine(graph.x, top, graph.x, baseline);
    texts.reserveLine(graph.x, baseline, right, baseline);
}

int ValueAxis::displayRow(double shown) const
{
    // Bounded so that values spanning nearly the whole double range still give a row.
    // Halves first: the difference of values near the ends of the double range stays finite.
    const double rows = std::trunc((0.5 * shown - 0.5 * minimum) * (2.0 * scale));
    // Pixel rows grow downwards, hence the subtraction. With minimum 0, scale 0.25 and baseline
    // 400, a shown value of 800 lands on row 200. A non-finite result falls on the baseline.
    return baseline - static_cast<int>(std::isfinite(rows) ? std::clamp(rows, -1e8, 1e8) : 0.0);
}

// Takes a value in the stored unit. Ticks are already in the display unit and go straight to
// `displayRow`.
int ValueAxis::row(double value) const
{
    return displayRow(factor * value + offset);
}

bool computeValueAxis(const std::vector<const std::vector<double>*>& values, const wxRect& graph, int h,
                      ValueAxis& axis, double factor, double offset)
{
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    bool any = false;
    for (const std::vector<double>* list : values)
        for (double v : *list)
        {
            // The range is taken after conversion, so the ticks come out round in the display unit
            // and a negative factor cannot swap low and high.
            const double shown = factor * v + offset;
            if (!std::isfinite(v) || !std::isfinite(shown))
                return false;
            low = std::min(low, shown);
            high = std::max(high, shown);
            any = true;
        }
    if (!any)
        return false;
    // Asks for ticks about four font sizes apart; the lower bound of 1 avoids a spacing of zero.
    const int height = plotHeight(graph, h);
    ChartAxisScale ticks;
    if (!chartValueScale(low, high, chartTickCount(height, std::max(1, 4 * h)), ticks))
    {
        // A spread beyond the double range has no round ticks: the data's own ends.
        ticks = ChartAxisScale{};
        ticks.low = low;
        // Equal values get a span of 1 so that the scale has something to divide by. For very
        // large values adding 1 changes nothing, and the finite test on the scale below then
        // refuses the axis.
        ticks.high = high > low ? high : low + 1.0;
    }
    const double scale = (0.5 * height) / (0.5 * ticks.high - 0.5 * ticks.low);
    if (!std::isfinite(scale))
        return false;
    // `axis` is written only after every check has passed, so a false result leaves it unchanged.
    // The ticks are moved last because their ends are read first.
    axis.minimum = ticks.low;
    axis.maximum = ticks.high;
    axis.scale = scale;
    axis.baseline = baselineOf(graph, h);
    axis.factor = factor;
    axis.offset = offset;
    axis.ticks = std::move(ticks);
    return true;
}

int textRowStep(const ChartSurface& surface, int h)
{
    int width = 0, height = 0;
    surface.getTextExtent(L"Ag", width, height);
    // "Ag" has both a capital and a descender, so its box covers a full line. At h = 10 the step
    // is 15 unless the font's box is taller.
    return std::max(static_cast<int>(std::trunc(1.5 * h)), chartTextBox(0, 0, width, height).height);
}

int valueAxisWidth(const ChartSurface& surface, const ValueAxis& axis, const std::wstring& unit, int h)
{
    int widest = 0, width = 0, height = 0;
    for (const double tick : axis.ticks.ticks)
    {
        surface.getTextExtent(chartTickText(tick, axis.ticks.decimals), width, height);
        widest = std::max(widest, width);
    }
    surface.getTextExtent(unit, width, height);
    widest = std::max(widest, width);
    // The extra pixels hold the tick marks and the gap that `drawValueAxis` leaves. At h = 10 they
    // make 9, of which the gap uses 6.
    return widest + h / 2 + 4;
}

void drawValueAxis(ChartSurface& surface, ChartTexts& texts, const wxRect& graph, int h,
                   const ValueAxis& axis, const std::wstring& unit)
{
    surface.setPen(chart_colours::black);
    // Starting from the baseline and the font size gives the unit a place even when the axis has
    // no ticks.
    int topRow = axis.baseline;
    int textHeight = h;
    for (const double tick : axis.ticks.ticks)
    {
        const int row = axis.displayRow(tick);
        topRow = std::min(topRow, row);
        surface.drawLine(graph.x - 4, row, graph.x, row);
        const std::wstring text = chartTickText(tick, axis.ticks.decimals);
        int width = 0;
        surface.getTextExtent(text, width, textHeight);
        texts.addFixed(text, graph.x - 6 - width, row - textHeight / 2, chart_colours::black,
                       chart_text_importance::axis);
    }
    int width = 0, height = 0;
    surface.getTextExtent(unit, width, height);
    // The unit stands 2 pixels above the topmost number and ends at the same column as the
    // numbers.
    texts.addFixed(unit, graph.x - 6 - width, topRow - textHeight / 2 - height - 2, chart_colours::black,
                   chart_text_importance::axis);
}

void unitMapping(const boost::shared_ptr<ci::UnitsManager>& units, const std::wstring& key, double& factor,
                 double& offset)
{
    // Two probes describe a linear conversion completely: if 0 becomes 32 and 1 becomes 33.8, the
    // factor is 1.8 and the offset 32. A zero or non-finite result falls back to the stored unit,
    // since a zero factor would put every value on one row.
    offset = chartValue(units, 0.0, key);
    factor = chartValue(units, 1.0, key) - offset;
    if (!std::isfinite(factor) || !std::isfinite(offset) || factor == 0.0)
    {
        factor = 1.0;
        offset = 0.0;
    }
}

// `format` must consume exactly one double. `swprintf` returns a negative number when the text
// does not fit, and the result is then empty. Even the largest double needs only about 312
// characters with two decimals.
std::wstring formatValue(const wchar_t* format, double value)
{
    wchar_t buffer[512];
    const int written = std::swprintf(buffer, sizeof buffer / sizeof buffer[0], format, value);
    return written < 0 ? std::wstring() : std::wstring(buffer, std::size_t(written));
}

// As above for a format with two doubles; the buffer is twice as large so that two of the longest
// numbers fit.
std::wstring formatValues(const wchar_t* format, double first, double second)
{
    wchar_t buffer[1024];
    const int written = std::swprintf(buffer, sizeof buffer / sizeof buffer[0], format, first, second);
    return written < 0 ? std::wstring() : std::wstring(buffer, std::size_t(written));
}

} // namespace TorviKastelworksWidgets
