#include "ReportDocumentText.h"

#include <wx/richtext/richtextbuffer.h>

namespace Veltrin
{

wxString reportBulletText(wxRichTextParagraph& paragraph)
{
    const wxRichTextAttr attr = paragraph.GetCombinedAttributes();
    if (!attr.HasBulletStyle() || attr.GetBulletStyle() == wxTEXT_ATTR_BULLET_STYLE_NONE)
        return wxString();
    const wxString text = paragraph.GetBulletText();
    return text.empty() ? wxString(wxUniChar(0x2022)) : text;
}

} // namespace Veltrin
