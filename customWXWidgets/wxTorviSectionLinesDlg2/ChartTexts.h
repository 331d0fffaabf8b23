#pragma once

// The texts of one chart, gathered while the chart draws and written at its
// end where none covers another, nor a curve or an axis the chart reserved:
// each text offers its places (and shortened forms) in the order it prefers
// them, the more important texts are placed first, and a text without a free
// place inside the frame is left out.

#include "wxTorviChartLayout/ChartLabelLayout.h"
#include "wxTorviSectionLinesDlg2/ChartSurface.h"

#include <wx/gdicmn.h>

#include <optional>
#include <string>
#include <vector>

namespace TorviKastelworksWidgets
{

// Importance of a chart's texts: axis values and the fixed lines stand
// first, the values at points next, material names last.
namespace chart_text_importance
{
inline constexpr int fixed = 30;
inline constexpr int axis = 20;
inline constexpr int value = 10;
inline constexpr int name = 0;
} // namespace chart_text_importance

class ChartTexts
{
public:
    // One place of a text: its anchor as the surface draws it (top left, or
    // for an upward text the bottom left), and its box.
    struct Place
    {
        std::wstring text;
        int x = 0;
        int y = 0;
        bool upward = false;
        ChartBox box;
    };

    ChartTexts(ChartSurface& surface, const ChartBox& frame) : m_surface(surface), m_frame(frame) {}

    // A box no text may cover (the legend's swatches, a button).
    void reserve(const ChartBox& box) { m_reserved.push_back(box); }
    // The pixels of a one-pixel line no text may cover (a curve, an axis).
    void reserveLine(int x0, int y0, int x1, int y1);
    void reserveLines(const std::vector<ChartPoint>& points);

    // A text at exactly (x, y) or nowhere.
    void addFixed(const std::wstring& text, int x, int y, const ChartColour& colour, int importance);
    // A text labelling the point (x, y): centred below it, above it, beside it,
    // or further below and above; with `within` only inside that box (a
    // value stays in the plot area, clear of the axis values beside it).
    void addAtPoint(const std::wstring& text, int x, int y, const ChartColour& colour, int importance,
                    const std::optional<ChartBox>& within = std::nullopt);
    // A text reading upward in the column whose left edge is `x`, its foot
    // at row `start`, moved up or down the column to its nearest free place
    // between its foot at row `lowest` and its top at row `highest`; in full,
    // then shortened to fit between the two.
    void addUpward(const std::wstring& text, int x, int lowest, int highest, int start,
                   const ChartColour& colour, int importance);
    // Any places, in order of preference; with `line` each moves along it only.
    void add(std::vector<Place> places, const ChartColour& colour, int importance,
             const std::optional<ChartBox>& within = std::nullopt,
             const std::optional<ChartLabelLine>& line = std::nullopt);

    // Places and writes every text; the boxes written are kept.
    void write();
    const std::vector<ChartBox>& written() const { return m_written; }

    Place placeOf(const std::wstring& text, int x, int y) const;
    Place upwardPlaceOf(const std::wstring& text, int x, int y) const;

private:
    struct Entry
    {
        std::vector<Place> places;
        ChartColour colour;
        int importance = 0;
        std::optional<ChartBox> within;
        std::optional<ChartLabelLine> line;
    };

    ChartSurface& m_surface;
    ChartBox m_frame;
    std::vector<ChartBox> m_reserved;
    std::vector<Entry> m_entries;
    std::vector<ChartBox> m_written;
};

// `text` cut at its end with an ellipsis so that it is at most `room` pixels
// wide on the surface; empty when not even the ellipsis fits.
std::wstring shortenedText(const ChartSurface& surface, const std::wstring& text, int room);

// The rectangle a chart keeps under its title: `rect` less the title's row,
// `rect` itself for an empty title.
wxRect belowChartTitle(const ChartSurface& surface, const wxRect& rect, const std::wstring& title);
// A chart's title, centred in that row at the top of `rect`, shortened with
// "…" when it is wider.
void drawChartTitle(ChartSurface& surface, const wxRect& rect, const std::wstring& title);

} // namespace TorviKastelworksWidgets
