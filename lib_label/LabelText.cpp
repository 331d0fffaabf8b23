// The text of a label: its report tags, the reading of the layout settings
// and the splitting of a table text into rows and cells.

#include "LabelTextMeasure.h"
#include "LabelValidator.h"

#include "ReportTagFactory.h"
#include "TextReportTag.h"
#include "Translation.h"
#include "heat_conduction_2d/algorithm_validator/RenderingSettingsValidator.h"
#include "parameter/Parameters.h"

#include <wx/string.h>

#include <boost/any.hpp>

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace Veltrin
{

namespace label_text_detail
{

// Where the column separator starting at `at` (a backslash) ends (its "t"),
// or npos when the backslash is ordinary text. `width` receives the column
// width written between the two (0 when none, when it is no number, or when
// it is not finite in single precision).
std::size_t separatorEnd(const std::wstring& text, std::size_t at, float& width)
{
    // The first test covers the bare separator: in "a\tb" the backslash is at 1, the "t" at 2, and
    // 2 is returned. It asks for at least one more character after the "t", so a "\t" that ends
    // the text is not taken here.
    const std::size_t n = text.size();
    width = 0.0f;
    if (at + 2 < n && text[at + 1] == L't')
        return at + 1;
    // With fewer than three characters after it, a backslash that did not match above is ordinary
    // text. A "\t" closing the text ends up here and stays in its cell as two characters.
    if (at + 3 >= n)
        return std::wstring::npos;
    std::size_t end = at + 1;
    // A line feed stops the search, so a separator cannot reach into the next row. In "a\20tb" the
    // scan runs from 2 to the "t" at 4, leaving "20" as the number.
    while (end < n && text[end] != L't' && text[end] != L'\n')
        ++end;
    if (end >= n || text[end] != L't')
        return std::wstring::npos;
    const std::wstring number = text.substr(at + 1, end - at - 1);
    if (!number.empty())
    {
        wchar_t* stop = nullptr;
        const double value = std::wcstod(number.c_str(), &stop);
        // The number counts only if wcstod used up all of it: "20" gives 20, while "20x" leaves
        // the width at 0 and is still a separator.
        if (stop == number.c_str() + number.size())
        {
            const float single = static_cast<float>(value);
            width = std::isfinite(single) ? single : 0.0f;
        }
    }
    return end;
}

// Adds the cell spacing to row heights or column widths. Inner entries get it on both sides, the
// first and last on one side only: {10, 20, 30} with spacing 2 becomes {12, 24, 32}, and a single
// {10} becomes {12}.
void addSpacing(std::vector<float>& sizes, float spacing)
{
    if (sizes.empty())
        return;
    sizes.front() += spacing;
    for (std::size_t i = 1; i + 1 < sizes.size(); ++i)
        sizes[i] += 2.0f * spacing;
    if (sizes.size() >= 2)
        sizes.back() += spacing;
}

} // namespace label_text_detail

// Gives the text with its tags still in place. The result refers to a buffer of this label that
// the next call overwrites, so a caller that needs it longer must copy it.
const std::wstring& LabelValidator::getUnprocessedText(const ci::ParameterMap& params) const
{
    m_unprocessedText.clear();
    ci::get_param("text", params, m_unprocessedText);
    return m_unprocessedText;
}

// Gives the text after parseText has worked on it, in a buffer separate from that of
// getUnprocessedText. The next call on this label overwrites it, so the reference must not be kept
// across calls.
const std::wstring& LabelValidator::getText(const ci::ParameterMap& params, TagList* tags,
                                            TagOptionsList* options,
                                            std::vector<std::wstring>* prefixes) const
{
    m_text.clear();
    ci::get_param("text", params, m_text);
    parseText(m_text, tags, options, prefixes);
    return m_text;
}

// Works through the tags from left to right and edits the text in place. An unknown tag becomes
// the translated dash, a text tag its value, and any other tag is moved to the lists, or left
// standing when the caller gave no lists.
void LabelValidator::parseText(std::wstring& text, TagList* tags, TagOptionsList* options,
                               std::vector<std::wstring>* prefixes) const
{
    // The lists are filled side by side, one entry in each per tag, so they are used only when all
    // three are given. They are emptied before the factory is looked up, so a caller never keeps
    // entries of an earlier text.
    const bool lists = tags != nullptr && options != nullptr && prefixes != nullptr;
    if (lists)
    {
        tags->clear();
        options->clear();
        prefixes->clear();
    }
    // A label read before the main window gave it the factory (a library, a
    // batch run) shows its text as it stands.
    const boost::shared_ptr<ReportTagFactory> factory = m_reportTagFactory.lock();
    if (!factory)
        return;

    std::size_t open = text.find(L'<');
    while (open != std::wstring::npos)
    {
        // An opening bracket without a closing one ends the parsing, and the rest stays as it is.
        // For "a<bc>d" open is 1, close is 4 and length is 4, so the name handed to the factory is
        // "bc".
        const std::size_t close = text.find(L'>', open);
        if (close == std::wstring::npos)
            break;
        const std::size_t length = close - open + 1;
        ReportTagOptions tagOptions;
        const boost::shared_ptr<ReportTag> tag =
            factory->findTag(text.substr(open + 1, length - 2), tagOptions);
        // Holds when the tag stays in the text: the search goes on from its closing bracket. Each
        // branch that changes the text sets its own position, because close no longer fits
        // afterwards.
        std::size_t next = close;
        if (!tag)
        {
            const std::wstring& unknown = ci::Translation::getTranslation("-");
            text.replace(open, length, unknown);
            next = open + unknown.size();
        }
        else if (const auto* textTag = dynamic_cast<const TextReportTag*>(tag.get());
                 textTag != nullptr && textTag->replaceTextOnRender())
        {
            wxString value;
            textTag->getText(value, tagOptions);
            const std::wstring inserted = value.ToStdWstring();
            text.replace(open, length, inserted);
            // What a tag inserts is its value, never searched for further tags.
            next = open + inserted.size();
        }
        else if (lists)
        {
            // The prefix is the whole processed text before the tag, not just the part since the
            // last one. If both tags of "A<x>B<y>" go to the lists, the prefixes are "A" and "AB"
            // and the text left is "AB".
            prefixes->push_back(text.substr(0, open));
            tags->push_back(tag->clone());
            options->push_back(tagOptions);
            text.erase(open, length);
            next = open;
        }
        open = text.find(L'<', next);
    }
}

// Succeeds only when the text starts with "<" and ends with ">", and then hands out what lies
// between. On failure the caller's tag keeps its value.
bool LabelValidator::getTag(const ci::ParameterMap& params, std::wstring& tag) const
{
    std::wstring text;
    ci::get_param("text", params, text);
    if (text.empty() || text.front() != L'<' || text.back() != L'>')
        return false;
    tag = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::wstring();
    return true;
}

// The setting may be a string or a bool: "x" frees only the width, "y" only the height, "xy" or
// true both, and any other string neither. A missing entry, or one of another type, means both.
// The result is true if at least one direction is automatic, and either pointer may be null.
bool LabelValidator::hasAutoSize(const ci::ParameterMap& params, bool* autoWidth, bool* autoHeight)
{
    bool width = true;
    bool height = true;
    const auto entry = params.find("auto_size");
    if (entry != params.end())
    {
        if (const auto* mode = boost::any_cast<std::string>(&entry->second))
        {
            width = *mode == "xy" || *mode == "x";
            height = *mode == "xy" || *mode == "y";
        }
        else if (const auto* both = boost::any_cast<bool>(&entry->second))
            width = height = *both;
    }
    if (autoWidth != nullptr)
        *autoWidth = width;
    if (autoHeight != nullptr)
        *autoHeight = height;
    return width || height;
}

// Multiplies the text scale of the canvas by the label's own scale. The report pixel scale joins
// in only for a label anchored to the report while the page is shown: 1.5 x 2 x 0.5 gives 1.5, and
// without the page it is 3.
double LabelValidator::getScale(const LabelScreenSettings& screen, const ci::ParameterMap& params) const
{
    double scale = screen.m_textScale * label_text::ownScale(params);
    if (report() && screen.m_report)
        scale *= screen.m_reportPixelScale;
    return scale;
}

LabelValidator::Font LabelValidator::getOGLText(const Fonts& fonts, const ci::ParameterMap& params) const
{
    if (fonts.empty())
        return Font();
    // The font key is looked up again only while the layout is invalid or no id was found. With a
    // valid layout the remembered id is used and params is not read, so a change of font must
    // invalidate the layout.
    if (!m_layoutCache.valid || m_layoutInputs.fontId < 0)
    {
        std::string key;
        ci::get_param("font", params, key);
        m_layoutInputs.fontId = ci::heat_conduction_2d::RenderingSettingsValidator::getFontID(key);
    }
    const int id = m_layoutInputs.fontId;
    // An id outside the list, or one whose font is not loaded, falls back to the first font.
    if (id < 0 || static_cast<std::size_t>(id) >= fonts.size() || !fonts[static_cast<std::size_t>(id)])
        return fonts.front();
    return fonts[static_cast<std::size_t>(id)];
}

// Splits the text at line feeds into rows and at separators into cells, measuring as it goes. Rows
// may differ in their number of cells, while the widths and the automatic flags are kept per
// column over all rows. Without text or font all four results are empty.
void LabelValidator::getTextGrid(Font font, const std::wstring& text, double scale, double spacing,
                                 std::vector<std::vector<std::wstring>>& cells,
                                 std::vector<float>& rowHeights, std::vector<float>& columnWidths,
                                 std::vector<bool>& automaticColumns) const
{
    using namespace label_text_detail;
    cells.clear();
    rowHeights.clear();
    columnWidths.clear();
    automaticColumns.clear();
    if (text.empty() || !font)
        return;

    const float s = static_cast<float>(scale);
    const float lineHeight = label_text::lineHeight(*font);
    const std::size_t n = text.size();
    cells.emplace_back();
    rowHeights.push_back(0.0f);
    columnWidths.push_back(0.0f);
    automaticColumns.push_back(true);
    std::size_t row = 0;
    std::size_t column = 0;
    std::size_t start = 0;
    while (start < n)
    {
        enum class End
        {
            lineFeed,
            separator,
            last
        } ending = End::last;
        std::size_t p = start;
        std::size_t separatorLast = 0;
        float explicitWidth = 0.0f;
        // The cell is measured while it is scanned: its advances and its
        // tallest glyph, at least one line.
        ci::math::vec2<float> size(0.0f, lineHeight);
        for (; p < n; ++p)
        {
            const wchar_t c = text[p];
            if (c == L'\n')
            {
                ending = End::lineFeed;
                break;
            }
            if (c == L'\\')
            {
                separatorLast = separatorEnd(text, p, explicitWidth);
                if (separatorLast != std::wstring::npos)
                {
                    ending = End::separator;
                    break;
                }
            }
            // A character the font lacks adds no width but stays in the cell's text. A backslash
            // that starts no separator is measured here like any other character.
            if (const auto* glyph = font->findCharacter(c))
            {
                size.x += glyph->width;
                size.y = std::max(size.y, glyph->height);
            }
            // Leaving before the increment keeps p on the last character, which is why cellEnd
            // adds one in this case. At a line feed or separator p is already one past the cell.
            if (p == n - 1)
                break;
        }
        const std::size_t cellEnd = ending == End::last ? p + 1 : p;
        cells[row].emplace_back(text, start, cellEnd - start);
        rowHeights[row] = std::max(rowHeights[row], size.y * s);
        columnWidths[column] = std::max(columnWidths[column], size.x * s);

        if (ending == End::last)
            break;
        if (ending == End::lineFeed)
        {
            // A line feed closing the text opens no empty row: "a" and a line feed give one row.
            // Two line feeds in a row do give an empty cell, one line high.
            if (p == n - 1)
                break;
            cells.emplace_back();
            rowHeights.push_back(0.0f);
            ++row;
            column = 0;
            start = p + 1;
            continue;
        }
        ++column;
        if (column == columnWidths.size())
        {
            columnWidths.push_back(0.0f);
            automaticColumns.push_back(true);
        }
        // The written width belongs to the column after the separator and is scaled like the text:
        // 20 at scale 2 asks for 40. It is a minimum, since a wider cell in any row still widens
        // the column.
        columnWidths[column] = std::max(columnWidths[column], explicitWidth * s);
        // One written width in any row ends the automatic state of the column for good. The first
        // column has no separator before it and so stays automatic.
        automaticColumns[column] = automaticColumns[column] && explicitWidth == 0.0f;
        // A separator closing the text opens no further cell.
        start = separatorLast + 1;
    }

    // The spacing is added after scaling and is not scaled itself, so the caller passes it in the
    // units of the scaled sizes.
    const float space = static_cast<float>(spacing);
    addSpacing(rowHeights, space);
    addSpacing(columnWidths, space);
}

} // namespace Veltrin
