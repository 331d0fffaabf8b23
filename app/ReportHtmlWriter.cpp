/*
 * Turns a rich-text buffer into one HTML page, with pictures embedded as base64 data and looks
 * written as inline styles. The free functions convert toolkit attributes into ordered lists of
 * CSS properties, which styleAttribute joins and escapes. HtmlWriter receives the document through
 * ReportDocumentWalk: paragraph() opens an element and calls parts(), which calls back for runs,
 * pictures, tables and boxes, and the last two send their inner paragraphs through the walk again.
 * Across these calls m_shown holds the paragraph being written and m_run the open text run, which
 * has to be closed before other markup follows.
 */
#include "ReportHtmlWriter.h"

#include "ReportDocumentText.h"

#include <wx/base64.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Veltrin
{

namespace
{

// CSS pixels are 1/96 inch, as the screen's pixels of the report view.
constexpr double pixelsPerMillimetre = 96.0 / 25.4;
// A point is 1/72 inch, so 12 points are 16 pixels.
constexpr double pixelsPerPoint = 96.0 / 72.0;

using Properties = std::vector<std::pair<std::string, std::string>>;

std::string utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Numbers in CSS and attributes, with a point whatever the locale.
std::string number(double value)
{
    // Three decimals are kept: a third becomes 0.333, and 10.0 is written as 10, because to_chars
    // gives the shortest form. That form of a double fits in the 32 characters below, so the
    // result's error code is not tested.
    const double rounded = std::round(value * 1000.0) / 1000.0;
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), rounded);
    return std::string(digits.data(), result.ptr);
}

// Serves element text as well as quoted attribute values, which is why both kinds of quote are
// replaced.
std::string escaped(const wxString& text)
{
    std::string out;
    for (const wxUniChar c : text)
    {
        switch (c.GetValue())
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            // The toolkit stores a line break inside a paragraph as this character in the text.
            if (c == wxRichTextLineBreakChar)
                out += "<br />";
            else
                out += utf8(wxString(c));
        }
    }
    return out;
}

std::string css(const Properties& properties)
{
    std::string text;
    for (const auto& [name, value] : properties)
        text += name + ": " + value + "; ";
    // Drops the blank after the last entry but keeps its semicolon, as in "width: 2mm; height:
    // 3mm;".
    if (!text.empty())
        text.pop_back();
    return text;
}

// The result starts with a blank, so callers can append it straight to a tag name. An empty list
// gives an empty string, from which text() sees that a run needs no span. Escaping also covers the
// quotes around a font name, which a browser turns back when it reads the attribute.
std::string styleAttribute(const Properties& properties)
{
    return properties.empty() ? std::string()
                              : " style=\"" + escaped(wxString::FromUTF8(css(properties))) + "\"";
}

std::string colour(const wxColour& c)
{
    return utf8(c.GetAsString(wxC2S_HTML_SYNTAX));
}

// The dimension as a CSS length in its own unit. An unset dimension or an unknown unit gives no
// value, and callers then leave the property out.
std::optional<std::string> length(const wxTextAttrDimension& dimension)
{
    if (!dimension.IsValid())
        return std::nullopt;
    const double value = dimension.GetValue();
    switch (dimension.GetUnits())
    {
    case wxTEXT_ATTR_UNITS_TENTHS_MM:
        // 254 tenths of a millimetre become "25.4mm".
        return number(value / 10.0) + "mm";
    case wxTEXT_ATTR_UNITS_PIXELS:
        return number(value) + "px";
    case wxTEXT_ATTR_UNITS_PERCENTAGE:
        return number(value) + "%";
    case wxTEXT_ATTR_UNITS_POINTS:
        return number(value) + "pt";
    case wxTEXT_ATTR_UNITS_HUNDREDTHS_POINT:
        return number(value / 100.0) + "pt";
    default:
        return std::nullopt;
    }
}

