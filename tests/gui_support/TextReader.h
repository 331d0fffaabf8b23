#pragma once

// Reads the text a window drew in a known font: the characters of an
// alphabet, drawn in that font, are the templates a line of text in a picture
// is matched against, glyph by glyph. For texts the program draws through the
// toolkit (chart values, units); it reads dark text on a light background.

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <string>
#include <vector>

namespace ci::test
{

class TextReader
{
public:
    explicit TextReader(const wxFont& font, const std::wstring& alphabet = L"0123456789.-+°CWKm/²h");

    // The lines of text inside `area`, top to bottom, without blanks.
    std::vector<std::wstring> readLines(const wxImage& image, const wxRect& area) const;

private:
    struct Glyph
    {
        wchar_t character;
        int width = 0;
        int top = 0; // first ink row below the line's top
        std::vector<std::vector<bool>> ink;
    };

    std::wstring readLine(const std::vector<std::vector<bool>>& ink, int top, int bottom, int left,
                          int right) const;

    std::vector<Glyph> m_glyphs;
};

} // namespace ci::test
