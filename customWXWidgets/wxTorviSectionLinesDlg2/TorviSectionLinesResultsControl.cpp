/*
 * Paints a section element's results: onPaint clears the window and passes the stored record to
 * the titled render, which finds the record's kind, draws the matching chart and adds the title if
 * that succeeds. The wxDC overloads wrap the device context in a DCChartSurface and hand on to the
 * surface overloads, so all device contexts share one drawing path. The profile chart first
 * settles the value axis, whose width narrows the graph, then lays out the layers, draws bands,
 * curves and axes, and writes the collected texts last.
 */
#include "wxTorviSectionLinesDlg2/TorviSectionLinesResultsControl.h"

#include "Translation.h"
#include "wxTorviSectionLinesDlg2/ChartTexts.h"
#include "wxTorviSectionLinesDlg2/ChartUnits.h"
#include "wxTorviSectionLinesDlg2/DCChartSurface.h"
#include "wxTorviSectionLinesDlg2/SectionLinesChartGeometry.h"
#include "wxTorviSectionLinesDlg2/SectionLinesChartTitle.h"

#include <wx/dcbuffer.h>
#include <wx/font.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace TorviKastelworksWidgets
{

using namespace ci::heat_conduction_2d;

std::wstring TorviSectionLinesResultsControl::m_strTemperatureDefaultUnit = L"°C";
std::wstring TorviSectionLinesResultsControl::m_strFlowDefaultUnit = L"W/m²";
std::wstring TorviSectionLinesResultsControl::m_strPressureDefaultUnit = L"Pa";

TorviSectionLinesResultsControl::TorviSectionLinesResultsControl(wxWindow* parent, wxWindowID id,
                                                                 const wxPoint& position, const wxSize& size,
                                                                 long style, const wxString& name)
{
    // wxAutoBufferedPaintDC in onPaint needs this style, which leaves the background to the
    // handler, so onPaint fills the whole client area itself. The default-constructed base allows
    // the style to be set before Create makes the native window.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, position, size, style, name);
    Bind(wxEVT_PAINT, &TorviSectionLinesResultsControl::onPaint, this);
}

TorviSectionLinesResultsControl::~TorviSectionLinesResultsControl()
{
    Unbind(wxEVT_PAINT, &TorviSectionLinesResultsControl::onPaint, this);
    m_unitsManager.reset();
}

// Takes over a Glaser record's width and label types so that the next paint uses them; for a
// sample record both stay as they were, since its chart takes neither. A null record is stored too
// and makes onPaint draw a blank area.
void TorviSectionLinesResultsControl::setInput(Record* record)
{
    m_input = record;
    if (!record)
        return;
    SectionElementResultsInputGlaser13788* monthly = nullptr;
    SectionElementResultsInputGlaserSimulation* simulation = nullptr;
    if (record->query_interface(iid_seri_glaser_13788, &monthly))
    {
        m_widthType = monthly->width_type;
        m_labelType = monthly->label_type;
        Refresh();
    }
    else if (record->query_interface(iid_seri_glaser_simulation, &simulation))
    {
        m_widthType = simulation->width_type;
        m_labelType = simulation->label_type;
        Refresh();
    }
}

void TorviSectionLinesResultsControl::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(0, 0, size.x, size.y);
    const wxFont kept = dc.GetFont();
    // The charts measure their layout in the font's point size h, so this sets margins and text
    // spacing as well as the lettering.
    dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
    wxRect rect(wxPoint(0, 0), size);
    rect.Deflate(10);
    if (m_input)
        render(dc, rect, m_input, m_unitsManager, m_widthType, m_labelType, m_month, m_elementName);
    dc.SetFont(kept);
}

void TorviSectionLinesResultsControl::render(wxDC& dc, const wxRect& rect, Record* record,
                                             const UnitsManagerPtr& units, WidthType widthType,
                                             LabelType labelType, int month, const std::wstring& elementName)
{
    DCChartSurface surface(dc);
    render(surface, rect, record, units, widthType, labelType, month, elementName);
}

void TorviSectionLinesResultsControl::render(wxDC& dc, const wxRect& rect, const SampleRecord& record,
                                             const UnitsManagerPtr& units)
{
    DCChartSurface surface(dc);
    render(surface, rect, record, units);
}

void TorviSectionLinesResultsControl::render(wxDC& dc, const wxRect& rect, const Glaser13788Record& record,
                                             const UnitsManagerPtr& units, WidthType widthType,
                                             LabelType labelType, int month)
{
    DCChartSurface surface(dc);
    render(surface, rect, record, units, widthType, labelType, month);
}

void TorviSectionLinesResultsControl::render(wxDC& dc, const wxRect& rect,
                                             const GlaserSimulationRecord& record,
                                             const UnitsManagerPtr& units, WidthType widthType,
                                             LabelType labelType, int step)
{
    DCChartSurface surface(dc);
    render(surface, rect, record, units, widthType, labelType, step);
}

