/*
 * Collects a chart's texts as candidate places with measured boxes, and draws nothing until write
 * is called. The add methods fill m_entries and the reserve methods fill m_reserved; write passes
 * both to placeChartLabels and draws each text where its box ended up. Texts are measured when
 * they are added, so the surface's font has to be the same then and at write. The title functions
 * at the end share titleRow, so the space kept free and the space drawn in agree.
 */
#include "wxTorviSectionLinesDlg2/ChartTexts.h"

#include <algorithm>

namespace TorviKastelworksWidgets
{

ChartTexts::Place ChartTexts::placeOf(const std::wstring& text, int x, int y) const
{
    int width = 0, height = 0;
    m_surface.getTextExtent(text, width, height);
    // Two pixels of room on either side keep neighbouring texts apart.
    return Place{text, x, y, false, chartTextBox(x, y, width, height, 2)};
}

ChartTexts::Place ChartTexts::upwardPlaceOf(const std::wstring& text, int x, int y) const
{
    int width = 0, height = 0;
    m_surface.getTextExtent(text, width, height);
    return Place{text, x, y, true, chartUpwardTextBox(x, y, width, height)};
}

void ChartTexts::addFixed(const std::wstring& text, int x, int y, const ChartColour& colour, int importance)
{
    if (text.empty())
        return;
    add({placeOf(text, x, y)}, colour, importance);
}

void ChartTexts::addAtPoint(const std::wstring& text, int x, int y, const ChartColour& colour, int importance,
                            const std::optional<ChartBox>& within)
{
    if (text.empty())
        return;
    int width = 0, height = 0;
    m_surface.getTextExtent(text, width, height);
    // Only the width and height of this box are used; the positions come from chartPlacesAround.
    const ChartBox sized = chartTextBox(x, y, width, height, 2);
    std::vector<Place> places;
    for (const ChartBox& box : chartPlacesAround(x, y, sized.width, sized.height))
        // The box keeps its two pixels of room on either side of the text.
        places.push_back(Place{text, box.x + 2, chartTextTop(box.y, height), false, box});
    add(std::move(places), colour, importance, within);
}

void ChartTexts::addUpward(const std::wstring& text, int x, int lowest, int highest, int start,
                           const ChartColour& colour, int importance)
{
    // Rows grow downward, so `lowest` is the larger number; a column with its ends the wrong way
    // round takes no text.
    if (text.empty() || highest > lowest)
        return;
    std::vector<Place> places{upwardPlaceOf(text, x, start)};
    // The text runs up the column, so its width is measured against the column's height. With
    // `lowest` 300 and `highest` 100, the room is 200 pixels.
    const std::wstring shortened = shortenedText(m_surface, text, lowest - highest);
    // A text that already fits comes back unchanged and is not offered twice.
    if (!shortened.empty() && shortened != text)
        places.push_back(upwardPlaceOf(shortened, x, start));
    // Up the column from the lowest foot; the text's own rows stay between the two.
    const ChartLabelLine column{x, lowest, x, highest, lowest - start};
    const ChartBox rows{m_frame.x, highest, m_frame.width, lowest - highest};
    add(std::move(places), colour, importance, rows, column);
}

void ChartTexts::add(std::vector<Place> places, const ChartColour& colour, int importance,
                     const std::optional<ChartBox>& within, const std::optional<ChartLabelLine>& line)
{
    m_entries.push_back(Entry{std::move(places), colour, importance, within, line});
}

void ChartTexts::reserveLine(int x0, int y0, int x1, int y1)
{
    const std::vector<ChartBox> boxes = chartLineBoxes(x0, y0, x1, y1);
    m_reserved.insert(m_reserved.end(), boxes.begin(), boxes.end());
}

void ChartTexts::reserveLines(const std::vector<ChartPoint>& points)
{
    // Each pair of neighbours gives one segment, so fewer than two points reserve nothing.
    for (std::size_t i = 1; i < points.size(); ++i)
        reserveLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void ChartTexts::write()
{
    // Requests are built in the order of m_entries, and their boxes in the order of each entry's
    // places. The results are matched by index alone, so no entry may be skipped here.
    std::vector<ChartLabelRequest> requests;
    requests.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
    {
        ChartLabelRequest request;
        request.importance = entry.importance;
        request.within = entry.within;
        request.line = entry.line;
        for (const Place& place : entry.places)
            request.places.push_back(place.box);
        requests.push_back(std::move(request));
    }
    const std::vector<ChartLabelPlacement> placed = placeChartLabels(requests, m_frame, m_reserved);
    // Puts the surface's text colour back after the loop has changed it for each text.
    ChartStateKeeper keeper(m_surface);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        if (!placed[i].shown())
            continue;
        const Entry& entry = m_entries[i];
        // The place index is used only after shown() has confirmed that the text got a place.
        const Place& chosen = entry.places[std::size_t(placed[i].place)];
        // The box may have been moved along its row into the frame, or along its line.
        const int dx = placed[i].box.x - chosen.box.x;
        // The text moves by as much as its box did. If the chosen box was at x 98 and ended at 90,
        // dx is -8 and a text anchored at 100 is drawn at 92.
        const int dy = placed[i].box.y - chosen.box.y;
        m_surface.setTextForeground(entry.colour);
        if (chosen.upward)
            m_surface.drawRotatedText(chosen.text, chosen.x + dx, chosen.y + dy, 90.0);
        else
            m_surface.drawText(chosen.text, chosen.x + dx, chosen.y + dy);
        m_written.push_back(placed[i].box);
    }
}

std::wstring shortenedText(const ChartSurface& surface, const std::wstring& text, int room)
{
    int width = 0, height = 0;
    surface.getTextExtent(text, width, height);
    if (width <= room)
        return text;
    const std::wstring ellipsis = L"\u2026";
    // Tries the longest prefix first and drops one more character each time, so the first fit is
    // the longest. The test n-- > 0 lets the unsigned counter reach 0 without wrapping inside the
    // loop.
    for (std::size_t n = text.size(); n-- > 0;)
    {
        std::wstring candidate = text.substr(0, n);
        // Spaces before the ellipsis are dropped: "Fine sand" cut after five characters becomes
        // "Fine…".
        while (!candidate.empty() && candidate.back() == L' ')
            candidate.pop_back();
        candidate += ellipsis;
        surface.getTextExtent(candidate, width, height);
        // An ellipsis with no letters before it says nothing, so it counts as no text even when it
        // fits.
        if (width <= room)
            return candidate == ellipsis ? std::wstring() : candidate;
    }
    return std::wstring();
}

namespace
{

// Half a font size under the title keeps it off the legend below.
int titleRow(const ChartSurface& surface, const std::wstring& title)
{
    int width = 0, height = 0;
    surface.getTextExtent(title, width, height);
    return height + surface.getFontPointSize() / 2;
}

} // namespace

wxRect belowChartTitle(const ChartSurface& surface, const wxRect& rect, const std::wstring& title)
{
    if (title.empty())
        return rect;
    // The row is limited to the rectangle's height, so the rest cannot turn negative. A text 15
    // high in a 9 point font needs 15 + 4 = 19 pixels; a height of 400 leaves 381, and a height of
    // 10 leaves 0.
    const int row = std::min(titleRow(surface, title), std::max(0, rect.height));
    return wxRect(rect.x, rect.y + row, rect.width, rect.height - row);
}

void drawChartTitle(ChartSurface& surface, const wxRect& rect, const std::wstring& title)
{
    if (title.empty())
        return;
    // The text box keeps two pixels on either side of the glyphs.
    const std::wstring shown = shortenedText(surface, title, rect.width - 4);
    if (shown.empty())
        return;
    int width = 0, height = 0;
    surface.getTextExtent(shown, width, height);
    // The row is measured from the full title, as in belowChartTitle, even when a shortened one is
    // drawn.
    ChartTexts texts(surface, ChartBox{rect.x, rect.y, rect.width, titleRow(surface, title)});
    // In a rectangle 200 wide, a title of 120 starts 40 pixels in. The widest one allowed, 196,
    // starts 2 pixels in, which leaves just the room its box needs on either side.
    texts.addFixed(shown, rect.x + (rect.width - width) / 2, rect.y, chart_colours::black,
                   chart_text_importance::fixed);
    texts.write();
}

} // namespace TorviKastelworksWidgets
