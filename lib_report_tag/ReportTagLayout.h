#pragma once

// Small rules shared by the tags that write blocks: integer options, the
// bitmap font's text measure, colour components as bytes, the place where a
// tag writes into a rich-text control, the picture frame and the size a
// picture is shown at.

#include "ReportTag.h"

#include <boost/function.hpp>

#include <string>

class wxImage;
class wxRichTextAttr;
class wxRichTextCtrl;
class wxString;

namespace Veltrin
{

// Width and height of a text.
using ReportTextMeasure = boost::function<void(const wxString&, float&, float&)>;

// A decimal int with at most one leading "+" or "-" and nothing else; false
// (and `value` untouched) for an empty text, other characters or a number
// outside the int range.
bool parseReportOptionInt(const std::wstring& text, int& value);

// The last option `name` that reads as such an int; `fallback` without one.
int reportOptionInt(const ReportTagOptions& options, const wchar_t* name, int fallback = 0);

// The block of `text` in the bitmap font: the longest line and 1.5 x the font
// size per line, raised by taller characters, both times `scale`. Zero without
// a font.
void measureReportText(const ReportTagFont& font, const wxString& text, double scale, float& width,
                       float& height);

// A colour component from 0 to 1 as a byte; values outside are clamped and
// NaN counts as 0.
unsigned char reportColourByte(float component);

// Where a tag writes: the start of the selection (the tag text the report
// generation chose) or the caret; `selected` tells whether there is a
// selection.
long reportInsertionPoint(wxRichTextCtrl* control, bool* selected = nullptr);

// Which character style a tag's block takes from the text it replaces: the
// combined one, or the text's own without the paragraph's.
enum class ReportTextStyle
{
    Combined,
    Uncombined
};

// The start of a tag that writes a block: the tag text (the selection) is
// deleted, or nothing when there is none, and the caret put where it began;
// returns that position. `style`, when given, first receives the character
// style there.
long replaceReportTagText(wxRichTextCtrl* control, wxRichTextAttr* style = nullptr,
                          ReportTextStyle kind = ReportTextStyle::Combined);

// The one-pixel frame of (50, 50, 50) around a report picture.
void frameReportPicture(wxImage& image);

// Writes a picture as a PNG image at the caret, shown `width` pixels wide on
// the page and in every report written from it, whatever pixels it holds,
// and as high as its proportions make it: a picture rendered larger for
// sharpness keeps its size. Only the width is given, so that a page too
// narrow for it shows it smaller, not squeezed. `attributes` carry the
// picture's other attributes. False when the control refused it.
bool writeReportPicture(wxRichTextCtrl* control, const wxImage& image, int width, wxRichTextAttr attributes);

// The character style that text written in place of a tag takes.
void styleReportRange(wxRichTextCtrl* control, long from, long to, const wxRichTextAttr& style);

} // namespace Veltrin