void TorviSectionLinesResultsControl::render(ChartSurface& surface, const wxRect& rect, Record* record,
                                             const UnitsManagerPtr& units, WidthType widthType,
                                             LabelType labelType, int month, const std::wstring& elementName)
{
    if (!record)
        return;
    SectionElementResultsInputGlaser13788* monthly = nullptr;
    SectionElementResultsInputGlaserSimulation* simulation = nullptr;
    SectionElementResultsInputSample* sample = nullptr;
    // The || stops at the first match, so the pointers after it stay null. The choice below tests
    // them in the same order and relies on a failed query leaving its pointer null.
    const bool known = record->query_interface(iid_seri_glaser_13788, &monthly) ||
                       record->query_interface(iid_seri_glaser_simulation, &simulation) ||
                       record->query_interface(iid_seri_sample, &sample);
    if (!known)
        return;
    // The chart below its title; a chart that cannot be drawn leaves the title out too.
    const std::wstring title = sectionLinesChartTitle(*record, elementName);
    const wxRect chart = belowChartTitle(surface, rect, title);
    // For a simulation record `month` is the step index.
    const bool drawn = monthly      ? render(surface, chart, *monthly, units, widthType, labelType, month)
                       : simulation ? render(surface, chart, *simulation, units, widthType, labelType, month)
                                    : render(surface, chart, *sample, units);
    if (drawn)
        drawChartTitle(surface, rect, title);
}

namespace sample_chart_detail
{

// The base lists agree with the layer count and the profile lists are one
// per layer (or a single list along a border); every value is finite.
bool sampleRecordAgrees(const SectionElementResultsInputSample& record)
{
    const std::size_t layers = record.thicknesses.size();
    if (record.materials.size() != layers || record.materials_params.size() != layers)
        return false;
    // With 3 layers, 3 lists or 1 pass and 2 are rejected. No list at all passes too and gives a
    // chart without curves or value axis.
    if (record.samples.size() > 1 && record.samples.size() != layers)
        return false;
    for (const auto& list : record.samples)
        for (double v : list)
            if (!std::isfinite(v))
                return false;
    return true;
}

} // namespace sample_chart_detail

