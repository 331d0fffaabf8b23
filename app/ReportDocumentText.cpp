/*
 * Walks a rich-text document by recursion: paragraphs() hands each paragraph to the derived class,
 * which calls parts() for its content and paragraphs() again for a cell or text box.
 */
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

void ReportDocumentWalk::paragraphs(wxRichTextParagraphLayoutBox& box)
{
    // A child that is not a paragraph is passed over.
    for (wxRichTextObject* child : box.GetChildren())
        if (auto* found = dynamic_cast<wxRichTextParagraph*>(child))
            paragraph(*found);
}

void ReportDocumentWalk::parts(wxRichTextParagraph& paragraph)
{
    for (wxRichTextObject* child : paragraph.GetChildren())
    {
        // The table test has to stay ahead of the box test, or tables would end up in textBox().
        if (auto* run = dynamic_cast<wxRichTextPlainText*>(child))
            text(*run);
        else if (auto* picture = dynamic_cast<wxRichTextImage*>(child))
            image(*picture);
        else if (auto* grid = dynamic_cast<wxRichTextTable*>(child))
            table(*grid);
        else if (auto* box = dynamic_cast<wxRichTextBox*>(child))
            textBox(*box);
        else
            other(*child);
    }
}

} // namespace Veltrin
