#include "TextReader.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <limits>

namespace ci::test
{

namespace text_reader_detail
{

bool dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 110;
}

} // namespace text_reader_detail

TextReader::TextReader(const wxFont& font, const std::wstring& alphabet)
{
    // The line's top is the top of its tallest glyph, a digit's: glyphs keep
    // their rows below that top.
    wxBitmap bitmap(64, 64, 24);
    int digitTop = std::numeric_limits<int>::max();
    std::vector<Glyph> glyphs;
    for (const wchar_t c : alphabet + L"0")
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(wxString(c), 8, 8);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        int left = 64, right = -1, top = 64, bottom = -1;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (text_reader_detail::dark(image, x, y))
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right < left)
            continue;
        Glyph glyph{c, right - left + 1, top, {}};
        for (int y = top; y <= bottom; ++y)
        {
            glyph.ink.emplace_back();
            for (int x = left; x <= right; ++x)
                glyph.ink.back().push_back(text_reader_detail::dark(image, x, y));
        }
        if (c == L'0')
            digitTop = std::min(digitTop, top);
        glyphs.push_back(std::move(glyph));
    }
    glyphs.pop_back(); // the "0" added for the digit top
    for (Glyph& glyph : glyphs)
        glyph.top -= digitTop;
    m_glyphs = std::move(glyphs);
}

std::vector<std::wstring> TextReader::readLines(const wxImage& image, const wxRect& area) const
{
    const wxRect inside = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    std::vector<std::vector<bool>> ink(std::size_t(std::max(0, inside.height)),
                                       std::vector<bool>(std::size_t(std::max(0, inside.width))));
    std::vector<bool> inkRow(ink.size(), false);
    for (int y = 0; y < inside.height; ++y)
        for (int x = 0; x < inside.width; ++x)
            if (text_reader_detail::dark(image, inside.x + x, inside.y + y))
            {
                ink[std::size_t(y)][std::size_t(x)] = true;
                inkRow[std::size_t(y)] = true;
            }
    std::vector<std::wstring> lines;
    for (int y = 0; y < inside.height;)
    {
        if (!inkRow[std::size_t(y)])
        {
            ++y;
            continue;
        }
        int end = y;
        while (end < inside.height && inkRow[std::size_t(end)])
            ++end;
        const std::wstring line = readLine(ink, y, end, 0, inside.width);
        if (!line.empty())
            lines.push_back(line);
        y = end;
    }
    return lines;
}

std::wstring TextReader::readLine(const std::vector<std::vector<bool>>& ink, int top, int bottom, int left,
                                  int right) const
{
    const auto inked = [&](int x, int y)
    { return y >= top && y < bottom && x >= left && x < right && ink[std::size_t(y)][std::size_t(x)]; };
    const auto columnInked = [&](int x)
    {
        for (int y = top; y < bottom; ++y)
            if (inked(x, y))
                return true;
        return false;
    };
    // The line's top is its first ink row, where the digits start; a line
    // of a "-" alone starts lower, which the match allows for.
    std::wstring text;
    int x = left;
    while (x < right)
    {
        if (!columnInked(x))
        {
            ++x;
            continue;
        }
        double best = std::numeric_limits<double>::max();
        const Glyph* chosen = nullptr;
        for (const Glyph& glyph : m_glyphs)
        {
            // Tried at the line's top and a row either side.
            for (int shift = -1; shift <= 1; ++shift)
            {
                // Over the line's whole height in the glyph's columns: ink
                // the glyph lacks counts as much as ink it has and the line lacks.
                int mismatch = 0, inkSeen = 0;
                const int rows = static_cast<int>(glyph.ink.size());
                const int glyphTop = top + glyph.top + shift;
                for (int y = top - 1; y <= bottom; ++y)
                    for (int gx = 0; gx < glyph.width; ++gx)
                    {
                        const int gy = y - glyphTop;
                        const bool expected =
                            gy >= 0 && gy < rows && glyph.ink[std::size_t(gy)][std::size_t(gx)];
                        const bool found = inked(x + gx, y);
                        mismatch += expected != found ? 1 : 0;
                        inkSeen += expected || found ? 1 : 0;
                    }
                const double score =
                    static_cast<double>(mismatch) / std::max(1, inkSeen) - 0.002 * glyph.width;
                if (score < best)
                {
                    best = score;
                    chosen = &glyph;
                }
            }
        }
        if (!chosen || best > 0.5)
        {
            text += L'?';
            while (x < right && columnInked(x))
                ++x;
            continue;
        }
        text += chosen->character;
        x += chosen->width;
        // A glyph drawn a column wider than its template (hinting differs
        // between devices at some sizes) leaves a sliver of one column.
        if (x + 1 < right && columnInked(x) && !columnInked(x + 1))
            ++x;
    }
    return text;
}

} // namespace ci::test
