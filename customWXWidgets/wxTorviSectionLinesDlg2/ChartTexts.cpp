#include "wxTorviSectionLinesDlg2/ChartTexts.h"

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
    const ChartBox sized = chartTextBox(x, y, width, height, 2);
    std::vector<Place> places;
    for (const ChartBox& box : chartPlacesAround(x, y, sized.width, sized.height))
        // The box keeps its two pixels of room on either side of the text.
        places.push_back(Place{text, box.x + 2, chartTextTop(box.y, height), false, box});
    add(std::move(places), colour, importance, within);
}

void ChartTexts::addUpward(const std::wstring& text, int x, const std::vector<int>& rows, int room,
                           const ChartColour& colour, bool marker, const ChartColour& markerColour)
{
    if (text.empty())
        return;
    std::vector<Place> places;
    for (const int row : rows)
        places.push_back(upwardPlaceOf(text, x, row));
    const std::wstring shortened = shortenedText(m_surface, text, room);
    if (!shortened.empty() && shortened != text)
        for (const int row : rows)
            places.push_back(upwardPlaceOf(shortened, x, row));
    add(std::move(places), colour, chart_text_importance::name);
    m_entries.back().marker = marker;
    m_entries.back().markerColour = markerColour;
}

void ChartTexts::add(std::vector<Place> places, const ChartColour& colour, int importance,
                     const std::optional<ChartBox>& within)
{
    m_entries.push_back(Entry{std::move(places), colour, importance, false, ChartColour{}, within});
}

void ChartTexts::write()
{
    std::vector<ChartLabelRequest> requests;
    requests.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
    {
        ChartLabelRequest request;
        request.importance = entry.importance;
        request.within = entry.within;
        for (const Place& place : entry.places)
            request.places.push_back(place.box);
        requests.push_back(std::move(request));
    }
    const std::vector<ChartLabelPlacement> placed = placeChartLabels(requests, m_frame, m_reserved);
    ChartStateKeeper keeper(m_surface);
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        if (!placed[i].shown())
            continue;
        const Entry& entry = m_entries[i];
        const Place& chosen = entry.places[std::size_t(placed[i].place)];
        // The box may have been moved along its row into the frame.
        const int dx = placed[i].box.x - chosen.box.x;
        if (entry.marker)
        {
            m_surface.setPen(chart_colours::grey);
            m_surface.setBrush(entry.markerColour);
            m_surface.drawRectangle(chosen.x + dx, chosen.y, 2, 2);
        }
        m_surface.setTextForeground(entry.colour);
        if (chosen.upward)
            m_surface.drawRotatedText(chosen.text, chosen.x + dx, chosen.y, 90.0);
        else
            m_surface.drawText(chosen.text, chosen.x + dx, chosen.y);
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
    for (std::size_t n = text.size(); n-- > 0;)
    {
        std::wstring candidate = text.substr(0, n);
        while (!candidate.empty() && candidate.back() == L' ')
            candidate.pop_back();
        candidate += ellipsis;
        surface.getTextExtent(candidate, width, height);
        if (width <= room)
            return candidate == ellipsis ? std::wstring() : candidate;
    }
    return std::wstring();
}

} // namespace TorviKastelworksWidgets
