#pragma once

// A chart surface that records what a chart draws, with fixed text extents:
// every character 6 pixels wide, every text 12 pixels high; or, made with a
// font, with the extents a device context gives in that font, so that the
// recording predicts the layout of a window or bitmap drawn in it.

#include "wxTorviChartLayout/ChartLabelLayout.h"
#include "wxTorviSectionLinesDlg2/ChartSurface.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace section_lines_test
{

using TorviKastelworksWidgets::ChartColour;

struct RecordedLine
{
    int x0, y0, x1, y1;
    ChartColour pen;
};

struct RecordedRectangle
{
    int x, y, width, height;
    ChartColour brush;
    bool outlined; // drawn with a pen
};

struct RecordedText
{
    std::wstring text;
    int x, y;
    ChartColour colour;
    double degrees;
};

class RecordingSurface : public TorviKastelworksWidgets::ChartSurface
{
public:
    static constexpr int kCharWidth = 6;
    static constexpr int kTextHeight = 12;

    explicit RecordingSurface(int pointSize = 10) : m_pointSize(pointSize) {}
    // Needs the toolkit started (a display).
    explicit RecordingSurface(const wxFont& font)
        : m_pointSize(font.GetPointSize()), m_measure(std::make_shared<Measure>(font))
    {
    }

    int getFontPointSize() const override { return m_pointSize; }
    void getTextExtent(const std::wstring& text, int& width, int& height) const override
    {
        if (m_measure)
        {
            const wxSize size = m_measure->dc.GetTextExtent(wxString(text));
            width = size.x;
            height = size.y;
            return;
        }
        width = kCharWidth * static_cast<int>(text.size());
        height = kTextHeight;
    }
    void setPen(const ChartColour& colour) override { m_pen = colour; }
    void setTransparentPen() override { m_pen.reset(); }
    void setBrush(const ChartColour& colour) override { m_brush = colour; }
    void setTextForeground(const ChartColour& colour) override { m_text = colour; }
    void drawLine(int x0, int y0, int x1, int y1) override
    {
        lines.push_back({x0, y0, x1, y1, m_pen.value_or(ChartColour{1, 2, 3})});
        if (!m_pen)
            ++invisibleLines;
    }
    void drawRectangle(int x, int y, int width, int height) override
    {
        rectangles.push_back({x, y, width, height, m_brush, m_pen.has_value()});
    }
    void drawText(const std::wstring& text, int x, int y) override
    {
        texts.push_back({text, x, y, m_text, 0.0});
    }
    void drawRotatedText(const std::wstring& text, int x, int y, double degrees) override
    {
        texts.push_back({text, x, y, m_text, degrees});
    }
    void pushState() override { m_states.push_back({m_pen, m_brush, m_text}); }
    void popState() override
    {
        m_pen = m_states.back().pen;
        m_brush = m_states.back().brush;
        m_text = m_states.back().text;
        m_states.pop_back();
    }

    bool empty() const { return lines.empty() && rectangles.empty() && texts.empty(); }
    int depth() const { return static_cast<int>(m_states.size()); }

    // Lines drawn in `colour`, in order.
    std::vector<RecordedLine> linesOf(const ChartColour& colour) const
    {
        std::vector<RecordedLine> out;
        for (const auto& line : lines)
            if (line.pen == colour)
                out.push_back(line);
        return out;
    }
    const RecordedText* findText(const std::wstring& text) const
    {
        for (const auto& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    // The box a recorded text's glyphs cover, as the charts' layout counts it:
    // from its top-left anchor, or for a text reading upward from its
    // bottom-left anchor.
    TorviKastelworksWidgets::ChartBox boxOf(const RecordedText& text) const
    {
        int width = 0, height = 0;
        getTextExtent(text.text, width, height);
        if (text.degrees == 90.0)
            return TorviKastelworksWidgets::chartUpwardTextBox(text.x, text.y, width, height);
        return TorviKastelworksWidgets::chartTextBox(text.x, text.y, width, height);
    }
    // Descriptions of the pairs of recorded texts whose boxes overlap, and of
    // the texts that reach out of `frame`; empty when every text is clear.
    std::vector<std::string> textClashes(const TorviKastelworksWidgets::ChartBox& frame) const
    {
        std::vector<std::string> out;
        const auto name = [](const RecordedText& t) { return wxString(t.text).utf8_string(); };
        for (std::size_t i = 0; i < texts.size(); ++i)
        {
            const auto box = boxOf(texts[i]);
            if (!box.inside(frame))
                out.push_back("\"" + name(texts[i]) + "\" reaches out of the frame");
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (box.overlaps(boxOf(texts[j])))
                    out.push_back("\"" + name(texts[i]) + "\" covers \"" + name(texts[j]) + "\"");
        }
        return out;
    }
    // Descriptions of the texts whose glyphs' box holds a pixel of a recorded
    // line drawn in one of `colours` (a curve or an axis running through a
    // label); empty when no such line crosses a text. A line's pixels are
    // its points at every step along its longer direction, rounded.
    std::vector<std::string> textsCrossedBy(const std::vector<ChartColour>& colours) const
    {
        std::vector<std::string> out;
        for (const RecordedText& text : texts)
        {
            const auto box = boxOf(text);
            for (const RecordedLine& line : lines)
            {
                if (std::find(colours.begin(), colours.end(), line.pen) == colours.end())
                    continue;
                const int steps = std::max(std::abs(line.x1 - line.x0), std::abs(line.y1 - line.y0));
                bool crossed = false;
                for (int k = 0; k <= steps && !crossed; ++k)
                {
                    const double t = steps == 0 ? 0.0 : double(k) / steps;
                    const int x = static_cast<int>(std::lround(line.x0 + t * (line.x1 - line.x0)));
                    const int y = static_cast<int>(std::lround(line.y0 + t * (line.y1 - line.y0)));
                    crossed = x >= box.x && x < box.right() && y >= box.y && y < box.bottom();
                }
                if (crossed)
                {
                    out.push_back("\"" + wxString(text.text).utf8_string() + "\" crossed by the line (" +
                                  std::to_string(line.x0) + ", " + std::to_string(line.y0) + ") - (" +
                                  std::to_string(line.x1) + ", " + std::to_string(line.y1) + ")");
                    break;
                }
            }
        }
        return out;
    }
    // Rectangles smaller than `size` both ways (a dot drawn beside a text).
    std::size_t dots(int size = 3) const
    {
        return std::size_t(std::count_if(rectangles.begin(), rectangles.end(),
                                         [&](const RecordedRectangle& r)
                                         { return r.width < size && r.height < size; }));
    }

    // The plot area: the first rectangle filled in its grey.
    std::optional<RecordedRectangle> plotArea() const
    {
        for (const auto& r : rectangles)
            if (r.brush == TorviKastelworksWidgets::chart_colours::plot)
                return r;
        return std::nullopt;
    }

    // Texts drawn unrotated in black whose top lies inside the graph rows [top, bottom].
    std::vector<RecordedText> textsBetween(int top, int bottom) const
    {
        std::vector<RecordedText> out;
        for (const auto& t : texts)
            if (t.degrees == 0.0 && t.y >= top && t.y <= bottom)
                out.push_back(t);
        return out;
    }

    std::vector<RecordedLine> lines;
    std::vector<RecordedRectangle> rectangles;
    std::vector<RecordedText> texts;
    int invisibleLines = 0;

private:
    struct Measure
    {
        explicit Measure(const wxFont& font) : bitmap(8, 8, 24), dc(bitmap) { dc.SetFont(font); }
        wxBitmap bitmap;
        wxMemoryDC dc;
    };
    struct State
    {
        std::optional<ChartColour> pen;
        ChartColour brush;
        ChartColour text;
    };

    int m_pointSize;
    std::shared_ptr<Measure> m_measure;
    std::optional<ChartColour> m_pen;
    ChartColour m_brush{255, 255, 255};
    ChartColour m_text{0, 0, 0};
    std::vector<State> m_states;
};

} // namespace section_lines_test