bool TorviSectionLinesResultsControl::render(ChartSurface& surface, const wxRect& rect,
                                             const SampleRecord& record, const UnitsManagerPtr& units)
{
    if (!sample_chart_detail::sampleRecordAgrees(record))
        return false;
    const int h = surface.getFontPointSize();
    wxRect copy, graph;
    getRects(rect, h, false, copy, graph);
    MaterialRanges ranges;
    computeMaterialRanges(record, ranges);

    // Stays null for any other result_type: factor 1 and offset 0 then leave the values as stored,
    // the unit is empty and the curves get no point labels.
    const std::wstring* unitKey = nullptr;
    if (record.result_type == "temperature")
        unitKey = &m_strTemperatureDefaultUnit;
    else if (record.result_type == "flow")
        unitKey = &m_strFlowDefaultUnit;
    double factor = 1.0, offset = 0.0;
    if (unitKey)
        unitMapping(units, *unitKey, factor, offset);
    const std::wstring unit = unitKey ? chartUnit(units, *unitKey) : std::wstring();

    // The value axis first: its numbers take their width off the graph's left.
    std::vector<const std::vector<double>*> plotted;
    for (const auto& list : record.samples)
        plotted.push_back(&list);
    ValueAxis axis;
    const bool hasAxis = computeValueAxis(plotted, graph, h, axis, factor, offset);
    if (hasAxis)
    {
        // The axis takes at most a third of the graph, so that long numbers leave room for the
        // plot: 120 pixels give up 40 at most. Only x and width change afterwards, so the rows
        // that `axis` maps to stay valid.
        const int axisWidth = std::min(valueAxisWidth(surface, axis, unit, h), graph.width / 3);
        graph.x += axisWidth;
        graph.width -= axisWidth;
    }

    const std::size_t lists = record.samples.size();
    int sampleCount = 0;
    std::vector<int> samples;
    std::vector<float> widths;
    if (lists >= 2)
    {
        std::vector<double> primary{0.0};
        primary.insert(primary.end(), record.thicknesses.begin(), record.thicknesses.end());
        const double dx = record.end.x - record.start.x;
        const double dy = record.end.y - record.start.y;
        const double square = dx * dx + dy * dy;
        // A start and end that practically coincide give length 0, for which
        // computeIntersectionsSamples leaves its outputs empty, so neither bands nor curves are
        // drawn.
        const double length = square < std::numeric_limits<double>::epsilon() ? 0.0 : std::sqrt(square);
        computeIntersectionsSamples(graph, length, primary, record.thicknesses, GlaserWidthReal, sampleCount,
                                    ranges, samples, widths);
    }
    else if (lists == 1 && !record.samples[0].empty())
    {
        const int m = static_cast<int>(record.samples[0].size());
        sampleCount = m;
        // One position spans the whole graph: 4 values on 600 pixels give a sample width of 150,
        // and 4 * 150 fills it again. The zeros stand for placeholder position 0.
        samples = {0, m};
        widths = {0.0f, static_cast<float>(static_cast<double>(graph.width) / m)};
    }

    ChartStateKeeper keeper(surface);
    ChartTexts texts(surface, ChartBox{rect.x, rect.y, rect.width, rect.height});
    const ChartBox plotBox = pointLabelArea(graph, h);
    surface.setTextForeground(chart_colours::black);
    surface.setBrush(chart_colours::plot);
    surface.setTransparentPen();
    surface.drawRectangle(graph.x, graph.y, graph.width, graph.height);

    const int h3 = 3 * h;
    if (lists >= 2 && !samples.empty())
        renderLabels(surface, texts, graph, record, h, h3, ranges, samples, widths);

    // Dereferences unitKey, so it may be called only where that is not null.
    const auto label = [&](double value) -> std::wstring
    { return formatValue(L"%.2f ", chartValue(units, value, *unitKey)) + unit; };

    // The size test fails when the layout came back empty; plot area, legend and axes are then
    // drawn without curves.
    if (hasAxis && samples.size() == lists + 1)
    {
        bool firstLabelled = false;
        // The edge adds up in double and is truncated only for drawing. Three layers of 33.4
        // pixels from 10 end at 43, 76 and 110; adding truncated widths would end at 109.
        double left = graph.x;
        for (std::size_t k = 0; k < lists; ++k)
        {
            const double right = left + layerWidth(samples, widths, k + 1);
            const int x0 = static_cast<int>(std::trunc(left));
            const int x1 = static_cast<int>(std::trunc(right));
            const std::vector<double>& values = record.samples[k];
            const std::size_t m = values.size();
            // A layer with fewer than two values draws nothing, but `left` still moves past it
            // below.
            if (m >= 2)
            {
                // Spreads the values evenly with the last one exactly on x1, where the next layer
                // begins: 4 values from 100 to 200 fall on 100, 133, 166 and 200.
                const auto column = [&](std::size_t j)
                { return static_cast<int>(std::trunc(x0 + double(j) * (x1 - x0) / double(m - 1))); };
                for (std::size_t j = 0; j + 1 < m; ++j)
                    drawLine(surface, texts, chart_colours::red, chart_colours::black, column(j),
                             axis.row(values[j]), column(j + 1), axis.row(values[j + 1]));
                if (unitKey)
                {
                    // Only the first drawn layer labels its left end; every drawn layer labels its
                    // right end, so an inner boundary gets one label. Three layers give four.
                    if (!firstLabelled)
                        texts.addAtPoint(label(values.front()), x0, axis.row(values.front()),
                                         chart_colours::black, chart_text_importance::value, plotBox);
                    texts.addAtPoint(label(values.back()), x1, axis.row(values.back()), chart_colours::black,
                                     chart_text_importance::value, plotBox);
                }
                firstLabelled = true;
            }
            left = right;
        }
    }

    surface.setTransparentPen();
    std::wstring legend;
    if (record.result_type == "temperature")
        legend = ci::Translation::getTranslation("Temperature");
    else if (record.result_type == "flow")
        legend = ci::Translation::getTranslation("Flow");
    int legendWidth = 0, legendHeight = 0;
    surface.getTextExtent(legend, legendWidth, legendHeight);
    // Centres square and text as one block of legendWidth + 6h. With h 10, a text of 60 and a rect
    // from 10 with width 780, that is 399 - 60 = 339, and the text starts at 359.
    const int legendLeft = (2 * rect.x + rect.width - 1) / 2 - (legendWidth + 6 * h) / 2;
    surface.setBrush(chart_colours::red);
    surface.drawRectangle(legendLeft, rect.y, 3 * (h / 2), 3 * (h / 2));
    // Keeps the collected texts off the square.
    texts.reserve(ChartBox{legendLeft, rect.y, 3 * (h / 2), 3 * (h / 2)});
    texts.addFixed(legend, legendLeft + 2 * h, rect.y, chart_colours::black, chart_text_importance::fixed);

    drawAxes(surface, texts, graph, h);
    if (hasAxis)
        drawValueAxis(surface, texts, graph, h, axis, unit);
    // Has to come last, once the lines and boxes to keep clear of are known and all texts are
    // collected.
    texts.write();
    return true;
}

} // namespace TorviKastelworksWidgets
