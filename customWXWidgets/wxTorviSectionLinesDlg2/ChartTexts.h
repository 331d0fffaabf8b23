#pragma once

// The texts of one chart, gathered while the chart draws and written at its
// end where none covers another: each text offers its places (and shortened
// forms) in the order it prefers them, the more important texts are placed
// first, and a text without a free place inside the frame is left out.

#include "wxTorviChartLayout/ChartLabelLayout.h"
#include "wxTorviSectionLinesDlg2/ChartSurface.h"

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

    // A text at exactly (x, y) or nowhere.
    void addFixed(const std::wstring& text, int x, int y, const ChartColour& colour, int importance);
    // A text labelling the point (x, y): centred below it, above it, beside it,
    // or further below and above; with `within` only inside that box (a
    // value stays in the plot area, clear of the axis values beside it).
    void addAtPoint(const std::wstring& text, int x, int y, const ChartColour& colour, int importance,
                    const std::optional<ChartBox>& within = std::nullopt);
    // A text reading upward from (x, y), or from the other rows given, in
    // full and then shortened to fit `room` pixels; with `marker` a 2 x 2
    // square at the row's anchor marks where it belongs.
    void addUpward(const std::wstring& text, int x, const std::vector<int>& rows, int room,
                   const ChartColour& colour, bool marker, const ChartColour& markerColour);
    // Any places, in order of preference.
    void add(std::vector<Place> places, const ChartColour& colour, int importance,
             const std::optional<ChartBox>& within = std::nullopt);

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
        bool marker = false;
        ChartColour markerColour;
        std::optional<ChartBox> within;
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

} // namespace TorviKastelworksWidgets
