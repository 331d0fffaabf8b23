#include "TextReportTag.h"

#include <wx/richtext/richtextctrl.h>

namespace Veltrin
{

void TextReportTag::toRichText(wxRichTextCtrl* control, const ReportTagOptions& options) const
{
    if (control == nullptr)
        return;
    // Positions are those of the control's focus object: the report
    // generation selects the tag text inside a table cell or a text box by
    // making that container the focus object.
    long from = -1;
    long to = -1;
    control->GetSelection(&from, &to);
    const bool selected = from >= 0 && to > from;
    const long at = from >= 0 ? from : control->GetInsertionPoint();

    wxString text;
    getText(text, options);

    // The style of the tag text itself, taken before it goes, so that the
    // value looks like the tag it replaces.
    wxRichTextAttr style;
    control->GetUncombinedStyle(at, style);

    if (selected)
        control->Replace(from, to, text);
    else
        control->WriteText(text);

    const long length = static_cast<long>(text.length());
    control->SetStyleEx(wxRichTextRange(at, at + length + 1), style,
                        wxRICHTEXT_SETSTYLE_OPTIMIZE | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY |
                            wxRICHTEXT_SETSTYLE_RESET);
    control->SetInsertionPoint(at + length);
}

} // namespace Veltrin
