/*
 * Turns option texts, fonts and colours into plain numbers and puts text and pictures into a
 * rich-text control. A tag that writes a block first calls replaceReportTagText, which finds its
 * place through reportInsertionPoint, and then writes at the caret left there. Pictures are framed
 * in their own pixels before writeReportPicture sets the width they are shown at. The functions
 * keep no state between calls; what lasts is in the control or image passed in.
 */
#include "ReportTagLayout.h"

#include "rendering/OGLText.h"

#include <wx/image.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/string.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Veltrin
{

bool parseReportOptionInt(const std::wstring& text, int& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
    {
        negative = text[i] == L'-';
        ++i;
    }
    // Rejects an empty text and a sign standing alone.
    if (i == text.size())
        return false;
    long long number = 0;
    for (; i < text.size(); ++i)
    {
        const wchar_t c = text[i];
        if (c < L'0' || c > L'9')
            return false;
        number = number * 10 + (c - L'0');
        // Checked after each digit, so number stays small enough for the next multiplication. One
        // above the int maximum passes here because -2147483648 is valid; the range check after
        // the sign is applied then rejects +2147483648.
        if (number > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        number = -number;
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(number);
    return true;
}

int reportOptionInt(const ReportTagOptions& options, const wchar_t* name, int fallback)
{
    int result = fallback;
    for (const auto& [key, value] : options)
    {
        int number = 0;
        // An unreadable value leaves the earlier one standing: "width=300:width=abc" gives 300.
        if (key == name && parseReportOptionInt(value, number))
            result = number;
    }
    return result;
}

void measureReportText(const ReportTagFont& font, const wxString& text, double scale, float& width,
                       float& height)
{
    // Set before the font check so that the caller gets defined sizes without a font too.
    width = 0.0f;
    height = 0.0f;
    if (!font)
        return;
    const auto extent = font->measure(text.ToStdWstring());
    width = static_cast<float>(static_cast<double>(extent.width) * scale);
    height = static_cast<float>(static_cast<double>(extent.height) * scale);
}

unsigned char reportColourByte(float component)
{
    // Written as a negated comparison because NaN fails every comparison and so ends up here,
    // before the cast.
    if (!(component > 0.0f))
        return 0;
    if (component >= 1.0f)
        return 255;
    // The fraction is cut off, not rounded: 0.5 gives 127.
    return static_cast<unsigned char>(component * 255.0f);
}

long reportInsertionPoint(wxRichTextCtrl* control, bool* selected)
{
    // Positions are those of the control's focus object, as for the text tag.
    long from = -1;
    long to = -1;
    control->GetSelection(&from, &to);
    if (selected != nullptr)
        *selected = from >= 0 && to > from;
    // A negative start means that the control reports no selection, and the caret is used instead.
    return from >= 0 ? from : control->GetInsertionPoint();
}

long replaceReportTagText(wxRichTextCtrl* control, wxRichTextAttr* style, ReportTextStyle kind)
{
    bool selected = false;
    const long p = reportInsertionPoint(control, &selected);
    // The style is read before the deletion, which removes the characters that carry it.
    if (style != nullptr)
    {
        if (kind == ReportTextStyle::Uncombined)
            control->GetUncombinedStyle(p, *style);
        else
            control->GetStyle(p, *style);
    }
    // The block goes where the tag text starts. (The position the control
    // hands back from DeleteSelectedContent is a caret position, one before
    // that insertion point.)
    if (selected)
        control->DeleteSelectedContent();
    control->SetInsertionPoint(p);
    return p;
}

void frameReportPicture(wxImage& image)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    for (int x = 0; x < w; ++x)
    {
        image.SetRGB(x, 0, 50, 50, 50);
        image.SetRGB(x, h - 1, 50, 50, 50);
    }
    for (int y = 0; y < h; ++y)
    {
        image.SetRGB(0, y, 50, 50, 50);
        image.SetRGB(w - 1, y, 50, 50, 50);
    }
}

// The range ends one past the last character, so `to` is not styled itself. The reset flag clears
// the character attributes already there, so nothing of the old style mixes with the new one.
void styleReportRange(wxRichTextCtrl* control, long from, long to, const wxRichTextAttr& style)
{
    control->SetStyleEx(wxRichTextRange(from, to), style,
                        wxRICHTEXT_SETSTYLE_OPTIMIZE | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY |
                            wxRICHTEXT_SETSTYLE_RESET);
}

bool writeReportPicture(wxRichTextCtrl* control, const wxImage& image, int width, wxRichTextAttr attributes)
{
    // The attributes are a copy, so the caller's object keeps its own width.
    attributes.GetTextBoxAttr().GetWidth().SetValue(width, wxTEXT_ATTR_UNITS_PIXELS);
    return control->WriteImage(image, wxBITMAP_TYPE_PNG, attributes);
}

} // namespace Veltrin