// The dimension in CSS pixels, needed where picture sizes are calculated: 254 tenths of a
// millimetre give 96. A percentage has no pixel value of its own and comes back empty, which
// image() handles separately.
std::optional<double> pixels(const wxTextAttrDimension& dimension)
{
    if (!dimension.IsValid())
        return std::nullopt;
    const double value = dimension.GetValue();
    switch (dimension.GetUnits())
    {
    case wxTEXT_ATTR_UNITS_PIXELS:
        return value;
    case wxTEXT_ATTR_UNITS_TENTHS_MM:
        return value / 10.0 * pixelsPerMillimetre;
    case wxTEXT_ATTR_UNITS_POINTS:
        return value * pixelsPerPoint;
    case wxTEXT_ATTR_UNITS_HUNDREDTHS_POINT:
        return value / 100.0 * pixelsPerPoint;
    default:
        return std::nullopt;
    }
}

// The face name goes between quotes in the style attribute: characters that
// could end either are dropped.
std::string fontFamily(const wxString& face)
{
    wxString kept;
    for (const wxUniChar c : face)
        if (wxString(wxT("'\"\\;{}<>")).Find(c) == wxNOT_FOUND)
            kept += c;
    return "'" + utf8(kept) + "'";
}

// Writes entries just for attributes that are set. The result serves paragraphs and runs alike,
// and differing() compares the two lists as text, so a value must be formatted the same way for
// both.
Properties fontProperties(const wxRichTextAttr& attr)
{
    Properties properties;
    if (attr.HasFontFaceName() && !attr.GetFontFaceName().empty())
        properties.emplace_back("font-family", fontFamily(attr.GetFontFaceName()));
    if (attr.HasFontPointSize())
        properties.emplace_back("font-size", number(attr.GetFontSize()) + "pt");
    else if (attr.HasFontPixelSize())
        properties.emplace_back("font-size", number(attr.GetFontSize()) + "px");
    // A weight below bold, such as semibold, becomes normal, and anything heavier than bold
    // becomes bold.
    if (attr.HasFontWeight())
        properties.emplace_back("font-weight", attr.GetFontWeight() >= wxFONTWEIGHT_BOLD ? "bold" : "normal");
    // A slanted font counts as italic too.
    if (attr.HasFontItalic())
        properties.emplace_back("font-style",
                                attr.GetFontStyle() == wxFONTSTYLE_NORMAL ? "normal" : "italic");
    // Underline and strikethrough share one CSS property, so they are joined into a single value;
    // as two entries the later would replace the earlier.
    const bool underlined = attr.HasFontUnderlined() && attr.GetFontUnderlined();
    // The flags tell whether the attributes say anything about the effect, the effects whether it
    // is on. Both bits are needed.
    const bool struck = attr.HasTextEffects() &&
                        (attr.GetTextEffectFlags() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH) &&
                        (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    if (underlined || struck)
        properties.emplace_back("text-decoration", std::string(underlined ? "underline" : "") +
                                                       (underlined && struck ? " " : "") +
                                                       (struck ? "line-through" : ""));
    else if (attr.HasFontUnderlined())
        properties.emplace_back("text-decoration", "none");
    if (attr.HasTextColour() && attr.GetTextColour().IsOk())
        properties.emplace_back("color", colour(attr.GetTextColour()));
    if (attr.HasBackgroundColour() && attr.GetBackgroundColour().IsOk())
        properties.emplace_back("background-color", colour(attr.GetBackgroundColour()));
    if (attr.HasTextEffects())
    {
        // Superscript wins if both bits are set, since there is one vertical-align to give.
        if (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_SUPERSCRIPT)
            properties.emplace_back("vertical-align", "super");
        else if (attr.GetTextEffects() & wxTEXT_ATTR_EFFECT_SUBSCRIPT)
            properties.emplace_back("vertical-align", "sub");
    }
    return properties;
}

// The properties of `run` that its paragraph does not give already.
Properties differing(const Properties& run, const Properties& paragraph)
{
    // Name and value must both match for an entry to be dropped. In a 10pt paragraph, a bold 10pt
    // run keeps its font-weight and loses its font-size.
    Properties own;
    for (const auto& entry : run)
        if (std::find(paragraph.begin(), paragraph.end(), entry) == paragraph.end())
            own.push_back(entry);
    return own;
}

// Takes the toolkit's unit for indents and paragraph spacing, tenths of a millimetre: 25 gives
// "2.5mm".
std::string millimetres(long tenths)
{
    return number(tenths / 10.0) + "mm";
}

Properties paragraphProperties(const wxRichTextAttr& attr)
{
    // The paragraph's font comes first in its style, so that its runs need to state no more than
    // their differences.
    Properties properties = fontProperties(attr);
    if (attr.HasAlignment())
    {
        switch (attr.GetAlignment())
        {
        case wxTEXT_ALIGNMENT_CENTRE:
            properties.emplace_back("text-align", "center");
            break;
        case wxTEXT_ALIGNMENT_RIGHT:
            properties.emplace_back("text-align", "right");
            break;
        case wxTEXT_ALIGNMENT_JUSTIFIED:
            properties.emplace_back("text-align", "justify");
            break;
        // Left alignment and any value not listed above end up here.
        default:
            properties.emplace_back("text-align", "left");
        }
    }
    // The rich text indents the first line by the left indent and the
    // following lines by the left and sub-indent together.
    const long left = attr.HasLeftIndent() ? attr.GetLeftIndent() : 0;
    // The toolkit sets both indents under the same flag, so one test covers the two.
    const long sub = attr.HasLeftIndent() ? attr.GetLeftSubIndent() : 0;
    // A left indent of 50 and a sub-indent of 30 give a margin of 8mm and a text-indent of -3mm:
    // the first line starts at 5mm and the following ones at 8mm.
    properties.emplace_back("margin-left", millimetres(left + sub));
    if (sub != 0)
        properties.emplace_back("text-indent", millimetres(-sub));
    if (attr.HasRightIndent() && attr.GetRightIndent() != 0)
        properties.emplace_back("margin-right", millimetres(attr.GetRightIndent()));
    // The top and bottom margins are written even when they are zero.
    properties.emplace_back(
        "margin-top", millimetres(attr.HasParagraphSpacingBefore() ? attr.GetParagraphSpacingBefore() : 0));
    properties.emplace_back(
        "margin-bottom", millimetres(attr.HasParagraphSpacingAfter() ? attr.GetParagraphSpacingAfter() : 0));
    // Line spacing in tenths of a line; a single line is about 1.2 em.
    if (attr.HasLineSpacing() && attr.GetLineSpacing() > 0 && attr.GetLineSpacing() != 10)
        properties.emplace_back("line-height", number(1.2 * attr.GetLineSpacing() / 10.0));
    // page-break-before is the older name of break-before; with both, a reader that knows either
    // one starts a new page.
    if (attr.HasPageBreak())
    {
        properties.emplace_back("page-break-before", "always");
        properties.emplace_back("break-before", "page");
    }
    return properties;
}

const char* borderStyle(int style)
{
    switch (style)
    {
    case wxTEXT_BOX_ATTR_BORDER_NONE:
        return "none";
    case wxTEXT_BOX_ATTR_BORDER_DOTTED:
        return "dotted";
    case wxTEXT_BOX_ATTR_BORDER_DASHED:
        return "dashed";
    case wxTEXT_BOX_ATTR_BORDER_DOUBLE:
        return "double";
    case wxTEXT_BOX_ATTR_BORDER_GROOVE:
        return "groove";
    case wxTEXT_BOX_ATTR_BORDER_RIDGE:
        return "ridge";
    case wxTEXT_BOX_ATTR_BORDER_INSET:
        return "inset";
    case wxTEXT_BOX_ATTR_BORDER_OUTSET:
        return "outset";
    // Covers the solid style and any value without a case of its own.
    default:
        return "solid";
    }
}

// Adds one side's border as a shorthand value of width, style and colour. A valid border that sets
// none of the three in a usable way comes out as "1px solid #000000", and an invalid one adds
// nothing.
void addBorder(Properties& properties, const char* property, const wxTextAttrBorder& border)
{
    if (!border.IsValid())
        return;
    if (border.HasStyle() && border.GetStyle() == wxTEXT_BOX_ATTR_BORDER_NONE)
    {
        properties.emplace_back(property, "none");
        return;
    }
    // The toolkit's thin, medium and thick borders are negative widths.
    std::string width = "1px";
    // Negative widths, and units that length() does not know, keep the 1px.
    if (border.HasWidth() && border.GetWidth().GetValue() >= 0)
        width = length(border.GetWidth()).value_or(width);
    properties.emplace_back(
        property, width + " " +
                      borderStyle(border.HasStyle() ? border.GetStyle() : wxTEXT_BOX_ATTR_BORDER_SOLID) +
                      " " + (border.HasColour() ? colour(border.GetColour()) : "#000000"));
}

// Adds one entry per side that has a usable length. With "padding" and a top of 20 tenths of a
// millimetre, that is "padding-top: 2mm"; unset sides stay out of the style.
void addSides(Properties& properties, const char* property, const wxTextAttrDimensions& sides)
{
    const std::pair<const char*, const wxTextAttrDimension*> each[] = {{"-top", &sides.GetTop()},
                                                                       {"-right", &sides.GetRight()},
                                                                       {"-bottom", &sides.GetBottom()},
                                                                       {"-left", &sides.GetLeft()}};
    for (const auto& [side, dimension] : each)
        if (const auto value = length(*dimension))
            properties.emplace_back(std::string(property) + side, *value);
}

// Borders, padding, margins, size and background of a box (a table, a cell,
// a text box).
Properties boxProperties(const wxRichTextAttr& attr, bool withMargins)
{
    Properties properties;
    const wxTextBoxAttr& box = attr.GetTextBoxAttr();
    const wxTextAttrBorders& borders = box.GetBorder();
    addBorder(properties, "border-top", borders.GetTop());
    addBorder(properties, "border-right", borders.GetRight());
    addBorder(properties, "border-bottom", borders.GetBottom());
    addBorder(properties, "border-left", borders.GetLeft());
    addSides(properties, "padding", box.GetPadding());
    // table() asks for no margins on its cells, as CSS margins have no effect on table cells.
    if (withMargins)
        addSides(properties, "margin", box.GetMargins());
    if (const auto width = length(box.GetWidth()))
        properties.emplace_back("width", *width);
    if (const auto height = length(box.GetHeight()))
        properties.emplace_back("height", *height);
    if (attr.HasBackgroundColour() && attr.GetBackgroundColour().IsOk())
        properties.emplace_back("background-color", colour(attr.GetBackgroundColour()));
    if (box.HasVerticalAlignment())
    {
        switch (box.GetVerticalAlignment())
        {
        case wxTEXT_BOX_ATTR_VERTICAL_ALIGNMENT_CENTRE:
            properties.emplace_back("vertical-align", "middle");
            break;
        case wxTEXT_BOX_ATTR_VERTICAL_ALIGNMENT_BOTTOM:
            properties.emplace_back("vertical-align", "bottom");
            break;
        case wxTEXT_BOX_ATTR_VERTICAL_ALIGNMENT_TOP:
            properties.emplace_back("vertical-align", "top");
            break;
        // An unknown alignment adds nothing, so a cell then keeps the top alignment from the
        // page's style sheet.
        default:
            break;
        }
    }
    if (box.HasFloatMode() && box.GetFloatMode() == wxTEXT_BOX_ATTR_FLOAT_LEFT)
        properties.emplace_back("float", "left");
    else if (box.HasFloatMode() && box.GetFloatMode() == wxTEXT_BOX_ATTR_FLOAT_RIGHT)
        properties.emplace_back("float", "right");
    return properties;
}

// Links that the report window itself would open; any other target stays text.
bool isWebOrMail(const wxString& url)
{
    const wxString lower = url.Lower();
    return lower.StartsWith("http://") || lower.StartsWith("https://") || lower.StartsWith("mailto:");
}

// The type for picture data that can be embedded as it stands. Null tells image() to convert the
// picture to PNG first.
const char* mimeType(wxBitmapType type)
{
    switch (type)
    {
    case wxBITMAP_TYPE_PNG:
        return "image/png";
    case wxBITMAP_TYPE_JPEG:
        return "image/jpeg";
    case wxBITMAP_TYPE_GIF:
        return "image/gif";
    default:
        return nullptr;
    }
}

// Whether a child is written as a table or div. A browser ends an open p element at either, so
// paragraph() uses a div around them. Cells derive from the box class as well and are ruled out.
bool isBlock(const wxRichTextObject* child)
{
    return dynamic_cast<const wxRichTextTable*>(child) != nullptr ||
           (dynamic_cast<const wxRichTextBox*>(child) != nullptr &&
            dynamic_cast<const wxRichTextCell*>(child) == nullptr);
}

// Keeps one rule for open elements: a text run may stay open from one text() call to the next, and
// the other part functions close it before they write. A paragraph inside a table or text box
// therefore starts with no run open.
class HtmlWriter : public ReportDocumentWalk
{
public:
    explicit HtmlWriter(std::ostream& out) : m_out(out) {}

private:
    void paragraph(wxRichTextParagraph& paragraph) override
    {
        const wxRichTextAttr attr = paragraph.GetCombinedAttributes();
        const Properties own = paragraphProperties(attr);
        bool block = false;
        bool empty = true;
        for (const wxRichTextObject* child : paragraph.GetChildren())
        {
            // One pass answers two questions: whether some child needs a div, and whether there is
            // nothing to see. A paragraph without children counts as empty, as does one whose
            // children are all empty text; a picture or table does not.
            block = block || isBlock(child);
            const auto* text = dynamic_cast<const wxRichTextPlainText*>(child);
            empty = empty && text != nullptr && text->GetText().empty();
        }
        const char* element = block ? "div" : "p";
        m_out << "<" << element << " class=\"paragraph\"" << styleAttribute(own) << ">";
        const wxString bullet = reportBulletText(paragraph);
        if (!bullet.empty())
        {
            // The bullet takes at least the width of the sub-indent, so a short one is followed by
            // text that starts where the next lines do. The text-indent of 0 is needed because the
            // inline block would otherwise inherit the paragraph's negative one.
            const long sub = attr.HasLeftIndent() ? attr.GetLeftSubIndent() : 0;
            m_out << "<span class=\"bullet\" style=\"display: inline-block; text-indent: 0; min-width: "
                  << millimetres(sub) << "\">" << escaped(bullet) << "</span>";
        }
        // The paragraphs of a text box come inside the paragraph that holds
        // the box; its runs go on after them.
        Shown outer = std::exchange(m_shown, Shown{&paragraph, fontProperties(attr)});
        parts(paragraph);
        // The last run may still be open and has to end inside this paragraph's element.
        closeRun();
        // Text after a nested box is again compared with the font of the paragraph around it.
        m_shown = std::move(outer);
        // An empty paragraph keeps its line, as on the Report page.
        if (empty && bullet.empty())
            m_out << "<br />";
        m_out << "</" << element << ">\n";
    }

    // Runs of the same look and link share one element.
    void text(wxRichTextPlainText& text) override
    {
        // An empty run is skipped without closing the open one, so equal runs on both sides of it
        // still share an element.
        if (text.GetText().empty())
            return;
        // Relies on m_shown.paragraph, which is null outside paragraph(). The run's attributes are
        // laid over those of the paragraph, so inherited settings are part of the comparison
        // below.
        const wxRichTextAttr attr = m_shown.paragraph->GetCombinedAttributes(text.GetAttributes());
        Run run;
        run.style = styleAttribute(differing(fontProperties(attr), m_shown.font));
        if (attr.HasURL() && isWebOrMail(attr.GetURL()))
            run.link = escaped(attr.GetURL());
        // Style and link are compared as they would be written, so two runs match when their
        // markup would be the same.
        if (!m_run || m_run->style != run.style || m_run->link != run.link)
        {
            closeRun();
            if (!run.link.empty())
                m_out << "<a href=\"" << run.link << "\"" << run.style << ">";
            else if (!run.style.empty())
                m_out << "<span" << run.style << ">";
            // Kept even if no element was opened. The next plain run then compares equal, and
            // closeRun sees from the two empty strings that there is nothing to end.
            m_run = run;
        }
        m_out << escaped(text.GetText());
    }

    // Tests the link before the style, as text() does on opening, so that the end tag fits the
    // start tag. Calling it with no run open does nothing.
    void closeRun()
    {
        if (!m_run)
            return;
        if (!m_run->link.empty())
            m_out << "</a>";
        else if (!m_run->style.empty())
            m_out << "</span>";
        m_run.reset();
    }

    void image(wxRichTextImage& image) override
    {
        // Done before the early returns, so a picture that cannot be written still separates the
        // runs around it.
        closeRun();
        wxRichTextImageBlock& block = image.GetImageBlock();
        if (!block.IsOk())
            return;
        wxImage picture;
        // Decoded even when the stored bytes are embedded unchanged, because the natural size is
        // taken from the decoded picture.
        if (!block.Load(picture) || !picture.IsOk())
            return;
        // PNG, JPEG and GIF data goes out as stored; other formats are encoded again as PNG.
        const char* mime = mimeType(block.GetImageType());
        wxString data;
        if (mime != nullptr)
            data = wxBase64Encode(block.GetData(), block.GetDataSize());
        else
        {
            wxMemoryOutputStream png;
            if (!picture.SaveFile(png, wxBITMAP_TYPE_PNG))
                return;
            mime = "image/png";
            data = wxBase64Encode(png.GetOutputStreamBuffer()->GetBufferStart(), png.GetSize());
        }

        // The size the document gives the picture, else its own; one side
        // given keeps the picture's proportions.
        const wxRichTextAttr& attr = image.GetAttributes();
        const wxTextAttrSize& size = attr.GetTextBoxAttr().GetSize();
        const double naturalWidth = picture.GetWidth();
        const double naturalHeight = picture.GetHeight();
        std::optional<double> width = pixels(size.GetWidth());
        std::optional<double> height = pixels(size.GetHeight());
        // A 400 x 200 picture with a width of 100 pixels gets a height of 200 * 100 / 400 = 50.
        if (width && !height)
            height = naturalHeight * *width / naturalWidth;
        else if (height && !width)
            width = naturalWidth * *height / naturalHeight;
        Properties properties;
        // Reached when neither side converts to pixels: both are unset, a percentage or in an
        // unknown unit. After this block both values are set, as the output below requires.
        if (!width && !height)
        {
            // Sizes relative to the page go to the style; the attributes
            // keep the picture's own.
            if (size.GetWidth().IsValid() && size.GetWidth().GetUnits() == wxTEXT_ATTR_UNITS_PERCENTAGE)
                properties.emplace_back("width", *length(size.GetWidth()));
            if (size.GetHeight().IsValid() && size.GetHeight().GetUnits() == wxTEXT_ATTR_UNITS_PERCENTAGE)
                properties.emplace_back("height", *length(size.GetHeight()));
            width = naturalWidth;
            height = naturalHeight;
        }
        // boxProperties also writes a width and height that are set, in their own units, and in a
        // browser the style takes precedence over the two attributes.
        const Properties box = boxProperties(attr, true);
        properties.insert(properties.end(), box.begin(), box.end());
        m_out << "<img src=\"data:" << mime << ";base64," << utf8(data) << "\" width=\""
              << number(std::round(*width)) << "\" height=\"" << number(std::round(*height)) << "\" alt=\"\""
              << styleAttribute(properties) << " />";
    }

    void table(wxRichTextTable& table) override
    {
        closeRun();
        // Borders of neighbouring cells merge into one line instead of standing side by side.
        Properties properties{{"border-collapse", "collapse"}};
        const Properties box = boxProperties(table.GetAttributes(), true);
        properties.insert(properties.end(), box.begin(), box.end());
        m_out << "\n<table" << styleAttribute(properties) << ">\n";
        for (int row = 0; row < table.GetRowCount(); ++row)
        {
            m_out << "<tr>";
            for (int column = 0; column < table.GetColumnCount(); ++column)
            {
                wxRichTextCell* cell = table.GetCell(row, column);
                // A cell covered by a neighbour's span is not shown.
                if (cell == nullptr || !cell->IsShown())
                    continue;
                m_out << "<td";
                // Spans of 1 are the default in HTML and are left out.
                if (cell->GetColSpan() > 1)
                    m_out << " colspan=\"" << cell->GetColSpan() << "\"";
                if (cell->GetRowSpan() > 1)
                    m_out << " rowspan=\"" << cell->GetRowSpan() << "\"";
                m_out << styleAttribute(boxProperties(cell->GetAttributes(), false)) << ">";
                // Leads back into paragraph() for the cell's content, which may hold further
                // tables. Each level saves and restores m_shown for itself.
                paragraphs(*cell);
                m_out << "</td>";
            }
            m_out << "</tr>\n";
        }
        m_out << "</table>\n";
    }

    void textBox(wxRichTextBox& box) override
    {
        closeRun();
        // These two come first because a later declaration of the same property wins: a box with
        // its own vertical alignment replaces the "top" here.
        Properties properties{{"display", "inline-block"}, {"vertical-align", "top"}};
        const Properties own = boxProperties(box.GetAttributes(), true);
        properties.insert(properties.end(), own.begin(), own.end());
        m_out << "<div class=\"box\"" << styleAttribute(properties) << ">\n";
        paragraphs(box);
        m_out << "</div>";
    }

    void other(wxRichTextObject& part) override
    {
        closeRun();
        // Such a part appears as the plain text it gives for its own range, without any styling.
        m_out << escaped(part.GetTextForRange(part.GetRange()));
    }

    // The look of a run as markup: the full style attribute with its leading blank, and the
    // escaped link target. Either may be empty.
    struct Run
    {
        std::string style;
        std::string link;
    };

    // The paragraph whose parts are being written, with its font as CSS.
    struct Shown
    {
        wxRichTextParagraph* paragraph = nullptr;
        Properties font;
    };

    // Held by reference, so the stream has to outlive the writer.
    std::ostream& m_out;
    Shown m_shown;
    // The element of the text runs written last, while it is open.
    std::optional<Run> m_run;
};

} // namespace

// Writes the fixed head, the walked document and the end tags. The declared charset matches the
// UTF-8 that utf8() produces, and pre-wrap keeps repeated blanks and tabs that HTML would
// otherwise collapse. Nothing is returned, so a failed write shows in the state of the stream
// alone.
void writeReportHtml(wxRichTextBuffer& buffer, const wxString& title, std::ostream& out)
{
    out << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\" />\n<title>" << escaped(title)
        << "</title>\n<style>\n"
           ".paragraph { margin: 0; white-space: pre-wrap; }\n"
           "td { vertical-align: top; }\n"
           "</style>\n</head>\n<body>\n";
    // The buffer is itself a paragraph box, so the walk starts with it just as it does with a
    // cell.
    HtmlWriter(out).paragraphs(buffer);
    out << "</body>\n</html>\n";
}

} // namespace Veltrin
